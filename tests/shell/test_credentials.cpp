// The proxy password in the credential store, behind the guard: touched only when it has to be, each
// database's entry written, moved and removed with its proxy settings, and a late answer at start.
#include "core/app/guarded_credential_store.h"
#include "core/data/app.h"
#include "core/data/memory_credential_store.h"
#include "core/data/text_rules.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The tables pass these values as int, so the enum needs no metatype of its own; readAtStart casts
// them back with Held(held).
enum class Held { Nothing, Own, Old };

// An App on a database of its own that reads its settings line with the proxy password behind the
// guard, over a store in memory that holds "pw" under the key of the line's proxy and user, "pw" under
// the old single key, or nothing; with answersLate, the store has not answered yet when the start ends.
struct GuardedApp {
    QTemporaryDir dir;
    // The member order matters: store is built from references to inner and app, so both must be
    // declared before it and outlive it.
    App app;
    MemoryCredentialStore inner;
    GuardedCredentialStore store{inner, app};

    GuardedApp(Held held, const QString& settings, bool answersLate = false) {
        const QString sep = QStringLiteral("<->");
        if (held == Held::Own)
            inner.entries[CredentialKeys::proxyPassword(TextRules::field(settings, sep, 3),
                                                        TextRules::field(settings, sep, 4))] =
                QStringLiteral("pw");
        else if (held == Held::Old)
            inner.entries[CredentialKeys::kLegacy] = QStringLiteral("pw");
        inner.answersLate = answersLate;
        app.Open(QStringLiteral("EN"));
        app.dataDir = dir.path();
        app.credentials = &store;
        app.Riga[3] = settings;
        app.ApplicaRigaImpostazioni();
        inner.answersLate = false;
    }
    // What the proxy dialog's OK and then Save do.
    bool save(const QString& server, const QString& user, const QString& password) {
        app.ProxyServer = server;
        app.ProxyUserName = user;
        app.ProxyPassword = password;
        app.proxySettingsEdited();
        return app.ComandoSalva();
    }
};

} // namespace

class TestCredentials : public QObject {
    Q_OBJECT

private slots:
    void readAtStart_data();
    void readAtStart();
    void writes_data();
    void writes();
    void failedRemoval_data();
    void failedRemoval();
    void lateAnswerAtStart_data();
    void lateAnswerAtStart();
    void legacyPasswordMovesToStore_data();
    void legacyPasswordMovesToStore();
};

void TestCredentials::readAtStart_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("held");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("reads");
    QTest::addColumn<QStringList>("keysAfter");
    const int own = int(Held::Own), old = int(Held::Old), nothing = int(Held::Nothing);
    const QString proxyKey = QStringLiteral("ProxyPassword:user@proxy:8080");
    // The entry exists, yet without a proxy the password stays empty and the read count stays 0.
    QTest::newRow("no proxy: store left alone")
        << "3<->0<->" << own << "" << 0 << QStringList{"ProxyPassword:@"};
    QTest::newRow("no proxy, five fields")
        << "3<->0<-><->user<->" << own << "" << 0 << QStringList{"ProxyPassword:user@"};
    // The move to the new key is part of the lookup for a proxy, so without a proxy the old entry
    // is neither read nor removed.
    QTest::newRow("no proxy, old entry stays")
        << "3<->0<-><->user<->" << old << "" << 0 << QStringList{"ProxyPassword"};
    // A hit under the line's own key ends the lookup after one read; the old key is not tried.
    QTest::newRow("proxy: password from store")
        << "3<->0<->proxy:8080<->user<->" << own << "pw" << 1 << QStringList{proxyKey};
    // Two reads: the proxy's own key misses, then the old single key misses too.
    QTest::newRow("proxy, nothing stored")
        << "3<->0<->proxy:8080<->user<->" << nothing << "" << 2 << QStringList{};
    // The second read finds the old entry. Afterwards the proxy's key is the sole one left, so the
    // move must also delete the old entry.
    QTest::newRow("proxy, old entry moves to its key")
        << "3<->0<->proxy:8080<->user<->" << old << "pw" << 2 << QStringList{proxyKey};
}

void TestCredentials::readAtStart() {
    QFETCH(QString, settings);
    QFETCH(int, held);
    QFETCH(QString, password);
    QFETCH(int, reads);
    QFETCH(QStringList, keysAfter);
    GuardedApp g(Held(held), settings);
    QCOMPARE(g.app.ProxyPassword, password);
    QCOMPARE(g.inner.reads, reads);
    QCOMPARE(g.inner.entries.keys(), keysAfter);
    // The value has to survive as well as the key, above all in the row where the entry moves.
    for (const QString& key : keysAfter)
        QCOMPARE(g.inner.entries.value(key), QStringLiteral("pw"));
}

