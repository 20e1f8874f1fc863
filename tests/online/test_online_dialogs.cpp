// The online dialogs through their windows, offscreen, against a web server and a proxy inside the
// test on 127.0.0.1: the update and its merge, failures, the proxy header, the limits, the time-zone
// lookup and the proxy settings. No other host is ever contacted.
#include "../support/main_window_fixture.h"
#include "../support/url_recorder.h"
#include "fake_http_server.h"

#include "core/data/app.h"
#include "core/data/database_layout.h"
#include "core/data/memory_credential_store.h"
#include "core/reports/kickoff.h"
#include "core/reports/schedule_rows.h"
#include "ui/app/shell.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/menu.h"
#include "ui/main_window/modal_boxes.h"
#include "ui/main_window/window1.h"
#include "ui/online/finestra_aggiorna_db.h"
#include "ui/online/finestra_imposta_fuso.h"
#include "ui/online/finestra_proxy.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

// An unreadable file gives an empty array, the same as an empty file, so a comparison of before
// and after says something only when the first reading holds bytes.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An upper limit in milliseconds, not a pause: the QTRY macros run the event loop, test the
// condition again and again, and go on as soon as it holds. It has to stay above the 3000 ms that
// limits() hands to the client.
constexpr int kWait = 8000;

} // namespace

// Drives the dialogs by clicks and keys and reads the outcome from the App, the window and the
// requests the server recorded. The application objects come from the fixture; a test calls
// start(), sets the proxy or the address, scripts m_server and then opens a dialog. The server
// runs in the test's own thread, so it answers only while the event loop runs: checks directly
// after a click see the transfer under way, and the QTRY waits let it finish.
class TestOnlineDialogs : public QObject, protected MainWindowFixture {
    Q_OBJECT

    UrlRecorder m_urls;
    // Created by start() and deleted by cleanup(), so it is null between tests. The system picks
    // its port at each start, which is why addresses are built from address() and not written out.
    FakeHttpServer* m_server = nullptr;

    // Extends the fixture's start with a fresh server. Boxes and addresses recorded up to this
    // point are dropped, so that the counts a test makes begin at zero.
    void start(const QString& language = QStringLiteral("EN")) {
        MainWindowFixture::start(language);
        m_server = new FakeHttpServer;
        ModalBoxes::takeShown();
        m_urls.urls.clear();
    }

    // The test reaches its server as the user's proxy; the address of the file is the real one.
    void useProxy(const QString& user = QStringLiteral("guest"),
                  const QString& password = QStringLiteral("secret")) {
        // Needs start() first, as m_server is null before it. A test that wants a dead proxy
        // overwrites ProxyServer afterwards.
        m_app->ProxyServer = m_server->address();
        m_app->ProxyUserName = user;
        m_app->ProxyPassword = password;
    }

    // The lines of a results file as the server offers it: the local lines with a new header and some
    // new results.
    DatabaseLines onlineLines(const QString& version = QStringLiteral("1.2"),
                              const QString& address = QStringLiteral("http://www.zarvik.example/zarvik/")) {
        DatabaseLines lines = m_app->Riga;
        lines[1] = address + QStringLiteral("<->") + version + QStringLiteral("<->zarvikonlinedb");
        // Foreign settings on purpose: the hours, proxy and user differ from those in memory, so a
        // merge that adopted them would show in Riga[3].
        lines[3] = QStringLiteral("7<->12<->evil.example:1<->intruder<->");
        lines[8] = QStringLiteral("3"); // group A, first match
        lines[9] = QStringLiteral("1");
        return lines;
    }
    // Lines are numbered from 1, so element 0 is left out. A line feed ends each line, the last
    // one too.
    static QByteArray fileBytes(const DatabaseLines& lines) {
        QStringList out;
        for (int i = 1; i <= DatabaseLayout::kDatabaseLines; ++i)
            out << lines[i];
        return (out.join(u'\n') + u'\n').toUtf8();
    }
    QByteArray onlineFile(const QString& version = QStringLiteral("1.2"),
                          const QString& address = QStringLiteral("http://www.zarvik.example/zarvik/")) {
        return fileBytes(onlineLines(version, address));
    }
    Listbox* schedule() const { return m_w->control<Listbox>(QStringLiteral("ListBoxCalendario")); }
    PopupMenu* scheduleFilter() const {
        return m_w->control<PopupMenu>(QStringLiteral("PopupMenuFiltroCalendario"));
    }
    // The schedule rows whose first or second team is this one.
    QList<int> scheduleRowsOf(const QString& team) const {
        // A row is listed once even if both columns match. When the list is as long as the
        // schedule, the filter has let through no match without this team; callers compare the two
        // sizes for that.
        QList<int> rows;
        for (int r = 0; r < schedule()->rowCount(); ++r)
            if (schedule()->cell(r, Schedule::Team1) == team || schedule()->cell(r, Schedule::Team2) == team)
                rows << r;
        return rows;
    }

    // Returns with the transfer started but not finished. A successful update closes and deletes
    // the dialog, so callers that wait for success hold the result in a QPointer; after a failure
    // the dialog stays open for another attempt.
    FinestraAggiornaDB* startUpdate() {
        FinestraAggiornaDB* d = FinestraAggiornaDB::instance();
        d->show();
        d->BottoneOK->click();
        return d;
    }

    // The update, or a time-zone lookup for America/Chicago.
    OnlineDialog* startTransfer(bool update) {
        if (update)
            return startUpdate();
        FinestraImpostaFuso* d = FinestraImpostaFuso::instance();
        d->show();
        // The zone is chosen before the click: on the first row, "-", Compute is disabled, and for
        // the reference zone it sends no request.
        d->MenuTimeZones->setCurrentIndex(d->MenuTimeZones->findText(QStringLiteral("America/Chicago")));
        d->BottoneCalcola->click();
        return d;
    }

    // Builds the text shown after a failure: the connection message followed by, for example, "
    // (cod. 404)". The code can be an HTTP status or a QNetworkReply error, so the tests tell
    // causes apart by the number alone.
    QString failure(int code) const {
        return m_app->MsgErroreDiConnessione + QStringLiteral(" (cod. %1)").arg(code);
    }

private slots:
    // Set once for the whole run, while start() empties the list for each test. newVersionQuestion
    // reads from it which address the program opened.
    void initTestCase() {
        m_urls.handle({"http", "https"});
    }

    void cleanupTestCase() {
        m_urls.release();
    }

    // Qt Test calls init and cleanup around each data row, not just around each function, so rows
    // do not share dialogs or a server.
    void init() { setUp(); }
    void cleanup() {
        // A failed check returns from the test at once and may leave a dialog open with a transfer
        // running. The dialogs therefore go first, while the server they talk to still exists.
        tearDown(AllDialogs);
        delete m_server;
        m_server = nullptr;
    }

    void updateMergedAndWindowRefreshed() {
        start();
        useProxy();
        const QByteArray before = readAll(m_app->databasePath());
        // Guards the later comparison with the file, which two failed readings would also satisfy.
        QVERIFY(!before.isEmpty());
        m_app->GruppoAttivo = 1;
        // Two hours, which the settings line later shows as the 2 in "1<->2<->", in place of the
        // 12 that the download carries.
        m_app->TimeZoneSecondsDiff = 2 * 3600;
        m_server->response = httpResponse(200, onlineFile());

        QPointer<FinestraAggiornaDB> d = startUpdate();
        // From here to the wait the checks describe the running transfer. They hold because the
        // event loop has not run since the click, so no answer can have been handled yet.
        QVERIFY(!d->BottoneOK->isEnabled());
        QVERIFY(d->DownloadIniziato);
        QVERIFY(!d->Messaggio->isVisible());
        QVERIFY(d->TestoProgressione->isVisible());
        QCOMPARE(d->TestoProgressione->text(), QStringLiteral("Checking network ..."));
        // Closed and already deleted both count as the end, since deletion may come a little after
        // the closing. The null test has to stand first, because d is used in the second half.
        QTRY_VERIFY_WITH_TIMEOUT(d.isNull() || !d->isVisible(), kWait);

        QCOMPARE(m_server->requests.size(), 1);
        // An absolute address in the request line shows that the request was made to a proxy;
        // straight to a server the line would hold just the path.
        QCOMPARE(m_server->requestLine(),
                 QByteArray("GET http://www.zarvik.example/zarvik/onlineupdate/db_zarvik_en.txt HTTP/1.1"));
        QCOMPARE(m_server->header("Proxy-Authorization"), QByteArray("Basic Z3Vlc3Q6c2VjcmV0"));

        QCOMPARE(m_app->Riga[8], QStringLiteral("3"));
        // The downloaded settings line is replaced by the settings in memory.
        QCOMPARE(m_app->Riga[3],
                 QStringLiteral("1<->2<->") + m_server->address() + QStringLiteral("<->guest<->"));
        QVERIFY(m_app->DatiModificati);
        // The goals are read from the controls as well, since merged lines alone would not show
        // that the window was refreshed.
        QCOMPARE(controlText(m_w->control(QStringLiteral("Risultato"), 0)), QStringLiteral("3"));
        QCOMPARE(controlText(m_w->control(QStringLiteral("Risultato"), 1)), QStringLiteral("1"));
        // Nothing reaches the disk before the user saves.
        QCOMPARE(readAll(m_app->databasePath()), before);
        QVERIFY(ModalBoxes::takeShown().isEmpty());
        QVERIFY(!FinestraAggiornaDB::existing());
    }

