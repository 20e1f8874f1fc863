#pragma once
// What a window asks of the window manager that Qt's window flags cannot say.
class QWidget;

namespace WindowFrame {

// A frame of a border only, without a title bar: the window manager still moves the window (by its window
// menu and keys), and offers neither to close it nor to minimise, maximise or resize it. Qt writes the X11
// window manager's hints for a title bar, for nothing at all, or for no frame; this writes them for a
// border. Only on X11, where a window manager reads them; call it before the window is shown.
void askBorderOnly(QWidget* window);

} // namespace WindowFrame
