/*
 * Runs the program from command line to exit status. Start-up goes in a fixed order: options,
 * platform, data folder, database lock, menu commands, splash, event loop; a failure on the way
 * ends the run before the later steps touch anything. While Qt's application object is being
 * built, a message handler holds back what Qt prints and turns a fatal message into one plain
 * line. That handler is a bare function pointer, so what it needs is kept in variables of this
 * namespace, filled before it is installed. After the loop the widgets are deleted while the
 * application object still exists.
 */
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
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

namespace Shell {
namespace {

// The caller's hooks, copied by run(), because the splash that reports the main window has no
// other way to reach them.
RunHooks g_hooks;

} // namespace

// Called by the splash right after it shows the main window; does nothing when the caller set no
// hook.
void mainWindowShown(Window1* window) {
    if (g_hooks.mainWindowShown)
        g_hooks.mainWindowShown(window);
}

void bindApplicationCommands() {
    Menu* menu = Menu::instance();
    // Ties a menu item's name to a member function of App. The App is looked up at each call and
    // not captured, so the menu holds no pointer to it, and a command with no App alive just
    // returns false.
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

// The start is refused: a second copy on the database would overwrite what the other saves. The box says
// what stands at the lock's place and names it, and says a copy runs only when one does (or may, on
// another machine or for another user, which the program cannot see).
QString lockRefusal(const App& app, const DatabaseLock::Status& lock) {
    using Outcome = DatabaseLock::Outcome;
    // Only Italian is asked for; any other language gets the English text.
    const bool it = app.isItalian();
    // All texts below are filled by one arg() call with several values. It replaces the markers in
    // a single pass, so a path that itself contains "%2" stays as it is. Qt hands out the values
    // by the rank of the marker numbers found, so each text must carry all of its numbers:
    // dropping %1 from one would shift every value after it.
    const QString db = QDir::toNativeSeparators(app.databasePath());
    const QString file = QDir::toNativeSeparators(app.databaseLockPath());
    const QString reason = QString::fromLocal8Bit(std::strerror(lock.error));
    // There is no default branch, so a compiler that checks switches over enums can point out a
    // new outcome that has no text yet.
    switch (lock.outcome) {
    // These two have no refusal text and end in the empty string after the switch.
    case Outcome::Held:
    case Outcome::NoLock:
        break;
    case Outcome::Running:
        // A host name is given when the lock names another computer; the user then has to look
        // there, so the text names it as %3.
        if (!lock.host.isEmpty())
            return (it ? QStringLiteral(
                             "Il database dei risultati \"%1\" è aperto in una copia di Zarvik sul computer "
                             "\"%3\" (file di blocco \"%2\"). Chiudi quella copia, poi avvia di nuovo il "
                             "programma. Se lì nessuna copia è in esecuzione, elimina il file di blocco.")
                       : QStringLiteral(
                             "The results database \"%1\" is open in a copy of Zarvik on the computer \"%3\" "
                             "(lock file \"%2\"). Close that copy, then start the program again. If no copy "
                             "is running there, remove the lock file."))
                .arg(db, file, lock.host);
        return (it ? QStringLiteral(
                         "Il database dei risultati \"%1\" è aperto in un'altra copia di Zarvik in "
                         "esecuzione (file di blocco \"%2\"). Chiudi quella copia, poi avvia di nuovo il "
                         "programma. Se nessuna copia è in esecuzione, elimina il file di blocco.")
                   : QStringLiteral(
                         "The results database \"%1\" is open in another running copy of Zarvik (lock "
                         "file \"%2\"). Close that copy, then start the program again. If no copy is "
                         "running, remove the lock file."))
            .arg(db, file);
    case Outcome::LeftBehind:
        // When the lock file is another user's, telling this user to delete it would not help. The
        // text names the owner as %3 and the system's reason as %4, and offers another data folder
        // as the way out. In the text further down the reason is %3.
        if (!lock.ownersOwn)
            return (it ? QStringLiteral(
                             "Il database dei risultati \"%1\" non è aperto in nessuna copia di Zarvik in "
                             "esecuzione, ma una copia che non è più in esecuzione ha lasciato il suo file "
                             "di blocco \"%2\". Quel file appartiene all'utente %3 e questo utente non può "
                             "eliminarlo (%4). Chiedi a %3 o a un amministratore di eliminarlo, oppure avvia "
                             "Zarvik con un'altra cartella dei dati (--data-dir).")
                       : QStringLiteral(
                             "The results database \"%1\" is not open in any running copy of Zarvik, but a "
                             "copy that no longer runs left its lock file \"%2\" behind. That file belongs "
                             "to the user %3, and this user may not remove it (%4). Ask %3 or an "
                             "administrator to delete it, or start Zarvik with another data folder "
                             "(--data-dir)."))
                .arg(db, file, lock.owner, reason);
        return (it ? QStringLiteral(
                         "Il database dei risultati \"%1\" non è aperto in nessuna copia di Zarvik in "
                         "esecuzione, ma una copia che non è più in esecuzione ha lasciato il suo file di "
                         "blocco \"%2\", che non si può eliminare (%3). Elimina quel file, poi avvia di "
                         "nuovo il programma.")
                   : QStringLiteral(
                         "The results database \"%1\" is not open in any running copy of Zarvik, but a "
                         "copy that no longer runs left its lock file \"%2\" behind, and it cannot be "
                         "removed (%3). Delete that file, then start the program again."))
            .arg(db, file, reason);
    case Outcome::Unreadable:
        return (it ? QStringLiteral(
                         "Il file di blocco \"%2\" del database dei risultati \"%1\" appartiene all'utente "
                         "%3 e questo utente non può leggerlo (%4): Zarvik non può sapere se una copia di "
                         "quell'utente ha ancora aperto il database. Se nessuna è in esecuzione, chiedi a "
                         "%3 o a un amministratore di eliminare il file di blocco, oppure avvia Zarvik con "
                         "un'altra cartella dei dati (--data-dir).")
                   : QStringLiteral(
                         "The lock file \"%2\" of the results database \"%1\" belongs to the user %3, and "
                         "this user may not read it (%4), so Zarvik cannot tell whether a copy of that "
                         "user still has the database open. If none does, ask %3 or an administrator to "
                         "delete the lock file, or start Zarvik with another data folder (--data-dir)."))
            .arg(db, file, lock.owner, reason);
    // The sentence is put together from two parts. For a folder the English text reads: A folder
    // stands where the lock file belongs, then later: Move or rename that folder, then start the
    // program again. In English the first part opens the sentence and so has a capital; in Italian
    // it follows other words and has none.
    case Outcome::Obstructed: {
        QString what;
        QString remove;
        switch (lock.obstacle) {
        case DatabaseLock::Obstacle::Folder:
            what = it ? QStringLiteral("c'è una cartella") : QStringLiteral("A folder stands");
            remove = it ? QStringLiteral("Sposta o rinomina quella cartella")
                        : QStringLiteral("Move or rename that folder");
            break;
        case DatabaseLock::Obstacle::Link:
            // The link's target is filled in here, before the outer text. As the outer call does
            // not look into the values it inserts, a percent sign in the target does no harm.
            what = (it ? (lock.linkDangles ? QStringLiteral("c'è un collegamento a \"%1\", che non esiste,")
                                           : QStringLiteral("c'è un collegamento a \"%1\""))
                       : (lock.linkDangles ? QStringLiteral("A link to \"%1\", which does not exist, stands")
                                           : QStringLiteral("A link to \"%1\" stands")))
                       .arg(QDir::toNativeSeparators(lock.linkTarget));
            remove = it ? QStringLiteral("Elimina o rinomina quel collegamento")
                        : QStringLiteral("Remove or rename that link");
            break;
        case DatabaseLock::Obstacle::Other:
            what =
                it ? QStringLiteral("c'è qualcosa che non è un file (una pipe, un socket o un dispositivo)")
                   : QStringLiteral("Something that is not a file (a pipe, a socket or a device) stands");
            remove = it ? QStringLiteral("Eliminalo o rinominalo") : QStringLiteral("Remove or rename it");
            break;
        }
        return (it ? QStringLiteral(
                         "Al posto del file di blocco \"%2\" del database dei risultati \"%1\" %3. Zarvik "
                         "tiene lontana una seconda copia dal database con un proprio file di blocco in quel "
                         "punto, e non elimina nulla che non abbia creato. %4, poi avvia di nuovo il "
                         "programma.")
                   : QStringLiteral(
                         "%3 where the lock file \"%2\" of the results database \"%1\" belongs. Zarvik "
                         "keeps a second copy off the database with a lock file of its own there, and "
                         "removes nothing it did not make. %4, then start the program again."))
            .arg(db, file, what, remove);
    }
    case Outcome::NotCreated: {
        // A full disk and a used-up quota have the same remedy, freeing space. For other errors
        // the reason in %3 has to tell the user what to remove.
        const bool full = lock.error == ENOSPC || lock.error == EDQUOT;
        const QString remedy =
            it ? (full ? QStringLiteral("Libera un po' di spazio su quel disco")
                       : QStringLiteral("Rimuovi la causa"))
               : (full ? QStringLiteral("Free some space on that disk") : QStringLiteral("Remove the cause"));
        return (it ? QStringLiteral(
                         "Il file di blocco \"%2\" del database dei risultati \"%1\" non si può creare: %3. "
                         "Senza di esso una seconda copia di Zarvik potrebbe aprire anch'essa il database, e "
                         "ognuna sovrascriverebbe i salvataggi dell'altra. %4, poi avvia di nuovo il "
                         "programma.")
                   : QStringLiteral(
                         "The lock file \"%2\" of the results database \"%1\" cannot be created: %3. "
                         "Without it a second copy of Zarvik could open the database as well, and each "
                         "would overwrite what the other saves. %4, then start the program again."))
            .arg(db, file, reason, remedy);
    }
    }
    // Empty for an outcome that is no refusal; run() asks for the text only when the lock does not
    // allow the run.
    return {};
}

// Messages while the platform starts are held back: no display, one that is named but cannot be
// reached, or a platform plugin that is not there ends in Qt's fatal message and abort, which is said in
// one line instead; otherwise they pass on unchanged.
QtMessageHandler g_previousHandler = nullptr;
QStringList g_heldMessages;

// What the platform is asked for, taken before Qt's application object removes its options.
struct PlatformRequest {
    // Empty when neither source names a plugin; the fatal message is then never blamed on a plugin
    // name.
    QByteArray plugins; // "-platform" or else QT_QPA_PLATFORM: names joined by ";", each maybe with ":args"
    const char* pluginsFrom = nullptr;
    QByteArray display; // "-display" (the X11 plugin's option) or else DISPLAY
};
PlatformRequest g_request;

// The value of one of Qt's options ("-name value" or "--name value"; the last one counts, as in Qt).
QByteArray qtOptionValue(int argc, char** argv, const char* name) {
    QByteArray value;
    // The bound i + 1 < argc leaves out an option that comes last without a value. With "-platform
    // xcb --platform offscreen" the first match gives xcb and the second replaces it with
    // offscreen.
    for (int i = 1; i + 1 < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] == '-' && arg[1] == '-')
            ++arg;
        // One of two leading dashes has been skipped by now, so both spellings compare alike. The
        // value is stepped over as well, so it is not itself tested as an option.
        if (arg[0] == '-' && std::strcmp(arg + 1, name) == 0)
            value = argv[++i];
    }
    return value;
}

