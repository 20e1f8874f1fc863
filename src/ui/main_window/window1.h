#pragma once
// The main window: a menu bar over a fixed 593 x 462 content area that holds the four-page tab panel.
#include <QPointer>
#include <QString>
#include <QMainWindow>

class Window1 : public QMainWindow {
    Q_OBJECT
public:
    // The shared instance, created (controls, their Open handlers, then Open) on first use.
    static Window1* instance();
    // The open instance, or null; never creates one.
    static Window1* existing();

    ~Window1() override;

    // --- Window events ---------------------------------------------------------------------
    void Open();
    // True keeps the window open.
    bool CancelClose();
    void Close();
    void EnableMenuItems();

    // --- Menu handlers ---------------------------------------------------------------------
    bool Appleinfosu_Action();
    bool FileQuit_Action();
    bool EditCopiaDati_Action();
    // Copies the data of the shown page to the clipboard.
    void CopiaDatiNegliAppunti();

    // The 593 x 462 content area; the tab panel and its pages are its children.
    QWidget* content() const { return m_content; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Window1();
    static QPointer<Window1> s_instance;
    QWidget* m_content = nullptr;
};
