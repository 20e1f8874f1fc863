// The desktop keyring when it has to ask the user (locked, or no keyring yet) and when it is slow to
// answer: the real gnome-keyring on a private bus, its prompts shown on an X server of their own and
// answered as a user would (run_keyring_test.sh).
#include "shell_test_support.h"

#include "core/app/guarded_credential_store.h"
#include "core/data/keychain_credential_store.h"
#include "ui/app/dialog1.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/menu.h"
#include "ui/main_window/window1.h"
#include "ui/online/finestra_proxy.h"

#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <memory>

namespace {

const QString kServer = QStringLiteral("proxy.example:8080");
const QString kUser = QStringLiteral("guest");

QDBusMessage secretsCall(const QString& path, const QString& interface, const QString& method,
                         const QVariantList& args = {}) {
    QDBusMessage m =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"), path, interface, method);
    m.setArguments(args);
    return QDBusConnection::sessionBus().call(m);
}

// The keyring new entries go to.
QString defaultKeyring() {
    const QDBusMessage r = secretsCall(QStringLiteral("/org/freedesktop/secrets"),
                                       QStringLiteral("org.freedesktop.Secret.Service"),
                                       QStringLiteral("ReadAlias"), {QStringLiteral("default")});
    return r.arguments().value(0).value<QDBusObjectPath>().path();
}

bool keyringLocked() {
    const QDBusMessage r = secretsCall(
        defaultKeyring(), QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
        {QStringLiteral("org.freedesktop.Secret.Collection"), QStringLiteral("Locked")});
    return r.arguments().value(0).value<QDBusVariant>().variant().toBool();
}

void lockKeyring() {
    secretsCall(QStringLiteral("/org/freedesktop/secrets"), QStringLiteral("org.freedesktop.Secret.Service"),
                QStringLiteral("Lock"),
                {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(defaultKeyring())})});
}

// The user answers the keyring's prompt after a while: types the password (twice, for a new keyring)
// and presses Return, and again while a prompt stays (keys typed before it took them). Ends with the
// test.
class PromptAnswer {
public:
    PromptAnswer(int afterSeconds, bool confirm) {
        const QString script = QStringLiteral(
            "sleep \"$2\"\n"
            "for attempt in 1 2 3; do\n"
            "  w=$(xdotool search --sync --onlyvisible --class gcr-prompter | head -n 1)\n"
            "  echo \"answering: $(xdotool getwindowname \"$w\")\" >&2\n"
            "  xdotool windowfocus --sync \"$w\"; sleep 0.2\n"
            "  xdotool key ctrl+a BackSpace; xdotool type --delay 15 \"$1\"\n"
            "  if [ \"$3\" = 1 ]; then xdotool key Tab ctrl+a BackSpace; xdotool type --delay 15 \"$1\"; fi\n"
            "  xdotool key Return; sleep 1\n"
            "  xdotool search --onlyvisible --class gcr-prompter >/dev/null || exit 0\n"
            "done\n"
            "exit 1\n");
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("sh"), {QStringLiteral("-c"), script, QStringLiteral("sh"),
                                               qEnvironmentVariable("ZARVIK_KEYRING_PASSWORD"),
                                               QString::number(afterSeconds), confirm ? "1" : "0"});
        m_process.waitForStarted();
    }
    ~PromptAnswer() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // The prompt was answered and has gone.
    bool done() {
        if (m_process.state() != QProcess::NotRunning)
            m_process.waitForFinished(10000);
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
};

bool promptShown() {
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                              QStringLiteral("--class"), QStringLiteral("gcr-prompter")}) == 0;
}

// The keyring's daemon stopped, as a busy or stuck store is: the bus takes calls for it, nothing answers
// them. It goes on when this ends.
class StoppedKeyring {
public:
    StoppedKeyring() {
        const QDBusReply<uint> pid =
            QDBusConnection::sessionBus().interface()->servicePid(QStringLiteral("org.freedesktop.secrets"));
        m_pid = pid.isValid() ? pid_t(pid.value()) : 0;
        if (m_pid > 0)
            ::kill(m_pid, SIGSTOP);
    }
    ~StoppedKeyring() { resume(); }
    bool stopped() const { return m_pid > 0; }
    void resume() {
        if (m_pid > 0)
            ::kill(m_pid, SIGCONT);
        m_pid = 0;
    }

private:
    pid_t m_pid = 0;
};