PlatformRequest platformRequest(int argc, char** argv) {
    PlatformRequest r;
    r.plugins = qtOptionValue(argc, argv, "platform");
    r.pluginsFrom = "-platform";
    // The option wins over the environment variable, and pluginsFrom changes along with the value
    // so that the message names the right source. An option with an empty value counts as not
    // given.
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
    // This relies on the wording of Qt's message. From "Available platform plugins are: offscreen,
    // xcb." it takes the rest of that line, drops the full stop and gives offscreen and xcb. If
    // the wording is not found the list is empty, and the handler falls back to its lines about
    // the display.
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
    // With nothing asked for, or no list to compare with, no statement about the name can be made.
    if (g_request.plugins.isEmpty() || available.isEmpty())
        return false;
    // One match is enough for false. "XCB:args;wayland" with offscreen and xcb available is cut at
    // the semicolon and the colon, lowered to xcb and found, so the plugin exists and the trouble
    // lies elsewhere. Empty entries are skipped.
    for (const QByteArray& entry : g_request.plugins.split(';')) {
        const QString name = QString::fromLocal8Bit(entry.split(':').first()).trimmed().toLower();
        if (!name.isEmpty() && available.contains(name))
            return false;
    }
    return true;
}

// Stands in for Qt's handler only while the application object is built. A fatal message does not
// return from here, and the messages held so far are dropped with it.
void holdPlatformMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        // Formatted at once, because the pointers in the context belong to this call and may not
        // be kept.
        g_heldMessages.append(qFormatLogMessage(type, context, message));
        return;
    }
    // The causes are tried from the most specific on: a plugin name that does not exist, then a
    // display that was named, then no display at all. The third text may say that neither variable
    // is set because an empty display has been established by then.
    const QByteArray& display = g_request.display;
    const QStringList available = availablePlugins(message);
    if (noneOfThePluginsIsThere(available))
        std::fprintf(stderr,
                     "zarvik: the platform plugin \"%s\" named by %s does not exist (there are: %s)\n",
                     g_request.plugins.constData(), g_request.pluginsFrom,
                     qPrintable(available.join(QStringLiteral(", "))));
    else if (!display.isEmpty())
        std::fprintf(stderr, "zarvik: cannot open the display \"%s\"\n", display.constData());
    else if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        std::fputs("zarvik: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                   stderr);
    else
        std::fputs("zarvik: no display to show the window on could be opened\n", stderr);
    // Ends the process here, since Qt aborts once a handler returns from a fatal message. No
    // destructors or exit handlers run.
    std::_Exit(1);
}

