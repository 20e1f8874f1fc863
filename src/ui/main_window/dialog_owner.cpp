/*
 * Asks Qt for the active window and falls back to the main window, passing over either while it is
 * hidden.
 */
#include "ui/main_window/dialog_owner.h"

#include "ui/main_window/window1.h"

#include <QApplication>

namespace DialogOwner {

QWidget* current() {
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    Window1* main = Window1::existing();
    return main && main->isVisible() ? main : nullptr;
}

} // namespace DialogOwner
