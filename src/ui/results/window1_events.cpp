#include "ui/main_window/window1.h"

void Window1::Open() {}

bool Window1::CancelClose() {
    return false;
}

void Window1::Close() {}

void Window1::EnableMenuItems() {}

bool Window1::Appleinfosu_Action() {
    return false;
}

bool Window1::FileQuit_Action() {
    close();
    return true;
}

bool Window1::EditCopiaDati_Action() {
    return false;
}
