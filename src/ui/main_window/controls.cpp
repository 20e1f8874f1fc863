#include "ui/main_window/controls.h"

#include "ui/assets/picture_catalogue.h"
#include "ui/main_window/accessibility.h"
#include "ui/main_window/app_font.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <qdrawutil.h>
#include <utility>

ControlBase* controlBase(QWidget* widget) {
    if (!widget)
        return nullptr;
    // A cross cast costs hundreds of instructions and runs for every control on every pass: the
    // control kinds themselves are found by their meta-object, anything derived from them by the cast.
    const QMetaObject* mo = widget->metaObject();
    if (mo == &StaticText::staticMetaObject)
        return static_cast<StaticText*>(widget);
    if (mo == &Canvas::staticMetaObject)
        return static_cast<Canvas*>(widget);
    if (mo == &LineControl::staticMetaObject)
        return static_cast<LineControl*>(widget);
    if (mo == &RectangleControl::staticMetaObject)
        return static_cast<RectangleControl*>(widget);
    if (mo == &EditField::staticMetaObject)
        return static_cast<EditField*>(widget);
    return dynamic_cast<ControlBase*>(widget);
}

void setControlText(QWidget* widget, const QString& text) {
    if (auto* edit = qobject_cast<EditField*>(widget)) {
        edit->setTextAlways(text);
        return;
    }
    if (auto* label = qobject_cast<StaticText*>(widget))
        label->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(widget))
        box->setTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else
        return;
    if (ControlBase* base = controlBase(widget); base && base->change)
        base->change();
}

QString controlText(const QWidget* widget) {
    if (auto* edit = qobject_cast<const EditField*>(widget))
        return edit->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* label = qobject_cast<const StaticText*>(widget))
        return label->text();
    if (auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* popup = qobject_cast<const QComboBox*>(widget))
        return popup->currentText();
    return QString();
}

namespace {

// The device pixels that a logical rectangle covers under a painter, and the way back to logical
// coordinates for filling some of them.
class DevicePixels {
public:
    DevicePixels(QPainter& p, const QRect& r) : m_painter(p) {
        const QTransform& toDevice = p.deviceTransform();
        bool invertible = false;
        m_back = toDevice.inverted(&invertible);
        if (!invertible || r.isEmpty())
            return;
        // Rounded as the widget's clip rounds its edges, ties upwards; the margin keeps an exact .5 that
        // came out of the matrix a hair low on the same side.
        const QRectF d = toDevice.mapRect(QRectF(r));
        const auto pixel = [](qreal v) { return qRound(v + 1e-6); };
        m_box = QRect(QPoint(pixel(d.left()), pixel(d.top())),
                      QPoint(pixel(d.right()) - 1, pixel(d.bottom()) - 1));
        m_scale = toDevice.m11();
    }
    QRect box() const { return m_box; }
    // Device pixels for a stroke of that many logical pixels: as many whole ones as fit, at least one
    // per logical pixel.
    int stroke(int width) const { return std::max(width, int(std::floor(width * m_scale + 1e-6))); }
    void fill(const QRect& device, const QColor& color) const {
        m_painter.fillRect(m_back.mapRect(QRectF(device)), color);
    }

private:
    QPainter& m_painter;
    QTransform m_back;
    QRect m_box;
    qreal m_scale = 1;
};

} // namespace

void drawPixelFrame(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight,
                    int width) {
    const DevicePixels px(p, r);
    QRect b = px.box();
    // Ring by ring, each corner as a pen's rectangle leaves it.
    for (int k = 0, rings = px.stroke(width); k < rings && b.isValid(); ++k, b.adjust(1, 1, -1, -1)) {
        px.fill(QRect(b.left(), b.top(), b.width(), 1), topLeft);
        px.fill(QRect(b.left(), b.top(), 1, b.height()), topLeft);
        px.fill(QRect(b.left(), b.bottom(), b.width(), 1), bottomRight);
        px.fill(QRect(b.right(), b.top(), 1, b.height()), bottomRight);
    }
}

void setTabChain(const QList<QWidget*>& controls) {
    QWidget* previous = nullptr;
    for (QWidget* w : controls) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
        // The editor follows its field at once, so a Tab from it goes on to the next control.
        if (auto* field = qobject_cast<EditField*>(w); field && field->existingEditor()) {
            QWidget::setTabOrder(field, field->existingEditor());
            previous = field->existingEditor();
        }
    }
}

// --- StaticText ---------------------------------------------------------------------------------

StaticText::StaticText(QWidget* parent) : QWidget(parent) {}

void StaticText::setText(const QString& text) {
    if (text == m_text)
        return;
    const QString before = std::exchange(m_text, text);
    m_fitKnown = false;
    update();
    Accessibility::textChanged(this, before);
    emit textChanged(m_text);
}

void StaticText::setTextColor(const QColor& color) {
    const QColor c = color.isValid() ? color : QColor(Qt::black);
    // Most labels ask for the colour they inherit: an own palette would only cost its resolution.
    if (palette().color(QPalette::WindowText) == c)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, c);
    setPalette(pal);
}

void StaticText::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void StaticText::setWordWrap(bool on) {
    m_wordWrap = on;
    m_fitKnown = false;
    update();
}

