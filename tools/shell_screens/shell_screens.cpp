// Saves PNGs of the shell's windows: splash, About box, save prompt, online dialogs and the main window.
// Usage: shell_screens OUT_DIR [IT|EN]   (run with QT_QPA_PLATFORM=offscreen)
#include "core/app/motto.h"
#include "core/data/app.h"
#include "core/data/memory_credential_store.h"
#include "ui/app/dialog1.h"
#include "ui/app/shell.h"
#include "ui/app/zarvik_application.h"
#include "ui/main_window/about_window.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/finestra_registra.h"
#include "ui/main_window/menu.h"
#include "ui/main_window/modal_boxes.h"
#include "ui/main_window/window1.h"
#include "ui/online/finestra_aggiorna_db.h"
#include "ui/online/finestra_imposta_fuso.h"
#include "ui/online/finestra_proxy.h"

#include <QTest>

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Shows the widget and lets one pass of pending events run before the grab, so that layout and
// painting queued by show() are done. It leaves the widget visible; hiding or closing it is up to
// the caller. False means the PNG was not written, and the path is then named on stderr.
bool save(QWidget* w, const QString& dir, const QString& name) {
    w->show();
    QCoreApplication::processEvents();
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    if (!w->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The main window with one menu drawn open below its title, as a user would see it.
bool saveWithMenu(Window1* w, QMenu* menu, int barIndex, const QString& dir, const QString& name) {
    // Refreshed ahead of both grabs, so that the window and the menu are drawn in the same state.
    Menu::instance()->refresh();
    const QPixmap window = w->grab();
    const QRect item = w->menuBar()->actionGeometry(w->menuBar()->actions().at(barIndex));
    // The menu is never popped up here, so its style and size have to be settled by hand before it
    // is grabbed.
    menu->ensurePolished();
    menu->adjustSize();
    const QPixmap popup = menu->grab();
    QPixmap out(window.size().expandedTo(QSize(item.left() + popup.width(), item.bottom() + popup.height())));
    // A new QPixmap has undefined contents, and a popup that reaches past the window leaves areas
    // that neither drawing covers.
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawPixmap(0, 0, window);
    // QRect::bottom() is the last row inside the title: with top 0 and height 20 it is 19, so the
    // popup starts at row 20.
    p.drawPixmap(item.left(), item.bottom() + 1, popup);
    // Painting must be finished before the pixmap is saved below, while p is still in scope.
    p.end();
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    std::printf("%s\n", qPrintable(path));
    return out.save(path);
}

} // namespace

int main(int argc, char** argv) {
    ZarvikApplication qapp(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: shell_screens OUT_DIR [IT|EN]\n");
        return 2;
    }
    const QString out = args.at(1);
    const QString lang = args.size() > 2 ? args.at(2).toUpper() : QStringLiteral("EN");
    QDir().mkpath(out);
    QTemporaryDir data;
    ModalBoxes::setRecording(true);

    App app;
    MemoryCredentialStore store;
    // Credentials and data folder are set before Open(), so that they are already in place while
    // it runs. The folder is temporary and is removed when main returns.
    app.credentials = &store;
    app.dataDir = data.path();
    app.Open(lang);
    Menu::instance();
    Shell::bindApplicationCommands();
    const QString suffix = QStringLiteral("_") + lang.toLower();
    // Gathers the results with &=, which does not short-circuit: after one failed picture the
    // others are still taken, and the exit code becomes 1.
    bool ok = true;

    // A constant source keeps the motto from varying between runs. It is set before the splash is
    // requested, and replaced by 0.8 before the About box.
    Motto::setSource([] { return 0.2; });
    Dialog1* splash = Dialog1::instance();
    // save() runs the event loop, where a timeout could fire in the middle of the pictures.
    // Inizializzazione() is called explicitly further down instead.
    splash->Timer1->stop();
    ok &= save(splash, out, QStringLiteral("splash") + suffix);

    Motto::setSource([] { return 0.8; });
    AboutWindow* about = AboutWindow::instance();
    ok &= save(about, out, QStringLiteral("about") + suffix);
    about->close();

    FinestraRegistra* prompt = FinestraRegistra::instance();
    ok &= save(prompt, out, QStringLiteral("save_prompt") + suffix);
    prompt->hide();

    // The online dialogs, with a proxy set so that their proxy lines show.
    app.ProxyServer = QStringLiteral("proxy.yourcompany.example:7045");
    app.ProxyUserName = QStringLiteral("guest");
    FinestraAggiornaDB* update = FinestraAggiornaDB::instance();
    ok &= save(update, out, QStringLiteral("online_update") + suffix);
    update->close();
    FinestraImpostaFuso* zone = FinestraImpostaFuso::instance();
    ok &= save(zone, out, QStringLiteral("time_zone") + suffix);
    zone->close();
    FinestraProxy* proxy = FinestraProxy::instance();
    ok &= save(proxy, out, QStringLiteral("proxy_settings") + suffix);
    proxy->close();
    // The sample proxy is dropped before Inizializzazione(), so that start-up does not run with
    // it.
    app.ProxyServer.clear();
    app.ProxyUserName.clear();

    splash->Inizializzazione();
    Window1* w = Window1::existing();
    if (!w)
        return 1;
    // Set before the main window and its menus are captured, so that these pictures show the
    // program with modified data.
    app.DatiModificati = true;
    ok &= save(w, out, QStringLiteral("main_window") + suffix);
    // The number is the menu's position in the bar and decides which title the popup is drawn
    // under, so it must follow the bar's order.
    ok &= saveWithMenu(w, Menu::instance()->MenuArchivio, 0, out, QStringLiteral("menu_file") + suffix);
    ok &= saveWithMenu(w, Menu::instance()->MenuEdit, 1, out, QStringLiteral("menu_edit") + suffix);

    // Each tab of the started program, with the default database, as a user first sees it.
    if (auto* tabs = w->tabPanel()) {
        // Starts at 1 because main_window was saved before any tab was changed here; four pages
        // would add tab1 to tab3.
        for (int page = 1; page < tabs->pageCount(); ++page) {
            tabs->setValue(page);
            // The statistics are counted on the event loop.
            QTest::qWait(50);
            ok &= save(w, out, QStringLiteral("main_window_tab%1").arg(page) + suffix);
        }
    }

    // Both go while qapp is still alive, since widgets must not outlive the application object.
    // Deleting a null Menu would do nothing.
    delete Menu::existing();
    delete w;
    return ok ? 0 : 1;
}
