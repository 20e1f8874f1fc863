// Writes the program's own SVG artwork (everything but the flag-icons flags) and the resource list.
// The bracket lines, labels and backdrops are computed from the window geometry so they join the boxes.
// Usage: zarvik_make_pictures <src/ui/assets folder>
#include "ui/assets/picture_catalogue.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMap>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {

// Shared by the writers below: main sets it once from the first argument, before the first picture
// is written, and write and resourceList build their paths from it.
QString dir;
// Used by both text helpers. main replaces it with the family name read from the font file when
// that loads; otherwise this name goes to Qt's normal font matching.
QString fontFamily = QStringLiteral("DejaVu Sans");

// Formats a coordinate with at most two decimals and no padding, so 100 gives "100", 122.5 gives
// "122.5" and 0.333 gives "0.33".
QString num(double v) {
    QString s = QString::number(std::round(v * 100) / 100, 'f', 2);
    // The 'f' format with two decimals always leaves a decimal point, so this loop stops there at
    // the latest and cannot eat the zeros of a whole number: "100.00" becomes "100." and then
    // "100".
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    // A tiny negative such as -0.001 rounds to negative zero, which could come out as "-0";
    // folding it into "0" keeps the output uniform.
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// Turns a Qt path into the text of an SVG d attribute, using absolute commands. No Z is written,
// because an SVG fill closes each open subpath by itself. An empty path gives an empty string.
QString pathData(const QPainterPath& path) {
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += QStringLiteral("M%1 %2").arg(num(e.x), num(e.y));
            break;
        case QPainterPath::LineToElement:
            d += QStringLiteral("L%1 %2").arg(num(e.x), num(e.y));
            break;
        // Qt stores a cubic curve as three consecutive elements: this one holds the first control
        // point, and the next two hold the second control point and the end point.
        case QPainterPath::CurveToElement: {
            const auto c2 = path.elementAt(i + 1);
            const auto p = path.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                     .arg(num(e.x), num(e.y), num(c2.x), num(c2.y), num(p.x), num(p.y));
            // Steps over the two data elements just consumed; without this they would be visited
            // again on their own.
            i += 2;
            break;
        }
        default:
            break;
        }
    }
    return d;
}

// Text as outlines, so every machine draws the same letters whatever fonts it has.
// The text is centred on cx; baseline at y.
QString textPath(const QString& text, double px, double cx, double baseline, bool bold = true,
                 double stretch = 100) {
    // The outline is taken at 1000 pixels and scaled down afterwards, so small text keeps its true
    // shape instead of being laid out at a few pixels. A size of 9.5, which setPixelSize could not
    // take as an int, simply becomes a factor of 0.0095.
    QFont f(fontFamily);
    f.setPixelSize(1000);
    f.setBold(bold);
    // Stretch is a percentage that Qt takes as a whole number; 100 leaves the letter widths as
    // they are, and the callers here rely on that default.
    f.setStretch(int(stretch));
    QPainterPath p;
    p.addText(0, 0, f, text);
    const double k = px / 1000.0;
    // The box of the drawn ink, not the advance width, so side bearings do not push the text off
    // centre.
    const QRectF b = p.boundingRect();
    QTransform t;
    // QTransform applies the last call first: points are scaled, then moved, so the ink centre
    // must be multiplied by k here. With px 40, cx 143 and ink from 50 to 650, the shift is 143 -
    // 350 * 0.04 = 129, and the middle lands on 129 + 14 = 143.
    t.translate(cx - (b.left() + b.width() / 2) * k, baseline);
    t.scale(k, k);
    return pathData(t.map(p));
}

// Centred both ways on (cx, cy), using the ink box.
QString textPathCentred(const QString& text, double px, double cx, double cy, bool bold = true) {
    // Works like textPath at the same 1000 pixel size, but takes a middle height instead of a
    // baseline. That suits single letters in a box; strings that must share a baseline belong in
    // textPath.
    QFont f(fontFamily);
    f.setPixelSize(1000);
    f.setBold(bold);
    QPainterPath p;
    p.addText(0, 0, f, text);
    const double k = px / 1000.0;
    const QRectF b = p.boundingRect();
    QTransform t;
    // Ink above the baseline has negative y, so subtracting its centre moves the letter down. For
    // ink from -730 to 0 at 19 px the centre is -365 * 0.019 = -6.94, and a cy of 16 puts the
    // baseline at about 22.94.
    t.translate(cx - (b.left() + b.width() / 2) * k, cy - (b.top() + b.height() / 2) * k);
    t.scale(k, k);
    return pathData(t.map(p));
}

