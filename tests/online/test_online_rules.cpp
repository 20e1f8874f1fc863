// The online rules without a window: proxy setting and header, the check of a downloaded results file
// and its merge, versions, the time-zone address and the reading of a conversion page.
#include "core/data/app.h"
#include "core/data/text_rules.h"
#include "core/online/online_rules.h"
#include "core/online/time_zone_page.h"

#include <QtTest>

using OnlineRules::Rejection;
using TimeZonePage::Outcome;

// Lets the two enums travel through QVariant, which addColumn<Rejection>, addColumn<Outcome> and
// the matching QFETCH rely on. The macro has to stand at global scope, ahead of the first use of
// the type as a column.
Q_DECLARE_METATYPE(Rejection)
Q_DECLARE_METATYPE(Outcome)

namespace {

QString header(const QString& marker = QStringLiteral("zarvikonlinedb")) {
    return QStringLiteral("http://www.zarvik.example/zarvik/<->1.2<->") + marker;
}

// A results file of n lines joined by eol, with a line end after the last one when trailing.
QByteArray fileOf(int n, const QString& eol, bool trailing = true,
                  const QString& marker = QStringLiteral("zarvikonlinedb")) {
    QStringList lines;
    lines << header(marker);
    for (int i = 2; i <= n; ++i)
        lines << QStringLiteral("line %1").arg(i);
    QString text = lines.join(eol);
    // Without this the last line has no terminator. Both forms count as n lines, since one final
    // line end closes the last line and does not open a new one.
    if (trailing)
        text += eol;
    return text.toUtf8();
}

// A conversion page: the block as a service writes it, between noise that holds no zone name.
QString pageOf(const QString& localText, const QString& referenceText, const QString& before = QString()) {
    // The reader depends on the order here: title, then the converterTop marker, the local time,
    // "converts to", the reference time with its zone name. Text given in before lands between the
    // title and the marker, where a search that starts too early would find it.
    return QStringLiteral("<HTML><HEAD><TITLE>Time Zone Converter - results</TITLE></HEAD>\n<BODY>") +
           before + QStringLiteral("<div class=\"converterTop\"><b>") + localText +
           QStringLiteral("</b> converts to<br>\n<b>") + referenceText +
           QStringLiteral("</b></div>\n<p>Footer</p></BODY></HTML>");
}

} // namespace

// QtTest runs each private slot as a test, and a slot called X_data fills the table for X, which
// then runs once per row. A new test must therefore be declared under private slots, with the
// _data suffix spelled exactly.
class TestOnlineRules : public QObject {
    Q_OBJECT

private slots:
    void proxySplit_data();
    void proxySplit();
    void proxyHeader_data();
    void proxyHeader();
    void onlineFile_data();
    void onlineFile();
    void acceptedLinesAreTheFileLines();
    void mergeKeepsLocalSettings();
    void version_data();
    void version();
    void versionMessage();
    void timeZoneAddress_data();
    void timeZoneAddress();
    void hoursText_data();
    void hoursText();
    void hoursThroughTheSettingsLine_data();
    void hoursThroughTheSettingsLine();
    void zoneRows();
    void pageReading_data();
    void pageReading();
};

