#include "ui/main_window/layout_table.h"

ControlRow& addRow(PageTable& table, int page, Kind kind, const QString& name, int index,
                   const QString& container, int containerIndex, int left, int top, int width, int height) {
    ControlRow c;
    c.name = name;
    c.index = index;
    c.kind = kind;
    c.page = page;
    c.container = container;
    c.containerIndex = containerIndex;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    table.push_back(std::move(c));
    return table.back();
}

ControlRow& addLineRow(PageTable& table, int page, int number, int x1, int y1, int x2, int y2) {
    ControlRow& c = addRow(table, page, Kind::Line, QStringLiteral("Line%1").arg(number), -1, QString(), -1,
                           x1, y1, x2, y2);
    c.extra = QStringLiteral("lineWidth=1");
    return c;
}
