// Page 3: the statistics tables, legend and export row, in creation order.
#include "ui/main_window/layout_table.h"

#include "ui/main_window/control_names.h"

namespace {

constexpr int kPage = 3;
// The right table is the left one moved this far to the right.
constexpr int kRightShift = 296;

const QColor kWhite("#FFFFFF");
const QColor kHeaderBlue("#2F40D8");

// Design codes of the export buttons that no toolkit property carries; they have no icon.
const char* const kExportButtonCodes =
    "captionAlign=3;captionPlacement=1;captionOffset=0;iconAlign=0;iconDx=0;iconDy=0;value=0;menuValue=0";

ControlRow& exportButton(PageTable& t, const QString& name, int left, const QString& caption) {
    ControlRow& c = addRow(t, kPage, Kind::BevelButton, name, -1, QString(), -1, left, 426, 84, 22);
    c.text = caption;
    c.fontPt = 12;
    c.bold = true;
    c.align = Align::Center;
    c.extra = QString::fromLatin1(kExportButtonCodes);
    c.enabled = false;
    return c;
}

// The column heads in creation order: their Left in the left table, their StaticTextN in each table, and
// the number column they head (-1: the team column).
struct ColumnHead {
    const char* text;
    int baseLeft;
    int width;
    int leftNumber, rightNumber;
    int column;
};
const ColumnHead kColumnHeads[8] = {
    {"I", 157, 19, 2, 12, 1},        {"V", 180, 19, 18, 13, 2},  {"P", 203, 19, 19, 14, 3},
    {"S", 226, 19, 26, 15, 4},       {"RF", 249, 19, 27, 16, 5}, {"RS", 273, 19, 28, 17, 6},
    {"Squadra", 9, 120, 56, 20, -1}, {"Pt", 135, 19, 11, 21, 0},
};
// The dividers between the heads in creation order: their x in the left table, and their LineN in each.
struct HeadDivider {
    int baseX;
    int leftNumber, rightNumber;
};
const HeadDivider kHeadDividers[7] = {
    {178, 37, 40}, {201, 38, 41}, {224, 53, 42}, {247, 54, 52}, {270, 55, 56}, {156, 94, 58}, {134, 98, 59},
};

// The left table (groups A to D) and the right one (E to H), by what they name differently.
struct StatsTable {
    const char* grid;          // Canvas behind the number columns
    const char* teams;         // Canvas behind the flags and team names
    const char* teamsPicture;  // picture of the groups it lists
    const char* whiteBlock;    // Rectangle that the header bar lies over
    const char* headerBar;     // Rectangle that holds the column heads
    int topEdge;               // LineN over the header
    const char* italianGroups; // what the picture of the groups shows, in each language
    const char* englishGroups;
};
const StatsTable kTables[2] = {
    {"Canvas7", "Canvas5", "GironiABCD", "Rectangle21", "Rectangle24", 57, "Gruppi A–D", "Groups A–D"},
    {"Canvas6", "Canvas8", "GironiEFGH", "Rectangle16", "Rectangle17", 39, "Gruppi E–H", "Groups E–H"},
};

QString nameOf(const char* name) {
    return QString::fromLatin1(name);
}

// Member i of a row array: table h = i / 16, row r = i % 16.
int rowTop(int i) {
    return 58 + 20 * (i % 16);
}
int rowLeft(int base, int i) {
    return base + kRightShift * (i / 16);
}

// A screen reader reads the two tables as one of 32 rows, each headed by its team.
void teamRow(PageTable& t, int i) {
    const QString canvas = nameOf(kTables[i / 16].teams);
    addRow(t, kPage, Kind::Canvas, QStringLiteral("BandieraStat"), i, canvas, -1, rowLeft(5, i), rowTop(i),
           25, 16)
        .namedPicture = true;
    ControlRow& name = addRow(t, kPage, Kind::StaticText, QStringLiteral("TestoSquadraStat"), i, canvas, -1,
                              rowLeft(34, i), rowTop(i), 100, 16);
    name.fontPt = 11;
    name.bold = true;
    name.tablePlace = {true, i, -1};
}

// Table h (0 left, 1 right): its backdrops, the header bar over its white block, the flags and team names,
// and the header's top edge.
void tableFrame(PageTable& t, int h) {
    const StatsTable& table = kTables[h];
    const int shift = kRightShift * h;
    addBackdropRow(t, kPage, nameOf(table.grid), 134 + shift, 55, 160, 321,
                   QStringLiteral("GrigliaStatistiche"));
    addBackdropRow(t, kPage, nameOf(table.teams), 2 + shift, 55, 132, 321, nameOf(table.teamsPicture))
        .accessibleName = {QString::fromUtf8(table.italianGroups), QString::fromUtf8(table.englishGroups)};
    addRectangleRow(t, kPage, nameOf(table.whiteBlock), -1, QString(), 163 + shift, 38, 27, 18, kWhite);
    addRectangleRow(t, kPage, nameOf(table.headerBar), -1, QString(), 2 + shift, 38, 292, 18, kHeaderBlue);
    for (int r = 0; r < 16; ++r)
        teamRow(t, 16 * h + r);
    addLineRow(t, kPage, table.topEdge, 2 + shift, 38, 293 + shift, 38);
}

// The heads of table h on its header bar; the left table's heads head the columns a screen reader reads.
void columnHeads(PageTable& t, int h) {
    for (const ColumnHead& head : kColumnHeads) {
        ControlRow& c = addLabelRow(
            t, kPage, QStringLiteral("StaticText%1").arg(h == 0 ? head.leftNumber : head.rightNumber), -1,
            nameOf(kTables[h].headerBar), head.baseLeft + kRightShift * h, 39, head.width, 16,
            QString::fromUtf8(head.text), 12, true, Align::Center);
        c.textColor = kWhite;
        if (h == 0 && head.column >= 0)
            c.tablePlace = {true, -1, head.column};
    }
}

// The vertical lines between the heads of table h, from y 39 to y 54.
void headDividers(PageTable& t, int h) {
    for (const HeadDivider& divider : kHeadDividers) {
        const int x = divider.baseX + kRightShift * h;
        addLineRow(t, kPage, h == 0 ? divider.leftNumber : divider.rightNumber, x, 39, x, 54);
    }
}

struct Swatch {
    int left, top;
    const char* fill;
    bool inBox; // inside GroupBox3 rather than on the tab page
    const char* toolTip;
};
const Swatch kSwatches[7] = {
    {10, 408, "#FFFDD1", true, "Questa colonna indica il numero dei Punti."},
    {10, 428, "#EAEAFF", false, "Questa colonna indica il numero delle partite Giuocate."},
    {101, 401, "#F9F9F9", false, "Questa colonna indica il numero delle Vittorie."},
    {101, 418, "#F2F2F2", false, "Questa colonna indica il numero dei Pareggi."},
    {101, 435, "#EAEAEA", false, "Questa colonna indica il numero delle Sconfitte."},
    {191, 407, "#FFF2F2", false, "Questa colonna indica il numero delle Reti Fatte."},
    {191, 427, "#FFE5DB", false, "Questa colonna indica il numero delle Reti Subite."},
};

struct LegendText {
    int left, top, width, height;
    bool inBox;
    const char* design;
    const char* english;
};
const LegendText kLegendTexts[7] = {
    {33, 403, 56, 22, true, "Pt = punti", "Pt = points"},
    {34, 427, 64, 15, true, "I = incontri", "M = matches"},
    {123, 399, 60, 14, true, "V = vittorie", "W = wins"},
    {123, 416, 60, 14, true, "P = pareggi", "D = draws"},
    {123, 434, 66, 14, true, "S = sconfitte", "L = losses"},
    {213, 406, 70, 14, true, "RF = reti fatte", "GF = goals for"},
    // Reaches x 303, past the box's right edge, so it belongs to the tab page.
    {213, 426, 90, 14, false, "RS = reti subite", "GA =goals against"},
};

// Named by the legend text beside it.
void swatch(PageTable& t, int i) {
    const Swatch& s = kSwatches[i];
    ControlRow& c = addRectangleRow(t, kPage, QStringLiteral("ColoreLegenda"), i,
                                    s.inBox ? QStringLiteral("GroupBox3") : QString(), s.left, s.top, 20, 12,
                                    QColor(s.fill));
    c.toolTip = QString::fromUtf8(s.toolTip);
    c.label = QStringLiteral("Legenda");
    c.labelIndex = i;
}

void legendText(PageTable& t, int i) {
    const LegendText& l = kLegendTexts[i];
    addLabelRow(t, kPage, QStringLiteral("Legenda"), i, l.inBox ? QStringLiteral("GroupBox3") : QString(),
                l.left, l.top, l.width, l.height, QString::fromUtf8(l.design), 10, false, Align::Left);
}

// The Left of each number column in the left table, by StatColumn.
constexpr int kNumberColumnLeft[kStatColumnCount] = {135, 158, 181, 204, 226, 249, 272};

} // namespace

