#pragma once
// The shell's windows use the main window's bundled face; sizes are pixels.
#include "ui/main_window/app_font.h"

inline QFont shellFont(int px, bool bold = false) {
    return appFont(px, bold);
}