// Called once the application object stands. The handler is put back first, so later messages are
// no longer collected; the held lines are already formatted and are printed as they are, in the
// order they came.
void releasePlatformMessages() {
    qInstallMessageHandler(g_previousHandler);
    for (const QString& line : std::as_const(g_heldMessages))
        std::fprintf(stderr, "%s\n", qPrintable(line));
    g_heldMessages.clear();
}

} // namespace

// Returns 2 for a bad command line, 0 for help, and 1 when the data folder cannot be resolved, the
// lock refuses the run or an exception gets this far. Otherwise it is the status of the event loop
// or the one asked for through the shell.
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
    // Kept as close around the next line as possible, as every fatal message in between is
    // reported as a plugin or display problem.
    g_previousHandler = qInstallMessageHandler(holdPlatformMessages);
    ZarvikApplication qapp(argc, argv);
    releasePlatformMessages();
    Accessibility::install();

    int status = 0;
    // The application object lies outside this block, so it still exists when the handlers below
    // report an exception.
    try {
        App app;
        app.dataDir = resolveDataDir(options.dataDir, QCoreApplication::applicationDirPath(), &error);
        if (app.dataDir.isEmpty()) {
            std::fprintf(stderr, "zarvik: %s\n", qPrintable(error));
            return 1;
        }
        KeychainCredentialStore keychain;
        GuardedCredentialStore store(keychain, app);
        // The App does not own the store. Store and keychain are declared after the App and so are
        // destroyed before it; nothing may use this pointer once the block is being left.
        app.credentials = &store;
        app.Open(options.language);
        // Taken before the splash is made, because the splash's timer is what loads the database.
        // A refused copy never gets that far.
        const DatabaseLock::Status lock = app.lockDatabase();
        if (!lock.allowsRun()) {
            ModalBoxes::message(ModalBoxes::Kind::Critical, QStringLiteral("Zarvik"), lockRefusal(app, lock));
            return 1;
        }

        // Takes ownership of the menu, so that an exception deletes it too, and before the App its
        // commands work on.
        std::unique_ptr<Menu> menu(Menu::instance());
        bindApplicationCommands();

        // Drawn before the loop starts, so the splash is there at once.
        Dialog1* splash = Dialog1::instance();
        splash->show();
        splash->repaint();

        status = qapp.exec();
        // A status asked for during the run wins over the loop's own result: after an unreadable
        // database the splash asks for 1, and 1 is returned even if exec() gives 0.
        if (Shell::requestedExitStatus() > 0)
            status = Shell::requestedExitStatus();

        // Widgets go before the application object; the menus first, as the menu bar only shows them.
        menu.reset();
        // Deleting one window can delete others that belong to it. The QPointers of those turn
        // null, and deleting null does nothing, so no window is deleted twice.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            windows.append(w);
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
    } catch (const std::exception& e) {
        // By now the block has been unwound: the menu, the stores and the App are gone, so the
        // report can only rely on the text passed to it.
        ZarvikApplication::reportFatal(QString::fromLocal8Bit(e.what()));
        status = 1;
    } catch (...) {
        ZarvikApplication::reportFatal(QStringLiteral("unknown exception"));
        status = 1;
    }
    return status;
}

} // namespace Shell
