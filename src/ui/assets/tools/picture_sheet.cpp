// Writes a contact sheet of every catalogue picture, plus previews of the pictures in their window places,
// so the artwork can be checked by eye. Usage: zarvik_picture_sheet <out.png> [zoom]
#include "ui/assets/picture_catalogue.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

// Paints squares of 8 pixels whose colour follows the parity of column plus row: offset (8, 0)
// gives 1 and grey, offset (8, 8) gives 2 and pink. The clip trims squares that would stick out of
// the rectangle.
void checker(QPainter& p, const QRect& r) {
    p.save();
    p.setClipRect(r);
    for (int y = r.top(); y < r.bottom(); y += 8)
        for (int x = r.left(); x < r.right(); x += 8)
            p.fillRect(x, y, 8, 8,
                       ((x - r.left()) / 8 + (y - r.top()) / 8) % 2 ? QColor(0xCC, 0xCC, 0xCC)
                                                                    : QColor(0xF0, 0x80, 0xF0));
    p.restore();
}

void line(QPainter& p, int x1, int y1, int x2, int y2) {
    p.drawLine(x1, y1, x2, y2);
}

// The knockout page's boxes and lines, with the connector pictures over them.
void knockoutPreview(QPainter& p, const QPoint& at) {
    p.save();
    p.translate(at);
    // The whole page is painted first because main() passes an image whose pixels are not yet set.
    p.fillRect(0, 0, 593, 462, Qt::white);
    // Here y is the top of the first team row, not of the box: the bar starts 12 pixels above it
    // and the frame ends 38 below. The two rows are 19 pixels high, with a 16-pixel cell at the
    // right end of both.
    auto box = [&](int x, int y, const QColor& bar) {
        p.fillRect(x, y - 12, 156, 13, bar);
        p.setPen(Qt::black);
        line(p, x, y - 4, x, y + 38);
        line(p, x, y + 38, x + 154, y + 38);
        line(p, x, y + 19, x + 140, y + 19);
        p.fillRect(x + 140, y, 16, 19, QColor(0xF4, 0xF4, 0xF4));
        p.fillRect(x + 140, y + 19, 16, 19, QColor(0xF4, 0xF4, 0xF4));
        for (int r = 0; r < 2; ++r) {
            if (const QPixmap* f = Pictures::Italy())
                p.drawPixmap(x + 6, y + 2 + 19 * r, *f);
            p.drawText(x + 37, y + 14 + 20 * r, QStringLiteral("Team"));
        }
    };
    // The step between boxes doubles from column to column while their number halves: 8 boxes 52
    // apart, 4 boxes 104 apart, 2 boxes 208 apart.
    for (int m = 0; m < 8; ++m)
        box(25, 51 + 52 * m, QColor(0x52, 0x7C, 0xDD));
    for (int m = 0; m < 4; ++m)
        box(200, 71 + 104 * m, QColor(0x36, 0x57, 0xD1));
    for (int m = 0; m < 2; ++m)
        box(375, 89 + 208 * m, QColor(0x2F, 0x40, 0xD8));
    // These two frames are written out because box() does not fit them. The yellow one is 180
    // pixels wide instead of 156; the grey one matches a box at x 418, y 235, but without flags,
    // names or end cells.
    p.fillRect(407, 145, 180, 17, QColor(0xFF, 0xEA, 0x05));
    p.setPen(Qt::black);
    line(p, 407, 158, 407, 207);
    line(p, 408, 207, 585, 207);
    line(p, 407, 184, 586, 184);
    line(p, 586, 158, 586, 207);
    p.fillRect(418, 223, 156, 13, QColor(0xDD, 0xDD, 0xDD));
    line(p, 418, 231, 418, 273);
    line(p, 418, 273, 572, 273);
    line(p, 418, 254, 571, 254);
    // The connectors come after the boxes so that they lie on top. A picture that cannot be loaded
    // is skipped and the rest of the page is still drawn.
    if (const QPixmap* c = Pictures::LineeOttaviQuarti())
        p.drawPixmap(181, 39, *c);
    if (const QPixmap* c = Pictures::LineeQuartiSemiFinali())
        p.drawPixmap(356, 59, *c);
    if (const QPixmap* c = Pictures::LineeSemiFinaleFinale())
        p.drawPixmap(392, 128, *c);
    if (const QPixmap* c = Pictures::CoppadelMondo())
        p.drawPixmap(384, 364, *c);
    if (const QPixmap* c = Pictures::etichettegironiottavi())
        p.drawPixmap(2, 39, *c);
    if (const QPixmap* c = Pictures::TimeZoneWIN())
        p.drawPixmap(547 + 3, 33 + 2, *c);
    p.restore();
}