namespace {
// Narrower widths first, down to the narrowest the font system synthesises; then smaller sizes.
QFont fittedFont(const QFont& font, const QString& text, int width) {
    QFont f = font;
    const int from = font.stretch() > 0 ? font.stretch() : int(QFont::Unstretched);
    for (int stretch = from - 3; stretch >= int(QFont::UltraCondensed); stretch -= 3) {
        f.setStretch(stretch);
        if (QFontMetricsF(f).horizontalAdvance(text) <= width)
            return f;
    }
    f.setStretch(QFont::UltraCondensed);
    for (int px = font.pixelSize() - 1; px >= 6; --px) {
        f.setPixelSize(px);
        if (QFontMetricsF(f).horizontalAdvance(text) <= width)
            return f;
    }
    return f;
}
} // namespace

QFont StaticText::drawingFont() const {
    if (!m_fitKnown) {
        m_fitKnown = true;
        m_fits = m_wordWrap || m_text.isEmpty() || QFontMetricsF(font()).horizontalAdvance(m_text) <= width();
        m_fitFont = m_fits ? QFont() : fittedFont(font(), m_text, width());
    }
    return m_fits ? font() : m_fitFont;
}

void StaticText::paintEvent(QPaintEvent*) {
    if (m_text.isEmpty())
        return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    if (!m_wordWrap) {
        drawingFont();
        if (!m_fits)
            p.setFont(m_fitFont);
    }
    p.drawText(rect(), int(m_alignment) | (m_wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine), m_text);
}

void StaticText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_fitKnown = false;
}

void StaticText::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        m_fitKnown = false;
}

// --- EditField ----------------------------------------------------------------------------------

namespace {
// Key codes as the handlers expect them for keys that type no character.
QString keyText(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QStringLiteral("\t");
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Return:
        return QString(QChar(13));
    case Qt::Key_Enter:
        return QString(QChar(3));
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    case Qt::Key_Delete:
        return QString(QChar(127));
    case Qt::Key_Home:
        return QString(QChar(1));
    case Qt::Key_End:
        return QString(QChar(4));
    case Qt::Key_PageUp:
        return QString(QChar(11));
    case Qt::Key_PageDown:
        return QString(QChar(12));
    default:
        return event->text();
    }
}
} // namespace

namespace {
const QColor kFieldBorder(0x9A, 0x9A, 0x9A);
const QColor kFieldFocusBorder(0x4A, 0x7F, 0xD0);

QList<QKeySequence>& commandKeys() {
    static QList<QKeySequence> keys;
    return keys;
}

// A command key leaves the field: its shortcut override unclaimed, so the command's shortcut fires,
// and its key press unhandled, so no binding of the line editor acts on it.
bool passCommandKey(QEvent* e) {
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
        return false;
    if (!EditField::isCommandKey(*static_cast<QKeyEvent*>(e)))
        return false;
    e->ignore();
    return true;
}
} // namespace

void EditField::setCommandKeys(const QList<QKeySequence>& keys) {
    commandKeys() = keys;
}

bool EditField::isCommandKey(const QKeyEvent& key) {
    const QList<QKeySequence>& keys = commandKeys();
    if (keys.isEmpty() || key.key() == 0 || key.key() == Qt::Key_unknown)
        return false;
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    return keys.contains(pressed);
}

