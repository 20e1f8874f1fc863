// The application's six menu commands.
#include "core/data/app.h"
#include "ui/main_window/modal_boxes.h"
#include "ui/main_window/url_opener.h"
#include "ui/online/finestra_aggiorna_db.h"
#include "ui/online/finestra_imposta_fuso.h"
#include "ui/online/finestra_proxy.h"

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
    // The two proxy password flags are looked at only once the save has succeeded, so a failed
    // write shows its own box alone. At most one box appears per save, and a password that was not
    // stored is told before one that was not removed. The return value is the same in every case.
    if (!ComandoSalva())
        ModalBoxes::saveFailed();
    else if (proxyPasswordNotStored)
        ModalBoxes::proxyPasswordNotStored();
    else if (proxyPasswordNotRemoved)
        ModalBoxes::proxyPasswordNotRemoved();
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