PageTable statisticsPageLayout() {
    PageTable t;
    t.reserve(353);

    // 1. Kind and export row.
    {
        ControlRow& c = addRow(t, kPage, Kind::PopupMenu, QStringLiteral("MenuTipoStat"), -1, QString(), -1,
                               389, 396, 180, 20);
        // The first row's trailing blank is part of the design.
        c.text = QString::fromUtf8("Incontri 1° Turno \tIncontri 2° Turno\tTutti gli Incontri");
        c.fontPt = 12;
        // The design selects no row; the first visit of the page picks one.
        c.extra = QStringLiteral("listIndex=-1");
        c.enabled = false;
        c.label = QStringLiteral("StaticText22");
    }
    addLabelRow(t, kPage, QStringLiteral("StaticText22"), -1, QString(), 304, 396, 80, 20,
                QStringLiteral("Visualizza:"), 12, true, Align::Right);
    exportButton(t, QStringLiteral("TastoEsportaTXT"), 390, QStringLiteral("Testo ..."));
    {
        ControlRow& c = addRow(t, kPage, Kind::ChasingArrows, QStringLiteral("FrecceRotanti"), -1, QString(),
                               -1, 572, 397, 16, 16);
        c.visible = false;
        c.accessibleName = {QStringLiteral("Calcolo delle statistiche"),
                            QStringLiteral("Computing statistics")};
    }
    addLabelRow(t, kPage, QStringLiteral("StaticText23"), -1, QString(), 304, 428, 80, 20,
                QStringLiteral("Esporta dati:"), 12, true, Align::Right);
    exportButton(t, QStringLiteral("TastoEsportaHTML"), 486, QStringLiteral("HTML ..."));

    // 2. The left table.
    tableFrame(t, 0);

    // 3. Swatches 1..6, the legend box.
    for (int i = 1; i < 7; ++i)
        swatch(t, i);
    {
        ControlRow& c =
            addRow(t, kPage, Kind::GroupBox, QStringLiteral("GroupBox3"), -1, QString(), -1, 4, 383, 293, 68);
        c.text = QStringLiteral("Legenda:");
        c.fontPt = 10;
        c.bold = true;
        // The first legend row starts 16 pixels below the box's top: no room for a caption above the frame.
        c.extra = QStringLiteral("caption=border");
    }

    // 4. Left column heads, swatch 0, the left head dividers.
    columnHeads(t, 0);
    swatch(t, 0);
    headDividers(t, 0);

    // 5. The right table with its heads and dividers; then the tables' edges.
    tableFrame(t, 1);
    columnHeads(t, 1);
    headDividers(t, 1);
    addLineRow(t, kPage, 60, 2, 376, 293, 376);
    addLineRow(t, kPage, 61, 298, 376, 589, 376);
    addLineRow(t, kPage, 62, 2, 54, 293, 54);
    addLineRow(t, kPage, 63, 298, 54, 589, 54);

    // 6. The number columns, member by member.
    for (int i = 0; i < 32; ++i) {
        const QString canvas = nameOf(kTables[i / 16].grid);
        for (int k = 0; k < kStatColumnCount; ++k)
            addLabelRow(t, kPage, nameOf(kStatColumnControls[k]), i, canvas, rowLeft(kNumberColumnLeft[k], i),
                        rowTop(i), 19, 16, QString(), 12, false, Align::Center)
                .tablePlace = {true, i, k};
    }

    // 7. Legend texts 1..6, then 0.
    for (int i = 1; i < 7; ++i)
        legendText(t, i);
    legendText(t, 0);

    return t;
}

