#pragma once
// The time-zone dialog's rules that need no widget: the zone rows, the hours text the OK button accepts
// and the reading of a conversion page.
#include <QString>
#include <QStringList>
#include <functional>

namespace TimeZonePage {

// Row 0 "-" (no zone), row 1 "GMT", rows 2..540 the zone names; "Europe/Berlin" is row 375.
const QStringList& zoneRows();

// True when the text is the number text of its own numeric reading: "0", "-6", "5.5"; not "", "+2",
// "02", "2.0", "5.50" or "2 ".
bool isHoursText(const QString& text);

enum class Outcome {
    Accepted,
    Status,    // a status other than 200
    NoTitle,   // no "<TITLE>Time Zone Converter", or an empty body
    Malformed, // the page does not hold the two date-times where they belong
};

struct Reading {
    Outcome outcome = Outcome::Status;
    int code = 0;       // the number the status caption shows for a rejected page: the HTTP status
    qint64 seconds = 0; // local minus reference, for an accepted page
    QString hoursText;  // the number text of seconds / 3600
    bool accepted() const { return outcome == Outcome::Accepted; }
};

// monthOf turns a month word into 1..12, -1 for a word it does not know.
Reading read(int status, const QString& body, const QString& referenceZone,
             const std::function<int(const QString&)>& monthOf);

} // namespace TimeZonePage
