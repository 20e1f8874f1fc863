#include "ui/main_window/window1.h"

#include "app/menu.h"

#include <QCloseEvent>
#include <QLayout>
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
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("content"));
    m_content->setFixedSize(593, 462);
    QPalette pal = m_content->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_content->setPalette(pal);
    m_content->setAutoFillBackground(true);
    setCentralWidget(m_content);
    // The window cannot be resized: its size follows the content and the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    installMenuBar(this);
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