std::vector<EnglishRow> statisticsPageEnglish() {
    std::vector<EnglishRow> e;
    // The handler replaces every row, in the same order, so a row index keeps its kind.
    e.push_back({QStringLiteral("MenuTipoStat"), -1,
                 QString::fromUtf8("1° Stage Matches\t2° Stage Matches\tAll Matches")});
    e.push_back({QStringLiteral("StaticText22"), -1, QStringLiteral("Show:")});
    e.push_back({QStringLiteral("TastoEsportaTXT"), -1, QStringLiteral("Text ...")});
    e.push_back({QStringLiteral("StaticText23"), -1, QStringLiteral("Export data:")});
    // Swatches 5 and 6 move left with their texts; the help tags stay Italian.
    e.push_back({QStringLiteral("ColoreLegenda"), 5, QString(), -13});
    e.push_back({QStringLiteral("ColoreLegenda"), 6, QString(), -13});
    e.push_back({QStringLiteral("GroupBox3"), -1, QStringLiteral("Legend")});
    // Column heads; the "Pt" heads stay as they are.
    e.push_back({QStringLiteral("StaticText2"), -1, QStringLiteral("M")});
    e.push_back({QStringLiteral("StaticText18"), -1, QStringLiteral("W")});
    e.push_back({QStringLiteral("StaticText19"), -1, QStringLiteral("D")});
    e.push_back({QStringLiteral("StaticText26"), -1, QStringLiteral("L")});
    e.push_back({QStringLiteral("StaticText27"), -1, QStringLiteral("GF")});
    e.push_back({QStringLiteral("StaticText28"), -1, QStringLiteral("GA")});
    e.push_back({QStringLiteral("StaticText56"), -1, QStringLiteral("Team")});
    e.push_back({QStringLiteral("StaticText12"), -1, QStringLiteral("M")});
    e.push_back({QStringLiteral("StaticText13"), -1, QStringLiteral("W")});
    e.push_back({QStringLiteral("StaticText14"), -1, QStringLiteral("D")});
    e.push_back({QStringLiteral("StaticText15"), -1, QStringLiteral("L")});
    e.push_back({QStringLiteral("StaticText16"), -1, QStringLiteral("GF")});
    e.push_back({QStringLiteral("StaticText17"), -1, QStringLiteral("GA")});
    e.push_back({QStringLiteral("StaticText20"), -1, QStringLiteral("Team")});
    for (int i = 1; i < 7; ++i)
        e.push_back(
            {QStringLiteral("Legenda"), i, QString::fromUtf8(kLegendTexts[i].english), i > 4 ? -13 : 0});
    e.push_back({QStringLiteral("Legenda"), 0, QString::fromUtf8(kLegendTexts[0].english)});
    return e;
}
