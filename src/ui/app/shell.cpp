#include "ui/app/shell.h"

#include "core/app/command_line.h"
#include "core/app/guarded_credential_store.h"
#include "core/data/app.h"
#include "core/data/keychain_credential_store.h"
#include "ui/app/dialog1.h"
#include "ui/app/zarvik_application.h"
#include "ui/main_window/accessibility.h"
#include "ui/main_window/exit_status.h"
#include "ui/main_window/menu.h"
#include "ui/main_window/modal_boxes.h"

#include <QDir>
#include <QPointer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace Shell {
namespace {

RunHooks g_hooks;

} // namespace

void mainWindowShown(Window1* window) {
    if (g_hooks.mainWindowShown)
        g_hooks.mainWindowShown(window);
}

void bindApplicationCommands() {
    Menu* menu = Menu::instance();
    const auto bindTo = [menu](const char* name, bool (App::*handler)()) {
        menu->bind(QString::fromLatin1(name), [handler] {
            App* app = App::current();
            return app ? (app->*handler)() : false;
        });
    };
    bindTo("OpzioniAggiornaOnline", &App::OpzioniAggiornaOnline_Action);
    bindTo("SaveDatabase", &App::SaveDatabase_Action);
    bindTo("SetTimezone", &App::SetTimezone_Action);
    bindTo("SetProxy", &App::SetProxy_Action);
    bindTo("GotoSite", &App::GotoSite_Action);
    bindTo("MakeDonation", &App::MakeDonation_Action);
}

namespace {

// Another running copy has the database open: saving here would overwrite what it saves.
void reportOpenElsewhere(const App& app) {
    const QString path = QDir::toNativeSeparators(app.databasePath());
    ModalBoxes::message(
        ModalBoxes::Kind::Critical, QStringLiteral("Zarvik"),
        app.isItalian()
            ? QStringLiteral("Il database dei risultati \"%1\" è aperto in un'altra copia di Zarvik in "
                             "esecuzione. Chiudi quella copia, poi avvia di nuovo il programma.")
                  .arg(path)
            : QStringLiteral("The results database \"%1\" is open in another running copy of Zarvik. "
                             "Close that copy, then start the program again.")
                  .arg(path));
}

// Messages while the platform starts are held back: no display, or one that is named but cannot be
// reached, ends in Qt's fatal message and abort, which is said in one line instead; otherwise they pass
// on unchanged.
QtMessageHandler g_previousHandler = nullptr;
QStringList g_heldMessages;

void holdPlatformMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        g_heldMessages.append(qFormatLogMessage(type, context, message));
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    if (!display.isEmpty())
        std::fprintf(stderr, "zarvik: cannot open the display \"%s\"\n", display.constData());
    else if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        std::fputs("zarvik: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                   stderr);
    else
        std::fputs("zarvik: no display to show the window on could be opened\n", stderr);
    std::_Exit(1);
}

void releasePlatformMessages() {
    qInstallMessageHandler(g_previousHandler);
    for (const QString& line : std::as_const(g_heldMessages))
        std::fprintf(stderr, "%s\n", qPrintable(line));
    g_heldMessages.clear();
}

} // namespace

int run(int argc, char** argv, const RunHooks& hooks) {
    g_hooks = hooks;

    // Read before the application object exists, which needs a display: help and a bad option are
    // answered anywhere.
    StartOptions options;
    QString error;
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    switch (parseCommandLine(args, options, error)) {
    case ParseResult::Help:
        std::fputs(qPrintable(usageText()), stdout);
        return 0;
    case ParseResult::Error:
        std::fprintf(stderr, "zarvik: %s\n%s", qPrintable(error), qPrintable(usageText()));
        return 2;
    case ParseResult::Run:
        break;
    }
    g_previousHandler = qInstallMessageHandler(holdPlatformMessages);
    ZarvikApplication qapp(argc, argv);
    releasePlatformMessages();
    Accessibility::install();

    int status = 0;
    try {
        App app;
        app.dataDir = resolveDataDir(options.dataDir, QCoreApplication::applicationDirPath(), &error);
        if (app.dataDir.isEmpty()) {
            std::fprintf(stderr, "zarvik: %s\n", qPrintable(error));
            return 1;
        }
        KeychainCredentialStore keychain;
        GuardedCredentialStore store(keychain, app);
        app.credentials = &store;
        app.Open(options.language);
        if (app.lockDatabase() == App::DatabaseLock::OpenElsewhere) {
            reportOpenElsewhere(app);
            return 1;
        }

        std::unique_ptr<Menu> menu(Menu::instance());
        bindApplicationCommands();

        // Drawn before the loop starts, so the splash is there at once.
        Dialog1* splash = Dialog1::instance();
        splash->show();
        splash->repaint();

        status = qapp.exec();
        if (Shell::requestedExitStatus() > 0)
            status = Shell::requestedExitStatus();

        // Widgets go before the application object; the menus first, as the menu bar only shows them.
        menu.reset();
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            windows.append(w);
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
    } catch (const std::exception& e) {
        ZarvikApplication::reportFatal(QString::fromLocal8Bit(e.what()));
        status = 1;
    } catch (...) {
        ZarvikApplication::reportFatal(QStringLiteral("unknown exception"));
        status = 1;
    }
    return status;
}

} // namespace Shell
