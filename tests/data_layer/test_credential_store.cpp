// The platform store adapter when no store answers: start-up must go on, with no stored password.
#include "core/data/app.h"
#include "core/data/keychain_credential_store.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kTimeoutMs = 400;
// Generous: the bound is what matters, not the exact figure.
constexpr int kBoundMs = kTimeoutMs + 2500;

} // namespace

class TestCredentialStore : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    int m_socket = -1;

private slots:
    // ZARVIK_TEST_BUS=silent: a session bus that accepts the connection and never answers (a store
    // waiting for an unlock that never comes); otherwise no bus at all.
    void initTestCase() {
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        if (qgetenv("ZARVIK_TEST_BUS") == "silent") {
            const QByteArray path = m_dir.filePath(QStringLiteral("bus")).toLocal8Bit();
            m_socket = socket(AF_UNIX, SOCK_STREAM, 0);
            QVERIFY(m_socket >= 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            QVERIFY(size_t(path.size()) < sizeof addr.sun_path);
            memcpy(addr.sun_path, path.constData(), path.size());
            QCOMPARE(bind(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
            QCOMPARE(listen(m_socket, 8), 0);
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path);
        } else {
            qputenv("DBUS_SESSION_BUS_ADDRESS",
                    "unix:path=" + m_dir.filePath(QStringLiteral("none")).toLocal8Bit());
        }
    }
    void cleanupTestCase() {
        if (m_socket >= 0)
            close(m_socket);
    }

    void boundedWait_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("read") << "read";
        QTest::newRow("write") << "write";
        QTest::newRow("remove") << "remove";
        QTest::newRow("read again") << "read";
        QTest::newRow("read that may answer later") << "late read";
    }
    void boundedWait() {
        QFETCH(QString, operation);
        KeychainCredentialStore store(kTimeoutMs);
        QElapsedTimer clock;
        clock.start();
        const QString key =
            CredentialKeys::proxyPassword(QStringLiteral("proxy:8080"), QStringLiteral("guest"));
        if (operation == QLatin1String("late read")) {
            // A silent bus may still answer: the read goes on. Where there is no bus, it never will.
            bool answered = false;
            const ICredentialStore::Entry entry =
                store.readPassword(key, [&answered](const ICredentialStore::Entry&) { answered = true; });
            QCOMPARE(entry.status, m_socket >= 0 ? ICredentialStore::Status::Pending
                                                 : ICredentialStore::Status::Unreachable);
            QTest::qWait(100);
            QVERIFY(!answered);
        } else if (operation == QLatin1String("read")) {
            const ICredentialStore::Entry entry = store.readPassword(key);
            QCOMPARE(entry.status, ICredentialStore::Status::Unreachable);
            QCOMPARE(entry.password, QString());
        } else {
            QCOMPARE(store.writePassword(key, operation == QLatin1String("write") ? QStringLiteral("pw")
                                                                                  : QString()),
                     false);
        }
        QVERIFY2(clock.elapsed() < kBoundMs, qPrintable(QString::number(clock.elapsed())));
    }

    // The start-up path: the settings line applied with the real adapter and no store.
    void startUpWithoutStore() {
        App app;
        KeychainCredentialStore store(kTimeoutMs);
        app.credentials = &store;
        // A proxy set: the path that also looks for the old single entry, but only once the store has
        // said that the proxy's own entry is missing; a store that gives no answer is asked once.
        app.Riga[3] = QStringLiteral("2<->0<->proxy:8080<->guest<->");
        QElapsedTimer clock;
        clock.start();
        app.ApplicaRigaImpostazioni();
        QVERIFY(clock.elapsed() < kBoundMs);
        QCOMPARE(app.ProxyPassword, QString());
        QCOMPARE(app.GruppoAttivo, 2);
        QCOMPARE(app.ProxyUserName, QStringLiteral("guest"));
    }
};

QTEST_GUILESS_MAIN(TestCredentialStore)
#include "test_credential_store.moc"
