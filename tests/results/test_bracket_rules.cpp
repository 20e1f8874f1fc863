/*
 * Checks the knockout rules in namespace Bracket: how a goal text is read, which team a match
 * passes on, how the final and third-place match colour and rank their sides, and which group
 * place feeds each round-of-16 slot. For a data-driven test, Qt runs the function ending in _data
 * first and then the test once per row. Expected captions use tokens such as $TBD and $DRAW, which
 * expand() fills from the Texts of the row's language, so one table serves English and Italian.
 */
#include "../support/bracket_board.h"
#include "core/results/bracket_rules.h"
#include "results_test_util.h"

#include <QtTest>

using namespace Bracket;

// QTest::addColumn and QFETCH carry values through Qt's meta-type system, so both types are
// declared to it at global scope before the tables below use them.
Q_DECLARE_METATYPE(DatabaseLayout::Round)
Q_DECLARE_METATYPE(Outcome)

namespace {
const char* roundName(DatabaseLayout::Round r) {
    switch (r) {
    case DatabaseLayout::Round::Ottavi:
        return "r16";
    case DatabaseLayout::Round::Quarti:
        return "qf";
    case DatabaseLayout::Round::SemiFinali:
        return "sf";
    default:
        return "?";
    }
}
} // namespace

class TestBracketRules : public QObject {
    Q_OBJECT
private slots:
    // The rows fix how loose input is read: text that does not start as a number gives 0, trailing
    // letters are dropped, and a minus sign is ignored, so -2 reads as 2.
    void goalReading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("digit") << "3" << 3.0;
        QTest::newRow("leading zero") << "03" << 3.0;
        QTest::newRow("letters") << "x" << 0.0;
        QTest::newRow("negative reads as stored") << "-2" << 2.0;
        QTest::newRow("plus sign") << "+4" << 4.0;
        QTest::newRow("decimal") << "1.5" << 1.5;
        QTest::newRow("number then letters") << "2a" << 2.0;
        // This is beyond the signed 64-bit range (about 9.2 * 10^18), so the reading has to come
        // from a floating-point conversion or equivalent.
        QTest::newRow("twenty digits") << "12345678901234567890" << 12345678901234567890.0;
        QTest::newRow("blank") << " " << 0.0;
    }
    void goalReading() {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // QCOMPARE allows doubles a relative difference of about one part in 10^12. Goals that
        // differ by less are told apart in the decideMatch rows instead.
        QCOMPARE(Bracket::Detail::goalReading(text), expected);
        // The store keeps the normal form; reading it back must give the same value.
        QCOMPARE(Bracket::Detail::goalReading(TextRules::goalNormalForm(text)), expected);
    }

    // Only the number of characters counts, not their kind: none or one gives 12, two or more give
    // 10, so x is sized like 7.
    void goalFieldTextSize_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << "" << 12;
        QTest::newRow("one") << "7" << 12;
        QTest::newRow("two") << "12" << 10;
        QTest::newRow("long") << "123" << 10;
        QTest::newRow("one letter") << "x" << 12;
    }
    void goalFieldTextSize() {
        QFETCH(QString, text);
        QFETCH(int, size);
        QCOMPARE(Bracket::goalFieldTextSize(text), size);
    }

    // Rows are run for both languages and each of the three rounds they name.
    void decideMatch_data() {
        QTest::addColumn<DatabaseLayout::Round>("round");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("g0");
        QTest::addColumn<QString>("g1");
        QTest::addColumn<QString>("c0");
        QTest::addColumn<QString>("c1");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("winner");
        QTest::addColumn<QString>("loser");
        QTest::addColumn<int>("size"); // 0: not set
        QTest::addColumn<QString>("colour");

        // One bit per round, so a row can name several: ALL is 1 + 2 + 4, LATER is 2 + 4. A LATER
        // row is skipped for the round of 16 because 6 & 1 is 0.
        enum Rounds { R16 = 1, QF = 2, SF = 4, ALL = 7, LATER = 6 };
        // Size and colour are absent because they follow from the outcome alone; the loop below
        // derives them. Captions and names still hold tokens here.
        struct Row {
            const char* name;
            int rounds;
            QString g0, g1, c0, c1;
            Outcome outcome;
            QString winner, loser;
        };
        // The rows fix an order of checks: missing goal, then draw, then whether both teams are
        // known. With a $TBD side, goals 2 and 2 are still a draw, while 2 and 1 are Decided with
        // both names empty. An empty or $DRAW caption is an ordinary name in the round of 16 but
        // undetermined later, hence the R16 and LATER pairs. Goals compare as doubles: the two
        // twenty-digit values round to the same double and draw, while 0.3 and 0.30000000000000004
        // are distinct doubles and do not.
        const QList<Row> rows = {
            {"first goal missing", ALL, "", "1", "Italia", "Francia", Outcome::Missing, "", ""},
            {"second goal missing", ALL, "2", "", "Italia", "Francia", Outcome::Missing, "", ""},
            {"both goals missing", ALL, "", "", "Italia", "Francia", Outcome::Missing, "", ""},
            {"missing goal beats undetermined", ALL, "", "2", "$TBD", "Francia", Outcome::Missing, "", ""},
            {"blank goal is a goal", ALL, " ", "1", "Italia", "Francia", Outcome::Decided, "Francia",
             "Italia"},
            {"draw", ALL, "1", "1", "Italia", "Francia", Outcome::Draw, "$DRAW", "$DRAW"},
            {"draw 1 and 01", ALL, "1", "01", "Italia", "Francia", Outcome::Draw, "$DRAW", "$DRAW"},
            {"draw x and 0", ALL, "x", "0", "Italia", "Francia", Outcome::Draw, "$DRAW", "$DRAW"},
            {"draw decimals", ALL, "1.5", "1.5", "Italia", "Francia", Outcome::Draw, "$DRAW", "$DRAW"},
            {"draw twenty digits", ALL, "99999999999999999999", "99999999999999999998", "Italia", "Francia",
             Outcome::Draw, "$DRAW", "$DRAW"},
            // Above 10^12 two goals stay apart as long as a double tells them apart.
            {"goals above 10^12 differ", ALL, "10000000000002", "10000000000001", "Italia", "Francia",
             Outcome::Decided, "Italia", "Francia"},
            {"sixteen digits differ", ALL, "1000000000000000", "1000000000000001", "Italia", "Francia",
             Outcome::Decided, "Francia", "Italia"},
            {"0.3 against 0.1 + 0.2", ALL, "0.3", "0.30000000000000004", "Italia", "Francia",
             Outcome::Decided, "Francia", "Italia"},
            {"draw precedes undetermined", ALL, "2", "2", "$TBD", "Francia", Outcome::Draw, "$DRAW", "$DRAW"},
            {"draw with placeholder team", LATER, "0", "0", "$DRAW", "", Outcome::Draw, "$DRAW", "$DRAW"},
            {"first wins", ALL, "2", "1", "Italia", "Francia", Outcome::Decided, "Italia", "Francia"},
            {"second wins", ALL, "0", "3", "Italia", "Francia", Outcome::Decided, "Francia", "Italia"},
            {"leading zero", ALL, "03", "2", "Italia", "Francia", Outcome::Decided, "Italia", "Francia"},
            {"letters read 0", ALL, "abc", "1", "Italia", "Francia", Outcome::Decided, "Francia", "Italia"},
            {"number before letters", ALL, "2a", "1", "Italia", "Francia", Outcome::Decided, "Italia",
             "Francia"},
            {"decimal", ALL, "1.5", "1", "Italia", "Francia", Outcome::Decided, "Italia", "Francia"},
            {"minus read as stored", ALL, "-1", "0", "Italia", "Francia", Outcome::Decided, "Italia",
             "Francia"},
            {"minus both sides", ALL, "-3", "2", "Italia", "Francia", Outcome::Decided, "Italia", "Francia"},
            {"caption case kept", ALL, "1", "0", "iTaLiA", "Francia", Outcome::Decided, "iTaLiA", "Francia"},
            {"first not fixed", ALL, "2", "1", "$TBD", "Francia", Outcome::Decided, "", ""},
            {"second not fixed", ALL, "2", "1", "Italia", "$TBD", Outcome::Decided, "", ""},
            {"not fixed any case", ALL, "0", "1", "$TBD^", "Francia", Outcome::Decided, "", ""},
            {"empty caption passes on in r16", R16, "1", "2", "", "Francia", Outcome::Decided, "Francia", ""},
            {"empty caption is a team in r16", R16, "2", "1", "", "Francia", Outcome::Decided, "", "Francia"},
            {"empty caption undetermined later", LATER, "1", "2", "", "Francia", Outcome::Decided, "", ""},
            {"placeholder a name in r16", R16, "1", "2", "$DRAW", "Francia", Outcome::Decided, "Francia",
             "$DRAW"},
            {"placeholder undetermined later", LATER, "1", "2", "$DRAW", "Francia", Outcome::Decided, "", ""},
            {"placeholder any case later", LATER, "3", "2", "Italia", "$DRAW^", Outcome::Decided, "", ""},
            {"odd place line is a name", ALL, "3", "1", "Nessuno", "Francia", Outcome::Decided, "Nessuno",
             "Francia"},
        };
        // Running the same rows with each language's Texts catches a rule that recognises the
        // undetermined or draw wording of one language only.
        for (const QString& language : {QStringLiteral("EN"), QStringLiteral("IT")}) {
            const Texts t = textsOf(language);
            for (const Row& row : rows) {
                for (DatabaseLayout::Round r : {DatabaseLayout::Round::Ottavi, DatabaseLayout::Round::Quarti,
                                                DatabaseLayout::Round::SemiFinali}) {
                    const int bit = r == DatabaseLayout::Round::Ottavi   ? R16
                                    : r == DatabaseLayout::Round::Quarti ? QF
                                                                         : SF;
                    if (!(row.rounds & bit))
                        continue;
                    // Decided expects 11 even when an undetermined team leaves the names empty.
                    // For a missing goal nothing is set: 0 matches value_or(0) in decideMatch, and
                    // unchanged is what describe() gives for the colour.
                    const int size = row.outcome == Outcome::Draw      ? 9
                                     : row.outcome == Outcome::Decided ? 11
                                                                       : 0;
                    const QString colour = row.outcome == Outcome::Draw      ? "200,0,0"
                                           : row.outcome == Outcome::Decided ? "0,0,0"
                                                                             : "unchanged";
                    // One table row yields up to six test rows, so language and round go into the
                    // name that a failure prints. The values must follow the addColumn order
                    // above.
                    QTest::addRow("%s %s %s", qPrintable(language), roundName(r), row.name)
                        << r << language << row.g0 << row.g1 << expand(row.c0, t) << expand(row.c1, t)
                        << row.outcome << expand(row.winner, t) << expand(row.loser, t) << size << colour;
                }
            }
        }
    }
    void decideMatch() {
        QFETCH(DatabaseLayout::Round, round);
        QFETCH(QString, language);
        QFETCH(QString, g0);
        QFETCH(QString, g1);
        QFETCH(QString, c0);
        QFETCH(QString, c1);
        QFETCH(Outcome, outcome);
        QFETCH(QString, winner);
        QFETCH(QString, loser);
        QFETCH(int, size);
        QFETCH(QString, colour);
        const MatchDecision d = Bracket::decideMatch(round, g0, g1, c0, c1, textsOf(language));
        // QCOMPARE leaves the function at the first mismatch, so a wrong outcome is reported
        // before the fields that depend on it.
        QCOMPARE(d.outcome, outcome);
        QCOMPARE(d.winner, winner);
        QCOMPARE(d.loser, loser);
        QCOMPARE(d.winnerSize.value_or(0), size);
        QCOMPARE(describe(d.winnerColour), colour);
    }

    void decideEnd_data() {
        QTest::addColumn<bool>("final");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("g0");
        QTest::addColumn<QString>("g1");
        QTest::addColumn<QString>("c0");
        QTest::addColumn<QString>("c1");
        QTest::addColumn<QString>("colour0");
        QTest::addColumn<QString>("colour1");
        QTest::addColumn<QString>("rank0");
        QTest::addColumn<QString>("rank1");

        // One row serves both matches. The final ranks winner and loser, while the third-place
        // match ranks just its winner, so it has a single rank field and its second rank is
        // expected empty. Colours differ too: the winner of the final turns red, the third-place
        // winner black.
        struct Row {
            const char* name;
            QString g0, g1, c0, c1;
            QString finalColour0, finalColour1, thirdColour0, thirdColour1;
            QString finalRank0, finalRank1, thirdRank;
        };
        const QString red = "220,0,0", black = "0,0,0", grey = "160,160,160", same = "unchanged";
        // Placeholders are looked at before goals: two $DRAW sides turn red even without goals,
        // and a single one keeps its colour, blackens the other side and ranks nobody, even at 1
        // to 1. Next, a missing goal changes nothing. After that the goals decide and captions are
        // copied as they stand, so an empty or $TBD side is still ranked, unlike in decideMatch,
        // where $TBD empties both names.
        const QList<Row> rows = {
            {"both placeholders", "2", "1", "$DRAW", "$DRAW", red, red, red, red, "", "", ""},
            {"both placeholders no goals", "", "", "$DRAW", "$DRAW", red, red, red, red, "", "", ""},
            {"first placeholder", "2", "1", "$DRAW", "Brasile", same, black, same, black, "", "", ""},
            {"second placeholder", "1", "1", "Italia", "$DRAW", black, same, black, same, "", "", ""},
            {"placeholder any case", "0", "3", "$DRAW^", "Brasile", same, black, same, black, "", "", ""},
            {"first goal empty", "", "1", "Italia", "Brasile", same, same, same, same, "", "", ""},
            {"second goal empty", "3", "", "Italia", "Brasile", same, same, same, same, "", "", ""},
            {"draw", "1", "1", "Italia", "Brasile", grey, grey, grey, grey, "$DRAW", "$DRAW", "$DRAW"},
            {"draw 1 and 01", "1", "01", "Italia", "Brasile", grey, grey, grey, grey, "$DRAW", "$DRAW",
             "$DRAW"},
            {"draw x and 0", "x", "0", "Italia", "Brasile", grey, grey, grey, grey, "$DRAW", "$DRAW",
             "$DRAW"},
            {"first wins", "2", "1", "Italia", "Brasile", red, black, black, black, "Italia", "Brasile",
             "Italia"},
            {"second wins", "0", "3", "Italia", "Brasile", black, red, black, black, "Brasile", "Italia",
             "Brasile"},
            {"minus read as stored", "-1", "0", "Italia", "Brasile", red, black, black, black, "Italia",
             "Brasile", "Italia"},
            {"empty side still ranked", "2", "1", "", "Brasile", red, black, black, black, "", "Brasile", ""},
            {"empty side wins", "1", "2", "", "Brasile", black, red, black, black, "Brasile", "", "Brasile"},
            {"empty side draw", "2", "2", "Italia", "", grey, grey, grey, grey, "$DRAW", "$DRAW", "$DRAW"},
            {"not fixed copied", "1", "0", "$TBD", "Brasile", red, black, black, black, "$TBD", "Brasile",
             "$TBD"},
        };
        for (const QString& language : {QStringLiteral("EN"), QStringLiteral("IT")}) {
            const Texts t = textsOf(language);
            for (const Row& row : rows) {
                QTest::addRow("%s final %s", qPrintable(language), row.name)
                    << true << language << row.g0 << row.g1 << expand(row.c0, t) << expand(row.c1, t)
                    << row.finalColour0 << row.finalColour1 << expand(row.finalRank0, t)
                    << expand(row.finalRank1, t);
                QTest::addRow("%s third %s", qPrintable(language), row.name)
                    << false << language << row.g0 << row.g1 << expand(row.c0, t) << expand(row.c1, t)
                    << row.thirdColour0 << row.thirdColour1 << expand(row.thirdRank, t) << QString();
            }
        }
    }
    void decideEnd() {
        QFETCH(bool, final);
        QFETCH(QString, language);
        QFETCH(QString, g0);
        QFETCH(QString, g1);
        QFETCH(QString, c0);
        QFETCH(QString, c1);
        QFETCH(QString, colour0);
        QFETCH(QString, colour1);
        QFETCH(QString, rank0);
        QFETCH(QString, rank1);
        const Texts t = textsOf(language);
        const EndDecision d = final ? decideFinal(g0, g1, c0, c1, t) : decideThird(g0, g1, c0, c1, t);
        QCOMPARE(describe(d.colour0), colour0);
        QCOMPARE(describe(d.colour1), colour1);
        QCOMPARE(d.rank0, rank0);
        QCOMPARE(d.rank1, rank1);
    }

    // Each round-of-16 slot takes the place the draw of the tournament gives it.
    void seeding_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("place");
        // Read in twos, the first of one group stands beside the second of its partner group: A1
        // and B2 in slots 0 and 1. Slots 8 to 15 hold the swapped pairings, starting with B1 and
        // A2.
        const char* places[16] = {"A1", "B2", "C1", "D2", "E1", "F2", "G1", "H2",
                                  "B1", "A2", "D1", "C2", "F1", "E2", "H1", "G2"};
        for (int i = 0; i < 16; ++i)
            QTest::addRow("slot %d", i) << i << QString::fromLatin1(places[i]);
    }
    void seeding() {
        QFETCH(int, slot);
        QFETCH(QString, place);
        Snapshot s;
        // Each of the 32 places is named after itself, so the caption found in a slot shows which
        // place was read. B2 has g = 1 and k = 1 and lands at index 4 * 1 + 1 = 5.
        for (int g = 0; g < 8; ++g)
            for (int k = 0; k < 4; ++k)
                s.places[4 * g + k] = QString(QChar(u'A' + g)) + QString::number(k + 1);
        const Board b = evaluate(s, textsOf("EN"));
        QCOMPARE(b.caption(DatabaseLayout::Round::Ottavi, slot), place);
        // placeLine takes the group counted from 1 and the place counted from 0, so B2 becomes
        // placeLine(2, 1). This checks seedLine separately from the evaluated board.
        QCOMPARE(seedLine(slot),
                 DatabaseLayout::placeLine(place[0].unicode() - u'A' + 1, place[1].digitValue() - 1));
    }
};

QTEST_APPLESS_MAIN(TestBracketRules)
#include "test_bracket_rules.moc"
