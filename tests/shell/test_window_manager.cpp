// The dialogs as a window manager (openbox) sees them: each is transient for the window that opened it
// and opens centred over it; a modal one offers no minimise or maximise; the save prompt asks for no
// close box and no title bar, and the window manager's close (Alt+F4) still answers Cancel. Read from
// outside, as xprop, xwininfo and xdotool see the windows.
#include "../support/main_window_fixture.h"
#include "ui/app/shell.h"
#include "ui/app/zarvik_application.h"
#include "ui/main_window/about_window.h"
#include "ui/main_window/finestra_registra.h"
#include "ui/online/finestra_aggiorna_db.h"
#include "ui/online/finestra_imposta_fuso.h"
#include "ui/online/finestra_proxy.h"
#include "ui/reports/save_file_dialog.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>
#include <functional>

namespace {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(5000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What the X server holds for a window, the window manager's part included.
struct WindowProps {
    QString raw;
    quint32 transientFor = 0;
    QStringList allowed, state, type;
    QList<quint32> motif; // flags, functions, decorations, input mode, status
    QList<quint32> frame; // what the window manager's frame adds on the left, right, top and bottom
    QRect rect;           // the window's own area on the screen, without the frame
    bool iconic = false;
    bool fixedSize = false;

    static WindowProps of(WId id) {
        WindowProps w;
        const QString win = QString::number(id);
        w.raw = run(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), win, QStringLiteral("WM_TRANSIENT_FOR"),
                     QStringLiteral("_NET_WM_ALLOWED_ACTIONS"), QStringLiteral("_MOTIF_WM_HINTS"),
                     QStringLiteral("_NET_WM_STATE"), QStringLiteral("_NET_WM_WINDOW_TYPE"),
                     QStringLiteral("WM_STATE"), QStringLiteral("_NET_FRAME_EXTENTS")});
        for (const QString& line : w.raw.split(u'\n')) {
            const QString key = line.left(line.indexOf(u'('));
            const int eq = int(line.indexOf(QStringLiteral(" = ")));
            const QStringList values =
                eq < 0 ? QStringList() : line.mid(eq + 3).split(QStringLiteral(", "), Qt::SkipEmptyParts);
            if (key == u"WM_TRANSIENT_FOR")
                w.transientFor = line.section(u'#', 1).trimmed().toUInt(nullptr, 16);
            else if (key == u"_NET_WM_ALLOWED_ACTIONS")
                w.allowed = values;
            else if (key == u"_NET_WM_STATE")
                w.state = values;
            else if (key == u"_NET_WM_WINDOW_TYPE")
                w.type = values;
            else if (key == u"_MOTIF_WM_HINTS")
                for (const QString& n : values)
                    w.motif << n.trimmed().toUInt(nullptr, 16);
            else if (key == u"_NET_FRAME_EXTENTS")
                for (const QString& n : values)
                    w.frame << n.trimmed().toUInt();
            else if (line.trimmed().startsWith(u"window state:"))
                w.iconic = line.contains(u"Iconic");
        }
        const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), win});
        const auto number = [&info](const char* label) {
            const QRegularExpression re(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
            return re.match(info).captured(1).toInt();
        };
        w.rect = QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                       number("Height"));
        return w;
    }
};

// _MOTIF_WM_HINTS bits.
constexpr quint32 kFunctionsGiven = 0x1, kDecorationsGiven = 0x2;
constexpr quint32 kFunctionMinimize = 0x8, kFunctionMaximize = 0x10, kFunctionClose = 0x20;
constexpr quint32 kFunctionMove = 0x4;
constexpr quint32 kDecorBorder = 0x2, kDecorTitle = 0x8, kDecorMinimize = 0x20, kDecorMaximize = 0x40;

// Framed and shown by the window manager.
bool managed(QWidget* w) {
    if (!w || !w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed())
        return false;
    const QString raw = run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()),
                                                      QStringLiteral("_NET_FRAME_EXTENTS")});
    return raw.contains(u'=');
}

} // namespace

