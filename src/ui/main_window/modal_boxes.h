#pragma once
// Every modal box of the program goes through here, so tests can answer them without a nested loop.
#include <QList>
#include <QString>

class QWidget;

namespace ModalBoxes {

enum class Kind { Critical, Warning, Information, Question };

struct Shown {
    Kind kind;
    QString title;
    QString text;
};

// Each box opens over parent, by default the window the user is working in.

// A message with an OK button, in plain text; waits until it is dismissed.
void message(Kind kind, const QString& title, const QString& text, QWidget* parent = nullptr);

// A question with Yes and No and the question icon, without a title, in plain text; true for Yes.
bool askYesNo(const QString& text, QWidget* parent = nullptr);

// Tells the user that the results database could not be written, with the path and the reason.
void saveFailed();

// After a save: the proxy password must be typed again next time. Shown once per run.
void proxyPasswordNotStored();

// After a save: the keyring still holds a proxy password this database no longer uses. Shown once per run.
void proxyPasswordNotRemoved();

// Before a request through the proxy: the keyring gave no password at start, so it goes out without.
void proxyPasswordNotRead(QWidget* parent = nullptr);

// The save prompt, shown modally; returns App::NumeroBottone as the prompt left it.
int askSave(QWidget* parent = nullptr);

// --- Test hooks --------------------------------------------------------------------------
// While recording, messages are kept instead of shown.
void setRecording(bool on);
QList<Shown> takeShown();
// The next askSave() stores this answer as a button would, without showing the prompt.
void queueSaveAnswer(int answer);
// The next askYesNo() is recorded and answered so, without showing the box. While recording and with no
// answer queued, a question is recorded and answered No.
void queueQuestionAnswer(bool yes);
// The once-per-run messages may be shown again.
void forgetOncePerRunMessages();

} // namespace ModalBoxes
