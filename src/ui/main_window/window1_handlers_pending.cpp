// Handlers whose behaviour comes with the group and knockout, schedule and statistics, and online
// work; each is wired already and moves out of this file when it gets its body.
#include "ui/main_window/window1.h"

#include <QPainter>

// Application shell: the donation button (its Action is in src/app/donation.cpp).
void Window1::BevelButton1_Open() {}

// Time difference, schedule, statistics.
void Window1::ConvertiOrarioIncontri() {}
void Window1::AggiornaStatistiche() {}
void Window1::CampoDiffFuso_TextChange(int) {}
void Window1::CampoDiffFuso_Open(int) {}
void Window1::MenuTipoStat_Change() {}
void Window1::TastoEsportaTXT_Action() {}
void Window1::TastoEsportaHTML_Action() {}
bool Window1::ListBoxCalendario_CompareRows(int, int, int, int&) {
    return false;
}
bool Window1::ListBoxCalendario_CellTextPaint(QPainter&, int, int, int, int) {
    return false;
}
bool Window1::ListBoxCalendario_CellBackgroundPaint(QPainter&, int, int) {
    return false;
}
void Window1::PopupMenuFiltroCalendario_Open() {}
void Window1::PopupMenuFiltroCalendario_Change() {}
