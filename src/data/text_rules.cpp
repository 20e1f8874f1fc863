/*
 * Reads numbers out of free text and writes them back in one fixed form. val does the scanning and
 * clamping; valInt and goalNormalForm work on its result, so its limit holds for them too.
 */
#include "data/text_rules.h"

#include <QLocale>
#include <cmath>

namespace TextRules {

namespace {
// Whole numbers up to this size are exact in a double and fit a qint64.
constexpr double kMaxMagnitude = 1e12;
}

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
    double value = 0;
    bool any = false;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        // Further digits are skipped but not added, so a long run cannot reach infinity; any
        // overshoot is cut back below.
        if (value < kMaxMagnitude)
            value = value * 10 + (text[i].unicode() - u'0');
        any = true;
        ++i;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        double scale = 0.1;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            value += (text[i].unicode() - u'0') * scale;
            scale /= 10;
            any = true;
            ++i;
        }
    }
    if (!any)
        return 0;
    value = std::min(value, kMaxMagnitude);
    return negative ? -value : value;
}

QString str(double value) {
    // Also catches the negative zero that val gives for "-0", which would otherwise print its
    // sign.
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

qint64 valInt(QStringView text) {
    return static_cast<qint64>(std::trunc(val(text)));
}

QString field(const QString& text, const QString& sep, int n) {
    if (n < 1)
        return {};
    // For "a;b;c" split at ";" with n = 2, start becomes 2 and end 3, which gives "b".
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

QString goalNormalForm(const QString& text) {
    if (text.isEmpty())
        return {};
    // "-2x" becomes "2", and text without a number becomes "0".
    return str(std::abs(val(text)));
}

} // namespace TextRules
