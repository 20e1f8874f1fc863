// The main window's time-zone buttons open the time-zone dialog.
#include "ui/main_window/window1.h"
#include "ui/online/finestra_imposta_fuso.h"

void Window1::tastoImpostaFuso_Action(int) {
    FinestraImpostaFuso::instance()->show();
}