class TestWindowManager : public QObject, protected MainWindowFixture {
    Q_OBJECT

    // Opens a dialog with open (which may wait in a modal loop); once find() shows it framed, its
    // properties are read, then done() puts it away. False when it never showed.
    bool inspect(const std::function<QWidget*()>& find, const std::function<void()>& open,
                 const std::function<void(QWidget*)>& done, WindowProps& props) {
        bool read = false;
        QTimer poll;
        poll.setInterval(50);
        connect(&poll, &QTimer::timeout, this, [&] {
            QWidget* w = find();
            if (read || !managed(w))
                return;
            read = true;
            // The window manager has placed it by now; a moment more for the frame to settle.
            QTest::qWait(100);
            props = WindowProps::of(w->winId());
            props.fixedSize = w->minimumSize() == w->maximumSize();
            done(w);
        });
        poll.start();
        open();
        return QTest::qWaitFor([&read] { return read; }, 10000);
    }

    static void checkModalDialog(const WindowProps& p, QWidget* opener, const char* what) {
        const QString why = QString::fromLatin1(what) + QStringLiteral(":\n") + p.raw;
        QVERIFY2(p.transientFor == opener->winId(), qPrintable(why));
        QVERIFY2(p.type.contains(u"_NET_WM_WINDOW_TYPE_DIALOG"), qPrintable(why));
        QVERIFY2(p.state.contains(u"_NET_WM_STATE_MODAL"), qPrintable(why));
        // Openbox reads neither minimise nor maximise from these hints (it offers minimise, and full
        // screen, to every dialog); other window managers do. It keeps maximise from a fixed size.
        QVERIFY2(p.motif.size() == 5 && (p.motif[0] & kFunctionsGiven), qPrintable(why));
        QVERIFY2(!(p.motif[1] & (kFunctionMinimize | kFunctionMaximize)), qPrintable(why));
        QVERIFY2(!(p.motif[0] & kDecorationsGiven) || !(p.motif[2] & (kDecorMinimize | kDecorMaximize)),
                 qPrintable(why));
        if (p.fixedSize)
            for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
                QVERIFY2(!p.allowed.contains(QString::fromLatin1(action)), qPrintable(why));
        // Over its window: the centres meet, give or take the frames' difference.
        const WindowProps o = WindowProps::of(opener->winId());
        const QPoint off = p.rect.center() - o.rect.center();
        QVERIFY2(qAbs(off.x()) <= 12 && qAbs(off.y()) <= 30,
                 qPrintable(why + QStringLiteral("dialog %1,%2 %3x%4 over %5,%6 %7x%8")
                                      .arg(p.rect.x())
                                      .arg(p.rect.y())
                                      .arg(p.rect.width())
                                      .arg(p.rect.height())
                                      .arg(o.rect.x())
                                      .arg(o.rect.y())
                                      .arg(o.rect.width())
                                      .arg(o.rect.height())));
    }

