#pragma once
// What a screen reader learns about the controls the program draws itself: their roles, names and
// values (through Qt's accessibility interfaces), and when their text changes. Qt describes its own
// widgets; the program's kinds, its windows and the names that need the page around them come from here.
class QAbstractItemView;
class QString;
class QWidget;
class Window1;

namespace Accessibility {

// Installs the interfaces of the program's control kinds and windows. Once, after the application
// object exists; a second call does nothing.
void install();

// Names what Qt describes from the widget itself (the schedule list), once the window's texts are set.
void describe(Window1& window);

// A control's text changed from before to its current one: a listening screen reader hears it, with the
// names that follow from it (a goal field is named after its teams). Costs a check when nobody listens.
void textChanged(QWidget* control, const QString& before);

// A group button became the chosen one, or stopped being it, with the group shown.
void pressedChanged(QWidget* control);

// A pop-up's chosen row changed from the one whose text was before.
void valueChanged(QWidget* popup, const QString& before);

// A list that has just taken the focus: a screen reader goes on from the list to its current cell.
void currentCellFocused(QAbstractItemView* list);

// The name a screen reader gives the control, in the interface language; empty for decoration.
QString nameOf(const QWidget* control);

} // namespace Accessibility
