#pragma once
// The named pictures of the program, each loaded from the resources on first use and kept for the run.
#include <QPixmap>
#include <QString>

namespace Pictures {

// The cached picture of that name; null when the name is unknown or its resource is missing
// (nothing is cached then, and the next call tries again).
const QPixmap* get(const QString& name);

// Resource ID of a catalogue name; 0 when the name is not in the catalogue.
int resourceId(const QString& name);

} // namespace Pictures
