/*
 * Checks the table of lines App builds for a new database against stored files, single known lines
 * and the order in which the lines are read back. Each test opens its own App with a language code
 * and asks righeDatabaseIniziale for the lines. The table is indexed by the database's own line
 * numbers, from 1, with index 0 left empty. DatabaseLayout turns a group from 1 to 8 and a match
 * from 0 to 5 into such a number.
 */
#include "core/data/app.h"
#include "core/data/database_file.h"

#include <QDate>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns empty bytes when the file cannot be opened, so a caller must check before comparing. The
// code is lowered for the file name, so IT and it share one file.
QByteArray fixture(const QString& language, const QString& site) {
    QFile file(QStringLiteral(TEST_DATA_DIR "/default_db_%1.tdb").arg(language.toLower()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    bytes.replace("*WEBSITEURL*", site.toUtf8());
    return bytes;
}

} // namespace

class TestDefaultDatabase : public QObject {
    Q_OBJECT
private slots:
    void wholeFile_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "EN";
        QTest::newRow("Italian") << "IT";
        QTest::newRow("language code in lower case") << "it";
    }
    void wholeFile() {
        QFETCH(QString, language);
        QTemporaryDir dir;
        App app;
        app.Open(language);
        app.dataDir = dir.path();
        const QByteArray expected = fixture(language, app.WebSiteURL);
        QVERIFY(!expected.isEmpty());

        // The lines in memory are compared first, then the file on disk, both with the same bytes.
        // If only the second check fails, the fault lies in the writing and not in the lines.
        QCOMPARE(DatabaseFile::serialize(app.righeDatabaseIniziale()), expected);
        QVERIFY(app.CreaNuovoDatabase());
        QFile written(app.databasePath());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), expected);
    }

    void spotLines_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("EN 2") << "EN" << 2 << "Active group:";
        QTest::newRow("EN 3") << "EN" << 3 << "1<->0<->";
        // A match takes five lines: kick-off, team 1, team 2, goals 1, goals 2. Here they are 5 to
        // 9, and both goals start empty.
        QTest::newRow("EN 4") << "EN" << 4 << "GroupA:";
        QTest::newRow("EN 5") << "EN" << 5 << "Friday 9 June 2006 - Time 18,00 - Munich";
        QTest::newRow("EN 6") << "EN" << 6 << "Germany";
        QTest::newRow("EN 7") << "EN" << 7 << "Costa Rica";
        QTest::newRow("EN 8") << "EN" << 8 << "";
        QTest::newRow("EN 9") << "EN" << 9 << "";
        // A group takes 31 lines, its label and six matches of five, so GroupH stands at 4 + 7 *
        // 31 = 221 and its last goal at 251.
        QTest::newRow("EN 221") << "EN" << 221 << "GroupH:";
        QTest::newRow("EN 252") << "EN" << 252 << "CLASSIFICATION";
        // A block of places takes five lines, a label and four places: the label of group H is at
        // 253 + 7 * 5 = 288, its last place at 292.
        QTest::newRow("EN 253") << "EN" << 253 << "GroupA:";
        QTest::newRow("EN 254") << "EN" << 254 << "(not fixed)";
        QTest::newRow("EN 292") << "EN" << 292 << "(not fixed)";
        QTest::newRow("EN 293") << "EN" << 293 << "Eighth Finals Results:";
        QTest::newRow("EN 310") << "EN" << 310 << "Quarter Finals Results:";
        QTest::newRow("EN 319") << "EN" << 319 << "Semifinals Results:";
        QTest::newRow("EN 324") << "EN" << 324 << "Third Place Results:";
        QTest::newRow("EN 327") << "EN" << 327 << "Finals Results:";
        QTest::newRow("EN 329") << "EN" << 329 << "";
        QTest::newRow("EN 197") << "EN" << 197 << "Korea Republic";
        QTest::newRow("IT 2") << "IT" << 2 << "Gruppo attivo:";
        QTest::newRow("IT 5") << "IT" << 5 << "Venerdi 9 Giugno 2006 - Ore 18,00 - Monaco";
        QTest::newRow("IT 6") << "IT" << 6 << "Germania";
        QTest::newRow("IT 170") << "IT" << 170 << "Domenica 18 Giugno 2006 - Ore 18,00 - Monaco";
        QTest::newRow("IT 252") << "IT" << 252 << "CLASSIFICHE";
        QTest::newRow("IT 288") << "IT" << 288 << "GruppoH:";
        QTest::newRow("IT 289") << "IT" << 289 << "(da stabilire)";
        QTest::newRow("IT 327") << "IT" << 327 << "Risultato Finale:";
        QTest::newRow("IT 68") << "IT" << 68 << "Argentina";
        QTest::newRow("IT 69") << "IT" << 69 << "Costa d'Avorio";
    }
    void spotLines() {
        QFETCH(QString, language);
        QFETCH(int, line);
        QFETCH(QString, expected);
        App app;
        app.Open(language);
        QCOMPARE(app.righeDatabaseIniziale()[line], expected);
    }

    void headerAndSettingsLines() {
        App app;
        app.Open(QStringLiteral("EN"));
        // Held in seconds but written in hours: -19800 becomes -5.5. It must be set before the
        // lines are built.
        app.TimeZoneSecondsDiff = -5.5 * 3600;
        const DatabaseLines lines = app.righeDatabaseIniziale();
        QCOMPARE(lines[1], app.WebSiteURL + QStringLiteral("<->1.2<->zarvikonlinedb"));
        QVERIFY(app.WebSiteURL.endsWith(QStringLiteral("/zarvik/")));
        QCOMPARE(lines[3], QStringLiteral("1<->-5.5<->"));
        QVERIFY(lines[0].isEmpty());
    }

    void kickOffTexts_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "EN";
        QTest::newRow("Italian") << "IT";
    }
    // Read back as the schedule reads them: a real June 2006 date with its weekday, a listed hour, a venue.
    void kickOffTexts() {
        QFETCH(QString, language);
        App app;
        app.Open(language);
        const DatabaseLines lines = app.righeDatabaseIniziale();
        const QStringList weekdays =
            language == QLatin1String("IT")
                ? QStringList{"Lunedi", "Martedi", "Mercoledi", "Giovedi", "Venerdi", "Sabato", "Domenica"}
                : QStringList{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
        for (int g = 1; g <= 8; ++g) {
            for (int m = 0; m < 6; ++m) {
                const QString text = lines[DatabaseLayout::matchLine(g, m)];
                // Commas become spaces so that hour and minutes split apart: "Friday 9 June 2006 -
                // Time 18,00 - Munich" gives ten words, with 18 at index 6 and 00 at index 7. A
                // venue of several words gives more than ten.
                QString spaced = text;
                spaced.replace(u',', u' ');
                const QStringList words = spaced.split(u' ');
                QVERIFY2(words.size() >= 10, qPrintable(text));
                const QDate date(words[3].toInt(), app.NumeroMese(words[2]), words[1].toInt());
                QVERIFY2(date.isValid(), qPrintable(text));
                QCOMPARE(date.month(), 6);
                QVERIFY2(date.day() >= 9 && date.day() <= 23, qPrintable(text));
                QCOMPARE(words[0], weekdays[date.dayOfWeek() - 1]);
                QVERIFY2(QSet<QString>({"15", "16", "18", "21"}).contains(words[6]), qPrintable(text));
                QCOMPARE(words[7], QStringLiteral("00"));
                // Searched in the untouched text, since spaced has lost its commas. The marker is
                // six characters long, so the venue starts at venueAt + 6.
                const qsizetype venueAt = text.indexOf(QStringLiteral(",00 - "));
                QVERIFY(venueAt > 0);
                QVERIFY(!text.mid(venueAt + 6).isEmpty());
            }
        }
    }

    void groupTeams_data() { kickOffTexts_data(); }
    // The place popups and the name column rely on the first two matches naming the four teams.
    void groupTeams() {
        QFETCH(QString, language);
        App app;
        app.Open(language);
        const DatabaseLines lines = app.righeDatabaseIniziale();
        QSet<QString> all;
        for (int g = 1; g <= 8; ++g) {
            QStringList four;
            for (int t = 0; t < 4; ++t)
                four << lines[DatabaseLayout::teamLine(g, t)];
            QCOMPARE(QSet<QString>(four.begin(), four.end()).size(), 4);
            for (const QString& team : four) {
                int played = 0;
                // A team must fill 3 of the group's 12 team slots. Four teams with three matches
                // each use up all 12, so no match can name a fifth team.
                for (int m = 0; m < 6; ++m)
                    played += (lines[DatabaseLayout::matchLine(g, m, DatabaseLayout::Team1)] == team) +
                              (lines[DatabaseLayout::matchLine(g, m, DatabaseLayout::Team2)] == team);
                QCOMPARE(played, 3);
                QVERIFY2(!app.AssegnaBandiera(team).isEmpty(), qPrintable(team));
                all.insert(team);
            }
        }
        // Eight groups of four: a team listed in two groups would bring the set below 32.
        QCOMPARE(all.size(), 32);
    }

    // A code without texts gives an empty table, with no fallback to English. The loop takes in
    // index 0 as well as the last line, kDatabaseLines.
    void unknownLanguageGivesEmptyLines() {
        App app;
        app.Open(QStringLiteral("FR"));
        const DatabaseLines lines = app.righeDatabaseIniziale();
        for (int n = 0; n <= DatabaseLayout::kDatabaseLines; ++n)
            QVERIFY(lines[n].isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDefaultDatabase)
#include "test_default_database.moc"
