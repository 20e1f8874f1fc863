/*
 * Lets a screen reader take loose controls of a page as one table, without moving or reparenting
 * any widget. A place is kept as a property on the control; from it the control's own interface
 * becomes a heading or a cell, and the container's interface sorts its children into ordinary ones
 * and table members. The table object between them stores no layout: it asks its container for
 * members and sizes, while a member finds the table by way of its parent widget. Places have to be
 * set before these interfaces are asked for, since both sides keep what they read.
 */
#include "ui/main_window/accessible_table.h"

#include "ui/main_window/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPoint>
#include <QVariant>
#include <QWidget>

namespace Accessibility {
namespace {

// A control's table place, as QPoint(column, row).
constexpr char kTablePlaceProperty[] = "zarvikTablePlace";

// An unset property reads as an invalid QVariant, which tells a control without a place from one
// at row 0, column 0. On false, row and column are left as the caller set them.
bool placeOf(const QObject* object, int* row, int* column) {
    const QVariant place = object ? object->property(kTablePlaceProperty) : QVariant();
    if (!place.isValid())
        return false;
    const QPoint p = place.toPoint();
    *row = p.y();
    *column = p.x();
    return true;
}

class TableAccessible;

// A plain widget: a container of controls, or a picture while it holds none. Where some of its controls
// have a table place, one table stands for them all among its children, at the first one's place; the
// rest keep what Qt gives a widget's children.
class ContainerAccessible : public QAccessibleWidget {
public:
    explicit ContainerAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Pane) {}
    ~ContainerAccessible() override;

    // Decided when asked: the interface may be made before the controls are.
    QAccessible::Role role() const override {
        // Looks for direct child widgets alone, so other child objects, such as a layout, do not
        // turn a picture into a pane.
        return widget()->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) ? QAccessible::Pane
                                                                                    : QAccessible::Graphic;
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? nameOf(widget()) : QAccessibleWidget::text(t);
    }
    // These three share one numbering, that of m_children, in which the whole table takes a single
    // index.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    QWidget* container() const { return widget(); }
    // The table and its members, or null when no child has a table place.
    TableAccessible* table() const;
    // Counts body rows from 0 up to the highest row in use: with headings at row -1 and cells in
    // rows 0 and 2 it gives 3, the empty row 1 included.
    int rowCount() const {
        update();
        return m_rows;
    }
    int columnCount() const {
        update();
        return m_columns;
    }
    // Column headings at row -1, row headings at column -1; null where the place is empty.
    QWidget* member(int row, int column) const;
    const QList<QWidget*>& tableChildren() const {
        update();
        return m_tableChildren;
    }

private:
    // Made from the container's children when first asked, and again if their number changes: the
    // interface may be made before the controls are, which then stay as made.
    void update() const;

    // Starts at -1, which no child count equals, so the first update() builds the layout even for
    // an empty container.
    mutable qsizetype m_seen = -1;             // the number of child objects the layout was made from
    mutable QList<QWidget*> m_children;        // what Qt lists, the table's members left out; null: the table
    mutable QList<QWidget*> m_tableChildren;   // column headings, then each row: its heading, its cells
    mutable QHash<QPoint, QWidget*> m_members; // by (column, row)
    mutable int m_rows = 0, m_columns = 0;
    // Stays 0 until a first member is found; the table registered then is kept through later
    // rebuilds.
    mutable QAccessible::Id m_tableId = 0;
};

// Asking for the parent's interface makes it if there is none yet. The cast gives null where the
// parent's interface is of another kind, and callers then go on without a table.
ContainerAccessible* hostOf(const QWidget* member) {
    QWidget* parent = member ? member->parentWidget() : nullptr;
    return parent ? dynamic_cast<ContainerAccessible*>(QAccessible::queryAccessibleInterface(parent))
                  : nullptr;
}

