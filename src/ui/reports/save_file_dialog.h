#pragma once
// The save-file dialog of the exports, with a test hook so no test ever blocks in it.
#include <QString>

class QWidget;

namespace SaveFileDialog {

// Shows the dialog in the documents folder with the suggested name, no type filter; the chosen path,
// or empty when cancelled.
QString ask(QWidget* parent, const QString& suggestedName);

// --- Test hooks --------------------------------------------------------------------------
// The next ask() returns this path (empty = cancel) without showing anything.
void queueAnswer(const QString& path);
// The name the last ask() suggested.
QString lastSuggestedName();

} // namespace SaveFileDialog