void TestOnlineRules::proxySplit_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("valid");
    // An empty setting means no proxy and is valid, unlike ":8080" below, where a port is given
    // without a host.
    QTest::newRow("none") << ""
                          << "" << 80 << true;
    QTest::newRow("host and port") << "proxy.example:8080"
                                   << "proxy.example" << 8080 << true;
    QTest::newRow("host alone") << "proxy.example"
                                << "proxy.example" << 80 << true;
    QTest::newRow("colon and nothing") << "proxy.example:"
                                       << "proxy.example" << 80 << true;
    // Text that is no number falls back to port 80 and stays valid, while a number outside the
    // port range also gives 80 but makes the setting invalid.
    QTest::newRow("port not a number") << "proxy.example:abc"
                                       << "proxy.example" << 80 << true;
    // The port is read as a number and cut to its whole part, so 8080.7 gives 8080 and not the
    // fallback 80.
    QTest::newRow("fractional port") << "proxy.example:8080.7"
                                     << "proxy.example" << 8080 << true;
    // Only the text between the first and the second colon is the port; "99" is ignored.
    QTest::newRow("two colons") << "proxy.example:3128:99"
                                << "proxy.example" << 3128 << true;
    QTest::newRow("port too large") << "proxy.example:99999"
                                    << "proxy.example" << 80 << false;
    QTest::newRow("negative port") << "proxy.example:-5"
                                   << "proxy.example" << 80 << false;
    // The port is still reported as read. Callers must look at valid and not infer it from the
    // port.
    QTest::newRow("no host") << ":8080"
                             << "" << 8080 << false;
    QTest::newRow("loopback") << "127.0.0.1:41234"
                              << "127.0.0.1" << 41234 << true;
}

void TestOnlineRules::proxySplit() {
    QFETCH(QString, server);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(bool, valid);
    const OnlineRules::ProxyEndpoint e = OnlineRules::splitProxy(server);
    QCOMPARE(e.host, host);
    QCOMPARE(e.port, port);
    QCOMPARE(e.valid, valid);
}

void TestOnlineRules::proxyHeader_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("value");
    // Padded as RFC 7617 asks, for each of the three remainders of the length.
    QTest::newRow("empty credentials") << ""
                                       << "" << QByteArray("Basic Og==");
    // "user:pass" is 9 bytes, three full groups of three, so the 12 characters need no padding.
    QTest::newRow("no padding needed") << "user"
                                       << "pass" << QByteArray("Basic dXNlcjpwYXNz");
    // "user:pas" is 8 bytes: the last group holds two bytes and one "=" fills it up.
    QTest::newRow("one pad") << "user"
                             << "pas" << QByteArray("Basic dXNlcjpwYXM=");
    QTest::newRow("two pads") << "guest"
                              << "secre" << QByteArray("Basic Z3Vlc3Q6c2VjcmU=");
    // The é must go out as the single byte E9. That makes 4 bytes, so the last group holds one
    // byte and takes two pads; as UTF-8 it would be C3 A9, 5 bytes and a different value.
    QTest::newRow("latin-1 password") << "u" << QString::fromUtf8("pé") << QByteArray("Basic dTpw6Q==");
}

void TestOnlineRules::proxyHeader() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QByteArray, value);
    const QByteArray got = OnlineRules::proxyAuthorization(user, password);
    QCOMPARE(got, value);
    // What a strict proxy decodes must be the credentials themselves.
    const auto decoded = QByteArray::fromBase64Encoding(got.mid(6), QByteArray::AbortOnBase64DecodingErrors);
    // Has to come before the dereference below: the result holds usable bytes only when decoding
    // succeeded. The six characters skipped by mid(6) are "Basic " with its blank.
    QVERIFY(decoded);
    QCOMPARE(QString::fromLatin1(*decoded), user + u':' + password);
}

