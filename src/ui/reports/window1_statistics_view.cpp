// The statistics view of the main window, its two exports and the clipboard copy of the shown page.
#include "core/data/app.h"
#include "core/data/atomic_file.h"
#include "core/data/statistics_runner.h"
#include "core/reports/report_text.h"
#include "core/reports/schedule_rows.h"
#include "ui/main_window/control_names.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/modal_boxes.h"
#include "ui/main_window/window1.h"
#include "ui/reports/save_file_dialog.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// Without an App the choice is left to languageOf, which then gets an empty string.
ReportText::Language language() {
    const App* app = App::current();
    return ReportText::languageOf(app ? app->AppLanguage : QString());
}

// Writes the whole file or nothing: a failed export keeps the old file and says why; that the old file
// stays is said only where there was one.
void writeExport(QWidget* parent, const QString& path, const QByteArray& bytes) {
    const QFileInfo before(path);
    // Has to be read before the write, while the old state can still be seen. exists() is false
    // for a symbolic link whose target is gone, so links are asked about separately.
    const bool existed = before.exists() || before.isSymLink();
    QString error;
    if (AtomicFile::write(path, bytes, &error))
        return;
    const bool italian = language() == ReportText::Language::Italian;
    QString text = italian ? QStringLiteral("Impossibile scrivere il file")
                           : QStringLiteral("The file could not be written");
    if (existed)
        text += italian ? QStringLiteral("; un file con lo stesso nome resta com'era")
                        : QStringLiteral("; a file of that name is left as it was");
    ModalBoxes::message(ModalBoxes::Kind::Warning,
                        italian ? QStringLiteral("Esportazione non riuscita")
                                : QStringLiteral("Export failed"),
                        text + QStringLiteral(".\n\n") + error, parent);
}

} // namespace

// --- Statistics ---------------------------------------------------------------------------------

void Window1::AggiornaStatistiche() {
    App* app = App::current();
    const auto* popup = control<PopupMenu>(QStringLiteral("MenuTipoStat"));
    if (!app || !popup)
        return;
    // Only places a request; the figures arrive later through the runner. Code that reads the
    // table straight afterwards must call finishPendingStatistics first.
    const int kind = popup->listIndex();
    // No kind chosen yet: there is nothing to count.
    if (kind < 0 || kind > 2)
        return;
    // Created on the first valid request and owned by the window, so finishPendingStatistics has
    // to allow for a null runner.
    if (!m_statsRunner)
        m_statsRunner = new StatisticsRunner(*app, this);
    // Remembers the kind last requested. The export uses this value rather than the popup's row,
    // so the sheet's kind goes with the figures that were asked for.
    m_statsKind = kind;
    m_statsRunner->request(kind);
}

void Window1::MenuTipoStat_Change() {
    AggiornaStatistiche();
}

void Window1::finishPendingStatistics() {
    // The runner's work waits as a queued call on it; delivering it now shows the latest request.
    if (m_statsRunner && m_statsRunner->isBusy())
        QCoreApplication::sendPostedEvents(m_statsRunner, QEvent::MetaCall);
}

namespace {

// Collects the sheet from the texts on screen instead of counting again, so it is only as current
// as the controls. Cells are indexed by column first, then row.
ReportText::StatsSheet statsSheetOf(const Window1& w, int kind) {
    ReportText::StatsSheet sheet;
    sheet.kind = kind;
    for (int row = 0; row < kStatRows; ++row) {
        sheet.names[row] = w.teamName(row);
        for (int k = 0; k < kStatColumnCount; ++k)
            sheet.cells[k][row] = controlText(w.control(QString::fromLatin1(kStatColumnControls[k]), row));
    }
    return sheet;
}

} // namespace

// --- Export -------------------------------------------------------------------------------------

void Window1::TastoEsportaTXT_Action() {
    EsportaStatTXT();
}

void Window1::TastoEsportaHTML_Action() {
    EsportaStatHTML();
}

void Window1::EsportaStatTXT() {
    exportStatistics(ExportFormat::Text);
}

void Window1::EsportaStatHTML() {
    exportStatistics(ExportFormat::Html);
}