// A save writes the entry of the proxy and user it saves, and removes the one the database used before
// when that is another; with no proxy address it writes none (no run would read it).
void TestCredentials::writes_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("storeHas");
    QTest::addColumn<QString>("newServer");
    QTest::addColumn<QString>("newUser");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<int>("writes");
    QTest::addColumn<QStringList>("entriesAfter"); // key=password
    const QString own = QStringLiteral("ProxyPassword:user@proxy:8080");
    const QString other = QStringLiteral("ProxyPassword:user@other:3128");
    QTest::newRow("no proxy, no password: store left alone") << "" << false << ""
                                                             << "user"
                                                             << "" << 0 << QStringList{};
    QTest::newRow("unchanged password: nothing written") << "proxy:8080" << true << "proxy:8080"
                                                         << "user"
                                                         << "pw" << 0 << QStringList{own + "=pw"};
    QTest::newRow("changed password: written") << "proxy:8080" << true << "proxy:8080"
                                               << "user"
                                               << "new" << 1 << QStringList{own + "=new"};
    QTest::newRow("password removed: entry deleted") << "proxy:8080" << true << "proxy:8080"
                                                     << "user"
                                                     << "" << 1 << QStringList{};
    QTest::newRow("first password: written") << "proxy:8080" << false << "proxy:8080"
                                             << "user"
                                             << "pw" << 1 << QStringList{own + "=pw"};
    QTest::newRow("other proxy, same password: moved there") << "proxy:8080" << true << "other:3128"
                                                             << "user"
                                                             << "pw" << 2 << QStringList{other + "=pw"};
    QTest::newRow("other user, same password: moved there")
        << "proxy:8080" << true << "proxy:8080"
        << "guest"
        << "pw" << 2 << QStringList{"ProxyPassword:guest@proxy:8080=pw"};
    QTest::newRow("other proxy, no password: neither kept") << "proxy:8080" << true << "other:3128"
                                                            << "user"
                                                            << "" << 2 << QStringList{};
    QTest::newRow("proxy removed: its entry deleted") << "proxy:8080" << true << ""
                                                      << ""
                                                      << "" << 1 << QStringList{};
    QTest::newRow("proxy removed, user and password kept: no entry") << "proxy:8080" << true << ""
                                                                     << "user"
                                                                     << "pw" << 1 << QStringList{};
    QTest::newRow("user name without a proxy: no entry") << "" << false << ""
                                                         << "user"
                                                         << "pw" << 0 << QStringList{};
}

void TestCredentials::writes() {
    QFETCH(QString, server);
    QFETCH(bool, storeHas);
    QFETCH(QString, newServer);
    QFETCH(QString, newUser);
    QFETCH(QString, newPassword);
    QFETCH(int, writes);
    QFETCH(QStringList, entriesAfter);
    GuardedApp g(storeHas ? Held::Own : Held::Nothing,
                 QStringLiteral("1<->0<->") + server + QStringLiteral("<->user<->"));
    QVERIFY(g.save(newServer, newUser, newPassword));
    QVERIFY(!g.app.proxyPasswordNotStored && !g.app.proxyPasswordNotRemoved);
    // A second save with the same settings touches nothing more.
    QVERIFY(g.app.ComandoSalva());
    QCOMPARE(g.inner.writes, writes);
    QStringList entries;
    for (auto it = g.inner.entries.cbegin(); it != g.inner.entries.cend(); ++it)
        entries << it.key() + u'=' + it.value();
    QCOMPARE(entries, entriesAfter);
}

// An entry the save should take out while the store is out of reach: told when the entry is known to
// hold a password, and taken out by the next save that reaches the store in any case.
void TestCredentials::failedRemoval_data() {
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("answersAtStart");
    QTest::addColumn<QString>("newServer");
    QTest::addColumn<bool>("told");
    const int own = int(Held::Own), nothing = int(Held::Nothing);
    QTest::newRow("proxy removed: told") << own << true << "" << true;
    QTest::newRow("password cleared: told") << own << true << "proxy:8080" << true;
    QTest::newRow("proxy changed: told") << own << true << "other:3128" << true;
    QTest::newRow("none stored: not told") << nothing << true << "" << false;
    QTest::newRow("no answer at start: not told") << own << false << "" << false;
}

void TestCredentials::failedRemoval() {
    QFETCH(int, held);
    QFETCH(bool, answersAtStart);
    QFETCH(QString, newServer);
    QFETCH(bool, told);
    const QString key = QStringLiteral("ProxyPassword:user@proxy:8080");
    GuardedApp g(Held(held), QStringLiteral("1<->0<->proxy:8080<->user<->"), !answersAtStart);
    g.inner.cancelPendingReads();
    g.inner.available = false;
    QVERIFY(g.save(newServer, QStringLiteral("user"), QString()));
    QCOMPARE(g.app.proxyPasswordNotRemoved, told);
    QVERIFY(!g.app.proxyPasswordNotStored);
    if (held == int(Held::Own))
        QVERIFY(g.inner.entries.contains(key));
    g.inner.available = true;
    QVERIFY(g.app.ComandoSalva());
    QVERIFY(!g.app.proxyPasswordNotRemoved);
    QVERIFY(!g.inner.entries.contains(key));
}

