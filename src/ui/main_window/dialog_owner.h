#pragma once
// Where a dialog belongs: the window it is opened from. A dialog given that window as its parent is
// transient for it (the window manager keeps them together: stacked, minimised and restored as one) and
// opens centred over it; without one it would belong to Qt's hidden leader window and open in the middle
// of the screen.
#include <Qt>

class QWidget;

namespace DialogOwner {

// The window the user is working in: the active window, else the main window; none while neither shows.
QWidget* current();

// The frame of a modal dialog: a title bar with the system menu and a close box, neither minimise nor
// maximise.
constexpr Qt::WindowFlags kModalFrame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

} // namespace DialogOwner