// The real line editor of a field: hooks go to the field, the unhooked base handlers serve the
// events that reach the field itself.
class FieldEditor : public QLineEdit {
public:
    explicit FieldEditor(EditField* owner) : QLineEdit(owner), m_owner(owner) {}
    bool baseEvent(QEvent* e) { return QLineEdit::event(e); }
    void baseMousePress(QMouseEvent* e) { QLineEdit::mousePressEvent(e); }
    void baseMouseMove(QMouseEvent* e) { QLineEdit::mouseMoveEvent(e); }
    void baseMouseRelease(QMouseEvent* e) { QLineEdit::mouseReleaseEvent(e); }
    void baseMouseDoubleClick(QMouseEvent* e) { QLineEdit::mouseDoubleClickEvent(e); }
    void baseContextMenu(QContextMenuEvent* e) { QLineEdit::contextMenuEvent(e); }
    void baseDragEnter(QDragEnterEvent* e) { QLineEdit::dragEnterEvent(e); }
    void baseDragMove(QDragMoveEvent* e) { QLineEdit::dragMoveEvent(e); }
    void baseDragLeave(QDragLeaveEvent* e) { QLineEdit::dragLeaveEvent(e); }
    void baseDrop(QDropEvent* e) { QLineEdit::dropEvent(e); }

protected:
    bool event(QEvent* e) override {
        if (passCommandKey(e))
            return false;
        // Tab never reaches keyPressEvent (focus handling takes it first), so the hooks sit here.
        if (e->type() == QEvent::KeyPress && m_owner->keyHooks(static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
        return QLineEdit::event(e);
    }
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        m_owner->editorFocused();
    }
    void focusOutEvent(QFocusEvent* e) override {
        // The menu bar takes the keyboard only for a trip to its menus, as a popup does: the selection
        // stays for the edit items there.
        if (e->reason() == Qt::MenuBarFocusReason) {
            QFocusEvent asPopup(e->type(), Qt::PopupFocusReason);
            QLineEdit::focusOutEvent(&asPopup);
            return;
        }
        QLineEdit::focusOutEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (m_owner->pressHook(e))
            return;
        QLineEdit::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLineEdit::mouseReleaseEvent(e);
        m_owner->releaseHook(e);
    }
    void paintEvent(QPaintEvent* e) override {
        QLineEdit::paintEvent(e);
        QPainter p(this);
        drawPixelFrame(p, rect(), hasFocus() ? kFieldFocusBorder : kFieldBorder);
    }

private:
    EditField* m_owner;
};

EditField::EditField(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setCursor(Qt::IBeamCursor);
}

EditField::~EditField() = default;

FieldEditor* EditField::ensureEditor(Qt::FocusReason reason) {
    if (m_editor)
        return m_editor;
    auto* e = new FieldEditor(this);
    // The fields are as small as 16 x 20: no frame, a 1-pixel border painted by hand.
    e->setFrame(false);
    // QLineEdit keeps 2 pixels free on each side; two bold digits need the whole 16 pixels.
    e->setTextMargins(-2, 0, -2, 0);
    e->setContentsMargins(0, 0, 0, 0);
    e->setMaxLength(m_maxLength);
    e->setText(m_text);
    e->setAlignment(m_alignment);
    e->setReadOnly(m_readOnly);
    e->setGeometry(rect());
    connect(e, &QLineEdit::textChanged, this, [this](const QString& t) {
        emit textChanged(t);
        if (change)
            change();
    });
    connect(e, &QLineEdit::textEdited, this, [this] {
        if (userEdited)
            userEdited();
    });
    m_editor = e;
    const bool focused = QApplication::focusWidget() == this;
    const bool focusChild = window()->focusWidget() == this;
    e->show();
    if (focused || focusChild)
        e->setFocus(reason);
    // A new widget joins the end of the focus chain, and a focus proxy pulls its owner in front of
    // it: put the editor right behind its field first, or the field would leave its place in the Tab order.
    QWidget::setTabOrder(this, e);
    setFocusProxy(e);
    return e;
}

QLineEdit* EditField::editor() {
    return ensureEditor();
}

QLineEdit* EditField::existingEditor() const {
    return m_editor;
}

QString EditField::text() const {
    return m_editor ? m_editor->text() : m_text;
}

void EditField::setText(const QString& text) {
    if (m_editor) {
        m_editor->setText(text);
        return;
    }
    // As QLineEdit: cut to the maximum length, a change only when the text differs.
    const QString t = text.size() > m_maxLength ? text.left(m_maxLength) : text;
    if (t == m_text)
        return;
    const QString before = std::exchange(m_text, t);
    update();
    Accessibility::textChanged(this, before);
    emit textChanged(m_text);
    if (change)
        change();
}

void EditField::setTextAlways(const QString& text) {
    if (text == this->text()) {
        if (change)
            change();
        return;
    }
    setText(text);
}

void EditField::setColors(const QColor& text, const QColor& background) {
    const QColor base = background.isValid() ? background : QColor(Qt::white);
    const QPalette& current = palette();
    // Most fields keep the inherited colours: an own palette would only cost its resolution.
    if ((!text.isValid() || current.color(QPalette::Text) == text) && current.color(QPalette::Base) == base)
        return;
    QPalette pal = current;
    if (text.isValid())
        pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::Base, base);
    setPalette(pal);
}

void EditField::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    if (m_editor)
        m_editor->setAlignment(alignment);
    else
        update();
}

void EditField::setMaxLength(int length) {
    m_maxLength = length;
    if (m_editor)
        m_editor->setMaxLength(length);
    else if (m_text.size() > length)
        setText(m_text);
}

void EditField::setReadOnly(bool on) {
    m_readOnly = on;
    if (m_editor)
        m_editor->setReadOnly(on);
}

bool EditField::hasSelectedText() const {
    return m_editor && m_editor->hasSelectedText();
}

QString EditField::selectedText() const {
    return m_editor ? m_editor->selectedText() : QString();
}

int EditField::cursorPosition() const {
    // A new QLineEdit stands at the end of the text it was given.
    return m_editor ? m_editor->cursorPosition() : int(m_text.size());
}

void EditField::setCursorPosition(int position) {
    ensureEditor()->setCursorPosition(position);
}

void EditField::selectAll() {
    ensureEditor()->selectAll();
}

void EditField::setSelection(int start, int length) {
    ensureEditor()->setSelection(start, length);
}

void EditField::deselect() {
    if (m_editor)
        m_editor->deselect();
}

void EditField::insert(const QString& text) {
    ensureEditor()->insert(text);
}

void EditField::clear() {
    ensureEditor()->clear();
}

void EditField::del() {
    ensureEditor()->del();
}

void EditField::undo() {
    ensureEditor()->undo();
}

void EditField::redo() {
    ensureEditor()->redo();
}

bool EditField::isUndoAvailable() const {
    return m_editor && m_editor->isUndoAvailable();
}

void EditField::cut() {
    ensureEditor()->cut();
}