void TestOnlineRules::onlineFile_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Rejection>("rejection");
    QTest::addColumn<int>("code");

    const QString lf = QStringLiteral("\n");
    const QString crlf = QStringLiteral("\r\n");
    const QString cr = QStringLiteral("\r");
    // 329 is the one line count that is accepted. The code column repeats the HTTP status in each
    // row, also when the rejection has nothing to do with the status.
    QTest::newRow("valid LF") << 200 << fileOf(329, lf) << Rejection::None << 200;
    QTest::newRow("valid CRLF") << 200 << fileOf(329, crlf) << Rejection::None << 200;
    // A lone CR counts as a line end too when it is the one the whole body uses.
    QTest::newRow("valid CR") << 200 << fileOf(329, cr) << Rejection::None << 200;
    QTest::newRow("valid, no final line end") << 200 << fileOf(329, lf, false) << Rejection::None << 200;
    QTest::newRow("valid with BOM") << 200 << QByteArray("\xEF\xBB\xBF") + fileOf(329, lf) << Rejection::None
                                    << 200;
    QTest::newRow("marker in other case")
        << 200 << fileOf(329, lf, true, QStringLiteral("ZarvikOnlineDB")) << Rejection::None << 200;
    // The body is a good one, so the status alone has to cause the rejection.
    QTest::newRow("status 404") << 404 << fileOf(329, lf) << Rejection::Status << 404;
    QTest::newRow("status 500") << 500 << fileOf(329, lf) << Rejection::Status << 500;
    // The body is empty as well, yet the answer is Status: the status is judged before the body is
    // looked at.
    QTest::newRow("redirect") << 302 << QByteArray() << Rejection::Status << 302;
    QTest::newRow("empty body") << 200 << QByteArray() << Rejection::Empty << 200;
    QTest::newRow("other marker") << 200 << fileOf(329, lf, true, QStringLiteral("otherdb"))
                                  << Rejection::Marker << 200;
    // This body fails on the marker and on the line count. Expecting Marker fixes the order of the
    // checks, so a login page is reported as a foreign file and not as one of the wrong length.
    QTest::newRow("marker missing") << 200 << QByteArray("<html>proxy login page</html>\n")
                                    << Rejection::Marker << 200;
    QTest::newRow("328 lines") << 200 << fileOf(328, lf) << Rejection::LineCount << 200;
    QTest::newRow("330 lines") << 200 << fileOf(330, lf) << Rejection::LineCount << 200;
    QTest::newRow("300 lines") << 200 << fileOf(300, crlf) << Rejection::LineCount << 200;
    QTest::newRow("only the header line") << 200 << header().toUtf8() << Rejection::LineCount << 200;
    QTest::newRow("two final line ends") << 200 << fileOf(329, lf) + "\n" << Rejection::LineCount << 200;

    // CR LF chosen for the whole body: a lone LF stays inside its line and would split it on disk.
    QByteArray strayLf = fileOf(329, crlf);
    strayLf.replace("line 10\r\n", "line\n10\r\n");
    QTest::newRow("stray LF in a CRLF body") << 200 << strayLf << Rejection::StrayLineBreak << 200;
    QByteArray strayCr = fileOf(329, lf);
    strayCr.replace("line 200\n", "line\r200\n");
    QTest::newRow("stray CR in an LF body") << 200 << strayCr << Rejection::StrayLineBreak << 200;
}

void TestOnlineRules::onlineFile() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(Rejection, rejection);
    QFETCH(int, code);
    // The status and the body are judged together in one call, and accepted() must agree with the
    // rejection for each row, so callers may test either.
    const OnlineRules::FileCheck check =
        OnlineRules::checkOnlineFile(status, body, QStringLiteral("zarvikonlinedb"));
    QCOMPARE(check.rejection, rejection);
    QCOMPARE(check.code, code);
    QCOMPARE(check.accepted(), rejection == Rejection::None);
}

