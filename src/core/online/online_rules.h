#pragma once
// The rules of the online services that need no widget: the proxy setting, the request header, the
// check of a downloaded results file, the version comparison and the addresses.
#include "core/data/app.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace OnlineRules {

// --- Proxy --------------------------------------------------------------------------------------

struct ProxyEndpoint {
    QString host; // empty: no proxy, connect to the server of the address
    int port = 80;
    bool valid = true; // false: a port outside 1..65535 was given; no connection is tried
};

// Host before the first ":", port = the leading number after it cut toward zero (only the text up to a
// second ":" counts); no ":" or a port that reads 0 means 80.
ProxyEndpoint splitProxy(const QString& proxyServer);

// "Basic " + the Base64 of user ":" password, padded with "=" as proxies expect (the stored form of the
// program's Base64 has no padding).
QByteArray proxyAuthorization(const QString& user, const QString& password);

// --- Downloaded results file ----------------------------------------------------------------------

enum class Rejection {
    None,
    Status,         // a status other than 200
    Empty,          // no body
    Marker,         // field 3 of line 1 is not the document-type marker
    LineCount,      // not exactly 329 lines
    StrayLineBreak, // a line still holds a CR or LF after the split
};

struct FileCheck {
    Rejection rejection = Rejection::None;
    int code = 0;        // the number the status caption shows: the HTTP status
    DatabaseLines lines; // lines 1..329 of an accepted file
    bool accepted() const { return rejection == Rejection::None; }
};

// Body bytes as text, decoded as the local database is read: a BOM only in the first three bytes, each
// line UTF-8 when it is valid UTF-8, else Latin-1.
QString decodeBody(const QByteArray& body);

// The line end of a whole body: CR LF when the pair occurs anywhere, else LF when one occurs, else CR.
QString lineEndOf(const QString& text);

// Checks a received page: status 200, a body whose line 1 carries docType in field 3 (letter case
// ignored), exactly 329 lines (one line end after the last is allowed) and no CR or LF left in a line.
// Nothing is read into App here.
FileCheck checkOnlineFile(int status, const QByteArray& body, const QString& docType);

// Replaces lines 1..329 of app with an accepted file in one step, rebuilds the settings line from the
// settings in memory and raises the change and refresh flags. The caller reloads the pages.
void mergeOnlineFile(App& app, const DatabaseLines& lines);

// --- New version ----------------------------------------------------------------------------------

// What the new-version question offers, from the downloaded line 1; none when the online version is
// not newer. Whether the address may be opened is the caller's check.
struct NewVersionOffer {
    QString message; // as the program's texts hold it, with CR line ends
    QString address;
};
std::optional<NewVersionOffer> newVersionOffer(const QString& headerLine, const QString& localVersion,
                                               const QString& messageTemplate);

// --- Time-zone address ----------------------------------------------------------------------------

// The template with its first "*TIMEZONEAREANAME*" replaced by the zone name; only "+" is escaped, since
// a query reads it as a blank ("/" and the rest go unchanged).
QString timeZoneUrl(const QString& urlTemplate, const QString& zone);

// Public for the tests only.
namespace Detail {

// The first "." removed, then the leading number: "1.2" gives 12, "1.2.1" 12.1, "" 0.
double versionNumber(const QString& version);
bool isNewerVersion(const QString& local, const QString& online);

} // namespace Detail

} // namespace OnlineRules