void EditField::copy() const {
    if (m_editor)
        m_editor->copy();
}

void EditField::paste() {
    ensureEditor()->paste();
}

bool EditField::keyHooks(QKeyEvent* key) {
    if (keyFilter && keyFilter(*key))
        return true;
    if (keyDown) {
        const QString text = keyText(key);
        if (!text.isEmpty() && keyDown(text))
            return true;
    }
    return false;
}

bool EditField::pressHook(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (mouseDown && mouseDown(pos.x(), pos.y())) {
        event->accept();
        return true;
    }
    return false;
}

void EditField::releaseHook(QMouseEvent* event) {
    if (mouseUp) {
        const QPoint pos = event->position().toPoint();
        mouseUp(pos.x(), pos.y());
    }
}

void EditField::editorFocused() {
    // Deferred: the click that gave the focus would otherwise undo what the handler selects.
    if (gotFocus)
        QTimer::singleShot(0, this, [this] {
            if (gotFocus && hasFocus())
                gotFocus();
        });
}

bool EditField::event(QEvent* e) {
    // Also what the editor let pass comes here on its way to the window.
    if (passCommandKey(e))
        return false;
    // Keys sent to the field itself (the editor has the focus otherwise) go the editor's way.
    switch (e->type()) {
    case QEvent::KeyPress:
        if (keyHooks(static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
        return ensureEditor()->baseEvent(e);
    case QEvent::ShortcutOverride:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        return ensureEditor()->baseEvent(e);
    default:
        return QWidget::event(e);
    }
}

// As the frameless QLineEdit places it, with the cursor at the end of the text.
QPoint EditField::textOrigin(const QString& text) const {
    const QFontMetrics fm = fontMetrics();
    const int fmHeight = std::max(fm.boundingRect(text).height(), fm.height());
    const int h = height(), w = width();
    int top;
    switch (m_alignment & Qt::AlignVertical_Mask) {
    case Qt::AlignBottom:
        top = h - fmHeight - 1;
        break;
    case Qt::AlignTop:
        top = 1;
        break;
    default:
        top = (h - fmHeight + 1) / 2;
        break;
    }
    const int advance = fm.horizontalAdvance(text);
    const int widthUsed = advance + 1;
    int hscroll;
    if (widthUsed <= w) {
        const Qt::Alignment h =
            QStyle::visualAlignment(layoutDirection(), m_alignment) & Qt::AlignHorizontal_Mask;
        if (h & Qt::AlignRight)
            hscroll = widthUsed - w + 1;
        else if (h & Qt::AlignHCenter)
            hscroll = (widthUsed - w) / 2;
        else
            hscroll = 0;
    } else {
        hscroll = advance - w + 1;
    }
    return QPoint(-hscroll, top);
}

void EditField::paintEvent(QPaintEvent*) {
    if (m_editor)
        return;
    QPainter p(this);
    p.fillRect(rect(), palette().brush(QPalette::Base));
    if (!m_text.isEmpty()) {
        p.setPen(palette().color(QPalette::Text));
        p.drawText(textOrigin(m_text) + QPoint(0, fontMetrics().ascent()), m_text);
    }
    drawPixelFrame(p, rect(), kFieldBorder);
}

void EditField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_editor)
        m_editor->setGeometry(rect());
}

void EditField::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The first focus: the editor takes it over, for the same reason (Tab selects all).
    FieldEditor* e = ensureEditor(event->reason());
    if (QApplication::focusWidget() != e)
        e->setFocus(event->reason());
}

void EditField::mousePressEvent(QMouseEvent* event) {
    if (pressHook(event))
        return;
    ensureEditor()->baseMousePress(event);
}

void EditField::mouseMoveEvent(QMouseEvent* event) {
    if (m_editor)
        m_editor->baseMouseMove(event);
    else
        QWidget::mouseMoveEvent(event);
}

void EditField::mouseReleaseEvent(QMouseEvent* event) {
    if (m_editor)
        m_editor->baseMouseRelease(event);
    releaseHook(event);
}

void EditField::mouseDoubleClickEvent(QMouseEvent* event) {
    ensureEditor()->baseMouseDoubleClick(event);
}

void EditField::contextMenuEvent(QContextMenuEvent* event) {
    ensureEditor()->baseContextMenu(event);
}

void EditField::dragEnterEvent(QDragEnterEvent* event) {
    ensureEditor()->baseDragEnter(event);
}

void EditField::dragMoveEvent(QDragMoveEvent* event) {
    ensureEditor()->baseDragMove(event);
}

void EditField::dragLeaveEvent(QDragLeaveEvent* event) {
    if (m_editor)
        m_editor->baseDragLeave(event);
}

void EditField::dropEvent(QDropEvent* event) {
    ensureEditor()->baseDrop(event);
}

// --- Canvas -------------------------------------------------------------------------------------

Canvas::Canvas(QWidget* parent) : QWidget(parent) {}

void Canvas::setKeyboardButton(bool on) {
    m_keyboardButton = on;
    setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_backdrop.isEmpty())
        if (const QPixmap* pix = Pictures::get(m_backdrop))
            p.drawPixmap(0, 0, *pix);
    if (paint)
        paint(p);
    if (m_keyboardButton && hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
}

