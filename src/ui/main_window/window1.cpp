/*
 * Builds the single main window from the four page layout tables and serves as the view through
 * which the groups, knockout and statistics logic reads and writes its controls. Construction runs
 * in a fixed order: create and wire the controls, run their Open handlers, register with App,
 * install the menu bar. Each created control is stored under its object name, and the view methods
 * find theirs again by name and index, so a renamed layout row must be renamed here too. Closing
 * gives up the shared instance first; the destructor later withdraws the views and deletes the
 * controls.
 */
#include "ui/main_window/window1.h"

#include "core/data/app.h"
#include "ui/main_window/accessible_names.h"
#include "ui/main_window/app_font.h"
#include "ui/main_window/control_names.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/layout_builder.h"
#include "ui/main_window/layout_table.h"
#include "ui/main_window/menu.h"
#include "ui/main_window/wiring.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPalette>

// A QPointer turns null by itself when the window is deleted, so it never dangles.
QPointer<Window1> Window1::s_instance;

// The pointer is set only after the constructor returns. The controls' Open handlers therefore
// still see existing() as null, while Open() runs late enough to find this window through it.
Window1* Window1::instance() {
    if (!s_instance) {
        s_instance = new Window1;
        s_instance->Open();
    }
    return s_instance;
}

Window1* Window1::existing() {
    return s_instance;
}

Window1::Window1() {
    // An accepted close deletes the window, so it must live on the heap, as instance() arranges.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Window1"));
    // Every control's font is bound to its screen; named up front, each lookup is a pointer read
    // instead of a search of the screens by the window's position.
    setScreen(QGuiApplication::primaryScreen());
    setWindowTitle(QStringLiteral("Zarvik - World Cup"));
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("content"));
    m_content->setFixedSize(593, 462);
    QPalette pal = m_content->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    m_content->setPalette(pal);
    m_content->setAutoFillBackground(true);
    m_content->setFont(appFont(12));
    setCentralWidget(m_content);
    // The window cannot be resized: its size follows the content and the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // All controls must exist before the first Open handler runs, since a handler may look up any
    // of them. App learns of the views only after those handlers are done.
    createControls();
    runOpenHandlers();
    if (App* app = App::current()) {
        app->groupView = this;
        app->knockoutView = this;
        app->statsView = this;
    }
    installMenuBar();
    AccessibleNames::attach(*this);
}

void Window1::installMenuBar() {
    Menu* menu = Menu::instance();
    // The callbacks hold a guarded pointer instead of `this`: called after the window is gone,
    // they return false or do nothing.
    QPointer<Window1> w = this;
    menu->bind(QStringLiteral("Appleinfosu"), [w] { return w ? w->Appleinfosu_Action() : false; });
    menu->bind(QStringLiteral("FileQuit"), [w] { return w ? w->FileQuit_Action() : false; });
    menu->bind(QStringLiteral("EditCopiaDati"), [w] { return w ? w->EditCopiaDati_Action() : false; });
    // Hidden or minimized, the window leaves its items disabled.
    menu->setWindowEnabling([w] {
        if (w && w->isVisible() && !w->isMinimized())
            w->EnableMenuItems();
    });
    setMenuBar(menu->createMenuBar(this));
}

Window1::~Window1() {
    if (App* app = App::current()) {
        // Each view is cleared only if it is still this window. Deletion follows the close with a
        // delay, so a new window may already have registered itself, and its pointers must
        // survive.
        if (app->groupView == this)
            app->groupView = nullptr;
        if (app->knockoutView == this)
            app->knockoutView = nullptr;
        if (app->statsView == this)
            app->statsView = nullptr;
    }
    // Dropped first, so that events fired while the controls are torn down are no longer reported.
    m_trace = nullptr;
    // The controls go while the window is whole, so no handler meets a half-destroyed window.
    delete m_content;
    m_content = nullptr;
    // Both containers hold plain pointers that the delete above has left dangling.
    m_controls.clear();
    m_created.clear();
}

