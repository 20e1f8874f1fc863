/*
 * Reads stored kickoff texts into a date, a time and a venue tail, moves that moment by a number
 * of seconds and writes it as captions, a sort key and schedule texts. The two readers differ only
 * in where the fields stand and share build; each text with a date or time in it goes through
 * shift. A Reading keeps its stored text even when no date could be made of it, and the captions
 * fall back to that text.
 */
#include "core/reports/kickoff.h"

#include "core/data/text_rules.h"

#include <QLocale>
#include <cmath>

namespace Kickoff {

namespace {

constexpr qint64 kDaySeconds = 86400;
// Beyond this the moment leaves the years any date text can show.
constexpr double kMaxShiftSeconds = 4e11;

// Each character becomes one blank, and blanks are not merged, so two in a row enclose an empty
// field that still counts in the field numbers.
QString blanksFor(QString text, std::initializer_list<QChar> chars) {
    for (QChar c : chars)
        text.replace(c, QLatin1Char(' '));
    return text;
}

// The limit keeps the number within an int. A missing field reads 0, which makes a day or month
// invalid but is a valid hour or minute.
int intField(const QString& text, int n) {
    const qint64 v = TextRules::valInt(TextRules::field(text, QStringLiteral(" "), n));
    return int(qBound(qint64(-1000000), v, qint64(1000000)));
}

Reading build(const QString& text, int day, int month, int year, int hour, int minute) {
    Reading r;
    r.text = text;
    r.venueTail = venueTail(text);
    const QDate date(year, month, day);
    const QTime time(hour, minute, 0);
    // QDate accepts years before 1, so the year needs its own test.
    if (date.isValid() && time.isValid() && year >= 1) {
        r.date = date;
        r.time = time;
    }
    return r;
}

// The stored text without its venue tail.
QString headOf(const Reading& r) {
    return r.text.left(qMax(0, r.text.size() - r.venueTail.size()));
}

} // namespace

QString venueTail(const QString& text) {
    // The comma stands between hour and minute, and the tail starts after it and two minute
    // digits: "17,00 - Berlin" gives " - Berlin".
    const int comma = text.indexOf(QLatin1Char(','));
    return text.mid(comma >= 0 ? comma + 3 : 2);
}

Reading readGroupText(const QString& text, const MonthLookup& monthOf) {
    const QString t = blanksFor(text, {QLatin1Char(',')});
    const int month = monthOf ? monthOf(TextRules::field(t, QStringLiteral(" "), 3)) : -1;
    // The original text is passed, not t, because venueTail needs the comma that t has lost.
    // Without a month lookup the month is -1 and the date stays unset.
    return build(text, intField(t, 2), month, intField(t, 4), intField(t, 7), intField(t, 8));
}

Reading readKnockoutText(const QString& text) {
    const QString t = blanksFor(text, {QLatin1Char(','), QLatin1Char('/')});
    return build(text, intField(t, 1), intField(t, 2), intField(t, 3), intField(t, 6), intField(t, 7));
}

Shifted shift(const Reading& reading, double seconds) {
    if (!reading.valid())
        return {};
    // A shift that is not a finite number counts as none.
    if (!std::isfinite(seconds))
        seconds = 0;
    // Checked before the rounding below, so that the sum stays far inside 64 bits.
    if (std::abs(seconds) > kMaxShiftSeconds)
        return {};
    // Date and time become one count of seconds, so a shift can cross midnight: 23:00 is 82800,
    // plus 7200 makes 90000, which is the next day at 3600, or 01:00.
    const qint64 total = reading.date.toJulianDay() * kDaySeconds +
                         reading.time.msecsSinceStartOfDay() / 1000 + qint64(std::llround(seconds));
    qint64 day = total / kDaySeconds;
    qint64 rest = total % kDaySeconds;
    // Division cuts toward zero, so a negative total leaves a negative rest: -1 gives day 0, rest
    // -1, corrected to day -1, rest 86399.
    if (rest < 0) {
        rest += kDaySeconds;
        --day;
    }
    const QDate date = QDate::fromJulianDay(day);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return {};
    return {date, QTime::fromMSecsSinceStartOfDay(int(rest) * 1000)};
}

QString shortDate(const QDate& date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString shortTime(const QTime& time) {
    return QLocale().toString(time, QLocale::ShortFormat);
}

QString replaceFirst(const QString& text, const QString& what, const QString& with) {
    const int at = text.indexOf(what);
    // An empty search text is found at position 0 and would put the replacement in front.
    if (at < 0 || what.isEmpty())
        return text;
    QString out = text;
    out.replace(at, what.size(), with);
    return out;
}

QString groupCaption(const Reading& reading, double seconds) {
    const Shifted s = shift(reading, seconds);
    if (!s.valid())
        return reading.text;
    return shortDate(s.date) + QStringLiteral(" - ") + shortTime(s.time) + reading.venueTail;
}

QString knockoutCaption(const Reading& reading, double seconds) {
    const Shifted s = shift(reading, seconds);
    if (!s.valid())
        return reading.text;
    // Only the date is shortened, so a "2006" in the venue tail stays.
    return replaceFirst(shortDate(s.date), QStringLiteral("2006"), QStringLiteral("06")) +
           QStringLiteral(" - ") + shortTime(s.time) + reading.venueTail;
}

QString sortKey(const Reading& reading, double seconds) {
    const Shifted s = shift(reading, seconds);
    if (!s.valid())
        return QString();
    // Zero-padded fields from year down to second make plain text order the order in time; the
    // year limit in shift keeps four digits enough.
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", s.date.year(), s.date.month(), s.date.day(),
                             s.time.hour(), s.time.minute(), s.time.second());
}

QString scheduleDateTime(const Reading& reading, double seconds) {
    const Shifted s = shift(reading, seconds);
    // The venue is left out here too, since scheduleVenue supplies it separately.
    if (!s.valid())
        return headOf(reading);
    return replaceFirst(shortDate(s.date) + QStringLiteral(" - ") + shortTime(s.time), QStringLiteral("2006"),
                        QStringLiteral("06"));
}

QString scheduleVenue(const Reading& reading) {
    // Removes the separator at the front of the tail: " - Berlin" becomes "Berlin".
    return replaceFirst(reading.venueTail, QStringLiteral(" - "), QString());
}

} // namespace Kickoff
