// Handlers that finish the layout: English captions and moves, the flag and picture painters, and
// the handlers whose whole job is to leave the control's default behaviour alone.
#include "core/results/page_rules.h"
#include "ui/main_window/window1.h"

#include "core/data/app.h"
#include "ui/assets/picture_catalogue.h"
#include "ui/main_window/control_names.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/layout_table.h"

#include <QHeaderView>
#include <QPainter>

namespace {

// False when no App exists yet, so callers fall back to the design captions and never dereference
// a null App.
bool english() {
    const App* app = App::current();
    return app && app->isEnglish();
}

// Joins the four page tables on the first call and then searches them linearly by name and index.
// The first match wins, so a pair repeated in a later table is never reached. The returned pointer
// stays valid because the static vector is not changed after it is built; null means there is no
// English row for that control.
const EnglishRow* findEnglish(const QString& name, int index) {
    static const std::vector<EnglishRow> all = [] {
        std::vector<EnglishRow> e;
        for (auto* table :
             {&groupsPageEnglish, &knockoutPageEnglish, &statisticsPageEnglish, &schedulePageEnglish}) {
            const std::vector<EnglishRow> rows = (*table)();
            e.insert(e.end(), rows.begin(), rows.end());
        }
        return e;
    }();
    for (const EnglishRow& e : all)
        if (e.name == name && e.index == index)
            return &e;
    return nullptr;
}

// Takes the name of the caption controls from the round's name table, so a flag painter and the
// rest of the knockout code refer to the same controls.
QString captionsOf(DatabaseLayout::Round r) {
    return QString::fromLatin1(controlNames(r).caption);
}

// Draws at the canvas origin in the picture's own size. A name without a picture leaves the canvas
// as it is.
void drawPicture(QPainter& g, const QString& name) {
    if (const QPixmap* pix = Pictures::get(name))
        g.drawPixmap(0, 0, *pix);
}

} // namespace

// Applies one English row to one control and does nothing in the other language. The moves are
// relative to the current geometry, so it must run once per control: a row with dLeft -5 run twice
// would shift the control by 10 pixels. That is why it is called from Open handlers.
void Window1::applyEnglish(const QString& name, int index) {
    if (!english())
        return;
    const EnglishRow* e = findEnglish(name, index);
    QWidget* c = control(name, index);
    if (!e || !c)
        return;
    // An empty text means the row only moves or resizes the control and keeps its design caption.
    if (!e->text.isEmpty()) {
        if (auto* popup = qobject_cast<PopupMenu*>(c)) {
            // The English rows replace the design rows in the same order; no row is chosen.
            popup->removeAllRows();
            // For a popup the row's text is a tab-separated list, so "A\tB" becomes two rows, A
            // and B, in that order.
            for (const QString& row : e->text.split(QLatin1Char('\t')))
                popup->addRow(row);
        } else {
            setControlText(c, e->text);
        }
    }
    if (e->dLeft != 0)
        c->move(c->x() + e->dLeft, c->y());
    if (e->dWidth != 0)
        c->resize(c->width() + e->dWidth, c->height());
}

// Finds the flag from what the caption control shows at the moment of painting, so no separate
// team state is kept. After a caption changes, its flag is right only once the flag canvas has
// been painted again.
void Window1::paintFlagOf(QPainter& g, const QString& captionName, int index) {
    // Immagine is a member shared by all the flag painters. Clearing it first keeps a caption
    // without a flag from drawing the flag of the previous canvas.
    Immagine = nullptr;
    const App* app = App::current();
    const QString caption = controlText(control(captionName, index));
    if (app) {
        const QString picture = app->AssegnaBandiera(caption);
        // An empty picture name means the caption has no flag, and the lookup is skipped.
        if (!picture.isEmpty())
            Immagine = Pictures::get(picture);
    }
    if (Immagine)
        g.drawPixmap(0, 0, *Immagine);
}

// --- Tab panel ----------------------------------------------------------------------------------

