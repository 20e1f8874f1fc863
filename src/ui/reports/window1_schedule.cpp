// The kick-off time shift, the two hours fields and the schedule list of the main window.
#include "core/data/app.h"
#include "core/data/text_rules.h"
#include "core/reports/kickoff.h"
#include "core/reports/schedule_rows.h"
#include "ui/assets/picture_catalogue.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/window1.h"
#include "ui/reports/schedule_filter.h"

#include <QHeaderView>
#include <QPainter>

namespace {

// The returned function keeps a reference to app, not a copy, so it must not outlive it. Both
// callers use it up within their own call.
Kickoff::MonthLookup monthLookup(const App& app) {
    return [&app](const QString& word) { return app.NumeroMese(word); };
}

} // namespace

// --- Time difference ----------------------------------------------------------------------------

void Window1::ConvertiOrarioIncontri() {
    // Rewrites the kick-off captions of the shown page for the current time difference. It starts
    // from the stored texts each time, never from the caption on screen, so calling it repeatedly
    // doesn't add the shift twice. Other pages are left alone, and so is the group page while
    // GruppoAttivo is out of range.
    const App* app = App::current();
    if (!app || !m_tabPanel)
        return;
    const int page = m_tabPanel->value();
    const int g = app->GruppoAttivo;
    if (page == 0 && g >= 1 && g <= DatabaseLayout::kGroupCount) {
        for (int k = 0; k < DatabaseLayout::kGroupMatches; ++k) {
            const Kickoff::Reading r =
                Kickoff::readGroupText(app->Riga[DatabaseLayout::matchLine(g, k)], monthLookup(*app));
            // Each match owns three consecutive "Testo" controls, the first being the kick-off
            // caption: match 2 writes control 6, while 7 and 8 hold its teams.
            if (QWidget* c = control(QStringLiteral("Testo"), 3 * k))
                setControlText(c, Kickoff::groupCaption(r, app->TimeZoneSecondsDiff));
        }
    }
    if (page == 1 || page == 3) {
        for (int i = 0; i < DatabaseLayout::kKnockoutMatches; ++i) {
            // Nothing to show before the opening has kept the captions' stored texts.
            if (TestoDatatabelloneMemoria[i].isEmpty())
                continue;
            // GeneraCalendario reads the same stored texts and receives the offset separately, so
            // the captions converted here don't feed the schedule list.
            const Kickoff::Reading r = Kickoff::readKnockoutText(TestoDatatabelloneMemoria[i]);
            if (QWidget* c = control(QStringLiteral("TestoDatatabellone"), i))
                setControlText(c, Kickoff::knockoutCaption(r, app->TimeZoneSecondsDiff));
        }
    }
}

void Window1::CampoDiffFuso_Open(int index) {
    App* app = App::current();
    QWidget* field = control(QStringLiteral("CampoDiffFuso"), index);
    if (!app || !field)
        return;
    // While this flag is up CampoDiffFuso_TextChange returns at once. Without it, filling the
    // field on opening could rewrite the offset and mark the data as modified.
    app->SospendiSensibilitaCampoFuso = true;
    setControlText(field, App::hoursText(app->TimeZoneSecondsDiff));
    app->SospendiSensibilitaCampoFuso = false;
}

void Window1::CampoDiffFuso_TextChange(int index) {
    App* app = App::current();
    if (!app || app->SospendiSensibilitaCampoFuso)
        return;
    const QString text = controlText(control(QStringLiteral("CampoDiffFuso"), index));
    // Stored before ConvertiOrarioIncontri runs, since that method takes the offset from App and
    // not from the field.
    app->TimeZoneSecondsDiff = App::secondsOfHours(text);
    app->DatiModificati = true;
    // The two fields mirror each other: an edit in field 0 is copied to field 1 and the other way
    // round. The flag stops the copied text from coming back as a new edit.
    app->SospendiSensibilitaCampoFuso = true;
    if (QWidget* other = control(QStringLiteral("CampoDiffFuso"), index == 0 ? 1 : 0))
        setControlText(other, text);
    app->SospendiSensibilitaCampoFuso = false;
    ConvertiOrarioIncontri();
}

// --- Schedule list ------------------------------------------------------------------------------

void Window1::PopupMenuFiltroCalendario_Open() {
    const App* app = App::current();
    auto* popup = control<PopupMenu>(QStringLiteral("PopupMenuFiltroCalendario"));
    if (!app || !popup)
        return;
    // Rows go in exactly as filterRows orders them, separators included, because renameTeamRows
    // later pairs popup row i with filter row i.
    for (const Schedule::FilterRow& row : Schedule::filterRows(app->Riga, app->isItalian())) {
        if (row.separator)
            popup->addSeparatorRow();
        else
            popup->addRow(row.text, row.tag);
    }
}