void TestOnlineRules::acceptedLinesAreTheFileLines() {
    for (const char* eol : {"\n", "\r\n", "\r"}) {
        const OnlineRules::FileCheck check = OnlineRules::checkOnlineFile(
            200, fileOf(329, QString::fromLatin1(eol)), QStringLiteral("zarvikonlinedb"));
        QVERIFY(check.accepted());
        // The lines are indexed from 1, like the numbers in a results file: index 1 is the header.
        // Code that walks them from 0 would be off by one against app.Riga as well.
        QCOMPARE(check.lines[1], header());
        QCOMPARE(check.lines[2], QStringLiteral("line 2"));
        QCOMPARE(check.lines[329], QStringLiteral("line 329"));
    }
    // Text that is not UTF-8 is kept byte for byte as Latin-1, as the local file is read.
    QByteArray latin = fileOf(329, QStringLiteral("\n"));
    // E0 is "à" in Latin-1, but in UTF-8 it opens a three-byte sequence, which the line end that
    // follows cannot continue. The line is therefore not valid UTF-8 and must fall back to
    // Latin-1.
    latin.replace("line 5\n", "Citt\xE0\n");
    const OnlineRules::FileCheck check =
        OnlineRules::checkOnlineFile(200, latin, QStringLiteral("zarvikonlinedb"));
    QVERIFY(check.accepted());
    QCOMPARE(check.lines[5], QString::fromUtf8("Città"));

    // One Latin-1 line leaves the UTF-8 lines UTF-8; a U+FEFF that starts a line is kept.
    QByteArray mixed = fileOf(329, QStringLiteral("\r\n"));
    mixed.replace("line 5\r\n", "Citt\xE0\r\n");
    mixed.replace("line 6\r\n", "Deutschl\xC3\xA4nd\r\n");
    mixed.replace("line 7\r\n", "\xEF\xBB\xBFline 7\r\n");
    const OnlineRules::FileCheck mixedCheck =
        OnlineRules::checkOnlineFile(200, "\xEF\xBB\xBF" + mixed, QStringLiteral("zarvikonlinedb"));
    QVERIFY(mixedCheck.accepted());
    QCOMPARE(mixedCheck.lines[1], header());
    QCOMPARE(mixedCheck.lines[5], QString::fromUtf8("Città"));
    QCOMPARE(mixedCheck.lines[6], QString::fromUtf8("Deutschländ"));
    QCOMPARE(mixedCheck.lines[7], QChar(0xFEFF) + QStringLiteral("line 7"));
}

void TestOnlineRules::mergeKeepsLocalSettings() {
    App app;
    app.Open(QStringLiteral("EN"));
    app.Riga = app.righeDatabaseIniziale();
    app.GruppoAttivo = 5;
    app.TimeZoneSecondsDiff = -6 * 3600;
    app.ProxyServer = QStringLiteral("proxy.example:8080");
    app.ProxyUserName = QStringLiteral("guest");
    app.ProxyPassword = QStringLiteral("secret");
    app.ImpostaFlagIniziali();
    // Set to false after ImpostaFlagIniziali, so for these two flags the loop at the end can pass
    // only if the merge itself raises them.
    app.PrimoClickSulTabellone = false;
    app.StatisticheDaAggiornare = false;

    QByteArray body = fileOf(329, QStringLiteral("\n"));
    // A foreign settings line with all five fields filled, the password included. The merge has to
    // replace it with a line built from the local settings.
    body.replace("line 3\n", "8<->9<->evil.example:1<->attacker<->c2VjcmV0\n");
    // DocType serves as the marker here, so it has to match the default marker of header(), or the
    // file is refused before there is anything to merge.
    const OnlineRules::FileCheck check = OnlineRules::checkOnlineFile(200, body, app.DocType);
    QVERIFY(check.accepted());
    OnlineRules::mergeOnlineFile(app, check.lines);

    QCOMPARE(app.Riga[1], header());
    QCOMPARE(app.Riga[100], QStringLiteral("line 100"));
    QCOMPARE(app.Riga[329], QStringLiteral("line 329"));
    // The downloaded settings line never reaches the settings; the password never reaches the line.
    QCOMPARE(app.Riga[3], QStringLiteral("5<->-6<->proxy.example:8080<->guest<->"));
    QCOMPARE(app.ProxyPassword, QStringLiteral("secret"));
    // After a merge everything derived from the old lines is stale, so all eight flags must be up
    // to have the data, the bracket and the statistics handled again.
    for (bool flag : {app.DatiModificati, app.DatiGruppoModificati, app.DatiTabelloneModificati,
                      app.AlberoTabelloneDaAggiornare, app.TabelloneDaAggiornare, app.PrimoClickSulTabellone,
                      app.PrimoClickSulleStatistiche, app.StatisticheDaAggiornare})
        QVERIFY(flag);
}

