/*
 * Checks how a changed goal or group place spreads through the knockout bracket, both against a
 * second, plain evaluation and against cases worked out by hand. The oracle takes a Snapshot of
 * places and goals and decides each match once, round after round; the comparison then sets its
 * captions and ranks beside those of a Board. Rig joins a board with the flags the cascade reads
 * and sets: a goal is written to the board first and then announced, while changed places go in
 * through setPlaces(), followed by aggiornaTabellone(). A test that keeps its own Snapshot must
 * change it in step with the rig, or the two sides describe different tournaments.
 */
#include "../support/bracket_board.h"
#include "results_test_util.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>

using namespace Bracket;

namespace {

// Deciding each match once, in bracket order, straight from the written rules: the reference the nested
// propagation must agree with, in captions and ranks.
struct Oracle {
    // In each array, slots 2m and 2m+1 are the two sides of match m, and the winner of match m
    // takes slot m of the next array.
    std::array<QString, 16> r16;
    std::array<QString, 8> qf;
    std::array<QString, 4> sf;
    // Semi-final m sends its winner to fin[m] and its loser to third[m].
    std::array<QString, 2> fin, third;
    // Winner of the final, loser of the final, winner of the third-place match.
    std::array<QString, 3> ranks;
};

// Goals count by absolute value, so "-1" beats "0" and draws with "1".
double reading(const QString& g) {
    return std::fabs(TextRules::val(g));
}

// Placeholders are recognised in any case, because a stored place may hold one in capitals.
bool sameCI(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Works only from its arguments and never looks at a Board, so a mistake in the propagation cannot
// slip into the expected values.
Oracle oracle(const Snapshot& s, const Texts& t) {
    Oracle o;
    // A1-B2, C1-D2, E1-F2, G1-H2, then B1-A2, D1-C2, F1-E2, H1-G2.
    for (int i = 0; i < 16; ++i) {
        // The second half swaps the groups of each pair: slot 8 gives (8 - 8) ^ 1 = 1, group B,
        // place 0; slot 9 gives 0, group A, place 1. That is B1-A2. Only the first two of a
        // group's four places are used.
        const int group = i < 8 ? i : (i - 8) ^ 1;
        o.r16[i] = s.places[4 * group + i % 2];
    }
    // Decides one match. The order of the tests matters: a missing goal leaves both results empty,
    // equal goals make a draw even between unknown sides, and only then do the captions count. The
    // loser pointer is null except for the semi-finals.
    auto match = [&](bool firstRound, const QString& g0, const QString& g1, const QString& c0,
                     const QString& c1, QString& w, QString* l) {
        auto open = [&](const QString& c) {
            // An unfixed side blocks a win in each round. Empty and drawn captions block it only
            // after the first round, where they are results of earlier matches; in the round of 16
            // they come from the group places and pass on like a name.
            return sameCI(c, t.daStabilire) || (!firstRound && (c.isEmpty() || sameCI(c, t.pareggio)));
        };
        QString win, lose;
        if (g0.isEmpty() || g1.isEmpty()) {
        } else if (reading(g0) == reading(g1)) {
            win = lose = t.pareggio;
        } else if (!open(c0) && !open(c1)) {
            const bool firstWins = reading(g1) < reading(g0);
            win = firstWins ? c0 : c1;
            lose = firstWins ? c1 : c0;
        }
        // Written even when empty, so an undecided match clears the slot it feeds.
        w = win;
        if (l)
            *l = lose;
    };
    // The 32 goals lie in the order round of 16 (0-15), quarter-finals (16-23), semi-finals
    // (24-27), third place (28-29) and final (30-31).
    const auto& g = s.goals;
    for (int m = 0; m < 8; ++m)
        match(true, g[2 * m], g[2 * m + 1], o.r16[2 * m], o.r16[2 * m + 1], o.qf[m], nullptr);
    for (int m = 0; m < 4; ++m)
        match(false, g[16 + 2 * m], g[17 + 2 * m], o.qf[2 * m], o.qf[2 * m + 1], o.sf[m], nullptr);
    for (int m = 0; m < 2; ++m)
        match(false, g[24 + 2 * m], g[25 + 2 * m], o.sf[2 * m], o.sf[2 * m + 1], o.fin[m], &o.third[m]);
    // The end matches follow another rule: only a draw caption or a missing goal stops the
    // ranking. An empty caption is ranked like a name, so a final of 2-1 with its first side
    // unknown still names the second in the ranking.
    auto end = [&](const QString& g0, const QString& g1, const QString& c0, const QString& c1, QString& r0,
                   QString* r1) {
        QString a, b;
        if (sameCI(c0, t.pareggio) || sameCI(c1, t.pareggio) || g0.isEmpty() || g1.isEmpty()) {
        } else if (reading(g0) == reading(g1)) {
            a = b = t.pareggio;
        } else if (reading(g1) < reading(g0)) {
            a = c0;
            b = c1;
        } else {
            a = c1;
            b = c0;
        }
        r0 = a;
        if (r1)
            *r1 = b;
    };
    // The third-place match has no rank for its loser, hence the null pointer in the second call.
    end(g[30], g[31], o.fin[0], o.fin[1], o.ranks[0], &o.ranks[1]);
    end(g[28], g[29], o.third[0], o.third[1], o.ranks[2], nullptr);
    return o;
}

// A failing QCOMPARE leaves only this function, so a caller that goes on afterwards has to ask
// QTest::currentTestFailed(). Text sizes and colours are not compared, as the oracle does not
// model them.
void compareWithOracle(const Board& b, const Snapshot& s, const Texts& t) {
    const Oracle o = oracle(s, t);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(b.caption(DatabaseLayout::Round::Ottavi, i), o.r16[i]);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(b.caption(DatabaseLayout::Round::Quarti, i), o.qf[i]);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(b.caption(DatabaseLayout::Round::SemiFinali, i), o.sf[i]);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(b.caption(DatabaseLayout::Round::Finale, i), o.fin[i]);
        QCOMPARE(b.caption(DatabaseLayout::Round::Terzo, i), o.third[i]);
    }
    for (int i = 0; i < 3; ++i)
        QCOMPARE(b.ranks[i], o.ranks[i]);
}

// Third place comes before the final in the goal order. Goal 21, for example, is in the
// quarter-finals, and fieldOfGoal() makes it field 5 there.
DatabaseLayout::Round roundOfGoal(int k) {
    return k < 16   ? DatabaseLayout::Round::Ottavi
           : k < 24 ? DatabaseLayout::Round::Quarti
           : k < 28 ? DatabaseLayout::Round::SemiFinali
           : k < 30 ? DatabaseLayout::Round::Terzo
                    : DatabaseLayout::Round::Finale;
}
int fieldOfGoal(int k) {
    return k < 16 ? k : k < 24 ? k - 16 : k < 28 ? k - 24 : k < 30 ? k - 28 : k - 30;
}

// A board with its flags, driven like the main window drives its controls.
struct Rig : LocalState {
    explicit Rig(const QString& language) : LocalState(textsOf(language)) {}
    void type(DatabaseLayout::Round r, int i, const QString& goals) {
        // The goal has to be on the board before the call, since goalChanged() is told the round
        // and the field but not the text.
        board.at(r, i).goals = goals;
        cascade().goalChanged(r, i);
    }
    // Built anew for each call from the rig's current environment and board, so tests may replace
    // the board or change flags between calls.
    Cascade cascade() { return Cascade(env, board); }

