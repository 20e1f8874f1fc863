#include "ui/main_window/accessibility.h"

#include "core/data/app.h"
#include "ui/main_window/accessible_table.h"
#include "ui/main_window/controls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QStyle>

namespace Accessibility {
namespace {

// --- Names --------------------------------------------------------------------------------------

// What a control is named and described as, the object name of the caption that labels it, and whether it
// is a picture that shows only while it has a name.
constexpr char kNameProperty[] = "zarvikAccessibleName";
constexpr char kDescriptionProperty[] = "zarvikAccessibleDescription";
constexpr char kLabelProperty[] = "zarvikAccessibleLabel";
constexpr char kNamedPictureProperty[] = "zarvikNamedPicture";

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

// The caption that labels the control, in its window.
QWidget* captionOf(const QWidget* w) {
    const QString caption = w->property(kLabelProperty).toString();
    return caption.isEmpty() ? nullptr : w->window()->findChild<QWidget*>(caption);
}

QString describedAs(const QWidget* w) {
    return w->property(kDescriptionProperty).toString();
}

bool namedPicture(const QWidget* w) {
    return w->property(kNamedPictureProperty).toBool();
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
        if (t == QAccessible::Description)
            if (const QString own = describedAs(widget()); !own.isEmpty())
                return own;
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
        } else if ((QAccessibleWidget::role() == QAccessible::StaticText || namedPicture(widget())) &&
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
    if (QAccessibleInterface* member = tableMemberInterface(w))
        return member;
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
    // The program's plain widgets: the window's content and its pages hold controls, the rest are
    // painted pictures. Qt's own (named "qt_...") keep what Qt gives them.
    if (classname == u"QWidget" && isPlainWidget(object) && !w->isWindow() &&
        !w->objectName().startsWith(QLatin1String("qt_")))
        return containerInterface(w);
    return nullptr;
}

void notify(QObject* object, QAccessible::Event type) {
    QAccessibleEvent event(object, type);
    QAccessible::updateAccessibility(&event);
}

// Sending an event makes the control's interface: nothing of it while nobody listens. Nor while its window
// is not on show (being made, or closed): nobody reads it there, and a screen reader would keep what it
// learnt of it then. Qt's bridge tells it "showing" when the window comes, never "visible", so a control
// learnt of while hidden would stay unseen (Orca's flat review leaves it out).
bool heard(const QWidget* control) {
    return QAccessible::isActive() && control->window()->isVisible();
}

void notifyShown(QObject* object) {
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(object, changed);
    QAccessible::updateAccessibility(&event);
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
    // Qt keeps a factory once however often it is given, and forgets it with the application object that
    // it served: each application object needs it again.
    QAccessible::installFactory(factory);
    // Installed once in a process, whoever installs again: the mask must not hand events to itself.
    if (const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(maskPasswords);
        before != maskPasswords)
        g_nextHandler = before;
}

void setName(QWidget* control, const QString& name) {
    if (!control)
        return;
    const QString before = nameOf(control);
    control->setProperty(kNameProperty, name);
    const QString now = nameOf(control);
    if (now == before || !heard(control))
        return;
    notify(control, QAccessible::NameChanged);
    if (namedPicture(control) && before.isEmpty() != now.isEmpty())
        notifyShown(control);
}

void setDescription(QWidget* control, const QString& description) {
    if (control)
        control->setProperty(kDescriptionProperty, description);
}

void labelBy(QWidget* control, const QWidget* caption) {
    if (!control || !caption)
        return;
    control->setProperty(kLabelProperty, caption->objectName());
    setName(control, captionText(caption));
}

void showsOnlyWhenNamed(QWidget* picture) {
    if (picture)
        picture->setProperty(kNamedPictureProperty, true);
}

void textChanged(QWidget* control, const QString& before) {
    if (!control || !heard(control))
        return;
    if (auto* field = qobject_cast<EditField*>(control)) {
        QAccessibleTextUpdateEvent event(field, 0, before, field->text());
        QAccessible::updateAccessibility(&event);
        return;
    }
    notify(control, QAccessible::NameChanged);
    if (before.trimmed().isEmpty() != controlText(control).trimmed().isEmpty())
        notifyShown(control);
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
    if (const QString own = control->property(kNameProperty).toString(); !own.isEmpty())
        return own;
    // A window without a title names itself (the save prompt by its question).
    if (control->isWindow())
        return control->windowTitle().simplified();
    return shownText(control);
}

} // namespace Accessibility
