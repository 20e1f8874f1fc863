// A real round trip through the platform store; run inside a private session by run_keyring_test.sh.
#include "core/data/app.h"
#include "core/data/keychain_credential_store.h"

#include <QTemporaryDir>
#include <QtTest>

class TestKeychainRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (qgetenv("ZARVIK_KEYRING_SESSION") != "1")
            QSKIP("dbus-run-session or gnome-keyring-daemon is not installed");
    }

    void roundTrip_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("ASCII") << "s3cret";
        QTest::newRow("non-ASCII") << QString::fromUtf8("pässwörd €");
        QTest::newRow("separator and line break") << "a<->b\nc";
    }
    void roundTrip() {
        QFETCH(QString, password);
        {
            KeychainCredentialStore store(5000);
            QVERIFY(store.writePassword(password));
        }
        KeychainCredentialStore other(5000);
        QCOMPARE(other.readPassword(), std::optional<QString>(password));
        QVERIFY(other.writePassword(QString()));
        QCOMPARE(other.readPassword(), std::optional<QString>());
        QVERIFY(other.writePassword(QString())); // removing what is not there is no failure
    }

    // Save in one run, start the next: the password comes back from the store, never from the file.
    void acrossRuns() {
        QTemporaryDir dir;
        KeychainCredentialStore store(5000);
        {
            App app;
            app.Open(QStringLiteral("EN"));
            app.dataDir = dir.path();
            app.credentials = &store;
            QVERIFY(app.LeggiDatabase());
            app.ProxyServer = QStringLiteral("proxyhost:8080");
            app.ProxyUserName = QStringLiteral("guest");
            app.ProxyPassword = QStringLiteral("between runs");
            app.GruppoAttivo = 1;
            QVERIFY(app.ComandoSalva());
        }
        App next;
        next.Open(QStringLiteral("EN"));
        next.dataDir = dir.path();
        next.credentials = &store;
        QVERIFY(next.LeggiDatabase());
        QVERIFY(!next.Riga[3].contains(QStringLiteral("between")));
        next.ApplicaRigaImpostazioni();
        QCOMPARE(next.ProxyPassword, QStringLiteral("between runs"));
        QVERIFY(store.writePassword(QString()));
    }
};

QTEST_GUILESS_MAIN(TestKeychainRoundTrip)
#include "test_keychain_roundtrip.moc"