void Canvas::keyPressEvent(QKeyEvent* event) {
    const bool pressKey =
        event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!m_keyboardButton || !pressKey || (event->modifiers() & ~Qt::KeypadModifier) ||
        event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    press();
    event->accept();
}

void Canvas::press() {
    const QPoint centre = rect().center();
    if (mouseDown)
        mouseDown(centre.x(), centre.y());
    if (mouseUp)
        mouseUp(centre.x(), centre.y());
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (mouseDown && mouseDown(pos.x(), pos.y())) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    if (mouseUp) {
        const QPoint pos = event->position().toPoint();
        mouseUp(pos.x(), pos.y());
    }
    QWidget::mouseReleaseEvent(event);
}

// --- Rectangle ----------------------------------------------------------------------------------

RectangleControl::RectangleControl(QWidget* parent) : QWidget(parent) {}

void RectangleControl::setFillColor(const QColor& c) {
    m_fill = c;
    update();
}

void RectangleControl::setBorder(int width, const QColor& topLeft, const QColor& bottomRight) {
    m_borderWidth = width;
    m_border = topLeft.isValid() ? topLeft : QColor(Qt::black);
    m_border2 = bottomRight.isValid() ? bottomRight : m_border;
    update();
}

void RectangleControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_fill);
    drawPixelFrame(p, rect(), m_border, m_border2, m_borderWidth);
}

// --- Line ---------------------------------------------------------------------------------------

LineControl::LineControl(QWidget* parent) : QWidget(parent) {}

void LineControl::setEndPoints(int x1, int y1, int x2, int y2) {
    m_line = QLine(x1, y1, x2, y2);
    setGeometry(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor color = palette().color(QPalette::WindowText);
    if (m_line.dx() != 0 && m_line.dy() != 0) {
        p.setPen(QPen(color, 1));
        p.drawLine(m_line.translated(-x(), -y()));
        return;
    }
    // Level and upright lines fill the device pixels of their widget, as a pen at a fractional scale
    // may fall just outside it.
    const DevicePixels px(p, rect());
    const QRect b = px.box();
    if (m_line.dy() == 0)
        px.fill(QRect(b.left(), b.top(), b.width(), std::min(px.stroke(1), b.height())), color);
    else
        px.fill(QRect(b.left(), b.top(), std::min(px.stroke(1), b.width()), b.height()), color);
}

// --- PopupMenu ----------------------------------------------------------------------------------

PopupMenu::PopupMenu(QWidget* parent) : QComboBox(parent) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int row) {
        // The list shows the chosen row selected also while it is closed, as it does once opened. Selected,
        // not made current: the list would tell a screen reader that it took the focus.
        if (QItemSelectionModel* selection = view()->selectionModel()) {
            const QModelIndex chosen = model()->index(row, modelColumn(), rootModelIndex());
            if (chosen.isValid())
                selection->select(chosen, QItemSelectionModel::ClearAndSelect);
            else
                selection->clearSelection();
        }
        Accessibility::valueChanged(this, std::exchange(m_shownText, currentText()));
        if (!m_filling && change)
            change();
    });
}

void PopupMenu::addRow(const QString& text, const QVariant& tag) {
    // The first row added to an empty box would select itself; the selection stays as it was.
    m_filling = true;
    const int keep = currentIndex();
    addItem(text, tag);
    if (currentIndex() != keep)
        setCurrentIndex(keep);
    m_filling = false;
}

void PopupMenu::addSeparatorRow() {
    m_filling = true;
    insertSeparator(count());
    m_filling = false;
}

void PopupMenu::removeAllRows() {
    m_filling = true;
    clear();
    m_filling = false;
}

void PopupMenu::setListIndex(int row) {
    if (row < -1 || row >= count())
        row = -1;
    if (row == currentIndex()) {
        if (change)
            change();
        return;
    }
    setCurrentIndex(row);
}

// --- Listbox ------------------------------------------------------------------------------------

ListboxDelegate::ListboxDelegate(Listbox* list) : QStyledItemDelegate(list), m_list(list) {}

void ListboxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const int row = index.row(), column = index.column();
    const QRect r = option.rect;
    painter->save();
    painter->setClipRect(r);
    painter->translate(r.topLeft());
    bool drawn = false;
    if (m_list->cellBackgroundPaint)
        drawn = m_list->cellBackgroundPaint(*painter, row, column);
    if (!drawn)
        painter->fillRect(QRect(0, 0, r.width(), r.height()), m_list->palette().color(QPalette::Base));
    painter->setFont(m_list->font());
    painter->setPen(m_list->palette().color(QPalette::Text));
    const int offset = m_list->columnOffset(column);
    bool textDone = false;
    if (m_list->cellTextPaint)
        textDone = m_list->cellTextPaint(*painter, row, column, offset, 0);
    if (!textDone) {
        QRect textRect(2 + offset, 0, r.width() - 4, r.height());
        painter->drawText(textRect, int(m_list->columnAlignment(column) | Qt::AlignVCenter),
                          index.data(Qt::DisplayRole).toString());
    }
    // The current cell, while the list has the keyboard.
    if (option.state & QStyle::State_HasFocus)
        drawPixelFrame(*painter, QRect(0, 0, r.width(), r.height()), kFieldFocusBorder, kFieldFocusBorder, 2);
    painter->restore();
}