void Window1::createControls() {
    static const PageTable pages[4] = {groupsPageLayout(), knockoutPageLayout(), statisticsPageLayout(),
                                       schedulePageLayout()};
    static const std::vector<PlacedRow> order = windowCreationOrder(pages);
    // Groups the wirings by control name, keeping table order within each name. Only pointers are
    // stored, so the entries of wiringTable() must outlive this map.
    static const QHash<QString, std::vector<const Wiring*>> wiringByControl = [] {
        QHash<QString, std::vector<const Wiring*>> byControl;
        for (const Wiring& w : wiringTable())
            byControl[QString::fromLatin1(w.control)].push_back(&w);
        return byControl;
    }();

    m_created.reserve(order.size() + 1);
    m_controls.reserve(int(order.size()) + 1);
    // The panel comes before all rows because its pages are their parents.
    m_tabPanel = new TabPanel(m_content, {QString::fromUtf8("1° Turno - Gruppi"),
                                          QString::fromUtf8("2° Turno - Tabellone"),
                                          QStringLiteral("Statistiche"), QStringLiteral("Calendario")});
    m_tabPanel->setObjectName(QStringLiteral("TabPanel1"));
    m_tabPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_controls.insert(m_tabPanel->objectName(), m_tabPanel);
    m_created.push_back(m_tabPanel);
    for (const Wiring* w : wiringByControl.value(QStringLiteral("TabPanel1")))
        w->bind(this, m_tabPanel, -1, w->method);

    // Read once for all controls; without an App the captions stay in the design's language.
    const bool english = App::current() && App::current()->isEnglish();
    for (const PlacedRow& placed : order) {
        const ControlRow& row = *placed.row;
        // Layout pages count from 1 and panel pages from 0: a statistics row, page 3, goes to
        // page(2).
        QWidget* widget = createControl(row, m_tabPanel->page(placed.page - 1));
        describeControl(widget, row, english);
        // The object name is the lookup key, so it has to equal what controlKey() yields for the
        // row's name and index.
        m_controls.insert(widget->objectName(), widget);
        m_created.push_back(widget);
        // Wirings are found by the bare row name, so all members of an array share them and differ
        // only in the index passed: member 4 of Legenda binds with 4, a single control with -1.
        if (auto it = wiringByControl.constFind(row.name); it != wiringByControl.constEnd())
            for (const Wiring* w : *it)
                w->bind(this, widget, row.index, w->method);
        makePassiveTransparent(widget, row);
    }
}

// Runs in creation order, TabPanel1 first, and skips widgets that have no ControlBase or no Open
// handler.
void Window1::runOpenHandlers() {
    for (QWidget* widget : m_created)
        if (ControlBase* base = controlBase(widget); base && base->open)
            base->open();
}

// An unknown name or index gives null, which the setters below take as nothing to do.
QWidget* Window1::control(const QString& name, int index) const {
    return m_controls.value(controlKey(name, index), nullptr);
}