    void mergeRefreshesTheVisiblePage_data() {
        QTest::addColumn<int>("page");
        // True means that two flags, AlberoTabelloneDaAggiornare and TabelloneDaAggiornare, are
        // expected to be cleared together. The next column stands for PrimoClickSulTabellone,
        // which is cleared on the knockout page alone. On the groups page none of the three is
        // served, so they all remain set.
        QTest::addColumn<bool>("treeDone");
        QTest::addColumn<bool>("firstClickDone");
        QTest::newRow("groups") << 0 << false << false;
        QTest::newRow("knockout") << 1 << true << true;
        QTest::newRow("statistics") << 2 << true << false;
        QTest::newRow("schedule") << 3 << true << false;
    }

    void mergeRefreshesTheVisiblePage() {
        QFETCH(int, page);
        QFETCH(bool, treeDone);
        QFETCH(bool, firstClickDone);
        start();
        useProxy();
        // The tab is switched before the transfer starts, because the merge refreshes the page
        // that is visible when the download arrives.
        m_w->tabPanel()->tabBar()->setCurrentIndex(page);
        m_server->response = httpResponse(200, onlineFile());
        QPointer<FinestraAggiornaDB> d = startUpdate();
        QTRY_VERIFY_WITH_TIMEOUT(d.isNull() || !d->isVisible(), kWait);
        QCOMPARE(m_app->Riga[8], QStringLiteral("3"));
        // The flags a page's refresh served are cleared; the others wait for the tab switch.
        QCOMPARE(m_app->AlberoTabelloneDaAggiornare, !treeDone);
        QCOMPARE(m_app->TabelloneDaAggiornare, !treeDone);
        QCOMPARE(m_app->PrimoClickSulTabellone, !firstClickDone);
        // These three are expected to stay set on all four pages, the statistics page included.
        QVERIFY(m_app->PrimoClickSulleStatistiche);
        QVERIFY(m_app->StatisticheDaAggiornare);
        QVERIFY(m_app->DatiGruppoModificati);
    }

    // The download renames the first team of group A and moves its first kick-off; the visible page
    // shows both, and the schedule filter offers the new name in the old name's row.
    void mergeShowsTheDownloadOnTheVisiblePage_data() {
        QTest::addColumn<int>("page");
        QTest::newRow("groups") << 0;
        QTest::newRow("knockout") << 1;
        QTest::newRow("statistics") << 2;
        QTest::newRow("schedule") << 3;
    }

    void mergeShowsTheDownloadOnTheVisiblePage() {
        QFETCH(int, page);
        start();
        useProxy();
        const int teamRow = 19; // the filter's first team row: group A's first team
        const QString oldName = m_app->Riga[6];
        const QString newName = QStringLiteral("Deutschland");
        QCOMPARE(scheduleFilter()->rowText(teamRow), oldName);
        m_w->tabPanel()->tabBar()->setCurrentIndex(page);
        // Opening the statistics page starts a count, with rotating arrows on view while it runs.
        // It has to end first, or the wait after the merge could take the end of this count for
        // the end of the new one.
        if (page == 2)
            QTRY_VERIFY_WITH_TIMEOUT(!m_w->control(QStringLiteral("FrecceRotanti"))->isVisible(), kWait);
        if (page == 3) {
            // The schedule shows just this team before the merge, so keeping the filter row
            // afterwards is a real test: a filter still looking for the old name would find no
            // match.
            scheduleFilter()->setListIndex(teamRow);
            QCOMPARE(scheduleRowsOf(oldName).size(), schedule()->rowCount());
            QVERIFY(schedule()->rowCount() >= 3);
        }
        // Set behind the window's back, so only a conversion made by the merge shows it.
        m_app->TimeZoneSecondsDiff = 3600;

        DatabaseLines lines = onlineLines();
        // Starts behind the header and settings lines. The whole-line comparison renames the team
        // wherever a line consists of its name, so the download agrees with itself.
        for (int i = 4; i <= DatabaseLayout::kDatabaseLines; ++i)
            if (lines[i] == oldName)
                lines[i] = newName;
        lines[5] = QStringLiteral("Friday 9 June 2006 - Time 21,00 - Munich");
        m_server->response = httpResponse(200, fileBytes(lines));
        QPointer<FinestraAggiornaDB> d = startUpdate();
        QTRY_VERIFY_WITH_TIMEOUT(d.isNull(), kWait);

        const auto month = [this](const QString& w) { return m_app->NumeroMese(w); };
        const Kickoff::Reading kickoff = Kickoff::readGroupText(lines[5], month);
        // Checked for all four pages: the filter has to be rebuilt even when the schedule is not
        // on view.
        QCOMPARE(scheduleFilter()->rowText(teamRow), newName);
        QCOMPARE(scheduleFilter()->rowTag(teamRow).toString(), QStringLiteral("TEAM"));
        switch (page) {
        case 0:
            QCOMPARE(text("Testo", 0), Kickoff::groupCaption(kickoff, 3600));
            QCOMPARE(text("Testo", 1), newName);
            break;
        case 1:
            // All 16 captions are compared with a conversion of the texts in
            // TestoDatatabelloneMemoria, not of the captions shown before, which would already
            // carry a shift.
            for (int i = 0; i < 16; ++i)
                QCOMPARE(text("TestoDatatabellone", i),
                         Kickoff::knockoutCaption(
                             Kickoff::readKnockoutText(m_w->TestoDatatabelloneMemoria[i]), 3600));
            break;
        case 2:
            // The count runs on the new names: the renamed team keeps its row and its goals.
            QTRY_VERIFY_WITH_TIMEOUT(!m_w->control(QStringLiteral("FrecceRotanti"))->isVisible(), kWait);
            QCOMPARE(m_w->teamName(0), newName);
            // The downloaded result is 3 to 1, so the first team has played one match and scored 3
            // goals, and the second team, at index 1, has conceded those 3.
            QCOMPARE(text("TestoGiocateStat", 0), QStringLiteral("1"));
            QCOMPARE(text("TestoRetiFatteStat", 0), QStringLiteral("3"));
            QCOMPARE(text("TestoRetiSubiteStat", 1), QStringLiteral("3"));
            break;
        case 3: {
            // The filter keeps its row although the text in it has changed, and the rows found
            // under the new name fill the whole schedule.
            QCOMPARE(scheduleFilter()->listIndex(), teamRow);
            const QList<int> rows = scheduleRowsOf(newName);
            QVERIFY(rows.size() >= 3);
            QCOMPARE(rows.size(), schedule()->rowCount());
            QCOMPARE(schedule()->cell(rows.first(), Schedule::DateTime),
                     Kickoff::scheduleDateTime(kickoff, 3600));
            QCOMPARE(schedule()->cell(rows.first(), Schedule::Goals1), QStringLiteral("3"));
            QCOMPARE(schedule()->cell(rows.first(), Schedule::Goals2), QStringLiteral("1"));
            break;
        }
        }
    }

    // The download's group A names Italy, a team of group E, as its first place; every place is set and
    // every knockout match is won by its first side. Shown on the statistics page, the merge counts that
    // slot as the placeholder group A's popup shows, as every later visit does: Italy, first of E, wins
    // two matches, and is not counted again in group A's slot.
    void mergeCountsPlacesAsStored() {
        start();
        useProxy();
        showPage(2);
        auto* kind = qobject_cast<PopupMenu*>(c("MenuTipoStat"));
        kind->setCurrentIndex(1);
        // The export button becomes enabled when the count is over. Waiting here keeps the first
        // count apart from the one that the merge starts.
        QTRY_VERIFY_WITH_TIMEOUT(c("TastoEsportaTXT")->isEnabled(), kWait);

        DatabaseLines lines = onlineLines();
        // Each group's places repeat its team list: the first team becomes first, the second team
        // second, and so on. In group 5 that puts Italy first, as the check below confirms.
        for (int g = 1; g <= DatabaseLayout::kGroupCount; ++g)
            for (int p = 0; p < 4; ++p)
                lines[DatabaseLayout::placeLine(g, p)] = lines[DatabaseLayout::teamLine(g, p)];
        // Replaces the valid first place of group 1 with a team of another group. It has to follow
        // the loop, which would otherwise write the valid name over it.
        lines[DatabaseLayout::placeLine(1, 0)] = QStringLiteral("Italy");
        QCOMPARE(lines[DatabaseLayout::placeLine(5, 0)], QStringLiteral("Italy"));
        // Goal fields come in pairs, one field for each side. Even fields get 2 and odd ones 1, so
        // the first side wins 2 to 1 in the matches of all five rounds.
        for (const DatabaseLayout::Round r :
             {DatabaseLayout::Round::Ottavi, DatabaseLayout::Round::Quarti, DatabaseLayout::Round::SemiFinali,
              DatabaseLayout::Round::Terzo, DatabaseLayout::Round::Finale})
            for (int i = 0; i < DatabaseLayout::roundFieldCount(r); ++i)
                lines[DatabaseLayout::goalLine(r, i)] = i % 2 ? QStringLiteral("1") : QStringLiteral("2");
        m_server->response = httpResponse(200, fileBytes(lines));
        QPointer<FinestraAggiornaDB> d = startUpdate();
        QTRY_VERIFY_WITH_TIMEOUT(d.isNull(), kWait);

        // The dialog is already gone here, while the count that the merge started may still be
        // running.
        QTRY_VERIFY_WITH_TIMEOUT(c("TastoEsportaTXT")->isEnabled(), kWait);
        QCOMPARE(kind->listIndex(), 1);
        // Teams are numbered from 0, four to a group, so group 5 begins at (5 - 1) * 4 = 16.
        QCOMPARE(text("TestoSquadraStat", 16), QStringLiteral("Italy"));
        QCOMPARE(m_app->Riga[DatabaseLayout::placeLine(1, 0)], m_app->DaStabilireTxt);
        QCOMPARE(text("OttaviSquadra", 0), m_app->DaStabilireTxt);
        // Had group A's slot been counted under the name Italy, its matches would be added to this
        // row and the figures would rise above 2.
        QCOMPARE(text("TestoGiocateStat", 16), QStringLiteral("2"));
        QCOMPARE(text("TestoVittorieStat", 16), QStringLiteral("2"));
    }

