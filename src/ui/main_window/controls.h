#pragma once
// The control kinds of the main window. Each kind carries its member index and the hooks through
// which the window's handlers are called; programmatic changes always reach the change hook.
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>
#include <functional>

class QPainter;
class QTimer;

// What every control of the window has besides its Qt base.
class ControlBase {
public:
    virtual ~ControlBase() = default;
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    // Wired by the window; an empty hook means the control has no handler for that event.
    std::function<void()> open;
    std::function<void()> change;                // TextChange, Change
    std::function<void(QPainter&)> paint;        // Paint
    std::function<bool(int x, int y)> mouseDown; // true = handled, no default handling
    std::function<void(int x, int y)> mouseUp;
    std::function<void()> gotFocus;
    std::function<bool(const QString& key)> keyDown; // true = the key is swallowed
    std::function<void()> action;

private:
    int m_index = -1;
};

ControlBase* controlBase(QWidget* widget);

// Sets the text of any text-bearing control and runs its change hook, also when the text is unchanged.
void setControlText(QWidget* widget, const QString& text);
QString controlText(const QWidget* widget);

// A frame on the outermost device pixels that r (logical) covers, top and left edges in one colour,
// bottom and right in the other; each logical pixel of width is as many whole device pixels as fit, and
// at least one. At a fractional scale a 1-pixel line drawn at the logical edge falls between device
// pixels, partly outside the widget's clip, and the edge is lost.
void drawPixelFrame(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight,
                    int width = 1);
inline void drawPixelFrame(QPainter& p, const QRect& r, const QColor& color) {
    drawPixelFrame(p, r, color, color);
}

// Tab visits the controls in this order (a field and its editor are one stop): the reading order of a
// window, where the order of creation is that of the stacking.
void setTabChain(const QList<QWidget*>& controls);

// A label that draws its text itself: always plain text (team names come from downloaded files),
// never wrapped unless multi-line, clipped to its box. Far lighter than a QLabel, and the window has 375.
class StaticText : public QWidget, public ControlBase {
    Q_OBJECT
public:
    explicit StaticText(QWidget* parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString& text);
    void setTextColor(const QColor& color);
    QColor textColor() const { return palette().color(QPalette::WindowText); }
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }
    void setWordWrap(bool on);
    bool wordWrap() const { return m_wordWrap; }

    // The font the text is drawn in: the control's own, condensed just enough when a single line
    // would not fit the box.
    QFont drawingFont() const;

signals:
    // Only when the text really changes.
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_wordWrap = false;
    mutable bool m_fitKnown = false;
    mutable bool m_fits = true;
    mutable QFont m_fitFont;
};

class FieldEditor;
class QKeyEvent;

// A text field that draws itself until it is first used: the real QLineEdit (a child covering it,
// then its focus proxy) is created on the first focus, click, key or editing call and kept from then on.
// The window has 46 fields and a user touches a few; a QLineEdit each costs more than all labels.
class EditField : public QWidget, public ControlBase {
    Q_OBJECT
public:
    explicit EditField(QWidget* parent = nullptr);
    ~EditField() override;

    QString text() const;
    void setText(const QString& text);
    // Runs the change hook even when the text does not change.
    void setTextAlways(const QString& text);
    void setColors(const QColor& text, const QColor& background);
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }
    void setMaxLength(int length);
    int maxLength() const { return m_maxLength; }
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }

    bool hasSelectedText() const;
    QString selectedText() const;
    int cursorPosition() const;
    void setCursorPosition(int position);
    void selectAll();
    void setSelection(int start, int length);
    void deselect();
    void insert(const QString& text);
    void clear();
    void del();
    void undo();
    void redo();
    bool isUndoAvailable() const;
    void cut();
    void copy() const;
    void paste();

    // The real editor, created when missing; the focus widget while the field has the focus.
    QLineEdit* editor();
    QLineEdit* existingEditor() const;

    // The top left of the line of that text, where the field draws it until it has its editor.
    QPoint textOrigin(const QString& text) const;

    // Any edit by the user (typing, paste, cut, undo), never a change made by code.
    std::function<void()> userEdited;
    // Runs before keyDown on every key press; true = the key is dropped.
    std::function<bool(const QKeyEvent& key)> keyFilter;

    // The keys of the program's commands. A field never takes them as editing keys of its own (an X11
    // desktop binds Ctrl+U to "delete the line"): the command runs wherever the focus is, and where no
    // command answers the key, the field's text stays as it is.
    static void setCommandKeys(const QList<QKeySequence>& keys);
    static bool isCommandKey(const QKeyEvent& key);