void Window1::TabPanel1_Open() {
    if (!english())
        return;
    // The position in this list is the tab value passed to setCaption, 0 to 3, so the order must
    // follow the order of the tabs. The first two go through fromUtf8 because the degree sign is
    // not ASCII.
    const QStringList captions = {QString::fromUtf8("1° Stage - Groups"),
                                  QString::fromUtf8("2° Stage - Table"), QStringLiteral("Statistics"),
                                  QStringLiteral("Schedule")};
    for (int value = 0; value < captions.size(); ++value)
        m_tabPanel->setCaption(value, captions[value]);
}

// --- Groups page --------------------------------------------------------------------------------

void Window1::TestoPrimo_Open() {
    applyEnglish(QStringLiteral("TestoPrimo"));
}
void Window1::TestoSecondo_Open() {
    applyEnglish(QStringLiteral("TestoSecondo"));
}
void Window1::TestoTerzo_Open() {
    applyEnglish(QStringLiteral("TestoTerzo"));
}
void Window1::TestoQuarto_Open() {
    applyEnglish(QStringLiteral("TestoQuarto"));
}
// Each index is looked up as a row of its own; an index without a row keeps its design state.
void Window1::MenuClassifica_Open(int index) {
    applyEnglish(QStringLiteral("MenuClassifica"), index);
}
void Window1::GroupBox1_Open() {
    applyEnglish(QStringLiteral("GroupBox1"));
}

void Window1::GroupBox2_Open() {
    // Narrower by one pixel in both languages.
    if (QWidget* box = control(QStringLiteral("GroupBox2")))
        box->resize(box->width() - 1, box->height());
    // Runs after the narrowing, and its width change adds to it: a box 200 wide with a dWidth of
    // 10 goes to 199 and then to 209.
    applyEnglish(QStringLiteral("GroupBox2"));
}

void Window1::TestoDifferenzaFuso_Open(int index) {
    applyEnglish(QStringLiteral("TestoDifferenzaFuso"), index);
}

// The picture depends on the button's index and on the active group, so a change of GruppoAttivo
// shows only after the buttons are painted again. Without an App the active group counts as 0.
void Window1::TastoGruppo_Paint(int index, QPainter& g) {
    const App* app = App::current();
    drawPicture(g, PageRules::groupButtonPicture(index, app ? app->GruppoAttivo : 0));
}

// Flags and team captions are numbered differently on this page, so the flag's index is translated
// before the caption is read.
void Window1::Bandiera_Paint(int index, QPainter& g) {
    paintFlagOf(g, QStringLiteral("Testo"), PageRules::bandieraTestoIndex(index));
}

void Window1::ImmaginePallone_Paint(int, QPainter& g) {
    drawPicture(g, QStringLiteral("Pallone"));
}

// These bodies are empty but must stay defined, since the wiring table takes their addresses.
void Window1::Testo_Open(int) {}
void Window1::Risultato_Open(int) {}
bool Window1::Risultato_MouseDown(int, int, int) {
    return false;
}
void Window1::Risultato_MouseUp(int, int, int) {}
void Window1::tastoImpostaFuso_Open(int) {}

// --- Knockout page ------------------------------------------------------------------------------

void Window1::Sfondo_Open(int index) {
    if (auto* box = control<RectangleControl>(QStringLiteral("Sfondo"), index))
        box->setFillColor(Qt::white);
}

// Feeds the caption set by the design through the date rule for the current language, so it has to
// run while that design text is still in place. It does not use the English tables.
void Window1::TestoDatatabellone_Open(int index) {
    QWidget* c = control(QStringLiteral("TestoDatatabellone"), index);
    if (!c)
        return;
    const QString design = controlText(c);
    const QString caption = PageRules::knockoutDateCaption(index, design, App::current()->AppLanguage);
    // The control is written only when the rule really changed the text.
    if (caption != design)
        setControlText(c, caption);
}

void Window1::StaticText8_Open() {
    applyEnglish(QStringLiteral("StaticText8"));
}
void Window1::StaticText3_Open() {
    applyEnglish(QStringLiteral("StaticText3"));
}
void Window1::StaticText1_Open() {
    applyEnglish(QStringLiteral("StaticText1"));
}

