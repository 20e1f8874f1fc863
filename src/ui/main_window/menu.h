#pragma once
// The menu bar: File and Edit menus, their items found by name, and the enabling pass that runs
// before a menu opens or a shortcut is matched.
#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QLineEdit;

class Menu : public QObject {
    Q_OBJECT
public:
    // The shared menu bar, built on first use.
    static Menu* instance();
    static Menu* existing();
    ~Menu() override;

    QMenu* MenuArchivio = nullptr;
    QMenu* MenuEdit = nullptr;

    // The item of that name, or null.
    QAction* item(const QString& name) const;
    QStringList itemNames() const;

    // Runs handler when the item is chosen; a later binding of the same name replaces it.
    void bind(const QString& name, std::function<bool()> handler);

    // A menu bar of the window showing the two menus (the menus stay owned here).
    QMenuBar* createMenuBar(QWidget* parent);

    // The enabling event of the window that carries the menu bar; it runs before the application's.
    void setWindowEnabling(std::function<void()> enabling);

    // Disables the items the program enables itself, then runs the enabling events.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Menu();
    QAction* addItem(QMenu* menu, const char* name, const char* text, const QKeySequence& key);
    void runEnabling(bool forMenu);
    void refreshEditItems(bool askClipboard);
    QLineEdit* editTarget() const;
    void forwardEdit(const QString& name);

    QHash<QString, QAction*> m_items;
    QHash<QString, std::function<bool()>> m_handlers;
    std::function<void()> m_windowEnabling;
    QPointer<QLineEdit> m_lastEdit;
    bool m_refreshing = false;
    static Menu* s_instance;
};
