#include "ui/main_window/menu.h"

#include "core/data/app.h"
#include "ui/main_window/controls.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

Menu* Menu::s_instance = nullptr;

namespace {

// Items whose enabled state the enabling events decide; FileQuit is always enabled and the
// standard edit items follow the focused text field.
const char* const kProgramItems[] = {"SaveDatabase", "OpzioniAggiornaOnline", "SetTimezone",   "SetProxy",
                                     "GotoSite",     "MakeDonation",          "EditCopiaDati", "Appleinfosu"};
const char* const kEditItems[] = {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear"};

} // namespace

Menu* Menu::instance() {
    if (!s_instance)
        s_instance = new Menu;
    return s_instance;
}

Menu* Menu::existing() {
    return s_instance;
}

QAction* Menu::addItem(QMenu* menu, const char* name, const char* text, const QKeySequence& key) {
    auto* a = new QAction(QString::fromUtf8(text), this);
    a->setObjectName(QString::fromLatin1(name));
    a->setMenuRole(QAction::NoRole);
    a->setShortcut(key);
    menu->addAction(a);
    m_items.insert(a->objectName(), a);
    const QString n = a->objectName();
    connect(a, &QAction::triggered, this, [this, n] {
        const auto h = m_handlers.constFind(n);
        if (h != m_handlers.constEnd() && *h)
            (*h)();
    });
    return a;
}

Menu::Menu() {
    // The enabling pass at the end of the constructor reaches the items through the accessor.
    s_instance = this;
    setObjectName(QStringLiteral("Menu"));
    // The '&' marks the mnemonic (Alt+F, Alt+E; the titles are the same in both languages): the bar
    // shows the titles as they read, the letter underlined.
    MenuArchivio = new QMenu(QStringLiteral(" &File"));
    MenuArchivio->setObjectName(QStringLiteral("MenuArchivio"));
    MenuEdit = new QMenu(QStringLiteral("&Edit"));
    MenuEdit->setObjectName(QStringLiteral("MenuEdit"));

    addItem(MenuArchivio, "SaveDatabase", "Registra Database Risultati", QKeySequence(Qt::CTRL | Qt::Key_S));
    MenuArchivio->addSeparator();
    addItem(MenuArchivio, "OpzioniAggiornaOnline", "Aggiornamento Online ...",
            QKeySequence(Qt::CTRL | Qt::Key_U));
    addItem(MenuArchivio, "SetTimezone", "Imposta Fuso Orario...", QKeySequence(Qt::CTRL | Qt::Key_T));
    addItem(MenuArchivio, "SetProxy", "Impostazioni Proxy...", QKeySequence(Qt::CTRL | Qt::Key_P));
    MenuArchivio->addSeparator();
    addItem(MenuArchivio, "GotoSite", "Vai al sito di Zarvik...", QKeySequence(Qt::CTRL | Qt::Key_G));
    addItem(MenuArchivio, "MakeDonation", "Fai una donazione...", QKeySequence(Qt::CTRL | Qt::Key_D));
    MenuArchivio->addSeparator();
    addItem(MenuArchivio, "FileQuit", "Esci", QKeySequence(Qt::CTRL | Qt::Key_Q))
        ->setMenuRole(QAction::QuitRole);

    addItem(MenuEdit, "EditUndo", "Annulla", QKeySequence(Qt::CTRL | Qt::Key_Z));
    MenuEdit->addSeparator();
    addItem(MenuEdit, "EditCut", "Taglia", QKeySequence(Qt::CTRL | Qt::Key_X));
    addItem(MenuEdit, "EditCopy", "Copia", QKeySequence(Qt::CTRL | Qt::Key_C));
    addItem(MenuEdit, "EditCopiaDati", "Copia Dati", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    addItem(MenuEdit, "EditPaste", "Incolla", QKeySequence(Qt::CTRL | Qt::Key_V));
    addItem(MenuEdit, "EditClear", "Cancella", QKeySequence());
    MenuEdit->addSeparator();
    MenuEdit->addSeparator();
    addItem(MenuEdit, "Appleinfosu", "Info su Zarvik...", QKeySequence())->setMenuRole(QAction::AboutRole);

    for (const char* name : kEditItems) {
        const QString n = QString::fromLatin1(name);
        bind(n, [this, n] {
            forwardEdit(n);
            return false;
        });
    }
    // The edit items' keys stay with the focused field; every other item's key is the command's.
    QList<QKeySequence> commandKeys;
    for (QAction* a : std::as_const(m_items))
        if (!a->shortcut().isEmpty() &&
            !std::any_of(std::begin(kEditItems), std::end(kEditItems),
                         [a](const char* n) { return a->objectName() == QLatin1String(n); }))
            commandKeys << a->shortcut();
    EditField::setCommandKeys(commandKeys);

    // A menu closed with Escape leaves the keyboard on the menu bar; the edit items still mean the field
    // that had the focus before (the bar gives it back when it is done).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (qobject_cast<QMenuBar*>(now))
            m_lastEdit = qobject_cast<QLineEdit*>(old);
    });
    connect(MenuArchivio, &QMenu::aboutToShow, this, &Menu::refresh);
    connect(MenuEdit, &QMenu::aboutToShow, this, &Menu::refresh);
    // A disabled action's shortcut never fires, and Qt has no hook before a shortcut is matched:
    // the enabling pass runs on ShortcutOverride, which precedes the match.
    qApp->installEventFilter(this);
    refresh();
}

