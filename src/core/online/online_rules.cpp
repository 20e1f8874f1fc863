/*
 * Decides, without any network access, how a proxy setting is read, whether a downloaded page may
 * replace the local data and whether a newer version is offered. checkOnlineFile tests a page step
 * by step and collects its lines in a FileCheck. mergeOnlineFile checks nothing itself, so it must
 * get only the lines of a result whose accepted() is true.
 */
#include "core/online/online_rules.h"

#include "core/data/database_file.h"
#include "core/data/function_module.h"
#include "core/data/text_rules.h"

#include <QStringList>

namespace OnlineRules {
namespace {

const QString kFieldSeparator = QStringLiteral("<->");

QString replaceFirst(QString text, const QString& token, const QString& with) {
    const qsizetype at = text.indexOf(token);
    if (at >= 0)
        text.replace(at, token.size(), with);
    return text;
}

// Starts from a fresh FileCheck, so lines already copied when a later one fails never reach the
// caller.
FileCheck rejected(Rejection why, int status) {
    FileCheck check;
    check.rejection = why;
    check.code = status;
    return check;
}

} // namespace

ProxyEndpoint splitProxy(const QString& proxyServer) {
    ProxyEndpoint endpoint;
    if (proxyServer.isEmpty()) {
        endpoint.host.clear();
        return endpoint;
    }
    const qsizetype colon = proxyServer.indexOf(u':');
    if (colon < 0) {
        endpoint.host = proxyServer;
        return endpoint;
    }
    endpoint.host = TextRules::field(proxyServer, QStringLiteral(":"), 1);
    const qint64 port = TextRules::valInt(TextRules::field(proxyServer, QStringLiteral(":"), 2));
    // A port that reads 0 keeps the default 80. One out of range, such as 70000 or -1, is stored
    // as 0, which the test below takes as invalid.
    if (port != 0)
        endpoint.port = port > 0 && port <= 65535 ? static_cast<int>(port) : 0;
    // A negative or too large port would wrap into some other port; an empty host names no proxy at all.
    endpoint.valid = endpoint.port != 0 && !endpoint.host.isEmpty();
    // Comes after valid is set: done earlier, "host:70000" would pass as a valid port 80.
    if (endpoint.port == 0)
        endpoint.port = 80;
    return endpoint;
}

QByteArray proxyAuthorization(const QString& user, const QString& password) {
    QByteArray encoded = FunctionModule::Base64(user + u':' + password).toLatin1();
    // RFC 7617 credentials are padded Base64; strict proxies refuse "Og" for "Og==".
    while (encoded.size() % 4 != 0)
        encoded.append('=');
    return QByteArrayLiteral("Basic ") + encoded;
}

QString decodeBody(const QByteArray& body) {
    return DatabaseFile::decodeText(body);
}

// The pair is looked for first, since it also contains an LF. In a mixed text one CR LF decides
// for the whole, and a lone LF then stays inside a line, which checkOnlineFile rejects.
QString lineEndOf(const QString& text) {
    if (text.contains(QStringLiteral("\r\n")))
        return QStringLiteral("\r\n");
    if (text.contains(u'\n'))
        return QStringLiteral("\n");
    return QStringLiteral("\r");
}

// The order of the tests decides which reason is reported: an error page with status 404 is a
// Status rejection, whatever its body holds.
FileCheck checkOnlineFile(int status, const QByteArray& body, const QString& docType) {
    if (status != 200)
        return rejected(Rejection::Status, status);
    const QString text = decodeBody(body);
    if (text.isEmpty())
        return rejected(Rejection::Empty, status);
    const QString eol = lineEndOf(text);
    const QString header = TextRules::field(text, eol, 1);
    if (!TextRules::equalsCI(TextRules::field(header, kFieldSeparator, 3), docType))
        return rejected(Rejection::Marker, status);

    QStringList lines = text.split(eol);
    // A line end after the last line leaves an empty piece: 329 ended lines split into 330 pieces,
    // and one is dropped. A second line end at the close leaves 330 and the file is rejected.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    // A short file is a broken transfer, a long one is not ours: either would be saved as results.
    if (lines.size() != DatabaseLayout::kDatabaseLines)
        return rejected(Rejection::LineCount, status);
    FileCheck check;
    check.code = status;
    // Stored lines count from 1, the split pieces from 0.
    for (int i = 1; i <= DatabaseLayout::kDatabaseLines; ++i) {
        const QString& line = lines.at(i - 1);
        // A line end of another kind would split the line at the next start and shift every later line.
        if (line.contains(u'\r') || line.contains(u'\n'))
            return rejected(Rejection::StrayLineBreak, status);
        check.lines[i] = line;
    }
    return check;
}

void mergeOnlineFile(App& app, const DatabaseLines& lines) {
    // One assignment, no yield inside: no statistics task can see or write a half-copied database.
    for (int i = 1; i <= DatabaseLayout::kDatabaseLines; ++i)
        app.Riga[i] = lines[i];
    // Must follow the copy, which would otherwise overwrite the rebuilt settings line with the
    // downloaded one.
    app.AggiornaRigaImpostazioni();
    app.DatiModificati = true;
    app.DatiGruppoModificati = true;
    app.DatiTabelloneModificati = true;
    app.AlberoTabelloneDaAggiornare = true;
    app.TabelloneDaAggiornare = true;
    app.PrimoClickSulTabellone = true;
    app.PrimoClickSulleStatistiche = true;
    app.StatisticheDaAggiornare = true;
}

double Detail::versionNumber(const QString& version) {
    QString text = version;
    const qsizetype dot = text.indexOf(u'.');
    if (dot >= 0)
        text.remove(dot, 1);
    return TextRules::val(text);
}

// The comparison is strict, so an equal version brings no offer. An online version without a
// leading number reads 0 and is not newer than "1.2", which reads 12.
bool Detail::isNewerVersion(const QString& local, const QString& online) {
    return versionNumber(local) < versionNumber(online);
}

std::optional<NewVersionOffer> newVersionOffer(const QString& headerLine, const QString& localVersion,
                                               const QString& messageTemplate) {
    const QString address = TextRules::field(headerLine, kFieldSeparator, 1);
    const QString version = TextRules::field(headerLine, kFieldSeparator, 2);
    if (!Detail::isNewerVersion(localVersion, version))
        return std::nullopt;
    // The token includes the blank before it, so a template must hold that blank to have the
    // version filled in.
    QString message = replaceFirst(messageTemplate, QStringLiteral(" *VERSIONNUMBER*"), version);
    message = replaceFirst(message, QStringLiteral("*UPDATEURL*"), address);
    return NewVersionOffer{message, address};
}

// The escape is applied to the zone before it is inserted, so a "+" in the template itself stays
// as it is: "Etc/GMT+1" goes in as "Etc/GMT%2B1".
QString timeZoneUrl(const QString& urlTemplate, const QString& zone) {
    QString name = zone;
    name.replace(u'+', QStringLiteral("%2B"));
    return replaceFirst(urlTemplate, QStringLiteral("*TIMEZONEAREANAME*"), name);
}

} // namespace OnlineRules
