#pragma once
// The save-changes prompt: the answer goes to App::NumeroBottone (0 don't save, 1 cancel, 2 save).
#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;

class FinestraRegistra : public QDialog {
    Q_OBJECT
public:
    // The open prompt, or a new one over owner (by default the window the user is working in).
    static FinestraRegistra* instance(QWidget* owner = nullptr);
    static FinestraRegistra* existing();

    QLabel* Messaggio = nullptr;
    QPushButton* BottoneNo = nullptr;
    QPushButton* BottoneAnnulla = nullptr;
    QPushButton* BottoneSi = nullptr;
    QWidget* Canvas1 = nullptr;

    void BottoneNo_Action();
    void BottoneAnnulla_Action();
    void BottoneSi_Action();

    // A way out that is no button (the window manager's close, through QDialog's closeEvent) answers
    // Cancel: nothing may be lost.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    // None of the buttons is the cancel button: Escape presses nothing.
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit FinestraRegistra(QWidget* owner);
    void answer(int n);
    bool m_answered = false;
    static QPointer<FinestraRegistra> s_instance;
};
