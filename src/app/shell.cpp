/*
 * Takes the program from its arguments to its exit status. run() parses the arguments, settles the
 * data folder, opens the App in the chosen language and binds the menu commands before it shows
 * the splash and enters the event loop. The hooks given to run() stay in g_hooks, where
 * mainWindowShown() finds them.
 */
#include "app/shell.h"

#include "app/command_line.h"
#include "app/dialog1.h"
#include "app/menu.h"
#include "app/zarvik_application.h"
#include "data/app.h"
#include "data/keychain_credential_store.h"

#include <QDir>
#include <QPointer>
#include <cstdio>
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
            // Looked up when the command is chosen, not when it is bound; without a current App
            // the command answers false.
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

int run(int argc, char** argv, const RunHooks& hooks) {
    g_hooks = hooks;
    ZarvikApplication qapp(argc, argv);

    StartOptions options;
    QString error;
    QStringList args = QCoreApplication::arguments();
    // The first argument is the program's own name, which the parser would refuse as unknown.
    args.removeFirst();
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

    int status = 0;
    try {
        App app;
        app.dataDir = resolveDataDir(options.dataDir, QCoreApplication::applicationDirPath());
        if (app.dataDir.isEmpty()) {
            std::fprintf(stderr, "zarvik: no folder for the results database can be created\n");
            return 1;
        }
        KeychainCredentialStore store;
        app.credentials = &store;
        app.Open(options.language);

        std::unique_ptr<Menu> menu(Menu::instance());
        bindApplicationCommands();

        // Drawn before the loop starts, so the splash is there at once.
        Dialog1* splash = Dialog1::instance();
        splash->show();
        splash->repaint();

        status = qapp.exec();
        // A requested status above zero replaces the event loop's own; zero or less leaves it as
        // it is.
        if (Shell::requestedExitStatus() > 0)
            status = Shell::requestedExitStatus();

        // Widgets go before the application object; the menus first, as the menu bar only shows them.
        menu.reset();
        // Deleting one window also deletes its child windows, which may stand later in this list.
        // QPointer turns null for those, and deleting null does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            windows.append(w);
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
    } catch (const std::exception& e) {
        // The objects of the try block are already gone here, but qapp, declared outside it, still
        // exists.
        ZarvikApplication::reportFatal(QString::fromLocal8Bit(e.what()));
        status = 1;
    } catch (...) {
        ZarvikApplication::reportFatal(QStringLiteral("unknown exception"));
        status = 1;
    }
    return status;
}

} // namespace Shell