// The table itself has no widget: the controls it reads stand loose on their page.
class TableAccessible : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    explicit TableAccessible(const ContainerAccessible* host) : m_host(host) {}

    bool isValid() const override { return m_host->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_host->window(); }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Compares screen coordinates, as rect() gives them; where members overlap, the first in
        // reading order is taken.
        for (QWidget* w : m_host->tableChildren())
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w))
                if (iface->rect().contains(x, y))
                    return iface;
        return nullptr;
    }
    QAccessibleInterface* parent() const override { return const_cast<ContainerAccessible*>(m_host); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*>& children = m_host->tableChildren();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index])
                                                     : nullptr;
    }
    int childCount() const override { return int(m_host->tableChildren().size()); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Matched by the widget behind the interface. One without a widget casts to null, which
        // this list does not hold, so the answer is -1.
        return child ? int(m_host->tableChildren().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }
    // Named as its container is (the page, as its tab says).
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? m_host->text(QAccessible::Name) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QRect r;
        // The smallest screen rectangle around the members on show; hidden ones would stretch it
        // over space that looks empty. With none visible it stays a null rectangle.
        for (QWidget* w : m_host->tableChildren())
            if (w->isVisible())
                r |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
        return r;
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !m_host->container()->isVisible();
        s.readOnly = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }

    // --- Table ----------------------------------------------------------------------------------
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        // The container does answer for -1, with a heading, so it is refused here: headings are
        // reached through the descriptions and the header cells, not as body cells.
        if (row < 0 || column < 0)
            return nullptr;
        QWidget* cell = m_host->member(row, column);
        return cell ? QAccessible::queryAccessibleInterface(cell) : nullptr;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return heading(-1, column); }
    QString rowDescription(int row) const override { return heading(row, -1); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return m_host->columnCount(); }
    int rowCount() const override { return m_host->rowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QString heading(int row, int column) const { return nameOf(m_host->member(row, column)); }

    // Not owned: the container makes this table in update() and deletes it in its own destructor.
    const ContainerAccessible* m_host;
};

// The table is registered under an id and has no QObject whose end could remove it, so it has to
// be deleted here; left behind, it would point to a container that is gone.
ContainerAccessible::~ContainerAccessible() {
    if (m_tableId)
        QAccessible::deleteAccessibleInterface(m_tableId);
}

// A cheap check on every question, a rebuild only when the number of child objects differs from
// last time. Giving a place to a child already counted does not cause one.
void ContainerAccessible::update() const {
    const qsizetype now = widget()->children().size();
    if (now == m_seen)
        return;
    m_seen = now;
    m_children.clear();
    m_tableChildren.clear();
    m_members.clear();
    m_rows = m_columns = 0;
    bool tableListed = false;
    // The base class is named on purpose: the overrides read m_children, which is being filled
    // here.
    for (int i = 0, n = QAccessibleWidget::childCount(); i < n; ++i) {
        QAccessibleInterface* iface = QAccessibleWidget::child(i);
        auto* w = iface ? qobject_cast<QWidget*>(iface->object()) : nullptr;
        int row = 0, column = 0;
        if (!w || !placeOf(w, &row, &column)) {
            m_children.append(w);
            continue;
        }
        // The null entry holds the table's position, once, where the first member stood. Children
        // A, cell, cell, B become A, null, B, so the container reports 3 children.
        if (!tableListed)
            m_children.append(nullptr);
        tableListed = true;
        // Of two controls given the same place, the later one is kept.
        m_members.insert(QPoint(column, row), w);
        // A heading's -1 adds nothing in its own direction but counts in the other: a column
        // heading at row -1, column 4 leaves the rows at 0 and raises the columns to 5.
        m_rows = qMax(m_rows, row + 1);
        m_columns = qMax(m_columns, column + 1);
    }
    // The order Qt's own tables give: the column headings, then row by row its heading and its cells.
    for (int column = 0; column < m_columns; ++column)
        if (QWidget* w = m_members.value(QPoint(column, -1)))
            m_tableChildren.append(w);
    // Columns start at -1 so that the row's heading comes before its cells; empty places are
    // passed over.
    for (int row = 0; row < m_rows; ++row)
        for (int column = -1; column < m_columns; ++column)
            if (QWidget* w = m_members.value(QPoint(column, row)))
                m_tableChildren.append(w);
    if (tableListed && !m_tableId)
        m_tableId = QAccessible::registerAccessibleInterface(new TableAccessible(this));
}

