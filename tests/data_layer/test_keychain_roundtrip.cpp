// A real round trip through the platform store; run inside a private session by run_keyring_test.sh.
#include "core/app/guarded_credential_store.h"
#include "core/data/app.h"
#include "core/data/keychain_credential_store.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

constexpr int kTimeoutMs = 5000;

// One run of the program on one database, with the store as the shell sets it up: the guard over the
// platform store. Start-up reads the settings line, and with it the password.
struct Run {
    App app;
    KeychainCredentialStore keychain{kTimeoutMs};
    GuardedCredentialStore store{keychain, app};

    Run(const QString& dir, const QString& language) {
        app.Open(language);
        app.dataDir = dir;
        app.credentials = &store;
    }
    bool start() {
        if (!app.LeggiDatabase())
            return false;
        app.ImpostaFlagIniziali();
        return app.ApplicaRigaImpostazioni();
    }
    // What the proxy dialog's OK and then Save do.
    bool save(const QString& server, const QString& user, const QString& password) {
        app.ProxyServer = server;
        app.ProxyUserName = user;
        app.ProxyPassword = password;
        return app.ComandoSalva() && !app.proxyPasswordNotStored;
    }
};

// The password the next run of that database starts with.
QString passwordAtStart(const QString& dir, const QString& language) {
    Run run(dir, language);
    return run.start() ? run.app.ProxyPassword : QStringLiteral("start failed");
}

ICredentialStore::Entry entry(const QString& key) {
    return KeychainCredentialStore(kTimeoutMs).readPassword(key);
}

} // namespace

class TestKeychainRoundTrip : public QObject {
    Q_OBJECT
    QStringList m_keys; // every entry a test may leave, removed after it

    QString keyOf(const QString& server, const QString& user) {
        m_keys << CredentialKeys::proxyPassword(server, user);
        return m_keys.last();
    }

private slots:
    void initTestCase() {
        if (qgetenv("ZARVIK_KEYRING_SESSION") != "1")
            QSKIP("dbus-run-session or gnome-keyring-daemon is not installed");
        m_keys << CredentialKeys::kLegacy;
    }
    void cleanup() {
        KeychainCredentialStore store(kTimeoutMs);
        for (const QString& key : std::as_const(m_keys))
            QVERIFY(store.writePassword(key, QString()));
    }