// Wraps a body in an svg element and replaces pictures/art/<name>.svg. Width and height also set
// the viewBox, so one unit in a body is one pixel at the natural size, and shapes outside the box
// are clipped. The body goes in unescaped and must already be valid SVG. The folder has to exist.
void write(const QString& name, int w, int h, const QString& body) {
    QFile f(dir + QStringLiteral("/pictures/art/") + name + QStringLiteral(".svg"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        // A picture that cannot be opened ends the whole run with status 1, so the resource list
        // is not reached.
        std::exit(1);
    }
    // Declared after the file, so it is destroyed first and flushes its buffer while the file is
    // still open.
    QTextStream s(&f);
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\""
      << w << "\" height=\"" << h << "\" viewBox=\"0 0 " << w << ' ' << h << "\">\n"
      << body << "</svg>\n";
}

// Four shades of one hue as "#RRGGBB" text, pasted straight into SVG attributes.
struct GroupColour {
    // The full colour, used for filled labels, edge stripes, faint letters and button bars.
    const char* strong;
    // Used for letters on light ground and for the dark end of the button gradient.
    const char* dark;
    // Background of rows 0 and 2 in a backdrop block.
    const char* tint;
    // Background of rows 1 and 3, and the fill of the runner-up labels.
    const char* tint2;
};

// One hue per group, shared by the group buttons and the statistics backdrops.
const GroupColour groups[8] = {
    {"#D93A3A", "#8E1F1F", "#FCEDED", "#F8E2E2"}, {"#E8831E", "#9A4F08", "#FDF3E8", "#FAEADB"},
    {"#C9A400", "#7A6200", "#FBF7E3", "#F6F0D3"}, {"#3A9A48", "#1F5E29", "#EAF5EC", "#DEEFE1"},
    {"#1597A8", "#0A5B66", "#E6F5F7", "#D8EEF1"}, {"#2F6FD6", "#17408A", "#E9F0FC", "#DCE6F9"},
    {"#8A3FB4", "#53206F", "#F3ECF8", "#EADFF2"}, {"#CC3F7C", "#7E1F49", "#FBEBF2", "#F6DEE9"},
};

// ---- knockout connectors --------------------------------------------------------------------------

const char* lineColour = "#3657D1";

// A fork joining two boxes' mid lines (ya, yb) to the next box's mid line yo, in picture coordinates.
QString fork(double x0, double xm, double x1, double ya, double yb, double yo) {
    // The four strokes are the two inlets, the upright and the outlet. For x 1, 9, 18 and y 31,
    // 83, 51 the path is M1 31H9M1 83H9M9 31V83M9 51H18. The outlet meets the upright only if yo
    // lies between ya and yb.
    return QStringLiteral("<path d=\"M%1 %3H%2M%1 %4H%2M%2 %3V%4M%2 %5H%6\"/>\n")
        .arg(num(x0), num(xm), num(ya), num(yb), num(yo), num(x1));
}

// Builds the three connector pictures. Each formula is a window position minus the canvas origin
// given in the comment above it, so moving a box or a canvas in the window means changing the
// matching numbers here.
void bracketLines() {
    // Square caps lengthen each stroke by half its width, 1 unit. A line from x 1 to x 18
    // therefore covers 0 to 19, the full canvas width, and the corners of the fork are filled.
    const QString style = QStringLiteral("<g fill=\"none\" stroke=\"%1\" stroke-width=\"2\" "
                                         "stroke-linecap=\"square\">\n")
                              .arg(QLatin1String(lineColour));
    // Round of 16 -> quarter-finals: canvas at window (181,39); box m divider at y 70+52m, quarter k at
    // 90+104k.
    QString b = style;
    for (int k = 0; k < 4; ++k) {
        // Quarter-final k is fed by boxes 2k and 2k+1. For k = 3 this gives ya = 70 + 312 - 39 =
        // 343, yb = 395 and yo = 363, inside the 416 high canvas.
        const double ya = 70 + 52 * (2 * k) - 39, yb = 70 + 52 * (2 * k + 1) - 39, yo = 90 + 104 * k - 39;
        b += fork(1, 9, 18, ya, yb, yo);
    }
    // The style string leaves its g element open, so the closing tag is added when the picture is
    // written.
    write("LineeOttaviQuarti", 19, 416, b + "</g>\n");

    // Quarter-finals -> semi-finals: canvas at (356,59); semi j divider at 108+208j.
    b = style;
    for (int j = 0; j < 2; ++j) {
        // The inlets use the 90 + 104k positions that were the outlets of the previous round. For
        // j = 1 they are 90 + 208 - 59 = 239 and 343, with the outlet at 257.
        const double ya = 90 + 104 * (2 * j) - 59, yb = 90 + 104 * (2 * j + 1) - 59, yo = 108 + 208 * j - 59;
        b += fork(1, 9, 18, ya, yb, yo);
    }
    write("LineeQuartiSemiFinali", 19, 364, b + "</g>\n");

    // Semi-finals -> final and third place: canvas at (392,128), between the bottom of semi 0 (y 127) and the
    // date bar of semi 1 (y 285); the final's mid line is y 184, the third place's y 254 (box at x 418).
    b = style;
    // The upright runs from y 1 to 156, and its square caps stretch it to 0 and 157, the full
    // height. The branch is at 184 - 128 = 56 and, with its cap, reaches the right edge at x 15.
    b += QStringLiteral("<path d=\"M7 1V156M7 56H14\"/>\n");
    // Closes the solid group before opening the dashed one. The third-place line sits at 254 - 128
    // = 126 and has the default flat caps, so it stops exactly at x 11, where the arrow head
    // begins.
    b += QStringLiteral("</g>\n<g fill=\"none\" stroke=\"#6F7FA8\" stroke-width=\"1.5\" "
                        "stroke-dasharray=\"2 2\">\n<path d=\"M7 126H11\"/>\n</g>\n");
    // The head stands outside both groups because it sets a fill and must not pick up their
    // stroke. Its tip touches the right edge of the picture at x 15.
    b += QStringLiteral("<path d=\"M11 122.5L15 126L11 129.5Z\" fill=\"#6F7FA8\"/>\n");
    // Both groups are already closed in the body, so no closing tag is added here, unlike the two
    // pictures above.
    write("LineeSemiFinaleFinale", 15, 157, b);
}

// ---- group-place labels -----------------------------------------------------------------------------

void placeLabels() {
    // Entries come in pairs, the upper and lower side of one match, in the order of the boxes down
    // the window. The first character is the place in the group and the second the group letter;
    // the code below depends on both positions.
    const char* labels[16] = {"1A", "2B", "1C", "2D", "1E", "2F", "1G", "2H",
                              "1B", "2A", "1D", "2C", "1F", "2E", "1H", "2G"};
    QString b;
    for (int i = 0; i < 16; ++i) {
        // q is the match box and r the upper or lower side in it.
        const int q = i / 2, r = i % 2;
        // Boxes are 52 apart and the two slots of a box 19 apart. For i = 3, "2D", this is 53 + 52
        // + 19 - 39 = 85; the last label starts at 397 and its rectangle ends at 412.5, just
        // inside the 414 high canvas.
        const double top = 53 + 52 * q + 19 * r - 39; // flag top of that slot, picture coordinates
        // Turns the letter into an index into groups, so 'D' gives 3. A letter past 'H' would read
        // outside the table.
        const int g = labels[i][1] - 'A';
        const bool winner = labels[i][0] == '1';
        // Group winners get the full colour with near-white text, second places a pale fill with
        // dark text, so the two can be told apart without reading the digit.
        b += QStringLiteral("<rect x=\"1\" y=\"%1\" width=\"18\" height=\"15\" rx=\"3\" fill=\"%2\"/>\n")
                 .arg(num(top + 0.5), QLatin1String(winner ? groups[g].strong : groups[g].tint2));
        // Centred on x 10, the middle of the 1 to 19 rectangle. A fixed baseline is used rather
        // than the ink centre, so characters of different heights still sit on one line.
        b += QStringLiteral("<path fill=\"%1\" d=\"%2\"/>\n")
                 .arg(QLatin1String(winner ? "#FCFCFC" : groups[g].dark),
                      textPath(QString::fromLatin1(labels[i]), 9.5, 10, top + 11.6, true));
    }
    write("etichettegironiottavi", 20, 414, b);
}

// ---- statistics backdrops ------------------------------------------------------------------------

void groupBackdrop(const QString& name, int firstGroup) {
    // Draws four blocks of four 20 unit rows for consecutive groups. firstGroup must be at most 4,
    // since the loop reads groups[firstGroup + 3]. SVG paints in document order, so the rows have
    // to come before the letter, stripe and flag wells that lie on them.
    QString b = QStringLiteral("<rect width=\"132\" height=\"321\" fill=\"#FFFFFF\"/>\n");
    for (int k = 0; k < 4; ++k) {
        const GroupColour& c = groups[firstGroup + k];
        // Blocks start at 1, 81, 161 and 241. The offset of 1 leaves y 0 free for the top border
        // and gives the same row positions as statisticsGrid.
        const double top = 1 + 80 * k;
        for (int r = 0; r < 4; ++r)
            b += QStringLiteral("<rect x=\"0\" y=\"%1\" width=\"132\" height=\"20\" fill=\"%2\"/>\n")
                     .arg(num(top + 20 * r), QLatin1String(r % 2 ? c.tint2 : c.tint));
        // Big faint group letter at the right end of the name column.
        b += QStringLiteral("<path fill=\"%1\" fill-opacity=\"0.16\" d=\"%2\"/>\n")
                 .arg(QLatin1String(c.strong),
                      textPathCentred(QString(QChar('A' + firstGroup + k)), 58, 110, top + 40, true));
        // Painted after the tinted rows, which begin at x 0 and would otherwise cover it.
        b += QStringLiteral("<rect x=\"0\" y=\"%1\" width=\"3\" height=\"80\" fill=\"%2\"/>\n")
                 .arg(num(top), QLatin1String(c.strong));
        // The half-unit positions put the 1 unit outline on whole pixels: from 1.5 to 18.5 inside
        // a row, the stroke covers 1 to 19 and stays clear of the divider at the row's top.
        for (int r = 0; r < 4; ++r) // a soft well behind each flag
            b += QStringLiteral("<rect x=\"2.5\" y=\"%1\" width=\"26\" height=\"17\" fill=\"#FFFFFF\" "
                                "stroke=\"%2\" stroke-opacity=\"0.45\"/>\n")
                     .arg(num(top + 20 * r + 1.5), QLatin1String(c.strong));
        // Starts at 1 because dividers are wanted between rows, not above the first, and at x 3 so
        // that the coloured stripe stays unbroken.
        for (int r = 1; r < 4; ++r)
            b += QStringLiteral("<rect x=\"3\" y=\"%1\" width=\"129\" height=\"1\" fill=\"%2\" "
                                "fill-opacity=\"0.18\"/>\n")
                     .arg(num(top + 20 * r), QLatin1String(c.strong));
        b += QStringLiteral("<rect x=\"0\" y=\"%1\" width=\"132\" height=\"1\" fill=\"#9AA3B8\"/>\n")
                 .arg(num(top + 80));
    }
    b += QStringLiteral("<rect x=\"0\" y=\"0\" width=\"132\" height=\"1\" fill=\"#9AA3B8\"/>\n");
    write(name, 132, 321, b);
}

// Draws the 7 columns and 16 rows of the numbers table. It has the same 321 height and 20 unit row
// step as groupBackdrop, so rows line up when the pictures stand side by side. Column fills go
// down first, then the row shading, then the lines.
void statisticsGrid() {
    const char* fills[7] = {"#FFFDD1", "#EAEAFF", "#F9F9F9", "#F2F2F2", "#EAEAEA", "#FFF2F2", "#FFE5DB"};
    // Cell boundaries continue the header's column lines (window x 134,156,178,201,224,247,270 less 134).
    const int edges[8] = {0, 22, 44, 67, 90, 113, 136, 160};
    QString b;
    for (int c = 0; c < 7; ++c)
        b += QStringLiteral("<rect x=\"%1\" y=\"0\" width=\"%2\" height=\"321\" fill=\"%3\"/>\n")
                 .arg(edges[c])
                 .arg(edges[c + 1] - edges[c])
                 .arg(QLatin1String(fills[c]));
    // Every other row a shade darker for reading across.
    for (int r = 1; r < 16; r += 2)
        b += QStringLiteral("<rect x=\"0\" y=\"%1\" width=\"160\" height=\"20\" fill=\"#1B2A55\" "
                            "fill-opacity=\"0.035\"/>\n")
                 .arg(1 + 20 * r);
    // Rows 4, 8 and 12 start a new group of four teams, so r % 4 == 0 gets the darker line there:
    // y 81, 161 and 241.
    for (int r = 1; r < 16; ++r)
        b += QStringLiteral("<rect x=\"0\" y=\"%1\" width=\"160\" height=\"1\" fill=\"%2\"/>\n")
                 .arg(1 + 20 * r)
                 .arg(QLatin1String(r % 4 ? "#DCE0EA" : "#9AA3B8"));
    b += QStringLiteral("<rect x=\"0\" y=\"0\" width=\"160\" height=\"1\" fill=\"#9AA3B8\"/>\n");
    // The picture covers y 0 to 321, so 320 is the last full pixel row.
    b += QStringLiteral("<rect x=\"0\" y=\"320\" width=\"160\" height=\"1\" fill=\"#9AA3B8\"/>\n");
    for (int c = 0; c < 8; ++c) {
        // The last edge, 160, lies just outside the picture, so its line is pulled in to 159 to
        // stay visible.
        const int x = c == 7 ? 159 : edges[c];
        b += QStringLiteral("<rect x=\"%1\" y=\"0\" width=\"1\" height=\"321\" fill=\"#B4BBCC\"/>\n").arg(x);
    }
    write("GrigliaStatistiche", 160, 321, b);
}

// ---- group buttons ---------------------------------------------------------------------------------

void groupButtons() {
    // Writes two 48 by 32 pictures for each group, named by the letter plus N or P: AN and AP up
    // to HN and HP. Both have the same size and base letter outline, so one can replace the other
    // in place.
    for (int g = 0; g < 8; ++g) {
        const GroupColour& c = groups[g];
        const QString letter(QChar('A' + g));
        // Built once and used in both pictures; any offset is applied by a transform in the SVG,
        // not by computing the outline again.
        const QString glyph = textPathCentred(letter, 19, 24, 16, true);
        // The light face, with a soft shadow one unit lower and a bar in the group colour. %3
        // appears twice: a white copy one unit down is painted first and shows as a highlight
        // under the dark letter.
        QString n =
            QStringLiteral(
                "<defs><linearGradient id=\"f\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                "<stop offset=\"0\" stop-color=\"#FDFEFF\"/><stop offset=\"1\" stop-color=\"#D9E0EC\"/>"
                "</linearGradient></defs>\n"
                "<rect width=\"48\" height=\"32\" fill=\"#FFFFFF\"/>\n"
                "<rect x=\"1\" y=\"1.5\" width=\"46\" height=\"30\" rx=\"5\" fill=\"#000000\" "
                "fill-opacity=\"0.12\"/>\n"
                "<rect x=\"0.5\" y=\"0.5\" width=\"47\" height=\"30\" rx=\"5\" fill=\"url(#f)\" "
                "stroke=\"#9AA6BD\"/>\n"
                "<rect x=\"1.5\" y=\"1.5\" width=\"45\" height=\"28\" rx=\"4\" fill=\"none\" "
                "stroke=\"#FFFFFF\" stroke-opacity=\"0.9\"/>\n"
                "<rect x=\"5\" y=\"25\" width=\"38\" height=\"2.5\" rx=\"1.25\" fill=\"%1\"/>\n"
                "<path fill=\"#FFFFFF\" fill-opacity=\"0.8\" transform=\"translate(0,1)\" d=\"%3\"/>\n"
                "<path fill=\"%2\" d=\"%3\"/>\n")
                .arg(QLatin1String(c.strong), QLatin1String(c.dark), glyph);
        write(letter + QStringLiteral("N"), 48, 32, n);

        // The coloured face looks pushed in: the gradient is dark at the top, a dark line follows
        // the upper inner edge, there is no outer shadow, and the letter moves down 1.5. The
        // letter's shadow is centred at (24.5, 16.8) against the letter's (24, 16), so after the
        // same shift it peeks out 0.5 right and 0.8 below.
        QString p =
            QStringLiteral(
                "<defs><linearGradient id=\"f\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                "<stop offset=\"0\" stop-color=\"%2\"/><stop offset=\"1\" stop-color=\"%1\"/>"
                "</linearGradient></defs>\n"
                "<rect width=\"48\" height=\"32\" fill=\"#FFFFFF\"/>\n"
                "<rect x=\"0.5\" y=\"0.5\" width=\"47\" height=\"31\" rx=\"5\" fill=\"url(#f)\" "
                "stroke=\"%2\"/>\n"
                "<path d=\"M2 9V6.5A5 5 0 0 1 6.5 2H41.5A5 5 0 0 1 46 6.5V9\" fill=\"none\" "
                "stroke=\"#000000\" stroke-opacity=\"0.28\" stroke-width=\"2\"/>\n"
                "<path fill=\"#000000\" fill-opacity=\"0.25\" transform=\"translate(0,1.5)\" d=\"%3\"/>\n"
                "<path fill=\"#FFFFFF\" transform=\"translate(0,1.5)\" d=\"%4\"/>\n")
                .arg(QLatin1String(c.strong), QLatin1String(c.dark), textPathCentred(letter, 19, 24.5, 16.8),
                     glyph);
        write(letter + QStringLiteral("P"), 48, 32, p);
    }
}

// ---- icons -----------------------------------------------------------------------------------------

void trophy() {
    // Gradients with default units stretch over each shape's own box, so the one "gold" gives
    // bowl, stem, knot and bands a full left-to-right sheen whatever their width. Order matters:
    // the handles come before the bowl, which hides their inner ends, and the translucent shine
    // comes last.
    const QString b = QStringLiteral(
        "<defs>\n"
        "<linearGradient id=\"gold\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\">"
        "<stop offset=\"0\" stop-color=\"#8A5A00\"/><stop offset=\"0.28\" stop-color=\"#F6D15A\"/>"
        "<stop offset=\"0.45\" stop-color=\"#FFF3B0\"/><stop offset=\"0.7\" stop-color=\"#D9A520\"/>"
        "<stop offset=\"1\" stop-color=\"#7A4C00\"/></linearGradient>\n"
        "<linearGradient id=\"base\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\">"
        "<stop offset=\"0\" stop-color=\"#123B1C\"/><stop offset=\"0.45\" stop-color=\"#2F7A3E\"/>"
        "<stop offset=\"1\" stop-color=\"#0F2F17\"/></linearGradient>\n"
        "<radialGradient id=\"shine\" cx=\"0.35\" cy=\"0.3\" r=\"0.5\">"
        "<stop offset=\"0\" stop-color=\"#FFFFFF\" stop-opacity=\"0.85\"/>"
        "<stop offset=\"1\" stop-color=\"#FFFFFF\" stop-opacity=\"0\"/></radialGradient>\n"
        "</defs>\n"
        "<rect width=\"42\" height=\"83\" fill=\"#FFFFFF\"/>\n"
        "<ellipse cx=\"21\" cy=\"80.5\" rx=\"17\" ry=\"2\" fill=\"#000000\" fill-opacity=\"0.15\"/>\n"
        // handles
        "<path d=\"M9 10C1 10 0 17 2.5 22.5C5 28 10 31 13 33.5\" fill=\"none\" stroke=\"#B07D0E\" "
        "stroke-width=\"3.2\" stroke-linecap=\"round\"/>\n"
        "<path d=\"M33 10C41 10 42 17 39.5 22.5C37 28 32 31 29 33.5\" fill=\"none\" stroke=\"#B07D0E\" "
        "stroke-width=\"3.2\" stroke-linecap=\"round\"/>\n"
        "<path d=\"M9 10C3 10 2 16 4 21.5\" fill=\"none\" stroke=\"#F4D46A\" stroke-width=\"1.1\" "
        "stroke-linecap=\"round\"/>\n"
        "<path d=\"M33 10C39 10 40 16 38 21.5\" fill=\"none\" stroke=\"#F4D46A\" stroke-width=\"1.1\" "
        "stroke-linecap=\"round\"/>\n"
        // bowl
        "<path d=\"M7 5H35C35 22 31 34 21 38C11 34 7 22 7 5Z\" fill=\"url(#gold)\" stroke=\"#7A4C00\" "
        "stroke-width=\"0.8\"/>\n"
        "<ellipse cx=\"21\" cy=\"5\" rx=\"14\" ry=\"2.6\" fill=\"#FBE38A\" stroke=\"#7A4C00\" "
        "stroke-width=\"0.8\"/>\n"
        "<ellipse cx=\"21\" cy=\"5.3\" rx=\"11.5\" ry=\"1.5\" fill=\"#A8760A\"/>\n"
        "<path d=\"M10.5 9C11 20 13.5 29 18 34\" fill=\"none\" stroke=\"#FFFBE0\" stroke-width=\"1.6\" "
        "stroke-opacity=\"0.8\" stroke-linecap=\"round\"/>\n"
        // star on the bowl
        "<path d=\"M21 13.5L22.6 17.9L27.2 18L23.5 20.8L24.9 25.2L21 22.6L17.1 25.2L18.5 20.8L14.8 18L19.4 "
        "17.9Z\" fill=\"#FFF4C2\" stroke=\"#A8760A\" stroke-width=\"0.6\"/>\n"
        // stem and knot
        "<path d=\"M18 37.5H24L23 45H19Z\" fill=\"url(#gold)\" stroke=\"#7A4C00\" stroke-width=\"0.6\"/>\n"
        "<ellipse cx=\"21\" cy=\"46.5\" rx=\"5.5\" ry=\"2.6\" fill=\"url(#gold)\" stroke=\"#7A4C00\" "
        "stroke-width=\"0.6\"/>\n"
        "<path d=\"M19 48.5H23L25 57H17Z\" fill=\"url(#gold)\" stroke=\"#7A4C00\" stroke-width=\"0.6\"/>\n"
        "<path d=\"M12 61C12 57.5 15 56.5 21 56.5C27 56.5 30 57.5 30 61Z\" fill=\"url(#gold)\" "
        "stroke=\"#7A4C00\" stroke-width=\"0.6\"/>\n"
        // plinth with two gold bands
        "<path d=\"M9 61H33L35 78H7Z\" fill=\"url(#base)\" stroke=\"#0B2612\" stroke-width=\"0.8\"/>\n"
        "<path d=\"M8.3 66.5H33.7L34.1 69.5H7.9Z\" fill=\"url(#gold)\"/>\n"
        "<path d=\"M7 76H35V79H7Z\" fill=\"url(#gold)\" stroke=\"#7A4C00\" stroke-width=\"0.6\"/>\n"
        "<ellipse cx=\"16\" cy=\"14\" rx=\"6\" ry=\"9\" fill=\"url(#shine)\"/>\n");
    write("CoppadelMondo", 42, 83, b);
}

// Returns a fragment, not a whole picture, so it can be joined with others. The id names its
// gradient and must not clash with another id in the same picture. The two parallels lie at half
// the radius above and below the centre and end at 0.87 r, since half the chord there is sqrt(1 -
// 0.25) = 0.866 r, so they meet the rim.
QString globeBody(double cx, double cy, double r, const QString& id) {
    QString s =
        QStringLiteral(
            "<defs><radialGradient id=\"%4\" cx=\"0.38\" cy=\"0.32\" r=\"0.75\">"
            "<stop offset=\"0\" stop-color=\"#8FD3FF\"/><stop offset=\"0.55\" stop-color=\"#2C8BE0\"/>"
            "<stop offset=\"1\" stop-color=\"#114A9C\"/></radialGradient></defs>\n"
            "<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"url(#%4)\" stroke=\"#0E3C80\" "
            "stroke-width=\"1\"/>\n")
            .arg(num(cx), num(cy), num(r), id);
    // land masses, stylised
    const double k = r / 14.0;
    // Land points are given relative to the centre of a globe of radius 14 and scaled to r. For r
    // 12.5 centred on 13.5, k is 0.893 and P(-9, -8) gives "5.46 6.36".
    auto P = [&](double x, double y) { return num(cx + x * k) + QLatin1Char(' ') + num(cy + y * k); };
    // One start point and three cubic segments use up the ten points; Z then adds a straight edge
    // from the last point back to the first.
    s += QStringLiteral(
             "<path fill=\"#56B65A\" stroke=\"#2E7D32\" stroke-width=\"0.5\" d=\"M%1C%2 %3 %4C%5 %6 "
             "%7C%8 %9 %10Z\"/>\n")
             .arg(P(-9, -8), P(-5, -11), P(-1, -9), P(0, -6), P(1, -3), P(-2, -1), P(-3, 2), P(-5, 7),
                  P(-6, 0), P(-10, -2));
    // The right-hand land mass, built in the same way. Its points stay within the globe's radius,
    // as nothing clips the land to the circle.
    s += QStringLiteral(
             "<path fill=\"#56B65A\" stroke=\"#2E7D32\" stroke-width=\"0.5\" d=\"M%1C%2 %3 %4C%5 %6 "
             "%7C%8 %9 %10Z\"/>\n")
             .arg(P(3, -4), P(7, -7), P(11, -4), P(10, 1), P(9, 5), P(6, 10), P(4, 9), P(2, 6), P(5, 2),
                  P(3, -1));
    // meridians and parallels
    s += QStringLiteral("<g fill=\"none\" stroke=\"#E8F4FF\" stroke-opacity=\"0.55\" stroke-width=\"%4\">"
                        "<ellipse cx=\"%1\" cy=\"%2\" rx=\"%5\" ry=\"%3\"/>"
                        "<ellipse cx=\"%1\" cy=\"%2\" rx=\"%6\" ry=\"%3\"/>"
                        "<path d=\"M%1 %7V%8M%9 %2H%10M%11 %12H%13M%11 %14H%13\"/></g>\n")
             .arg(num(cx), num(cy), num(r), num(std::max(0.6, 0.07 * r)), num(r * 0.42), num(r * 0.8),
                  num(cy - r), num(cy + r), num(cx - r))
             .arg(num(cx + r), num(cx - r * 0.87), num(cy - r * 0.5), num(cx + r * 0.87), num(cy + r * 0.5));
    // Painted last so that the gloss lies over land and lines alike, on the upper left where the
    // sphere's gradient is brightest.
    s += QStringLiteral(
             "<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"#FFFFFF\" fill-opacity=\"0.28\"/>\n")
             .arg(num(cx - r * 0.35), num(cy - r * 0.45), num(r * 0.42), num(r * 0.26));
    return s;
}

// Returns a clock fragment to lay over another drawing. Angles are in degrees, clockwise from
// twelve. It defines the gradient id "rim", so a picture can hold one such clock without a clash.
QString clockFace(double cx, double cy, double r, double hourAngle, double minuteAngle) {
    QString s = QStringLiteral(
                    "<defs><linearGradient id=\"rim\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
                    "<stop offset=\"0\" stop-color=\"#5B6B86\"/><stop offset=\"1\" stop-color=\"#222B3D\"/>"
                    "</linearGradient></defs>\n"
                    "<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"url(#rim)\"/>\n"
                    "<circle cx=\"%1\" cy=\"%2\" r=\"%4\" fill=\"#FBFCF5\"/>\n")
                    .arg(num(cx), num(cy), num(r), num(r * 0.8));
    // Ticks are left out on small dials, where they would blur together: the clock of radius 9
    // gets them, the one of radius 4.8 does not.
    if (r > 6) {
        for (int i = 0; i < 12; ++i) {
            // Steps of 30 degrees from the top. Sine goes with x and minus cosine with y, because
            // SVG's y axis points down; i = 3 therefore lands at the right of the dial.
            const double a = i * M_PI / 6;
            // Every third tick, at 12, 3, 6 and 9, starts further in, at 0.6 r instead of 0.68 r,
            // and is also drawn thicker. All of them end at 0.76 r, inside the 0.8 r face.
            const double r1 = r * (i % 3 ? 0.68 : 0.6), r2 = r * 0.76;
            s += QStringLiteral("<path d=\"M%1 %2L%3 %4\" stroke=\"#39445A\" stroke-width=\"%5\"/>\n")
                     .arg(num(cx + r1 * std::sin(a)), num(cy - r1 * std::cos(a)), num(cx + r2 * std::sin(a)),
                          num(cy - r2 * std::cos(a)), num(i % 3 ? 0.6 : 1.1));
        }
    }
    // Draws one hand from the centre outwards, using the same clockwise rule as the ticks. For
    // angle 300 and length 3.78 from (22.5, 22.5) the tip is at about (19.23, 20.61), pointing to
    // ten.
    auto hand = [&](double ang, double len, double w, const char* col) {
        const double a = ang * M_PI / 180;
        return QStringLiteral("<path d=\"M%1 %2L%3 %4\" stroke=\"%5\" stroke-width=\"%6\" "
                              "stroke-linecap=\"round\"/>\n")
            .arg(num(cx), num(cy), num(cx + len * std::sin(a)), num(cy - len * std::cos(a)),
                 QLatin1String(col), num(w));
    };
    // The minimum widths keep the hands visible on small dials. At radius 9 the hour hand would be
    // 1.17 wide and is raised to 1.2; the minute hand would be 0.81 and becomes 1.
    s += hand(hourAngle, r * 0.42, std::max(1.2, r * 0.13), "#1E2433");
    s += hand(minuteAngle, r * 0.62, std::max(1.0, r * 0.09), "#1E2433");
    // Covers the point where the two hands meet, so it has to follow them.
    s += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"#D32F2F\"/>\n")
             .arg(num(cx), num(cy), num(std::max(0.9, r * 0.1)));
    return s;
}

// A classic football of radius 11 centred on the origin, filled with the gradient "ball".
QString football(double outline) {
    // The caller must define the gradient "ball" in the same picture and wrap this in a group that
    // moves, and if needed scales, it. The outline is drawn a second time at the end because some
    // dark patches reach past the rim: the corner (10.2, -5) is 11.36 from the centre.
    return QStringLiteral(
               "<circle r=\"11\" fill=\"url(#ball)\" stroke=\"#2A2A2A\" stroke-width=\"%1\"/>\n"
               "<path d=\"M0 -4.8L4.5 -1.5L2.8 3.8H-2.8L-4.5 -1.5Z\" fill=\"#1B1B1B\"/>\n"
               "<path d=\"M0 -4.8V-9.7M4.5 -1.5L9 -3M2.8 3.8L5.6 8M-2.8 3.8L-5.6 8M-4.5 -1.5L-9 -3\" "
               "stroke=\"#333333\" stroke-width=\"0.8\"/>\n"
               "<path d=\"M-3.4 -10.4L0 -10.9L3.4 -10.4L2 -8.4H-2Z\" fill=\"#1B1B1B\"/>\n"
               "<path d=\"M10.2 -5L11 -0.4L9.6 2.8L8 -1L8.7 -4Z\" fill=\"#1B1B1B\"/>\n"
               "<path d=\"M-10.2 -5L-11 -0.4L-9.6 2.8L-8 -1L-8.7 -4Z\" fill=\"#1B1B1B\"/>\n"
               "<path d=\"M3.4 9.8L7.6 7.2L6 10.2Z\" fill=\"#1B1B1B\"/>\n"
               "<path d=\"M-3.4 9.8L-7.6 7.2L-6 10.2Z\" fill=\"#1B1B1B\"/>\n"
               "<circle r=\"11\" fill=\"none\" stroke=\"#2A2A2A\" stroke-width=\"%1\"/>\n")
        .arg(num(outline));
}

void icons() {
    // With its 1 unit outline the globe spans 1 to 31, leaving a margin of one unit all round.
    write("InternetBig", 32, 32, globeBody(16, 16, 14.5, QStringLiteral("sea")));

    // The clock is appended after the globe so that it covers the globe's lower right. It reaches
    // 22.5 + 9 = 31.5 of 32, and its hands show ten past ten.
    write("WorldTimer", 32, 32,
          globeBody(13.5, 13.5, 12.5, QStringLiteral("sea")) + clockFace(22.5, 22.5, 9, 300, 60));

    // The same design at half the size. The shapes are placed anew rather than scaled, so the
    // minimum line widths in both helpers take effect.
    write("TimeZoneWIN", 16, 16,
          globeBody(7, 7, 6.4, QStringLiteral("sea")) + clockFace(11, 11, 4.8, 300, 60));

    // The sign is a rounded triangle with a tapered bar and a separate dot, all drawn as plain
    // shapes, so it does not depend on the font.
    write(
        "SystemAlert", 32, 32,
        QStringLiteral(
            "<defs><linearGradient id=\"y\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
            "<stop offset=\"0\" stop-color=\"#FFE066\"/><stop offset=\"1\" stop-color=\"#F5A300\"/>"
            "</linearGradient></defs>\n"
            "<path d=\"M16 2.5C17 2.5 17.8 3 18.4 4L30.3 25.6C31.4 27.6 30.2 29.5 28 29.5H4C1.8 29.5 0.6 "
            "27.6 "
            "1.7 25.6L13.6 4C14.2 3 15 2.5 16 2.5Z\" fill=\"url(#y)\" stroke=\"#B36B00\" "
            "stroke-width=\"1.2\"/>\n"
            "<path d=\"M16 4.5L28.6 26.7\" stroke=\"#FFF3B8\" stroke-opacity=\"0.7\" stroke-width=\"0.8\" "
            "fill=\"none\"/>\n"
            "<path d=\"M14.2 10.5C14.2 9.5 15 9 16 9C17 9 17.8 9.5 17.8 10.5L17.2 20.5C17.15 21.3 16.7 21.7 "
            "16 21.7C15.3 21.7 14.85 21.3 14.8 20.5Z\" fill=\"#2B2000\"/>\n"
            "<circle cx=\"16\" cy=\"25\" r=\"1.9\" fill=\"#2B2000\"/>\n"));

    // The scale of 0.64 turns the radius of 11 into 7.04. The 1.1 outline shrinks to 0.7 and adds
    // 0.35 outside, so the ball reaches 7.39 from the centre and fits the 7.5 available.
    write("Pallone", 15, 15,
          QStringLiteral(
              "<defs><radialGradient id=\"ball\" cx=\"0.38\" cy=\"0.32\" r=\"0.75\">"
              "<stop offset=\"0\" stop-color=\"#FCFCFC\"/><stop offset=\"0.7\" stop-color=\"#E0E0E0\"/>"
              "<stop offset=\"1\" stop-color=\"#8E8E8E\"/></radialGradient></defs>\n"
              "<g transform=\"translate(7.5 7.5) scale(0.64)\">\n") +
              football(1.1) + QStringLiteral("</g>\n"));

    // Neutral donation badge: a heart over a small stack of coins.
    write("logopaypalcombo", 60, 38,
          QStringLiteral(
              "<defs>\n"
              "<linearGradient id=\"bg\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
              "<stop offset=\"0\" stop-color=\"#FFF8E6\"/><stop offset=\"1\" stop-color=\"#FBE2B4\"/>"
              "</linearGradient>\n"
              "<linearGradient id=\"heart\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
              "<stop offset=\"0\" stop-color=\"#FF6B7F\"/><stop offset=\"1\" stop-color=\"#C8102E\"/>"
              "</linearGradient>\n"
              "<linearGradient id=\"coin\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\">"
              "<stop offset=\"0\" stop-color=\"#B7860B\"/><stop offset=\"0.45\" stop-color=\"#FFE27A\"/>"
              "<stop offset=\"1\" stop-color=\"#B7860B\"/></linearGradient>\n"
              "</defs>\n"
              "<rect width=\"60\" height=\"38\" fill=\"url(#bg)\"/>\n"
              "<rect x=\"0.5\" y=\"0.5\" width=\"59\" height=\"37\" fill=\"none\" stroke=\"#D9A441\"/>\n"
              // coins, stacked
              "<g stroke=\"#8A6200\" stroke-width=\"0.7\">"
              "<rect x=\"35\" y=\"28\" width=\"18\" height=\"4\" rx=\"2\" fill=\"url(#coin)\"/>"
              "<rect x=\"36\" y=\"24.5\" width=\"18\" height=\"4\" rx=\"2\" fill=\"url(#coin)\"/>"
              "<rect x=\"35\" y=\"21\" width=\"18\" height=\"4\" rx=\"2\" fill=\"url(#coin)\"/>"
              "<rect x=\"36.5\" y=\"17.5\" width=\"18\" height=\"4\" rx=\"2\" fill=\"url(#coin)\"/>"
              "<ellipse cx=\"45.5\" cy=\"17.5\" rx=\"9\" ry=\"2.3\" fill=\"#FFE98F\"/></g>\n"
              "<circle cx=\"47\" cy=\"9\" r=\"5\" fill=\"url(#coin)\" stroke=\"#8A6200\" "
              "stroke-width=\"0.7\"/>\n"
              "<circle cx=\"47\" cy=\"9\" r=\"3.2\" fill=\"none\" stroke=\"#8A6200\" stroke-width=\"0.6\"/>\n"
              // heart
              "<path d=\"M22 33C12 26 5 20 5 12.5C5 7.5 8.8 4 13.2 4C16.6 4 19.9 6 22 9C24.1 6 27.4 4 30.8 "
              "4C35.2 4 39 7.5 39 12.5C39 20 32 26 22 33Z\" fill=\"url(#heart)\" stroke=\"#8E0B20\" "
              "stroke-width=\"0.9\"/>\n"
              "<path d=\"M9.5 10.5C10 8.2 12 7 14 7.2\" fill=\"none\" stroke=\"#FFFFFF\" "
              "stroke-opacity=\"0.75\" "
              "stroke-width=\"1.8\" stroke-linecap=\"round\"/>\n"));
}

// ---- flags of our own ------------------------------------------------------------------------------

void ownFlags() {
    // The first rectangle fills the whole flag and shows through as the top band. The middle one
    // is 5.334 high so that it ends at 10.667, exactly where the lower band begins, with no gap
    // between them.
    write("SerbiaMontenegro", 25, 16,
          QStringLiteral("<rect width=\"25\" height=\"16\" fill=\"#0C4077\"/>\n"
                         "<rect y=\"5.333\" width=\"25\" height=\"5.334\" fill=\"#FFFFFF\"/>\n"
                         "<rect y=\"10.667\" width=\"25\" height=\"5.333\" fill=\"#C6363C\"/>\n"));
    // A warning sign in the same 25 by 16 size as the flag above, so it can stand where a flag
    // would.
    write(
        "BandieraAlert", 25, 16,
        QStringLiteral("<rect width=\"25\" height=\"16\" fill=\"#FFD21F\"/>\n"
                       "<rect x=\"1\" y=\"1\" width=\"23\" height=\"14\" fill=\"none\" stroke=\"#E0A800\" "
                       "stroke-width=\"1\"/>\n"
                       "<path d=\"M11 3.2C11 2.5 11.6 2 12.5 2C13.4 2 14 2.5 14 3.2L13.5 10C13.45 10.6 13.05 "
                       "10.9 12.5 10.9C11.95 10.9 11.55 10.6 11.5 10Z\" fill=\"#D0021B\"/>\n"
                       "<circle cx=\"12.5\" cy=\"13\" r=\"1.5\" fill=\"#D0021B\"/>\n"));
}

// ---- splash ----------------------------------------------------------------------------------------

void splash() {
    // The picture is built from back to front: sky, stands, lights, towers, pitch, ball, lettering
    // and foot. Each later part may cover earlier ones, so moving a block changes what is visible.
    // All gradients are defined here once and referred to by id further down.
    QString b = QStringLiteral(
        "<defs>\n"
        "<linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
        "<stop offset=\"0\" stop-color=\"#0A1A4A\"/><stop offset=\"0.55\" stop-color=\"#1D4C9C\"/>"
        "<stop offset=\"1\" stop-color=\"#2E6CC2\"/></linearGradient>\n"
        "<linearGradient id=\"pitch\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
        "<stop offset=\"0\" stop-color=\"#2F8F3A\"/><stop offset=\"1\" stop-color=\"#15561F\"/>"
        "</linearGradient>\n"
        "<linearGradient id=\"foot\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
        "<stop offset=\"0\" stop-color=\"#0B1530\"/><stop offset=\"1\" stop-color=\"#050A18\"/>"
        "</linearGradient>\n"
        "<radialGradient id=\"glow\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\">"
        "<stop offset=\"0\" stop-color=\"#FFFFFF\" stop-opacity=\"0.9\"/>"
        "<stop offset=\"0.25\" stop-color=\"#FFF6C8\" stop-opacity=\"0.45\"/>"
        "<stop offset=\"1\" stop-color=\"#FFF6C8\" stop-opacity=\"0\"/></radialGradient>\n"
        "<linearGradient id=\"title\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
        "<stop offset=\"0\" stop-color=\"#FFFFFF\"/><stop offset=\"1\" stop-color=\"#D6E4FF\"/>"
        "</linearGradient>\n"
        "<linearGradient id=\"gold\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
        "<stop offset=\"0\" stop-color=\"#FFE38A\"/><stop offset=\"1\" stop-color=\"#E0A21C\"/>"
        "</linearGradient>\n"
        "<radialGradient id=\"ball\" cx=\"0.38\" cy=\"0.32\" r=\"0.75\">"
        "<stop offset=\"0\" stop-color=\"#FFFFFF\"/><stop offset=\"0.7\" stop-color=\"#E4E4E4\"/>"
        "<stop offset=\"1\" stop-color=\"#9A9A9A\"/></radialGradient>\n"
        "</defs>\n"
        "<rect width=\"286\" height=\"199\" fill=\"url(#sky)\"/>\n");
    // stands: rows of faint lights
    b += QStringLiteral("<path d=\"M0 92L0 70Q143 52 286 70L286 92Z\" fill=\"#0E2454\"/>\n"
                        "<path d=\"M0 100L0 84Q143 70 286 84L286 100Z\" fill=\"#15306A\"/>\n");
    // The lights run from x 3 to 285 in three staggered rows 4 apart, chosen by i % 3. The sine
    // lifts the middle by up to 9 to follow the curved stands: y is 75.7 at i = 0 and 67 at i =
    // 24.
    for (int i = 0; i < 48; ++i) {
        const double x = 3 + i * 6.0;
        const double y = 76 - 9 * std::sin(M_PI * x / 286) + (i % 3) * 4;
        // The opacity takes the values 0.35, 0.6 and 0.85 in turn, which gives a twinkle without
        // random numbers, so each run writes the same file.
        b += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"0.7\" fill=\"#FFE9A8\" fill-opacity=\"%3\"/>\n")
                 .arg(num(x), num(y), num(0.35 + 0.25 * ((i * 7) % 3)));
    }
    // floodlight towers
    for (double x : {22.0, 264.0}) {
        // The mast narrows from 4 units at the ground to 1.6 at the top. The two towers mirror
        // each other, as 264 = 286 - 22.
        b += QStringLiteral("<path d=\"M%1 70L%2 22H%3L%4 70Z\" fill=\"#0A1838\"/>\n")
                 .arg(num(x - 2), num(x - 0.8), num(x + 0.8), num(x + 2));
        b += QStringLiteral("<rect x=\"%1\" y=\"14\" width=\"18\" height=\"9\" rx=\"1\" fill=\"#0A1838\"/>\n")
                 .arg(num(x - 9));
        // Two rows of four lamps, at x offsets -6, -2, 2 and 6, centred in the 18 by 9 box.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c)
                b += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"1.4\" fill=\"#FFF8D8\"/>\n")
                         .arg(num(x - 6 + c * 4), num(16.5 + r * 4));
        // Centred on the middle of the lamp box, 14 + 4.5 = 18.5, and painted after the lamps so
        // that the light spills over them.
        b += QStringLiteral("<circle cx=\"%1\" cy=\"18.5\" r=\"30\" fill=\"url(#glow)\"/>\n").arg(num(x));
    }
    // pitch in perspective
    b += QStringLiteral("<path d=\"M-40 160L40 98H246L326 160Z\" fill=\"url(#pitch)\"/>\n");
    // The field is split into seven bands, and the even ones get a faint white stripe.
    for (int i = 0; i < 7; i += 2) {
        const double t0 = i / 7.0, t1 = (i + 1) / 7.0;
        // Maps t from 0 to 1 onto y 98 to 160, mixing a linear and a squared part so that nearer
        // bands look deeper. Band 0 runs from 98 to 102.3, band 2 from 108.1 to 115.5.
        const double y0 = 98 + 62 * t0 * t0 * 0.6 + 62 * t0 * 0.4,
                     y1 = 98 + 62 * t1 * t1 * 0.6 + 62 * t1 * 0.4;
        // Follows the pitch's left edge, which goes from x 40 at y 98 to x -40 at y 160; at y
        // 108.1 it gives about 26.9. The right side mirrors it as 286 - x. If the pitch outline
        // changes, these numbers must change too.
        const double lx0 = 40 - 80 * (y0 - 98) / 62, lx1 = 40 - 80 * (y1 - 98) / 62;
        b += QStringLiteral("<path d=\"M%1 %2H%3L%4 %5H%6Z\" fill=\"#FFFFFF\" fill-opacity=\"0.06\"/>\n")
                 .arg(num(lx0), num(y0), num(286 - lx0), num(286 - lx1), num(y1), num(lx1));
    }
    // The touchlines start and end outside the picture on purpose; the viewBox clips them, so the
    // field seems to continue past the edges.
    b += QStringLiteral("<g fill=\"none\" stroke=\"#FFFFFF\" stroke-opacity=\"0.75\" stroke-width=\"1\">"
                        "<path d=\"M-20 145L46 101H240L306 145\"/>"
                        "<path d=\"M143 101V160\"/>"
                        "<ellipse cx=\"143\" cy=\"124\" rx=\"30\" ry=\"9\"/>"
                        "<path d=\"M112 101L108 108H178L174 101\"/></g>\n");
    // ball on the centre spot
    b += QStringLiteral(
             "<ellipse cx=\"143\" cy=\"148\" rx=\"11\" ry=\"2.6\" fill=\"#000000\" fill-opacity=\"0.35\"/>\n"
             "<g transform=\"translate(143 137)\">\n") +
         football(0.8) + QStringLiteral("</g>\n");
    // title
    const QString title = textPath(QStringLiteral("ZARVIK"), 40, 143, 54, true);
    // The one outline is placed twice, first as a shadow shifted by (1.5, 2) and then as the
    // gradient-filled title on top.
    b += QStringLiteral(
             "<path d=\"%1\" fill=\"#000000\" fill-opacity=\"0.35\" transform=\"translate(1.5,2)\"/>\n"
             "<path d=\"%1\" fill=\"url(#title)\" stroke=\"#0A1A4A\" stroke-width=\"0.6\"/>\n")
             .arg(title);
    // Shares the centre x 143, half of 286, with the title and the line below it.
    const QString year = textPath(QStringLiteral("2006"), 17, 143, 76, true);
    // The two rules leave a gap from 116 to 170, centred on 143, for the year; a longer text or
    // larger size would need a wider gap.
    b += QStringLiteral("<path d=\"M82 70H116M170 70H204\" stroke=\"#FFD45C\" stroke-width=\"1.2\"/>\n"
                        "<path d=\"%1\" fill=\"url(#gold)\"/>\n")
             .arg(year);
    b += QStringLiteral("<path d=\"%1\" fill=\"#CFE0FF\"/>\n")
             .arg(textPath(QStringLiteral("WORLD CUP COMPANION"), 8, 143, 90, true));
    // dark foot for the captions
    b += QStringLiteral(
        "<rect y=\"158\" width=\"286\" height=\"41\" fill=\"url(#foot)\"/>\n"
        "<rect y=\"157\" width=\"286\" height=\"1.5\" fill=\"#FFD45C\"/>\n"
        "<rect y=\"158.5\" width=\"286\" height=\"1\" fill=\"#000000\" fill-opacity=\"0.4\"/>\n");
    // The foot ends at 158 + 41 = 199, the bottom edge, and was added last so that it hides the
    // end of the pitch, which runs down to 160.
    write("Splash2006", 286, 199, b);
}

// ---- resource list ---------------------------------------------------------------------------------

void resourceList() {
    // Maps catalogue names to flag file names. Keys must match the catalogue letter for letter,
    // including case. A name not listed here is looked for in pictures/art instead, which is how
    // the flags drawn by ownFlags are found.
    const QMap<QString, QString> flagCodes = {
        {"Argentina", "ar"},   {"Belgium", "be"},      {"Brazil", "br"},      {"Cameroon", "cm"},
        {"China", "cn"},       {"CostaRica", "cr"},    {"Croatia", "hr"},     {"CzechRepublic", "cz"},
        {"Denmark", "dk"},     {"Ecuador", "ec"},      {"England", "gb-eng"}, {"France", "fr"},
        {"Germany", "de"},     {"Ireland", "ie"},      {"Italy", "it"},       {"Japan", "jp"},
        {"Mexico", "mx"},      {"Netherlands", "nl"},  {"Nigeria", "ng"},     {"Paraguay", "py"},
        {"Poland", "pl"},      {"Portugal", "pt"},     {"Russia", "ru"},      {"SaudiArabia", "sa"},
        {"Senegal", "sn"},     {"Slovenia", "si"},     {"SouthAfrica", "za"}, {"SouthKorea", "kr"},
        {"Spain", "es"},       {"Sweden", "se"},       {"Switzerland", "ch"}, {"Tunisia", "tn"},
        {"Turkey", "tr"},      {"UnitedStates", "us"}, {"Uruguay", "uy"},     {"Trinidadtobago", "tt"},
        {"CotedIvoire", "ci"}, {"Iran", "ir"},         {"Angola", "ao"},      {"Togo", "tg"},
        {"Australia", "au"},   {"Ghana", "gh"},        {"Ukraine", "ua"},
    };
    // Sits beside the pictures folder because file paths in a .qrc are relative to the .qrc
    // itself.
    QFile f(dir + QStringLiteral("/pictures.qrc"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::exit(1);
    QTextStream s(&f);
    s << "<!DOCTYPE RCC>\n<!-- Generated by tools/make_pictures.cpp: one file per picture, named by ID. -->\n"
      << "<RCC version=\"1.0\">\n<qresource prefix=\"/pictures\">\n";
    // The catalogue decides what is listed, so a picture that is drawn but has no entry there does
    // not get into the resources.
    for (const Pictures::Entry& e : Pictures::entries()) {
        const QString name = QString::fromLatin1(e.name);
        // Flag files must already be in place, since this program does not write them; the art
        // files come from the functions above.
        const QString file = flagCodes.contains(name)
                                 ? QStringLiteral("pictures/flags/%1.svg").arg(flagCodes[name])
                                 : QStringLiteral("pictures/art/%1.svg").arg(name);
        // Stops at an entry without a file, so a mistyped name shows up here with its path rather
        // than later in the resource build.
        if (!QFile::exists(dir + QLatin1Char('/') + file)) {
            std::fprintf(stderr, "missing %s\n", qPrintable(file));
            std::exit(1);
        }
        // The alias makes the picture reachable as :/pictures/<id>.svg whatever the file is
        // called, so files can be renamed without touching code that looks up by ID.
        s << "  <file alias=\"" << e.id << ".svg\">" << file << "</file>\n";
        // The PNG copies come from zarvik_render_pictures; run it after changing any SVG.
        const QString png = QStringLiteral("pictures/png/%1.png").arg(e.id);
        // PNG copies are optional: one that is not there is left out without an error, unlike a
        // missing SVG.
        if (QFile::exists(dir + QLatin1Char('/') + png))
            s << "  <file alias=\"" << e.id << ".png\">" << png << "</file>\n";
    }
    s << "</qresource>\n</RCC>\n";
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before the application object, which picks its platform when created. Offscreen
    // lets the tool run without a display, for example during a build; a platform set by the
    // caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Needed before any font work. Qt also removes the options it recognises from argc and argv,
    // so the argument check comes after it.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <src/ui/assets folder>\n", argv[0]);
        // Status 2 marks a wrong call, while failures with files end with 1.
        return 2;
    }
    dir = QString::fromLocal8Bit(argv[1]);
    // Must run before the first picture that contains text. The result is negative if the font
    // file cannot be loaded, which is not treated as an error.
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    // The current name doubles as the fallback if the loaded file reports no family.
    if (id >= 0)
        fontFamily = QFontDatabase::applicationFontFamilies(id).value(0, fontFamily);
    // write cannot create folders itself. An existing folder is left as it is.
    QDir().mkpath(dir + QStringLiteral("/pictures/art"));
    bracketLines();
    placeLabels();
    // The second argument is the index of the first group: 0 covers A to D and 4 covers E to H.
    groupBackdrop(QStringLiteral("GironiABCD"), 0);
    groupBackdrop(QStringLiteral("GironiEFGH"), 4);
    statisticsGrid();
    groupButtons();
    trophy();
    icons();
    ownFlags();
    splash();
    // Must stay last, because it checks that each listed file exists, including those written by
    // the calls above.
    resourceList();
    return 0;
}
