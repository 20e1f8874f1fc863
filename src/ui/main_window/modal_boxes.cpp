/*
 * Puts the program's messages, yes/no questions and save prompt on screen, or diverts them to the
 * lists and flags below. The fixed-text notices end in message(), so recording catches them too.
 * askYesNo() builds its own box and looks at its answer queue and the recording flag first.
 * askSave() heeds its queue alone: with recording on and nothing queued it still opens the prompt.
 */
#include "ui/main_window/modal_boxes.h"

#include "core/data/app.h"
#include "ui/main_window/dialog_owner.h"
#include "ui/main_window/finestra_registra.h"

#include <QMessageBox>
#include <QPointer>
#include <utility>

namespace ModalBoxes {
namespace {

bool g_recording = false;
QList<Shown> g_shown;
// Both queues are consumed from the front, one answer per call, so answers must be queued in the
// order the boxes will come up.
QList<int> g_saveAnswers;
QList<bool> g_questionAnswers;
bool g_passwordWarned = false;
bool g_removalWarned = false;

} // namespace

// The recording branch returns before any widget is built. Kinds other than Critical and Warning,
// Question included, get the information icon.
void message(Kind kind, const QString& title, const QString& text, QWidget* parent) {
    if (g_recording) {
        g_shown.append({kind, title, text});
        return;
    }
    const QMessageBox::Icon icon = kind == Kind::Critical  ? QMessageBox::Critical
                                   : kind == Kind::Warning ? QMessageBox::Warning
                                                           : QMessageBox::Information;
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent ? parent : DialogOwner::current());
    // Paths and reasons may contain '<': never let them be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// A queued answer works with recording off as well: after queueing false, the first call returns
// false without a box and the second opens one. The text is recorded as passed in, before its line
// ends are converted.
bool askYesNo(const QString& text, QWidget* parent) {
    if (!g_questionAnswers.isEmpty() || g_recording) {
        g_shown.append({Kind::Question, QString(), text});
        // The emptiness test must stay first, since takeFirst() needs a non-empty list.
        return !g_questionAnswers.isEmpty() && g_questionAnswers.takeFirst();
    }
    QString shown = text;
    // A label breaks lines at LF only; the program's texts end their lines with CR.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Runs after the CR LF pair has been reduced: "a\r\nb" gives "a\nb", whereas replacing lone
    // CRs first would give "a\n\nb" and a blank line.
    shown.replace(u'\r', u'\n');
    // A blank title: an empty one would show the program's name. The close box, where the window manager
    // draws one, answers No (the box's escape button).
    QMessageBox box(QMessageBox::Question, QStringLiteral(" "), shown, QMessageBox::Yes | QMessageBox::No,
                    parent ? parent : DialogOwner::current());
    box.setDefaultButton(QMessageBox::Yes);
    // Without a title, the box is named by its question.
    box.setAccessibleName(shown);
    // The text may hold downloaded parts: never let them be read as markup.
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

// Needs a current App, and must be called while lastError still holds the reason of the failed
// save.
void saveFailed() {
    const App* app = App::current();
    const bool en = app->isEnglish();
    message(Kind::Critical, QStringLiteral("Zarvik"),
            (en ? QStringLiteral("The results database could not be saved; your changes are kept and not yet "
                                 "saved.\n\n")
                : QStringLiteral("Impossibile registrare il database dei risultati; le modifiche restano da "
                                 "registrare.\n\n")) +
                app->lastError);
}

namespace {

// A keyring warning in the interface language (English unless Italian is set).
void keyringWarning(const QString& italian, const QString& english, QWidget* parent = nullptr) {
    // Without a current App the English text is used.
    const App* app = App::current();
    message(Kind::Warning, QStringLiteral("Zarvik"), app && !app->isEnglish() ? italian : english, parent);
}

} // namespace

void proxyPasswordNotStored() {
    // exchange() sets the flag and returns its old value, so only the first call gets past; a
    // recorded warning uses up that one showing too.
    if (std::exchange(g_passwordWarned, true))
        return;
    keyringWarning(
        QStringLiteral("Non è stato possibile registrare la password del proxy nel portachiavi di "
                       "sistema; dovrai inserirla di nuovo."),
        QStringLiteral("The proxy password could not be stored in the system keyring; you will need "
                       "to enter it again."));
}

void proxyPasswordNotRemoved() {
    // A flag of its own, so that neither keyring warning silences the other.
    if (std::exchange(g_removalWarned, true))
        return;
    keyringWarning(
        QStringLiteral("Non è stato possibile togliere dal portachiavi di sistema la password del proxy "
                       "che questo database non usa più; la prossima registrazione riproverà."),
        QStringLiteral("The proxy password this database no longer uses could not be removed from the "
                       "system keyring; the next save will try again."));
}

void proxyPasswordNotRead(QWidget* parent) {
    keyringWarning(
        QStringLiteral("All'avvio il portachiavi di sistema non ha dato la password del proxy (non ha "
                       "risposto, o non è stato sbloccato): questa richiesta parte senza. Se il proxy "
                       "la chiede, inseriscila di nuovo in Impostazioni Proxy."),
        QStringLiteral("The system keyring gave no proxy password at start (it did not answer, or was "
                       "not unlocked), so this request goes out without it. If the proxy asks for "
                       "it, enter it again under Set Proxy."),
        parent);
}

int askSave(QWidget* parent) {
    App* app = App::current();
    if (!g_saveAnswers.isEmpty()) {
        // Stored in App as well as returned, so code that reads NumeroBottone later sees the
        // queued answer.
        app->NumeroBottone = g_saveAnswers.takeFirst();
        return app->NumeroBottone;
    }
    QPointer<FinestraRegistra> prompt = FinestraRegistra::instance(parent);
    prompt->exec();
    return app->NumeroBottone;
}

void setRecording(bool on) {
    g_recording = on;
}

QList<Shown> takeShown() {
    QList<Shown> out;
    // The swap hands over the list and empties it, so the next call returns only what was recorded
    // since.
    out.swap(g_shown);
    return out;
}

void queueSaveAnswer(int answer) {
    g_saveAnswers.append(answer);
}

void queueQuestionAnswer(bool yes) {
    g_questionAnswers.append(yes);
}

void forgetOncePerRunMessages() {
    g_passwordWarned = false;
    g_removalWarned = false;
}

} // namespace ModalBoxes