    Board board;
};

// Logs every handler run (each sets its field's text size first).
class LoggingBoard : public Board {
public:
    // Entries read round.field with the numeric value of the round: 0 round of 16, 1
    // quarter-finals, 2 semi-finals, 3 third place, 4 final.
    QStringList runs;
    void setGoalTextSize(DatabaseLayout::Round r, int i, int size) override {
        runs << QStringLiteral("%1.%2").arg(int(r)).arg(i);
        Board::setGoalTextSize(r, i, size);
    }
};

// All 32 names differ and carry group and place, so a caption such as "Team B2" shows where it
// came from. The goals stay empty.
Snapshot namedSnapshot() {
    Snapshot s;
    for (int g = 0; g < 8; ++g)
        for (int k = 0; k < 4; ++k)
            s.places[4 * g + k] = QStringLiteral("Team %1%2").arg(QChar(u'A' + g)).arg(k + 1);
    return s;
}

} // namespace

// The fixed cases pin down texts, sizes, colours, repaint counts and flags, which the random
// comparison leaves out.
class TestBracketCascade : public QObject {
    Q_OBJECT
private slots:
    // Random brackets and random edit sequences: after every edit the propagated bracket equals one
    // evaluation in bracket order.
    void agreesWithOneEvaluation_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 12; ++seed) {
            // The seeds are fixed, so a failing row can be run again with the same edits. The
            // factor gives the Italian rows other sequences than the English ones.
            QTest::addRow("EN seed %u", seed) << "EN" << seed;
            QTest::addRow("IT seed %u", seed) << "IT" << seed * 7919;
        }
    }
    void agreesWithOneEvaluation() {
        QFETCH(QString, language);
        QFETCH(quint32, seed);
        QRandomGenerator rng(seed);
        Rig rig(language);
        // The pool holds different texts with the same reading, such as "1", "01" and "-1", so
        // draws also arise between goals that do not look alike.
        const QStringList goalPool = {"", "0", "1", "2", "3", "01", "x", "-1", "12", "1.5", "-3"};
        // The first eight entries are real names and the rest are the special texts; the draw of
        // bounded(8) further down relies on this order.
        const QStringList teams = {"Italia",
                                   "Brasile",
                                   "Germania",
                                   "Francia",
                                   "Ghana",
                                   "Svizzera",
                                   "Messico",
                                   "Ecuador",
                                   "",
                                   rig.texts.daStabilire,
                                   rig.texts.daStabilire.toUpper(),
                                   rig.texts.pareggio};
        Snapshot s;
        for (auto& p : s.places)
            p = teams[rng.bounded(teams.size())];
        // Mostly teams, so that many matches are decided.
        for (int g = 0; g < 8; ++g)
            for (int k = 0; k < 2; ++k)
                if (rng.bounded(4) != 0)
                    s.places[4 * g + k] = teams[rng.bounded(8)];
        // Three times out of four a first or second place has been replaced by a real name by now.
        // Third and fourth places stay fully random, as the bracket does not show them.
        for (auto& goal : s.goals)
            goal = goalPool[rng.bounded(goalPool.size())];

        // The full evaluation is checked before any edit, so a failure here is not blamed on the
        // step-by-step propagation.
        rig.board = evaluate(s, rig.texts);
        compareWithOracle(rig.board, s, rig.texts);
        if (QTest::currentTestFailed())
            return;

        // The board was replaced as a whole, so the rig still needs the places that belong to it
        // before the first edit.
        rig.setPlaces(s);
        for (int step = 0; step < 150; ++step) {
            // About one edit in ten changes a group place and rebuilds the bracket; the others
            // type a goal and run only the path of that match.
            if (rng.bounded(10) == 0) {
                s.places[rng.bounded(32)] = teams[rng.bounded(teams.size())];
                rig.setPlaces(s);
                rig.cascade().aggiornaTabellone();
            } else {
                const int k = rng.bounded(32);
                s.goals[k] = goalPool[rng.bounded(goalPool.size())];
                rig.type(roundOfGoal(k), fieldOfGoal(k), s.goals[k]);
            }
            compareWithOracle(rig.board, s, rig.texts);
            // Stops at the first difference and names the step, since later steps would only
            // repeat the failure.
            if (QTest::currentTestFailed()) {
                qWarning("after step %d", step);
                return;
            }
        }
    }

    // One change runs the handlers of its path, nested, final before third place.
    void cascadeOrder_data() {
        QTest::addColumn<int>("round");
        QTest::addColumn<int>("field");
        QTest::addColumn<QStringList>("runs");
        QTest::newRow("r16 0") << 0 << 0 << QStringList{"0.0", "1.0", "2.0", "4.0", "3.0"};
        // Halving gives the path: field 13 is in match 6 and fills quarter-final field 6, that is
        // match 3, then semi-final field 3, that is match 1, then field 1 of the final and of the
        // third-place match.
        QTest::newRow("r16 13") << 0 << 13 << QStringList{"0.13", "1.6", "2.3", "4.1", "3.1"};
        QTest::newRow("qf 5") << 1 << 5 << QStringList{"1.5", "2.2", "4.1", "3.1"};
        QTest::newRow("sf 0") << 2 << 0 << QStringList{"2.0", "4.0", "3.0"};
        QTest::newRow("final 1") << 4 << 1 << QStringList{"4.1"};
        QTest::newRow("third 0") << 3 << 0 << QStringList{"3.0"};
    }
    void cascadeOrder() {
        QFETCH(int, round);
        QFETCH(int, field);
        QFETCH(QStringList, runs);
        Rig rig("EN");
        LoggingBoard board;
        // The cascade works on the logging board and takes only the environment from the rig, so
        // the rig's own board plays no part.
        Cascade(rig.env, board).goalChanged(DatabaseLayout::Round(round), field);
        QCOMPARE(board.runs, runs);
    }

    void fullRebuildRunsEveryPath() {
        Rig rig("EN");
        LoggingBoard board;
        Cascade(rig.env, board).aggiornaTabellone();
        // Eight round-of-16 matches each run a path of five handlers, which makes 40.
        QCOMPARE(board.runs.size(), 40);
        // Semi-final field 0 is reached from round-of-16 matches 0 and 1, hence twice; each of the
        // eight paths ends once in the final.
        QCOMPARE(board.runs.count("2.0"), 2);
        QCOMPARE(board.runs.count("4.0") + board.runs.count("4.1"), 8);
        // The columns are repainted once for the whole rebuild, not once per path.
        QCOMPARE(board.columnRepaints, 1);
    }

    void defaultDatabaseNotFixed() {
        Rig rig("EN");
        Snapshot s;
        s.places.fill(rig.texts.daStabilire);
        rig.setPlaces(s);
        rig.cascade().aggiornaTabellone();
        for (int i = 0; i < 16; ++i)
            QCOMPARE(rig.board.caption(DatabaseLayout::Round::Ottavi, i), QStringLiteral("(not fixed)"));
        // Coloured red beforehand, so that black at the end proves that the match reset the look
        // and did not just leave a default.
        rig.board.setCaptionColour(DatabaseLayout::Round::Quarti, 0, kDrawRed);
        rig.type(DatabaseLayout::Round::Ottavi, 0, "2");
        rig.type(DatabaseLayout::Round::Ottavi, 1, "1");
        // The goals 2-1 name a winner, but both sides are unfixed, so the slot stays empty instead
        // of showing the placeholder.
        QCOMPARE(rig.board.caption(DatabaseLayout::Round::Quarti, 0), QString());
        QCOMPARE(rig.board.at(DatabaseLayout::Round::Quarti, 0).size, 11);
        QCOMPARE(describe(rig.board.at(DatabaseLayout::Round::Quarti, 0).colour), QStringLiteral("0,0,0"));
    }

    // Typed goals of round-of-16 match 0 between X and Y: the quarter-final slot's text, size and colour.
    void roundOf16Match_data() {
        QTest::addColumn<QString>("g0");
        QTest::addColumn<QString>("g1");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("colour");
        // clang-format off
        QTest::newRow("2-1") << "2" << "1" << "Team A1" << 11 << "0,0,0";
        QTest::newRow("0-3") << "0" << "3" << "Team B2" << 11 << "0,0,0";
        QTest::newRow("1-1") << "1" << "1" << "draws ?!!!" << 9 << "200,0,0";
        QTest::newRow("1-01") << "1" << "01" << "draws ?!!!" << 9 << "200,0,0";
        // The absolute value of -1 is 1, which beats 0, so the first side goes through.
        QTest::newRow("-1 and 0 as stored") << "-1" << "0" << "Team A1" << 11 << "0,0,0";
        // A missing goal empties the text but leaves size 9 and the red of the draw before it.
        QTest::newRow("one missing keeps look") << "1" << "" << "" << 9 << "200,0,0";
        // clang-format on
    }
    void roundOf16Match() {
        QFETCH(QString, g0);
        QFETCH(QString, g1);
        QFETCH(QString, slot);
        QFETCH(int, size);
        QFETCH(QString, colour);
        Rig rig("EN");
        rig.setPlaces(namedSnapshot());
        rig.cascade().aggiornaTabellone();
        // A draw first, so that a missing goal afterwards shows that the look is kept.
        rig.type(DatabaseLayout::Round::Ottavi, 0, "4");
        rig.type(DatabaseLayout::Round::Ottavi, 1, "4");
        const int repaints = rig.board.at(DatabaseLayout::Round::Quarti, 0).repaints;
        rig.modificati = false;
        // Written straight to the board without a run, so that the type() call after it causes the
        // only one and the repaint count can rise by exactly one.
        rig.board.at(DatabaseLayout::Round::Ottavi, 0).goals = g0;
        rig.type(DatabaseLayout::Round::Ottavi, 1, g1);
        QCOMPARE(rig.board.caption(DatabaseLayout::Round::Quarti, 0), slot);
        QCOMPARE(rig.board.at(DatabaseLayout::Round::Quarti, 0).size, size);
        QCOMPARE(describe(rig.board.at(DatabaseLayout::Round::Quarti, 0).colour), colour);
        QCOMPARE(rig.board.at(DatabaseLayout::Round::Quarti, 0).repaints, repaints + 1);
        QVERIFY(rig.modificati);
    }

    void placeholderNeverPassesOn_data() {
        QTest::addColumn<QString>("qfGoal0");
        QTest::addColumn<QString>("qfGoal1");
        QTest::addColumn<QString>("semiSlot");
        // clang-format off
        QTest::newRow("goals differ") << "2" << "0" << "";
        QTest::newRow("goal missing") << "2" << "" << "";
        QTest::newRow("goals equal") << "3" << "3" << "draws ?!!!";
        // clang-format on
    }
    void placeholderNeverPassesOn() {
        QFETCH(QString, qfGoal0);
        QFETCH(QString, qfGoal1);
        QFETCH(QString, semiSlot);
        Rig rig("EN");
        rig.setPlaces(namedSnapshot());
        rig.cascade().aggiornaTabellone();
        rig.type(DatabaseLayout::Round::Ottavi, 2, "1");
        rig.type(DatabaseLayout::Round::Ottavi, 3, "0");
        // Equal goals here put the draw text into quarter-final field 0, after fields 2 and 3 have
        // sent Team C1 to field 1.
        rig.type(DatabaseLayout::Round::Ottavi, 0, "1");
        rig.type(DatabaseLayout::Round::Ottavi, 1, "1");
        rig.board.at(DatabaseLayout::Round::Quarti, 0).goals = qfGoal0;
        rig.type(DatabaseLayout::Round::Quarti, 1, qfGoal1);
        QCOMPARE(rig.board.caption(DatabaseLayout::Round::SemiFinali, 0), semiSlot);
    }

    void emptyingAGoalEmptiesThePath() {
        Rig rig("EN");
        Snapshot s = namedSnapshot();
        for (auto& g : s.goals)
            g = "1";
        // With 2-1 everywhere the first side wins each match, so A1 meets B1 in the final, and E1
        // and F1 play for third place.
        for (int k = 0; k < 32; k += 2)
            s.goals[k] = "2";
        rig.setPlaces(s);
        // The goals are copied without running any handler; the one rebuild afterwards evaluates
        // them together.
        for (int k = 0; k < 32; ++k)
            rig.board.cells[k].goals = s.goals[k];
        rig.cascade().aggiornaTabellone();
        QCOMPARE(rig.board.ranks[0], QStringLiteral("Team A1"));
        QCOMPARE(rig.board.ranks[1], QStringLiteral("Team B1"));
        QCOMPARE(rig.board.ranks[2], QStringLiteral("Team E1"));
        rig.type(DatabaseLayout::Round::Ottavi, 1, "");
        QCOMPARE(rig.board.caption(DatabaseLayout::Round::Quarti, 0), QString());
        QCOMPARE(rig.board.at(DatabaseLayout::Round::Quarti, 0).size, 11);
        QCOMPARE(rig.board.caption(DatabaseLayout::Round::SemiFinali, 0), QString());
        QCOMPARE(rig.board.caption(DatabaseLayout::Round::Finale, 0), QString());
        QCOMPARE(rig.board.caption(DatabaseLayout::Round::Terzo, 0), QString());
        // Final 2-1 with its first finalist gone: the known one takes the rank its goals give.
        QCOMPARE(rig.board.ranks[0], QString());
        QCOMPARE(rig.board.ranks[1], QStringLiteral("Team B1"));
        // Third place was won 2-1 by side 0, which is now empty, so the rank is empty too.
        QCOMPARE(rig.board.ranks[2], QString());
        // Only results are cleared. The goals typed along the path stay and count again once the
        // missing one is back.
        QCOMPARE(rig.board.cells[0].goals, QStringLiteral("2"));
    }

    void textSizeFollowsLength() {
        Rig rig("EN");
        rig.type(DatabaseLayout::Round::Ottavi, 4, "12");
        // Two characters need the smaller size 10, one character gets 12, and the size must return
        // when the text gets shorter again.
        QCOMPARE(rig.board.at(DatabaseLayout::Round::Ottavi, 4).goalSize, 10);
        rig.type(DatabaseLayout::Round::Ottavi, 4, "1");
        QCOMPARE(rig.board.at(DatabaseLayout::Round::Ottavi, 4).goalSize, 12);
        rig.type(DatabaseLayout::Round::Finale, 1, "10");
        QCOMPARE(rig.board.at(DatabaseLayout::Round::Finale, 1).goalSize, 10);
    }

    // Loading goals under suspension only restyles and raises the two refresh flags.
    void suspendedLoad_data() {
        QTest::addColumn<int>("goal");
        for (int k = 0; k < 32; k += 3)
            QTest::addRow("goal %d", k) << k;
    }
    void suspendedLoad() {
        QFETCH(int, goal);
        Rig rig("EN");
        rig.setPlaces(namedSnapshot());
        // A copy taken before the change, to show that captions and ranks stay as they are during
        // suspension.
        const Board before = rig.board;
        rig.sospendi = true;
        rig.type(roundOfGoal(goal), fieldOfGoal(goal), "10");
        QVERIFY(rig.datiTabellone);
        QVERIFY(rig.statistiche);
        // Loading is not an edit by the user, so the modified flag must stay down while the two
        // refresh flags go up.
        QVERIFY(!rig.modificati);
        QCOMPARE(rig.board.cells[goal].goalSize, 10);
        for (int k = 0; k < 32; ++k) {
            QCOMPARE(rig.board.cells[k].caption, before.cells[k].caption);
            QCOMPARE(rig.board.cells[k].repaints, 0);
        }
        QCOMPARE(rig.board.ranks, before.ranks);
        QCOMPARE(rig.board.rankRepaints, before.rankRepaints);
    }

    void restyleOnlySeeding_data() {
        QTest::addColumn<bool>("suspendedBefore");
        QTest::newRow("not suspended") << false;
        QTest::newRow("already suspended") << true;
    }
    void restyleOnlySeeding() {
        QFETCH(bool, suspendedBefore);
        Rig rig("EN");
        Snapshot s = namedSnapshot();
        rig.setPlaces(s);
        for (int k = 0; k < 32; ++k)
            rig.board.cells[k].goals = k % 2 ? "0" : "1";
        rig.cascade().aggiornaTabellone();
        const Board before = rig.board;
        riga_swap(rig, s);
        // With this flag down, aggiornaTabellone() renews the round-of-16 captions only and runs
        // none of the later rounds.
        rig.albero = false;
        rig.modificati = false;
        rig.sospendi = suspendedBefore;
        rig.cascade().aggiornaTabellone();
        // Checked with both starting values: a run that suspends for its own work must put back
        // the caller's value, not simply false.
        QCOMPARE(rig.sospendi, suspendedBefore);
        QVERIFY(!rig.modificati);
        QCOMPARE(rig.board.caption(DatabaseLayout::Round::Ottavi, 0), QStringLiteral("Team A2"));
        QCOMPARE(rig.board.columnRepaints, before.columnRepaints + 1);
        // Cells 16 to 31 are the rounds after the first. They still show the old results, without
        // a repaint, although the new team already stands in the round of 16.
        for (int k = 16; k < 32; ++k) {
            QCOMPARE(rig.board.cells[k].caption, before.cells[k].caption);
            QCOMPARE(rig.board.cells[k].repaints, before.cells[k].repaints);
        }
        QCOMPARE(rig.board.ranks, before.ranks);

        // Then a full re-evaluation puts the new team through.
        rig.albero = true;
        rig.sospendi = false;
        rig.cascade().aggiornaTabellone();
        QVERIFY(rig.modificati);
        QCOMPARE(rig.board.caption(DatabaseLayout::Round::Quarti, 0), QStringLiteral("Team A2"));
    }

    // A changed group place after knockout goals: the goals stay and count for the new slot holder.
    void changedPlaceKeepsLaterGoals() {
        Rig rig("EN");
        Snapshot s = namedSnapshot();
        rig.setPlaces(s);
        const QStringList typed = {"3", "0", "1", "2"};
        rig.cascade().aggiornaTabellone();
        rig.type(DatabaseLayout::Round::Ottavi, 0, typed[0]);
        rig.type(DatabaseLayout::Round::Ottavi, 1, typed[1]);
        rig.type(DatabaseLayout::Round::Ottavi, 2, typed[2]);
        rig.type(DatabaseLayout::Round::Ottavi, 3, typed[3]);
        rig.type(DatabaseLayout::Round::Quarti, 0, "2");
        rig.type(DatabaseLayout::Round::Quarti, 1, "1");
        // A1 won 3-0 and then 2-1 in the quarter-final, so it holds semi-final field 0 before the
        // swap.
        QCOMPARE(rig.board.caption(DatabaseLayout::Round::SemiFinali, 0), QStringLiteral("Team A1"));
        riga_swap(rig, s);
        rig.cascade().aggiornaTabellone();
        QCOMPARE(rig.board.caption(DatabaseLayout::Round::Ottavi, 0), QStringLiteral("Team A2"));
        // The new holder A2 inherits both results: the kept 3-0 and 2-1 carry it as far as they
        // had carried A1.
        QCOMPARE(rig.board.caption(DatabaseLayout::Round::SemiFinali, 0), QStringLiteral("Team A2"));
        QCOMPARE(rig.board.at(DatabaseLayout::Round::Quarti, 0).goals, QStringLiteral("2"));
    }

    void semiFinal_data() {
        QTest::addColumn<QString>("g0");
        QTest::addColumn<QString>("g1");
        QTest::addColumn<QString>("finalist");
        QTest::addColumn<QString>("third");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("colour");
        // clang-format off
        QTest::newRow("3-1") << "3" << "1" << "Team A1" << "Team E1" << 11 << "0,0,0";
        QTest::newRow("0-2") << "0" << "2" << "Team E1" << "Team A1" << 11 << "0,0,0";
        // A drawn semi-final puts the draw text into both the final and the third-place match.
        QTest::newRow("2-2") << "2" << "2" << "draws ?!!!" << "draws ?!!!" << 9 << "200,0,0";
        QTest::newRow("missing") << "" << "2" << "" << "" << 11 << "0,0,0";
        // clang-format on
    }
    void semiFinal() {
        QFETCH(QString, g0);
        QFETCH(QString, g1);
        QFETCH(QString, finalist);
        QFETCH(QString, third);
        QFETCH(int, size);
        QFETCH(QString, colour);
        Rig rig("EN");
        rig.setPlaces(namedSnapshot());
        // The first side wins each match up to the quarter-finals, so the semi-finals are A1-E1
        // and B1-F1.
        for (int k = 0; k < 24; ++k)
            rig.board.cells[k].goals = k % 2 ? "0" : "1";
        // The other semi-final and both end matches are played.
        rig.board.at(DatabaseLayout::Round::SemiFinali, 2).goals = "1";
        rig.board.at(DatabaseLayout::Round::SemiFinali, 3).goals = "0";
        rig.board.at(DatabaseLayout::Round::Finale, 0).goals = "1";
        rig.board.at(DatabaseLayout::Round::Finale, 1).goals = "2";
        rig.board.at(DatabaseLayout::Round::Terzo, 0).goals = "5";
        rig.board.at(DatabaseLayout::Round::Terzo, 1).goals = "4";
        rig.cascade().aggiornaTabellone();
        const int finalRepaints = rig.board.at(DatabaseLayout::Round::Finale, 0).repaints;
        const int thirdRepaints = rig.board.at(DatabaseLayout::Round::Terzo, 0).repaints;
        const auto rankRepaints = rig.board.rankRepaints;
        // Only the second goal is typed, so the counts below cover a single run of the semi-final.
        rig.board.at(DatabaseLayout::Round::SemiFinali, 0).goals = g0;
        rig.type(DatabaseLayout::Round::SemiFinali, 1, g1);
        QCOMPARE(rig.board.caption(DatabaseLayout::Round::Finale, 0), finalist);
        QCOMPARE(rig.board.caption(DatabaseLayout::Round::Terzo, 0), third);
        QCOMPARE(rig.board.at(DatabaseLayout::Round::Finale, 0).size, size);
        // The third-place caption keeps size 11 even for a draw, while the final's caption drops
        // to 9.
        QCOMPARE(rig.board.at(DatabaseLayout::Round::Terzo, 0).size, 11);
        QCOMPARE(rig.board.at(DatabaseLayout::Round::Finale, 0).repaints, finalRepaints + 1);
        QCOMPARE(rig.board.at(DatabaseLayout::Round::Terzo, 0).repaints, thirdRepaints + 1);
        // Each rank is repainted exactly once in one run, also when its text does not change.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(rig.board.rankRepaints[i], rankRepaints[i] + 1);
        if (finalist == u"draws ?!!!") {
            // A drawn semi-final empties the whole ranking and blackens the other sides.
            QCOMPARE(rig.board.ranks, (std::array<QString, 3>{}));
            QCOMPARE(describe(rig.board.at(DatabaseLayout::Round::Finale, 1).colour),
                     QStringLiteral("0,0,0"));
            QCOMPARE(describe(rig.board.at(DatabaseLayout::Round::Terzo, 1).colour), QStringLiteral("0,0,0"));
            QCOMPARE(describe(rig.board.at(DatabaseLayout::Round::Finale, 0).colour), colour);
        } else {
            // The final 1-2 is won by the other semi-final's winner; the third-place match 5-4 by its first
            // side.
            QCOMPARE(rig.board.ranks[0], QStringLiteral("Team B1"));
            // With a goal missing the finalist and the third are empty, and these ranks are then
            // empty as well, while B1 still leads.
            QCOMPARE(rig.board.ranks[1], finalist);
            QCOMPARE(rig.board.ranks[2], third);
            QCOMPARE(describe(rig.board.at(DatabaseLayout::Round::Finale, 1).colour),
                     QStringLiteral("220,0,0"));
            QCOMPARE(describe(rig.board.at(DatabaseLayout::Round::Finale, 0).colour), colour);
        }
    }

    void bothSemiFinalsDrawn() {
        Rig rig("IT");
        rig.setPlaces(namedSnapshot());
        for (int k = 0; k < 24; ++k)
            rig.board.cells[k].goals = k % 2 ? "0" : "1";
        for (DatabaseLayout::Round r : {DatabaseLayout::Round::SemiFinali})
            for (int i = 0; i < 4; ++i)
                rig.board.at(r, i).goals = "1";
        rig.board.at(DatabaseLayout::Round::Finale, 0).goals = "1";
        rig.board.at(DatabaseLayout::Round::Finale, 1).goals = "2";
        rig.board.at(DatabaseLayout::Round::Terzo, 0).goals = "1";
        rig.board.at(DatabaseLayout::Round::Terzo, 1).goals = "0";
        rig.cascade().aggiornaTabellone();
        for (DatabaseLayout::Round r : {DatabaseLayout::Round::Finale, DatabaseLayout::Round::Terzo})
            for (int i = 0; i < 2; ++i) {
                // Both end matches have a winner by their goals, yet a draw caption on either side
                // blocks the ranking, and all four fields end in the same red.
                QCOMPARE(rig.board.caption(r, i), QStringLiteral("pareggio ?!!!"));
                QCOMPARE(describe(rig.board.at(r, i).colour), QStringLiteral("220,0,0"));
            }
        QCOMPARE(rig.board.ranks, (std::array<QString, 3>{}));
    }

    // Each end match writes only its own ranks.
    void endMatchesKeepToTheirRanks() {
        Rig rig("EN");
        Snapshot s = namedSnapshot();
        for (int k = 0; k < 32; ++k)
            s.goals[k] = k % 2 ? "0" : "1";
        rig.board = evaluate(s, rig.texts);
        const auto ranks = rig.board.ranks;
        // Against the first side's "1" these goals give a missing result, a win for the second
        // side, a win for the first and a draw, so the check covers each outcome of the
        // third-place match.
        for (const char* g : {"", "7", "0", "1", "x"}) {
            rig.type(DatabaseLayout::Round::Terzo, 1, g);
            QCOMPARE(rig.board.ranks[0], ranks[0]);
            QCOMPARE(rig.board.ranks[1], ranks[1]);
        }
        // Taken after the loop, because the third rank has followed the goals typed there.
        const QString third = rig.board.ranks[2];
        for (const char* g : {"", "7", "0", "1", "x"}) {
            rig.type(DatabaseLayout::Round::Finale, 0, g);
            QCOMPARE(rig.board.ranks[2], third);
        }
    }

    void clearingAFinalGoal() {
        Rig rig("EN");
        Snapshot s = namedSnapshot();
        for (int k = 0; k < 32; ++k)
            s.goals[k] = k % 2 ? "1" : "2";
        rig.board = evaluate(s, rig.texts);
        QCOMPARE(rig.board.ranks[0], QStringLiteral("Team A1"));
        // Counts are saved after the evaluation, so the differences below belong to the one
        // cleared goal.
        const auto repaints = rig.board.rankRepaints;
        rig.type(DatabaseLayout::Round::Finale, 1, "");
        QCOMPARE(rig.board.ranks[0], QString());
        QCOMPARE(rig.board.ranks[1], QString());
        // The former winner keeps its colour although both ranks are empty: a missing goal does
        // not reset the look.
        QCOMPARE(describe(rig.board.at(DatabaseLayout::Round::Finale, 0).colour), QStringLiteral("220,0,0"));
        QCOMPARE(describe(rig.board.at(DatabaseLayout::Round::Finale, 1).colour), QStringLiteral("0,0,0"));
        QCOMPARE(rig.board.rankRepaints[0], repaints[0] + 1);
        QCOMPARE(rig.board.rankRepaints[1], repaints[1] + 1);
        // The third rank belongs to the other end match, so it is not repainted.
        QCOMPARE(rig.board.rankRepaints[2], repaints[2]);
    }

    // The whole evaluation is a function of the snapshot: places and goals only.
    void evaluationIsRepeatable() {
        Snapshot s = namedSnapshot();
        // The goals run 0, 3, 2, 1 and start again, so no match has equal goals and each one gets
        // a winner.
        for (int k = 0; k < 32; ++k)
            s.goals[k] = QString::number((k * 7) % 4);
        const Texts t = textsOf("EN");
        const Board a = evaluate(s, t);
        // The second run starts from a board that was already evaluated; captions, sizes, colours
        // and ranks must not depend on what was there before.
        const Board b = evaluate(s, t, evaluate(s, t));
        for (int k = 0; k < 32; ++k) {
            QCOMPARE(a.cells[k].caption, b.cells[k].caption);
            QCOMPARE(a.cells[k].size, b.cells[k].size);
            QCOMPARE(describe(a.cells[k].colour), describe(b.cells[k].colour));
        }
        QCOMPARE(a.ranks, b.ranks);
        compareWithOracle(a, s, t);
    }

private:
    // Swaps first and second place of group A, as a user picking the places anew.
    static void riga_swap(Rig& rig, Snapshot& s) {
        // The snapshot and the rig are changed together. The captions follow only with the
        // aggiornaTabellone() call that the tests make afterwards.
        std::swap(s.places[0], s.places[1]);
        rig.setPlaces(s);
    }
};

// No application object is created, as these tests use no window and no event loop.
QTEST_APPLESS_MAIN(TestBracketCascade)
#include "test_bracket_cascade.moc"
