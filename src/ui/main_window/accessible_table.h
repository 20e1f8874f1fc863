#pragma once
// A table that a screen reader reads across some of a container's controls, while the controls stay the
// container's own widgets: a control with a table place (Accessibility::setTablePlace) is a heading or a
// cell of it, and the table stands among the container's children where the first of them stands.
class QAccessibleInterface;
class QWidget;

namespace Accessibility {

// The interface of a control with a table place; null for any other control.
QAccessibleInterface* tableMemberInterface(QWidget* control);

// The interface of a plain widget: a container of controls, with a table among its children when some of
// them have a table place, or a picture while it holds none.
QAccessibleInterface* containerInterface(QWidget* container);

} // namespace Accessibility
