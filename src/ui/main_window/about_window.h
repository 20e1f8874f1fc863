#pragma once
// The About box: the splash artwork with credit, version and a motto; a click closes it. A dialog, so
// that Qt opens it centred over the window it belongs to.
#include <QDialog>
#include <QPointer>

class QLabel;

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    // The open box, or a new one (with a new motto).
    static AboutWindow* instance();
    static AboutWindow* existing();

    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The box holds the application until it closes: Escape, Return, Enter and Space close it as a
    // click does, for a user without a mouse.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    AboutWindow();
    static QPointer<AboutWindow> s_instance;
};