signals:
    // As QLineEdit's: only when the text really changes, by code or by the user.
    void textChanged(const QString& text);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class FieldEditor;
    FieldEditor* ensureEditor(Qt::FocusReason reason = Qt::OtherFocusReason);
    bool keyHooks(QKeyEvent* event); // true = swallowed
    bool pressHook(QMouseEvent* event);
    void releaseHook(QMouseEvent* event);
    void editorFocused();

    FieldEditor* m_editor = nullptr;
    // The state while there is no editor; the editor holds it afterwards.
    QString m_text;
    int m_maxLength = 32767;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_readOnly = false;
};

class Canvas : public QWidget, public ControlBase {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);
    void setBackdrop(const QString& pictureName) { m_backdrop = pictureName; }
    QString backdrop() const { return m_backdrop; }
    // A picture button: Tab reaches it (a click leaves the focus where it is) and Space or Return
    // presses it as a click at its centre does.
    void setKeyboardButton(bool on);
    bool isKeyboardButton() const { return m_keyboardButton; }
    // What Space, Return or a screen reader's press action do to a picture button: a click at its centre.
    void press();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_backdrop;
    bool m_keyboardButton = false;
};

class RectangleControl : public QWidget, public ControlBase {
    Q_OBJECT
public:
    explicit RectangleControl(QWidget* parent = nullptr);
    void setFillColor(const QColor& c);
    QColor fillColor() const { return m_fill; }
    void setBorder(int width, const QColor& topLeft, const QColor& bottomRight);
    int borderWidth() const { return m_borderWidth; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill = Qt::white;
    QColor m_border = Qt::black;
    QColor m_border2 = Qt::black;
    int m_borderWidth = 1;
};

// A 1-pixel line between two window points; the widget covers their bounding box.
class LineControl : public QWidget, public ControlBase {
    Q_OBJECT
public:
    explicit LineControl(QWidget* parent = nullptr);
    void setEndPoints(int x1, int y1, int x2, int y2);
    QLine endPoints() const { return m_line; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLine m_line;
};

class PopupMenu : public QComboBox, public ControlBase {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr);
    // Rows are added without firing the change hook; the selection stays as it is ("no row" when empty).
    void addRow(const QString& text, const QVariant& tag = QVariant());
    void addSeparatorRow();
    void removeAllRows();
    int rowCount() const { return count(); }
    QString rowText(int row) const { return itemText(row); }
    QVariant rowTag(int row) const { return itemData(row); }
    // Selects a row (-1 = none) and runs the change hook, also when the row is already selected.
    void setListIndex(int row);
    int listIndex() const { return currentIndex(); }

private:
    bool m_filling = false;
    QString m_shownText; // the chosen row's text, for the change that follows
};

class Listbox;

class ListboxDelegate : public QStyledItemDelegate {
public:
    explicit ListboxDelegate(Listbox* list);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    Listbox* m_list;
};

// Multi-column list; sorting and cell painting go through the hooks when they are set.
class Listbox : public QTableWidget, public ControlBase {
    Q_OBJECT
public:
    explicit Listbox(QWidget* parent = nullptr);
    void setColumnWidthsText(const QString& widths); // "0,110,140": a width of 0 hides the column
    void setHeadings(const QStringList& headings);
    void setHeading(int column, const QString& text);
    void setColumnAlignment(int column, Qt::Alignment alignment);
    // Moves a column's text by that many pixels (negative = left), to keep clear of a picture.
    void setColumnOffset(int column, int pixels);
    Qt::Alignment columnAlignment(int column) const { return m_alignments.value(column, Qt::AlignLeft); }
    int columnOffset(int column) const { return m_offsets.value(column, 0); }
    QString heading(int column) const;
    int addRow(); // appends an empty row, returns its number
    void setCell(int row, int column, const QString& text);
    QString cell(int row, int column) const;
    void removeAllRows();
    // Sorts with compareRows where it answers, by text otherwise; equal rows keep their order.
    void sortRows(int column, Qt::SortOrder order);

