#pragma once
// The motto of the splash and the About box, picked by a uniform random number in [0, 1).
#include <QString>
#include <functional>

namespace Motto {

// The design text of the motto label, kept when the language is neither IT nor EN.
QString designText();

// The motto for r in the given language; the design text for any other language code.
QString forValue(double r, const QString& language);

// Draws r from the random source (the global generator unless a test set its own).
double draw();

// Replaces the random source; an empty function restores the global generator.
void setSource(std::function<double()> source);

} // namespace Motto
