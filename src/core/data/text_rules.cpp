/*
 * Reads numbers and fields out of text and writes numbers back, independent of the locale. val
 * does the reading for valInt and goalNormalForm, saturatedInt turns a reading into a bounded
 * whole number, and str writes the form that val reads back.
 */
#include "core/data/text_rules.h"

#include <QLocale>
#include <QVarLengthArray>
#include <charconv>
#include <cmath>
#include <limits>

namespace TextRules {

// Stops at the first character that does not fit: "12abc" gives 12, "-.5" gives -0.5, and "." or
// "abc" gives 0.
double val(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const auto isDigit = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
    const qsizetype first = i;
    bool any = false;
    bool wholePart = false;
    // Whole numbers of up to 15 digits, as goals are, are exact when summed digit by digit.
    double whole = 0;
    for (; isDigit(i); ++i) {
        any = true;
        // from_chars reports too large and too small with the same error, so a nonzero digit
        // before the point is what tells them apart.
        wholePart = wholePart || text[i] != u'0';
        whole = whole * 10 + (text[i].unicode() - u'0');
    }
    if (any && i - first <= 15 && !(i < n && text[i] == u'.'))
        return negative ? -whole : whole;
    if (i < n && text[i] == u'.') {
        ++i;
        for (; isDigit(i); ++i)
            any = true;
    }
    if (!any)
        return 0;
    // The prefix is plain ASCII by now; from_chars rounds it correctly and ignores the locale.
    QVarLengthArray<char, 64> chars(i - first);
    for (qsizetype k = first; k < i; ++k)
        chars[k - first] = static_cast<char>(text[k].unicode());
    double value = 0;
    const auto result =
        std::from_chars(chars.data(), chars.data() + chars.size(), value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large for a double, or so small that it rounds to 0. No text holds an infinity.
        value = wholePart ? std::numeric_limits<double>::max() : 0.0;
    }
    return negative ? -value : value;
}

QString str(double value) {
    // Negative zero also equals 0, so "-0" is never written.
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

qint64 saturatedInt(double value) {
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(value);
    // The bounds are tested before the cast, because converting a double outside the range of
    // qint64 is undefined.
    if (whole >= static_cast<double>(kMaxInteger))
        return kMaxInteger;
    if (whole <= -static_cast<double>(kMaxInteger))
        return -kMaxInteger;
    return static_cast<qint64>(whole);
}

qint64 valInt(QStringView text) {
    return saturatedInt(val(text));
}

// Each pass steps over one separator: for "a:b:c" and n = 2, start becomes 2, end is 3 and the
// field is "b".
QString field(const QString& text, const QString& sep, int n) {
    if (n < 1)
        return {};
    qsizetype start = 0;
    for (int k = 1; k < n; ++k) {
        const qsizetype at = text.indexOf(sep, start);
        if (at < 0)
            return {};
        start = at + sep.size();
    }
    const qsizetype end = text.indexOf(sep, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

bool equalsCI(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Empty stays apart from "0", since no result is not a goalless one; "-3" becomes "3" and "abc"
// becomes "0".
QString goalNormalForm(const QString& text) {
    if (text.isEmpty())
        return {};
    return str(std::abs(val(text)));
}

} // namespace TextRules
