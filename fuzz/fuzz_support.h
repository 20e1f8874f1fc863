#pragma once
// What every fuzz target shares: a check that aborts with the values at hand, and an independent reading
// of a text file's lines (written from the file rules, not from the program's reader) to compare with.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace Fuzz {

[[noreturn]] inline void fail(const char* what, const char* file, int line, const QString& detail) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n%s\n", file, line, what, qPrintable(detail));
    std::fflush(stderr);
    std::abort();
}

// Shows a text with every character outside printable ASCII as \uXXXX, so a report says what differs.
inline QString shown(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'\\')
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out + u'"';
}

inline QString shown(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' '));
}

// True when the bytes are strict UTF-8: shortest forms, no surrogates, nothing above U+10FFFF.
inline bool isStrictUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned c = *p;
        int extra;
        unsigned code;
        if (c < 0x80) {
            ++p;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        p += extra + 1;
    }
    return true;
}

// One line of a stored or downloaded file: UTF-8 where the line is valid UTF-8, Latin-1 otherwise; every
// character kept (a U+FEFF inside the file is a character like any other).
inline QString decodeLine(QByteArrayView line) {
    QString text;
    if (!isStrictUtf8(line)) {
        for (const char c : line)
            text += QChar(static_cast<unsigned char>(c));
        return text;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    const auto* end = p + line.size();
    while (p < end) {
        unsigned code = *p;
        int extra = code < 0x80 ? 0 : code < 0xE0 ? 1 : code < 0xF0 ? 2 : 3;
        if (extra)
            code &= 0x3F >> extra;
        for (int i = 1; i <= extra; ++i)
            code = (code << 6) | (p[i] & 0x3F);
        p += extra + 1;
        if (code >= 0x10000) {
            text += QChar(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            text += QChar(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            text += QChar(static_cast<char16_t>(code));
        }
    }
    return text;
}

// The bytes without a byte-order mark at the very start; only the file's first three bytes can be one.
inline QByteArrayView withoutBom(QByteArrayView bytes) {
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

// The bytes cut at every occurrence of end (the last piece may be empty), each piece decoded on its own.
inline QList<QString> splitLines(QByteArrayView bytes, QByteArrayView end) {
    QList<QString> lines;
    qsizetype start = 0;
    while (true) {
        const qsizetype at = bytes.indexOf(end, start);
        if (at < 0) {
            lines.append(decodeLine(bytes.sliced(start)));
            return lines;
        }
        lines.append(decodeLine(bytes.sliced(start, at - start)));
        start = at + end.size();
    }
}

inline QString withoutLineBreaks(QString text) {
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

} // namespace Fuzz

#define FUZZ_CHECK(condition, detail)                                                                    \
    do {                                                                                                 \
        if (!(condition))                                                                                \
            ::Fuzz::fail(#condition, __FILE__, __LINE__, (detail));                                      \
    } while (0)
