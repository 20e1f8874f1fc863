// The schedule, time shift, statistics view, exports and page copy through the real main window.
#include "../support/main_window_fixture.h"
#include "core/data/app.h"
#include "core/data/memory_credential_store.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/modal_boxes.h"
#include "ui/main_window/window1.h"
#include "ui/reports/save_file_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Each test drives the real window by control name and array index: type() enters text, showPage()
// changes page and text() reads a caption back. Qt Test calls a slot once for each row added by
// the slot of the same name ending in _data.
class TestReportsWindow : public QObject, protected MainWindowFixture {
    Q_OBJECT

    Listbox* list() { return qobject_cast<Listbox*>(c("ListBoxCalendario")); }
    // Runs the window's own copy command and splits what reaches the clipboard. A text with a line
    // feed, or without a closing carriage return, comes back as one marker line, so the caller's
    // comparison fails and shows why. QCOMPARE cannot be used here because it returns without a
    // value.
    QStringList clipboardLines() {
        m_w->CopiaDatiNegliAppunti();
        const QString t = QGuiApplication::clipboard()->text();
        if (!t.endsWith(QLatin1Char('\r')) || t.contains(QLatin1Char('\n')))
            return {QStringLiteral("bad line ends")};
        // The closing carriage return is dropped first, or split() would add an empty last line:
        // "a\rb\r" must give two lines, not three.
        return t.chopped(1).split(QLatin1Char('\r'));
    }
    // Group A match 0 won 4-2 by Germany, then the statistics tab visited.
    void playAndShowStatistics() {
        // The goals 4 and 2 give the first side 3 points, 4 goals for and 2 against, the numbers
        // that later checks expect.
        type("Risultato", 0, QStringLiteral("4"));
        type("Risultato", 1, QStringLiteral("2"));
        showPage(2);
        // The count finishes some time after the page is shown, so this polls while events are
        // processed. Once the points are there, the busy indicator must be hidden already.
        QTRY_COMPARE(text("TestoPuntiStat", 0), QStringLiteral("3"));
        QVERIFY(!c("FrecceRotanti")->isVisible());
    }

private slots:
    // Qt Test runs init() and cleanup() around each data row, not just around each test, so a row
    // does not build on what an earlier one typed.
    void init() { setUp(); }
    void cleanup() { tearDown(ExitRequest); }

