// The main window's time-zone buttons open the time-zone dialog.
#include "ui/online/finestra_imposta_fuso.h"
#include "ui/main_window/window1.h"

void Window1::tastoImpostaFuso_Action(int) {
    FinestraImpostaFuso::instance()->show();
}
