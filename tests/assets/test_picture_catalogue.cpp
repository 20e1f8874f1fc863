/*
 * Checks the picture catalogue against an expected list of names, IDs, transparency and sizes,
 * then checks how pictures are loaded, cached and drawn. Data slots feed rows to the test slots,
 * which ask Pictures for a pixmap by name and look at its pointer, its cache key or its pixels.
 * The cache, the resource root and the read counter belong to Pictures and outlive a single test.
 * Tests that replace a resource or count its loading therefore hold a FreshEntry, and compare the
 * counter with a value taken beforehand. An entry has to be forgotten before a changed root can
 * affect it, since a cached picture is not read again.
 */
#include "ui/assets/picture_catalogue.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

namespace {

// One expected picture. The size is in pixels, and transparent says whether the pixmap must have
// an alpha channel or be solid throughout.
struct Listed {
    const char* name;
    int id;
    bool transparent;
    int w, h;
};

// The catalogue as the program's picture list fixes it, written out independently of the header.
const Listed listed[] = {
    {"CoppadelMondo", 169, false, 42, 83},
    {"GironiABCD", 170, false, 132, 321},
    {"GironiEFGH", 171, false, 132, 321},
    {"GrigliaStatistiche", 172, false, 160, 321},
    {"InternetBig", 173, true, 32, 32},
    {"LineeOttaviQuarti", 174, true, 19, 416},
    {"LineeQuartiSemiFinali", 175, true, 19, 364},
    {"LineeSemiFinaleFinale", 176, true, 15, 157},
    {"Pallone", 178, true, 15, 15},
    {"SystemAlert", 179, true, 32, 32},
    {"TimeZoneWIN", 182, true, 16, 16},
    {"WorldTimer", 183, true, 32, 32},
    {"Splash2006", 232, false, 286, 199},
    {"logopaypalcombo", 249, false, 60, 38},
    {"etichettegironiottavi", 250, true, 20, 414},
    {"AN", 248, false, 48, 32},
    {"AP", 242, false, 48, 32},
    {"BN", 236, false, 48, 32},
    {"BP", 246, false, 48, 32},
    {"CN", 233, false, 48, 32},
    {"CP", 239, false, 48, 32},
    {"DN", 247, false, 48, 32},
    {"DP", 234, false, 48, 32},
    {"EN", 237, false, 48, 32},
    {"EP", 235, false, 48, 32},
    {"FN", 243, false, 48, 32},
    {"FP", 238, false, 48, 32},
    {"GN", 241, false, 48, 32},
    {"GP", 245, false, 48, 32},
    {"HN", 244, false, 48, 32},
    {"HP", 240, false, 48, 32},
    {"Argentina", 184, false, 25, 16},
    {"BandieraAlert", 185, false, 25, 16},
    {"Belgium", 186, false, 25, 16},
    {"Brazil", 187, false, 25, 16},
    {"Cameroon", 189, false, 25, 16},
    {"China", 190, false, 25, 16},
    {"CostaRica", 191, false, 25, 16},
    {"Croatia", 192, false, 25, 16},
    {"CzechRepublic", 193, false, 25, 16},
    {"Denmark", 194, false, 25, 16},
    {"Ecuador", 195, false, 25, 16},
    {"England", 196, false, 25, 16},
    {"France", 197, false, 25, 16},
    {"Germany", 198, false, 25, 16},
    {"Ireland", 200, false, 25, 16},
    {"Italy", 201, false, 25, 16},
    {"Japan", 202, false, 25, 16},
    {"Mexico", 204, false, 25, 16},
    {"Netherlands", 205, false, 25, 16},
    {"Nigeria", 206, false, 25, 16},
    {"Paraguay", 207, false, 25, 16},
    {"Poland", 208, false, 25, 16},
    {"Portugal", 209, false, 25, 16},
    {"Russia", 210, false, 25, 16},
    {"SaudiArabia", 211, false, 25, 16},
    {"Senegal", 212, false, 25, 16},
    {"Slovenia", 213, false, 25, 16},
    {"SouthAfrica", 214, false, 25, 16},
    {"SouthKorea", 215, false, 25, 16},
    {"Spain", 216, false, 25, 16},
    {"Sweden", 217, false, 25, 16},
    {"Switzerland", 218, false, 25, 16},
    {"Tunisia", 219, false, 25, 16},
    {"Turkey", 220, false, 25, 16},
    {"UnitedStates", 221, false, 25, 16},
    {"Uruguay", 222, false, 25, 16},
    {"Trinidadtobago", 223, false, 25, 16},
    {"CotedIvoire", 224, false, 25, 16},
    {"SerbiaMontenegro", 225, false, 25, 16},
    {"Iran", 226, false, 25, 16},
    {"Angola", 227, false, 25, 16},
    {"Togo", 228, false, 25, 16},
    {"Australia", 229, false, 25, 16},
    {"Ghana", 230, false, 25, 16},
    {"Ukraine", 231, false, 25, 16},
};

using Accessor = const QPixmap* (*)();

// Brings opaque and transparent pictures into one format with plain, non-premultiplied colours, so
// that single pixels and whole images can be compared directly.
QImage argb(const QPixmap& pm) {
    return pm.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The tolerance applies to each colour channel by itself, while alpha must match exactly. With
// tolerance 20 an expected green of 0x92 (146) accepts 126 to 166, but a half-transparent pixel of
// the right colour still fails against a solid one.
bool near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance && qAlpha(a) == qAlpha(b);
}

// The file is closed when f leaves scope, so its bytes are on disk before the caller asks Pictures
// to read them.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Makes the test independent of what other tests loaded before.
struct FreshEntry {
    // Kept as a copy, because the destructor needs the same name again to drop the entry.
    QString name;
    explicit FreshEntry(const QString& n) : name(n) { Pictures::Testing::forget(name); }
    // Runs on every way out of the test, including the early return of a failed QVERIFY, so a
    // picture loaded from a temporary folder does not stay cached for later tests.
    ~FreshEntry() {
        Pictures::Testing::setResourceRoot(QString());
        Pictures::Testing::forget(name);
    }
};

} // namespace

