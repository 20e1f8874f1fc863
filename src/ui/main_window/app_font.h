#pragma once
// The one font of the program's windows, bundled so that every machine measures texts alike.
#include <QFont>

// The bundled face at a size in pixels: the layout's "N pt" sizes were designed as N pixels.
QFont appFont(int px, bool bold = false);

// Registers the bundled faces with the font database; safe to call more than once.
void loadAppFonts();
