// Page 4: the schedule, in creation order.
#include "ui/main_window/layout_table.h"

namespace {

constexpr int kPage = 4;

} // namespace

PageTable schedulePageLayout() {
    PageTable t;
    addLabelRow(t, kPage, QStringLiteral("StaticText4"), -1, QString(), 176, 46, 75, 17,
                QStringLiteral("Visualizza:"), 12, true, Align::Right);
    {
        ControlRow& c = addRow(t, kPage, Kind::Listbox, QStringLiteral("ListBoxCalendario"), -1, QString(),
                               -1, 7, 76, 579, 370);
        c.fontPt = 11;
        // Column 0 holds the sort key of the date column and never shows; column 6 takes the rest.
        c.text = QString::fromUtf8("TimeStamp\tData - Ora\tSquadra\t-\t-\tSquadra\tLocalità");
        c.extra = QStringLiteral("columns=7;widths=0,110,140,20,20,140");
    }
    ControlRow& filter = addRow(t, kPage, Kind::PopupMenu, QStringLiteral("PopupMenuFiltroCalendario"), -1,
                                QString(), -1, 256, 45, 170, 20);
    filter.fontPt = 12;
    filter.label = QStringLiteral("StaticText4");
    return t;
}

std::vector<EnglishRow> schedulePageEnglish() {
    return {{QStringLiteral("StaticText4"), -1, QStringLiteral("Show:")}};
}
