// The program's writers and start-up run in a process of their own, so a test can limit its file size,
// fill its disk or kill it. Every message box is recorded and printed on stdout as "message: <text>".
//
//   fault_child run <program arguments>     the whole program; "shown" once the main window is up; a line
//                                           or the end of stdin closes the main window
//   fault_child limited <file size limit> <action> <export path> <program arguments>
//                                           the whole program under a file size limit, as `ulimit -f`
//                                           starts it; once the main window is up, action: save types a
//                                           goal and presses Ctrl+S, txt or html exports the statistics;
//                                           then "modified <0|1>", and the window is closed unsaved
//   fault_child write <writer> <data folder> <file size limit, 0: none> [export path]
//                                           writer: save, default, legacy, txt, html; save also tries
//                                           the close prompt's Save, whose messages begin "on close: "
//   fault_child saveloop <data folder>      holds the lock and saves two contents in turn, for ever
//   fault_child start <data folder> [hold]  takes the lock as a start does; hold: until stdin ends
#include "core/data/app.h"
#include "core/data/database_file.h"
#include "core/data/memory_credential_store.h"
#include "fault_lines.h"
#include "ui/app/dialog1.h"
#include "ui/app/shell.h"
#include "ui/app/zarvik_application.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/menu.h"
#include "ui/main_window/modal_boxes.h"
#include "ui/main_window/window1.h"
#include "ui/reports/save_file_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

void printMessages(const QString& prefix = QStringLiteral("message: ")) {
    for (const ModalBoxes::Shown& shown : ModalBoxes::takeShown())
        say(prefix + QString(shown.text).replace(u'\n', u' '));
}

void setFileSizeLimit(qint64 bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

// Past this size every write of this process fails with EFBIG instead of killing it.
void limitFileSize(qint64 bytes) {
    if (bytes <= 0)
        return;
    std::signal(SIGXFSZ, SIG_IGN);
    setFileSizeLimit(bytes);
}

QWidget* control(Window1* w, const char* name, int index = -1) {
    return w->control(QString::fromLatin1(name), index);
}

void typeInto(Window1* w, const char* name, int index, const QString& keys) {
    auto* field = qobject_cast<EditField*>(control(w, name, index));
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, keys);
}

// The statistics page's export button of the writer (txt, html), answered with path; before is called
// once the button can be clicked.
void exportStatistics(Window1* w, const QString& writer, const QString& path,
                      const std::function<void()>& before = {}) {
    w->tabPanel()->tabBar()->setCurrentIndex(2);
    auto* button = qobject_cast<QAbstractButton*>(
        control(w, writer == u"html" ? "TastoEsportaHTML" : "TastoEsportaTXT"));
    QElapsedTimer waited;
    waited.start();
    while (!button->isEnabled() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    SaveFileDialog::queueAnswer(path);
    if (before)
        before();
    button->click();
}

// The whole program from argv[first] on, as main() runs it; act runs once the main window is up, else a
// line or the end of stdin closes the window.
int runProgram(int argc, char** argv, int first, const std::function<void(Window1*)>& act = {}) {
    ModalBoxes::setRecording(true);
    Shell::RunHooks hooks;
    hooks.mainWindowShown = [act](Window1* w) {
        say(QStringLiteral("shown"));
        if (act) {
            QTimer::singleShot(0, w, [w, act] { act(w); });
            return;
        }
        auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, w);
        QObject::connect(input, &QSocketNotifier::activated, w, [w, input] {
            input->setEnabled(false);
            w->close();
        });
    };
    // The program sees its own name, then the arguments after the mode's.
    argv[first - 1] = argv[0];
    const int status = Shell::run(argc - first + 1, argv + first - 1, hooks);
    printMessages();
    return status;
}

