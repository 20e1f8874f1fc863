// Page 4: the schedule, in creation order.
#include "ui/main_window/layout_table.h"

PageTable schedulePageLayout() {
    PageTable t;
    ControlRow label;
    label.name = QStringLiteral("StaticText4");
    label.kind = Kind::StaticText;
    label.page = 4;
    label.left = 176;
    label.top = 46;
    label.width = 75;
    label.height = 17;
    label.text = QStringLiteral("Visualizza:");
    label.fontPt = 12;
    label.bold = true;
    label.align = Align::Right;
    t.push_back(label);

    ControlRow list;
    list.name = QStringLiteral("ListBoxCalendario");
    list.kind = Kind::Listbox;
    list.page = 4;
    list.left = 7;
    list.top = 76;
    list.width = 579;
    list.height = 370;
    list.fontPt = 11;
    // Column 0 holds the sort key of the date column and never shows; column 6 takes the rest.
    list.text = QString::fromUtf8("TimeStamp\tData - Ora\tSquadra\t-\t-\tSquadra\tLocalità");
    list.extra = QStringLiteral("columns=7;widths=0,110,140,20,20,140");
    t.push_back(list);

    ControlRow filter;
    filter.name = QStringLiteral("PopupMenuFiltroCalendario");
    filter.kind = Kind::PopupMenu;
    filter.page = 4;
    filter.left = 256;
    filter.top = 45;
    filter.width = 170;
    filter.height = 20;
    filter.fontPt = 12;
    t.push_back(filter);
    return t;
}

std::vector<EnglishRow> schedulePageEnglish() {
    return {{QStringLiteral("StaticText4"), -1, QStringLiteral("Show:")}};
}
