#include "ui/main_window/window1.h"

#include <QCloseEvent>
#include <QPalette>

QPointer<Window1> Window1::s_instance;

Window1* Window1::instance() {
    if (!s_instance) {
        s_instance = new Window1;
        s_instance->Open();
    }
    return s_instance;
}

Window1* Window1::existing() {
    return s_instance;
}

Window1::Window1() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("Zarvik - World Cup"));
    setFixedSize(593, 462);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
}

Window1::~Window1() = default;

void Window1::closeEvent(QCloseEvent* event) {
    if (CancelClose()) {
        event->ignore();
        return;
    }
    event->accept();
    s_instance = nullptr;
    Close();
}
