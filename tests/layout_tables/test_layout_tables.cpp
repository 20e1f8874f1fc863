/*
 * Checks the layout and English tables of window pages 2 and 3 as plain data, without building a
 * window. The tests get a page's tables through fnsFor and refer to controls by the text that key
 * makes from a name and an index, so lookups, duplicate checks and failure messages agree. The
 * layout tests cover page numbers, names, array indexes and nesting; the English tests look up
 * their rows in the layout table and check moves and date captions against it. No state is shared
 * between tests, as each one calls the table functions again.
 */
#include "ui/main_window/layout_table.h"

#include <QRect>
#include <QtTest>
#include <map>
#include <set>

namespace {

using TableFn = PageTable (*)();
using EnglishFn = std::vector<EnglishRow> (*)();

struct PageFns {
    TableFn layout;
    EnglishFn english;
};

// Any page other than 2 gets the statistics functions, so a page added to the data rows also needs
// a case here. pageRows would notice a forgotten one, since the rows would carry the wrong page
// number.
PageFns fnsFor(int page) {
    if (page == 2)
        return {knockoutPageLayout, knockoutPageEnglish};
    return {statisticsPageLayout, statisticsPageEnglish};
}

// The tab panel overhangs the content area: left -4, top 1, 600 x 464.
const QRect kTabPanel(-4, 1, 600, 464);
const QRect kContent(0, 0, 593, 462);

QString key(const QString& name, int index) {
    // A negative index marks a control outside any array: ("Testo", -1) gives "Testo" and
    // ("Testo", 2) gives "Testo(2)".
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

QRect rectOf(const ControlRow& c) {
    return QRect(c.left, c.top, c.width, c.height);
}

// Applies an English move to a copy of the design rectangle.
QRect movedRect(const ControlRow& c, const EnglishRow& e) {
    return QRect(c.left + e.dLeft, c.top, c.width + e.dWidth, c.height);
}

} // namespace

class TestLayoutTables : public QObject {
    Q_OBJECT
private slots:
    // How many controls of each kind a page has is checked on the built window (test_main_window_layout).
    void pageRows_data() {
        QTest::addColumn<int>("page");
        QTest::newRow("knockout") << 2;
        QTest::newRow("statistics") << 3;
    }
    void pageRows() {
        QFETCH(int, page);
        const PageTable t = fnsFor(page).layout();
        QVERIFY(!t.empty());
        for (const ControlRow& c : t) {
            QVERIFY2(c.page == page, qPrintable(key(c.name, c.index)));
            QVERIFY2(!c.name.isEmpty(), "row without a name");
        }
    }

    // Names are unique in the window but for array members, and every array runs 0..n-1 with no gap.
    void uniqueNamesAndDenseArrays() {
        std::set<QString> seen;
        std::map<QString, std::set<int>> members;
        std::map<QString, bool> single;
        for (int page : {2, 3}) {
            for (const ControlRow& c : fnsFor(page).layout()) {
                const QString k = key(c.name, c.index);
                QVERIFY2(seen.insert(k).second, qPrintable("duplicate " + k));
                if (c.index < 0)
                    single[c.name] = true;
                else
                    members[c.name].insert(c.index);
            }
        }
        for (const auto& [name, indexes] : members) {
            QVERIFY2(!single.count(name), qPrintable(name + " is both an array and a single control"));
            // CampoDiffFuso, tastoImpostaFuso and TestoDifferenzaFuso have member 0 on the groups page.
            const int first = *indexes.begin();
            QVERIFY2(first == 0 || (first == 1 && indexes.size() == 1), qPrintable(name));
            // For {0, 1, 2} the span 2 - 0 + 1 equals the size 3; with a gap, as in {0, 2}, the
            // span is 3 and the size 2.
            QCOMPARE(*indexes.rbegin() - first + 1, int(indexes.size()));
        }
    }