void Schedule::renameTeamRows(PopupMenu& popup, const DatabaseLines& riga, bool italian) {
    const std::vector<FilterRow> rows = filterRows(riga, italian);
    // The shorter length bounds the loop, and both sides must carry the TEAM tag, so a popup that
    // is still empty or holds other rows is not misnamed.
    const int count = qMin(popup.rowCount(), int(rows.size()));
    // Renaming a row fires no change: the list is rebuilt only where a caller asks for it.
    for (int i = 0; i < count; ++i)
        if (popup.rowTag(i).toString() == u"TEAM" && rows[i].tag == u"TEAM")
            popup.setItemText(i, rows[i].text);
}

void Window1::PopupMenuFiltroCalendario_Change() {
    auto* popup = control<PopupMenu>(QStringLiteral("PopupMenuFiltroCalendario"));
    auto* list = control<Listbox>(QStringLiteral("ListBoxCalendario"));
    if (!popup || !list)
        return;
    const int row = popup->listIndex();
    // With no row selected the tag is passed as an empty string instead of asking the popup for
    // row -1.
    GeneraCalendario(popup->currentText(), row >= 0 ? popup->rowTag(row).toString() : QString());
    // GeneraCalendario refills the list in the order Schedule::rows returns, so the user's chosen
    // sort has to be applied again afterwards.
    list->sortRows(list->sortColumn(), list->sortOrder());
}

void Window1::GeneraCalendario(const QString& team, const QString& tag) {
    const App* app = App::current();
    auto* list = control<Listbox>(QStringLiteral("ListBoxCalendario"));
    if (!app || !list)
        return;
    Schedule::Input input;
    // Only a pointer to App's lines is stored; input is used within this call and must not be kept
    // beyond it.
    input.riga = &app->Riga;
    input.seconds = app->TimeZoneSecondsDiff;
    input.monthOf = monthLookup(*app);
    for (int m = 0; m < DatabaseLayout::kKnockoutMatches; ++m) {
        input.knockout[m] = knockoutMatch(m);
        input.kickoffs[m] = TestoDatatabelloneMemoria[m];
    }
    const std::vector<Schedule::Row> rows = Schedule::rows(input, team, tag);
    // Keeps the emptied and half-filled list from being painted. Any early exit added before
    // updates are turned on again would leave the list frozen.
    list->setUpdatesEnabled(false);
    list->removeAllRows();
    list->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < Schedule::ColumnCount; ++c)
            list->setCell(r, c, rows[r].cells[c]);
    list->setUpdatesEnabled(true);
}

bool Window1::ListBoxCalendario_CompareRows(int row1, int row2, int column, int& result) {
    if (column != Schedule::DateTime)
        return false;
    auto* list = control<Listbox>(QStringLiteral("ListBoxCalendario"));
    if (!list)
        return false;
    // Date and time are ordered by the Key cells, not by the displayed text. For other columns the
    // method returns false and leaves result untouched.
    result = Schedule::compareKeys(list->cell(row1, Schedule::Key), list->cell(row2, Schedule::Key));
    return true;
}

bool Window1::ListBoxCalendario_CellTextPaint(QPainter& g, int, int column, int, int) {
    // This range test counts on the goal columns lying between the two team columns in the enum.
    if (column < Schedule::Team1 || column > Schedule::Team2)
        return false;
    QFont font = g.font();
    font.setBold(true);
    // A 12 pixel font becomes 14. QFont reports -1 when its size was set in points, and then 13 is
    // used.
    if (column == Schedule::Goals1 || column == Schedule::Goals2)
        font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() + 2 : 13);
    g.setFont(font);
    return false;
}

bool Window1::ListBoxCalendario_CellBackgroundPaint(QPainter& g, int row, int column) {
    auto* list = control<Listbox>(QStringLiteral("ListBoxCalendario"));
    if (!list)
        return false;
    const int w = list->columnWidth(column);
    // The row may lie past the last one, where no row height exists, so the default height stands
    // in and the stripes continue below the data.
    const int h =
        row < list->rowCount() ? list->rowHeight(row) : list->verticalHeader()->defaultSectionSize();
    g.fillRect(QRect(0, 0, w, h), row % 2 == 1 ? QColor(232, 235, 255) : QColor(255, 255, 255));
    g.setPen(QColor(220, 220, 220));
    g.drawLine(w - 1, 0, w - 1, h - 1);
    g.setPen(QColor(200, 200, 200));
    g.drawLine(0, h - 1, w, h - 1);
    const App* app = App::current();
    if (app && row >= 0 && row < list->rowCount() &&
        (column == Schedule::Team1 || column == Schedule::Team2)) {
        const QString picture = app->AssegnaBandiera(list->cell(row, column));
        // The flags face the goals: at the right edge for the first team, at the left for the
        // second. In a column 120 wide the first flag starts at x = 93. A name without a picture
        // draws nothing.
        if (const QPixmap* flag = picture.isEmpty() ? nullptr : Pictures::get(picture))
            g.drawPixmap(column == Schedule::Team1 ? w - 27 : 1, 3, *flag);
    }
    return true;
}
