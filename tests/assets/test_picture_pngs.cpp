// The PNG copies the program loads must match their SVG sources: a stale copy (SVG changed, renderer
// not run) shows here.
#include "ui/assets/picture_catalogue.h"

#include <QFile>
#include <QtTest>

// Redraws each picture of the catalogue from its SVG resource and compares it pixel by pixel with
// the PNG stored under the same id. The data method makes one row per entry and passes on only its
// index, from which the test looks the entry up again. Both sizes must match the entry's before
// the pixel loop, because the loop takes its bounds from the entry.
class TestPicturePngs : public QObject {
    Q_OBJECT
private slots:
    void pngMatchesSvg_data() {
        QTest::addColumn<int>("index");
        const auto& all = Pictures::entries();
        for (int i = 0; i < int(all.size()); ++i)
            QTest::newRow(all[size_t(i)].name) << i;
    }
    void pngMatchesSvg() {
        QFETCH(int, index);
        const Pictures::Entry& e = Pictures::entries()[size_t(index)];
        Pictures::get(QString::fromLatin1(e.name)); // registers the resources
        QFile svg(QStringLiteral(":/pictures/%1.svg").arg(e.id));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QImage drawn = Pictures::renderSvg(e, svg.readAll()).convertToFormat(QImage::Format_ARGB32);
        const QImage png =
            QImage(QStringLiteral(":/pictures/%1.png").arg(e.id)).convertToFormat(QImage::Format_ARGB32);
        // A PNG that fails to load gives a null image of size 0x0, so it stops here instead of
        // being read through invalid scan lines.
        QCOMPARE(png.size(), e.size);
        QCOMPARE(drawn.size(), e.size);
        // Premultiplied edges may round by a step or two, nothing more.
        int worst = 0;
        for (int y = 0; y < e.size.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(png.constScanLine(y));
            for (int x = 0; x < e.size.width(); ++x) {
                // Colour under zero alpha is invisible and may differ freely. With alpha 0 on one
                // side and 10 on the other the pixel still counts, and gives at least 10.
                if (qAlpha(a[x]) == 0 && qAlpha(b[x]) == 0)
                    continue;
                worst =
                    std::max({worst, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                              std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
            }
        }
        QVERIFY2(worst <= 3, qPrintable(QStringLiteral("largest channel difference %1").arg(worst)));
    }
};

QTEST_MAIN(TestPicturePngs)
#include "test_picture_pngs.moc"
