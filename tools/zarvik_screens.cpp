// Developer tool: saves a PNG of each tab of the main window, offscreen, in the language asked for.
//   zarvik_screens OUT_DIR [IT|EN] [--sample]
// --sample fills the captions with long team names and numbers, to see whether texts fit their boxes.
#include "core/data/app.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/window1.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

namespace {

// Works by plain index arithmetic over the window's numbered fields. The eight names are reused
// modulo 8, so any field count can be filled from them.
void fillSample(Window1* w) {
    const QStringList teams = {"Serbia Montenegro", "Costa d'Avorio", "Arabia Saudita", "Germania",
                               "Trinidad & Tobago", "Paesi Bassi",    "Corea del Sud",  "Stati Uniti"};
    // Each match takes three consecutive text fields (heading, then the two teams) and two result
    // fields. Match 4 writes texts 12 to 14 and results 8 and 9, and its teams wrap round to
    // entries 0 and 1.
    for (int m = 0; m < 6; ++m) {
        w->setTesto(3 * m, QStringLiteral("Sabato 10 Giugno 2006 - Ore 21,00 - Gelsenkirchen"));
        w->setTesto(3 * m + 1, teams[(2 * m) % 8]);
        w->setTesto(3 * m + 2, teams[(2 * m + 1) % 8]);
        w->setRisultato(2 * m, QStringLiteral("10"));
        w->setRisultato(2 * m + 1, QStringLiteral("2"));
    }
    // The row is added before index 0 is selected, so the selection has a row to point at.
    for (int p = 0; p < 4; ++p) {
        w->addMenuClassificaRow(p, teams[p]);
        w->setMenuClassificaIndex(p, 0);
    }
    const DatabaseLayout::Round rounds[] = {DatabaseLayout::Round::Ottavi, DatabaseLayout::Round::Quarti,
                                            DatabaseLayout::Round::SemiFinali, DatabaseLayout::Round::Terzo,
                                            DatabaseLayout::Round::Finale};
    // Parallel to rounds: entry k of both arrays must name the same round, because the loop below
    // uses one k for both.
    const char* captions[] = {"OttaviSquadra", "QuartiSquadra", "SemifinaleSquadra", "TerzoSquadra",
                              "FinaleSquadra"};
    for (int k = 0; k < 5; ++k)
        for (int i = 0; i < DatabaseLayout::roundFieldCount(rounds[k]); ++i) {
            setControlText(w->control(QString::fromLatin1(captions[k]), i), teams[i % 8]);
            w->setScoreText(rounds[k], i, i % 2 ? QStringLiteral("1") : QStringLiteral("12"));
        }
    for (int i = 0; i < 3; ++i)
        setControlText(w->control(QStringLiteral("ClassificaSquadra"), i), teams[i]);
    // The modulo keeps the numbers within 0 to 12, a mix of one and two digits: row 1, column 1
    // gives 10, while row 1, column 2 gives 13 % 13 = 0.
    for (int r = 0; r < kStatRows; ++r) {
        w->setTeamName(r, teams[r % 8]);
        for (int c = 0; c < kStatColumnCount; ++c)
            w->setCell(StatColumn(c), r, QString::number((r * 7 + c * 3) % 13));
    }
    w->setBusyVisible(true);
    // The list is filled only if the lookup finds it. Five rows read teams up to index 5, so no
    // wrap is needed here.
    if (auto* list = w->control<Listbox>(QStringLiteral("ListBoxCalendario")))
        for (int r = 0; r < 5; ++r) {
            const int row = list->addRow();
            list->setCell(row, 1, QStringLiteral("09/06/06 - 18:00"));
            list->setCell(row, 2, teams[r]);
            list->setCell(row, 3, QStringLiteral("2"));
            list->setCell(row, 4, QStringLiteral("10"));
            list->setCell(row, 5, teams[r + 1]);
            list->setCell(row, 6, QStringLiteral("Kaiserslautern"));
        }
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, which is when Qt picks its platform plugin. It
    // also overrides a value set in the caller's environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const QStringList args = qapp.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: zarvik_screens OUT_DIR [IT|EN] [--sample]\n";
        return 2;
    }
    const QString outDir = args[1];
    // The language counts only as the second argument; "OUT_DIR --sample" therefore gives EN, and
    // "it" becomes IT.
    const QString lang =
        args.size() > 2 && !args[2].startsWith(QLatin1Char('-')) ? args[2].toUpper() : QStringLiteral("EN");
    const bool sample = args.contains(QStringLiteral("--sample"));
    QDir().mkpath(outDir);

    App app;
    app.Open(lang);
    app.GruppoAttivo = 2;
    Window1* w = Window1::instance();
    if (sample)
        fillSample(w);
    w->show();
    for (int value = 0; value < w->tabPanel()->pageCount(); ++value) {
        w->tabPanel()->setValue(value);
        // Handles the events pending after the page change and the first show, so that the grab
        // below sees the current tab.
        qapp.processEvents();
        // For example window1_en_tab0_sample.png; without --sample the suffix is empty.
        const QString file = QDir(outDir).filePath(QStringLiteral("window1_%1_tab%2%3.png")
                                                       .arg(lang.toLower())
                                                       .arg(value)
                                                       .arg(sample ? QStringLiteral("_sample") : QString()));
        if (!w->content()->grab().save(file)) {
            QTextStream(stderr) << "cannot write " << file << "\n";
            return 1;
        }
        QTextStream(stdout) << file << "\n";
    }
    // Deleted by hand while app and qapp, both locals of main, are still alive.
    delete w;
    return 0;
}
