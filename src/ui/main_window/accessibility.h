#pragma once
// What a screen reader learns about the controls the program draws itself: their roles, names and
// values (through Qt's accessibility interfaces), and when their text changes. Qt describes its own
// widgets; the program's kinds and its windows are described here. A control's name is its accessible
// name where one is set (by the page tables, or by the window from the page around the control), its
// shown text otherwise.
class QAbstractItemView;
class QString;
class QWidget;

namespace Accessibility {

// Installs the interfaces of the program's control kinds and windows into the application object, which
// must exist. Each application object needs it once; a second call does nothing.
void install();

// Names a control; a listening screen reader hears the change while the control's window is on show.
// The name is kept on the control, not set as Qt's accessible name: Qt makes the interface of a control
// whose accessible name is set, at once, and one made before the control is complete keeps describing
// it as it was then (a picture that later becomes a button).
void setName(QWidget* control, const QString& name);

// What a screen reader says of the control besides its name; kept as setName keeps a name.
void setDescription(QWidget* control, const QString& description);

// The caption beside a control names it, without its closing colon, and is its label. The name is the
// caption's text as it reads now: call it again when that text changes.
void labelBy(QWidget* control, const QWidget* caption);

// A picture of what its name says (a team's flag): without a name it shows nothing.
void showsOnlyWhenNamed(QWidget* picture);

// The control's place in the table that its container holds for a screen reader: row -1 holds the
// column headings, column -1 the row headings. Set before anything asks for the control's interface.
void setTablePlace(QWidget* control, int row, int column);

// A control's text changed from before to its current one: a listening screen reader hears it while the
// control's window is on show. Costs a check when nobody listens.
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
