#pragma once
// The whole knockout page in memory, driven by the program's own Bracket::Cascade: the bracket tests and
// benchmarks evaluate brackets on it without a window, and check the window against it.
#include "core/data/database_layout.h"
#include "core/results/bracket_cascade.h"

#include <QString>
#include <array>
#include <vector>

namespace Bracket {

// Every caption with its look, the 32 goals, the three ranks and how often each flag was asked to repaint.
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
    std::array<Slot, 32> cells; // by goalIndex(round, i)
    std::array<QString, 3> ranks;
    std::array<int, 3> rankRepaints{};
    int columnRepaints = 0;

    Slot& at(DatabaseLayout::Round r, int i) { return cells[DatabaseLayout::goalIndex(r, i)]; }
    const Slot& at(DatabaseLayout::Round r, int i) const { return cells[DatabaseLayout::goalIndex(r, i)]; }

    QString caption(DatabaseLayout::Round r, int i) const override { return at(r, i).caption; }
    void setCaption(DatabaseLayout::Round r, int i, const QString& text) override { at(r, i).caption = text; }
    void setCaptionSize(DatabaseLayout::Round r, int i, int size) override { at(r, i).size = size; }
    void setCaptionColour(DatabaseLayout::Round r, int i, Rgb colour) override { at(r, i).colour = colour; }
    QString goals(DatabaseLayout::Round r, int i) const override { return at(r, i).goals; }
    void setGoalTextSize(DatabaseLayout::Round r, int i, int size) override { at(r, i).goalSize = size; }
    void setRank(int i, const QString& text) override { ranks[i] = text; }
    void repaintFlag(DatabaseLayout::Round r, int i) override { ++at(r, i).repaints; }
    void repaintRankFlag(int i) override { ++rankRepaints[i]; }
    void repaintOttaviFlagColumn() override { ++columnRepaints; }
};

// What a whole-bracket evaluation starts from: the 32 stored group places (group g = 0..7 place k = 0..3 at
// 4g + k) and the 32 goal texts by goalIndex.
struct Snapshot {
    std::array<QString, 32> places;
    std::array<QString, 32> goals;
};

// The application state a cascade reads and raises, held here instead of in App: the flags, the
// placeholders and the database lines the round of 16 is seeded from.
struct LocalState {
    explicit LocalState(Texts placeholders)
        : texts(std::move(placeholders)), riga(DatabaseLayout::kDatabaseLines + 1) {
        env.datiTabelloneModificati = &datiTabellone;
        env.statisticheDaAggiornare = &statistiche;
        env.datiModificati = &modificati;
        env.sospendi = &sospendi;
        env.albero = &albero;
        env.daStabilire = &texts.daStabilire;
        env.pareggio = &texts.pareggio;
        env.riga = riga.data();
    }
    LocalState(const LocalState&) = delete;
    LocalState& operator=(const LocalState&) = delete;

    void setPlaces(const Snapshot& s) {
        for (int g = 0; g < 8; ++g)
            for (int k = 0; k < 4; ++k)
                riga[DatabaseLayout::placeLine(g + 1, k)] = s.places[4 * g + k];
    }

    Texts texts;
    std::vector<QString> riga;
    bool datiTabellone = false, statistiche = false, modificati = false, sospendi = false, albero = true;
    Env env;
};

// Seeds the board from the places and re-evaluates the whole tree, as a fresh window does at its first
// knockout visit. Starting from an earlier board keeps the looks that the path leaves untouched.
inline Board evaluate(const Snapshot& snapshot, const Texts& texts, Board start = Board()) {
    LocalState state(texts);
    state.setPlaces(snapshot);
    for (int k = 0; k < 32; ++k)
        start.cells[k].goals = snapshot.goals[k];
    Cascade(state.env, start).aggiornaTabellone();
    return start;
}

} // namespace Bracket
