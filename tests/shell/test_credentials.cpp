// The guard around the platform's credential store: touched only when it has to be.
#include "core/app/guarded_credential_store.h"
#include "core/data/app.h"
#include "core/data/memory_credential_store.h"

#include <QtTest>

namespace {

// An App that reads its settings line with the proxy password behind the guard, over a store in memory
// that holds "pw" or nothing.
struct GuardedApp {
    App app;
    MemoryCredentialStore inner;
    GuardedCredentialStore store{inner, app};

    GuardedApp(bool storeHas, const QString& settings) {
        if (storeHas)
            inner.stored = QStringLiteral("pw");
        app.credentials = &store;
        app.Riga[3] = settings;
        app.ApplicaRigaImpostazioni();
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
    void legacyPasswordMovesToStore();
};

void TestCredentials::readAtStart_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<bool>("storeHas");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("reads");
    QTest::newRow("no proxy: store left alone") << "3<->0<->" << true << "" << 0;
    QTest::newRow("no proxy, five fields") << "3<->0<-><->user<->" << true << "" << 0;
    QTest::newRow("proxy: password from store") << "3<->0<->proxy:8080<->user<->" << true << "pw" << 1;
    QTest::newRow("proxy, nothing stored") << "3<->0<->proxy:8080<->user<->" << false << "" << 1;
}

void TestCredentials::readAtStart() {
    QFETCH(QString, settings);
    QFETCH(bool, storeHas);
    QFETCH(QString, password);
    QFETCH(int, reads);
    GuardedApp g(storeHas, settings);
    QCOMPARE(g.app.ProxyPassword, password);
    QCOMPARE(g.inner.reads, reads);
    QCOMPARE(g.inner.writes, 0);
}

void TestCredentials::writes_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("storeHas");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<int>("writes");
    QTest::addColumn<QString>("stored");
    QTest::newRow("no proxy, no password: nothing written") << "" << false << "" << 0 << "";
    QTest::newRow("unchanged password: nothing written") << "proxy:8080" << true << "pw" << 0 << "pw";
    QTest::newRow("changed password: written") << "proxy:8080" << true << "new" << 1 << "new";
    QTest::newRow("password removed: entry deleted") << "proxy:8080" << true << "" << 1 << "";
    QTest::newRow("first password: written") << "proxy:8080" << false << "pw" << 1 << "pw";
}

void TestCredentials::writes() {
    QFETCH(QString, server);
    QFETCH(bool, storeHas);
    QFETCH(QString, newPassword);
    QFETCH(int, writes);
    QFETCH(QString, stored);
    GuardedApp g(storeHas, QStringLiteral("1<->0<->") + server + QStringLiteral("<->user<->"));
    g.app.ProxyPassword = newPassword;
    QVERIFY(g.store.writePassword(g.app.ProxyPassword));
    // A second save with the same password touches nothing more.
    QVERIFY(g.store.writePassword(g.app.ProxyPassword));
    QCOMPARE(g.inner.writes, writes);
    QCOMPARE(g.inner.stored.value_or(QString()), stored);
}

void TestCredentials::legacyPasswordMovesToStore() {
    QTemporaryDir dir;
    App app;
    app.dataDir = dir.path();
    app.Open(QStringLiteral("EN"));
    MemoryCredentialStore inner;
    GuardedCredentialStore store(inner, app);
    app.credentials = &store;
    // "czNjcjM" is the unpadded Base64 of "s3cr3".
    app.Riga[3] = QStringLiteral("2<->1<->proxy:3128<->guest<->czNjcjM");
    app.ApplicaRigaImpostazioni();
    QCOMPARE(app.ProxyPassword, QStringLiteral("s3cr3"));
    QCOMPARE(inner.stored.value_or(QString()), QStringLiteral("s3cr3"));
    QVERIFY(!app.Riga[3].contains(QStringLiteral("czNjcjM")));
}

QTEST_GUILESS_MAIN(TestCredentials)
#include "test_credentials.moc"
