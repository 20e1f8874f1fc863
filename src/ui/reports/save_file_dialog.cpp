/*
 * Picks the path an export writes to: queued answers are handed out first, oldest first, and the
 * real dialog opens only when the queue is empty.
 */
#include "ui/reports/save_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QList>
#include <QStandardPaths>

namespace SaveFileDialog {

namespace {
QList<QString> g_answers;
QString g_lastSuggested;
} // namespace

QString ask(QWidget* parent, const QString& suggestedName) {
    // Recorded before the queue is looked at, so the name is known for a queued answer too.
    g_lastSuggested = suggestedName;
    if (!g_answers.isEmpty())
        return g_answers.takeFirst();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(parent, QString(), QDir(folder).filePath(suggestedName));
}

void queueAnswer(const QString& path) {
    g_answers.append(path);
}

QString lastSuggestedName() {
    return g_lastSuggested;
}

} // namespace SaveFileDialog
