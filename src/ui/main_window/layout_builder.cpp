/*
 * Turns rows of the layout tables into widgets: createControl switches on a row's kind, builds the
 * matching control as a child of the page, then gives it the settings all kinds share, such as
 * object name, index and state. Object names and caption references are both made by controlKey,
 * so the key that captionKeyOf reads back from a control is the object name of its caption. The
 * order in which rows are to become controls comes from windowCreationOrder, which merges the four
 * page tables by a fixed list of runs. makePassiveTransparent is a separate step, because for a
 * canvas it depends on the handlers set by then.
 */
#include "ui/main_window/layout_builder.h"

#include "ui/main_window/accessibility.h"
#include "ui/main_window/app_font.h"
#include "ui/main_window/controls.h"

#include <QHash>
#include <QHeaderView>

namespace {

// Gives the horizontal part only; createControl adds the vertical centring.
Qt::Alignment toQt(Align a) {
    switch (a) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

// "key=value;key=value" settings of a row's extra field.
QString extraValue(const QString& extra, const QString& key) {
    // The first matching key wins. From "columns=3;widths=0,110" the key "widths" yields "0,110";
    // an absent key yields an empty string, which the callers take as not set.
    for (const QString& part : extra.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq > 0 && part.left(eq).trimmed() == key)
            return part.mid(eq + 1).trimmed();
    }
    return QString();
}

int fontPx(const ControlRow& s, int fallback) {
    return s.fontPt > 0 ? s.fontPt : fallback;
}

// The pages inherit the window's 12-pixel regular font; only other sizes are set, from a cache.
void applyFont(QWidget* w, const ControlRow& s) {
    const int px = fontPx(s, 12);
    if (px == 12 && !s.bold)
        return;
    static QHash<int, QFont> cache;
    // Size and weight share one number: 11 regular is 22, 11 bold is 23, 12 bold is 25, so no two
    // fonts meet on one key.
    const int key = px * 2 + (s.bold ? 1 : 0);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, appFont(px, s.bold));
    w->setFont(*it);
}

// The control key of the caption a control's row names it by.
constexpr char kCaptionKeyProperty[] = "zarvikCaptionKey";

} // namespace

QString controlKey(const QString& name, int index) {
    if (index < 0)
        return name;
    // Built in one allocation: every control is named and looked up by this key.
    char digits[12];
    int n = 0;
    // The digits come out last first, and n == 0 forces one round so that index 0 still gives "0".
    // For 120 the buffer holds 0, 2, 1 and is read backwards below, giving "Name_120".
    for (unsigned v = unsigned(index); n == 0 || v > 0; v /= 10)
        digits[n++] = char('0' + v % 10);
    QString key;
    key.reserve(name.size() + 1 + n);
    key.append(name).append(QLatin1Char('_'));
    while (n > 0)
        key.append(QLatin1Char(digits[--n]));
    return key;
}

