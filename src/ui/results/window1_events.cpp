// The main window's own events and its three menu handlers.
#include "core/data/app.h"
#include "core/results/page_rules.h"
#include "ui/main_window/about_window.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/exit_status.h"
#include "ui/main_window/menu.h"
#include "ui/main_window/modal_boxes.h"
#include "ui/main_window/window1.h"
#include "ui/results/results_controls.h"

#include <QAction>
#include <QApplication>

// Without an App nothing is loaded and the window stays as built. Otherwise the active group comes
// first, then the bracket, then the kick-off times.
void Window1::Open() {
    App* app = App::current();
    if (!app)
        return;
    // The goal fields get their typing rules before anything is loaded into them.
    results();
    app->LeggiDatiGruppo(app->GruppoAttivo);
    app->DisegnaBandiereGruppo();
    // Loaded goals decide nothing: the bracket is first evaluated when a page needs it.
    app->SospendiSensibilitaTabellone = true;
    app->LeggiRisultatiTabellone();
    app->SospendiSensibilitaTabellone = false;
    // The 16 captions are copied before ConvertiOrarioIncontri runs below, so the copy holds them
    // as they stood until then.
    for (int i = 0; i < 16; ++i)
        TestoDatatabelloneMemoria[i] = controlText(control(QStringLiteral("TestoDatatabellone"), i));
    ConvertiOrarioIncontri();
    if (auto* filter = control<PopupMenu>(QStringLiteral("PopupMenuFiltroCalendario")))
        filter->setListIndex(0);
}

// True keeps the window open. Each path that returns false sets Uscita first, because Close ends
// the program only when it finds that flag set.
bool Window1::CancelClose() {
    App* app = App::current();
    if (!app->DatiModificati) {
        app->Uscita = true;
        return false;
    }
    switch (ModalBoxes::askSave(this)) {
    // Answer 0 leaves without saving: the changes are given up, so DatiModificati is cleared and a
    // further call would not ask again.
    case 0:
        app->Uscita = true;
        app->DatiModificati = false;
        return false;
    case 2:
        if (!app->ComandoSalva()) {
            // Nothing was saved: say so and keep the window and its changes.
            ModalBoxes::saveFailed();
            return true;
        }
        // Reached only after a successful save. At most one of the two notices is shown, and
        // neither stops the window from closing.
        if (app->proxyPasswordNotStored)
            ModalBoxes::proxyPasswordNotStored();
        else if (app->proxyPasswordNotRemoved)
            ModalBoxes::proxyPasswordNotRemoved();
        app->Uscita = true;
        return false;
    // Every answer but 0 and 2 calls the close off and leaves Uscita and DatiModificati as they
    // were.
    default:
        return true;
    }
}

void Window1::Close() {
    if (App::current()->Uscita)
        Shell::exitApplication(0);
}

void Window1::EnableMenuItems() {
    Menu* menu = Menu::existing();
    if (!menu)
        return;
    const App* app = App::current();
    menu->item(QStringLiteral("Appleinfosu"))->setEnabled(true);
    menu->item(QStringLiteral("SetTimezone"))->setEnabled(true);

    QAction* copy = menu->item(QStringLiteral("EditCopiaDati"));
    // A missing tab panel and a negative value both count as page 0, so the caption rule gets no
    // negative page.
    const int page = m_tabPanel ? qMax(0, m_tabPanel->value()) : 0;
    copy->setText(PageRules::copyDataCaption(page, app->GruppoAttivo, app->AppLanguage, copy->text()));
    copy->setEnabled(true);
}

bool Window1::Appleinfosu_Action() {
    AboutWindow* about = AboutWindow::instance();
    about->show();
    about->raise();
    about->activateWindow();
    return false;
}

bool Window1::FileQuit_Action() {
    close();
    return true;
}

bool Window1::EditCopiaDati_Action() {
    CopiaDatiNegliAppunti();
    return false;
}