// Counts what reaches a widget.
class Watch : public QObject {
public:
    explicit Watch(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;
    int keys = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        paints += e->type() == QEvent::Paint;
        keys += e->type() == QEvent::KeyPress;
        return false;
    }
};

// What the platform store holds under the key of the test's proxy, read with nothing in the way.
ICredentialStore::Entry storedEntry() {
    return KeychainCredentialStore().readPassword(CredentialKeys::proxyPassword(kServer, kUser));
}

} // namespace

class TestKeyringPrompts : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // As the shell has them: the guard over the platform store, each answering within answerMs.
    std::unique_ptr<App> m_app;
    std::unique_ptr<KeychainCredentialStore> m_keychain;
    std::unique_ptr<GuardedCredentialStore> m_store;

    void makeApp(int answerMs) {
        m_app = std::make_unique<App>();
        m_keychain = std::make_unique<KeychainCredentialStore>(answerMs);
        m_store = std::make_unique<GuardedCredentialStore>(*m_keychain, *m_app);
        m_app->dataDir = m_dir->path();
        m_app->credentials = m_store.get();
        m_app->Open(QStringLiteral("EN"));
    }
    // A database whose settings line names the test's proxy, and the password in the keyring.
    void prepareDatabase(const QString& password) {
        App maker;
        maker.Open(QStringLiteral("EN"));
        maker.dataDir = m_dir->path();
        QVERIFY(maker.LeggiDatabase());
        maker.ProxyServer = kServer;
        maker.ProxyUserName = kUser;
        QVERIFY(maker.ComandoSalva());
        QVERIFY(
            KeychainCredentialStore().writePassword(CredentialKeys::proxyPassword(kServer, kUser), password));
    }
    // The splash's start-up step, as its timer runs it.
    static void startUp() {
        Dialog1* splash = Dialog1::instance();
        splash->Timer1->stop();
        splash->show();
        splash->Inizializzazione();
    }