Listbox::Listbox(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new ListboxDelegate(this));
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    // The "-" columns are 20 pixels wide, narrower than the header's default minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    // A list the keyboard reaches: Tab stops on it and leaves it again (never from cell to cell).
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const Qt::SortOrder order = (column == m_sortColumn && m_sortOrder == Qt::AscendingOrder)
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        sortRows(column, order);
    });
}

void Listbox::setColumnWidthsText(const QString& widths) {
    const QStringList parts = widths.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int c = 0; c < parts.size() && c < columnCount(); ++c) {
        const int w = parts[c].trimmed().toInt();
        // A zero-width section could still be dragged open; hide it instead.
        setColumnHidden(c, w == 0);
        if (w > 0)
            setColumnWidth(c, w);
    }
}

void Listbox::setHeadings(const QStringList& headings) {
    for (int c = 0; c < headings.size() && c < columnCount(); ++c)
        setHeading(c, headings[c]);
}

void Listbox::setHeading(int column, const QString& text) {
    QTableWidgetItem* item = horizontalHeaderItem(column);
    if (!item) {
        item = new QTableWidgetItem;
        setHorizontalHeaderItem(column, item);
    }
    item->setText(text);
}

QString Listbox::heading(int column) const {
    const QTableWidgetItem* item = horizontalHeaderItem(column);
    return item ? item->text() : QString();
}

void Listbox::setColumnAlignment(int column, Qt::Alignment alignment) {
    m_alignments.insert(column, alignment);
    viewport()->update();
}

void Listbox::setColumnOffset(int column, int pixels) {
    m_offsets.insert(column, pixels);
    viewport()->update();
}

int Listbox::addRow() {
    const int row = rowCount();
    insertRow(row);
    return row;
}

void Listbox::setCell(int row, int column, const QString& text) {
    if (QTableWidgetItem* it = item(row, column)) {
        it->setText(text);
        return;
    }
    // An empty cell reads and draws as one without an item; a new item gets its text before it joins
    // the model, which then reports one change instead of two.
    if (text.isEmpty() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    setItem(row, column, new QTableWidgetItem(text));
}

QString Listbox::cell(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void Listbox::removeAllRows() {
    setRowCount(0);
}

void Listbox::sortRows(int column, Qt::SortOrder order) {
    m_sortColumn = column;
    m_sortOrder = order;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, order);
    const int rows = rowCount(), cols = columnCount();
    if (rows < 2)
        return;
    auto compare = [&](int a, int b) {
        int result = 0;
        if (compareRows && compareRows(a, b, column, result))
            return result;
        return QString::compare(cell(a, column), cell(b, column), Qt::CaseInsensitive);
    };
    // The comparison may never answer "equal" (it may say -1 both ways): only a one-sided answer
    // orders two rows, everything else keeps the order in which the rows were added.
    auto before = [&](int a, int b) { return compare(a, b) < 0 && compare(b, a) > 0; };
    std::vector<int> perm(rows);
    std::iota(perm.begin(), perm.end(), 0);
    if (order == Qt::AscendingOrder)
        std::stable_sort(perm.begin(), perm.end(), before);
    else
        std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) { return before(b, a); });
    // The rows mostly come in order already; moving every item out and back costs two model changes each.
    bool moved = false;
    for (int r = 0; r < rows && !moved; ++r)
        moved = perm[r] != r;
    if (!moved)
        return;
    std::vector<std::vector<QTableWidgetItem*>> taken(rows, std::vector<QTableWidgetItem*>(cols));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            taken[r][c] = takeItem(r, c);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (taken[perm[r]][c])
                setItem(r, c, taken[perm[r]][c]);
}

void Listbox::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const QModelIndex idx = indexAt(pos);
    if (cellClick && idx.isValid()) {
        const QRect r = visualRect(idx);
        if (cellClick(idx.row(), idx.column(), pos.x() - r.x(), pos.y() - r.y())) {
            event->accept();
            return;
        }
    }
    QTableWidget::mousePressEvent(event);
}

void Listbox::paintEvent(QPaintEvent* event) {
    QTableWidget::paintEvent(event);
    if (!cellBackgroundPaint)
        return;
    // The row stripes go on below the last row, down to the bottom of the list.
    const int rowHeight = verticalHeader()->defaultSectionSize();
    int y = 0;
    int row = rowCount();
    if (row > 0) {
        const int last = row - 1;
        y = rowViewportPosition(last) + this->rowHeight(last);
    }
    QPainter p(viewport());
    const int h = viewport()->height();
    for (; y < h && rowHeight > 0; y += rowHeight, ++row) {
        for (int c = 0; c < columnCount(); ++c) {
            if (isColumnHidden(c))
                continue;
            const QRect r(columnViewportPosition(c), y, columnWidth(c), rowHeight);
            p.save();
            p.setClipRect(r);
            p.translate(r.topLeft());
            cellBackgroundPaint(p, row, c);
            p.restore();
        }
    }
}