// Qt Test calls each slot ending in _data first and then runs the slot of the same name once for
// every row, so a FreshEntry inside a test is made anew for each row.
class TestPictureCatalogue : public QObject {
    Q_OBJECT
private slots:
    void catalogueShape() {
        // everyEntry walks only the expected list, so a surplus picture in the catalogue would be
        // noticed here, by the count.
        QCOMPARE(Pictures::entries().size(), std::size(listed));
        std::set<int> ids;
        for (const Pictures::Entry& e : Pictures::entries()) {
            // insert reports false in second when the ID is already in the set, and the message
            // then names the later of the two entries.
            QVERIFY2(ids.insert(e.id).second, e.name);
            QVERIFY(e.id >= 169 && e.id <= 250);
        }
        // The range 169 to 250 has 82 IDs. Without these six gaps 76 remain, which is the number
        // of rows in the expected list, so together with the checks above every other ID must be
        // in use exactly once.
        for (int unused : {177, 180, 181, 188, 199, 203})
            QVERIFY(!ids.count(unused));
    }

    // QFETCH finds a column by its name and type, so the declarations here must agree with the
    // fetches in everyEntry.
    void everyEntry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<QSize>("size");
        for (const Listed& l : listed)
            QTest::newRow(l.name) << QString::fromLatin1(l.name) << l.id << l.transparent << QSize(l.w, l.h);
    }
    void everyEntry() {
        QFETCH(QString, name);
        QFETCH(int, id);
        QFETCH(bool, transparent);
        QFETCH(QSize, size);
        // Checked before the picture is fetched, so that a wrong ID is reported as such and not as
        // a wrong size or a missing picture.
        QCOMPARE(Pictures::Detail::resourceId(name), id);
        const QPixmap* pm = Pictures::get(name);
        QVERIFY(pm);
        QCOMPARE(pm->size(), size);
        QCOMPARE(pm->hasAlphaChannel(), transparent);

        const QImage img = argb(*pm);
        // Counts fully transparent and fully opaque pixels. Partly transparent ones, as on
        // smoothed edges, fall in neither count, which is why a transparent picture is not
        // required to add up to its whole area.
        int clear = 0, solid = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const int a = qAlpha(img.pixel(x, y));
                clear += a == 0;
                solid += a == 255;
            }
        if (transparent) {
            QVERIFY2(clear > 0, "the background must show through");
            QVERIFY2(solid > 0, "something must be drawn");
        } else {
            // Every single pixel must be solid: for a flag of 25 by 16 that is 400.
            QCOMPARE(solid, img.width() * img.height());
        }
        // A transparent picture never keeps a pure white pixel: white is never drawn.
        if (transparent) {
            // Both loops stop at the first hit. Only fully opaque white counts; a white pixel with
            // lower alpha passes.
            bool white = false;
            for (int y = 0; y < img.height() && !white; ++y)
                for (int x = 0; x < img.width() && !white; ++x)
                    white = img.pixel(x, y) == 0xFFFFFFFFu;
            QVERIFY(!white);
        }
    }

    // Each named accessor hands out the catalogue's own picture of that name.
    void namedAccessors_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<quintptr>("accessor");