// The statistics page's backdrops with header bars and sample rows.
void statisticsPreview(QPainter& p, const QPoint& at) {
    p.save();
    p.translate(at);
    p.fillRect(0, 0, 593, 462, Qt::white);
    const char* flags[] = {"Germany", "CostaRica", "Poland", "Ecuador"};
    // The page is two equal halves; dx moves the second one 296 pixels to the right.
    for (int h = 0; h < 2; ++h) {
        const int dx = 296 * h;
        if (const QPixmap* b = Pictures::get(h ? QStringLiteral("GironiEFGH") : QStringLiteral("GironiABCD")))
            p.drawPixmap(2 + dx, 55, *b);
        // The grid starts where the group picture ends, 2 + 132 = 134. Both are 321 high, so from
        // 55 they reach 376, where the closing line is drawn.
        if (const QPixmap* g = Pictures::GrigliaStatistiche())
            p.drawPixmap(134 + dx, 55, *g);
        p.fillRect(2 + dx, 38, 292, 18, QColor(0x2F, 0x40, 0xD8));
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        // The positions are listed rather than calculated because the gaps differ, here between 22
        // and 24 pixels. The header texts, separators and value columns have their own lists, and
        // the loops over seven columns rely on seven entries.
        const int heads[] = {135, 157, 180, 203, 226, 249, 273};
        const char* texts[] = {"Pt", "M", "W", "D", "L", "GF", "GA"};
        p.drawText(QRect(9 + dx, 39, 120, 16), Qt::AlignCenter, QStringLiteral("Team"));
        for (int c = 0; c < 7; ++c)
            p.drawText(QRect(heads[c] + dx, 39, 19, 16), Qt::AlignCenter, QLatin1String(texts[c]));
        p.setPen(Qt::black);
        const int lines[] = {134, 156, 178, 201, 224, 247, 270};
        for (int x : lines)
            line(p, x + dx, 39, x + dx, 54);
        line(p, 2 + dx, 38, 293 + dx, 38);
        line(p, 2 + dx, 54, 293 + dx, 54);
        line(p, 2 + dx, 376, 293 + dx, 376);
        const int cols[] = {135, 158, 181, 204, 226, 249, 272};
        // Sixteen rows 20 pixels apart run from 58 to 358, so the last 16-pixel flag ends above
        // the line at 376. The four flags repeat through the rows.
        for (int r = 0; r < 16; ++r) {
            const int top = 58 + 20 * r;
            if (const QPixmap* fl = Pictures::get(QLatin1String(flags[r % 4])))
                p.drawPixmap(5 + dx, top, *fl);
            f.setPixelSize(11);
            p.setFont(f);
            p.drawText(QRect(34 + dx, top, 100, 16), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("Team %1").arg(r + 16 * h));
            f.setPixelSize(12);
            f.setBold(false);
            p.setFont(f);
            // Sample digits that vary by row and column; the remainder keeps them to one
            // character, so row 9, column 3 shows 2.
            for (int c = 0; c < 7; ++c)
                p.drawText(QRect(cols[c] + dx, top, 19, 16), Qt::AlignCenter, QString::number((r + c) % 10));
            // Names are bold and values are not, so bold is switched back on for the next row's
            // name.
            f.setBold(true);
        }
    }
    // Group buttons as on the groups page, group C active.
    for (int i = 0; i < 8; ++i) {
        // Builds the catalogue name from the group letter and a suffix: i = 0 gives AN, i = 2
        // gives CP.
        const QString name = QString(QChar('A' + i)) + (i == 2 ? QStringLiteral("P") : QStringLiteral("N"));
        if (const QPixmap* b = Pictures::get(name))
            p.drawPixmap(30 + 55 * i, 390, *b);
    }
    if (const QPixmap* d = Pictures::logopaypalcombo())
        p.drawPixmap(480, 392, *d);
    if (const QPixmap* b = Pictures::Pallone())
        p.drawPixmap(550, 400, *b);
    p.restore();
}

} // namespace

