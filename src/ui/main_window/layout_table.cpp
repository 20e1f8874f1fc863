/*
 * Builds the rows of the layout tables: addRow fills in kind, name, place and container, and the
 * other helpers go through it and add what their kind of control needs. Each returns the row just
 * appended, so that the caller can set the remaining fields on it. The last three helpers hold the
 * fixed design of the time difference group, so its copies differ only in page and member index.
 */
#include "ui/main_window/layout_table.h"

// The reference points into the table's vector, and the next append may move that storage: finish
// with a row before adding another.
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

// The number becomes part of the name, not an index: 3 gives the single control "Line3", not a
// member "Line_3".
ControlRow& addLineRow(PageTable& table, int page, int number, int x1, int y1, int x2, int y2) {
    ControlRow& c = addRow(table, page, Kind::Line, QStringLiteral("Line%1").arg(number), -1, QString(), -1,
                           x1, y1, x2, y2);
    c.extra = QStringLiteral("lineWidth=1");
    return c;
}

ControlRow& addLabelRow(PageTable& table, int page, const QString& name, int index, const QString& container,
                        int left, int top, int width, int height, const QString& text, int pt, bool bold,
                        Align align) {
    // The row stays single-line; a caption that must wrap needs multiLine set on the result.
    ControlRow& c =
        addRow(table, page, Kind::StaticText, name, index, container, -1, left, top, width, height);
    c.text = text;
    c.fontPt = pt;
    c.bold = bold;
    c.align = align;
    return c;
}

ControlRow& addRectangleRow(PageTable& table, int page, const QString& name, int index,
                            const QString& container, int left, int top, int width, int height,
                            const QColor& fill) {
    ControlRow& c =
        addRow(table, page, Kind::Rectangle, name, index, container, -1, left, top, width, height);
    // The border colours stay invalid, meaning the default, unless the caller sets them.
    c.fillColor = fill;
    c.borderWidth = 1;
    return c;
}

ControlRow& addBackdropRow(PageTable& table, int page, const QString& name, int left, int top, int width,
                           int height, const QString& picture) {
    ControlRow& c = addRow(table, page, Kind::Canvas, name, -1, QString(), -1, left, top, width, height);
    c.picture = picture;
    return c;
}

ControlRow& addTimeDifferenceField(PageTable& table, int page, int index) {
    // No length limit: time differences such as "-10" or "5.5" must fit.
    ControlRow& c = addRow(table, page, Kind::EditField, QStringLiteral("CampoDiffFuso"), index, QString(),
                           -1, 493, 33, 55, 21);
    c.fontPt = 11;
    c.bold = true;
    c.textColor = QColor("#CC0000");
    c.fillColor = QColor("#FFFFFF");
    // Caption and field share the member index, so field 1 is named by "TestoDifferenzaFuso_1".
    // The name must match the one given in addTimeDifferenceLabel.
    c.label = QStringLiteral("TestoDifferenzaFuso");
    c.labelIndex = index;
    return c;
}

ControlRow& addTimeDifferenceLabel(PageTable& table, int page, int index) {
    // The right-aligned text ends at 350 + 140 = 490, three pixels before the field at 493; move
    // the two together.
    return addLabelRow(table, page, QStringLiteral("TestoDifferenzaFuso"), index, QString(), 350, 34, 140, 20,
                       QStringLiteral("Differenza Fuso (ore):"), 10, false, Align::Right);
}

ControlRow& addTimeZoneButton(PageTable& table, int page, int index) {
    ControlRow& c = addRow(table, page, Kind::BevelButton, QStringLiteral("tastoImpostaFuso"), index,
                           QString(), -1, 547, 33, 36, 21);
    // At a height of 21 this caption stands beside the icon, and createControl shows it alone when
    // there is no icon.
    c.text = QStringLiteral("...");
    c.fontPt = 10;
    c.bold = true;
    c.picture = QStringLiteral("TimeZoneWIN");
    // Design codes that no toolkit property carries.
    c.extra =
        QStringLiteral("captionAlign=2;captionPlacement=2;captionOffset=0;iconAlign=0;iconDx=0;iconDy=0;"
                       "value=0;menuValue=0");
    return c;
}
