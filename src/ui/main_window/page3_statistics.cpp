// Page 3: the statistics tables, legend and export row, in creation order.
#include "ui/main_window/layout_table.h"

namespace {

constexpr int kPage = 3;
// The right table is the left one moved this far to the right.
constexpr int kRightShift = 296;

const QColor kWhite("#FFFFFF");
const QColor kHeaderBlue("#2F40D8");

// Design codes of the export buttons that no toolkit property carries; they have no icon.
const char* const kExportButtonCodes =
    "captionAlign=3;captionPlacement=1;captionOffset=0;iconAlign=0;iconDx=0;iconDy=0;value=0;menuValue=0";

void line(PageTable& t, int number, int x1, int y1, int x2, int y2) {
    addLineRow(t, kPage, number, x1, y1, x2, y2);
}

// The vertical lines between the column heads, from y 39 to y 54.
void headDivider(PageTable& t, int number, int x) {
    line(t, number, x, 39, x, 54);
}

ControlRow& label(PageTable& t, const QString& name, int index, const QString& container, int left, int top,
                  int width, int height, const QString& text, int pt, bool bold, Align align) {
    ControlRow& c = addRow(t, kPage, Kind::StaticText, name, index, container, -1, left, top, width, height);
    c.text = text;
    c.fontPt = pt;
    c.bold = bold;
    c.align = align;
    return c;
}

ControlRow& bar(PageTable& t, const QString& name, int left, int top, int width, int height,
                const QColor& fill) {
    ControlRow& c = addRow(t, kPage, Kind::Rectangle, name, -1, QString(), -1, left, top, width, height);
    c.fillColor = fill;
    c.borderWidth = 1;
    return c;
}

ControlRow& backdrop(PageTable& t, const QString& name, int left, int top, int width, int height,
                     const QString& picture) {
    ControlRow& c = addRow(t, kPage, Kind::Canvas, name, -1, QString(), -1, left, top, width, height);
    c.picture = picture;
    return c;
}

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

// Column head on a header bar; h = 0 left table, 1 right table.
void columnHead(PageTable& t, int number, int h, int left, const char* text, int width = 19) {
    label(t, QStringLiteral("StaticText%1").arg(number), -1,
          h == 0 ? QStringLiteral("Rectangle24") : QStringLiteral("Rectangle17"), left, 39, width, 16,
          QString::fromUtf8(text), 12, true, Align::Center)
        .textColor = kWhite;
}

// Member i of a row array: table h = i / 16, row r = i % 16.
int rowTop(int i) {
    return 58 + 20 * (i % 16);
}
int rowLeft(int base, int i) {
    return base + kRightShift * (i / 16);
}

void teamRow(PageTable& t, int i) {
    const QString canvas = i < 16 ? QStringLiteral("Canvas5") : QStringLiteral("Canvas8");
    addRow(t, kPage, Kind::Canvas, QStringLiteral("BandieraStat"), i, canvas, -1, rowLeft(5, i), rowTop(i),
           25, 16);
    ControlRow& name = addRow(t, kPage, Kind::StaticText, QStringLiteral("TestoSquadraStat"), i, canvas, -1,
                              rowLeft(34, i), rowTop(i), 100, 16);
    name.fontPt = 11;
    name.bold = true;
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

void swatch(PageTable& t, int i) {
    const Swatch& s = kSwatches[i];
    ControlRow& c = addRow(t, kPage, Kind::Rectangle, QStringLiteral("ColoreLegenda"), i,
                           s.inBox ? QStringLiteral("GroupBox3") : QString(), -1, s.left, s.top, 20, 12);
    c.fillColor = QColor(s.fill);
    c.borderWidth = 1;
    c.toolTip = QString::fromUtf8(s.toolTip);
}

void legendText(PageTable& t, int i) {
    const LegendText& l = kLegendTexts[i];
    label(t, QStringLiteral("Legenda"), i, l.inBox ? QStringLiteral("GroupBox3") : QString(), l.left, l.top,
          l.width, l.height, QString::fromUtf8(l.design), 10, false, Align::Left);
}

// The seven number columns, left to right, with their Left in the left table.
struct NumberColumn {
    const char* name;
    int baseLeft;
};
const NumberColumn kNumberColumns[7] = {
    {"TestoPuntiStat", 135},      {"TestoGiocateStat", 158},   {"TestoVittorieStat", 181},
    {"TestoPareggiStat", 204},    {"TestoSconfitteStat", 226}, {"TestoRetiFatteStat", 249},
    {"TestoRetiSubiteStat", 272},
};

} // namespace

PageTable statisticsPageLayout() {
    PageTable t;
    t.reserve(353);

    // 1. Kind and export row, then the left table's backdrops.
    {
        ControlRow& c = addRow(t, kPage, Kind::PopupMenu, QStringLiteral("MenuTipoStat"), -1, QString(), -1,
                               389, 396, 180, 20);
        // The first row's trailing blank is part of the design.
        c.text = QString::fromUtf8("Incontri 1° Turno \tIncontri 2° Turno\tTutti gli Incontri");
        c.fontPt = 12;
        // The design selects no row; the first visit of the page picks one.
        c.extra = QStringLiteral("listIndex=-1");
        c.enabled = false;
    }
    label(t, QStringLiteral("StaticText22"), -1, QString(), 304, 396, 80, 20, QStringLiteral("Visualizza:"),
          12, true, Align::Right);
    exportButton(t, QStringLiteral("TastoEsportaTXT"), 390, QStringLiteral("Testo ..."));
    addRow(t, kPage, Kind::ChasingArrows, QStringLiteral("FrecceRotanti"), -1, QString(), -1, 572, 397, 16,
           16)
        .visible = false;
    label(t, QStringLiteral("StaticText23"), -1, QString(), 304, 428, 80, 20, QStringLiteral("Esporta dati:"),
          12, true, Align::Right);
    exportButton(t, QStringLiteral("TastoEsportaHTML"), 486, QStringLiteral("HTML ..."));
    backdrop(t, QStringLiteral("Canvas7"), 134, 55, 160, 321, QStringLiteral("GrigliaStatistiche"));
    backdrop(t, QStringLiteral("Canvas5"), 2, 55, 132, 321, QStringLiteral("GironiABCD"));

    // 2. The left header bar over its white block, then the left table's flags and team names.
    bar(t, QStringLiteral("Rectangle21"), 163, 38, 27, 18, kWhite);
    bar(t, QStringLiteral("Rectangle24"), 2, 38, 292, 18, kHeaderBlue);
    for (int r = 0; r < 16; ++r)
        teamRow(t, r);

    // 3. Top edge of the left header, swatches 1..6, the legend box.
    line(t, 57, 2, 38, 293, 38);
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
    columnHead(t, 2, 0, 157, "I");
    columnHead(t, 18, 0, 180, "V");
    columnHead(t, 19, 0, 203, "P");
    columnHead(t, 26, 0, 226, "S");
    columnHead(t, 27, 0, 249, "RF");
    columnHead(t, 28, 0, 273, "RS");
    columnHead(t, 56, 0, 9, "Squadra", 120);
    columnHead(t, 11, 0, 135, "Pt");
    swatch(t, 0);
    headDivider(t, 37, 178);
    headDivider(t, 38, 201);
    headDivider(t, 53, 224);
    headDivider(t, 54, 247);
    headDivider(t, 55, 270);
    headDivider(t, 94, 156);
    headDivider(t, 98, 134);

    // 5. The right table: backdrops, header bar, rows, heads and lines; then the tables' edges.
    backdrop(t, QStringLiteral("Canvas6"), 430, 55, 160, 321, QStringLiteral("GrigliaStatistiche"));
    backdrop(t, QStringLiteral("Canvas8"), 298, 55, 132, 321, QStringLiteral("GironiEFGH"));
    bar(t, QStringLiteral("Rectangle16"), 459, 38, 27, 18, kWhite);
    bar(t, QStringLiteral("Rectangle17"), 298, 38, 292, 18, kHeaderBlue);
    for (int r = 0; r < 16; ++r)
        teamRow(t, 16 + r);
    line(t, 39, 298, 38, 589, 38);
    columnHead(t, 12, 1, 453, "I");
    columnHead(t, 13, 1, 476, "V");
    columnHead(t, 14, 1, 499, "P");
    columnHead(t, 15, 1, 522, "S");
    columnHead(t, 16, 1, 545, "RF");
    columnHead(t, 17, 1, 569, "RS");
    columnHead(t, 20, 1, 305, "Squadra", 120);
    columnHead(t, 21, 1, 431, "Pt");
    headDivider(t, 40, 474);
    headDivider(t, 41, 497);
    headDivider(t, 42, 520);
    headDivider(t, 52, 543);
    headDivider(t, 56, 566);
    headDivider(t, 58, 452);
    headDivider(t, 59, 430);
    line(t, 60, 2, 376, 293, 376);
    line(t, 61, 298, 376, 589, 376);
    line(t, 62, 2, 54, 293, 54);
    line(t, 63, 298, 54, 589, 54);

    // 6. The number columns, member by member.
    for (int i = 0; i < 32; ++i) {
        const QString canvas = i < 16 ? QStringLiteral("Canvas7") : QStringLiteral("Canvas6");
        for (const NumberColumn& col : kNumberColumns)
            label(t, QString::fromLatin1(col.name), i, canvas, rowLeft(col.baseLeft, i), rowTop(i), 19, 16,
                  QString(), 12, false, Align::Center);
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