void TestOnlineRules::version_data() {
    QTest::addColumn<QString>("online");
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("newer");
    // Against the local "1.2", which reads 12: each version loses only its first ".".
    QTest::newRow("1.3") << "1.3" << 13.0 << true;
    // Removing the dot gives "110", so 1.10 counts as newer than 1.2; read as a decimal number,
    // 1.10 would be the smaller one.
    QTest::newRow("1.10") << "1.10" << 110.0 << true;
    QTest::newRow("2.0") << "2.0" << 20.0 << true;
    // Only the first dot goes: "1.2.1" becomes "12.1", which is just above 12.
    QTest::newRow("1.2.1") << "1.2.1" << 12.1 << true;
    QTest::newRow("equal") << "1.2" << 12.0 << false;
    QTest::newRow("older") << "1.1" << 11.0 << false;
    // There is no dot to remove, so it stays 2 and loses against 12. A version needs its minor
    // part to be comparable.
    QTest::newRow("2 without dot") << "2" << 2.0 << false;
    QTest::newRow("empty") << "" << 0.0 << false;
    // Text that is no number reads as 0, so a garbled header never leads to an offer.
    QTest::newRow("words") << "beta" << 0.0 << false;
}

void TestOnlineRules::version() {
    QFETCH(QString, online);
    QFETCH(double, number);
    QFETCH(bool, newer);
    QCOMPARE(OnlineRules::Detail::versionNumber(online), number);
    QCOMPARE(OnlineRules::Detail::isNewerVersion(QStringLiteral("1.2"), online), newer);
    const auto offer = OnlineRules::newVersionOffer(
        QStringLiteral("http://www.zarvik.example/get/<->") + online + QStringLiteral("<->zarvikonlinedb"),
        QStringLiteral("1.2"), QStringLiteral("v *VERSIONNUMBER*"));
    QCOMPARE(offer.has_value(), newer);
}

void TestOnlineRules::versionMessage() {
    // The message template depends on the language, so its tokens are checked in both.
    for (const char* language : {"EN", "IT"}) {
        App app;
        app.Open(QString::fromLatin1(language));
        const auto offer = OnlineRules::newVersionOffer(
            QStringLiteral("http://www.zarvik.example/get/<->1.3<->zarvikonlinedb"), app.AppVersion,
            app.MsgNewAppVersion);
        QVERIFY(offer);
        QCOMPARE(offer->address, QStringLiteral("http://www.zarvik.example/get/"));
        // The blank before the token goes with it.
        QVERIFY2(offer->message.contains(QStringLiteral("(v1.3)")), qPrintable(offer->message));
        QVERIFY(offer->message.contains(QStringLiteral(": http://www.zarvik.example/get/\r\r")));
        // A star left over would be part of a token that was not replaced.
        QVERIFY(!offer->message.contains(u'*'));
    }
}

void TestOnlineRules::timeZoneAddress_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("url");
    const QString base =
        QStringLiteral("http://timezone.example/cgi-bin/tzc.tzc?now=1&tozone=Europe/Berlin&zone=");
    QTest::newRow("slash kept") << "America/New_York" << base + QStringLiteral("America/New_York");
    // A bare "+" in a query string is commonly read as a blank, so it has to be sent as %2B. The
    // slash and the minus may stay as they are.
    QTest::newRow("plus escaped") << "Etc/GMT+1" << base + QStringLiteral("Etc/GMT%2B1");
    QTest::newRow("minus kept") << "Etc/GMT-14" << base + QStringLiteral("Etc/GMT-14");
    QTest::newRow("GMT") << "GMT" << base + QStringLiteral("GMT");
}

void TestOnlineRules::timeZoneAddress() {
    QFETCH(QString, zone);
    QFETCH(QString, url);
    const QString tpl = QStringLiteral(
        "http://timezone.example/cgi-bin/tzc.tzc?now=1&tozone=Europe/Berlin&zone=*TIMEZONEAREANAME*");
    QCOMPARE(OnlineRules::timeZoneUrl(tpl, zone), url);
    // Only the first token is replaced.
    QCOMPARE(OnlineRules::timeZoneUrl(QStringLiteral("*TIMEZONEAREANAME*/*TIMEZONEAREANAME*"),
                                      QStringLiteral("X")),
             QStringLiteral("X/*TIMEZONEAREANAME*"));
}