    // A container is created before what it holds, and every child lies inside it.
    void containment_data() {
        QTest::addColumn<int>("page");
        QTest::newRow("knockout") << 2;
        QTest::newRow("statistics") << 3;
    }
    void containment() {
        QFETCH(int, page);
        const PageTable t = fnsFor(page).layout();
        std::map<QString, std::pair<size_t, QRect>> created;
        for (size_t pos = 0; pos < t.size(); ++pos) {
            const ControlRow& c = t[pos];
            const QString k = key(c.name, c.index);
            // A Line row keeps its end point in width and height: (10, 5, 10, 90) runs straight
            // down from (10, 5) to (10, 90). The size and nesting checks of the other kinds
            // therefore do not apply to it.
            if (c.kind == Kind::Line) {
                QVERIFY2(c.container.isEmpty(), qPrintable(k));
                QVERIFY2(c.left == c.width || c.top == c.height, qPrintable(k + " is not straight"));
                QVERIFY2(c.left <= c.width && c.top <= c.height, qPrintable(k + " end points reversed"));
                QVERIFY2(kContent.contains(c.left, c.top) && kContent.contains(c.width, c.height),
                         qPrintable(k));
            } else {
                QVERIFY2(c.width > 0 && c.height > 0, qPrintable(k));
                QRect outer = kTabPanel;
                if (!c.container.isEmpty()) {
                    // The map holds just the rows already passed, so a container listed after its
                    // child is not found, the same as one that does not exist.
                    const auto it = created.find(key(c.container, c.containerIndex));
                    QVERIFY2(it != created.end(), qPrintable(k + " before its container " + c.container));
                    outer = it->second.second;
                }
                QVERIFY2(outer.contains(rectOf(c)), qPrintable(k + " outside its container"));
            }
            created[k] = {pos, rectOf(c)};
        }
    }

    // Every English row names a control of its page, and a moved control stays inside its container.
    void englishRows_data() {
        QTest::addColumn<int>("page");
        QTest::newRow("knockout") << 2;
        QTest::newRow("statistics") << 3;
    }
    void englishRows() {
        QFETCH(int, page);
        const PageTable t = fnsFor(page).layout();
        // The pointers refer to rows of t, which has to stay alive and unchanged while byKey is in
        // use.
        std::map<QString, const ControlRow*> byKey;
        for (const ControlRow& c : t)
            byKey[key(c.name, c.index)] = &c;
        std::set<QString> seen;
        for (const EnglishRow& e : fnsFor(page).english()) {
            const QString k = key(e.name, e.index);
            QVERIFY2(seen.insert(k).second, qPrintable("two English rows for " + k));
            const auto it = byKey.find(k);
            QVERIFY2(it != byKey.end(), qPrintable("no control " + k));
            const ControlRow& c = *it->second;
            // Empty text means that the design caption is kept, so such a row must at least move
            // or resize its control.
            QVERIFY2(!e.text.isEmpty() || e.dLeft || e.dWidth, qPrintable(k + " changes nothing"));
            QVERIFY2(e.text.isEmpty() || e.text != c.text, qPrintable(k + " English equals design"));
            if (!c.container.isEmpty() && (e.dLeft || e.dWidth)) {
                const ControlRow& box = *byKey.at(key(c.container, c.containerIndex));
                QVERIFY2(rectOf(box).contains(movedRect(c, e)), qPrintable(k + " leaves its container"));
            }
        }
    }

    // English captions change the city only: the prefix the kick-off reader parses stays as designed.
    void englishDateCaptionsKeepKickOff() {
        const PageTable t = knockoutPageLayout();
        int changed = 0;
        for (const EnglishRow& e : knockoutPageEnglish()) {
            if (e.name != QLatin1String("TestoDatatabellone"))
                continue;
            ++changed;
            const auto it = std::find_if(t.begin(), t.end(), [&](const ControlRow& c) {
                return c.name == e.name && c.index == e.index;
            });
            QVERIFY(it != t.end());
            // The prefix runs through the last " - ": for "X - Ore 17 - Roma" it is "X - Ore 17 -
            // ". Without a separator lastIndexOf gives -1 and the prefix has at most two
            // characters, which the next check rejects.
            const QString prefix = it->text.left(it->text.lastIndexOf(QStringLiteral(" - ")) + 3);
            QVERIFY2(prefix.contains(QStringLiteral(" - Ore ")), qPrintable(it->text));
            QVERIFY2(e.text.startsWith(prefix), qPrintable(e.text));
            QVERIFY(e.text.size() > prefix.size());
        }
        // Without this count the test would pass if the name matched no row at all.
        QCOMPARE(changed, 12);
    }
};

QTEST_APPLESS_MAIN(TestLayoutTables)
#include "test_layout_tables.moc"
