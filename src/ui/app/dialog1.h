#pragma once
// The start-up splash; its one-shot timer loads the data and opens the main window.
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;

class Dialog1 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTimerMs = 1500;

    // The open splash, or a new one (its timer starts at creation).
    static Dialog1* instance();
    static Dialog1* existing();

    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QTimer* Timer1 = nullptr;

    void Timer1_Action();
    // Reads the database, sets the start flags and settings, opens the main window.
    void Inizializzazione();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Dialog1();
    static QPointer<Dialog1> s_instance;
};
