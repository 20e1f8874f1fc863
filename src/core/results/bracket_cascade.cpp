/*
 * Carries a change of one goal field through the later rounds of the bracket. goalChanged hands
 * the match to decideRound, which writes the winner into the next round and calls goalChanged for
 * that slot, until decideEnd fills the ranking. What to write comes from the decision functions;
 * this code applies it to the surface. The flag behind sospendi cuts the chain short, which
 * aggiornaTabellone uses to seed without deciding anew.
 */
#include "core/results/bracket_cascade.h"

#include "core/data/app.h"

namespace Bracket {

// Holds addresses and not copies, so the App must outlive the Env and everything built on it.
Env Env::of(App& app) {
    Env e;
    e.datiTabelloneModificati = &app.DatiTabelloneModificati;
    e.statisticheDaAggiornare = &app.StatisticheDaAggiornare;
    e.datiModificati = &app.DatiModificati;
    e.sospendi = &app.SospendiSensibilitaTabellone;
    e.albero = &app.AlberoTabelloneDaAggiornare;
    e.daStabilire = &app.DaStabilireTxt;
    e.pareggio = &app.MsgPareggioImpossibile;
    e.riga = app.Riga.data();
    return e;
}

namespace {

// The third-place match is no answer here, since decideRound fills it beside the final. Finale and
// Terzo do not get this far, because goalChanged sends them to decideEnd.
DatabaseLayout::Round nextRound(DatabaseLayout::Round r) {
    return r == DatabaseLayout::Round::Ottavi   ? DatabaseLayout::Round::Quarti
           : r == DatabaseLayout::Round::Quarti ? DatabaseLayout::Round::SemiFinali
                                                : DatabaseLayout::Round::Finale;
}

// Restores the suppression flag however the seeding ends.
class SuspendGuard {
public:
    // Restoring the earlier value, and not plain false, keeps a suspension already in force alive.
    SuspendGuard(bool* flag, bool active) : m_flag(flag), m_active(active), m_old(*flag) {
        if (m_active)
            *m_flag = true;
    }
    ~SuspendGuard() {
        if (m_active)
            *m_flag = m_old;
    }
    // A copy would write the flag back a second time, at the wrong moment.
    SuspendGuard(const SuspendGuard&) = delete;
    SuspendGuard& operator=(const SuspendGuard&) = delete;

private:
    bool* m_flag;
    bool m_active;
    bool m_old;
};

} // namespace

void Cascade::goalChanged(DatabaseLayout::Round r, int i) {
    *m_env.datiTabelloneModificati = true;
    *m_env.statisticheDaAggiornare = true;
    m_surface.setGoalTextSize(r, i, goalFieldTextSize(m_surface.goals(r, i)));
    // While suspended, the two flags above are still raised and the text size is set, but
    // datiModificati stays untouched and no match is decided.
    if (*m_env.sospendi)
        return;
    *m_env.datiModificati = true;
    if (r == DatabaseLayout::Round::Finale || r == DatabaseLayout::Round::Terzo)
        decideEnd(r);
    else
        decideRound(r, i / 2);
}

// Slots 2m and 2m + 1 meet in match m, and its winner takes slot m of the next round. Slots 10 and
// 11 of the round of 16 lead to quarterfinal slot 5, semifinal slot 2 and final slot 1.
void Cascade::decideRound(DatabaseLayout::Round r, int m) {
    const MatchDecision d =
        decideMatch(r, m_surface.goals(r, 2 * m), m_surface.goals(r, 2 * m + 1), m_surface.caption(r, 2 * m),
                    m_surface.caption(r, 2 * m + 1), texts());
    const DatabaseLayout::Round next = nextRound(r);
    const bool semi = r == DatabaseLayout::Round::SemiFinali;
    if (d.winnerSize)
        m_surface.setCaptionSize(next, m, *d.winnerSize);
    if (d.winnerColour)
        m_surface.setCaptionColour(next, m, *d.winnerColour);
    // Written whatever the outcome, so a name from an earlier decision does not linger.
    m_surface.setCaption(next, m, d.winner);
    if (semi)
        m_surface.setCaption(DatabaseLayout::Round::Terzo, m, d.loser);

    m_surface.repaintFlag(next, m);
    if (semi)
        m_surface.repaintFlag(DatabaseLayout::Round::Terzo, m);

    // Must follow the caption writes, because the next round's decision reads the names back from
    // the surface.
    goalChanged(next, m);
    if (semi)
        goalChanged(DatabaseLayout::Round::Terzo, m);
}

void Cascade::decideEnd(DatabaseLayout::Round r) {
    const bool final = r == DatabaseLayout::Round::Finale;
    const QString c0 = m_surface.caption(r, 0);
    const QString c1 = m_surface.caption(r, 1);
    const QString g0 = m_surface.goals(r, 0);
    const QString g1 = m_surface.goals(r, 1);
    const EndDecision d = final ? decideFinal(g0, g1, c0, c1, texts()) : decideThird(g0, g1, c0, c1, texts());
    if (d.colour0)
        m_surface.setCaptionColour(r, 0, *d.colour0);
    if (d.colour1)
        m_surface.setCaptionColour(r, 1, *d.colour1);
    if (final) {
        m_surface.setRank(0, d.rank0);
        m_surface.setRank(1, d.rank1);
        m_surface.repaintRankFlag(0);
        m_surface.repaintRankFlag(1);
    } else {
        // The winner arrives as rank0 of the decision but belongs in the third place of the
        // ranking, index 2.
        m_surface.setRank(2, d.rank0);
        m_surface.repaintRankFlag(2);
    }
}

void Cascade::aggiornaTabellone() {
    for (int i = 0; i < 16; ++i)
        m_surface.setCaption(DatabaseLayout::Round::Ottavi, i, m_env.riga[seedLine(i)]);
    m_surface.repaintOttaviFlagColumn();
    // The decision is taken once, so the suppression can never be left on.
    SuspendGuard guard(m_env.sospendi, !*m_env.albero);
    // One call per pair is enough to decide a match, as both slots lead to the same one.
    for (int i = 0; i < 16; i += 2)
        goalChanged(DatabaseLayout::Round::Ottavi, i);
}

} // namespace Bracket
