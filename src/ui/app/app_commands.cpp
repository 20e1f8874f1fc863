// The application's enabling event and its six menu commands.
#include "core/data/app.h"
#include "ui/app/menu.h"
#include "ui/app/modal_boxes.h"
#include "ui/app/url_opener.h"
#include "ui/online/finestra_aggiorna_db.h"
#include "ui/online/finestra_imposta_fuso.h"
#include "ui/online/finestra_proxy.h"

#include <QAction>

void App::EnableMenuItems() {
    Menu* menu = Menu::existing();
    if (!menu)
        return;
    const auto setText = [menu](const char* name, const QString& text) {
        menu->item(QString::fromLatin1(name))->setText(text);
    };
    if (isEnglish()) {
        setText("Appleinfosu", QStringLiteral("About ") + AppName + QStringLiteral(" ..."));
        setText("SaveDatabase", QStringLiteral("Save Results Database"));
        setText("OpzioniAggiornaOnline", QStringLiteral("Online Update..."));
        setText("SetTimezone", QStringLiteral("Set Timezone..."));
        setText("SetProxy", QStringLiteral("Set Proxy..."));
        setText("GotoSite", QStringLiteral("Go to Zarvik web site..."));
        setText("MakeDonation", QStringLiteral("Make a donation..."));
        setText("FileQuit", QStringLiteral("Quit"));
        setText("EditUndo", QStringLiteral("Undo"));
        setText("EditCut", QStringLiteral("Cut"));
        setText("EditCopy", QStringLiteral("Copy"));
        setText("EditPaste", QStringLiteral("Paste"));
        setText("EditClear", QStringLiteral("Clear"));
    }
    for (const char* name : {"OpzioniAggiornaOnline", "SetProxy", "GotoSite", "MakeDonation"})
        menu->item(QString::fromLatin1(name))->setEnabled(true);
    menu->item(QStringLiteral("SaveDatabase"))->setEnabled(DatiModificati);
}

// The online dialogs are shown without waiting for them to close.
bool App::OpzioniAggiornaOnline_Action() {
    FinestraAggiornaDB::instance()->show();
    return false;
}

bool App::SetTimezone_Action() {
    FinestraImpostaFuso::instance()->show();
    return false;
}

bool App::SetProxy_Action() {
    FinestraProxy::instance()->show();
    return false;
}

bool App::SaveDatabase_Action() {
    if (!ComandoSalva())
        ModalBoxes::saveFailed();
    else if (proxyPasswordNotStored)
        ModalBoxes::proxyPasswordNotStored();
    return false;
}

bool App::GotoSite_Action() {
    UrlOpener::open(WebSiteURL);
    return false;
}

bool App::MakeDonation_Action() {
    UrlOpener::open(DonationURL);
    return false;
}