void Window1::exportStatistics(ExportFormat format) {
    const App* app = App::current();
    // Before the first count the table is empty and has no kind (the buttons are disabled then).
    if (!app || m_statsKind < 0)
        return;
    // Must precede statsSheetOf, otherwise the file could pair the newly requested kind with the
    // figures of the previous one.
    finishPendingStatistics();
    const bool html = format == ExportFormat::Html;
    // Taken before the file dialog opens, so the export holds the table as it was when the user
    // asked for it.
    const ReportText::StatsSheet sheet = statsSheetOf(*this, m_statsKind);
    const QString path = SaveFileDialog::ask(
        this, ReportText::suggestedFileName(app->AppName, sheet.kind, language(),
                                            html ? QStringLiteral(".html") : QStringLiteral(".txt")));
    // An empty path means the dialog was cancelled; nothing is written and no message appears.
    if (path.isEmpty())
        return;
    writeExport(this, path,
                html ? ReportText::htmlFileBytes(
                           ReportText::statsHtmlLines(sheet, language(), app->AppName, app->AppVersion))
                     : ReportText::txtFileBytes(ReportText::statsTxtLines(sheet, language())));
}

// --- Copy of the shown page ---------------------------------------------------------------------

void Window1::CopiaDatiNegliAppunti() {
    const App* app = App::current();
    if (!app || !m_tabPanel)
        return;
    // Builds plain text for whichever page is open, mainly from the controls themselves, so the
    // clipboard matches what the user sees. Each case fills lines, and they reach the clipboard in
    // one place at the end.
    const ReportText::Language lang = language();
    auto text = [this](const char* name, int index) {
        return controlText(control(QString::fromLatin1(name), index));
    };
    QStringList lines;
    switch (m_tabPanel->value()) {
    case 0: {
        std::array<ReportText::MatchLine, 6> matches;
        // Each match takes three "Testo" controls and two "Risultato" fields: match 2 reads texts
        // 6, 7 and 8 and goals 4 and 5.
        for (int m = 0; m < 6; ++m)
            matches[m] = {text("Testo", 3 * m), text("Testo", 3 * m + 1), text("Testo", 3 * m + 2),
                          text("Risultato", 2 * m), text("Risultato", 2 * m + 1)};
        // 64 is the code just before 'A', so group 1 gives A and group 8 gives H. The bound turns
        // an unset 0 into A instead of '@'.
        const QChar letter = QChar(64 + qBound(1, app->GruppoAttivo, 8));
        lines = ReportText::groupPageLines(letter, matches, lang);
        break;
    }
    case 1: {
        std::array<ReportText::MatchLine, DatabaseLayout::kKnockoutMatches> matches;
        for (int m = 0; m < DatabaseLayout::kKnockoutMatches; ++m) {
            // Teams and goals come from knockoutMatch; only the kick-off caption, already shifted
            // for the time difference, is read from its control.
            const MatchTexts shown = knockoutMatch(m);
            matches[m] = {text("TestoDatatabellone", m), shown.team1, shown.team2, shown.goals1,
                          shown.goals2};
        }
        const std::array<QString, 3> ranks{text("ClassificaSquadra", 0), text("ClassificaSquadra", 1),
                                           text("ClassificaSquadra", 2)};
        lines = ReportText::knockoutPageLines(matches, ranks, lang);
        break;
    }
    case 2: {
        finishPendingStatistics();
        const auto* popup = control<PopupMenu>(QStringLiteral("MenuTipoStat"));
        // Before any request m_statsKind is negative, so the popup's row is tried next; -1 remains
        // when there is no popup either.
        const int kind = m_statsKind >= 0 ? m_statsKind : (popup ? popup->listIndex() : -1);
        lines = ReportText::statisticsPageLines(statsSheetOf(*this, kind), lang);
        break;
    }
    case 3: {
        std::vector<ReportText::ScheduleLine> rows;
        if (const auto* list = control<Listbox>(QStringLiteral("ListBoxCalendario"))) {
            // Copies the rows the list holds now, so a filter in force also limits the copied
            // text. The Key column is left out because it serves sorting only.
            for (int r = 0; r < list->rowCount(); ++r)
                rows.push_back({list->cell(r, Schedule::DateTime), list->cell(r, Schedule::Team1),
                                list->cell(r, Schedule::Goals1), list->cell(r, Schedule::Goals2),
                                list->cell(r, Schedule::Team2), list->cell(r, Schedule::Venue)});
        }
        lines = ReportText::schedulePageLines(rows, lang);
        break;
    }
    default:
        // An unknown page returns before the clipboard is touched, so its earlier content
        // survives.
        return;
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(ReportText::clipboardText(lines));
}