    void hoursFieldsMirroredAndCaptionsShifted_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("groupCaption");
        QTest::addColumn<QString>("knockoutTime");
        // clang-format off
        QTest::newRow("groups page, +3") << 0 << "3" << 10800.0 << "09/06/2006 - 21:00 - Munich" << "";
        // The unshifted kick-off is 18:00 on 09/06/2006, so 19 hours less falls on the day before,
        // at 23:00. The seconds are hours times 3600: -19 gives -68400.
        QTest::newRow("groups page, -19") << 0 << "-19" << -68400.0 << "08/06/2006 - 23:00 - Munich" << "";
        QTest::newRow("groups page, 5.5") << 0 << "5.5" << 19800.0 << "09/06/2006 - 23:30 - Munich" << "";
        // The knockout caption starts from 24/06/06 at 17:00: six hours less is 11:00, and eight
        // more passes midnight into 25/06/06 at 01:00.
        QTest::newRow("knockout page, -6") << 1 << "-6" << -21600.0 << "" << "24/06/06 - 11:00";
        QTest::newRow("knockout page, +8") << 1 << "8" << 28800.0 << "" << "25/06/06 - 01:00";
        // Text that is not a number counts as a difference of 0, yet the other page's field still
        // repeats the letters and the data still count as modified.
        QTest::newRow("letters read 0") << 1 << "ab" << 0.0 << "" << "24/06/06 - 17:00";
        // 0.3 hours is 1080 seconds, or 18 minutes, so fractions of an hour must survive down to
        // the minute.
        QTest::newRow("groups page, 0.3") << 0 << "0.3" << 1080.0 << "09/06/2006 - 18:18 - Munich" << "";
        // The limit of the time-zone dialog and the settings line holds for typing too.
        QTest::newRow("groups page, beyond the limit")
            << 0 << "100000000000000000000" << 360000000.0 << "05/11/2017 - 10:00 - Munich"
            << "";
        // clang-format on
    }
    void hoursFieldsMirroredAndCaptionsShifted() {
        start();
        QFETCH(int, page);
        QFETCH(QString, typed);
        showPage(page);
        // The starting state is checked first, so that the modified flag seen after typing can
        // only come from the typing.
        QCOMPARE(text("CampoDiffFuso", 0), QStringLiteral("0"));
        QVERIFY(!m_app->DatiModificati);
        type("CampoDiffFuso", page, typed);
        QFETCH(double, seconds);
        QCOMPARE(m_app->TimeZoneSecondsDiff, seconds);
        QVERIFY(m_app->DatiModificati);
        // The pages are numbered 0 and 1, so 1 - page is the field on the other page, which must
        // repeat the typed text as it stands, not a number formatted from it.
        QCOMPARE(text("CampoDiffFuso", 1 - page), typed);
        QFETCH(QString, groupCaption);
        if (page == 0)
            QCOMPARE(text("Testo", 0), groupCaption);
        QFETCH(QString, knockoutTime);
        if (page == 1) {
            // The shown caption is the shifted time followed by the rest of the stored text, which
            // starts after the first comma and the two characters behind it.
            const QString stored = m_w->TestoDatatabelloneMemoria[0];
            QCOMPARE(text("TestoDatatabellone", 0),
                     knockoutTime + stored.mid(stored.indexOf(QLatin1Char(',')) + 3));
        }
        // Going back to the page recomputes from the stored texts: nothing accumulates.
        showPage(3);
        // A shift applied to the captions already on screen would count twice here: +3 would show
        // 00:00 instead of 21:00.
        showPage(page);
        if (page == 0)
            QCOMPARE(text("Testo", 0), groupCaption);
        else
            QVERIFY(text("TestoDatatabellone", 0).startsWith(knockoutTime));
    }

    void hoursFieldShowsTheStoredDifference() {
        // The application is set up by hand instead of through start(), because the difference has
        // to be in place before the window is first asked for.
        m_app = std::make_unique<App>();
        m_app->credentials = &m_store;
        m_app->Open(QStringLiteral("EN"));
        m_app->dataDir = m_dir->path();
        QVERIFY(m_app->LeggiDatabase());
        m_app->ImpostaFlagIniziali();
        m_app->ApplicaRigaImpostazioni();
        // -5.5 hours is -19800 seconds, which moves the 18:00 kick-off to 12:30.
        m_app->TimeZoneSecondsDiff = -5.5 * 3600;
        m_w = Window1::instance();
        QCOMPARE(text("CampoDiffFuso", 0), QStringLiteral("-5.5"));
        QCOMPARE(text("CampoDiffFuso", 1), QStringLiteral("-5.5"));
        // Filling the two fields from the stored value must not act like typing: the difference
        // stays the same and the data stay unmodified.
        QCOMPARE(m_app->TimeZoneSecondsDiff, -5.5 * 3600);
        QCOMPARE(text("Testo", 0), QStringLiteral("09/06/2006 - 12:30 - Munich"));
        QVERIFY(!m_app->DatiModificati);
    }

    void scheduleFilter_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        // The counts add up: 48 group matches and 16 knockout matches make 64, and the knockout
        // ones are 8, 4, 2, 1 and 1. A group of four teams plays six matches.
        QTest::newRow("all") << 0 << 64;
        QTest::newRow("stage 1") << 2 << 48;
        QTest::newRow("group C") << 5 << 6;
        QTest::newRow("stage 2") << 12 << 16;
        QTest::newRow("round of 16") << 13 << 8;
        QTest::newRow("quarter-finals") << 14 << 4;
        QTest::newRow("semi-finals") << 15 << 2;
        QTest::newRow("third place") << 16 << 1;
        QTest::newRow("final") << 17 << 1;
        // Without results no knockout slot names Germany, so the filter finds just its three group
        // matches.
        QTest::newRow("Germany, bracket not yet known") << 19 << 3;
    }
    void scheduleFilter() {
        start();
        showPage(3);
        // The unfiltered list is checked before a row is chosen, so a filter that did nothing
        // would show in the count that follows.
        QCOMPARE(list()->rowCount(), 64);
        QFETCH(int, row);
        auto* filter = qobject_cast<PopupMenu*>(c("PopupMenuFiltroCalendario"));
        QCOMPARE(filter->rowCount(), 51);
        filter->setCurrentIndex(row);
        QFETCH(int, count);
        // The order check below compares column 0 as text. That works because its values look like
        // 2006-06-09 18:00:00, where text order is time order. Equal neighbours are allowed, as
        // matches may kick off together.
        QCOMPARE(list()->rowCount(), count);
        // Sorted by kick-off.
        for (int r = 1; r < list()->rowCount(); ++r)
            QVERIFY(list()->cell(r - 1, 0) <= list()->cell(r, 0));
        // The schedule copy lists the rows as shown.
        const QStringList lines = clipboardLines();
        // One line more than the rows, for the heading.
        QCOMPARE(lines.size(), count + 1);
        QCOMPARE(lines.first(), QStringLiteral("Date - Time\tMatches\tResults\tLocation"));
        // Columns 2 and 5 are the two teams and 3 and 4 their goals, so the copy joins them in the
        // order 2, 5, 3, 4. Column 0, the sort key, is left out, and a blank stands before the
        // result.
        QCOMPARE(lines.at(1), list()->cell(0, 1) + QStringLiteral("\t") + list()->cell(0, 2) +
                                  QStringLiteral(" - ") + list()->cell(0, 5) + QStringLiteral("\t ") +
                                  list()->cell(0, 3) + QStringLiteral(" - ") + list()->cell(0, 4) +
                                  QStringLiteral("\t") + list()->cell(0, 6));
    }

    // Clicking a schedule row neither selects it nor edits a cell.
    void scheduleRowsAreNotSelectable() {
        start();
        showPage(3);
        const QString before = list()->cell(1, 2);
        // visualRect() answers in viewport coordinates, so the mouse events go to the viewport and
        // not to the list itself.
        const QRect cell = list()->visualRect(list()->model()->index(1, 2));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(list()->selectedItems().isEmpty());
        // An item view places its cell editors as children of the viewport, so a visible child
        // there would mean that the double click had opened one.
        for (const QWidget* editor : list()->viewport()->findChildren<QWidget*>())
            QVERIFY(!editor->isVisible());
        QCOMPARE(list()->cell(1, 2), before);
    }

    void statisticsKindRows_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("rows");
        // clang-format off
        QTest::newRow("English") << "EN"
            << QStringList{"1° Stage Matches", "2° Stage Matches", "All Matches"};
        // The first Italian row ends in a blank, and the comparison is exact, so the blank belongs
        // to the expected text.
        QTest::newRow("Italian") << "IT"
            << QStringList{"Incontri 1° Turno ", "Incontri 2° Turno", "Tutti gli Incontri"};
        // clang-format on
    }
    void statisticsKindRows() {
        QFETCH(QString, language);
        QFETCH(QStringList, rows);
        start(language);
        auto* kind = qobject_cast<PopupMenu*>(c("MenuTipoStat"));
        QStringList shown;
        for (int i = 0; i < kind->rowCount(); ++i)
            shown << kind->rowText(i);
        QCOMPARE(shown, rows);
        // No kind before the first visit; the visit chooses the first one.
        QCOMPARE(kind->listIndex(), -1);
        showPage(2);
        QCOMPARE(kind->listIndex(), 0);
    }

    void scheduleFollowsTheDifference() {
        start();
        showPage(3);
        // Column 0 holds the sortable time and column 1 the same time as the user reads it.
        QCOMPARE(list()->cell(0, 0), QStringLiteral("2006-06-09 18:00:00"));
        QCOMPARE(list()->cell(0, 1), QStringLiteral("09/06/06 - 18:00"));
        QCOMPARE(list()->cell(0, 2), QStringLiteral("Germany"));
        QCOMPARE(list()->cell(0, 6), QStringLiteral("Munich"));
        // The two team names joined identify a row without its time, so the order can be compared
        // before and after the shift.
        QStringList order;
        for (int r = 0; r < list()->rowCount(); ++r)
            order << list()->cell(r, 2) + list()->cell(r, 5);
        showPage(0);
        // Seven hours less turns 18:00 into 11:00. The field is on the groups page, hence the
        // change of page before and after typing.
        type("CampoDiffFuso", 0, QStringLiteral("-7"));
        showPage(3);
        QCOMPARE(list()->cell(0, 0), QStringLiteral("2006-06-09 11:00:00"));
        QStringList after;
        for (int r = 0; r < list()->rowCount(); ++r)
            after << list()->cell(r, 2) + list()->cell(r, 5);
        // An equal shift for all matches must leave the order alone, also among matches that kick
        // off at the same time.
        QCOMPARE(after, order);
        // Rows are striped: white, light blue, white.
        QImage image(list()->viewport()->size(), QImage::Format_RGB32);
        // The list is painted into an image and one pixel per row is read, 3 to the right of the
        // column's left edge and 2 below the row's top, to get the row's fill colour.
        list()->viewport()->render(&image);
        const int x = list()->columnViewportPosition(1) + 3;
        QCOMPARE(QColor(image.pixel(x, list()->rowViewportPosition(0) + 2)), QColor(255, 255, 255));
        QCOMPARE(QColor(image.pixel(x, list()->rowViewportPosition(1) + 2)), QColor(232, 235, 255));
        QCOMPARE(QColor(image.pixel(x, list()->rowViewportPosition(2) + 2)), QColor(255, 255, 255));
    }

    void statisticsOnVisit() {
        start();
        playAndShowStatistics();
        QCOMPARE(text("TestoSquadraStat", 0), QStringLiteral("Germany"));
        QCOMPARE(text("TestoGiocateStat", 0), QStringLiteral("1"));
        QCOMPARE(text("TestoRetiFatteStat", 0), QStringLiteral("4"));
        // Row 1 is the beaten side: with a single 4-2 played, nobody else has conceded four goals.
        QCOMPARE(text("TestoRetiSubiteStat", 1), QStringLiteral("4"));
        QVERIFY(c("TastoEsportaTXT")->isEnabled());
        QVERIFY(c("TastoEsportaHTML")->isEnabled());
        // Another kind: knockout counts are empty before any knockout result.
        auto* kind = qobject_cast<PopupMenu*>(c("MenuTipoStat"));
        // Kind 1 is the knockout stage. Its table has no points column, so the heading expected
        // below has seven names where the group stage has eight.
        kind->setCurrentIndex(1);
        QTRY_COMPARE(text("TestoGiocateStat", 0), QString());
        QCOMPARE(clipboardLines(),
                 QStringList{QStringLiteral("Team\tMatches\tWins\tDraws\tLosses\tGoals For\tGoals Against")});
        // Two requests in a row: the table ends with the latest kind, the indicator hides only then.
        kind->setCurrentIndex(0);
        kind->setCurrentIndex(2);
        // Checked at once, without waiting: the request itself must disable the export button,
        // before any count has finished.
        QVERIFY(!c("TastoEsportaTXT")->isEnabled());
        QTRY_VERIFY(c("TastoEsportaTXT")->isEnabled());
        // These two values tell the three kinds apart: kind 0 would show 3 points, and kind 1 no
        // match played. Empty points with one match can only be kind 2.
        QCOMPARE(text("TestoPuntiStat", 0), QString());
        QCOMPARE(text("TestoGiocateStat", 0), QStringLiteral("1"));
    }

    // A copy made while a count is pending shows the latest request's table, in its own columns.
    void copyWaitsForThePendingCount() {
        start();
        playAndShowStatistics();
        // No wait follows the choice on purpose, so the copy starts while the table on screen may
        // still be the group one with its points column.
        qobject_cast<PopupMenu*>(c("MenuTipoStat"))->setCurrentIndex(1);
        const QStringList lines = clipboardLines();
        QCOMPARE(lines,
                 QStringList{QStringLiteral("Team\tMatches\tWins\tDraws\tLosses\tGoals For\tGoals Against")});
        // A plain check, not a polling one: by the time the copy returns, the pending count must
        // be finished.
        QVERIFY(c("TastoEsportaTXT")->isEnabled());
    }

    void exportFiles_data() {
        QTest::addColumn<bool>("html");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QString>("firstLine");
        // 33 lines are the heading and 32 teams, eight groups of four. The suggested name carries
        // the kind of statistics that is selected.
        QTest::newRow("text") << false << QString::fromUtf8("Zarvik (1° Stage).txt") << 33
                              << "Team\tGroup Points\tMatches\tWins\tDraws\tLosses\tGoals For\tGoals Against";
        QTest::newRow("page") << true << QString::fromUtf8("Zarvik (1° Stage).html") << 112 << "<HTML><HEAD>";
    }
    void exportFiles() {
        start();
        playAndShowStatistics();
        QFETCH(bool, html);
        // The ending .x belongs to neither format, so finding the export under this path shows
        // that the chosen name is used as it is.
        const QString path = m_dir->filePath(QStringLiteral("out.x"));
        const char* button = html ? "TastoEsportaHTML" : "TastoEsportaTXT";
        // Cancelled: an existing file stays as it was.
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        // An empty answer stands for a cancelled dialog. Answers are queued before the click,
        // because the click does not return until the export has run.
        SaveFileDialog::queueAnswer(QString());
        QTest::mouseClick(c(button), Qt::LeftButton);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old"));
        // The same QFile object is opened again after the second click, which needs it closed
        // first.
        f.close();
        QFETCH(QString, suggested);
        QCOMPARE(SaveFileDialog::lastSuggestedName(), suggested);

        SaveFileDialog::queueAnswer(path);
        QTest::mouseClick(c(button), Qt::LeftButton);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The two formats differ in encoding: the page is read as Latin-1, the text file as UTF-8.
        const QString written = html ? QString::fromLatin1(f.readAll()) : QString::fromUtf8(f.readAll());
        QVERIFY(written.endsWith(QLatin1Char('\n')));
        // The exact line count also shows that nothing of the earlier content "old" is left in the
        // file.
        const QStringList lines = written.chopped(1).split(QLatin1Char('\n'));
        QFETCH(int, lineCount);
        QCOMPARE(lines.size(), lineCount);
        QFETCH(QString, firstLine);
        QCOMPARE(lines.first(), firstLine);
        if (html)
            QVERIFY(lines.at(11).startsWith(QStringLiteral("<TD  nowrap><span class='team'>Germany</SPAN>")));
        else
            QCOMPARE(lines.at(1), QStringLiteral("Germany\t3\t1\t1\t0\t0\t4\t2"));
        // Neither cancelling nor a successful export may show a message box.
        QVERIFY(ModalBoxes::takeShown().isEmpty());
    }

    // A failed export says why; that a file of that name is left as it was only when one stood there.
    void exportFailureIsReported_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("nameTaken"); // a folder of that name stands there, and stays
        QTest::addColumn<QString>("leftAsItWas");
        const QString en = QStringLiteral("a file of that name is left as it was");
        const QString it = QStringLiteral("un file con lo stesso nome resta com'era");
        QTest::newRow("no such folder") << "EN"
                                        << "missing/folder/out.txt" << false << en;
        QTest::newRow("no such folder, Italian") << "IT"
                                                 << "missing/folder/out.txt" << false << it;
        QTest::newRow("a folder of that name") << "EN"
                                               << "out.txt" << true << en;
        QTest::newRow("a folder of that name, Italian") << "IT"
                                                        << "out.txt" << true << it;
    }
    void exportFailureIsReported() {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(bool, nameTaken);
        QFETCH(QString, leftAsItWas);
        start(language);
        playAndShowStatistics();
        const QString path = m_dir->filePath(name);
        // A folder at the path makes opening it as a file fail while the name is taken; the other
        // rows fail because the parent folder does not exist.
        if (nameTaken)
            QVERIFY(QDir().mkpath(path));
        SaveFileDialog::queueAnswer(path);
        QTest::mouseClick(c("TastoEsportaTXT"), Qt::LeftButton);
        const QList<ModalBoxes::Shown> shown = ModalBoxes::takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, ModalBoxes::Kind::Warning);
        QVERIFY(shown.first().text.contains(QStringLiteral("out.txt")));
        // The comparison works both ways: the sentence must appear when the name was taken and
        // must be absent when nothing stood there.
        QCOMPARE(shown.first().text.contains(leftAsItWas), nameTaken);
        // The folder must still be a folder, and in the other rows the failed export must not have
        // created one.
        QCOMPARE(QFileInfo(path).isDir(), nameTaken);
    }

    void groupAndKnockoutCopies_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("groupHeading");
        QTest::addColumn<QString>("knockoutTitle");
        // clang-format off
        QTest::newRow("EN") << "EN" << "Date\tMatches (Group A)\tResults" << "Round of 16";
        QTest::newRow("IT") << "IT" << "Data\tIncontri (Gruppo A)\tRisultati" << "Ottavi";
        // clang-format on
    }
    void groupAndKnockoutCopies() {
        QFETCH(QString, language);
        start(language);
        type("Risultato", 0, QStringLiteral("4"));
        type("Risultato", 1, QStringLiteral("2"));
        QStringList lines = clipboardLines();
        // The heading and the six matches of the group.
        QCOMPARE(lines.size(), 7);
        QFETCH(QString, groupHeading);
        QCOMPARE(lines.first(), groupHeading);
        QCOMPARE(lines.at(1), text("Testo", 0) + QStringLiteral("\t") + text("Testo", 1) +
                                  QStringLiteral(" - ") + text("Testo", 2) + QStringLiteral("\t 4 - 2"));
        // A match without goals keeps the blank and the dash with nothing on either side, so the
        // column is there even when it is empty.
        QVERIFY(lines.at(2).endsWith(QStringLiteral("\t  - ")));
        showPage(1);
        lines = clipboardLines();
        QCOMPARE(lines.size(), 26);
        QFETCH(QString, knockoutTitle);
        QCOMPARE(lines.at(1), knockoutTitle);
        // section() picks one tab-separated field: field 0 is the date caption and field 1 the two
        // sides as the page shows them.
        QCOMPARE(lines.at(2).section(QLatin1Char('\t'), 0, 0), text("TestoDatatabellone", 0));
        QCOMPARE(lines.at(2).section(QLatin1Char('\t'), 1, 1),
                 text("OttaviSquadra", 0) + QStringLiteral(" - ") + text("OttaviSquadra", 1));
        QVERIFY(lines.at(23).startsWith(QString::fromUtf8("1° ")));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Set before any window exists, so that code using the default locale does not depend on the
    // regional settings of the machine. The value returned by qExec() becomes the exit status,
    // which is zero when all tests pass.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    TestReportsWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_reports_window.moc"