    std::function<bool(int row1, int row2, int column, int& result)> compareRows;
    std::function<bool(QPainter& g, int row, int column, int x, int y)> cellTextPaint;
    std::function<bool(QPainter& g, int row, int column)> cellBackgroundPaint;
    std::function<bool(int row, int column, int x, int y)> cellClick;

    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The arrows move the current cell (Up and Down by row, Left and Right by column), the page keys by
    // a page of rows, Home and End to the first and the last row; it stays in view. No key selects or
    // edits a cell, and typing searches nothing.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The frame around the list shows the focus, as an edit field's does.
    bool event(QEvent* event) override;

private:
    void setCurrentCell(const QModelIndex& cell);

    QHash<int, Qt::Alignment> m_alignments;
    QHash<int, int> m_offsets;
    int m_sortColumn = 1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

class BevelButton : public QToolButton, public ControlBase {
    Q_OBJECT
public:
    explicit BevelButton(QWidget* parent = nullptr);
    void setIconPicture(const QString& pictureName);
    QString iconPicture() const { return m_picture; }

private:
    QString m_picture;
};

class Separator : public QFrame, public ControlBase {
    Q_OBJECT
public:
    explicit Separator(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class GroupBox : public QGroupBox, public ControlBase {
    Q_OBJECT
public:
    explicit GroupBox(QWidget* parent = nullptr);

    // The caption set into the frame's top line instead of above the frame, where the style puts it;
    // for a box whose controls start close below its top.
    void setCaptionInBorder(bool inBorder);
    bool captionInBorder() const { return m_captionInBorder; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int styleFrameTop();

    bool m_captionInBorder = false;
    QSize m_styleFrameTopFor; // the size m_styleFrameTop was measured at; empty: not measured
    int m_styleFrameTop = 0;
};

// Busy indicator: rotating arcs while visible.
class ChasingArrows : public QWidget, public ControlBase {
    Q_OBJECT
public:
    explicit ChasingArrows(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* m_timer;
    int m_step = 0;
};

// The tab panel: a frame behind four pages and a tab bar above them; the value counts pages from 0.
class TabPanel : public QWidget, public ControlBase {
    Q_OBJECT
public:
    // The panel and its bar live in host; the pages are created as host's children, each covering it.
    TabPanel(QWidget* host, const QStringList& captions);
    QTabBar* tabBar() const { return m_bar; }
    QWidget* page(int value) const { return m_pages.value(value); }
    int pageCount() const { return m_pages.size(); }
    int value() const { return m_bar->currentIndex(); }
    // Shows that page and runs the change hook, also when it is already the selected one.
    void setValue(int value);
    // A page is named as its tab reads.
    void setCaption(int value, const QString& caption);
    QString caption(int value) const { return m_bar->tabText(value); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showPage(int value);
    // The keyboard focus is in another page than this one; it would stay there, hidden, taking keys.
    bool focusOnOtherPage(int value) const;
    // Moves the focus into a page just shown, as a tab widget does.
    void focusPage(int value);
    // The next (1) or previous (-1) page, round the ends, through the tab bar as a click goes.
    void stepPage(int by);
    QTabBar* m_bar;
    QList<QWidget*> m_pages;
};
