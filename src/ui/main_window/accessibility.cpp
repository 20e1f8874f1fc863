#include "ui/main_window/accessibility.h"

#include "core/data/app.h"
#include "core/results/bracket_rules.h"
#include "core/results/page_rules.h"
#include "ui/main_window/control_names.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/layout_builder.h"
#include "ui/main_window/menu.h"
#include "ui/main_window/window1.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>

namespace Accessibility {
namespace {

// --- Names --------------------------------------------------------------------------------------

bool italian() {
    const App* app = App::current();
    return app && app->isItalian();
}

QString pick(const char* it, const char* en) {
    return QString::fromUtf8(italian() ? it : en);
}

// A control's array name and member index, from its object name ("Risultato_4": Risultato, 4).
struct Key {
    QString name;
    int index = -1;
};

Key keyOf(const QWidget* w) {
    const QString object = w->objectName();
    const ControlBase* base = controlBase(const_cast<QWidget*>(w));
    if (!base || base->index() < 0)
        return {object, -1};
    return {object.left(object.lastIndexOf(QLatin1Char('_'))), base->index()};
}

// Another control of the same window, by name and member index.
QWidget* sibling(const QWidget* w, const QString& name, int index = -1) {
    if (const auto* window = qobject_cast<const Window1*>(w->window()))
        return window->control(name, index);
    return w->window()->findChild<QWidget*>(controlKey(name, index));
}

QString shownText(const QWidget* w) {
    if (!w)
        return QString();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text().simplified();
    return controlText(w).simplified();
}

// A caption names the control beside it as it reads, without its closing colon.
QString captionText(const QWidget* caption) {
    QString text = shownText(caption);
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// Controls named by a caption of their window (the caption's object name).
struct Captioned {
    const char* window;
    const char* control;
    const char* caption;
};
const Captioned kCaptioned[] = {
    {"Window1", "MenuClassifica_0", "TestoPrimo"},
    {"Window1", "MenuClassifica_1", "TestoSecondo"},
    {"Window1", "MenuClassifica_2", "TestoTerzo"},
    {"Window1", "MenuClassifica_3", "TestoQuarto"},
    {"Window1", "CampoDiffFuso_0", "TestoDifferenzaFuso_0"},
    {"Window1", "CampoDiffFuso_1", "TestoDifferenzaFuso_1"},
    {"Window1", "MenuTipoStat", "StaticText22"},
    {"Window1", "PopupMenuFiltroCalendario", "StaticText4"},
    // The legend's colour swatches, by the legend text beside each.
    {"Window1", "ColoreLegenda_0", "Legenda_0"},
    {"Window1", "ColoreLegenda_1", "Legenda_1"},
    {"Window1", "ColoreLegenda_2", "Legenda_2"},
    {"Window1", "ColoreLegenda_3", "Legenda_3"},
    {"Window1", "ColoreLegenda_4", "Legenda_4"},
    {"Window1", "ColoreLegenda_5", "Legenda_5"},
    {"Window1", "ColoreLegenda_6", "Legenda_6"},
    {"FinestraImpostaFuso", "EditFieldDiff", "StaticText1"},
    {"FinestraImpostaFuso", "MenuTimeZones", "GroupBox1"},
    {"FinestraProxy", "ProxyField", "StaticText4"},
    {"FinestraProxy", "UsernameField", "StaticText2"},
    {"FinestraProxy", "PasswordField", "StaticText3"},
};

QWidget* captionOf(const QWidget* w) {
    const QString window = w->window()->objectName();
    const QString object = w->objectName();
    for (const Captioned& c : kCaptioned)
        if (window == QLatin1String(c.window) && object == QLatin1String(c.control))
            return sibling(w, QString::fromLatin1(c.caption));
    return nullptr;
}

// The columns of team captions, with the goal fields and flags that stand for their teams.
constexpr int kGroupStage = -1;
constexpr int kNoMatch = -2;
struct TeamColumn {
    const char* goals; // null: the column has no goal fields
    const char* flags;
    const char* captions;
    int members; // of the goal and flag arrays
    int round;   // kGroupStage, kNoMatch or the knockout Round
};
constexpr TeamColumn roundColumn(Round r) {
    const RoundControlNames& names = controlNames(r);
    return {names.goals, names.flag, names.caption, roundFieldCount(r), int(r)};
}
const TeamColumn kTeamColumns[] = {
    {"Risultato", "Bandiera", "Testo", 2 * DatabaseLayout::kGroupMatches, kGroupStage},
    roundColumn(Round::Ottavi),
    roundColumn(Round::Quarti),
    roundColumn(Round::SemiFinali),
    roundColumn(Round::Terzo),
    roundColumn(Round::Finale),
    {nullptr, "BandieraStat", "TestoSquadraStat", kStatRows, kNoMatch},
    {nullptr, "BandieraClassifica", "ClassificaSquadra", 3, kNoMatch},
};

// The caption of member i's team; on the groups page a goal field plays for the team of the flag beside it.
int captionIndex(const TeamColumn& column, int i) {
    return column.round == kGroupStage ? PageRules::bandieraTestoIndex(i) : i;
}

// The round names of the knockout report and of the schedule filter, by Round.
QString roundName(int round) {
    static const char* const kItalian[] = {"Ottavi di finale", "Quarti di finale", "Semifinali",
                                           "Terzo posto", "Finale"};
    static const char* const kEnglish[] = {"Round of 16", "Quarterfinals", "Semifinals", "Third Place",
                                           "Final"};
    return pick(kItalian[round], kEnglish[round]);
}

QString teamOf(const QWidget* w, const TeamColumn& column, int i, bool placeholder) {
    const QString team = shownText(sibling(w, QString::fromLatin1(column.captions), captionIndex(column, i)));
    if (team.isEmpty() && placeholder)
        if (const App* app = App::current())
            return app->DaStabilireTxt;
    return team;
}

// "Germany goals, Germany – Costa Rica", with the round in the knockout.
QString goalName(const QWidget* w, const TeamColumn& column, int i) {
    const QString team = teamOf(w, column, i, true);
    const QString match =
        teamOf(w, column, i & ~1, true) + QString::fromUtf8(" – ") + teamOf(w, column, i | 1, true);
    QString name = italian() ? QStringLiteral("Reti di %1, %2").arg(team, match)
                             : QStringLiteral("%1 goals, %2").arg(team, match);
    if (column.round >= 0)
        name += QStringLiteral(", ") + roundName(column.round);
    return name;
}

// A flag is named by its team; a team without a picture leaves it empty.
QString flagName(const QWidget* w, const TeamColumn& column, int i) {
    const QString team = teamOf(w, column, i, false);
    const App* app = App::current();
    return app && !app->AssegnaBandiera(team).isEmpty() ? team : QString();
}

const TeamColumn* flagColumn(const Key& k) {
    for (const TeamColumn& column : kTeamColumns)
        if (k.name == QLatin1String(column.flags) && k.index >= 0 && k.index < column.members)
            return &column;
    return nullptr;
}

const TeamColumn* goalColumn(const Key& k) {
    for (const TeamColumn& column : kTeamColumns)
        if (column.goals && k.name == QLatin1String(column.goals) && k.index >= 0 && k.index < column.members)
            return &column;
    return nullptr;
}

// "1A, 2B, 1C ...": the group places the round of 16's rows are seeded from, as the labels beside them read.
QString seedLabels() {
    QStringList seeds;
    for (const Bracket::GroupPlace& seed : Bracket::kSeeds)
        seeds << QString::number(seed.place) + QLatin1Char(seed.group);
    return seeds.join(QStringLiteral(", "));
}

QString menuItemName(const char* item) {
    const Menu* menu = Menu::existing();
    const QAction* action = menu ? menu->item(QString::fromLatin1(item)) : nullptr;
    if (!action)
        return QString();
    QString text = action->text().simplified();
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.trimmed();
}

// Names that need the page around the control; a null text where the control has no such rule.
QString mainWindowName(const QWidget* w, const Key& k) {
    if (const TeamColumn* column = goalColumn(k))
        return goalName(w, *column, k.index);
    if (const TeamColumn* column = flagColumn(k))
        return flagName(w, *column, k.index);
    if (k.name == u"TastoGruppo")
        return pick("Gruppo ", "Group ") + QChar(u'A' + k.index);
    // The "..." button opens the time-zone dialog, as the menu item does.
    if (k.name == u"tastoImpostaFuso")
        return menuItemName("SetTimezone");
    if (k.name == u"Canvas4")
        return pick("Coppa del Mondo", "World Cup");
    if (k.name == u"Canvas5")
        return pick("Gruppi A–D", "Groups A–D");
    if (k.name == u"Canvas8")
        return pick("Gruppi E–H", "Groups E–H");
    if (k.name == u"Canvas9")
        return seedLabels();
    if (k.name == u"FrecceRotanti")
        return pick("Calcolo delle statistiche", "Computing statistics");
    if (const auto* window = qobject_cast<const Window1*>(w->window()))
        if (const TabPanel* panel = window->tabPanel())
            for (int page = 0; page < panel->pageCount(); ++page)
                if (panel->page(page) == w)
                    return panel->caption(page);
    return QString();
}

// A window without a title is named by its message, the splash by the program.
QString windowName(const QWidget* w) {
    const QString title = w->windowTitle().simplified();
    if (!title.isEmpty())
        return title;
    if (const auto* box = qobject_cast<const QMessageBox*>(w))
        return box->text().simplified();
    if (const QWidget* message =
            w->findChild<QWidget*>(QStringLiteral("Messaggio"), Qt::FindDirectChildrenOnly))
        return shownText(message);
    const App* app = App::current();
    return app ? app->AppName : QString();
}

bool isPlainWidget(const QObject* object) {
    return object->metaObject() == &QWidget::staticMetaObject;
}

using Relations = QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>;

bool shownPressed(const QWidget* w) {
    const Key k = keyOf(w);
    const App* app = App::current();
    return k.name == u"TastoGruppo" && app && app->GruppoAttivo == k.index + 1;
}

Relations withCaption(const QWidget* w, QAccessible::Relation match, Relations relations) {
    if (match & QAccessible::Label)
        if (QWidget* caption = captionOf(w))
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(caption))
                relations.append({iface, QAccessible::Label});
    return relations;
}

// --- Interfaces -----------------------------------------------------------------------------------

// Qt's interface of a widget, named as the program names the control, with its caption as its label. A
// control that presses has the press action, which Space does too.
class NamedAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? nameOf(widget()) : QAccessibleWidget::text(t);
    }

