#pragma once
// The main window's layout as data: one row per control, in the creation order of its page.
// Positions are window coordinates whatever the container; later rows are drawn above earlier ones.
#include <QColor>
#include <QString>
#include <vector>

enum class Kind {
    StaticText,
    EditField,
    Canvas,
    Rectangle,
    Line,
    PopupMenu,
    BevelButton,
    Separator,
    GroupBox,
    ChasingArrows,
    Listbox,
};

enum class Align { Left, Center, Right };

// A text a screen reader says, in the two interface languages.
struct SpokenText {
    QString italian, english;
    bool isEmpty() const { return italian.isEmpty() && english.isEmpty(); }
    const QString& in(bool inEnglish) const { return inEnglish ? english : italian; }
};

// A control's place in the table a screen reader reads across the controls of its page: row -1 holds the
// column headings, column -1 the row headings.
struct TablePlace {
    bool inTable = false;
    int row = 0, column = 0;
};

struct ControlRow {
    QString name;
    int index = -1; // member index of a control array; -1 for a single control
    Kind kind = Kind::StaticText;
    int page = 1;      // 1 groups, 2 knockout, 3 statistics, 4 schedule
    QString container; // enclosing control ("" = TabPanel1); kept as data only
    int containerIndex = -1;
    int left = 0, top = 0, width = 0, height = 0; // a Line keeps x1, y1, x2, y2 here
    QString text;   // design text; popup rows and list headings separated by '\t'
    int fontPt = 0; // size in points, drawn as pixels; 0 = the kind's default
    bool bold = false;
    Align align = Align::Left;
    QColor textColor;    // invalid = default
    QColor fillColor;    // Rectangle fill, EditField background
    QColor borderColor;  // Rectangle border (invalid = default)
    QColor borderColor2; // the second border colour of the match boxes
    int borderWidth = 0;
    QString picture; // backdrop of a Canvas, icon of a BevelButton (catalogue name)
    QString toolTip;
    QString extra; // kind-specific: list column widths "0,110,...", column count, bevel codes
    bool visible = true;
    bool enabled = true;
    bool multiLine = false;
    int maxLength = 0; // 0 = no limit

    // What a screen reader says of the control, where neither its own text nor the page around it says
    // it (a picture, a button without a caption); empty: nothing set here.
    SpokenText accessibleName;
    SpokenText accessibleDescription;
    QString label; // the caption that names the control, by name and member index
    int labelIndex = -1;
    bool namedPicture = false; // a picture of what its name says, showing nothing while it has no name
    TablePlace tablePlace;
};

// A control's English text and move, applied by its Open handler when the language is English.
struct EnglishRow {
    QString name;
    int index = -1;
    QString text; // empty = the text does not change
    int dLeft = 0;
    int dWidth = 0;
};

using PageTable = std::vector<ControlRow>;

// Appends a row of that kind, place and container to a page's table; the rest is set on the result.
ControlRow& addRow(PageTable& table, int page, Kind kind, const QString& name, int index,
                   const QString& container, int containerIndex, int left, int top, int width, int height);
// Lines lie on the page without a container; their rectangle fields hold the two end points.
ControlRow& addLineRow(PageTable& table, int page, int number, int x1, int y1, int x2, int y2);
// A caption with its text, size in points, weight and alignment.
ControlRow& addLabelRow(PageTable& table, int page, const QString& name, int index, const QString& container,
                        int left, int top, int width, int height, const QString& text, int pt, bool bold,
                        Align align);
// A rectangle of that fill with a one-pixel border.
ControlRow& addRectangleRow(PageTable& table, int page, const QString& name, int index,
                            const QString& container, int left, int top, int width, int height,
                            const QColor& fill);
// A canvas on the page showing a picture of the catalogue.
ControlRow& addBackdropRow(PageTable& table, int page, const QString& name, int left, int top, int width,
                           int height, const QString& picture);

// The time difference field, its caption and the time-zone button stand on the groups and the knockout
// page, as members 0 and 1 of their arrays.
ControlRow& addTimeDifferenceField(PageTable& table, int page, int index);
ControlRow& addTimeDifferenceLabel(PageTable& table, int page, int index);
ControlRow& addTimeZoneButton(PageTable& table, int page, int index);

PageTable groupsPageLayout();     // page 1
PageTable knockoutPageLayout();   // page 2
PageTable statisticsPageLayout(); // page 3
PageTable schedulePageLayout();   // page 4

std::vector<EnglishRow> groupsPageEnglish();
std::vector<EnglishRow> knockoutPageEnglish();
std::vector<EnglishRow> statisticsPageEnglish();
std::vector<EnglishRow> schedulePageEnglish();
