/*
 * Implements two interfaces with one QObject: the bracket cascade reads and writes captions,
 * goals, ranks and flags through it, and the page switch runs the window's handlers through it.
 * The cascade names a control by round and position, and the adapter turns that into a slot of a
 * flat pointer array. It keeps a reference to the window, so it must not outlive it.
 */
#pragma once
// The groups and knockout pages of the main window as the bracket propagation and the page switch see
// them: one adapter over the window's controls, with their pointers looked up once.
#include "core/results/bracket_cascade.h"
#include "core/results/tab_switch.h"

#include <QObject>
#include <array>

class App;
class EditField;
class StaticText;
class Window1;

class ResultsControls : public QObject, public Bracket::KnockoutSurface, public TabSwitch::Host {
public:
    explicit ResultsControls(Window1& window);

    // Each call makes a new cascade that works on this object; none is stored here between two
    // changes.
    Bracket::Cascade cascade(App& app) { return Bracket::Cascade(Bracket::Env::of(app), *this); }
    // The index is not checked here: the caller keeps i within the round's field count and tests
    // the result for null.
    EditField* goalField(DatabaseLayout::Round r, int i) const {
        return m_goals[DatabaseLayout::goalIndex(r, i)];
    }

    // --- Bracket::KnockoutSurface ---
    QString caption(DatabaseLayout::Round r, int i) const override;
    void setCaption(DatabaseLayout::Round r, int i, const QString& text) override;
    void setCaptionSize(DatabaseLayout::Round r, int i, int size) override;
    void setCaptionColour(DatabaseLayout::Round r, int i, Bracket::Rgb colour) override;
    QString goals(DatabaseLayout::Round r, int i) const override;
    void setGoalTextSize(DatabaseLayout::Round r, int i, int size) override;
    void setRank(int i, const QString& text) override;
    void repaintFlag(DatabaseLayout::Round r, int i) override;
    void repaintRankFlag(int i) override;
    void repaintOttaviFlagColumn() override;

    // --- TabSwitch::Host ---
    void convertiOrarioIncontri() override;
    void aggiornaDatiGruppo() override;
    void aggiornaRisultatiTabellone() override;
    void aggiornaTabellone() override;
    void disegnaTabellaSquadreStat() override;
    void enableMenuTipoStat() override;
    int menuTipoStatIndex() const override;
    void selectMenuTipoStat(int row) override;
    void aggiornaStatistiche() override;
    void reselectScheduleFilter() override;
    QString ottaviSquadra(int i) const override;

private:
    Window1& m_window;
    std::array<StaticText*, 32> m_captions{};
    // Two goal fields a match: 8 + 4 + 2 matches, the third place and the final make 16, hence 32
    // slots.
    std::array<EditField*, 32> m_goals{};
    std::array<QWidget*, 32> m_flags{};
    std::array<StaticText*, 3> m_ranks{};
    std::array<QWidget*, 3> m_rankFlags{};
};