    // Asks the window manager to minimise a dialog, as a task bar does; true when that left the dialog
    // minimised while the window under it stays shown, blocked, with nothing over it.
    static bool minimisedAlone(QWidget* dialog, QWidget* opener, QString* why) {
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("windowminimize"), QString::number(dialog->winId())});
        QTest::qWait(300);
        const WindowProps d = WindowProps::of(dialog->winId()), o = WindowProps::of(opener->winId());
        *why = d.raw + o.raw;
        return d.iconic && !o.iconic;
    }

    static void key(const QString& keys) {
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
    }

    void startOnTheDesktop() {
        start();
        Shell::bindApplicationCommands();
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w));
        QTRY_VERIFY(managed(m_w));
        // Away from the middle of the screen, where a dialog centred on the screen would also stand.
        const QPoint placed = WindowProps::of(m_w->winId()).rect.topLeft();
        m_w->move(60, 90);
        QTRY_VERIFY(WindowProps::of(m_w->winId()).rect.topLeft() != placed);
        // A dialog is centred over where Qt last heard its window stands, and the window manager's word
        // on the first place can reach Qt after the move: everything it sent until now is read first.
        QGuiApplication::sync();
        QTRY_COMPARE(m_w->geometry(), WindowProps::of(m_w->winId()).rect);
    }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(qEnvironmentVariable("ZARVIK_TEST_WINDOW_MANAGER") == u"openbox",
                 "run through run_on_own_x_server.sh --window-manager");
        for (const char* tool : {"xprop", "xwininfo", "xdotool"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                     qPrintable(QStringLiteral("%1 is missing: scripts/install-deps.sh installs it")
                                    .arg(QString::fromLatin1(tool))));
    }
    void init() { setUp(); }
    void cleanup() { tearDown(AllDialogs | ExitRequest | MenuAndExit); }

    // The save prompt of the main window's close: no close box asked for, and the window manager's
    // close (Alt+F4) answers Cancel; the window stays with its changes.
    void savePrompt() {
        startOnTheDesktop();
        m_app->DatiModificati = true;
        m_app->NumeroBottone = 7;
        WindowProps p;
        const auto altF4 = [](QWidget* w) {
            w->activateWindow();
            QTest::qWaitForWindowActive(w);
            key(QStringLiteral("alt+F4"));
        };
        QVERIFY(inspect([] { return FinestraRegistra::existing(); }, [this] { m_w->close(); }, altF4, p));
        checkModalDialog(p, m_w, "save prompt");
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!(p.motif[1] & kFunctionClose), qPrintable(p.raw));
        QCOMPARE(m_app->NumeroBottone, 1);
        QVERIFY(!FinestraRegistra::existing());
        QVERIFY(m_w && m_w->isVisible());
        QVERIFY(m_app->DatiModificati);
    }

    // The save prompt has no title bar: it asks for a border only, and the window manager frames it with
    // the same edge on every side. It still moves by keyboard through the window manager's window menu
    // (Alt+Space, Move, the arrows, Return), and Cancel puts it away.
    void savePromptHasNoTitleBar() {
        startOnTheDesktop();
        m_app->DatiModificati = true;
        WindowProps p;
        QPoint moved;
        const auto moveByKeys = [&](QWidget* w) {
            w->activateWindow();
            QTest::qWaitForWindowActive(w);
            const QPoint from = WindowProps::of(w->winId()).rect.topLeft();
            key(QStringLiteral("alt+space"));
            QTest::qWait(200);
            key(QStringLiteral("m"));
            QTest::qWait(200);
            for (int i = 0; i < 5; ++i)
                key(QStringLiteral("Right"));
            key(QStringLiteral("Return"));
            QTest::qWaitFor([&] { return WindowProps::of(w->winId()).rect.topLeft() != from; }, 3000);
            moved = WindowProps::of(w->winId()).rect.topLeft() - from;
            qobject_cast<FinestraRegistra*>(w)->BottoneAnnulla->click();
        };
        QVERIFY(
            inspect([] { return FinestraRegistra::existing(); }, [this] { m_w->close(); }, moveByKeys, p));
        QVERIFY2(p.motif.size() == 5 && (p.motif[0] & kDecorationsGiven), qPrintable(p.raw));
        QVERIFY2(!(p.motif[2] & kDecorTitle) && (p.motif[2] & kDecorBorder), qPrintable(p.raw));
        QVERIFY2(p.motif[1] & kFunctionMove, qPrintable(p.raw));
        QVERIFY2(p.frame.size() == 4 && p.frame[2] == p.frame[3] && p.frame[0] == p.frame[2],
                 qPrintable(p.raw));
        QVERIFY2(moved.x() > 0 && moved.y() == 0,
                 qPrintable(QStringLiteral("moved by %1, %2").arg(moved.x()).arg(moved.y())));
        QCOMPARE(m_app->NumeroBottone, 1);
        QVERIFY(m_w && m_w->isVisible());
    }

    // A request to minimise the prompt (a task bar's, a key of the window manager's) never leaves the
    // main window on screen, blocked, with nothing over it.
    void savePromptIsNeverMinimisedAlone() {
        startOnTheDesktop();
        m_app->DatiModificati = true;
        WindowProps shown;
        bool alone = true;
        QString why;
        const bool read = inspect([] { return FinestraRegistra::existing(); }, [this] { m_w->close(); },
                                  [&](QWidget* w) {
                                      alone = minimisedAlone(w, m_w, &why);
                                      qobject_cast<FinestraRegistra*>(w)->BottoneAnnulla->click();
                                  },
                                  shown);
        QVERIFY(read);
        QVERIFY2(!alone, qPrintable(why));
        QCOMPARE(m_app->NumeroBottone, 1);
    }

    // The other dialogs, each opened as the program opens it.
    void dialogs_data() {
        QTest::addColumn<QString>("dialog");
        for (const char* d : {"About", "message", "update", "time zone from its button", "time zone", "proxy",
                              "question of the update", "file"})
            QTest::newRow(d) << QString::fromLatin1(d);
    }
    void dialogs() {
        QFETCH(QString, dialog);
        startOnTheDesktop();
        QWidget* opener = m_w;
        std::function<QWidget*()> find = [] { return QApplication::activeModalWidget(); };
        std::function<void()> open;
        // Minimised as a task bar asks, then closed.
        bool alone = true;
        QString why;
        std::function<void(QWidget*)> done = [&](QWidget* w) {
            alone = minimisedAlone(w, opener, &why);
            w->close();
        };
        const auto menu = [](const char* item) {
            return [item] {
                Menu::instance()->refresh();
                Menu::instance()->item(QString::fromLatin1(item))->trigger();
            };
        };
        if (dialog == u"About") {
            find = [] { return AboutWindow::existing(); };
            open = menu("Appleinfosu");
        } else if (dialog == u"message") {
            ModalBoxes::setRecording(false);
            open = [] { ModalBoxes::saveFailed(); };
        } else if (dialog == u"update") {
            find = [] { return FinestraAggiornaDB::existing(); };
            open = menu("OpzioniAggiornaOnline");
        } else if (dialog == u"time zone from its button") {
            find = [] { return FinestraImpostaFuso::existing(); };
            open = [this] { QTest::mouseClick(c("tastoImpostaFuso", 0), Qt::LeftButton); };
        } else if (dialog == u"time zone") {
            find = [] { return FinestraImpostaFuso::existing(); };
            open = menu("SetTimezone");
        } else if (dialog == u"proxy") {
            find = [] { return FinestraProxy::existing(); };
            open = menu("SetProxy");
        } else if (dialog == u"question of the update") {
            menu("OpzioniAggiornaOnline")();
            opener = FinestraAggiornaDB::existing();
            QVERIFY(opener);
            QVERIFY(QTest::qWaitForWindowActive(opener));
            QTRY_VERIFY(managed(opener));
            ModalBoxes::setRecording(false);
            find = [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); };
            open = [opener] { ModalBoxes::askYesNo(QStringLiteral("A new version is out."), opener); };
        } else if (dialog == u"file") {
            find = [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); };
            open = [this] { SaveFileDialog::ask(m_w, QStringLiteral("Zarvik.txt")); };
        }
        WindowProps p;
        const bool read = inspect(find, open, done, p);
        ModalBoxes::setRecording(true);
        QVERIFY(read);
        checkModalDialog(p, opener, qPrintable(dialog));
        QVERIFY2(!alone, qPrintable(why));
    }
};

int main(int argc, char** argv) {
    ZarvikApplication app(argc, argv);
    TestWindowManager t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_window_manager.moc"