int runLimited(int argc, char** argv) {
    const QString action = QString::fromLocal8Bit(argv[3]);
    const QString exportPath = QString::fromLocal8Bit(argv[4]);
    setFileSizeLimit(QByteArray(argv[2]).toLongLong());
    return runProgram(argc, argv, 5, [action, exportPath](Window1* w) {
        if (action == u"save") {
            w->activateWindow();
            QTest::qWaitForWindowActive(w);
            typeInto(w, "Risultato", 0, QStringLiteral("4"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        } else {
            exportStatistics(w, action, exportPath);
        }
        printMessages();
        say(QStringLiteral("modified %1").arg(App::current()->DatiModificati));
        ModalBoxes::queueSaveAnswer(0);
        w->close();
    });
}

int runWriter(int argc, char** argv) {
    const QString writer = QString::fromLocal8Bit(argv[2]);
    const QString dataDir = QString::fromLocal8Bit(argv[3]);
    const qint64 limit = QByteArray(argv[4]).toLongLong();
    const QString exportPath = argc > 5 ? QString::fromLocal8Bit(argv[5]) : QString();
    ZarvikApplication qapp(argc, argv);
    ModalBoxes::setRecording(true);
    App app;
    MemoryCredentialStore store;
    app.credentials = &store;
    app.dataDir = dataDir;
    app.Open(QStringLiteral("EN"));
    // As the program starts (a read-only disk holds no lock, a full one an empty lock); the writer runs on.
    say(QStringLiteral("lock %1").arg(int(app.lockDatabase().outcome)));
    std::unique_ptr<Menu> menu(Menu::instance());
    Shell::bindApplicationCommands();

    if (writer == u"default" || writer == u"legacy") {
        Dialog1* splash = Dialog1::instance();
        splash->Timer1->stop();
        limitFileSize(limit);
        splash->Inizializzazione();
        say(QStringLiteral("line5 ") + app.Riga[5]);
    } else {
        if (!app.LeggiDatabase())
            return 3;
        app.ImpostaFlagIniziali();
        app.ApplicaRigaImpostazioni();
        Window1* w = Window1::instance();
        w->show();
        typeInto(w, "Risultato", 0, QStringLiteral("4"));
        typeInto(w, "Risultato", 1, QStringLiteral("2"));
        if (writer == u"save") {
            limitFileSize(limit);
            // As Ctrl+S does: the enabling pass, then the item.
            menu->refresh();
            menu->item(QStringLiteral("SaveDatabase"))->trigger();
            printMessages();
            // The close prompt answered Save fails the same way and keeps the window.
            ModalBoxes::queueSaveAnswer(2);
            w->close();
            printMessages(QStringLiteral("on close: "));
            say(QStringLiteral("window open %1").arg(Window1::existing() && w->isVisible()));
        } else {
            exportStatistics(w, writer, exportPath, [limit] { limitFileSize(limit); });
        }
    }
    menu->refresh();
    say(QStringLiteral("modified %1").arg(app.DatiModificati));
    say(QStringLiteral("save enabled %1").arg(menu->item(QStringLiteral("SaveDatabase"))->isEnabled()));
    printMessages();
    delete Window1::existing();
    return 0;
}

int saveLoop(int argc, char** argv) {
    QCoreApplication qapp(argc, argv);
    const DatabaseLines contents[2] = {FaultLines::loopContent(0), FaultLines::loopContent(1)};
    App app;
    app.dataDir = QString::fromLocal8Bit(argv[2]);
    app.Open(QStringLiteral("EN"));
    if (app.lockDatabase().outcome != DatabaseLock::Outcome::Held)
        return 3;
    for (quint64 n = 0;; ++n) {
        app.Riga = contents[n % 2];
        if (!app.ScriviDatabase())
            return 4;
        if (n == 1)
            say(QStringLiteral("saving"));
    }
}

int start(int argc, char** argv) {
    QCoreApplication qapp(argc, argv);
    App app;
    app.dataDir = QString::fromLocal8Bit(argv[2]);
    app.Open(QStringLiteral("EN"));
    say(QStringLiteral("lock %1").arg(int(app.lockDatabase().outcome)));
    if (argc > 3) {
        char c;
        while (read(STDIN_FILENO, &c, 1) > 0) {
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // A test that dies never leaves a child saving for ever.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // An ordinary user's rights, so a read-only folder refuses root's writes too.
    if (qEnvironmentVariableIsSet("FAULT_CHILD_AS_NOBODY") && geteuid() == 0 &&
        (setgid(65534) != 0 || setuid(65534) != 0))
        return 5;
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "run")
        return runProgram(argc, argv, 2);
    if (mode == "limited" && argc > 4)
        return runLimited(argc, argv);
    if (mode == "write" && argc > 4)
        return runWriter(argc, argv);
    if (mode == "saveloop" && argc > 2)
        return saveLoop(argc, argv);
    if (mode == "start" && argc > 2)
        return start(argc, argv);
    std::fputs("fault_child: unknown mode\n", stderr);
    return 2;
}
