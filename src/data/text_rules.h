#pragma once
// The string semantics the whole program relies on: leading-number reading, shortest number text,
// 1-based fields, case-insensitive equality.
#include <QString>
#include <QStringView>

namespace TextRules {

// Leading decimal number of a text (blanks, sign, digits, optional fraction); 0 when there is none.
// The magnitude is clamped so that no later conversion to an integer can overflow.
double val(QStringView text);

// Shortest decimal text of a number with a point as separator: 0, 2, -6, 5.5.
QString str(double value);

// Val clamped and truncated toward zero to an integer.
qint64 valInt(QStringView text);

// Field n (counted from 1) of text split at sep; empty when the field does not exist.
QString field(const QString& text, const QString& sep, int n);

bool equalsCI(QStringView a, QStringView b);

// The normal form in which goals are stored: "" stays "", anything else Str(Abs(Val(text))).
QString goalNormalForm(const QString& text);

} // namespace TextRules
