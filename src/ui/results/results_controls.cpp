/*
 * Gives the results logic access to the main window's controls without it having to know their
 * names. The constructor looks up the captions, goal fields and flags once and keeps the pointers,
 * so the window must have built those controls by then. The surface methods read and write through
 * these pointers, while the tab-switch methods pass their calls on to the window or to the current
 * App. A control that wasn't found is tolerated throughout: reads give an empty text or -1, and
 * writes do nothing.
 */
#include "ui/results/results_controls.h"

#include "core/data/app.h"
#include "core/results/page_rules.h"
#include "ui/main_window/control_names.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/window1.h"

#include <QKeyEvent>

namespace {

void setPixelSize(QWidget* w, int size) {
    // Setting a font costs a new layout and repaint even when nothing changes, so an equal size is
    // skipped. A font sized in points reports -1 and therefore gets its pixel size here.
    if (!w || w->font().pixelSize() == size)
        return;
    QFont f = w->font();
    f.setPixelSize(size);
    w->setFont(f);
}

} // namespace

ResultsControls::ResultsControls(Window1& window) : QObject(&window), m_window(window) {
    for (int r = 0; r < DatabaseLayout::kRoundCount; ++r) {
        const DatabaseLayout::Round round = static_cast<DatabaseLayout::Round>(r);
        const RoundControlNames& names = controlNames(round);
        for (int i = 0; i < DatabaseLayout::roundFieldCount(round); ++i) {
            // Flattens round and position into one index shared by the three arrays. The accessors
            // below use the same mapping, so a caption, its goals and its flag stay together.
            const int k = DatabaseLayout::goalIndex(round, i);
            m_captions[k] = window.control<StaticText>(QString::fromLatin1(names.caption), i);
            m_goals[k] = window.control<EditField>(QString::fromLatin1(names.goals), i);
            m_flags[k] = window.control(QString::fromLatin1(names.flag), i);
        }
    }
    for (int i = 0; i < 3; ++i) {
        m_ranks[i] = window.control<StaticText>(QStringLiteral("ClassificaSquadra"), i);
        m_rankFlags[i] = window.control(QStringLiteral("BandieraClassifica"), i);
    }

    // Two characters for typing only: a longer stored or downloaded goal is shown whole, so the next save
    // keeps it as it is.
    for (EditField* field : m_goals) {
        if (!field)
            continue;
        field->setMaxLength(32767);
        // Returns true for a key the field must refuse. Combinations with Control or Meta give
        // false, so shortcuts such as copy and paste still work. The selection length is passed
        // too because typing replaces the selected text: a full field can take a new digit when
        // its content is selected.
        field->keyFilter = [field](const QKeyEvent& key) {
            return !(key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
                   !PageRules::knockoutKeyAccepted(key.text(), int(field->text().size()),
                                                   int(field->selectedText().size()));
        };
    }
    // The group buttons are reached with Tab, A to H, and pressed with Space or Return.
    for (int i = 0; i < 8; ++i)
        if (auto* button = window.control<Canvas>(QStringLiteral("TastoGruppo"), i))
            button->setKeyboardButton(true);
    // Any edit of a group goal by the user (paste, cut, undo included) is an unsaved change.
    for (int i = 0; i < 12; ++i) {
        if (auto* field = window.control<EditField>(QStringLiteral("Risultato"), i))
            field->userEdited = [] {
                // App is looked up at the moment of the edit instead of being captured, so the
                // callback holds no pointer that could go stale.
                if (App* app = App::current())
                    PageRules::markGroupGoalsChanged(*app);
            };
    }
}

// --- Bracket::KnockoutSurface -------------------------------------------------------------------

QString ResultsControls::caption(DatabaseLayout::Round r, int i) const {
    const StaticText* c = m_captions[DatabaseLayout::goalIndex(r, i)];
    return c ? c->text() : QString();
}

void ResultsControls::setCaption(DatabaseLayout::Round r, int i, const QString& text) {
    if (StaticText* c = m_captions[DatabaseLayout::goalIndex(r, i)])
        setControlText(c, text);
}

void ResultsControls::setCaptionSize(DatabaseLayout::Round r, int i, int size) {
    setPixelSize(m_captions[DatabaseLayout::goalIndex(r, i)], size);
}

void ResultsControls::setCaptionColour(DatabaseLayout::Round r, int i, Bracket::Rgb colour) {
    StaticText* c = m_captions[DatabaseLayout::goalIndex(r, i)];
    const QColor qc(colour.r, colour.g, colour.b);
    // Compared with the colour already in the palette first, so refreshing the bracket doesn't
    // restyle captions that are unchanged.
    if (c && c->palette().color(QPalette::WindowText) != qc)
        c->setTextColor(qc);
}

QString ResultsControls::goals(DatabaseLayout::Round r, int i) const {
    // Gives the field's present text, which includes typing that has not been saved yet.
    const EditField* f = m_goals[DatabaseLayout::goalIndex(r, i)];
    return f ? f->text() : QString();
}

void ResultsControls::setGoalTextSize(DatabaseLayout::Round r, int i, int size) {
    setPixelSize(m_goals[DatabaseLayout::goalIndex(r, i)], size);
}

void ResultsControls::setRank(int i, const QString& text) {
    // The index goes straight into an array of three, so i must be 0, 1 or 2; only a missing
    // control is caught, not a wrong index.
    if (StaticText* c = m_ranks[i])
        setControlText(c, text);
}

void ResultsControls::repaintFlag(DatabaseLayout::Round r, int i) {
    if (QWidget* f = m_flags[DatabaseLayout::goalIndex(r, i)])
        f->update();
}

void ResultsControls::repaintRankFlag(int i) {
    if (QWidget* f = m_rankFlags[i])
        f->update();
}

void ResultsControls::repaintOttaviFlagColumn() {
    for (int i = 0; i < 16; ++i)
        repaintFlag(DatabaseLayout::Round::Ottavi, i);
}

// --- TabSwitch::Host ----------------------------------------------------------------------------

void ResultsControls::convertiOrarioIncontri() {
    m_window.ConvertiOrarioIncontri();
}

void ResultsControls::aggiornaDatiGruppo() {
    if (App* app = App::current())
        app->AggiornaDatiGruppo(app->GruppoAttivo);
}

void ResultsControls::aggiornaRisultatiTabellone() {
    if (App* app = App::current())
        app->AggiornaRisultatiTabellone();
}

void ResultsControls::aggiornaTabellone() {
    m_window.AggiornaTabellone();
}

void ResultsControls::disegnaTabellaSquadreStat() {
    if (App* app = App::current())
        app->DisegnaTabellaSquadreStat();
}

void ResultsControls::enableMenuTipoStat() {
    if (QWidget* popup = m_window.control(QStringLiteral("MenuTipoStat")))
        popup->setEnabled(true);
}

int ResultsControls::menuTipoStatIndex() const {
    const auto* popup = m_window.control<PopupMenu>(QStringLiteral("MenuTipoStat"));
    // A missing popup gives -1, a value AggiornaStatistiche treats as no kind chosen.
    return popup ? popup->listIndex() : -1;
}

void ResultsControls::selectMenuTipoStat(int row) {
    if (auto* popup = m_window.control<PopupMenu>(QStringLiteral("MenuTipoStat")))
        popup->setListIndex(row);
}

void ResultsControls::aggiornaStatistiche() {
    m_window.AggiornaStatistiche();
}

void ResultsControls::reselectScheduleFilter() {
    if (auto* popup = m_window.control<PopupMenu>(QStringLiteral("PopupMenuFiltroCalendario")))
        popup->setListIndex(popup->listIndex());
}

QString ResultsControls::ottaviSquadra(int i) const {
    // Takes the team from the caption on screen, so the bracket must have been filled before this
    // is asked.
    return caption(DatabaseLayout::Round::Ottavi, i);
}
