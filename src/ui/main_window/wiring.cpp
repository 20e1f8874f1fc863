/*
 * Connects the window's controls to the Window1 methods that handle their events. Each table row
 * holds a control name, an event, the method's name and a small function that, given a window, a
 * control and an index, calls attach. The compiler picks the attach overload from the method's
 * signature, and that overload stores a lambda in the matching hook of the control. When the hook
 * fires, the lambda first reports the handler to traceHandler and then calls the method. The hooks
 * keep a plain pointer to the window, so the window must outlive any call through them.
 */
#include "ui/main_window/wiring.h"

#include "ui/main_window/controls.h"
#include "ui/main_window/window1.h"

#include <QPainter>

namespace {

using V0 = void (Window1::*)();
using V1 = void (Window1::*)(int);
using P0 = void (Window1::*)(QPainter&);
using P1 = void (Window1::*)(int, QPainter&);
using MouseDownM = bool (Window1::*)(int, int, int);
using MouseUpM = void (Window1::*)(int, int, int);
using KeyDownM = bool (Window1::*)(int, const QString&);
using CompareM = bool (Window1::*)(int, int, int, int&);
using CellTextM = bool (Window1::*)(QPainter&, int, int, int, int);
using CellClickM = bool (Window1::*)(int, int, int, int);
using CellBackM = bool (Window1::*)(QPainter&, int, int);

// Chooses the hook for handlers that take nothing or only an index, as their signature cannot tell
// the events apart. It returns a reference so that the caller can assign to the control's own
// member.
std::function<void()>& plainHook(ControlBase* b, Event e) {
    switch (e) {
    case Event::Change:
    // Change and TextChange share one hook, so a control can have a handler for only one of them:
    // wiring both would leave just the one attached last. For example, the TextChange row of
    // RisultatoOttavi ends up in change.
    case Event::TextChange:
        return b->change;
    case Event::GotFocus:
        return b->gotFocus;
    case Event::Action:
        return b->action;
    // Open lands here, and so would any event without a case above. A new event for plain handlers
    // therefore needs its own case, or it would replace the control's open handler.
    default:
        return b->open;
    }
}

// For methods without an index. The control's index is dropped and the trace gets -1 in its place.
void attach(Event e, Window1* w, QWidget* c, int, const char* n, V0 m) {
    // The name is captured as a bare pointer. That holds because the table makes it from a string
    // literal, which lives as long as the program.
    plainHook(controlBase(c), e) = [w, n, m] {
        // Tracing comes before the call, so when one handler triggers another, the outer one is
        // reported first.
        w->traceHandler(n, -1);
        (w->*m)();
    };
}

// For control arrays. The index is fixed in the lambda when it is attached, so one method serves
// all the elements: element 3 of Testo calls Testo_Open(3).
void attach(Event e, Window1* w, QWidget* c, int i, const char* n, V1 m) {
    plainHook(controlBase(c), e) = [w, i, n, m] {
        w->traceHandler(n, i);
        (w->*m)(i);
    };
}

// The event is left unnamed from here on, because the signature alone decides the hook. A method
// taking just a QPainter goes to paint whatever event its row states, so the row's event must be
// kept right by hand.
void attach(Event, Window1* w, QWidget* c, int, const char* n, P0 m) {
    controlBase(c)->paint = [w, n, m](QPainter& g) {
        w->traceHandler(n, -1);
        (w->*m)(g);
    };
}

// The hook supplies only the painter; the index comes from the capture and is placed in front of
// it, as the method expects.
void attach(Event, Window1* w, QWidget* c, int i, const char* n, P1 m) {
    controlBase(c)->paint = [w, i, n, m](QPainter& g) {
        w->traceHandler(n, i);
        (w->*m)(i, g);
    };
}

// Differs from the mouse-up overload only in the bool return type. Changing a handler's return
// type between bool and void would therefore move it to the other hook without a compile error
// here.
void attach(Event, Window1* w, QWidget* c, int i, const char* n, MouseDownM m) {
    controlBase(c)->mouseDown = [w, i, n, m](int x, int y) {
        w->traceHandler(n, i);
        // The handler's answer goes back to the control, which passes in only the position.
        return (w->*m)(i, x, y);
    };
}

// Releases have no answer to give back, so the hook returns nothing.
void attach(Event, Window1* w, QWidget* c, int i, const char* n, MouseUpM m) {
    controlBase(c)->mouseUp = [w, i, n, m](int x, int y) {
        w->traceHandler(n, i);
        (w->*m)(i, x, y);
    };
}

// The key arrives as text and is handed on unchanged, with the field's index in front; the bool
// goes back to the control.
void attach(Event, Window1* w, QWidget* c, int i, const char* n, KeyDownM m) {
    controlBase(c)->keyDown = [w, i, n, m](const QString& key) {
        w->traceHandler(n, i);
        return (w->*m)(i, key);
    };
}

// List hooks exist on Listbox and not on the common base, hence the cast. Its result is used at
// once, so rows with these signatures must name a Listbox control.
void attach(Event, Window1* w, QWidget* c, int, const char* n, CompareM m) {
    // The result must stay a reference all the way through, since the handler writes the order of
    // the two rows into it while the bool is returned separately.
    qobject_cast<Listbox*>(c)->compareRows = [w, n, m](int a, int b, int column, int& result) {
        w->traceHandler(n, -1);
        return (w->*m)(a, b, column, result);
    };
}

// The list handlers take no index, so the trace gets -1; the row and column passed here are those
// of the cell being painted.
void attach(Event, Window1* w, QWidget* c, int, const char* n, CellTextM m) {
    qobject_cast<Listbox*>(c)->cellTextPaint = [w, n, m](QPainter& g, int row, int column, int x, int y) {
        w->traceHandler(n, -1);
        return (w->*m)(g, row, column, x, y);
    };
}

// Told apart from the comparison overload only by its last parameter, a plain int instead of an
// int reference. Dropping the reference from a comparison handler would attach it as a click
// handler.
void attach(Event, Window1* w, QWidget* c, int, const char* n, CellClickM m) {
    qobject_cast<Listbox*>(c)->cellClick = [w, n, m](int row, int column, int x, int y) {
        w->traceHandler(n, -1);
        return (w->*m)(row, column, x, y);
    };
}

// Two integers after the painter mark the background hook, four mark the text hook, so the number
// of parameters must not change by accident.
void attach(Event, Window1* w, QWidget* c, int, const char* n, CellBackM m) {
    qobject_cast<Listbox*>(c)->cellBackgroundPaint = [w, n, m](QPainter& g, int row, int column) {
        w->traceHandler(n, -1);
        return (w->*m)(g, row, column);
    };
}

// The method's name and its address come from the same token, so they cannot disagree.
#define WIRE(control, event, method)                                                                         \
    Wiring {                                                                                                 \
        control, Event::event, #method, [](Window1* w, QWidget* c, int i, const char* n) {                   \
            attach(Event::event, w, c, i, n, &Window1::method);                                              \
        }                                                                                                    \
    }

} // namespace

