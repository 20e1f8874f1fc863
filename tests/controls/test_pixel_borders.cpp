// The one-pixel borders of the fields, boxes and swatches and the level and upright lines show every edge
// at a fractional scale, wherever the control stands on the device pixels; at scale 1 they are drawn as
// before. The colours expected are those the control draws at scale 1.
#include "ui/main_window/controls.h"

#include <QtTest>
#include <cmath>

namespace {

enum class Kind { Field, FieldWithEditor, Box, TwoColourBox, UprightLine, LevelLine };

// A control on a white host, at a logical position; rendered as a window of that scale draws it.
struct Scene {
    QWidget host;
    QWidget* control = nullptr;

    Scene(Kind kind, const QPoint& at) {
        host.resize(120, 80);
        QPalette pal = host.palette();
        pal.setColor(QPalette::Window, Qt::white);
        host.setPalette(pal);
        host.setAutoFillBackground(true);
        switch (kind) {
        case Kind::Field:
        case Kind::FieldWithEditor: {
            auto* field = new EditField(&host);
            field->setGeometry(QRect(at, QSize(16, 20)));
            if (kind == Kind::FieldWithEditor)
                field->editor();
            control = field;
            break;
        }
        case Kind::Box:
        case Kind::TwoColourBox: {
            auto* box = new RectangleControl(&host);
            box->setGeometry(QRect(at, QSize(25, 16)));
            box->setFillColor(QColor(0xFF, 0xE5, 0xDB));
            if (kind == Kind::Box)
                box->setBorder(1, Qt::black, QColor());
            else
                box->setBorder(1, QColor(0xC0, 0, 0), QColor(0, 0, 0xC0));
            control = box;
            break;
        }
        case Kind::UprightLine:
        case Kind::LevelLine: {
            auto* line = new LineControl(&host);
            if (kind == Kind::UprightLine)
                line->setEndPoints(at.x(), at.y(), at.x(), at.y() + 40);
            else
                line->setEndPoints(at.x(), at.y(), at.x() + 40, at.y());
            control = line;
            break;
        }
        }
    }

    QImage render(qreal scale) {
        QImage image((QSizeF(host.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        host.render(&image);
        return image;
    }
};

// Device rows or columns within one pixel of a logical edge, on the control's side of it.
QList<int> near(qreal logical, qreal scale, int inward) {
    const int at = int(std::floor(logical * scale));
    return {at, at + inward};
}

// One of the columns (or rows) holds the colour along the whole middle of the edge.
bool edgeShows(const QImage& image, bool column, const QList<int>& candidates, int from, int to, QRgb color) {
    for (int c : candidates) {
        bool whole = from <= to;
        for (int k = from; k <= to && whole; ++k) {
            const QPoint px = column ? QPoint(c, k) : QPoint(k, c);
            whole = image.rect().contains(px) && image.pixel(px) == color;
        }
        if (whole)
            return true;
    }
    return false;
}

} // namespace

class TestPixelBorders : public QObject {
    Q_OBJECT
private slots:
    void everyEdgeShows_data();
    void everyEdgeShows();
};

void TestPixelBorders::everyEdgeShows_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPoint>("at");
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::Field, "field"},
        {Kind::FieldWithEditor, "field being edited"},
        {Kind::Box, "box"},
        {Kind::TwoColourBox, "two-colour box"},
        {Kind::UprightLine, "upright line"},
        {Kind::LevelLine, "level line"},
    };
    // Four positions in a row meet every phase of the device grid at 1.25 and 1.75, and both at 1.5.
    for (const auto& [kind, name] : kinds)
        for (qreal scale : {1.25, 1.5, 1.75})
            for (int k = 0; k < 4; ++k)
                QTest::addRow("%s at %g, +%d", name, scale, k)
                    << int(kind) << scale << QPoint(33 + k, 21 + k);
}

void TestPixelBorders::everyEdgeShows() {
    QFETCH(int, kind);
    QFETCH(qreal, scale);
    QFETCH(QPoint, at);
    Scene scene(Kind(kind), at);
    const QRect r = scene.control->geometry();
    const QImage plain = scene.render(1);
    const QImage image = scene.render(scale);
    const QRgb topLeft = plain.pixel(r.topLeft());
    const QRgb bottomRight = plain.pixel(r.bottomRight());
    QVERIFY(topLeft != qRgb(255, 255, 255));

    // The middle of each edge, in device pixels, clear of the corners and of the edges across.
    const qreal x1 = r.left(), x2 = r.left() + r.width(), y1 = r.top(), y2 = r.top() + r.height();
    const int left = int(std::ceil(x1 * scale)) + 1, right = int(std::floor(x2 * scale)) - 2;
    const int top = int(std::ceil(y1 * scale)) + 1, bottom = int(std::floor(y2 * scale)) - 2;
    if (Kind(kind) == Kind::UprightLine) {
        QVERIFY(edgeShows(image, true, near(x1, scale, 1), top, bottom, topLeft));
        return;
    }
    if (Kind(kind) == Kind::LevelLine) {
        QVERIFY(edgeShows(image, false, near(y1, scale, 1), left, right, topLeft));
        return;
    }
    QVERIFY2(edgeShows(image, true, near(x1, scale, 1), top, bottom, topLeft), "left edge");
    QVERIFY2(edgeShows(image, false, near(y1, scale, 1), left, right, topLeft), "top edge");
    QVERIFY2(edgeShows(image, true, near(x2, scale, -1), top, bottom, bottomRight), "right edge");
    QVERIFY2(edgeShows(image, false, near(y2, scale, -1), left, right, bottomRight), "bottom edge");
}

QTEST_MAIN(TestPixelBorders)
#include "test_pixel_borders.moc"