    Relations relations(QAccessible::Relation match) const override {
        return withCaption(widget(), match, QAccessibleWidget::relations(match));
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override {
        if (action == pressAction() && pressable()) {
            if (widget()->isEnabled())
                press();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction() && pressable())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

protected:
    virtual bool pressable() const { return false; }
    virtual void press() {}
};

// Static texts, pictures, group buttons, boxes, lines, the busy arrows, containers and windows.
class ControlAccessible : public NamedAccessible {
public:
    ControlAccessible(QWidget* w, QAccessible::Role role) : NamedAccessible(w, role) {}

    QAccessible::Role role() const override {
        // A box is a picture where it means something (a legend's colour).
        const QAccessible::Role r = QAccessibleWidget::role();
        if (r == QAccessible::Border && captionOf(widget()))
            return QAccessible::Graphic;
        return r;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // A picture button is one of a set (the groups'), checked while it is the one chosen. A text
        // without characters and a flag whose team has no picture draw nothing.
        if (pressable()) {
            s.checkable = true;
            s.checked = shownPressed(widget());
        } else if ((QAccessibleWidget::role() == QAccessible::StaticText || flagColumn(keyOf(widget()))) &&
                   nameOf(widget()).isEmpty())
            s.invisible = true;
        if (QAccessibleWidget::role() == QAccessible::Animation)
            s.busy = s.animated = !s.invisible;
        return s;
    }

protected:
    bool pressable() const override {
        const auto* canvas = qobject_cast<const Canvas*>(widget());
        return canvas && canvas->isKeyboardButton();
    }
    void press() override { static_cast<Canvas*>(widget())->press(); }
};

class ButtonAccessible : public NamedAccessible {
public:
    explicit ButtonAccessible(QWidget* w) : NamedAccessible(w, QAccessible::PushButton) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->isDown();
        return s;
    }

protected:
    bool pressable() const override { return true; }
    void press() override { button()->click(); }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A pop-up: named by its caption, the list of rows as its child. Its value is its chosen row: as text
// (Qt's bridge carries no value of a pop-up, and a screen reader reads a pop-up's text as its value), and
// as the selected row of its list, which takes the focus for a screen reader while the list is closed.
class PopupAccessible : public NamedAccessible, public QAccessibleTextInterface {
public:
    explicit PopupAccessible(QWidget* w) : NamedAccessible(w, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return NamedAccessible::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? box()->currentText() : NamedAccessible::text(t);
    }

    // --- Text: the chosen row, read only ------------------------------------------------------------
    QString text(int startOffset, int endOffset) const override {
        return box()->currentText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->currentText().size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return QString();
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == box()->view() ? 0 : -1;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const bool open = box()->view()->isVisible();
        s.expandable = true;
        s.expanded = open;
        s.collapsed = !open;
        s.hasPopup = true;
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            if (box()->view()->isVisible())
                box()->hidePopup();
            else if (box()->isEnabled())
                box()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

// An edit field, and the line editor it makes on first use (which then takes the keyboard focus): both
// say the field's name and text. The password field's text reads as the dots it shows.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    FieldAccessible(QWidget* w, EditField* field)
        : QAccessibleWidget(w, QAccessible::EditableText), m_field(field) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (!m_field)
            return QString();
        if (t == QAccessible::Name)
            return nameOf(m_field);
        if (t == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value)
            replaceText(0, characterCount(), text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (!m_field)
            return s;
        s.editable = !m_field->isReadOnly();
        s.readOnly = m_field->isReadOnly();
        s.selectableText = true;
        const QLineEdit* editor = m_field->existingEditor();
        s.passwordEdit = editor && editor->echoMode() != QLineEdit::Normal;
        // Once the field has its editor, the editor takes the focus for it.
        if (editor && widget() == m_field) {
            s.focusable = false;
            s.focused = false;
        }
        return s;
    }

    Relations relations(QAccessible::Relation match) const override {
        Relations base = QAccessibleWidget::relations(match);
        return m_field ? withCaption(m_field, match, std::move(base)) : base;
    }

    // --- Text -----------------------------------------------------------------------------------
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        const QLineEdit* editor = m_field ? m_field->existingEditor() : nullptr;
        if (selectionIndex == 0 && editor && editor->hasSelectedText()) {
            *startOffset = editor->selectionStart();
            *endOffset = editor->selectionEnd();
        }
    }
    int selectionCount() const override {
        const QLineEdit* editor = m_field ? m_field->existingEditor() : nullptr;
        return editor && editor->hasSelectedText() ? 1 : 0;
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override {
        if (m_field)
            m_field->deselect();
    }
    void setSelection(int, int startOffset, int endOffset) override {
        if (m_field)
            m_field->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return m_field ? m_field->cursorPosition() : 0; }
    void setCursorPosition(int position) override {
        if (m_field)
            m_field->setCursorPosition(position);
    }
    QString text(int startOffset, int endOffset) const override {
        return shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int offset) const override {
        const QString t = shown();
        if (!m_field || offset < 0 || offset >= t.size())
            return QRect();
        const QFontMetrics fm(m_field->font());
        const QPoint origin = m_field->textOrigin(t);
        const QRect local(origin.x() + fm.horizontalAdvance(t.left(offset)), origin.y(),
                          fm.horizontalAdvance(t.mid(offset, 1)), fm.height());
        return QRect(m_field->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QString t = shown();
        if (!m_field)
            return -1;
        const QPoint local = m_field->mapFromGlobal(point);
        if (!m_field->rect().contains(local))
            return -1;
        const QFontMetrics fm(m_field->font());
        const int left = m_field->textOrigin(t).x();
        for (int i = 0; i < t.size(); ++i)
            if (local.x() < left + fm.horizontalAdvance(t.left(i + 1)))
                return i;
        return int(t.size());
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return QString();
    }

    // --- Editing: through the editor, as typing goes --------------------------------------------------
    void deleteText(int startOffset, int endOffset) override {
        if (!editable())
            return;
        m_field->setSelection(startOffset, endOffset - startOffset);
        m_field->del();
    }
    void insertText(int offset, const QString& text) override {
        if (!editable())
            return;
        m_field->setCursorPosition(offset);
        m_field->insert(text);
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (!editable())
            return;
        m_field->setSelection(startOffset, endOffset - startOffset);
        m_field->insert(text);
    }

private:
    bool editable() const { return m_field && !m_field->isReadOnly() && m_field->isEnabled(); }

    QString shown() const {
        if (!m_field)
            return QString();
        const QLineEdit* editor = m_field->existingEditor();
        return editor && editor->echoMode() != QLineEdit::Normal ? editor->displayText() : m_field->text();
    }

    QPointer<EditField> m_field;
};

QAccessibleInterface* factory(const QString& classname, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (classname == u"StaticText")
        return new ControlAccessible(w, QAccessible::StaticText);
    if (classname == u"EditField")
        return new FieldAccessible(w, static_cast<EditField*>(w));
    if (classname == u"Canvas")
        return new ControlAccessible(w, static_cast<Canvas*>(w)->isKeyboardButton() ? QAccessible::RadioButton
                                                                                    : QAccessible::Graphic);
    if (classname == u"RectangleControl" || classname == u"TabPanel")
        return new ControlAccessible(w, QAccessible::Border);
    if (classname == u"LineControl" || classname == u"Separator")
        return new ControlAccessible(w, QAccessible::Separator);
    if (classname == u"ChasingArrows")
        return new ControlAccessible(w, QAccessible::Animation);
    if (classname == u"PopupMenu")
        return new PopupAccessible(w);
    if (classname == u"BevelButton")
        return new ButtonAccessible(w);
    // The editor of an edit field is a plain line edit.
    if (classname == u"QLineEdit" && object->metaObject() == &QLineEdit::staticMetaObject)
        if (auto* field = qobject_cast<EditField*>(object->parent()))
            return new FieldAccessible(w, field);
    if (classname == u"FinestraRegistra" || classname == u"FinestraAggiornaDB" ||
        classname == u"FinestraImpostaFuso" || classname == u"FinestraProxy" || classname == u"AboutWindow")
        return new ControlAccessible(w, QAccessible::Dialog);
    if (classname == u"Dialog1")
        return new ControlAccessible(w, QAccessible::Window);
    if (classname == u"QMessageBox")
        return new ControlAccessible(w, QAccessible::AlertMessage);
    // The program's plain widgets: the window's content and its pages hold controls, the rest are
    // painted pictures. Qt's own (named "qt_...") keep what Qt gives them.
    if (classname == u"QWidget" && isPlainWidget(object) && !w->isWindow() &&
        !w->objectName().startsWith(QLatin1String("qt_"))) {
        const bool holds = w->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
        return new ControlAccessible(w, holds ? QAccessible::Pane : QAccessible::Graphic);
    }
    return nullptr;
}

void notify(QObject* object, QAccessible::Event type) {
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

void notifyShown(QObject* object) {
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(object, changed);
    QAccessible::updateAccessibility(&event);
}

// The controls named after this caption: goal fields and flags after their teams, fields after their
// captions.
void notifyNamedAfter(QWidget* caption) {
    const Key k = keyOf(caption);
    for (const TeamColumn& column : kTeamColumns) {
        if (k.name != QLatin1String(column.captions))
            continue;
        for (int i = 0; i < column.members; ++i) {
            const bool own = captionIndex(column, i) == k.index;
            if (column.goals && (own || captionIndex(column, i ^ 1) == k.index))
                if (QWidget* goals = sibling(caption, QString::fromLatin1(column.goals), i))
                    notify(goals, QAccessible::NameChanged);
            if (own)
                if (QWidget* flag = sibling(caption, QString::fromLatin1(column.flags), i)) {
                    notify(flag, QAccessible::NameChanged);
                    notifyShown(flag);
                }
        }
    }
    const QString window = caption->window()->objectName();
    const QString object = caption->objectName();
    for (const Captioned& c : kCaptioned)
        if (window == QLatin1String(c.window) && object == QLatin1String(c.caption))
            if (QWidget* named = sibling(caption, QString::fromLatin1(c.control)))
                notify(named, QAccessible::NameChanged);
}

// --- Password fields -----------------------------------------------------------------------------

// Qt's line editor tells every change of its text with the text itself, also in password echo, and the
// desktop's bridge passes that on to whoever listens. The events of a password editor, and of the field
// around it, go on instead with the characters it shows.
QAccessible::UpdateHandler g_nextHandler = nullptr;

const QLineEdit* passwordEditor(QObject* object) {
    const QLineEdit* editor = qobject_cast<const QLineEdit*>(object);
    if (const auto* field = qobject_cast<const EditField*>(object))
        editor = field->existingEditor();
    return editor && editor->echoMode() != QLineEdit::Normal ? editor : nullptr;
}

QString masked(const QLineEdit* editor, const QString& text) {
    if (editor->echoMode() == QLineEdit::NoEcho)
        return QString();
    const QChar mask(editor->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, editor));
    return QString(text.size(), mask);
}

void maskPasswords(QAccessibleEvent* event);

// On to the handler installed before, or the bridge: Qt hands an event to the bridge while no handler
// is installed.
void pass(QAccessibleEvent* event) {
    if (g_nextHandler) {
        g_nextHandler(event);
        return;
    }
    // A table's model change reached its interface before the handlers; sent again it would be applied
    // twice, and the bridge has no use for it.
    if (event->type() == QAccessible::TableModelChanged)
        return;
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(maskPasswords);
}

void maskPasswords(QAccessibleEvent* event) {
    const QLineEdit* editor = passwordEditor(event->object());
    int position = 0;
    QString removed, inserted;
    switch (editor ? event->type() : QAccessible::InvalidEvent) {
    case QAccessible::TextInserted: {
        const auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        position = e->changePosition();
        inserted = e->textInserted();
        break;
    }
    case QAccessible::TextRemoved: {
        const auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        position = e->changePosition();
        removed = e->textRemoved();
        break;
    }
    case QAccessible::TextUpdated: {
        const auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        position = e->changePosition();
        removed = e->textRemoved();
        inserted = e->textInserted();
        break;
    }
    default:
        pass(event);
        return;
    }
    // As one update: the bridge tells what was removed, then what was inserted, each where there is any.
    QAccessibleTextUpdateEvent shown(event->object(), position, masked(editor, removed),
                                     masked(editor, inserted));
    shown.setCursorPosition(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
    pass(&shown);
}

} // namespace

void install() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(factory);
    // Installed once in a process, whoever installs again: the mask must not hand events to itself.
    if (const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(maskPasswords);
        before != maskPasswords)
        g_nextHandler = before;
}

void describe(Window1& window) {
    // Qt's list reads its name from the widget: the schedule's, as its tab says.
    if (QWidget* list = window.control(QStringLiteral("ListBoxCalendario")))
        if (const TabPanel* panel = window.tabPanel())
            list->setAccessibleName(panel->caption(3));
}

void textChanged(QWidget* control, const QString& before) {
    // Sending an event makes the control's interface: nothing of it while nobody listens.
    if (!control || !QAccessible::isActive())
        return;
    if (auto* field = qobject_cast<EditField*>(control)) {
        QAccessibleTextUpdateEvent event(field, 0, before, field->text());
        QAccessible::updateAccessibility(&event);
        return;
    }
    notify(control, QAccessible::NameChanged);
    if (before.trimmed().isEmpty() != controlText(control).trimmed().isEmpty())
        notifyShown(control);
    notifyNamedAfter(control);
}

void pressedChanged(QWidget* control) {
    if (!control || !QAccessible::isActive())
        return;
    // Qt's bridge passes on a change of the checked state, not of the pressed one.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
}

void valueChanged(QWidget* popup, const QString& before) {
    auto* box = qobject_cast<QComboBox*>(popup);
    if (!box || !QAccessible::isActive())
        return;
    QAccessibleTextUpdateEvent text(box, 0, before, box->currentText());
    QAccessible::updateAccessibility(&text);
    // While the list is closed the pop-up keeps the keyboard; a screen reader hears the new row as the
    // row its list has now in focus, as it hears a row the arrows reach in an open list.
    QAbstractItemView* list = box->view();
    const int row = box->currentIndex();
    if (box->hasFocus() && !list->isVisible() && row >= 0) {
        QAccessibleEvent focus(list, QAccessible::Focus);
        focus.setChild(row);
        QAccessible::updateAccessibility(&focus);
    }
}

void currentCellFocused(QAbstractItemView* list) {
    const QModelIndex current = list ? list->currentIndex() : QModelIndex();
    if (!current.isValid() || !QAccessible::isActive())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
    if (QAccessibleInterface* cell = table ? table->cellAt(current.row(), current.column()) : nullptr) {
        QAccessibleEvent event(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

QString nameOf(const QWidget* control) {
    if (!control)
        return QString();
    if (const QString own = control->accessibleName(); !own.isEmpty())
        return own;
    if (control->isWindow())
        return windowName(control);
    if (const QWidget* caption = captionOf(control))
        return captionText(caption);
    if (qobject_cast<const Window1*>(control->window())) {
        const QString name = mainWindowName(control, keyOf(control));
        if (!name.isNull())
            return name;
    }
    return shownText(control);
}

} // namespace Accessibility
