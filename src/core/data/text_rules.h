#pragma once
// The string semantics the whole program relies on: leading-number reading, shortest number text,
// 1-based fields, case-insensitive equality.
#include <QString>
#include <QStringView>

namespace TextRules {

// Leading decimal number of a text: blanks, an optional sign, digits with an optional point and
// fraction, nothing more (no exponent); 0 when there is none. The value is the double nearest to the
// decimal text (C locale); a text beyond the range of a double reads as the largest double.
double val(QStringView text);

// Shortest decimal text that reads back (by val) as the same number, with a point and no exponent:
// 0, 2, -6, 5.5, 0.3. So val(str(x)) == x for every finite x, and str(val(str(x))) == str(x).
QString str(double value);

// Whole numbers made from readings saturate at this magnitude (2^53): up to it every whole number is
// exact in a double, so sums made in doubles (the statistics counters) stay exact and never overflow.
constexpr qint64 kMaxInteger = qint64(1) << 53;

// A number truncated toward zero and saturated at +-kMaxInteger.
qint64 saturatedInt(double value);

// Val truncated toward zero and saturated at +-kMaxInteger.
qint64 valInt(QStringView text);

// Field n (counted from 1) of text split at sep; empty when the field does not exist.
QString field(const QString& text, const QString& sep, int n);

bool equalsCI(QStringView a, QStringView b);

// The normal form in which goals are stored: "" stays "", anything else Str(Abs(Val(text))). The normal
// form of a normal form is itself.
QString goalNormalForm(const QString& text);

} // namespace TextRules