void TestOnlineRules::hoursText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    // The last text is -7 / 3600 written out in full: a difference of a few seconds must be a
    // legal hours text too.
    for (const char* t : {"0", "2", "-6", "5.5", "-0.5", "10.75", "0.3", "0.6", "0.7", "1.7", "0.75", "1.75",
                          "-0.0019444444444444444"})
        QTest::newRow(t) << QString::fromLatin1(t) << true;
    // Only the one canonical spelling passes: no plus sign, no leading or trailing zeros, no
    // blanks, a digit on both sides of the point. The quotes in the row name make the empty text
    // and the blanks visible in the test log.
    for (const char* t : {"", "+2", "02", "2.0", "5.50", "abc", "2 ", " 2", ".5", "5."})
        QTest::newRow(qPrintable(QStringLiteral("refused '%1'").arg(QString::fromLatin1(t))))
            << QString::fromLatin1(t) << false;
}

void TestOnlineRules::hoursText() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QCOMPARE(TimeZonePage::isHoursText(text), ok);
}

// A time difference through OK, the settings line and the next start: the seconds that OK stores, the
// text every hours field then shows and the file holds, and the same again after reading that line.
void TestOnlineRules::hoursThroughTheSettingsLine_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("shown");
    // The limit is in seconds, as TimeZoneSecondsDiff is; 100000 hours make 360000000 seconds.
    const double limit = App::kMaxTimeZoneHours * 3600;
    for (const char* t :
         {"0", "-6", "5.5", "0.3", "0.6", "0.7", "1.7", "0.75", "1.75", "-0.0019444444444444444"})
        QTest::newRow(t) << QString::fromLatin1(t) << QString::fromLatin1(t).toDouble() * 3600
                         << QString::fromLatin1(t);
    // seconds / 3600 is not 2.57258: the text is the one that gives back these seconds.
    QTest::newRow("2.57258") << "2.57258" << 2.57258 * 3600 << "2.57258";
    QTest::newRow("-484.111") << "-484.111" << -484.111 * 3600 << "-484.111";
    QTest::newRow("at the limit") << "100000" << limit << "100000";
    // Too large a value is clamped to the limit and not refused, and the text shown afterwards is
    // that of the limit. The sign is kept, as the next row shows.
    QTest::newRow("beyond the limit") << "100000000000000000000" << limit << "100000";
    QTest::newRow("beyond the limit, negative") << "-250000" << -limit << "-100000";
}

void TestOnlineRules::hoursThroughTheSettingsLine() {
    QFETCH(QString, typed);
    QFETCH(double, seconds);
    QFETCH(QString, shown);
    QCOMPARE(App::secondsOfHours(typed), seconds);
    QCOMPARE(App::hoursText(seconds), shown);
    QVERIFY(TimeZonePage::isHoursText(shown));
    App app;
    app.Open(QStringLiteral("EN"));
    app.TimeZoneSecondsDiff = seconds;
    // Three rounds, because a rounding error in writing or reading the line would add up from
    // start to start.
    for (int start = 0; start < 3; ++start) {
        app.AggiornaRigaImpostazioni();
        QCOMPARE(TextRules::field(app.Riga[3], QStringLiteral("<->"), 2), shown);
        // Cleared so that the value compared below can come only from the settings line.
        app.TimeZoneSecondsDiff = 0;
        app.ApplicaRigaImpostazioni();
        QCOMPARE(app.TimeZoneSecondsDiff, seconds);
    }
}