void Listbox::keyPressEvent(QKeyEvent* event) {
    static const std::pair<int, CursorAction> kMoves[] = {
        {Qt::Key_Up, MoveUp},       {Qt::Key_Down, MoveDown},     {Qt::Key_Left, MoveLeft},
        {Qt::Key_Right, MoveRight}, {Qt::Key_PageUp, MovePageUp}, {Qt::Key_PageDown, MovePageDown},
    };
    const int key = event->modifiers() & ~Qt::KeypadModifier ? 0 : event->key();
    const QModelIndex from = currentIndex();
    QModelIndex to;
    if (key == Qt::Key_Home || key == Qt::Key_End) {
        // The first and the last row, as in a list; the table's own Home and End go along the row.
        const QModelIndex column = from.isValid() ? from : moveCursor(MoveNext, Qt::NoModifier);
        if (column.isValid())
            to = model()->index(key == Qt::Key_Home ? 0 : rowCount() - 1, column.column());
    } else {
        const auto move = std::find_if(std::begin(kMoves), std::end(kMoves),
                                       [key](const auto& m) { return m.first == key; });
        // Not the view's own handling of other keys: it would search the rows as typed.
        if (move == std::end(kMoves)) {
            QWidget::keyPressEvent(event);
            return;
        }
        to = moveCursor(move->second, Qt::NoModifier);
    }
    setCurrentCell(to);
    event->accept();
}

void Listbox::setCurrentCell(const QModelIndex& cell) {
    if (!cell.isValid())
        return;
    // The current cell only: nothing is selected.
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    scrollTo(cell);
}

void Listbox::focusInEvent(QFocusEvent* event) {
    // The view makes its first cell current when it takes the focus by keyboard, and tells of it before
    // it tells of the list itself: the cell is told again once the list has been.
    QTableWidget::focusInEvent(event);
    update();
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            Accessibility::currentCellFocused(this);
    });
}

void Listbox::focusOutEvent(QFocusEvent* event) {
    QTableWidget::focusOutEvent(event);
    update();
}

bool Listbox::event(QEvent* event) {
    const bool done = QTableWidget::event(event);
    if (event->type() == QEvent::Paint && hasFocus()) {
        QPainter p(this);
        drawPixelFrame(p, frameRect(), kFieldFocusBorder);
    }
    return done;
}

// --- BevelButton --------------------------------------------------------------------------------

BevelButton::BevelButton(QWidget* parent) : QToolButton(parent) {
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setAutoRaise(false);
    connect(this, &QToolButton::clicked, this, [this] {
        if (action)
            action();
    });
}

void BevelButton::setIconPicture(const QString& pictureName) {
    m_picture = pictureName;
    if (const QPixmap* pix = Pictures::get(pictureName)) {
        setIcon(QIcon(*pix));
        setIconSize(pix->size().boundedTo(size()));
    }
}

// --- Separator, GroupBox ------------------------------------------------------------------------

Separator::Separator(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

void Separator::paintEvent(QPaintEvent*) {
    // The sunken line the style draws for the frame, without the style's round trip; the usual
    // 1-pixel line as two filled rows, which the raster engine does far quicker than polylines.
    QPainter p(this);
    const QRect r = frameRect();
    const QPoint from(r.x(), r.y() + r.height() / 2);
    if (lineWidth() == 1 && midLineWidth() == 0 && devicePixelRatio() == 1) {
        p.fillRect(QRect(r.x(), from.y() - 1, r.width(), 1), palette().color(QPalette::Dark));
        // The style's light row stops one pixel short of the dark one.
        p.fillRect(QRect(r.x(), from.y(), r.width() - 1, 1), palette().color(QPalette::Light));
        return;
    }
    qDrawShadeLine(&p, from, QPoint(r.x() + r.width(), from.y()), palette(), true, lineWidth(),
                   midLineWidth());
}

GroupBox::GroupBox(QWidget* parent) : QGroupBox(parent) {}

void GroupBox::setCaptionInBorder(bool inBorder) {
    if (inBorder == m_captionInBorder)
        return;
    m_captionInBorder = inBorder;
    update();
}

void GroupBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        m_styleFrameTopFor = QSize();
    QGroupBox::changeEvent(event);
}

int GroupBox::styleFrameTop() {
    // Styles differ in where they draw the frame inside the rectangle they are given (Fusion leaves a
    // title's height free above it), so the offset is read from one drawing rather than assumed.
    if (m_styleFrameTopFor == size())
        return m_styleFrameTop;
    QStyleOptionFrame frame;
    frame.initFrom(this);
    QImage probe(size(), QImage::Format_ARGB32_Premultiplied);
    probe.fill(Qt::transparent);
    {
        QPainter p(&probe);
        style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &p, this);
    }
    m_styleFrameTop = 0;
    for (int y = 0; y < probe.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
        if (std::any_of(row, row + probe.width(), [](QRgb px) { return qAlpha(px) != 0; })) {
            m_styleFrameTop = y;
            break;
        }
    }
    m_styleFrameTopFor = size();
    return m_styleFrameTop;
}

