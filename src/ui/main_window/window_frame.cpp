#include "ui/main_window/window_frame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <cstdint>
#include <cstdlib>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace WindowFrame {

void askBorderOnly(QWidget* window) {
#if QT_CONFIG(xcb)
    // Only the xcb platform: the offscreen one answers as an X11 application too, without a connection.
    if (!window || QGuiApplication::platformName() != u"xcb")
        return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    static const char kName[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
    if (!atom)
        return;
    // Flags, functions, decorations, input mode, status: the functions and the decorations are given;
    // moving is the one function, the border the one decoration.
    constexpr std::uint32_t kFunctionsGiven = 1, kDecorationsGiven = 2, kMove = 4, kBorder = 2;
    const std::uint32_t hints[5] = {kFunctionsGiven | kDecorationsGiven, kMove, kBorder, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atom->atom,
                        atom->atom, 32, 5, hints);
    std::free(atom);
    xcb_flush(connection);
#else
    (void)window;
#endif
}

} // namespace WindowFrame