// The store has not answered when the start ends: its password is taken when it comes, unless the user
// has typed one or changed the proxy by then (the read is then cancelled); until then, and when no
// password came, a request goes without one.
void TestCredentials::lateAnswerAtStart_data() {
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("storeHas");
    QTest::addColumn<bool>("answers"); // the late answer is the entry, not a failure
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("unread");
    QTest::addColumn<int>("cancelled");
    QTest::newRow("nothing: taken") << "" << true << true << "pw" << false << 0;
    QTest::newRow("proxy dialog confirmed unchanged: taken")
        << "confirm" << true << true << "pw" << false << 0;
    QTest::newRow("saved meanwhile: taken, entry kept") << "save" << true << true << "pw" << false << 0;
    QTest::newRow("password typed: kept, read cancelled") << "type" << true << true << "typed" << false << 1;
    QTest::newRow("proxy changed: read cancelled") << "change" << true << true << "" << false << 1;
    QTest::newRow("nothing stored") << "" << false << true << "" << false << 0;
    QTest::newRow("store failed: still unread") << "" << true << false << "" << true << 0;
}

void TestCredentials::lateAnswerAtStart() {
    QFETCH(QString, meanwhile);
    QFETCH(bool, storeHas);
    QFETCH(bool, answers);
    QFETCH(QString, password);
    QFETCH(bool, unread);
    QFETCH(int, cancelled);
    GuardedApp g(storeHas ? Held::Own : Held::Nothing, QStringLiteral("1<->0<->proxy:8080<->user<->"), true);
    QCOMPARE(g.inner.pendingReads(), 1);
    QCOMPARE(g.app.ProxyPassword, QString());
    QVERIFY(g.app.proxyPasswordUnread());
    if (meanwhile == u"confirm")
        g.app.proxySettingsEdited();
    else if (meanwhile == u"save")
        QVERIFY(g.save(g.app.ProxyServer, g.app.ProxyUserName, g.app.ProxyPassword));
    else if (meanwhile == u"type")
        QVERIFY(g.save(g.app.ProxyServer, g.app.ProxyUserName, QStringLiteral("typed")));
    else if (meanwhile == u"change")
        QVERIFY(g.save(QStringLiteral("other:3128"), g.app.ProxyUserName, g.app.ProxyPassword));
    const QMap<QString, QString> before = g.inner.entries;
    g.inner.available = answers;
    g.inner.answerPendingReads();
    g.inner.available = true;
    QCOMPARE(g.app.ProxyPassword, password);
    QCOMPARE(g.app.proxyPasswordUnread(), unread);
    QCOMPARE(g.inner.cancelled, cancelled);
    if (meanwhile == u"save")
        QCOMPARE(before.value(QStringLiteral("ProxyPassword:user@proxy:8080")), QStringLiteral("pw"));
}

// A password in field 5 of an older file goes into the store under its proxy's key, and the line leaves
// it out; with no proxy address there is no key any run reads, so it goes nowhere.
void TestCredentials::legacyPasswordMovesToStore_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<QStringList>("keysAfter");
    QTest::newRow("with a proxy") << "proxy:3128" << QStringList{"ProxyPassword:guest@proxy:3128"};
    QTest::newRow("user name alone") << "" << QStringList{};
}

void TestCredentials::legacyPasswordMovesToStore() {
    QFETCH(QString, server);
    QFETCH(QStringList, keysAfter);
    QTemporaryDir dir;
    App app;
    app.dataDir = dir.path();
    app.Open(QStringLiteral("EN"));
    MemoryCredentialStore inner;
    GuardedCredentialStore store(inner, app);
    app.credentials = &store;
    // "czNjcjM" is the unpadded Base64 of "s3cr3".
    app.Riga[3] = QStringLiteral("2<->1<->") + server + QStringLiteral("<->guest<->czNjcjM");
    QVERIFY(app.ApplicaRigaImpostazioni());
    QCOMPARE(app.ProxyPassword, QStringLiteral("s3cr3"));
    QCOMPARE(inner.entries.keys(), keysAfter);
    for (const QString& key : keysAfter)
        QCOMPARE(inner.entries.value(key), QStringLiteral("s3cr3"));
    QVERIFY(!app.Riga[3].contains(QStringLiteral("czNjcjM")));
    // The file no longer holds it either.
    QFile written(app.databasePath());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(!written.readAll().contains("czNjcjM"));
}

QTEST_GUILESS_MAIN(TestCredentials)
#include "test_credentials.moc"
