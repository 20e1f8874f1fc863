#pragma once
// Turns rows of the layout tables into live controls.
#include "ui/main_window/layout_table.h"

#include <QString>
#include <vector>

class QWidget;

// objectName of a control: its name, or "Name_i" for member i of an array.
QString controlKey(const QString& name, int index);

// Creates the control of that row as a child of page and applies its design.
QWidget* createControl(const ControlRow& row, QWidget* page);

// Names the control for a screen reader as its row says, in the interface language.
void describeControl(QWidget* control, const ControlRow& row, bool english);
// The control key of the caption that the control's row names it by; empty when it has none.
QString captionKeyOf(const QWidget* control);

// Controls without mouse handlers or help tags let clicks through to what lies below them.
void makePassiveTransparent(QWidget* control, const ControlRow& row);

// Rows of all four pages in the window's creation order (the pages' runs interleave).
struct PlacedRow {
    const ControlRow* row;
    int page; // 1..4
};
std::vector<PlacedRow> windowCreationOrder(const PageTable pages[4]);

// Page and number of rows of each run of the window's creation order.
struct CreationRun {
    int page;
    int count;
};
const std::vector<CreationRun>& creationRuns();