void TestOnlineRules::zoneRows() {
    const QStringList& rows = TimeZonePage::zoneRows();
    QCOMPARE(rows.size(), 541);
    QCOMPARE(rows.at(0), QStringLiteral("-"));
    QCOMPARE(rows.at(1), QStringLiteral("GMT"));
    QCOMPARE(rows.at(2), QStringLiteral("Africa/Abidjan"));
    QCOMPARE(rows.at(375), QStringLiteral("Europe/Berlin"));
    QCOMPARE(rows.at(540), QStringLiteral("Zulu"));
    // Starts at 3, so the first pair is rows 2 and 3: "-" and "GMT" are pinned to the top, outside
    // the order. The strict comparison also rules out duplicates.
    for (int i = 3; i < rows.size(); ++i)
        QVERIFY2(rows.at(i - 1) < rows.at(i), qPrintable(rows.at(i)));
}

void TestOnlineRules::pageReading_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("hours");

    // The reference time for most rows. The difference is local minus reference, so 12:00 against
    // 18:00 gives -6.
    const QString berlin18 = QStringLiteral("18:00:00 Monday June 12, 2006 Europe/Berlin");
    QTest::newRow("six hours behind")
        << 200 << pageOf(QStringLiteral("12:00:00 Monday June 12, 2006"), berlin18) << Outcome::Accepted
        << "-6";
    QTest::newRow("local zone name before converts")
        << 200 << pageOf(QStringLiteral("12:00:00 Monday June 12, 2006 America/Chicago"), berlin18)
        << Outcome::Accepted << "-6";
    // 01:30 on the 13th minus 20:00 on the 12th is 5 hours 30 minutes. Comparing the clock times
    // alone would give -18.5.
    QTest::newRow("day and month count")
        << 200
        << pageOf(QStringLiteral("01:30:00 Tuesday June 13, 2006"),
                  QStringLiteral("20:00:00 Monday June 12, 2006 Europe/Berlin"))
        << Outcome::Accepted << "5.5";
    QTest::newRow("across a month end")
        << 200
        << pageOf(QStringLiteral("02:00:00 Saturday Jul 1, 2006"),
                  QStringLiteral("23:00:00 Friday Jun 30, 2006 Europe/Berlin"))
        << Outcome::Accepted << "3";
    // 7 seconds are no round fraction of an hour, so the expected text comes from App::hoursText,
    // the same routine that fills the settings line.
    QTest::newRow("seven seconds behind")
        << 200 << pageOf(QStringLiteral("17:59:53 Monday June 12, 2006"), berlin18) << Outcome::Accepted
        << App::hoursText(-7);
    QTest::newRow("one second ahead")
        << 200 << pageOf(QStringLiteral("18:00:01 Monday June 12, 2006"), berlin18) << Outcome::Accepted
        << App::hoursText(1);
    // The month name goes through NumeroMese, which has to know the Italian names even though the
    // test opens the app in English.
    QTest::newRow("italian month") << 200
                                   << pageOf(QStringLiteral("18:00:00 Lunedi Giugno 12, 2006"),
                                             QStringLiteral("18:00:00 Lunedi Giugno 12, 2006 Europe/Berlin"))
                                   << Outcome::Accepted << "0";
    QTest::newRow("title in small letters")
        << 200
        << pageOf(QStringLiteral("12:00:00 Monday June 12, 2006"), berlin18)
               .replace(QStringLiteral("<TITLE>Time Zone Converter"),
                        QStringLiteral("<title>time zone converter"))
        << Outcome::Accepted << "-6";
    QTest::newRow("line ends inside the block are removed")
        << 200 << pageOf(QStringLiteral("12:00:00 Monday\r\n June 12, 2006"), berlin18) << Outcome::Accepted
        << "-6";
    // The zone name also marks the end of the reference time, so the search for it must begin at
    // the converterTop marker. Found in the form, it would cut the block in the wrong place.
    QTest::newRow("zone echoed before the marker")
        << 200
        << pageOf(QStringLiteral("12:00:00 Monday June 12, 2006"), berlin18,
                  QStringLiteral("<form><input value=\"Europe/Berlin\"></form>"))
        << Outcome::Accepted << "-6";

    QTest::newRow("status 404") << 404 << pageOf(QStringLiteral("12:00:00 Monday June 12, 2006"), berlin18)
                                << Outcome::Status << "";
    QTest::newRow("empty") << 200 << QString() << Outcome::NoTitle << "";
    QTest::newRow("no title") << 200 << QStringLiteral("<html>Welcome to the proxy</html>")
                              << Outcome::NoTitle << "";
    // Pages that pass the title check but do not hold what is read: never a made-up difference.
    QTest::newRow("no marker") << 200
                               << pageOf(QStringLiteral("12:00:00 Monday June 12, 2006"), berlin18)
                                      .remove(QStringLiteral("converterTop"))
                               << Outcome::Malformed << "";
    QTest::newRow("no reference zone") << 200
                                       << pageOf(QStringLiteral("12:00:00 Monday June 12, 2006"),
                                                 QStringLiteral("18:00:00 Monday June 12, 2006"))
                                       << Outcome::Malformed << "";
    QTest::newRow("no converts to") << 200
                                    << pageOf(QStringLiteral("12:00:00 Monday June 12, 2006"), berlin18)
                                           .replace(QStringLiteral("converts to"), QStringLiteral("is"))
                                    << Outcome::Malformed << "";
    QTest::newRow("unknown month") << 200 << pageOf(QStringLiteral("12:00:00 Monday Juin 12, 2006"), berlin18)
                                   << Outcome::Malformed << "";
    // Line ends are removed, but a tab is not turned into a blank, so "Monday" and "June" do not
    // come apart and the fields no longer fit.
    QTest::newRow("tab joins two words")
        << 200 << pageOf(QStringLiteral("12:00:00 Monday\tJune 12, 2006"), berlin18) << Outcome::Malformed
        << "";
    // June has 30 days. The date must be refused and not rolled over to July 1.
    QTest::newRow("day the month lacks")
        << 200 << pageOf(QStringLiteral("12:00:00 Saturday June 31, 2006"), berlin18) << Outcome::Malformed
        << "";
    QTest::newRow("hour out of range")
        << 200 << pageOf(QStringLiteral("25:00:00 Monday June 12, 2006"), berlin18) << Outcome::Malformed
        << "";
    // A century is about 876600 hours, far beyond the 100000 that the settings can hold.
    QTest::newRow("years apart") << 200 << pageOf(QStringLiteral("12:00:00 Monday June 12, 1906"), berlin18)
                                 << Outcome::Malformed << "";
    QTest::newRow("fields missing") << 200 << pageOf(QStringLiteral("12:00"), berlin18) << Outcome::Malformed
                                    << "";
    // "converts to" follows the marker at once, so there is no local time to read in front of it.
    QTest::newRow("split mark first")
        << 200
        << QStringLiteral("<TITLE>Time Zone Converter</TITLE><div class=\"converterTop\"><b>converts to "
                          "18:00:00 Monday June 12, 2006 Europe/Berlin")
        << Outcome::Malformed << "";
}

void TestOnlineRules::pageReading() {
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(Outcome, outcome);
    QFETCH(QString, hours);
    App app;
    app.Open(QStringLiteral("EN"));
    // The zone name passed in has to be the one that closes the reference time, here the default
    // area. The month lookup is handed in as a function, which keeps the page reader independent
    // of App; it borrows app only for the length of this call.
    const TimeZonePage::Reading r = TimeZonePage::read(
        status, body, app.DefaultTimeZoneArea, [&app](const QString& w) { return app.NumeroMese(w); });
    QCOMPARE(r.outcome, outcome);
    QCOMPARE(r.code, status);
    // Each row that is not accepted expects an empty text, so a failed reading cannot be mistaken
    // for a difference of "0".
    QCOMPARE(r.hoursText, hours);
    if (r.accepted()) {
        // Whatever the page gives, OK takes, and it stores the seconds the page showed.
        QVERIFY2(TimeZonePage::isHoursText(r.hoursText), qPrintable(r.hoursText));
        QCOMPARE(App::secondsOfHours(r.hoursText), double(r.seconds));
    }
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestOnlineRules)
#include "test_online_rules.moc"
