#pragma once
// Kick-off texts: reading the stored forms, shifting them by the user's time difference, and the
// texts shown for them. Stored texts are only read, so repeated shifts never accumulate.
#include <QDate>
#include <QString>
#include <QTime>
#include <functional>

namespace Kickoff {

using MonthLookup = std::function<int(const QString& word)>;

struct Reading {
    QString text;      // the stored text
    QString venueTail; // " - Munich"
    QDate date;        // invalid when the text does not read as a date
    QTime time;
    bool valid() const { return date.isValid() && time.isValid(); }
};

// "Friday 9 June 2006 - Time 18,00 - Munich": day, month word, year, hour, minutes by field.
Reading readGroupText(const QString& text, const MonthLookup& monthOf);
// "24/6/2006 - Ore 17,00 - Munich": day, month number, year, hour, minutes by field.
Reading readKnockoutText(const QString& text);

// The text from three characters after the first comma (from the third character without one).
QString venueTail(const QString& text);

struct Shifted {
    QDate date; // both invalid when the reading or the shifted moment is unusable
    QTime time;
    bool valid() const { return date.isValid() && time.isValid(); }
};

// Plain calendar arithmetic, no zone and no daylight saving; fractions round to the nearest second.
// A non-finite difference counts as 0; a moment outside years 1..9999 gives an invalid result.
Shifted shift(const Reading& reading, double seconds);

// Short date and time texts of the user's locale.
QString shortDate(const QDate& date);
QString shortTime(const QTime& time);

// First occurrence only: the shown date forms replace just one "2006".
QString replaceFirst(const QString& text, const QString& what, const QString& with);

// Groups page caption: the year stays as the locale writes it. Unreadable: the stored text.
QString groupCaption(const Reading& reading, double seconds);
// Knockout caption: the first "2006" of the date becomes "06". Unreadable: the stored text.
QString knockoutCaption(const Reading& reading, double seconds);

// The schedule's hidden sort key ("yyyy-MM-dd HH:mm:ss"; "" when unreadable, so such rows sort first),
// its shown date and time, and its city.
QString sortKey(const Reading& reading, double seconds);
QString scheduleDateTime(const Reading& reading, double seconds);
QString scheduleVenue(const Reading& reading);

} // namespace Kickoff
