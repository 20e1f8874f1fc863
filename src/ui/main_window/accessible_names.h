#pragma once
// The names a screen reader gives the main window's controls from the page around them: a goal field by
// its match (its teams; in the knockout also the round and the kick-off caption), a flag by its team, a
// field by the caption its row names, the time-zone buttons as the menu item they stand for. Set once the
// window's texts are, and kept as those texts change.
class Window1;

namespace AccessibleNames {

void attach(Window1& window);

} // namespace AccessibleNames