// The static cast holds because m_tableId is only ever set from a TableAccessible. After a rebuild
// without members the table stays registered but is no longer handed out.
TableAccessible* ContainerAccessible::table() const {
    update();
    return m_tableId && !m_members.isEmpty()
               ? static_cast<TableAccessible*>(QAccessible::accessibleInterface(m_tableId))
               : nullptr;
}

QWidget* ContainerAccessible::member(int row, int column) const {
    update();
    return m_members.value(QPoint(column, row));
}

int ContainerAccessible::childCount() const {
    update();
    return int(m_children.size());
}

QAccessibleInterface* ContainerAccessible::child(int index) const {
    update();
    if (index < 0 || index >= m_children.size())
        return nullptr;
    QWidget* w = m_children[index];
    return w ? QAccessible::queryAccessibleInterface(w) : table();
}

int ContainerAccessible::indexOfChild(const QAccessibleInterface* child) const {
    update();
    if (!child)
        return -1;
    // The table has no widget to look up, so it is recognised by its pointer and found at its null
    // entry.
    if (child == table())
        return int(m_children.indexOf(nullptr));
    // A table member is not in this list and gives -1; its index is to be asked of the table,
    // which it names as its parent.
    return int(m_children.indexOf(qobject_cast<QWidget*>(child->object())));
}

// A heading or a cell: the control's own interface, with the table as its parent.
class TableMemberAccessible : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    // The row is tested first: row -1, column 2 is a column heading, row 3, column -1 a row
    // heading, row 3, column 2 a cell.
    TableMemberAccessible(QWidget* w, int row, int column)
        : QAccessibleWidget(w, row < 0      ? QAccessible::ColumnHeader
                               : column < 0 ? QAccessible::RowHeader
                                            : QAccessible::Cell),
          m_row(row), m_column(column) {}

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? nameOf(widget()) : QAccessibleWidget::text(t);
    }
    // Has to agree with the table, which lists this control as its child; Qt's own answer, the
    // parent widget, would make the way up differ from the way down.
    QAccessibleInterface* parent() const override {
        if (QAccessibleInterface* t = tableOf())
            return t;
        return QAccessibleWidget::parent();
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // Headings do not offer the cell interface, though the class implements it for them too.
        if (t == QAccessible::TableCellInterface && role() == QAccessible::Cell)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // --- Table cell ------------------------------------------------------------------------------
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return heading(-1, m_column); }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return heading(m_row, -1); }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return tableOf(); }

private:
    // Looked up at each call instead of stored, so a member's interface may be made before its
    // container has built the table.
    QAccessibleInterface* tableOf() const {
        const ContainerAccessible* host = hostOf(widget());
        return host ? host->table() : nullptr;
    }
    // At most one heading: a cell at row 3, column 2 asks for row -1, column 2 and for row 3,
    // column -1. A missing one gives an empty list, not a list with a null in it.
    QList<QAccessibleInterface*> heading(int row, int column) const {
        const ContainerAccessible* host = hostOf(widget());
        QWidget* w = host ? host->member(row, column) : nullptr;
        QAccessibleInterface* iface = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
        return iface ? QList<QAccessibleInterface*>{iface} : QList<QAccessibleInterface*>{};
    }

    // Copied when the interface is made; changing the property afterwards moves neither these nor
    // the role.
    int m_row, m_column;
};

} // namespace

void setTablePlace(QWidget* control, int row, int column) {
    if (control)
        control->setProperty(kTablePlaceProperty, QPoint(column, row));
}

// Null tells the caller to choose another kind of interface. A new object is handed over with no
// pointer kept here.
QAccessibleInterface* tableMemberInterface(QWidget* control) {
    int row = 0, column = 0;
    return placeOf(control, &row, &column) ? new TableMemberAccessible(control, row, column) : nullptr;
}

QAccessibleInterface* containerInterface(QWidget* container) {
    return new ContainerAccessible(container);
}

} // namespace Accessibility