    void failedDownloadChangesNothing_data() {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<bool>("proxyRefuses");
        // A complete answer is reported by its HTTP status, even by 200 when the content is not a
        // results file. A connection that fails or breaks off is reported by the QNetworkReply
        // error instead.
        QTest::addColumn<int>("code");
        QTest::newRow("not found") << httpResponse(404, "no such file") << false << 404;
        QTest::newRow("server error") << httpResponse(500, "") << false << 500;
        // Nothing is expected to listen at the Location address, so a client that followed it
        // would report a connection error and not 302.
        QTest::newRow("redirect not followed")
            << QByteArray("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/\r\nContent-Length: 0\r\n\r\n")
            << false << 302;
        QTest::newRow("proxy's own page") << httpResponse(200, "<html>Please log in</html>") << false << 200;
        QTest::newRow("empty body") << httpResponse(200, "") << false << 200;
        // A transfer cut short after the headers is a broken connection, never a page.
        QTest::newRow("truncated")
            << QByteArray(
                   "HTTP/1.1 200 OK\r\nContent-Length: 20000\r\n\r\nhttp://x<->1.2<->zarvikonlinedb\nabc")
            << false << int(QNetworkReply::RemoteHostClosedError);
        // The response stays empty because the request does not reach m_server: the flag directs
        // it to a port that was just closed.
        QTest::newRow("proxy refuses") << QByteArray() << true << int(QNetworkReply::ConnectionRefusedError);
    }

    void failedDownloadChangesNothing() {
        QFETCH(QByteArray, response);
        QFETCH(bool, proxyRefuses);
        QFETCH(int, code);
        start();
        useProxy();
        if (proxyRefuses)
            m_app->ProxyServer = QStringLiteral("127.0.0.1:%1").arg(closedPort());
        m_server->response = response;
        // A copy of all lines, compared as a whole later, so a change to any single line is
        // caught.
        const DatabaseLines before = m_app->Riga;
        // Cleared so that a true value after the attempt can come only from the failed download.
        m_app->DatiModificati = false;

        QPointer<FinestraAggiornaDB> d = startUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(d->TestoProgressione->text(), failure(code), kWait);
        QVERIFY(d->isVisible());
        QVERIFY(m_app->Riga == before);
        QVERIFY(!m_app->DatiModificati);
        // The dialog returns to a state in which OK can be pressed again, which
        // retryReadsTheProxyAgain relies on. A maximum of 100 with value 0 also shows that the bar
        // has left its busy form, in which the maximum is 0.
        QVERIFY(!d->DownloadIniziato);
        QVERIFY(d->BottoneOK->isEnabled());
        QVERIFY(d->BottoneAnnulla->isEnabled());
        QVERIFY(!d->Messaggio->isVisible());
        QCOMPARE(d->BarraStato->maximum(), 100);
        QCOMPARE(d->BarraStato->value(), 0);
    }

    void proxyHeaderOnlyToTheProxy_data() {
        QTest::addColumn<bool>("viaProxy");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("credentials") << true << "guest"
                                     << "secret" << QByteArray("Basic Z3Vlc3Q6c2VjcmV0");
        QTest::newRow("padded") << true << "user"
                                << "pas" << QByteArray("Basic dXNlcjpwYXM=");
        // With a proxy set, the header is expected even when both user and password are empty; its
        // absence is expected just when no proxy is used.
        QTest::newRow("empty credentials still sent") << true << ""
                                                      << "" << QByteArray("Basic Og==");
        QTest::newRow("no proxy, no header") << false << "guest"
                                             << "secret" << QByteArray();
    }