// Writes <prefix>-sheet.png (every picture, zoomed, over a checkerboard that shows transparency),
// <prefix>-knockout.png and <prefix>-statistics.png (the pictures in their window places).
int main(int argc, char** argv) {
    // Must happen before the application object is created, since that is when Qt picks its
    // platform plugin. A value already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <out prefix> [zoom] [first] [count]\n", argv[0]);
        return 2;
    }
    const QString prefix = QString::fromLocal8Bit(argv[1]);
    const int zoom = argc > 2 ? QByteArray(argv[2]).toInt() : 2;
    const auto& all = Pictures::entries();
    const size_t first = argc > 3 ? size_t(QByteArray(argv[3]).toInt()) : 0;
    // The range is half open and cut at the end of the catalogue: with 76 pictures, first 70 and
    // count 10 give 70 to 75.
    const size_t last =
        std::min(all.size(), argc > 4 ? first + size_t(QByteArray(argv[4]).toInt()) : all.size());
    const int cols = int(std::min<size_t>(6, last - first));
    int cellW = 0, cellH = 0;
    // A first pass finds the largest zoomed picture so that the cells can share one size. The
    // extra 30 pixels of height hold the caption and a gap.
    for (size_t i = first; i < last; ++i) {
        cellW = std::max(cellW, all[i].size.width() * zoom + 10);
        cellH = std::max(cellH, all[i].size.height() * zoom + 30);
    }
    // Keeps room for the caption under small pictures: a flag 25 wide at zoom 2 would otherwise
    // ask for only 60.
    cellW = std::max(cellW, 170);
    // Rounds up so a partly filled last row still gets space: 76 pictures in 6 columns give 81 / 6
    // = 13 rows.
    const int rows = int((last - first + cols - 1) / cols);
    QImage img(cellW * cols + 10, cellH * rows + 10, QImage::Format_RGB32);
    img.fill(QColor(0x44, 0x44, 0x44));
    QPainter p(&img);
    QFont f = p.font();
    f.setPixelSize(11);
    p.setFont(f);
    for (size_t i = first; i < last; ++i) {
        const Pictures::Entry& e = all[i];
        // The remainder gives the column and the quotient the row, counted from first: the eighth
        // picture shown, offset 7, lands in column 1, row 1 of a six-column sheet.
        const int x = 5 + int((i - first) % cols) * cellW, y = 5 + int((i - first) / cols) * cellH;
        p.setPen(Qt::white);
        p.drawText(x, y + 12,
                   QStringLiteral("%1 %2 %3x%4%5")
                       .arg(QLatin1String(e.name))
                       .arg(e.id)
                       .arg(e.size.width())
                       .arg(e.size.height())
                       .arg(e.transparent ? QStringLiteral(" T") : QString()));
        const QPixmap* pm = Pictures::get(QLatin1String(e.name));
        if (!pm) {
            p.drawText(x, y + 30, QStringLiteral("MISSING"));
            continue;
        }
        // Sized from the loaded pixmap, 18 pixels below the cell top to clear the caption. The
        // checkerboard goes down first so that it shows through transparent parts.
        const QRect target(x, y + 18, pm->width() * zoom, pm->height() * zoom);
        checker(p, target);
        p.drawPixmap(target, *pm);
    }
    // Painting has to be finished before the image is saved.
    p.end();
    bool ok = img.save(prefix + QStringLiteral("-sheet.png"));
    for (int page = 0; page < 2; ++page) {
        QImage w(593 * zoom, 462 * zoom, QImage::Format_RGB32);
        QPainter wp(&w);
        // The previews draw in unzoomed page pixels of 593 by 462; this scale enlarges them to
        // fill the image.
        wp.scale(zoom, zoom);
        if (page == 0)
            knockoutPreview(wp, QPoint(0, 0));
        else
            statisticsPreview(wp, QPoint(0, 0));
        wp.end();
        // The save stands to the left of && so that it runs even when an earlier one failed, while
        // ok still remembers that failure.
        ok = w.save(prefix + (page ? QStringLiteral("-statistics.png") : QStringLiteral("-knockout.png"))) &&
             ok;
    }
    return ok ? 0 : 1;
}