// In the knockout rounds a flag and its caption share the same index, so no translation is needed
// as on the groups page.
void Window1::BandieraOttavi_Paint(int index, QPainter& g) {
    paintFlagOf(g, captionsOf(DatabaseLayout::Round::Ottavi), index);
}
void Window1::BandieraQuarti_Paint(int index, QPainter& g) {
    paintFlagOf(g, captionsOf(DatabaseLayout::Round::Quarti), index);
}
void Window1::BandieraSemiFinali_Paint(int index, QPainter& g) {
    paintFlagOf(g, captionsOf(DatabaseLayout::Round::SemiFinali), index);
}
void Window1::BandieraFinale_Paint(int index, QPainter& g) {
    paintFlagOf(g, captionsOf(DatabaseLayout::Round::Finale), index);
}
void Window1::BandieraTerzo_Paint(int index, QPainter& g) {
    paintFlagOf(g, captionsOf(DatabaseLayout::Round::Terzo), index);
}
// The final ranking is not one of the rounds, so its caption name is given directly.
void Window1::BandieraClassifica_Paint(int index, QPainter& g) {
    paintFlagOf(g, QStringLiteral("ClassificaSquadra"), index);
}

// The four canvases show fixed pictures that depend on neither language nor results.
void Window1::Canvas1_Paint(QPainter& g) {
    drawPicture(g, QStringLiteral("LineeOttaviQuarti"));
}
void Window1::Canvas2_Paint(QPainter& g) {
    drawPicture(g, QStringLiteral("LineeQuartiSemiFinali"));
}
void Window1::Canvas3_Paint(QPainter& g) {
    drawPicture(g, QStringLiteral("LineeSemiFinaleFinale"));
}
void Window1::Canvas4_Paint(QPainter& g) {
    drawPicture(g, QStringLiteral("CoppadelMondo"));
}

void Window1::OttaviSquadra_Open(int) {}
void Window1::QuartiSquadra_Open(int) {}
void Window1::SemifinaleSquadra_Open(int) {}
void Window1::FinaleSquadra_Open(int) {}
void Window1::TerzoSquadra_Open(int) {}
void Window1::ClassificaSquadra_Open(int) {}

// The score fields leave clicks to the field's own handling.
void Window1::RisultatoOttavi_Open(int) {}
bool Window1::RisultatoOttavi_MouseDown(int, int, int) {
    return false;
}
void Window1::RisultatoOttavi_MouseUp(int, int, int) {}
void Window1::RisultatoQuarti_Open(int) {}
bool Window1::RisultatoQuarti_MouseDown(int, int, int) {
    return false;
}
void Window1::RisultatoQuarti_MouseUp(int, int, int) {}
void Window1::RisultatoSemiFinali_Open(int) {}
bool Window1::RisultatoSemiFinali_MouseDown(int, int, int) {
    return false;
}
void Window1::RisultatoSemiFinali_MouseUp(int, int, int) {}
void Window1::RisultatoFinale_Open(int) {}
bool Window1::RisultatoFinale_MouseDown(int, int, int) {
    return false;
}
void Window1::RisultatoFinale_MouseUp(int, int, int) {}
void Window1::RisultatoTerzo_Open(int) {}
bool Window1::RisultatoTerzo_MouseDown(int, int, int) {
    return false;
}
void Window1::RisultatoTerzo_MouseUp(int, int, int) {}

// --- Statistics page ----------------------------------------------------------------------------

void Window1::MenuTipoStat_Open() {
    applyEnglish(QStringLiteral("MenuTipoStat"));
}
void Window1::StaticText22_Open() {
    applyEnglish(QStringLiteral("StaticText22"));
}
void Window1::StaticText23_Open() {
    applyEnglish(QStringLiteral("StaticText23"));
}
void Window1::TastoEsportaTXT_Open() {
    applyEnglish(QStringLiteral("TastoEsportaTXT"));
}
// "HTML ..." serves both languages.
void Window1::TastoEsportaHTML_Open() {}

