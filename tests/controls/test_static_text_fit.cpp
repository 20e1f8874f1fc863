// A caption too wide for its box is drawn condensed (then smaller) until it fits; one that fits keeps its
// font.
#include "ui/main_window/app_font.h"
#include "ui/main_window/controls.h"

#include <QFontMetricsF>
#include <QtTest>

// Compares the font that StaticText chooses in drawingFont() with the label's own font() as text,
// width and word wrap vary. The table-driven test builds a new label per row, measures the chosen
// font and then paints once. The other test takes one label through a chain of changes, so each
// step starts from the state the previous one left.
class TestStaticTextFit : public QObject {
    Q_OBJECT
private slots:
    void fitsItsBox_data();
    void fitsItsBox();
    void refitsAfterChanges();
};

void TestStaticTextFit::fitsItsBox_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("px");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("shrinks");
    QTest::newRow("long name, knockout caption") << "Serbia Montenegro" << 11 << true << 100 << true;
    QTest::newRow("long name, statistics row") << "Trinidad & Tobago" << 11 << true << 92 << true;
    QTest::newRow("short name stays") << "Italia" << 11 << true << 100 << false;
    QTest::newRow("far too long: smaller size")
        << "Serbia Montenegro Serbia Montenegro" << 12 << true << 100 << true;
    QTest::newRow("empty") << "" << 12 << false << 10 << false;
}

void TestStaticTextFit::fitsItsBox() {
    QFETCH(QString, text);
    QFETCH(int, px);
    QFETCH(bool, bold);
    QFETCH(int, width);
    QFETCH(bool, shrinks);
    StaticText label;
    label.setFont(appFont(px, bold));
    label.setGeometry(0, 0, width, 16);
    label.setText(text);
    const QFont drawn = label.drawingFont();
    // The column asks for a different font when true and for an equal one when false, so needless
    // condensing fails as well.
    QCOMPARE(drawn != label.font(), shrinks);
    if (!text.isEmpty()) {
        QVERIFY(QFontMetricsF(drawn).horizontalAdvance(text) <= width);
        // Only as much as needed: no wider setting would fit as well.
        if (shrinks && drawn.pixelSize() == label.font().pixelSize()) {
            // With the pixel size unchanged, the width was gained by stretch, a percentage. If 85
            // was chosen, 88 must already overflow the box. Rows that fell to a smaller size skip
            // this.
            QFont wider = drawn;
            wider.setStretch(drawn.stretch() + 3);
            QVERIFY(QFontMetricsF(wider).horizontalAdvance(text) > width);
        }
    }
    // Painting uses the same font without complaint.
    QImage img(width, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    label.render(&img);
}

void TestStaticTextFit::refitsAfterChanges() {
    StaticText label;
    label.setFont(appFont(11, true));
    label.setGeometry(0, 0, 100, 16);
    label.setText(QStringLiteral("Serbia Montenegro"));
    QVERIFY(label.drawingFont() != label.font());
    label.setText(QStringLiteral("Italia"));
    QCOMPARE(label.drawingFont(), label.font());
    label.setText(QStringLiteral("Serbia Montenegro"));
    // Only the width changes here, so a fit kept from the 100-pixel box would show.
    label.resize(300, 16);
    QCOMPARE(label.drawingFont(), label.font());
    // The caption overflowed 100 pixels on one line, yet at 40 it keeps its font because wrapping
    // is on.
    label.setWordWrap(true);
    label.resize(40, 40);
    QCOMPARE(label.drawingFont(), label.font());
}

QTEST_MAIN(TestStaticTextFit)
#include "test_static_text_fit.moc"
