// The donation button of the groups page does what the donation menu item does.
#include "core/data/app.h"
#include "ui/main_window/url_opener.h"
#include "ui/main_window/window1.h"

void Window1::BevelButton1_Action() {
    if (const App* app = App::current())
        UrlOpener::open(app->DonationURL);
}

void Window1::BevelButton1_Open() {}