QWidget* createControl(const ControlRow& s, QWidget* page) {
    QWidget* w = nullptr;
    ControlBase* base = nullptr;
    const QRect r(s.left, s.top, s.width, s.height);
    switch (s.kind) {
    case Kind::StaticText: {
        auto* c = new StaticText(page);
        // Before its first text: that may already ask for its interface.
        if (s.tablePlace.inTable)
            Accessibility::setTablePlace(c, s.tablePlace.row, s.tablePlace.column);
        applyFont(c, s);
        if (!s.text.isEmpty())
            c->setText(s.text);
        if (s.align != Align::Left)
            c->setAlignment(toQt(s.align) | Qt::AlignVCenter);
        if (s.textColor.isValid())
            c->setTextColor(s.textColor);
        if (s.multiLine)
            c->setWordWrap(true);
        c->setGeometry(r);
        w = c;
        base = c;
        break;
    }
    case Kind::EditField: {
        auto* c = new EditField(page);
        applyFont(c, s);
        c->setColors(s.textColor, s.fillColor);
        // Goal fields are at most 23 pixels wide: their digits stand centred.
        const Align align = s.width <= 23 ? Align::Center : s.align;
        c->setAlignment(toQt(align) | Qt::AlignVCenter);
        if (s.maxLength > 0)
            c->setMaxLength(s.maxLength);
        // A new field is empty already; setting "" again would change nothing but cost a text update.
        if (!s.text.isEmpty())
            c->setText(s.text);
        c->setGeometry(r);
        w = c;
        base = c;
        break;
    }
    case Kind::Canvas: {
        auto* c = new Canvas(page);
        c->setBackdrop(s.picture);
        c->setGeometry(r);
        w = c;
        base = c;
        break;
    }
    case Kind::Rectangle: {
        auto* c = new RectangleControl(page);
        c->setFillColor(s.fillColor.isValid() ? s.fillColor : QColor(Qt::white));
        c->setBorder(s.borderWidth, s.borderColor, s.borderColor2);
        c->setToolTip(s.toolTip);
        c->setGeometry(r);
        w = c;
        base = c;
        break;
    }
    case Kind::Line: {
        auto* c = new LineControl(page);
        // A line's row keeps its second end point in width and height, so r is no real rectangle
        // here and is not used.
        c->setEndPoints(s.left, s.top, s.width, s.height);
        w = c;
        base = c;
        break;
    }
    case Kind::PopupMenu: {
        auto* c = new PopupMenu(page);
        applyFont(c, s);
        // Splitting an empty text would still give one empty string, and so a blank row.
        if (!s.text.isEmpty())
            for (const QString& row : s.text.split(QLatin1Char('\t')))
                c->addRow(row);
        c->setGeometry(r);
        w = c;
        base = c;
        break;
    }
    case Kind::BevelButton: {
        auto* c = new BevelButton(page);
        applyFont(c, s);
        c->setText(s.text);
        c->setGeometry(r);
        if (!s.picture.isEmpty()) {
            c->setIconPicture(s.picture);
            // A tall button shows its caption under the icon, a small one beside it.
            c->setToolButtonStyle(s.height > 40 ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
            // With no icon to show, the caption stands alone.
            if (c->icon().isNull())
                c->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        w = c;
        base = c;
        break;
    }
    case Kind::Separator: {
        auto* c = new Separator(page);
        c->setGeometry(r);
        w = c;
        base = c;
        break;
    }
    case Kind::GroupBox: {
        auto* c = new GroupBox(page);
        applyFont(c, s);
        c->setTitle(s.text);
        c->setCaptionInBorder(extraValue(s.extra, QStringLiteral("caption")) == u"border");
        c->setGeometry(r);
        w = c;
        base = c;
        break;
    }
    case Kind::ChasingArrows: {
        auto* c = new ChasingArrows(page);
        c->setGeometry(r);
        w = c;
        base = c;
        break;
    }
    case Kind::Listbox: {
        auto* c = new Listbox(page);
        applyFont(c, s);
        // The headings take the list's size but are always bold; a row without a size gives 12.
        c->horizontalHeader()->setFont(appFont(fontPx(s, 12), true));
        const QString columns = extraValue(s.extra, QStringLiteral("columns"));
        const QStringList headings = s.text.split(QLatin1Char('\t'));
        // Without a "columns" setting there is one column per heading: three headings parted by
        // tabs give three columns.
        c->setColumnCount(columns.isEmpty() ? int(headings.size()) : columns.toInt());
        c->setHeadings(headings);
        c->setColumnWidthsText(extraValue(s.extra, QStringLiteral("widths")));
        c->setGeometry(r);
        w = c;
        base = c;
        break;
    }
    }
    // Every Kind needs a case above that sets both w and base, since they are dereferenced from
    // here on.
    w->setObjectName(controlKey(s.name, s.index));
    base->setIndex(s.index);
    if (s.namedPicture)
        Accessibility::showsOnlyWhenNamed(w);
    if (!s.label.isEmpty())
        w->setProperty(kCaptionKeyProperty, controlKey(s.label, s.labelIndex));
    if (!s.enabled)
        w->setEnabled(false);
    // An explicit hide outlasts the showing of the page; a child merely not shown yet would appear
    // with its parent.
    if (!s.visible)
        w->hide();
    return w;
}

// A text empty in both languages is skipped, which leaves the control's present name or
// description alone.
void describeControl(QWidget* control, const ControlRow& row, bool english) {
    if (!row.accessibleName.isEmpty())
        Accessibility::setName(control, row.accessibleName.in(english));
    if (!row.accessibleDescription.isEmpty())
        Accessibility::setDescription(control, row.accessibleDescription.in(english));
}

// Null is allowed, and a property that was never set converts to the same empty string.
QString captionKeyOf(const QWidget* control) {
    return control ? control->property(kCaptionKeyProperty).toString() : QString();
}

// Call it once a canvas has its mouse handlers, and again when they change: the choice rests on
// the handlers held at the time of the call, and either one is enough to keep the canvas
// clickable. Kinds that fall to the default keep the mouse.
void makePassiveTransparent(QWidget* w, const ControlRow& s) {
    bool passive = false;
    switch (s.kind) {
    case Kind::StaticText:
    case Kind::Line:
    case Kind::Separator:
    case Kind::GroupBox:
        passive = true;
        break;
    case Kind::Rectangle:
        passive = s.toolTip.isEmpty();
        break;
    case Kind::Canvas: {
        const ControlBase* base = controlBase(w);
        passive = !(base && (base->mouseDown || base->mouseUp));
        break;
    }
    default:
        break;
    }
    // Works both ways: a canvas that has gained a handler since the last call takes clicks again.
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents) != passive)
        w->setAttribute(Qt::WA_TransparentForMouseEvents, passive);
}

// The runs add up to 87, 217, 353 and 3 rows for pages 1 to 4. A row added to or removed from a
// page shifts the rows of its later runs, so the count of the run it falls in must change with it.
const std::vector<CreationRun>& creationRuns() {
    // TabPanel1 comes first, on no page; then the pages' rows in these runs, Canvas9 last.
    static const std::vector<CreationRun> runs = {
        {3, 8},   {1, 8}, {3, 42}, {1, 74}, {2, 212}, {3, 7}, {2, 1},
        {3, 289}, {2, 3}, {1, 2},  {3, 7},  {1, 3},   {4, 3}, {2, 1},
    };
    return runs;
}

// The result points into the tables, so they must outlive it and must not grow or be reordered
// while it is in use. Each row appears exactly once, and the rows of one page keep their order.
std::vector<PlacedRow> windowCreationOrder(const PageTable pages[4]) {
    std::vector<PlacedRow> order;
    size_t next[4] = {0, 0, 0, 0};
    for (const CreationRun& run : creationRuns()) {
        const PageTable& t = pages[run.page - 1];
        // Each page has its own cursor: the first run of page 3 takes rows 0 to 7, its second goes
        // on with rows 8 to 49. A table shorter than its runs simply ends them early.
        for (int k = 0; k < run.count && next[run.page - 1] < t.size(); ++k)
            order.push_back({&t[next[run.page - 1]++], run.page});
    }
    // Rows the runs do not account for still get created, after the others, in page order.
    for (int p = 0; p < 4; ++p)
        while (next[p] < pages[p].size())
            order.push_back({&pages[p][next[p]++], p + 1});
    return order;
}
