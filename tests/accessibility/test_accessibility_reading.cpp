// What a screen reader reads of the main window through the desktop's accessibility bus, asked by a client
// of its own (tests/accessibility/accessible_tree.py, a child process) while the window runs: the
// statistics as a table headed by team and column, and knockout goal fields told apart by their kick-off.
#include "../support/main_window_fixture.h"
#include "core/data/views.h"
#include "ui/main_window/accessibility.h"
#include "ui/main_window/control_names.h"

#include <QAccessible>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

class TestAccessibilityReading : public QObject, protected MainWindowFixture {
    Q_OBJECT

    // What the client prints about this process, read while the event loop answers the bus.
    QJsonObject readBus(const char* what) {
        QProcess client;
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(ACCESSIBLE_TREE_CLIENT),
                      QString::number(QCoreApplication::applicationPid()), QString::fromLatin1(what)});
        if (!client.waitForStarted(10000))
            return {};
        // A loop of its own answers the client's every call at once; a polling wait would add its sleep.
        QEventLoop loop;
        connect(&client, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        if (client.state() != QProcess::NotRunning)
            loop.exec();
        if (client.state() != QProcess::NotRunning || client.exitStatus() != QProcess::NormalExit ||
            client.exitCode() != 0)
            return {};
        return QJsonDocument::fromJson(client.readAllStandardOutput()).object();
    }

private slots:
    void initTestCase() {
        Accessibility::install();
        // Qt's bridge turns on once it has reached the accessibility bus.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
    }
    void init() { setUp(); }
    void cleanup() { tearDown(AllDialogs); }

    void languages_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("EN") << "EN";
        QTest::newRow("IT") << "IT";
    }

    // Each count is a cell of one table of the 32 teams: its row headed by the team, its column by the
    // column's head, as the page shows them.
    void statisticsTable_data() { languages_data(); }
    void statisticsTable() {
        QFETCH(QString, language);
        start(language);
        for (int p = 0; p < 4; ++p)
            qobject_cast<PopupMenu*>(c("MenuClassifica", p))->setCurrentIndex(p + 1);
        type("Risultato", 0, QStringLiteral("3"));
        showPage(2);
        QTRY_VERIFY(!c("FrecceRotanti")->isVisible());
        QVERIFY(!text("TestoPuntiStat", 0).isEmpty());

        const QJsonObject table = readBus("table").value(QStringLiteral("table")).toObject();
        QVERIFY2(!table.isEmpty(), "no table on the statistics page");
        QCOMPARE(table.value(QStringLiteral("rows")).toInt(), kStatRows);
        QCOMPARE(table.value(QStringLiteral("columns")).toInt(), kStatColumnCount);
        QCOMPARE(table.value(QStringLiteral("name")).toString(), m_w->tabPanel()->caption(2));
        // The heads of the left table, column by column.
        const char* const heads[kStatColumnCount] = {"StaticText11", "StaticText2",  "StaticText18",
                                                     "StaticText19", "StaticText26", "StaticText27",
                                                     "StaticText28"};
        const QJsonArray columnHeaders = table.value(QStringLiteral("columnHeaders")).toArray();
        const QJsonArray rowHeaders = table.value(QStringLiteral("rowHeaders")).toArray();
        const QJsonArray cells = table.value(QStringLiteral("cells")).toArray();
        for (int k = 0; k < kStatColumnCount; ++k)
            QCOMPARE(columnHeaders.at(k).toString(), text(heads[k]));
        for (int r = 0; r < kStatRows; ++r) {
            QCOMPARE(rowHeaders.at(r).toString(), text("TestoSquadraStat", r));
            const QJsonArray row = cells.at(r).toArray();
            for (int k = 0; k < kStatColumnCount; ++k) {
                const QJsonObject cell = row.at(k).toObject();
                const QString where = QStringLiteral("row %1 column %2").arg(r).arg(k);
                QVERIFY2(cell.value(QStringLiteral("name")).toString() == text(kStatColumnControls[k], r),
                         qPrintable(where));
                QVERIFY2(cell.value(QStringLiteral("role")).toString() == u"table cell", qPrintable(where));
                // Where a screen reader finds the cell's headings: its row and column from its place.
                QVERIFY2(cell.value(QStringLiteral("row")).toInt() == r, qPrintable(where));
                QVERIFY2(cell.value(QStringLiteral("column")).toInt() == k, qPrintable(where));
            }
        }
    }

    // On a fresh database no knockout team is fixed: the two goal fields of each match still name it, and it
    // alone, by the kick-off caption above its box (date and time, then the city), as the page shows it.
    void knockoutFieldsTellTheirMatch_data() { languages_data(); }
    void knockoutFieldsTellTheirMatch() {
        QFETCH(QString, language);
        start(language);
        showPage(1);
        QCOMPARE(text("OttaviSquadra", 0), m_app->DaStabilireTxt);

        const QJsonArray fields = readBus("fields").value(QStringLiteral("fields")).toArray();
        QStringList goalNames;
        for (const QJsonValue& field : fields)
            if (field.toString().contains(m_app->DaStabilireTxt))
                goalNames << field.toString();
        QCOMPARE(goalNames.size(), 2 * DatabaseLayout::kKnockoutMatches);
        for (int m = 0; m < DatabaseLayout::kKnockoutMatches; ++m) {
            const QString caption = text("TestoDatatabellone", m);
            const qsizetype venue = caption.lastIndexOf(QStringLiteral(" - "));
            QVERIFY2(venue > 0, qPrintable(caption));
            const QString kickOff = caption.left(venue);
            const QString city = caption.mid(venue + 3);
            const auto named = std::count_if(goalNames.begin(), goalNames.end(), [&](const QString& n) {
                return n.contains(kickOff) && n.endsWith(city);
            });
            QVERIFY2(named == 2, qPrintable(caption + QStringLiteral(" names ") + QString::number(named)));
        }
    }
};

QTEST_MAIN(TestAccessibilityReading)
#include "test_accessibility_reading.moc"