// Built on the first call and shared by all later ones. A control name stands once per event here,
// and for a control array one row covers every element, as the index is supplied when the row is
// attached. A new handler needs a row here, and its signature must fit one of the attach overloads
// or the row does not compile.
const std::vector<Wiring>& wiringTable() {
    static const std::vector<Wiring> table = {
        WIRE("TabPanel1", Open, TabPanel1_Open),
        WIRE("TabPanel1", Change, TabPanel1_Change),

        // Groups page.
        WIRE("TestoPrimo", Open, TestoPrimo_Open),
        WIRE("TestoSecondo", Open, TestoSecondo_Open),
        WIRE("TestoTerzo", Open, TestoTerzo_Open),
        WIRE("TestoQuarto", Open, TestoQuarto_Open),
        WIRE("MenuClassifica", Open, MenuClassifica_Open),
        WIRE("MenuClassifica", Change, MenuClassifica_Change),
        WIRE("GroupBox1", Open, GroupBox1_Open),
        WIRE("TastoGruppo", MouseDown, TastoGruppo_MouseDown),
        WIRE("TastoGruppo", Paint, TastoGruppo_Paint),
        WIRE("Risultato", GotFocus, Risultato_GotFocus),
        WIRE("Risultato", MouseDown, Risultato_MouseDown),
        WIRE("Risultato", MouseUp, Risultato_MouseUp),
        WIRE("Risultato", Open, Risultato_Open),
        WIRE("Risultato", KeyDown, Risultato_KeyDown),
        WIRE("Testo", Open, Testo_Open),
        WIRE("Bandiera", Paint, Bandiera_Paint),
        WIRE("ImmaginePallone", Paint, ImmaginePallone_Paint),
        WIRE("CampoDiffFuso", TextChange, CampoDiffFuso_TextChange),
        WIRE("CampoDiffFuso", Open, CampoDiffFuso_Open),
        WIRE("TestoDifferenzaFuso", Open, TestoDifferenzaFuso_Open),
        WIRE("GroupBox2", Open, GroupBox2_Open),
        WIRE("BevelButton1", Open, BevelButton1_Open),
        WIRE("BevelButton1", Action, BevelButton1_Action),
        WIRE("tastoImpostaFuso", Open, tastoImpostaFuso_Open),
        WIRE("tastoImpostaFuso", Action, tastoImpostaFuso_Action),

        // Knockout page.
        WIRE("Sfondo", Open, Sfondo_Open),
        WIRE("BandieraOttavi", Paint, BandieraOttavi_Paint),
        WIRE("OttaviSquadra", Open, OttaviSquadra_Open),
        WIRE("RisultatoOttavi", Open, RisultatoOttavi_Open),
        WIRE("RisultatoOttavi", MouseDown, RisultatoOttavi_MouseDown),
        WIRE("RisultatoOttavi", MouseUp, RisultatoOttavi_MouseUp),
        WIRE("RisultatoOttavi", GotFocus, RisultatoOttavi_GotFocus),
        WIRE("RisultatoOttavi", TextChange, RisultatoOttavi_TextChange),
        WIRE("TestoDatatabellone", Open, TestoDatatabellone_Open),
        WIRE("BandieraQuarti", Paint, BandieraQuarti_Paint),
        WIRE("QuartiSquadra", Open, QuartiSquadra_Open),
        WIRE("RisultatoQuarti", Open, RisultatoQuarti_Open),
        WIRE("RisultatoQuarti", GotFocus, RisultatoQuarti_GotFocus),
        WIRE("RisultatoQuarti", MouseUp, RisultatoQuarti_MouseUp),
        WIRE("RisultatoQuarti", MouseDown, RisultatoQuarti_MouseDown),
        WIRE("RisultatoQuarti", TextChange, RisultatoQuarti_TextChange),
        WIRE("BandieraSemiFinali", Paint, BandieraSemiFinali_Paint),
        WIRE("SemifinaleSquadra", Open, SemifinaleSquadra_Open),
        WIRE("RisultatoSemiFinali", Open, RisultatoSemiFinali_Open),
        WIRE("RisultatoSemiFinali", GotFocus, RisultatoSemiFinali_GotFocus),
        WIRE("RisultatoSemiFinali", MouseDown, RisultatoSemiFinali_MouseDown),
        WIRE("RisultatoSemiFinali", MouseUp, RisultatoSemiFinali_MouseUp),
        WIRE("RisultatoSemiFinali", TextChange, RisultatoSemiFinali_TextChange),
        WIRE("BandieraFinale", Paint, BandieraFinale_Paint),
        WIRE("FinaleSquadra", Open, FinaleSquadra_Open),
        WIRE("RisultatoFinale", Open, RisultatoFinale_Open),
        WIRE("RisultatoFinale", GotFocus, RisultatoFinale_GotFocus),
        WIRE("RisultatoFinale", MouseDown, RisultatoFinale_MouseDown),
        WIRE("RisultatoFinale", MouseUp, RisultatoFinale_MouseUp),
        WIRE("RisultatoFinale", TextChange, RisultatoFinale_TextChange),
        WIRE("Canvas1", Paint, Canvas1_Paint),
        WIRE("Canvas2", Paint, Canvas2_Paint),
        WIRE("Canvas3", Paint, Canvas3_Paint),
        WIRE("BandieraTerzo", Paint, BandieraTerzo_Paint),
        WIRE("TerzoSquadra", Open, TerzoSquadra_Open),
        WIRE("RisultatoTerzo", Open, RisultatoTerzo_Open),
        WIRE("RisultatoTerzo", GotFocus, RisultatoTerzo_GotFocus),
        WIRE("RisultatoTerzo", MouseDown, RisultatoTerzo_MouseDown),
        WIRE("RisultatoTerzo", MouseUp, RisultatoTerzo_MouseUp),
        WIRE("RisultatoTerzo", TextChange, RisultatoTerzo_TextChange),
        WIRE("StaticText8", Open, StaticText8_Open),
        WIRE("BandieraClassifica", Paint, BandieraClassifica_Paint),
        WIRE("ClassificaSquadra", Open, ClassificaSquadra_Open),
        WIRE("StaticText3", Open, StaticText3_Open),
        WIRE("StaticText1", Open, StaticText1_Open),
        WIRE("Canvas4", Paint, Canvas4_Paint),

        // Statistics page.
        WIRE("MenuTipoStat", Open, MenuTipoStat_Open),
        WIRE("MenuTipoStat", Change, MenuTipoStat_Change),
        WIRE("StaticText22", Open, StaticText22_Open),
        WIRE("StaticText23", Open, StaticText23_Open),
        WIRE("TastoEsportaTXT", Open, TastoEsportaTXT_Open),
        WIRE("TastoEsportaTXT", Action, TastoEsportaTXT_Action),
        WIRE("TastoEsportaHTML", Open, TastoEsportaHTML_Open),
        WIRE("TastoEsportaHTML", Action, TastoEsportaHTML_Action),
        WIRE("StaticText56", Open, StaticText56_Open),
        WIRE("StaticText11", Open, StaticText11_Open),
        WIRE("StaticText2", Open, StaticText2_Open),
        WIRE("StaticText18", Open, StaticText18_Open),
        WIRE("StaticText19", Open, StaticText19_Open),
        WIRE("StaticText26", Open, StaticText26_Open),
        WIRE("StaticText27", Open, StaticText27_Open),
        WIRE("StaticText28", Open, StaticText28_Open),
        WIRE("StaticText20", Open, StaticText20_Open),
        WIRE("StaticText21", Open, StaticText21_Open),
        WIRE("StaticText12", Open, StaticText12_Open),
        WIRE("StaticText13", Open, StaticText13_Open),
        WIRE("StaticText14", Open, StaticText14_Open),
        WIRE("StaticText15", Open, StaticText15_Open),
        WIRE("StaticText16", Open, StaticText16_Open),
        WIRE("StaticText17", Open, StaticText17_Open),
        WIRE("BandieraStat", Paint, BandieraStat_Paint),
        WIRE("TestoSquadraStat", Open, TestoSquadraStat_Open),
        WIRE("ColoreLegenda", Open, ColoreLegenda_Open),
        WIRE("Legenda", Open, Legenda_Open),
        WIRE("GroupBox3", Open, GroupBox3_Open),

        // Schedule page.
        WIRE("StaticText4", Open, StaticText4_Open),
        WIRE("ListBoxCalendario", CompareRows, ListBoxCalendario_CompareRows),
        WIRE("ListBoxCalendario", CellTextPaint, ListBoxCalendario_CellTextPaint),
        WIRE("ListBoxCalendario", CellClick, ListBoxCalendario_CellClick),
        WIRE("ListBoxCalendario", CellBackgroundPaint, ListBoxCalendario_CellBackgroundPaint),
        WIRE("ListBoxCalendario", Open, ListBoxCalendario_Open),
        WIRE("PopupMenuFiltroCalendario", Open, PopupMenuFiltroCalendario_Open),
        WIRE("PopupMenuFiltroCalendario", Change, PopupMenuFiltroCalendario_Change),
    };
    // The table is static, so the reference stays valid after the call and callers need no copy.
    return table;
}