void Window1::StaticText56_Open() {
    applyEnglish(QStringLiteral("StaticText56"));
}
// "Pt" serves both languages.
void Window1::StaticText11_Open() {}
void Window1::StaticText2_Open() {
    applyEnglish(QStringLiteral("StaticText2"));
}
void Window1::StaticText18_Open() {
    applyEnglish(QStringLiteral("StaticText18"));
}
void Window1::StaticText19_Open() {
    applyEnglish(QStringLiteral("StaticText19"));
}
void Window1::StaticText26_Open() {
    applyEnglish(QStringLiteral("StaticText26"));
}
void Window1::StaticText27_Open() {
    applyEnglish(QStringLiteral("StaticText27"));
}
void Window1::StaticText28_Open() {
    applyEnglish(QStringLiteral("StaticText28"));
}
void Window1::StaticText20_Open() {
    applyEnglish(QStringLiteral("StaticText20"));
}
// No English row is applied here, so the design caption stays in both languages.
void Window1::StaticText21_Open() {}
void Window1::StaticText12_Open() {
    applyEnglish(QStringLiteral("StaticText12"));
}
void Window1::StaticText13_Open() {
    applyEnglish(QStringLiteral("StaticText13"));
}
void Window1::StaticText14_Open() {
    applyEnglish(QStringLiteral("StaticText14"));
}
void Window1::StaticText15_Open() {
    applyEnglish(QStringLiteral("StaticText15"));
}
void Window1::StaticText16_Open() {
    applyEnglish(QStringLiteral("StaticText16"));
}
void Window1::StaticText17_Open() {
    applyEnglish(QStringLiteral("StaticText17"));
}

// Follows the caption at the same index, so reordering the teams in the statistics means
// repainting these flags too.
void Window1::BandieraStat_Paint(int index, QPainter& g) {
    paintFlagOf(g, QStringLiteral("TestoSquadraStat"), index);
}

void Window1::TestoSquadraStat_Open(int) {}

void Window1::ColoreLegenda_Open(int index) {
    applyEnglish(QStringLiteral("ColoreLegenda"), index);
}
void Window1::Legenda_Open(int index) {
    applyEnglish(QStringLiteral("Legenda"), index);
}
void Window1::GroupBox3_Open() {
    applyEnglish(QStringLiteral("GroupBox3"));
}

// --- Schedule page ------------------------------------------------------------------------------

void Window1::StaticText4_Open() {
    applyEnglish(QStringLiteral("StaticText4"));
}

// Sets up the columns, the row height and the font, then the English headings, and sorts at the
// end.
void Window1::ListBoxCalendario_Open() {
    auto* list = control<Listbox>(QStringLiteral("ListBoxCalendario"));
    if (!list)
        return;
    // The position in the array is the column number; its size and the loop bound below must
    // change together with the column count.
    const Qt::Alignment alignments[7] = {Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignHCenter,
                                         Qt::AlignHCenter, Qt::AlignLeft,    Qt::AlignLeft};
    for (int c = 0; c < 7; ++c)
        list->setColumnAlignment(c, alignments[c]);
    // The team texts keep clear of the flags at the cells' inner ends.
    list->setColumnOffset(2, -28);
    // The signs follow the alignment: column 2 is right-aligned and moves left by 28, column 5 is
    // left-aligned and moves right by 30.
    list->setColumnOffset(5, 30);
    list->verticalHeader()->setDefaultSectionSize(23);
    QFont font = list->font();
    // A size in pixels keeps the text in proportion to the 23-pixel rows whatever the screen's
    // point scaling.
    font.setPixelSize(11);
    list->setFont(font);
    // Columns 0, 3 and 4 are not renamed and keep their design headings.
    if (english()) {
        list->setHeading(1, QStringLiteral("Date - Time"));
        list->setHeading(2, QStringLiteral("Team"));
        list->setHeading(5, QStringLiteral("Team"));
        list->setHeading(6, QStringLiteral("Location"));
    }
    // Column 1 is the one headed "Date - Time" in English, so the list opens in ascending order of
    // that column.
    list->sortRows(1, Qt::AscendingOrder);
}

// Gives the same answer for every cell, whatever the row, column or position; unlike the score
// fields' handlers it returns true.
bool Window1::ListBoxCalendario_CellClick(int, int, int, int) {
    return true;
}
