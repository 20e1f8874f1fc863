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
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Another running copy has the database open: saving here would overwrite what it saves. The lock file is
// named, for the case where no copy runs and the program cannot tell (a copy on another machine).
void reportOpenElsewhere(const App& app) {
    const QString path = QDir::toNativeSeparators(app.databasePath());
    const QString lock = QDir::toNativeSeparators(app.databaseLockPath());
    ModalBoxes::message(
        ModalBoxes::Kind::Critical, QStringLiteral("Zarvik"),
        app.isItalian()
            ? QStringLiteral("Il database dei risultati \"%1\" è aperto in un'altra copia di Zarvik in "
                             "esecuzione (file di blocco \"%2\"). Chiudi quella copia, poi avvia di nuovo il "
                             "programma. Se nessuna copia è in esecuzione, elimina il file di blocco.")
                  .arg(path, lock)
            : QStringLiteral("The results database \"%1\" is open in another running copy of Zarvik (lock "
                             "file \"%2\"). Close that copy, then start the program again. If no copy is "
                             "running, remove the lock file.")
                  .arg(path, lock));
}

// Messages while the platform starts are held back: no display, one that is named but cannot be
// reached, or a platform plugin that is not there ends in Qt's fatal message and abort, which is said in
// one line instead; otherwise they pass on unchanged.
QtMessageHandler g_previousHandler = nullptr;
QStringList g_heldMessages;

// What the platform is asked for, taken before Qt's application object removes its options.
struct PlatformRequest {
    QByteArray plugins; // "-platform" or else QT_QPA_PLATFORM: names joined by ";", each maybe with ":args"
    const char* pluginsFrom = nullptr;
    QByteArray display; // "-display" (the X11 plugin's option) or else DISPLAY
};
PlatformRequest g_request;

// The value of one of Qt's options ("-name value" or "--name value"; the last one counts, as in Qt).
QByteArray qtOptionValue(int argc, char** argv, const char* name) {
    QByteArray value;
    for (int i = 1; i + 1 < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] == '-' && arg[1] == '-')
            ++arg;
        if (arg[0] == '-' && std::strcmp(arg + 1, name) == 0)
            value = argv[++i];
    }
    return value;
}

PlatformRequest platformRequest(int argc, char** argv) {
    PlatformRequest r;
    r.plugins = qtOptionValue(argc, argv, "platform");
    r.pluginsFrom = "-platform";
    if (r.plugins.isEmpty()) {
        r.plugins = qgetenv("QT_QPA_PLATFORM");
        r.pluginsFrom = "QT_QPA_PLATFORM";
    }
    r.display = qtOptionValue(argc, argv, "display");
    if (r.display.isEmpty())
        r.display = qgetenv("DISPLAY");
    return r;
}

// The plugins Qt's fatal message lists as there; empty when it lists none.
QStringList availablePlugins(const QString& fatal) {
    const QLatin1String intro("Available platform plugins are: ");
    const qsizetype at = fatal.indexOf(intro);
    if (at < 0)
        return {};
    QString list = fatal.mid(at + intro.size()).section(u'\n', 0, 0).trimmed();
    if (list.endsWith(u'.'))
        list.chop(1);
    return list.split(QStringLiteral(", "), Qt::SkipEmptyParts);
}

// True when plugins were asked for by name and Qt, which has those available, has none of them.
bool noneOfThePluginsIsThere(const QStringList& available) {
    if (g_request.plugins.isEmpty() || available.isEmpty())
        return false;
    for (const QByteArray& entry : g_request.plugins.split(';')) {
        const QString name = QString::fromLocal8Bit(entry.split(':').first()).trimmed().toLower();
        if (!name.isEmpty() && available.contains(name))
            return false;
    }
    return true;
}

void holdPlatformMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        g_heldMessages.append(qFormatLogMessage(type, context, message));
        return;
    }
    const QByteArray& display = g_request.display;
    const QStringList available = availablePlugins(message);
    if (noneOfThePluginsIsThere(available))
        std::fprintf(stderr, "zarvik: the platform plugin \"%s\" named by %s does not exist (there are: %s)\n",
                     g_request.plugins.constData(), g_request.pluginsFrom,
                     qPrintable(available.join(QStringLiteral(", "))));
    else if (!display.isEmpty())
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
    // Past a file size limit a write then fails with EFBIG, which a save reports and survives, instead of
    // the signal ending the run with its changes unsaved and its lock left behind.
    std::signal(SIGXFSZ, SIG_IGN);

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
    g_request = platformRequest(argc, argv);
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