void GroupBox::paintEvent(QPaintEvent* event) {
    if (!m_captionInBorder || title().isEmpty()) {
        QGroupBox::paintEvent(event);
        return;
    }
    constexpr int kCaptionIndent = 8; // from the box's left edge
    constexpr int kGap = 2;           // free line on each side of the caption
    const QFontMetrics fm = fontMetrics();
    const int lineY = fm.height() / 2;
    const int shift = styleFrameTop();
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, lineY - shift, width(), height() - lineY + shift);
    const QRect caption(kCaptionIndent, 0, fm.horizontalAdvance(title()), fm.height());

    QPainter p(this);
    p.save();
    p.setClipRegion(QRegion(rect()).subtracted(caption.adjusted(-kGap, 0, kGap, 0)));
    style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &p, this);
    p.restore();
    style()->drawItemText(&p, caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}

// --- ChasingArrows ------------------------------------------------------------------------------

ChasingArrows::ChasingArrows(QWidget* parent) : QWidget(parent), m_timer(new QTimer(this)) {
    m_timer->setInterval(90);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 12;
        update();
    });
}

void ChasingArrows::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 2, Qt::SolidLine, Qt::FlatCap));
    const int start = -m_step * 30 * 16;
    p.drawArc(r, start, 120 * 16);
    p.drawArc(r, start + 180 * 16, 120 * 16);
}

void ChasingArrows::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_timer->start();
}

void ChasingArrows::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_timer->stop();
}

// --- TabPanel -----------------------------------------------------------------------------------

TabPanel::TabPanel(QWidget* host, const QStringList& captions) : QWidget(host), m_bar(new QTabBar(host)) {
    setGeometry(-4, 1, 600, 464);
    m_bar->setObjectName(QStringLiteral("TabPanel1_bar"));
    m_bar->setFont(appFont(12, true));
    m_bar->setDrawBase(false);
    m_bar->setExpanding(false);
    m_bar->setFocusPolicy(Qt::NoFocus);
    {
        // Adding the first tab selects it; nothing may run before the window is complete.
        const QSignalBlocker blocker(m_bar);
        for (const QString& caption : captions)
            m_bar->addTab(caption);
    }
    for (int i = 0; i < captions.size(); ++i) {
        auto* page = new QWidget(host);
        page->setObjectName(QStringLiteral("TabPanel1_page_%1").arg(i));
        Accessibility::setName(page, captions[i]);
        page->setGeometry(0, 0, host->width(), host->height());
        page->setVisible(i == m_bar->currentIndex());
        m_pages.append(page);
    }
    const QSize hint = m_bar->sizeHint();
    m_bar->setGeometry((host->width() - hint.width()) / 2, 1, hint.width(), hint.height());
    m_bar->raise();
    connect(m_bar, &QTabBar::currentChanged, this, [this](int value) {
        const bool focusLeaves = focusOnOtherPage(value);
        showPage(value);
        if (change)
            change();
        // After the page's handler, which may enable its controls.
        if (focusLeaves)
            focusPage(value);
    });
    // The keys of a tab widget, wherever the focus is in the window.
    const auto onKeys = [this, host](std::initializer_list<QKeyCombination> keys, int by) {
        for (const QKeyCombination key : keys)
            connect(new QShortcut(QKeySequence(key), host), &QShortcut::activated, this,
                    [this, by] { stepPage(by); });
    };
    onKeys({Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::Key_PageDown}, 1);
    onKeys({Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab,
            Qt::CTRL | Qt::Key_PageUp},
           -1);
}

void TabPanel::stepPage(int by) {
    const int n = m_bar->count();
    if (n > 1)
        m_bar->setCurrentIndex((m_bar->currentIndex() + by + n) % n);
}

void TabPanel::setCaption(int value, const QString& caption) {
    m_bar->setTabText(value, caption);
    Accessibility::setName(page(value), caption);
}

void TabPanel::setValue(int value) {
    if (value == m_bar->currentIndex()) {
        showPage(value);
        if (change)
            change();
        return;
    }
    m_bar->setCurrentIndex(value);
}

bool TabPanel::focusOnOtherPage(int value) const {
    const QWidget* focus = QApplication::focusWidget();
    for (int i = 0; focus && i < m_pages.size(); ++i)
        if (i != value && m_pages[i]->isAncestorOf(focus))
            return true;
    return false;
}

void TabPanel::focusPage(int value) {
    QWidget* page = m_pages.value(value);
    if (!page)
        return;
    // Back where the page last had it, else its first stop in the Tab order.
    QWidget* last = page->focusWidget();
    if (last && last->isVisible() && last->isEnabled()) {
        last->setFocus(Qt::TabFocusReason);
        return;
    }
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() && w->isEnabled() &&
            page->isAncestorOf(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    page->setFocus(Qt::TabFocusReason);
}

void TabPanel::showPage(int value) {
    for (int i = 0; i < m_pages.size(); ++i)
        if (i != value)
            m_pages[i]->hide();
    if (QWidget* page = m_pages.value(value))
        page->show();
}

void TabPanel::paintEvent(QPaintEvent*) {
    // The panel's frame: its left, right and bottom edges fall outside the window, as designed.
    QPainter p(this);
    const int top = m_bar->geometry().center().y() - y();
    drawPixelFrame(p, QRect(0, top, width(), height() - top), QColor(0xB4, 0xB4, 0xB4));
}