Menu::~Menu() {
    EditField::setCommandKeys({});
    if (s_instance == this)
        s_instance = nullptr;
    if (qApp)
        qApp->removeEventFilter(this);
    delete MenuArchivio;
    delete MenuEdit;
}

QAction* Menu::item(const QString& name) const {
    return m_items.value(name);
}

QStringList Menu::itemNames() const {
    QStringList names;
    for (QMenu* m : {MenuArchivio, MenuEdit})
        for (QAction* a : m->actions())
            if (!a->isSeparator())
                names << a->objectName();
    return names;
}

void Menu::bind(const QString& name, std::function<bool()> handler) {
    m_handlers.insert(name, std::move(handler));
}

QMenuBar* Menu::createMenuBar(QWidget* parent) {
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("MenuBar"));
    bar->addMenu(MenuArchivio);
    bar->addMenu(MenuEdit);
    return bar;
}

void Menu::setWindowEnabling(std::function<void()> enabling) {
    m_windowEnabling = std::move(enabling);
}

bool Menu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && !m_refreshing)
        runEnabling(false);
    return QObject::eventFilter(watched, event);
}

void Menu::refresh() {
    runEnabling(true);
}

void Menu::runEnabling(bool forMenu) {
    m_refreshing = true;
    for (const char* name : kProgramItems)
        m_items.value(QString::fromLatin1(name))->setEnabled(false);
    if (m_windowEnabling)
        m_windowEnabling();
    if (App* app = App::current())
        app->EnableMenuItems();
    refreshEditItems(forMenu);
    m_refreshing = false;
}

QLineEdit* Menu::editTarget() const {
    if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        return e;
    return m_lastEdit;
}

void Menu::refreshEditItems(bool askClipboard) {
    QWidget* focus = QApplication::focusWidget();
    if (auto* e = qobject_cast<QLineEdit*>(focus))
        m_lastEdit = e;
    else if (!QApplication::activePopupWidget() && !qobject_cast<QMenuBar*>(focus))
        m_lastEdit = nullptr;
    QLineEdit* e = m_lastEdit;
    const bool editable = e && e->isEnabled() && !e->isReadOnly();
    const bool selection = e && e->hasSelectedText() && e->echoMode() == QLineEdit::Normal;
    // Asking the clipboard can mean a round trip to another program: only when a menu opens.
    const QClipboard* clip = askClipboard ? QGuiApplication::clipboard() : nullptr;
    const bool canPaste = !askClipboard || (clip && !clip->text().isEmpty());
    m_items.value(QStringLiteral("EditUndo"))->setEnabled(editable && e->isUndoAvailable());
    m_items.value(QStringLiteral("EditCut"))->setEnabled(editable && selection);
    m_items.value(QStringLiteral("EditCopy"))->setEnabled(selection);
    m_items.value(QStringLiteral("EditPaste"))->setEnabled(editable && canPaste);
    m_items.value(QStringLiteral("EditClear"))->setEnabled(editable && e->hasSelectedText());
}

void Menu::forwardEdit(const QString& name) {
    QLineEdit* e = editTarget();
    if (!e)
        return;
    if (name == u"EditUndo")
        e->undo();
    else if (name == u"EditCut")
        e->cut();
    else if (name == u"EditCopy")
        e->copy();
    else if (name == u"EditPaste")
        e->paste();
    else if (name == u"EditClear")
        e->del();
}

// The application's enabling event: the items' English texts (the menus are built with the Italian
// ones) and the items the application enables.
void App::EnableMenuItems() {
    Menu* menu = Menu::existing();
    if (!menu)
        return;
    const auto setText = [menu](const char* name, const QString& text) {
        menu->item(QString::fromLatin1(name))->setText(text);
    };
    if (isEnglish()) {
        setText("Appleinfosu", QStringLiteral("About ") + AppName + QStringLiteral(" ..."));
        setText("SaveDatabase", QStringLiteral("Save Results Database"));
        setText("OpzioniAggiornaOnline", QStringLiteral("Online Update..."));
        setText("SetTimezone", QStringLiteral("Set Timezone..."));
        setText("SetProxy", QStringLiteral("Set Proxy..."));
        setText("GotoSite", QStringLiteral("Go to Zarvik web site..."));
        setText("MakeDonation", QStringLiteral("Make a donation..."));
        setText("FileQuit", QStringLiteral("Quit"));
        setText("EditUndo", QStringLiteral("Undo"));
        setText("EditCut", QStringLiteral("Cut"));
        setText("EditCopy", QStringLiteral("Copy"));
        setText("EditPaste", QStringLiteral("Paste"));
        setText("EditClear", QStringLiteral("Clear"));
    }
    for (const char* name : {"OpzioniAggiornaOnline", "SetProxy", "GotoSite", "MakeDonation"})
        menu->item(QString::fromLatin1(name))->setEnabled(true);
    menu->item(QStringLiteral("SaveDatabase"))->setEnabled(DatiModificati);
}
