#pragma once
// The knockout bracket's propagation: seeding the round of 16 and carrying each decided match up to the
// final ranking. It works on the bracket through KnockoutSurface, so the same code drives the main
// window's controls and the in-memory board used for whole-bracket evaluations.
#include "core/results/bracket_rules.h"

#include <QString>
#include <array>

class App;

namespace Bracket {

// The controls of the knockout page as the propagation sees them. Team captions of Round::Terzo and
// Round::Finale are TerzoSquadra and FinaleSquadra; ranks are ClassificaSquadra(0..2).
class KnockoutSurface {
public:
    virtual ~KnockoutSurface() = default;
    virtual QString caption(Round r, int i) const = 0;
    virtual void setCaption(Round r, int i, const QString& text) = 0;
    virtual void setCaptionSize(Round r, int i, int size) = 0;
    virtual void setCaptionColour(Round r, int i, Rgb colour) = 0;
    virtual QString goals(Round r, int i) const = 0;
    virtual void setGoalTextSize(Round r, int i, int size) = 0;
    virtual void setRank(int i, const QString& text) = 0;
    virtual void repaintFlag(Round r, int i) = 0;
    virtual void repaintRankFlag(int i) = 0;
    virtual void repaintOttaviFlagColumn() = 0;
};

// The application state the propagation reads and raises; it points into App or into local storage.
struct Env {
    bool* datiTabelloneModificati = nullptr;
    bool* statisticheDaAggiornare = nullptr;
    bool* datiModificati = nullptr;
    bool* sospendi = nullptr;     // App.SospendiSensibilitaTabellone
    const bool* albero = nullptr; // App.AlberoTabelloneDaAggiornare
    const QString* daStabilire = nullptr;
    const QString* pareggio = nullptr;
    const QString* riga = nullptr; // riga[n] is database line n

    static Env of(App& app);
};

class Cascade {
public:
    Cascade(const Env& env, KnockoutSurface& surface) : m_env(env), m_surface(surface) {}

    // A goal field of round r changed (typed, loaded, or re-fired by the propagation).
    void goalChanged(Round r, int i);
    // Seeds the round of 16 from the stored places and decides it again (fully, or restyling only
    // while the whole tree need not be re-evaluated).
    void aggiornaTabellone();

private:
    Texts texts() const { return {*m_env.daStabilire, *m_env.pareggio}; }
    void decideRound(Round r, int m);
    void decideEnd(Round r);

    Env m_env;
    KnockoutSurface& m_surface;
};

// The whole knockout page in memory: every caption with its look, the 32 goals, the three ranks and how
// often each flag was asked to repaint.
struct Slot {
    QString caption;
    int size = kWinnerCaptionSize;
    Rgb colour = kBlack;
    QString goals;
    int goalSize = 12;
    int repaints = 0;
};

class Board : public KnockoutSurface {
public:
    Board();

    std::array<Slot, 32> cells; // by goalIndex(round, i)
    std::array<QString, 3> ranks;
    std::array<int, 3> rankRepaints{};
    int columnRepaints = 0;

    Slot& at(Round r, int i) { return cells[goalIndex(r, i)]; }
    const Slot& at(Round r, int i) const { return cells[goalIndex(r, i)]; }

    QString caption(Round r, int i) const override { return at(r, i).caption; }
    void setCaption(Round r, int i, const QString& text) override { at(r, i).caption = text; }
    void setCaptionSize(Round r, int i, int size) override { at(r, i).size = size; }
    void setCaptionColour(Round r, int i, Rgb colour) override { at(r, i).colour = colour; }
    QString goals(Round r, int i) const override { return at(r, i).goals; }
    void setGoalTextSize(Round r, int i, int size) override { at(r, i).goalSize = size; }
    void setRank(int i, const QString& text) override { ranks[i] = text; }
    void repaintFlag(Round r, int i) override { ++at(r, i).repaints; }
    void repaintRankFlag(int i) override { ++rankRepaints[i]; }
    void repaintOttaviFlagColumn() override { ++columnRepaints; }
};

// What a whole-bracket evaluation starts from: the 32 stored group places (group g = 0..7 place k = 0..3 at
// 4g + k) and the 32 goal texts by goalIndex.
struct Snapshot {
    std::array<QString, 32> places;
    std::array<QString, 32> goals;
};

// Seeds the board from the places and re-evaluates the whole tree, as a fresh window does at its first
// knockout visit. Starting from an earlier board keeps the looks that the path leaves untouched.
Board evaluate(const Snapshot& snapshot, const Texts& texts, Board start = Board());

} // namespace Bracket
