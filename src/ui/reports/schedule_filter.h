#pragma once
// The schedule filter's team rows follow the team names of the results in memory.
#include "core/data/app.h"

class PopupMenu;

namespace Schedule {

// Rewrites the text of every team row from the lines; the other rows, the selection and the list stay.
void renameTeamRows(PopupMenu& popup, const DatabaseLines& riga, bool italian);

} // namespace Schedule
