/*
 * Builds a button in one call, already named and placed; a non-null parent owns it, so the caller
 * need not delete it.
 */
#include "ui/main_window/push_button.h"

#include "ui/main_window/app_font.h"

#include <QPushButton>

QPushButton* makePushButton(QWidget* parent, const char* name, const QRect& r, int px, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(r);
    button->setFont(appFont(px));
    button->setAutoDefault(false);
    return button;
}