private slots:
    void initTestCase() {
        if (qgetenv("ZARVIK_KEYRING_SESSION") != "1" || qgetenv("ZARVIK_KEYRING_PROMPTS") != "1")
            QSKIP("needs gnome-keyring, gcr, Xvfb and xdotool (scripts/install-deps.sh)");
        ModalBoxes::setRecording(true);
        Menu::instance();
    }
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        ModalBoxes::takeShown();
        ModalBoxes::forgetOncePerRunMessages();
    }
    void cleanup() {
        delete Window1::existing();
        delete FinestraProxy::existing();
        if (Dialog1* splash = Dialog1::existing())
            splash->close();
        ShellTest::flushDeletes();
        m_store.reset();
        m_keychain.reset();
        m_app.reset();
        // A locked keyring is unlocked again, and one made when none is left, through their prompts.
        const bool none = defaultKeyring() == u"/";
        if (none || keyringLocked()) {
            PromptAnswer answer(0, none);
            QVERIFY(KeychainCredentialStore().writePassword(QStringLiteral("unlock"), QStringLiteral("x")));
            QVERIFY(KeychainCredentialStore().writePassword(QStringLiteral("unlock"), QString()));
        }
        QVERIFY(KeychainCredentialStore().writePassword(CredentialKeys::proxyPassword(kServer, kUser),
                                                        QString()));
        ModalBoxes::takeShown();
    }
    void cleanupTestCase() { delete Menu::existing(); }

    // The keyring asks the user, who answers after 5 s, longer than the store may take to answer: the
    // program waits for the answer, its window painted and taking no input, and the job is done.
    void promptAnsweredLate_data() {
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<bool>("newKeyring");
        QTest::newRow("save, keyring locked") << false << false;
        QTest::newRow("start, keyring locked") << true << false;
        // Last: the keyring made here is the default one from then on.
        QTest::newRow("save, no keyring yet") << false << true;
    }
    void promptAnsweredLate() {
        QFETCH(bool, atStart);
        QFETCH(bool, newKeyring);
        if (atStart)
            prepareDatabase(QStringLiteral("stored pw"));
        makeApp(3000);
        QWidget* window = nullptr;
        QWidget* field = nullptr;
        if (atStart) {
            Dialog1* splash = Dialog1::instance();
            splash->Timer1->stop();
            splash->show();
            window = splash;
        } else {
            QVERIFY(m_app->LeggiDatabase());
            m_app->ImpostaFlagIniziali();
            m_app->ApplicaRigaImpostazioni();
            window = Window1::instance();
            window->show();
            field = Window1::instance()->control(QStringLiteral("Risultato"), 0);
            m_app->ProxyServer = kServer;
            m_app->ProxyUserName = kUser;
            m_app->ProxyPassword = QStringLiteral("new pw");
        }
        if (newKeyring)
            secretsCall(defaultKeyring(), QStringLiteral("org.freedesktop.Secret.Collection"),
                        QStringLiteral("Delete"));
        else
            lockKeyring();
        QVERIFY(newKeyring || keyringLocked());

        Watch watch(window);
        // Midway through the wait: the window is asked to repaint, and a key is typed into it.
        QTimer::singleShot(2500, window, [window, field] {
            window->update();
            if (field) {
                field->setFocus();
                QTest::keyClick(field, Qt::Key_7);
            }
        });
        PromptAnswer answer(5, newKeyring);
        QElapsedTimer clock;
        clock.start();
        if (atStart)
            startUp();
        else
            m_app->SaveDatabase_Action();
        const qint64 waited = clock.elapsed();
        QVERIFY(answer.done());

        QVERIFY2(waited >= 5000, qPrintable(QString::number(waited)));
        QVERIFY(ModalBoxes::takeShown().isEmpty());
        QVERIFY(watch.paints > 0);
        if (atStart) {
            QCOMPARE(m_app->ProxyPassword, QStringLiteral("stored pw"));
            QVERIFY(!m_app->proxyPasswordUnread());
        } else {
            QVERIFY(!m_app->proxyPasswordNotStored);
            QCOMPARE(storedEntry().password, QStringLiteral("new pw"));
            QCOMPARE(controlText(field), QString());
            QCOMPARE(watch.keys, 0);
        }
    }

    // A store that does not answer in time at start: the start goes on without the password, and takes
    // it when it comes; unless the user has typed one by then, when the read is given up for good: on a
    // locked keyring it never asks to be unlocked, or its prompt, already open, goes.
    void passwordArrivesLate_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("promptOpen"); // typed while the keyring's prompt for the read is open
        QTest::newRow("taken when it comes") << "" << false;
        QTest::newRow("typed before it comes") << "typed pw" << false;
        QTest::newRow("typed while its prompt is open") << "typed pw" << true;
    }
    void passwordArrivesLate() {
        QFETCH(QString, typed);
        QFETCH(bool, promptOpen);
        prepareDatabase(QStringLiteral("stored pw"));
        if (!typed.isEmpty())
            lockKeyring();
        makeApp(1000);
        StoppedKeyring stopped;
        QVERIFY(stopped.stopped());
        QElapsedTimer clock;
        clock.start();
        startUp();
        QVERIFY(clock.elapsed() < 2500);
        QVERIFY(Window1::existing() && Window1::existing()->isVisible());
        QCOMPARE(m_app->ProxyPassword, QString());
        if (promptOpen) {
            stopped.resume();
            QTRY_VERIFY_WITH_TIMEOUT(promptShown(), 5000);
        }
        if (!typed.isEmpty()) {
            FinestraProxy* proxy = FinestraProxy::instance();
            proxy->show();
            proxy->PasswordField->setFocus();
            QTest::keyClicks(proxy->PasswordField, typed);
            proxy->BottoneSi->click();
        }
        stopped.resume();
        if (typed.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(m_app->ProxyPassword, QStringLiteral("stored pw"), 5000);
        } else {
            if (promptOpen)
                QTRY_VERIFY_WITH_TIMEOUT(!promptShown(), 5000);
            else
                QTest::qWait(2000);
            QVERIFY(!promptShown());
            QCOMPARE(m_app->ProxyPassword, typed);
        }
    }

    // A save whose store does not answer in time is reported as not stored, and its write is given up:
    // it never reaches the keyring later.
    void writeGivenUpNeverCompletes() {
        makeApp(1000);
        QVERIFY(m_app->LeggiDatabase());
        m_app->ImpostaFlagIniziali();
        m_app->ApplicaRigaImpostazioni();
        m_app->ProxyServer = kServer;
        m_app->ProxyUserName = kUser;
        m_app->ProxyPassword = QStringLiteral("late pw");
        {
            StoppedKeyring stopped;
            QVERIFY(stopped.stopped());
            m_app->SaveDatabase_Action();
            QVERIFY(m_app->proxyPasswordNotStored);
            QCOMPARE(ModalBoxes::takeShown().size(), 1);
        }
        QTest::qWait(1500);
        QCOMPARE(storedEntry().status, ICredentialStore::Status::Missing);
    }
};

QTEST_MAIN(TestKeyringPrompts)
#include "test_keyring_prompts.moc"