void Window1::closeEvent(QCloseEvent* event) {
    if (CancelClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // Cleared before the deferred deletion, so a call of instance() in between builds a new window
    // instead of returning the closing one.
    s_instance = nullptr;
    Close();
}

// --- IGroupPageView ----------------------------------------------------------------------------

QString Window1::testo(int i) const {
    return controlText(control(QStringLiteral("Testo"), i));
}

void Window1::setTesto(int i, const QString& text) {
    if (QWidget* c = control(QStringLiteral("Testo"), i))
        setControlText(c, text);
}

QString Window1::risultato(int i) const {
    return controlText(control(QStringLiteral("Risultato"), i));
}

void Window1::setRisultato(int i, const QString& text) {
    if (QWidget* c = control(QStringLiteral("Risultato"), i))
        setControlText(c, text);
}

void Window1::clearMenuClassifica(int p) {
    if (auto* popup = control<PopupMenu>(QStringLiteral("MenuClassifica"), p))
        popup->removeAllRows();
}

void Window1::addMenuClassificaRow(int p, const QString& text) {
    if (auto* popup = control<PopupMenu>(QStringLiteral("MenuClassifica"), p))
        popup->addRow(text);
}

// A missing popup counts as an empty one.
int Window1::menuClassificaRowCount(int p) const {
    auto* popup = control<PopupMenu>(QStringLiteral("MenuClassifica"), p);
    return popup ? popup->rowCount() : 0;
}

QString Window1::menuClassificaRowText(int p, int row) const {
    auto* popup = control<PopupMenu>(QStringLiteral("MenuClassifica"), p);
    return popup ? popup->rowText(row) : QString();
}

void Window1::setMenuClassificaIndex(int p, int row) {
    if (auto* popup = control<PopupMenu>(QStringLiteral("MenuClassifica"), p))
        popup->setListIndex(row);
}

// With no row selected, the list index is negative and the result is empty.
QString Window1::menuClassificaSelectedText(int p) const {
    auto* popup = control<PopupMenu>(QStringLiteral("MenuClassifica"), p);
    return popup && popup->listIndex() >= 0 ? popup->currentText() : QString();
}

void Window1::repaintBandiere() {
    for (int i = 0; i < 12; ++i)
        if (QWidget* flag = control(QStringLiteral("Bandiera"), i)) {
            // Also reveals the flag, since a hidden widget gets no paint event; update() only
            // schedules the painting.
            flag->setVisible(true);
            flag->update();
        }
}

// --- IKnockoutView -----------------------------------------------------------------------------

QString Window1::scoreText(DatabaseLayout::Round r, int i) const {
    // The round picks the control array and i the member within it.
    return controlText(control(QString::fromLatin1(controlNames(r).goals), i));
}

void Window1::setScoreText(DatabaseLayout::Round r, int i, const QString& text) {
    if (QWidget* c = control(QString::fromLatin1(controlNames(r).goals), i))
        setControlText(c, text);
}

QString Window1::teamCaption(DatabaseLayout::Round r, int i) const {
    return controlText(control(QString::fromLatin1(controlNames(r).caption), i));
}

// --- IStatsView --------------------------------------------------------------------------------

QString Window1::teamName(int row) const {
    return controlText(control(QStringLiteral("TestoSquadraStat"), row));
}

// Rows run through both tables: 0 to 15 lie in the left one, 16 to 31 in the right. Row 20 is the
// fifth row on the right, as 20 / 16 = 1 and 20 % 16 = 4.
void Window1::setTeamName(int row, const QString& name) {
    if (QWidget* c = control(QStringLiteral("TestoSquadraStat"), row))
        setControlText(c, name);
}

void Window1::setCell(StatColumn column, int row, const QString& text) {
    // The enum value is the index into the column names, so it is checked before the array is
    // read. Column 0, headed Pt, at row 20 is the label at x 135 + 296 = 431, y 58 + 80 = 138.
    const int k = int(column);
    if (k < 0 || k >= kStatColumnCount)
        return;
    if (QWidget* c = control(QString::fromLatin1(kStatColumnControls[k]), row))
        setControlText(c, text);
}

// Unlike repaintBandiere(), this leaves each flag's visibility alone.
void Window1::repaintFlagColumns() {
    for (int i = 0; i < kStatRows; ++i)
        if (QWidget* flag = control(QStringLiteral("BandieraStat"), i))
            flag->update();
}

// The layout creates the arrows hidden, so they show only once this is called with true.
void Window1::setBusyVisible(bool visible) {
    if (QWidget* c = control(QStringLiteral("FrecceRotanti")))
        c->setVisible(visible);
}

// Both export buttons start disabled in the layout.
void Window1::setExportTxtEnabled(bool enabled) {
    if (QWidget* c = control(QStringLiteral("TastoEsportaTXT")))
        c->setEnabled(enabled);
}

void Window1::setExportHtmlEnabled(bool enabled) {
    if (QWidget* c = control(QStringLiteral("TastoEsportaHTML")))
        c->setEnabled(enabled);
}
