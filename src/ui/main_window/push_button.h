#pragma once
// The push buttons of the program's dialogs.
#include <QString>

class QPushButton;
class QRect;
class QWidget;

// A button named `name` at r in the bundled font of px pixels. Return presses it only where the dialog
// makes it the default.
QPushButton* makePushButton(QWidget* parent, const char* name, const QRect& r, int px, const QString& text);
