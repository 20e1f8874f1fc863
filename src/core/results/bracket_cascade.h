#pragma once
// The knockout bracket's propagation: seeding the round of 16 and carrying each decided match up to the
// final ranking. It works on the bracket through KnockoutSurface, so the same code drives the main
// window's controls and the tests' in-memory board.
#include "core/results/bracket_rules.h"

#include <QString>

class App;

namespace Bracket {

// The controls of the knockout page as the propagation sees them. Team captions of Round::Terzo and
// Round::Finale are TerzoSquadra and FinaleSquadra; ranks are ClassificaSquadra(0..2).
class KnockoutSurface {
public:
    virtual ~KnockoutSurface() = default;
    virtual QString caption(DatabaseLayout::Round r, int i) const = 0;
    virtual void setCaption(DatabaseLayout::Round r, int i, const QString& text) = 0;
    virtual void setCaptionSize(DatabaseLayout::Round r, int i, int size) = 0;
    virtual void setCaptionColour(DatabaseLayout::Round r, int i, Rgb colour) = 0;
    virtual QString goals(DatabaseLayout::Round r, int i) const = 0;
    virtual void setGoalTextSize(DatabaseLayout::Round r, int i, int size) = 0;
    virtual void setRank(int i, const QString& text) = 0;
    virtual void repaintFlag(DatabaseLayout::Round r, int i) = 0;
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
    void goalChanged(DatabaseLayout::Round r, int i);
    // Seeds the round of 16 from the stored places and decides it again (fully, or restyling only
    // while the whole tree need not be re-evaluated).
    void aggiornaTabellone();

private:
    Texts texts() const { return {*m_env.daStabilire, *m_env.pareggio}; }
    void decideRound(DatabaseLayout::Round r, int m);
    void decideEnd(DatabaseLayout::Round r);

    Env m_env;
    KnockoutSurface& m_surface;
};

} // namespace Bracket