    void proxyHeaderOnlyToTheProxy() {
        QFETCH(bool, viaProxy);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QByteArray, header);
        start();
        m_server->response = httpResponse(404, "");
        if (viaProxy) {
            useProxy(user, password);
        } else {
            // Credentials are set but ProxyServer is not, and they must not go to a server that is
            // addressed directly. NomeDBOnLine then points at m_server itself, so that the request
            // stays inside the test.
            m_app->ProxyUserName = user;
            m_app->ProxyPassword = password;
            m_app->NomeDBOnLine =
                QStringLiteral("http://%1/zarvik/onlineupdate/db_zarvik_en.txt").arg(m_server->address());
        }
        QPointer<FinestraAggiornaDB> d = startUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(d->TestoProgressione->text(), failure(404), kWait);
        QCOMPARE(m_server->requests.size(), 1);
        QCOMPARE(m_server->header("Proxy-Authorization"), header);
        // The form of the request line tells which route was taken, so this ties the header check
        // to a request that did, or did not, go through the proxy.
        QCOMPARE(m_server->requestLine().startsWith("GET http://"), viaProxy);
    }

    // A proxy whose password the keyring gave no answer for at start: the request goes without it, and
    // the window says so once; not when the store said it holds none, nor once the password is there.
    void requestWithoutStoredPassword_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("update");
        // The state of the credential store when the settings are read: unreachable (it gives no
        // answer), late (the answer does not come before the request), arrived (the answer is
        // delayed but comes before the request), missing (it answers that it holds none) and typed
        // (the test sets the password afterwards).
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("told"); // a part of the message, empty for none
        QTest::addColumn<QByteArray>("header");
        const QByteArray alone("Basic Z3Vlc3Q6"); // "guest:"
        const QByteArray withPassword("Basic Z3Vlc3Q6c2VjcmV0");
        QTest::newRow("no answer: told") << "EN" << true << "unreachable"
                                         << "gave no proxy password" << alone;
        QTest::newRow("no answer, time zone: told") << "EN" << false << "unreachable"
                                                    << "gave no proxy password" << alone;
        QTest::newRow("no answer, Italian: told") << "IT" << true << "unreachable"
                                                  << "non ha dato la password del proxy" << alone;
        QTest::newRow("answer still to come: told") << "EN" << true << "late"
                                                    << "gave no proxy password" << alone;
        QTest::newRow("answer came: password sent") << "EN" << true << "arrived"
                                                    << "" << withPassword;
        QTest::newRow("none stored: nothing to tell") << "EN" << true << "missing"
                                                      << "" << alone;
        QTest::newRow("password typed since") << "EN" << true << "typed"
                                              << "" << withPassword;
    }
    void requestWithoutStoredPassword() {
        QFETCH(QString, language);
        QFETCH(bool, update);
        QFETCH(QString, store);
        QFETCH(QString, told);
        QFETCH(QByteArray, header);
        start(language);
        // The fixture's store serves the tests after this one as they expect it, and nothing of this
        // test's App is left in it.
        const auto restore = qScopeGuard([this] {
            // Pending reads are cancelled before the store is replaced, because they were begun by
            // this test's App. The guard runs on every way out of the function, also when a failed
            // check returns early.
            m_store.cancelPendingReads();
            m_store = MemoryCredentialStore();
        });
        m_server->response = httpResponse(404, "");
        // The start's reading of the settings line, with the proxy of the test.
        const QString key = CredentialKeys::proxyPassword(m_server->address(), QStringLiteral("guest"));
        // The password is filed under proxy address and user together, so the key has to contain
        // the port of this run. The unreachable store holds the entry too; the difference is that
        // it does not answer.
        if (store != u"missing")
            m_store.entries.insert(key, QStringLiteral("secret"));
        m_store.available = store != u"unreachable";
        // Has to be set before ApplicaRigaImpostazioni, which starts the reading of the password.
        // A read begun while this is true waits for answerPendingReads.
        m_store.answersLate = store == u"late" || store == u"arrived";
        m_app->Riga[3] = QStringLiteral("1<->0<->") + m_server->address() + QStringLiteral("<->guest<->");
        // Takes hours, proxy and user from the line just written and asks the store for the
        // password, for which the line holds no value.
        m_app->ApplicaRigaImpostazioni();
        m_store.answersLate = false;
        if (store == u"arrived")
            m_store.answerPendingReads();
        if (store == u"typed") {
            m_app->ProxyPassword = QStringLiteral("secret");
            m_app->proxySettingsEdited();
        }
        QPointer<OnlineDialog> d = startTransfer(update);
        QTRY_COMPARE_WITH_TIMEOUT(m_server->requests.size(), 1, kWait);
        QCOMPARE(m_server->header("Proxy-Authorization"), header);
        QList<ModalBoxes::Shown> shown = ModalBoxes::takeShown();
        // The count is exact, so a warning given twice for the same request would fail here as
        // well.
        QCOMPARE(shown.size(), told.isEmpty() ? 0 : 1);
        if (!told.isEmpty()) {
            QCOMPARE(shown.first().kind, ModalBoxes::Kind::Warning);
            QVERIFY2(shown.first().text.contains(told), qPrintable(shown.first().text));
        }
        // Once per window: a second attempt through it goes without a word.
        if (update) {
            // The failure text is awaited first because OK is disabled during a transfer, and a
            // click on a disabled button does nothing.
            QTRY_COMPARE_WITH_TIMEOUT(d->TestoProgressione->text(), failure(404), kWait);
            // On this branch startTransfer returned the update dialog, hence a cast without a
            // check.
            static_cast<FinestraAggiornaDB*>(d.data())->BottoneOK->click();
            QTRY_COMPARE_WITH_TIMEOUT(m_server->requests.size(), 2, kWait);
            QVERIFY(ModalBoxes::takeShown().isEmpty());
        }
    }

    void retryReadsTheProxyAgain() {
        start();
        useProxy();
        m_server->response = httpResponse(404, "");
        QPointer<FinestraAggiornaDB> d = startUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(d->TestoProgressione->text(), failure(404), kWait);
        // The user clears the proxy; the same client then goes straight to the server, without credentials.
        m_app->ProxyServer.clear();
        // Without a proxy the client would turn to the host named in the normal address, so the
        // address is pointed at m_server before the retry.
        m_app->NomeDBOnLine =
            QStringLiteral("http://%1/zarvik/onlineupdate/db_zarvik_en.txt").arg(m_server->address());
        m_server->response = httpResponse(200, onlineFile());
        d->BottoneOK->click();
        QTRY_VERIFY_WITH_TIMEOUT(d.isNull() || !d->isVisible(), kWait);
        // Both attempts reached the same server, first as the proxy and then as the web server, so
        // index 1 below is the retry.
        QCOMPARE(m_server->requests.size(), 2);
        QCOMPARE(m_server->header("Proxy-Authorization", 1), QByteArray());
        QCOMPARE(m_server->requestLine(1), QByteArray("GET /zarvik/onlineupdate/db_zarvik_en.txt HTTP/1.1"));
        QCOMPARE(m_app->Riga[8], QStringLiteral("3"));
    }

    void limits_data() {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("code");
        // No response is scripted, as Silent mode sends none; the client has to give up by itself.
        QTest::newRow("silent server") << QByteArray() << true << 4;
        // One mebibyte and 4096 bytes more, 1052672 in all. The rows send it without a length,
        // with a length and compressed, so the cap has to hold for the bytes received as well as
        // for the inflated size.
        QByteArray big(1024 * 1024 + 4096, 'x');
        QTest::newRow("body over the cap") << httpResponse(200, big, false) << false << 299;
        // Just three bytes follow the announcement of 50000000, so the refusal has to come from
        // the header. Otherwise the short body would be reported as a broken connection.
        QTest::newRow("announced over the cap")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 50000000\r\n\r\nabc") << false << 299;
        QTest::newRow("body over the cap, its length announced") << httpResponse(200, big) << false << 299;
        // A few kilobytes on the wire that inflate past the cap.
        QTest::newRow("gzip body inflating over the cap") << compressedResponse(big, "gzip") << false << 299;
        QTest::newRow("deflate body inflating over the cap") << compressedResponse(big, "deflate") << false << 299;
        // Far enough for Qt's own guard against compression bombs (10 MiB, 40 times) to stop it first.
        const QByteArray huge(12 * 1024 * 1024, 'x');
        QTest::newRow("gzip body inflating far over the cap") << compressedResponse(huge, "gzip") << false << 299;
        QTest::newRow("deflate body inflating far over the cap") << compressedResponse(huge, "deflate") << false << 299;
    }

    // A compressed download within the cap is inflated and merged like any other.
    void compressedDownloadMerged_data() {
        QTest::addColumn<QByteArray>("encoding");
        QTest::newRow("gzip") << QByteArray("gzip");
        QTest::newRow("deflate") << QByteArray("deflate");
    }
    void compressedDownloadMerged() {
        QFETCH(QByteArray, encoding);
        start();
        useProxy();
        // The announced length is that of the compressed bytes, so the client must not take it for
        // the length of the results file.
        m_server->response = compressedResponse(onlineFile(), encoding);
        QPointer<FinestraAggiornaDB> d = startUpdate();
        QTRY_VERIFY_WITH_TIMEOUT(d.isNull() || !d->isVisible(), kWait);
        QCOMPARE(m_app->Riga[8], QStringLiteral("3"));
    }

    void limits() {
        QFETCH(QByteArray, response);
        QFETCH(bool, silent);
        QFETCH(int, code);
        start();
        useProxy();
        m_server->response = response;
        // The mode is set before the click, since the server looks at it when a request arrives.
        m_server->mode = silent ? FakeHttpServer::Mode::Silent : FakeHttpServer::Mode::Answer;
        const DatabaseLines before = m_app->Riga;
        FinestraAggiornaDB* d = FinestraAggiornaDB::instance();
        // Limits in milliseconds, small enough for the silent row to end within kWait. They have
        // to be set before the transfer starts, which is why the dialog is opened step by step
        // here and not through startUpdate, which clicks at once.
        d->httpClient()->setTimeouts(400, 3000);
        d->show();
        d->BottoneOK->click();
        // With a silent server the dialog first reports that the host was contacted, and later the
        // failure. In the other rows that text may pass too quickly to be seen, so it is not
        // awaited.
        if (silent)
            QTRY_COMPARE_WITH_TIMEOUT(d->TestoProgressione->text(), m_app->MsgHostContattato, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(d->TestoProgressione->text(), failure(code), kWait);
        QVERIFY(m_app->Riga == before);
        QVERIFY(d->BottoneOK->isEnabled());
    }

    // Part of the body comes with the headers, then the server pauses: the dialog shows the transfer
    // at once, with the share of the announced length, in both dialogs.
    void progressShownBeforeThePause_data() {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<int>("sent");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        const QByteArray announced =
            "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 1000\r\n\r\n";
        const QByteArray unknown = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n";
        QTest::newRow("update, a quarter") << true << announced << 250 << 100 << 25;
        // 999 of 1000 bytes are 99.9 percent, shown as 99: the share is cut off and not rounded,
        // so the bar does not claim 100 before the body is complete.
        QTest::newRow("update, one byte short of the whole") << true << announced << 999 << 100 << 99;
        // Without a Content-Length there is no total to take a share of. A QProgressBar whose
        // minimum and maximum are both 0 shows a busy indicator.
        QTest::newRow("update, no length: busy bar") << true << unknown << 250 << 0 << 0;
        QTest::newRow("time zone, a quarter") << false << announced << 250 << 100 << 25;
    }
    void progressShownBeforeThePause() {
        QFETCH(bool, update);
        QFETCH(QByteArray, headers);
        QFETCH(int, sent);
        QFETCH(int, maximum);
        QFETCH(int, value);
        start();
        useProxy();
        m_server->mode = FakeHttpServer::Mode::Hold;
        // The body is shorter than announced, or its length is unknown, and the connection stays
        // open. The transfer can therefore not complete while the checks run.
        m_server->response = headers + QByteArray(sent, 'x');
        OnlineDialog* d = startTransfer(update);
        const QString receiving = update ? m_app->MsgAggiornamentoInCorso : m_app->MsgCalcoloTimezoneInCorso;
        // Well inside the client's idle limit, far beyond the time the bytes take on the loopback.
        QTRY_COMPARE_WITH_TIMEOUT(d->TestoProgressione->text(), receiving, 3000);
        QCOMPARE(d->BarraStato->maximum(), maximum);
        if (maximum > 0) // a busy bar has no value
            QCOMPARE(d->BarraStato->value(), value);
        // The transfer is still open when the test ends; cleanup takes the dialog down with it.
        QVERIFY(d->DownloadIniziato);
    }

    // Every request names the program and its version, through a proxy or straight to the server.
    void requestsNameTheProgram_data() {
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("viaProxy");
        QTest::newRow("update via proxy") << true << true;
        QTest::newRow("update, no proxy") << true << false;
        // The lookup has no row without a proxy: NomeDBOnLine redirects the update alone, and a
        // direct lookup would leave the test's own server.
        QTest::newRow("time zone via proxy") << false << true;
    }
    void requestsNameTheProgram() {
        QFETCH(bool, update);
        QFETCH(bool, viaProxy);
        start();
        if (viaProxy)
            useProxy();
        else
            m_app->NomeDBOnLine = QStringLiteral("http://%1/zarvik/db.txt").arg(m_server->address());
        m_server->response = httpResponse(404, "");
        // A plain pointer is enough here, because the dialog stays open after a failure.
        OnlineDialog* d = startTransfer(update);
        QTRY_COMPARE_WITH_TIMEOUT(d->TestoProgressione->text(), failure(404), kWait);
        QCOMPARE(m_server->requests.size(), 1);
        QCOMPARE(m_server->header("User-Agent"), QByteArray("Zarvik/1.2"));
    }

    void newVersionQuestion_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::newRow("newer, yes") << "1.3"
                                    << "http://www.zarvik.example/download/" << true << true;
        QTest::newRow("newer, no") << "1.3"
                                   << "https://www.zarvik.example/download/" << false << true;
        // The version the program gives for itself in its User-Agent, so the download offers
        // nothing newer and no question is expected.
        QTest::newRow("same version") << "1.2"
                                      << "http://www.zarvik.example/download/" << true << false;
        // This row and the two after it offer a newer version at an address that must not be
        // opened: the scheme is neither http nor https, or the host is missing. The question is
        // then left out altogether, although the results are still merged.
        QTest::newRow("local file") << "1.3"
                                    << "file:///etc/passwd" << true << false;
        QTest::newRow("script") << "1.3"
                                << "javascript:alert(1)" << true << false;
        QTest::newRow("no host") << "1.3"
                                 << "http:///download" << true << false;
    }

    void newVersionQuestion() {
        QFETCH(QString, version);
        QFETCH(QString, address);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        start();
        useProxy();
        m_server->response = httpResponse(200, onlineFile(version, address));
        // Queued before the transfer, because the question comes up inside the wait below, where
        // the test cannot step in. In the rows that ask nothing the answer is left over and has to
        // be used up afterwards.
        ModalBoxes::queueQuestionAnswer(answer);
        QPointer<FinestraAggiornaDB> d = startUpdate();
        QTRY_VERIFY_WITH_TIMEOUT(d.isNull() || !d->isVisible(), kWait);
        // The merge stands whatever the answer.
        QCOMPARE(m_app->Riga[8], QStringLiteral("3"));
        const QList<ModalBoxes::Shown> shown = ModalBoxes::takeShown();
        QCOMPARE(shown.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(shown[0].kind, ModalBoxes::Kind::Question);
            QVERIFY(shown[0].title.isEmpty());
            QVERIFY(shown[0].text.contains(QStringLiteral("(v1.3)")));
            QVERIFY(shown[0].text.contains(address));
        } else {
            ModalBoxes::askYesNo(QString()); // drops the queued answer
            ModalBoxes::takeShown();
        }
        // An address is opened just when the question was asked and answered with yes. It must
        // arrive unchanged, as the user agreed to the one shown in the text.
        QCOMPARE(m_urls.urls.size(), asked && answer ? 1 : 0);
        if (!m_urls.urls.isEmpty())
            QCOMPARE(m_urls.urls[0].toString(), address);
    }

    void cancelDuringTransferDropsIt() {
        start();
        useProxy();
        m_server->mode = FakeHttpServer::Mode::Silent;
        const DatabaseLines before = m_app->Riga;
        QPointer<FinestraAggiornaDB> d = startUpdate();
        // Waiting until the server has the request makes sure that the click below interrupts a
        // transfer and does not merely close an idle dialog.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->requests.size(), 1, kWait);
        QVERIFY(d->BottoneAnnulla->isEnabled());
        d->BottoneAnnulla->click();
        // existing() is null directly after the click, while the object itself goes later, when
        // the event loop runs. Hence the plain check here and the QTRY for d.
        QVERIFY(!FinestraAggiornaDB::existing());
        QTRY_VERIFY(d.isNull());
        QVERIFY(m_app->Riga == before);
        // The next command opens a new dialog in its asking state.
        FinestraAggiornaDB* again = FinestraAggiornaDB::instance();
        QVERIFY(again != nullptr);
        QVERIFY(again->BottoneOK->isEnabled());
        // The new dialog has not been shown, so isVisible would be false for its label in any
        // case; isHidden tells whether the label itself was hidden.
        QVERIFY(!again->Messaggio->isHidden());
    }

    void updateProxyLines_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("proxy");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("line");
        // A stored user name without a proxy address must not make the lines appear.
        QTest::newRow("no proxy") << "EN"
                                  << ""
                                  << "guest"
                                  << ""
                                  << "";
        QTest::newRow("proxy alone") << "EN"
                                     << "proxy.example:8080"
                                     << ""
                                     << "Using proxy:"
                                     << "proxy.example:8080";
        // "(AUTH)" tells that a user name is set, without showing the name.
        QTest::newRow("proxy with user") << "EN"
                                         << "proxy.example:8080"
                                         << "guest"
                                         << "Using proxy:"
                                         << "proxy.example:8080 (AUTH)";
        QTest::newRow("italian") << "IT"
                                 << "proxy.example"
                                 << "guest"
                                 << "Utilizzo il proxy:"
                                 << "proxy.example (AUTH)";
    }

    void updateProxyLines() {
        QFETCH(QString, language);
        QFETCH(QString, proxy);
        QFETCH(QString, user);
        QFETCH(QString, label);
        QFETCH(QString, line);
        start(language);
        m_app->ProxyServer = proxy;
        m_app->ProxyUserName = user;
        m_app->ProxyPassword = QStringLiteral("topsecret");
        // Both dialogs carry the same two proxy lines under different names. In the time-zone
        // dialog StaticText1 is the label of the hours field, so the proxy lines there are
        // StaticText2 and StaticText3.
        for (auto* d : std::initializer_list<OnlineDialog*>{FinestraAggiornaDB::instance(),
                                                            FinestraImpostaFuso::instance()}) {
            d->show();
            const auto lines = d->findChildren<StaticText*>();
            const StaticText* first = d->findChild<StaticText*>(qobject_cast<FinestraAggiornaDB*>(d)
                                                                    ? QStringLiteral("StaticText1")
                                                                    : QStringLiteral("StaticText2"));
            const StaticText* second = d->findChild<StaticText*>(qobject_cast<FinestraAggiornaDB*>(d)
                                                                     ? QStringLiteral("StaticText2")
                                                                     : QStringLiteral("StaticText3"));
            QCOMPARE(first->isVisible(), !proxy.isEmpty());
            QCOMPARE(second->isVisible(), !proxy.isEmpty());
            if (!proxy.isEmpty()) {
                QCOMPARE(first->text(), label);
                QCOMPARE(second->text(), line);
            }
            // Goes through all StaticText children of the dialog, not just the two proxy lines, as
            // the password must appear in none of them.
            for (const StaticText* t : lines)
                QVERIFY(!t->text().contains(QStringLiteral("topsecret")));
            d->close();
        }
    }

    void timeZoneLookupEndToEnd() {
        start();
        useProxy();
        // 12:00 in Chicago is 18:00 in Berlin on the same day, so the difference comes to 12 - 18
        // = -6 hours.
        m_server->response = httpResponse(
            200,
            "<HTML><HEAD><TITLE>Time Zone Converter</TITLE></HEAD><BODY>\n"
            "<div class=\"converterTop\"><b>12:00:00 Monday June 12, 2006</b> America/Chicago converts to<br>"
            "<b>18:00:00 Monday June 12, 2006 Europe/Berlin</b></div></BODY></HTML>");
        // Set before the dialog is created, since its first zone and hours text follow from this
        // value.
        m_app->TimeZoneSecondsDiff = 0;
        QPointer<FinestraImpostaFuso> d = FinestraImpostaFuso::instance();
        d->show();
        // Difference 0: the reference zone is chosen and Compute is enabled.
        QCOMPARE(d->MenuTimeZones->listIndex(), 375);
        QVERIFY(d->BottoneCalcola->isEnabled());
        QCOMPARE(d->EditFieldDiff->text(), QStringLiteral("0"));
        d->MenuTimeZones->setCurrentIndex(d->MenuTimeZones->findText(QStringLiteral("America/Chicago")));
        d->BottoneCalcola->click();
        QVERIFY(!d->BottoneCalcola->isEnabled());
        // OK is held back during the lookup, while the hours text is about to be replaced.
        QVERIFY(!d->BottoneOK->isEnabled());
        QVERIFY(d->DownloadIniziato);
        QTRY_COMPARE_WITH_TIMEOUT(d->EditFieldDiff->text(), QStringLiteral("-6"), kWait);
        // Neighbouring string literals are joined at compile time, so ZARVIK_TEST_TZ_HOST has to
        // be a macro for a quoted string. The slashes inside the zone names are sent as they are.
        QCOMPARE(m_server->requestLine(),
                 QByteArray("GET http://" ZARVIK_TEST_TZ_HOST
                            "/cgi-bin/tzc.tzc?now=1&tozone=Europe/Berlin&zone=America/Chicago HTTP/1.1"));
        QCOMPARE(m_server->header("Proxy-Authorization"), QByteArray("Basic Z3Vlc3Q6c2VjcmV0"));
        // The result is left selected, so whatever is typed next replaces it.
        QCOMPARE(d->EditFieldDiff->selectedText(), QStringLiteral("-6"));
        QVERIFY(d->BottoneOK->isEnabled());
        QVERIFY(d->BottoneCalcola->isEnabled());
        QVERIFY(!d->DownloadIniziato);
        QVERIFY(d->Messaggio->isVisible());
        QVERIFY(!d->TestoProgressione->isVisible());
        // The lookup fills just the field; the App's difference changes with OK.
        QCOMPARE(m_app->TimeZoneSecondsDiff, 0.0);

        const QByteArray before = readAll(m_app->databasePath());
        d->BottoneOK->click();
        QVERIFY(!FinestraImpostaFuso::existing());
        // The field and the settings line hold hours, the App holds seconds: -6 * 3600 = -21600.
        QCOMPARE(m_app->TimeZoneSecondsDiff, -6.0 * 3600);
        QVERIFY(m_app->Riga[3].startsWith(QStringLiteral("1<->-6<->")));
        QVERIFY(m_app->DatiModificati);
        QCOMPARE(controlText(m_w->control(QStringLiteral("CampoDiffFuso"), 0)), QStringLiteral("-6"));
        QCOMPARE(controlText(m_w->control(QStringLiteral("CampoDiffFuso"), 1)), QStringLiteral("-6"));
        QVERIFY(!m_app->SospendiSensibilitaCampoFuso);
        QCOMPARE(readAll(m_app->databasePath()), before);
    }

    // Choosing another zone during a lookup enables Compute again; the second lookup replaces the first.
    void secondLookupDuringTheFirst() {
        start();
        useProxy();
        m_app->TimeZoneSecondsDiff = 0;
        // Silent keeps the first lookup open for as long as the test needs it.
        m_server->mode = FakeHttpServer::Mode::Silent;
        QPointer<FinestraImpostaFuso> d = FinestraImpostaFuso::instance();
        d->show();
        d->MenuTimeZones->setCurrentIndex(d->MenuTimeZones->findText(QStringLiteral("Asia/Tokyo")));
        d->BottoneCalcola->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_server->requests.size(), 1, kWait);
        QCOMPARE(d->TestoProgressione->text(), m_app->MsgHostContattato);
        QVERIFY(!d->BottoneCalcola->isEnabled());

        // The mode may change only now that the first request has arrived. The server looks at it
        // at that moment and does not come back to the request, so the first lookup stays
        // unanswered.
        m_server->mode = FakeHttpServer::Mode::Answer;
        // 01:30 on Tuesday against 20:00 on Monday is 5.5 hours ahead, across midnight. The clock
        // times alone would give 1.5 - 20 = -18.5, so the dates have to be taken into account.
        m_server->response =
            httpResponse(200, "<TITLE>Time Zone Converter</TITLE><div class=\"converterTop\"><b>01:30:00 "
                              "Tuesday June 13, 2006</b>"
                              " converts to<b>20:00:00 Monday June 12, 2006 Europe/Berlin</b></div>");
        d->MenuTimeZones->setCurrentIndex(d->MenuTimeZones->findText(QStringLiteral("Asia/Calcutta")));
        QVERIFY(d->BottoneCalcola->isEnabled());
        d->BottoneCalcola->click();
        QTRY_COMPARE_WITH_TIMEOUT(d->EditFieldDiff->text(), QStringLiteral("5.5"), kWait);
        QCOMPARE(m_server->requests.size(), 2);
        // Index 1 is the second request, and the end of the line shows that Asia/Calcutta is the
        // whole value of the zone.
        QVERIFY(m_server->requestLine(1).contains("zone=Asia/Calcutta HTTP/1.1"));
        QVERIFY(!d->DownloadIniziato);
        QVERIFY(d->BottoneOK->isEnabled());
        QVERIFY(d->Messaggio->isVisible());
        // The abandoned first request reports nothing afterwards.
        QTest::qWait(300);
        // A late report from the first lookup would change this text or put a failure in place of
        // the message.
        QCOMPARE(d->EditFieldDiff->text(), QStringLiteral("5.5"));
        QVERIFY(d->Messaggio->isVisible());
    }

    void timeZoneDialogTexts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>(
            "texts"); // title, Cancel, Compute, OK, message, label, box, status, proxy
        QTest::newRow("English") << "EN"
                                 << QStringList{
                                        "Timezone Setting...",
                                        "Cancel",
                                        "Compute",
                                        "Ok",
                                        "Insert the Timezone difference with the Germany. With an active "
                                        "connection you can also select your Timezone and click \"Compute\".",
                                        "Difference(hours):",
                                        "Your Timezone:",
                                        "Checking network ...",
                                        "Using proxy:"};
        QTest::newRow("Italian")
            << "IT"
            << QStringList{"Impostazioni Fuso Orario...",
                           "Annulla",
                           "Calcola",
                           "Ok",
                           "Inserisci la differenza di Fuso con la Germania.\nCon una connessione "
                           "attiva, puoi anche scegliere la tua Zona e cliccare su \"Calcola\".",
                           "Differenza (ore):",
                           "Fuso locale:",
                           "Verifico la connessione ...",
                           "Utilizzo il proxy:"};
    }

    void timeZoneDialogTexts() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        start(language);
        useProxy();
        QPointer<FinestraImpostaFuso> d = FinestraImpostaFuso::instance();
        d->show();
        QCOMPARE(d->size(), QSize(415, 168));
        // Has to follow the order noted beside the texts column, since the two lists are compared
        // as a whole.
        const QStringList shown{
            d->windowTitle(),      d->BottoneAnnulla->text(),    d->BottoneCalcola->text(),
            d->BottoneOK->text(),  d->Messaggio->text(),         d->StaticText1->text(),
            d->GroupBox1->title(), d->TestoProgressione->text(), d->StaticText2->text()};
        QCOMPARE(shown, texts);
        QVERIFY(d->StaticText3->isVisible());
        QCOMPARE(d->StaticText3->text(), m_server->address() + QStringLiteral(" (AUTH)"));
        // "-" names no zone: Compute is disabled until another row is chosen.
        d->MenuTimeZones->setCurrentIndex(0);
        QVERIFY(!d->BottoneCalcola->isEnabled());
        d->MenuTimeZones->setCurrentIndex(1);
        QVERIFY(d->BottoneCalcola->isEnabled());
    }

    void timeZoneLookupRejected_data() {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<int>("code");
        QTest::newRow("not found") << httpResponse(404, "") << "Asia/Tokyo" << QByteArray("zone=Asia/Tokyo")
                                   << 404;
        // In a query a plain "+" is commonly read as a space, so the zone Etc/GMT+1 has to be sent
        // with %2B.
        QTest::newRow("not the converter") << httpResponse(200, "<html>login</html>") << "Etc/GMT+1"
                                           << QByteArray("zone=Etc/GMT%2B1") << 200;
        // The title is the converter's but no times follow, so recognising the page is not enough
        // for a result.
        QTest::newRow("malformed page")
            << httpResponse(200, "<TITLE>Time Zone Converter</TITLE>nothing to read") << "GMT"
            << QByteArray("zone=GMT") << 200;
    }

    void timeZoneLookupRejected() {
        QFETCH(QByteArray, response);
        QFETCH(QString, zone);
        QFETCH(QByteArray, query);
        QFETCH(int, code);
        start();
        useProxy();
        m_server->response = response;
        // A difference of three hours does not select a zone: the menu opens on its first row and
        // Compute is disabled until the test chooses one.
        m_app->TimeZoneSecondsDiff = 3 * 3600;
        QPointer<FinestraImpostaFuso> d = FinestraImpostaFuso::instance();
        d->show();
        QCOMPARE(d->MenuTimeZones->listIndex(), 0);
        QVERIFY(!d->BottoneCalcola->isEnabled());
        QCOMPARE(d->EditFieldDiff->text(), QStringLiteral("3"));
        d->MenuTimeZones->setCurrentIndex(d->MenuTimeZones->findText(zone));
        QVERIFY(d->BottoneCalcola->isEnabled());
        d->BottoneCalcola->click();
        QTRY_COMPARE_WITH_TIMEOUT(d->TestoProgressione->text(), failure(code), kWait);
        QVERIFY(m_server->requestLine().contains(" HTTP/1.1"));
        // With " HTTP/1.1" attached the zone has to end the address, so a name cut short or
        // continued would not match.
        QVERIFY2(m_server->requestLine().contains(query + " HTTP/1.1"), m_server->requestLine().constData());
        QCOMPARE(d->EditFieldDiff->text(), QStringLiteral("3"));
        // The old difference is still in the field, yet OK remains disabled; the ways on are
        // another Compute or Cancel.
        QVERIFY(!d->BottoneOK->isEnabled());
        QVERIFY(d->BottoneCalcola->isEnabled());
        QVERIFY(d->BottoneAnnulla->isEnabled());
        QCOMPARE(d->BarraStato->value(), 0);
        QVERIFY(!d->DownloadIniziato);
        // Cancel keeps the stored difference.
        d->BottoneAnnulla->click();
        QCOMPARE(m_app->TimeZoneSecondsDiff, 3.0 * 3600);
    }

    void hoursFieldAndOk_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("shown");
        // Hours are turned into seconds by the factor 3600: 5.5 gives 19800 and -0.5 gives -1800.
        QTest::newRow("5.5") << "5.5" << true << 19800.0 << "5.5";
        QTest::newRow("-0.5") << "-0.5" << true << -1800.0 << "-0.5";
        // In this row and the next two OK has to stay disabled, so their last two columns are not
        // read. The number counts only in its plain form: 5.5 is accepted, while a trailing zero
        // or a plus sign is not.
        QTest::newRow("5.50") << "5.50" << false << 0.0 << "";
        QTest::newRow("empty") << "" << false << 0.0 << "";
        QTest::newRow("+2") << "+2" << false << 0.0 << "";
        // Except for 0.75 and 1.75 these have no exact binary form, so a conversion to seconds and
        // back could show other digits than were typed. The expected seconds come from the same
        // product, the number times 3600.
        for (const char* t :
             {"0.3", "0.6", "0.7", "1.7", "0.75", "1.75", "-0.0019444444444444444", "2.57258"})
            QTest::newRow(t) << QString::fromLatin1(t) << true << QString::fromLatin1(t).toDouble() * 3600
                             << QString::fromLatin1(t);
        // 200000 hours are cut to kMaxTimeZoneHours, and the window then shows 100000 and not the
        // typed number.
        QTest::newRow("beyond the limit") << "200000" << true << App::kMaxTimeZoneHours * 3600 << "100000";
    }

    void hoursFieldAndOk() {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(double, seconds);
        QFETCH(QString, shown);
        start();
        m_app->DatiModificati = false;
        QPointer<FinestraImpostaFuso> d = FinestraImpostaFuso::instance();
        d->show();
        // Key events are sent to the field, so the text takes the same path as a user's typing.
        // The old text is deleted separately because the empty row types nothing, and the field
        // would otherwise keep it.
        d->EditFieldDiff->setFocus();
        d->EditFieldDiff->selectAll();
        QTest::keyClick(d->EditFieldDiff, Qt::Key_Delete);
        QTest::keyClicks(d->EditFieldDiff, typed);
        QCOMPARE(d->BottoneOK->isEnabled(), ok);
        if (!ok)
            return;
        d->BottoneOK->click();
        QCOMPARE(m_app->TimeZoneSecondsDiff, seconds);
        QVERIFY(m_app->DatiModificati);
        QCOMPARE(controlText(m_w->control(QStringLiteral("CampoDiffFuso"), 1)), shown);
        // The dialog opened again shows the same text, and OK takes it.
        QTRY_VERIFY(d.isNull());
        // The first dialog has been deleted, so instance() makes a new one. Its text comes from
        // the stored seconds, for example 19800 / 3600 = 5.5, and not from what was typed before.
        d = FinestraImpostaFuso::instance();
        d->show();
        QCOMPARE(d->EditFieldDiff->text(), shown);
        QVERIFY(d->BottoneOK->isEnabled());
        d->BottoneAnnulla->click();
    }

    // OK writes both hours fields with their handler held off, shifts the visible page's kick-offs and
    // rebuilds the schedule under the filter row that was chosen.
    void timeZoneOkShiftsTheVisiblePage_data() {
        QTest::addColumn<int>("page");
        QTest::newRow("groups") << 0;
        QTest::newRow("knockout") << 1;
        QTest::newRow("statistics") << 2;
        QTest::newRow("schedule") << 3;
    }

    void timeZoneOkShiftsTheVisiblePage() {
        QFETCH(int, page);
        start();
        m_app->TimeZoneSecondsDiff = 0;
        const int teamRow = 19;
        // Chosen before the tab is switched, so the same team filter is active whichever page is
        // on view when OK is pressed.
        scheduleFilter()->setListIndex(teamRow);
        m_w->tabPanel()->tabBar()->setCurrentIndex(page);
        // The captions at difference 0. On pages where OK does not convert them they must read the
        // same afterwards.
        const QString groupBefore = text("Testo", 0);
        const QString knockoutBefore = text("TestoDatatabellone", 0);
        m_app->DatiModificati = false;
        const QByteArray before = readAll(m_app->databasePath());

        // Each hours field records whether its handler was held off when its text changed.
        QList<bool> heldOff;
        // The lambda notes the flag at the moment the text changes. A check after OK could not
        // show this, because the flag has been cleared again by then.
        for (int i = 0; i < 2; ++i)
            connect(qobject_cast<EditField*>(m_w->control(QStringLiteral("CampoDiffFuso"), i)),
                    &EditField::textChanged, this,
                    [&heldOff, this] { heldOff << m_app->SospendiSensibilitaCampoFuso; });

        QPointer<FinestraImpostaFuso> d = FinestraImpostaFuso::instance();
        d->show();
        d->EditFieldDiff->setFocus();
        d->EditFieldDiff->selectAll();
        QTest::keyClicks(d->EditFieldDiff, QStringLiteral("-2.5"));
        QVERIFY(d->BottoneOK->isEnabled());
        d->BottoneOK->click();
        QVERIFY(!FinestraImpostaFuso::existing());

        const double seconds = -2.5 * 3600;
        QCOMPARE(m_app->TimeZoneSecondsDiff, seconds);
        QVERIFY(m_app->Riga[3].startsWith(QStringLiteral("1<->-2.5<->")));
        QVERIFY(m_app->DatiModificati);
        QCOMPARE(readAll(m_app->databasePath()), before);
        // Exactly two text changes, both with the handler held off. An active handler could take
        // the program's own writing for input by the user.
        QCOMPARE(heldOff, QList<bool>({true, true}));
        QVERIFY(!m_app->SospendiSensibilitaCampoFuso);
        QCOMPARE(text("CampoDiffFuso", 0), QStringLiteral("-2.5"));
        QCOMPARE(text("CampoDiffFuso", 1), QStringLiteral("-2.5"));

        const auto month = [this](const QString& w) { return m_app->NumeroMese(w); };
        const QString groupShifted =
            Kickoff::groupCaption(Kickoff::readGroupText(m_app->Riga[5], month), seconds);
        const QString knockoutShifted =
            Kickoff::knockoutCaption(Kickoff::readKnockoutText(m_w->TestoDatatabelloneMemoria[0]), seconds);
        // Group captions are converted when the groups page is on view, knockout captions on the
        // knockout and schedule pages. In the remaining cases the caption read before OK is
        // expected.
        QCOMPARE(text("Testo", 0), page == 0 ? groupShifted : groupBefore);
        QCOMPARE(text("TestoDatatabellone", 0), page == 1 || page == 3 ? knockoutShifted : knockoutBefore);

        // Whatever the page, the schedule is rebuilt at once with the new times, under the same filter row.
        QCOMPARE(scheduleFilter()->listIndex(), teamRow);
        const QList<int> rows = scheduleRowsOf(m_app->Riga[6]);
        QVERIFY(rows.size() >= 3);
        QCOMPARE(rows.size(), schedule()->rowCount());
        QCOMPARE(schedule()->cell(rows.first(), Schedule::DateTime),
                 Kickoff::scheduleDateTime(Kickoff::readGroupText(m_app->Riga[5], month), seconds));
    }

    void computeForTheReferenceZoneSendsNothing() {
        start();
        useProxy();
        m_app->TimeZoneSecondsDiff = 0;
        QPointer<FinestraImpostaFuso> d = FinestraImpostaFuso::instance();
        d->show();
        // A value that Compute has to replace, so the 0 checked below cannot be left over from the
        // opening of the dialog.
        d->EditFieldDiff->setTextAlways(QStringLiteral("7"));
        d->MenuTimeZones->setListIndex(375);
        d->BottoneCalcola->click();
        QCOMPARE(d->EditFieldDiff->text(), QStringLiteral("0"));
        QVERIFY(!d->DownloadIniziato);
        // Lets the event loop run. A request sent by mistake would reach the server only then, and
        // an immediate check would pass in spite of it.
        QTest::qWait(400);
        QVERIFY(m_server->requests.isEmpty());
    }

    void proxyDialogOpening_data() {
        QTest::addColumn<QString>("proxy");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("proxyOn");
        QTest::addColumn<bool>("userOn");
        QTest::addColumn<bool>("passwordOn");
        QTest::newRow("nothing stored") << ""
                                        << ""
                                        << "" << false << false << false << false;
        QTest::newRow("proxy only") << "proxy.example:8080"
                                    << ""
                                    << "" << true << true << true << true;
        // A stored address ticks the box and enables all three fields. A stored user name alone
        // enables its own field, while the box stays unticked and the address and password fields
        // stay disabled.
        QTest::newRow("user only") << ""
                                   << "guest"
                                   << "" << false << false << true << false;
        QTest::newRow("all") << "proxy.example:8080"
                             << "guest"
                             << "secret" << true << true << true << true;
    }

    void proxyDialogOpening() {
        QFETCH(QString, proxy);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, ticked);
        QFETCH(bool, proxyOn);
        QFETCH(bool, userOn);
        QFETCH(bool, passwordOn);
        start();
        m_app->ProxyServer = proxy;
        m_app->ProxyUserName = user;
        m_app->ProxyPassword = password;
        FinestraProxy* d = FinestraProxy::instance();
        d->show();
        QCOMPARE(d->windowTitle(), QStringLiteral("Proxy Settings...:"));
        QCOMPARE(d->ProxyChk->isChecked(), ticked);
        QCOMPARE(d->ProxyField->isEnabled(), proxyOn);
        QCOMPARE(d->UsernameField->isEnabled(), userOn);
        QCOMPARE(d->PasswordField->isEnabled(), passwordOn);
        QCOMPARE(d->ProxyField->text(), proxy);
        QCOMPARE(d->UsernameField->text(), user);
        QCOMPARE(d->PasswordField->text(), password);
        // Tested for null first because the next line dereferences it. The echo mode belongs to
        // the QLineEdit inside the field, so it has to be read there.
        QVERIFY(d->PasswordField->existingEditor());
        QCOMPARE(d->PasswordField->existingEditor()->echoMode(), QLineEdit::Password);
        QVERIFY(d->BottoneSi->isEnabled());
        // Cleared so that the last check depends on this click. Confirming without an edit keeps
        // the three values and still marks the data as modified.
        m_app->DatiModificati = false;
        d->BottoneSi->click();
        QVERIFY(!FinestraProxy::existing());
        QCOMPARE(m_app->ProxyServer, proxy);
        QCOMPARE(m_app->ProxyUserName, user);
        QCOMPARE(m_app->ProxyPassword, password);
        QVERIFY(m_app->DatiModificati);
    }

    void proxyDialogTickBox() {
        start();
        m_app->ProxyServer = QStringLiteral("proxy.example:8080");
        m_app->ProxyUserName = QStringLiteral("guest");
        m_app->ProxyPassword = QStringLiteral("secret");
        FinestraProxy* d = FinestraProxy::instance();
        d->show();
        // The stored address makes the box open ticked, so this first click removes the tick.
        d->ProxyChk->click();
        for (EditField* f : {d->ProxyField, d->UsernameField, d->PasswordField}) {
            QVERIFY(!f->isEnabled());
            QVERIFY(f->text().isEmpty());
        }
        // Ticking again enables the fields but does not bring the old texts back: they were
        // cleared, not just hidden.
        d->ProxyChk->click();
        for (EditField* f : {d->ProxyField, d->UsernameField, d->PasswordField}) {
            QVERIFY(f->isEnabled());
            QVERIFY(f->text().isEmpty());
        }
        // Cancel keeps what was stored.
        d->BottoneAnnulla->click();
        // Clearing the fields did not touch the App's values, which are replaced only when the
        // dialog is confirmed.
        QCOMPARE(m_app->ProxyServer, QStringLiteral("proxy.example:8080"));
        QCOMPARE(m_app->ProxyPassword, QStringLiteral("secret"));
    }

    void proxyDialogRefusesWhatTheLineCannotHold_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "proxy.example:8080"
                               << "guest" << true;
        QTest::newRow("separator in address") << "proxy<->example:8080"
                                              << "guest" << false;
        QTest::newRow("separator in user") << "proxy.example:8080"
                                           << "gu<->est" << false;
        QTest::newRow("line feed in user") << "proxy.example:8080"
                                           << "gu\nest" << false;
        QTest::newRow("carriage return in address") << "proxy.example\r:8080"
                                                    << "guest" << false;
        QTest::newRow("half a separator") << "proxy<-example"
                                          << "a->b" << true;
    }

    void proxyDialogRefusesWhatTheLineCannotHold() {
        QFETCH(QString, address);
        QFETCH(QString, user);
        QFETCH(bool, accepted);
        start();
        m_app->DatiModificati = false;
        FinestraProxy* d = FinestraProxy::instance();
        d->show();
        // Without a stored proxy the box opens unticked, so this click ticks it and enables the
        // fields.
        d->ProxyChk->click();
        d->ProxyField->setText(address);
        d->UsernameField->setText(user);
        // The password may contain the separator, since it is not written to the settings line.
        d->PasswordField->setText(QStringLiteral("pa<->ss"));
        QCOMPARE(d->BottoneSi->isEnabled(), accepted);
        // The Return key has to obey the same check as the button: with a refused text the dialog
        // stays open, and neither the address nor the modified mark changes.
        QTest::keyClick(d, Qt::Key_Return);
        QCOMPARE(FinestraProxy::existing() == nullptr, accepted);
        QCOMPARE(m_app->DatiModificati, accepted);
        QCOMPARE(m_app->ProxyServer, accepted ? address : QString());
        if (!accepted)
            return;
        // The password goes to the credential store at the next save, never into the file.
        QVERIFY(m_app->ComandoSalva());
        // The key is made from the accepted address and user, as in requestWithoutStoredPassword,
        // so a later start with the same settings line can find the entry.
        QCOMPARE(m_store.entries.value(CredentialKeys::proxyPassword(address, user)), QStringLiteral("pa<->ss"));
        QVERIFY(!readAll(m_app->databasePath()).contains("pa<->ss"));
        // The line ends with a separator and nothing behind it: no password is written there.
        QCOMPARE(m_app->Riga[3],
                 QStringLiteral("1<->0<->") + address + QStringLiteral("<->") + user + QStringLiteral("<->"));
    }

    // Both buttons beside the hours fields and the menu command show one and the same dialog.
    void timeZoneButtonsAndMenuShareOneDialog_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("groups page button") << 0;
        QTest::newRow("knockout page button") << 1;
    }

    void timeZoneButtonsAndMenuShareOneDialog() {
        QFETCH(int, button);
        start();
        Shell::bindApplicationCommands();
        // The button indexes match the tab positions of their pages, 0 for groups and 1 for
        // knockout, and the button has to be on view before it is pressed.
        m_w->tabPanel()->tabBar()->setCurrentIndex(button);
        auto* press =
            qobject_cast<QAbstractButton*>(m_w->control(QStringLiteral("tastoImpostaFuso"), button));
        QVERIFY(press && press->isVisible());
        QTest::mouseClick(press, Qt::LeftButton);
        QPointer<FinestraImpostaFuso> shown = FinestraImpostaFuso::existing();
        QVERIFY(shown && shown->isVisible() && shown->isModal());
        // The press returns at once: the dialog is shown, not run.
        QVERIFY(shown->isVisible());
        Menu::existing()->item(QStringLiteral("SetTimezone"))->trigger();
        QCOMPARE(FinestraImpostaFuso::existing(), shown.data());
        const QWidgetList windows = QApplication::topLevelWidgets();
        // existing() gives a single pointer and could not reveal a second window, so the visible
        // top-level windows are counted by object name.
        QCOMPARE(std::count_if(
                     windows.begin(), windows.end(),
                     [](QWidget* w) { return w->objectName() == u"FinestraImpostaFuso" && w->isVisible(); }),
                 1);
        shown->BottoneAnnulla->click();
        QTRY_VERIFY(shown.isNull());
        // With the first dialog deleted, the command has to create a new one instead of bringing
        // back the old.
        Menu::existing()->item(QStringLiteral("SetTimezone"))->trigger();
        QVERIFY(FinestraImpostaFuso::existing() && FinestraImpostaFuso::existing()->isVisible());
        QVERIFY(FinestraImpostaFuso::existing() != shown.data());
    }

    void timeZoneButtonsAndMenuShowTheDialogs() {
        start();
        m_w->tastoImpostaFuso_Action(1);
        QVERIFY(FinestraImpostaFuso::existing() && FinestraImpostaFuso::existing()->isVisible());
        QVERIFY(FinestraImpostaFuso::existing()->isModal());
        QPointer<FinestraImpostaFuso> first = FinestraImpostaFuso::existing();
        // Called while the dialog is already open: the command returns false and keeps the same
        // object, which the next check compares with first.
        QVERIFY(!m_app->SetTimezone_Action());
        QCOMPARE(FinestraImpostaFuso::existing(), first.data());
        first->close();
        QVERIFY(!m_app->OpzioniAggiornaOnline_Action());
        QVERIFY(FinestraAggiornaDB::existing()->isVisible());
        QCOMPARE(FinestraAggiornaDB::existing()->windowTitle(), QStringLiteral("Online Results Update ..."));
        FinestraAggiornaDB::existing()->close();
        QVERIFY(!m_app->SetProxy_Action());
        QVERIFY(FinestraProxy::existing()->isVisible());
    }
};

int main(int argc, char** argv) {
    // Has to exist before the tests create widgets, and being declared before t it is also
    // destroyed after it. The exit code is the result of qExec, which is other than 0 when a test
    // fails.
    QApplication app(argc, argv);
    TestOnlineDialogs t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_online_dialogs.moc"