    void roundTrip_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("ASCII") << "s3cret";
        QTest::newRow("non-ASCII") << QString::fromUtf8("pässwörd €");
        QTest::newRow("separator and line break") << "a<->b\nc";
    }
    void roundTrip() {
        QFETCH(QString, password);
        const QString key = keyOf(QStringLiteral("proxyhost:8080"), QStringLiteral("guest"));
        {
            KeychainCredentialStore store(kTimeoutMs);
            QVERIFY(store.writePassword(key, password));
        }
        KeychainCredentialStore other(kTimeoutMs);
        QCOMPARE(other.readPassword(key).status, ICredentialStore::Status::Found);
        QCOMPARE(other.readPassword(key).password, password);
        QVERIFY(other.writePassword(key, QString()));
        QCOMPARE(other.readPassword(key).status, ICredentialStore::Status::Missing);
        QVERIFY(other.writePassword(key, QString())); // removing what is not there is no failure
    }

    // Save in one run, start the next: the password comes back from the store, never from the file.
    void acrossRuns() {
        QTemporaryDir dir;
        keyOf(QStringLiteral("proxyhost:8080"), QStringLiteral("guest"));
        {
            Run run(dir.path(), QStringLiteral("EN"));
            QVERIFY(run.start());
            QVERIFY(run.save(QStringLiteral("proxyhost:8080"), QStringLiteral("guest"),
                             QStringLiteral("between runs")));
        }
        Run next(dir.path(), QStringLiteral("EN"));
        QVERIFY(next.app.LeggiDatabase());
        QVERIFY(!next.app.Riga[3].contains(QStringLiteral("between")));
        QVERIFY(next.app.ApplicaRigaImpostazioni());
        QCOMPARE(next.app.ProxyPassword, QStringLiteral("between runs"));
    }

    // Two databases with proxies of their own: each keeps its password, a save without a password
    // removes only its own entry, and a changed proxy takes the password to the new proxy's entry.
    void databasesKeepTheirOwnPasswords_data() {
        QTest::addColumn<bool>("sameFolder");
        QTest::addColumn<QString>("server1");
        QTest::addColumn<QString>("firstUser");
        QTest::addColumn<QString>("server2");
        QTest::addColumn<QString>("secondUser");
        QTest::newRow("English and Italian beside each other") << true << "proxy.one:3128"
                                                               << "guest"
                                                               << "proxy.two:3128"
                                                               << "ospite";
        QTest::newRow("two data folders, one user name") << false << "proxy.one:3128"
                                                         << "guest"
                                                         << "proxy.two:3128"
                                                         << "guest";
        QTest::newRow("one proxy, two user names") << false << "proxy.one:3128"
                                                   << "guest"
                                                   << "proxy.one:3128"
                                                   << "";
        // Keys that would be one if the user name were not escaped.
        QTest::newRow("@ in the user name") << false << "c:1"
                                            << "a@b"
                                            << "b@c:1"
                                            << "a";
        QTest::newRow("% in the user name") << false << "c:1"
                                            << "a@b"
                                            << "c:1"
                                            << "a%40b";
    }
    void databasesKeepTheirOwnPasswords() {
        QFETCH(bool, sameFolder);
        QFETCH(QString, server1);
        QFETCH(QString, firstUser);
        QFETCH(QString, server2);
        QFETCH(QString, secondUser);
        QTemporaryDir firstDir, secondDir;
        const QString dir1 = firstDir.path(), dir2 = sameFolder ? dir1 : secondDir.path();
        const QString lang1 = QStringLiteral("EN"), lang2 = sameFolder ? QStringLiteral("IT") : lang1;
        const QString key1 = keyOf(server1, firstUser), key2 = keyOf(server2, secondUser);
        {
            Run first(dir1, lang1);
            QVERIFY(first.start());
            QVERIFY(first.save(server1, firstUser, QStringLiteral("first secret")));
            Run second(dir2, lang2);
            QVERIFY(second.start());
            QVERIFY(second.save(server2, secondUser, QStringLiteral("second secret")));
        }
        QCOMPARE(passwordAtStart(dir1, lang1), QStringLiteral("first secret"));
        QCOMPARE(passwordAtStart(dir2, lang2), QStringLiteral("second secret"));

        {
            Run second(dir2, lang2);
            QVERIFY(second.start());
            QVERIFY(second.save(server2, secondUser, QString()));
        }
        QCOMPARE(entry(key2).status, ICredentialStore::Status::Missing);
        QCOMPARE(passwordAtStart(dir2, lang2), QString());
        QCOMPARE(passwordAtStart(dir1, lang1), QStringLiteral("first secret"));

        // The proxy changed in the dialog, the password left as it was: it moves to the new proxy's
        // entry, and the old proxy's entry goes.
        const QString server3 = QStringLiteral("proxy.three:8080");
        const QString key3 = keyOf(server3, firstUser);
        {
            Run first(dir1, lang1);
            QVERIFY(first.start());
            QVERIFY(first.save(server3, firstUser, first.app.ProxyPassword));
        }
        QCOMPARE(passwordAtStart(dir1, lang1), QStringLiteral("first secret"));
        QCOMPARE(entry(key3).password, QStringLiteral("first secret"));
        QCOMPARE(entry(key1).status, ICredentialStore::Status::Missing);
        // Unticking the proxy and saving removes the entry this database used, and no other.
        {
            Run second(dir2, lang2);
            QVERIFY(second.start());
            QVERIFY(second.save(server2, secondUser, QStringLiteral("second again")));
            Run first(dir1, lang1);
            QVERIFY(first.start());
            QVERIFY(first.save(QString(), QString(), QString()));
        }
        QCOMPARE(entry(key3).status, ICredentialStore::Status::Missing);
        QCOMPARE(passwordAtStart(dir2, lang2), QStringLiteral("second again"));
    }

    // A password typed with a user name and no proxy address: no run reads an entry without a server, so
    // none is written, and the entry the database used before goes.
    void noEntryWithoutServer() {
        QTemporaryDir dir;
        const QString before = keyOf(QStringLiteral("proxy.one:3128"), QStringLiteral("guest"));
        const QString orphan = keyOf(QString(), QStringLiteral("guest"));
        {
            Run run(dir.path(), QStringLiteral("EN"));
            QVERIFY(run.start());
            QVERIFY(
                run.save(QStringLiteral("proxy.one:3128"), QStringLiteral("guest"), QStringLiteral("pw")));
        }
        {
            Run run(dir.path(), QStringLiteral("EN"));
            QVERIFY(run.start());
            QVERIFY(run.save(QString(), QStringLiteral("guest"), QStringLiteral("pw")));
        }
        QCOMPARE(entry(orphan).status, ICredentialStore::Status::Missing);
        QCOMPARE(entry(before).status, ICredentialStore::Status::Missing);
    }

    // The single entry of older versions goes to the first database with a proxy that starts and finds
    // no entry of its own; it is read there once and is gone from then on.
    void oldSingleEntryMovesOnce() {
        QTemporaryDir dir;
        const QString key1 = keyOf(QStringLiteral("proxy.one:3128"), QStringLiteral("guest"));
        keyOf(QStringLiteral("proxy.two:3128"), QStringLiteral("guest"));
        for (const auto& [language, server] :
             {std::pair{QStringLiteral("EN"), QStringLiteral("proxy.one:3128")},
              std::pair{QStringLiteral("IT"), QStringLiteral("proxy.two:3128")}}) {
            App app;
            app.Open(language);
            app.dataDir = dir.path();
            QVERIFY(app.LeggiDatabase());
            app.ProxyServer = server;
            app.ProxyUserName = QStringLiteral("guest");
            QVERIFY(app.ComandoSalva()); // no store: the file alone
        }
        QVERIFY(KeychainCredentialStore(kTimeoutMs)
                    .writePassword(CredentialKeys::kLegacy, QStringLiteral("old")));
        {
            // A database without a proxy leaves the old entry where it is.
            QTemporaryDir plain;
            QCOMPARE(passwordAtStart(plain.path(), QStringLiteral("EN")), QString());
        }
        QCOMPARE(entry(CredentialKeys::kLegacy).password, QStringLiteral("old"));

        QCOMPARE(passwordAtStart(dir.path(), QStringLiteral("EN")), QStringLiteral("old"));
        QCOMPARE(entry(key1).password, QStringLiteral("old"));
        QCOMPARE(entry(CredentialKeys::kLegacy).status, ICredentialStore::Status::Missing);
        // The Italian database comes second: nothing is left for it.
        QCOMPARE(passwordAtStart(dir.path(), QStringLiteral("IT")), QString());
        QCOMPARE(passwordAtStart(dir.path(), QStringLiteral("EN")), QStringLiteral("old"));

        // An entry of its own wins over an old one that appeared again.
        QVERIFY(KeychainCredentialStore(kTimeoutMs)
                    .writePassword(CredentialKeys::kLegacy, QStringLiteral("older")));
        QCOMPARE(passwordAtStart(dir.path(), QStringLiteral("EN")), QStringLiteral("old"));
        QCOMPARE(entry(CredentialKeys::kLegacy).password, QStringLiteral("older"));
    }
};

QTEST_GUILESS_MAIN(TestKeychainRoundTrip)
#include "test_keychain_roundtrip.moc"
