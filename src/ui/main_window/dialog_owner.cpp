#include "ui/main_window/dialog_owner.h"

#include "ui/main_window/window1.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>

namespace DialogOwner {

QWidget* current() {
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    Window1* main = Window1::existing();
    return main && main->isVisible() ? main : nullptr;
}

void centreOverParent(QWidget* window) {
    const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!parent || !parent->isVisible())
        return;
    // The centres of the two windows' own areas meet. A window is moved by its frame's corner, and its
    // frame is not known before it shows: the parent's stands in for it, the same window manager
    // drawing both.
    const QPoint frame = parent->geometry().topLeft() - parent->frameGeometry().topLeft();
    QRect r(QPoint(0, 0), window->size());
    r.moveCenter(parent->geometry().center());
    r.translate(-frame);
    if (const QScreen* screen = parent->screen()) {
        const QRect area = screen->availableGeometry();
        r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width() + 1)));
        r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - r.height() + 1)));
    }
    window->move(r.topLeft());
}

} // namespace DialogOwner