// Applied to each catalogue entry, it uses only the name, both as row title and as function; the
// other parameters are there because the list passes five values. The static_cast makes the build
// fail if an accessor has another signature, and the address travels as an integer because a test
// column needs a type Qt's meta-type system knows.
#define ZARVIK_TEST_ROW(n, id, t, w, h)                                                                      \
    QTest::newRow(#n) << QStringLiteral(#n) << quintptr(static_cast<Accessor>(&Pictures::n));
        ZARVIK_PICTURES(ZARVIK_TEST_ROW)
#undef ZARVIK_TEST_ROW
    }
    void namedAccessors() {
        QFETCH(QString, name);
        QFETCH(quintptr, accessor);
        // Cast back to exactly the type it was stored from, which is what makes the call valid.
        const QPixmap* viaAccessor = reinterpret_cast<Accessor>(accessor)();
        QVERIFY(viaAccessor);
        // Compares pointers, not pixels: the accessor must return the very object that the lookup
        // by name returns.
        QCOMPARE(viaAccessor, Pictures::get(name));
    }

    void cachedOnce_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("transparent icon") << "SystemAlert";
        QTest::newRow("opaque flag") << "Brazil";
        QTest::newRow("splash") << "Splash2006";
    }
    void cachedOnce() {
        QFETCH(QString, name);
        FreshEntry fresh(name);
        // The counter also includes reads made by earlier tests, so only the difference from this
        // value means anything.
        const int before = Pictures::Testing::readCount();
        const QPixmap* first = Pictures::get(name);
        QVERIFY(first);
        QCOMPARE(Pictures::Testing::readCount(), before + 1);
        // The key changes when a pixmap's content is replaced, so it reveals a reload even if the
        // new picture sits at the same address.
        const qint64 key = first->cacheKey();
        for (int i = 0; i < 3; ++i) {
            const QPixmap* again = Pictures::get(name);
            QCOMPARE(again, first);
            QCOMPARE(again->cacheKey(), key);
        }
        QCOMPARE(Pictures::Testing::readCount(), before + 1);
    }

    // A missing or unreadable resource gives no picture, caches nothing, and is tried again next time.
    void missingResource_data() {
        // With an empty brokenFile nothing is written and the folder has no such resource. The
        // last row instead leaves a 169.svg that exists but cannot be parsed.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("brokenFile");
        QTest::newRow("absent, transparent") << "LineeOttaviQuarti" << QByteArray();
        QTest::newRow("absent, opaque") << "Italy" << QByteArray();
        QTest::newRow("not an svg") << "CoppadelMondo" << QByteArray("<svg broken");
    }
    void missingResource() {
        QFETCH(QString, name);
        QFETCH(QByteArray, brokenFile);
        FreshEntry fresh(name);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file =
            dir.filePath(QString::number(Pictures::Detail::resourceId(name)) + QStringLiteral(".svg"));
        if (!brokenFile.isEmpty())
            writeFile(file, brokenFile);
        // Comes after FreshEntry has dropped the picture; a cached one would be returned without a
        // look at this folder.
        Pictures::Testing::setResourceRoot(dir.path());

        const int before = Pictures::Testing::readCount();
        QVERIFY(!Pictures::get(name));
        QVERIFY(!Pictures::get(name));
        // Two failed calls make two reads. If the first failure were remembered, the difference
        // would be 1.
        QCOMPARE(Pictures::Testing::readCount(), before + 2);

        // Once the resource is there, the next call finds it and keeps it.
        QFile::remove(file);
        // QFile::copy refuses to overwrite, so the broken file has to be gone first. The source is
        // the built-in resource by its full path, which the changed root does not affect.
        QVERIFY(
            QFile::copy(QStringLiteral(":/pictures/%1.svg").arg(Pictures::Detail::resourceId(name)), file));
        const QPixmap* found = Pictures::get(name);
        QVERIFY(found);
        QCOMPARE(Pictures::get(name), found);
        // The third read is the successful one; the repeated call just above must add none.
        QCOMPARE(Pictures::Testing::readCount(), before + 3);
    }

    void unknownNames_data() {
        QTest::addColumn<QString>("name");
        // Near misses of real names: lookup must be exact in case and blanks, and must not accept
        // an ID, although 184 belongs to Argentina.
        QTest::newRow("empty") << "";
        QTest::newRow("other case") << "italy";
        QTest::newRow("language code lower case") << "en";
        QTest::newRow("trailing blank") << "Argentina ";
        QTest::newRow("resource ID as name") << "184";
        QTest::newRow("Italian team name") << "Italia";
    }
    void unknownNames() {
        QFETCH(QString, name);
        const int before = Pictures::Testing::readCount();
        QVERIFY(!Pictures::get(name));
        QCOMPARE(Pictures::Detail::resourceId(name), 0);
        // An unknown name has ID 0 and must be turned down before any resource is read, unlike a
        // known name whose resource is missing.
        QCOMPARE(Pictures::Testing::readCount(), before);
    }

    // White parts of a transparent picture are not drawn; other colours and opaque pictures keep them.
    void whiteIsNotDrawn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whiteDropped");
        QTest::newRow("transparent") << "InternetBig" << true;
        QTest::newRow("opaque") << "GironiABCD" << false;
    }
    void whiteIsNotDrawn() {
        QFETCH(QString, name);
        QFETCH(bool, whiteDropped);
        FreshEntry fresh(name);
        QTemporaryDir dir;
        const QSize size = Pictures::get(name)->size();
        Pictures::Testing::forget(name);
        // A white area with its left half painted red. Each arg call fills every place with its
        // number, so one width serves both the drawing and the rectangle. For InternetBig, 32 by
        // 32, red covers columns 0 to 15 and the pixel tested later at 30, 30 is white.
        writeFile(dir.filePath(QString::number(Pictures::Detail::resourceId(name)) + QStringLiteral(".svg")),
                  QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                                 "<rect width=\"%1\" height=\"%2\" fill=\"#FFFFFF\"/>"
                                 "<rect width=\"%3\" height=\"%2\" fill=\"#CC0000\"/></svg>")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(size.width() / 2)
                      .toUtf8());
        Pictures::Testing::setResourceRoot(dir.path());
        const QPixmap* pm = Pictures::get(name);
        QVERIFY(pm);
        const QImage img = argb(*pm);
        // The red half must survive in both rows, which shows that only white is dropped and that
        // the replaced file was really the one read.
        QVERIFY(near(img.pixel(1, 1), qRgb(0xCC, 0, 0), 2));
        const QRgb right = img.pixel(size.width() - 2, size.height() - 2);
        if (whiteDropped)
            QCOMPARE(qAlpha(right), 0);
        else
            QCOMPARE(right, qRgb(255, 255, 255));

        // Drawn over a coloured backdrop, the white half lets the backdrop show.
        QImage canvas(size, QImage::Format_RGB32);
        canvas.fill(QColor(0, 0x80, 0));
        // The temporary painter ends with this statement, so the canvas is finished when its pixel
        // is read next.
        QPainter(&canvas).drawPixmap(0, 0, *pm);
        QCOMPARE(canvas.pixel(size.width() - 2, size.height() - 2),
                 whiteDropped ? qRgb(0, 0x80, 0) : qRgb(255, 255, 255));
    }

    // A bitmap resource is drawn at its own size from the top-left corner, never scaled.
    void pngResourceIsNotScaled() {
        const QString name = QStringLiteral("Ghana");
        FreshEntry fresh(name);
        QTemporaryDir dir;
        // Smaller than Ghana's 25 by 16 both ways, so stretching or centring would move its edges.
        // The file name 230.png below must match Ghana's ID.
        QImage small(10, 6, QImage::Format_RGB32);
        small.fill(QColor(0, 0, 0xFF));
        QVERIFY(small.save(dir.filePath(QStringLiteral("230.png"))));
        Pictures::Testing::setResourceRoot(dir.path());
        const QPixmap* pm = Pictures::get(name);
        QVERIFY(pm);
        QCOMPARE(pm->size(), QSize(25, 16));
        const QImage img = argb(*pm);
        // The last blue pixel is at 9, 5. Its neighbours to the right and below are already
        // outside the bitmap and must be solid white, as Ghana is an opaque picture.
        QCOMPARE(img.pixel(9, 5), qRgb(0, 0, 0xFF));
        QCOMPARE(img.pixel(10, 5), qRgb(255, 255, 255));
        QCOMPARE(img.pixel(9, 6), qRgb(255, 255, 255));
    }

    // Flags and faces show what their names say (catches a picture filed under the wrong ID).
    void pictureContent_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("expected");
        QTest::addColumn<int>("tolerance");
        // Points lie well inside a plain area, away from blended edges: Italy's three stripes are
        // about 8 of 25 pixels wide, so x 2 and x 22 fall in the first and the last.
        QTest::newRow("Italy green") << "Italy" << QPoint(2, 8) << QColor(0x00, 0x92, 0x46) << 20;
        QTest::newRow("Italy red") << "Italy" << QPoint(22, 8) << QColor(0xCE, 0x2B, 0x37) << 20;
        QTest::newRow("France blue") << "France" << QPoint(2, 8) << QColor(0x00, 0x00, 0x91) << 25;
        QTest::newRow("Germany black") << "Germany" << QPoint(12, 2) << QColor(0, 0, 0) << 10;
        QTest::newRow("Germany gold") << "Germany" << QPoint(12, 14) << QColor(0xFF, 0xCE, 0x00) << 25;
        QTest::newRow("England cross") << "England" << QPoint(12, 8) << QColor(0xCE, 0x11, 0x24) << 25;
        QTest::newRow("England field") << "England" << QPoint(3, 3) << QColor(0xFF, 0xFF, 0xFF) << 5;
        QTest::newRow("Japan disc") << "Japan" << QPoint(12, 8) << QColor(0xBC, 0x00, 0x2D) << 25;
        QTest::newRow("Netherlands top") << "Netherlands" << QPoint(12, 2) << QColor(0xAE, 0x1C, 0x28) << 25;
        QTest::newRow("Ukraine bottom") << "Ukraine" << QPoint(12, 13) << QColor(0xFF, 0xD5, 0x00) << 25;
        QTest::newRow("Serbia and Montenegro blue")
            << "SerbiaMontenegro" << QPoint(12, 2) << QColor(0x0C, 0x40, 0x77) << 10;
        QTest::newRow("Serbia and Montenegro white")
            << "SerbiaMontenegro" << QPoint(12, 8) << QColor(0xFF, 0xFF, 0xFF) << 10;
        QTest::newRow("Serbia and Montenegro red")
            << "SerbiaMontenegro" << QPoint(12, 13) << QColor(0xC6, 0x36, 0x3C) << 10;
        QTest::newRow("alert flag field")
            << "BandieraAlert" << QPoint(4, 8) << QColor(0xFF, 0xD2, 0x1F) << 10;
        QTest::newRow("alert flag mark")
            << "BandieraAlert" << QPoint(12, 6) << QColor(0xD0, 0x02, 0x1B) << 10;
        QTest::newRow("splash foot is dark")
            << "Splash2006" << QPoint(143, 185) << QColor(0x08, 0x10, 0x24) << 20;
        QTest::newRow("splash foot left") << "Splash2006" << QPoint(3, 196) << QColor(0x06, 0x0C, 0x1C) << 20;
    }
    void pictureContent() {
        QFETCH(QString, name);
        QFETCH(QPoint, at);
        QFETCH(QColor, expected);
        QFETCH(int, tolerance);
        const QPixmap* pm = Pictures::get(name);
        QVERIFY(pm);
        const QRgb got = argb(*pm).pixel(at);
        // On failure the message is the colour actually found, ready to compare with the expected
        // one.
        QVERIFY2(near(got, expected.rgb(), tolerance), qPrintable(QColor(got).name()));
    }

    // EN is group E's normal face, not the language: it differs from E's pressed face and the other groups'.
    void groupFaces_data() {
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("pressed");
        // Builds the names from the group letter, so row A compares AN with AP and row H compares
        // HN with HP.
        for (char g = 'A'; g <= 'H'; ++g)
            QTest::newRow(QByteArray(1, g).constData())
                << QString(QChar(g)) + QStringLiteral("N") << QString(QChar(g)) + QStringLiteral("P");
    }
    void groupFaces() {
        QFETCH(QString, normal);
        QFETCH(QString, pressed);
        const QPixmap* n = Pictures::get(normal);
        const QPixmap* p = Pictures::get(pressed);
        QVERIFY(n && p);
        QVERIFY(argb(*n) != argb(*p));
        // The pressed face is the darker one.
        auto lightness = [](const QImage& img) {
            // Plain sums can be compared because both faces are 48 by 32; the total is at most
            // 1536 times 255, or 391,680.
            qint64 sum = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    sum += qGray(img.pixel(x, y));
            return sum;
        };
        QVERIFY(lightness(argb(*p)) < lightness(argb(*n)));
        // The normal face is compared with those of the seven other groups and skips itself, so
        // two groups sharing one picture would fail in both their rows.
        for (char g = 'A'; g <= 'H'; ++g) {
            const QString other = QString(QChar(g)) + QStringLiteral("N");
            if (other != normal)
                QVERIFY2(argb(*Pictures::get(other)) != argb(*n), qPrintable(other));
        }
    }
    void groupEFace() {
        QCOMPARE(Pictures::Detail::resourceId(QStringLiteral("EN")), 237);
        QCOMPARE(Pictures::EN(), Pictures::get(QStringLiteral("EN")));
        // IT is a language code like EN but names no picture, so the lookup must not treat such
        // codes as names.
        QVERIFY(!Pictures::get(QStringLiteral("IT")));
    }
};

// Creates the application object before the slots run; QPixmap cannot be used without one.
QTEST_MAIN(TestPictureCatalogue)
#include "test_picture_catalogue.moc"
