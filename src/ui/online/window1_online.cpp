// The main window's buttons that lead off it: the time-zone buttons open the time-zone dialog, the
// donation button does what the donation menu item does.
#include "core/data/app.h"
#include "ui/main_window/url_opener.h"
#include "ui/main_window/window1.h"
#include "ui/online/finestra_imposta_fuso.h"

void Window1::tastoImpostaFuso_Action(int) {
    FinestraImpostaFuso::instance()->show();
}

void Window1::BevelButton1_Action() {
    if (const App* app = App::current())
        UrlOpener::open(app->DonationURL);
}

void Window1::BevelButton1_Open() {}
