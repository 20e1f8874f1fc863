// Handlers whose behaviour comes with the group and knockout, schedule and statistics, and online
// work; each is wired already and moves out of this file when it gets its body.
#include "ui/main_window/window1.h"

#include <QPainter>

// Group stage and knockout bracket.
void Window1::TabPanel1_Change() {}
void Window1::MenuClassifica_Change(int) {}
bool Window1::TastoGruppo_MouseDown(int, int, int) {
    return false;
}
void Window1::Risultato_GotFocus(int) {}
bool Window1::Risultato_KeyDown(int, const QString&) {
    return false;
}
void Window1::RisultatoOttavi_GotFocus(int) {}
void Window1::RisultatoOttavi_TextChange(int) {}
void Window1::RisultatoQuarti_GotFocus(int) {}
void Window1::RisultatoQuarti_TextChange(int) {}
void Window1::RisultatoSemiFinali_GotFocus(int) {}
void Window1::RisultatoSemiFinali_TextChange(int) {}
void Window1::RisultatoFinale_GotFocus(int) {}
void Window1::RisultatoFinale_TextChange(int) {}
void Window1::RisultatoTerzo_GotFocus(int) {}
void Window1::RisultatoTerzo_TextChange(int) {}

// Application shell: the donation button.
void Window1::BevelButton1_Open() {}
void Window1::BevelButton1_Action() {}

// Time difference, schedule, statistics.
void Window1::CampoDiffFuso_TextChange(int) {}
void Window1::CampoDiffFuso_Open(int) {}
void Window1::tastoImpostaFuso_Action(int) {}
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
