// What a screen reader hears while the page changes, with the desktop's accessibility bus on (the test
// runs in a private session bus with it, on an X server of its own): a text that changes says so, and
// so do the names that follow from it, as the bracket fills in.
#include "../support/main_window_fixture.h"
#include "ui/main_window/accessibility.h"

#include <QAccessible>
#include <QtTest>

namespace {

struct Heard {
    QAccessible::Event type;
    QString object;
    QString removed;
    QString inserted;
};
QList<Heard> g_heard;

void hear(QAccessibleEvent* event) {
    Heard heard{event->type(), event->object() ? event->object()->objectName() : QString(), {}, {}};
    if (event->type() == QAccessible::TextUpdated) {
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        heard.removed = update->textRemoved();
        heard.inserted = update->textInserted();
    }
    g_heard << heard;
}

bool heardOf(QAccessible::Event type, const QString& object) {
    return std::any_of(g_heard.begin(), g_heard.end(),
                       [&](const Heard& h) { return h.type == type && h.object == object; });
}

QString nameOf(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

} // namespace

class TestAccessibilityEvents : public QObject, protected MainWindowFixture {
    Q_OBJECT

    QAccessible::UpdateHandler m_previous = nullptr;

private slots:
    void initTestCase() {
        Accessibility::install();
        // Qt's bridge turns on once it has reached the accessibility bus.
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
        m_previous = QAccessible::installUpdateHandler(hear);
    }
    void cleanupTestCase() { QAccessible::installUpdateHandler(m_previous); }
    void init() {
        setUp();
        start();
        g_heard.clear();
    }
    void cleanup() { tearDown(AllDialogs); }

    // A team caption that changes renames itself and the goal fields and flag named after it.
    void labelChange() {
        setControlText(c("Testo", 1), QStringLiteral("Italy"));
        QVERIFY(heardOf(QAccessible::NameChanged, QStringLiteral("Testo_1")));
        QVERIFY(heardOf(QAccessible::NameChanged, QStringLiteral("Risultato_0")));
        QVERIFY(heardOf(QAccessible::NameChanged, QStringLiteral("Risultato_1")));
        QVERIFY(heardOf(QAccessible::NameChanged, QStringLiteral("Bandiera_0")));
        QVERIFY(!heardOf(QAccessible::NameChanged, QStringLiteral("Risultato_2")));
        QCOMPARE(nameOf(c("Risultato", 1)), QString::fromUtf8("Costa Rica goals, Italy – Costa Rica"));
    }

    // A field that has not made its line editor yet tells its old and new text.
    void fieldChange_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("filled") << ""
                                << "3";
        QTest::newRow("changed") << "3"
                                 << "12";
        QTest::newRow("emptied") << "12"
                                 << "";
    }
    void fieldChange() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        auto* field = qobject_cast<EditField*>(c("Risultato", 4));
        field->setText(before);
        QVERIFY(!field->existingEditor());
        g_heard.clear();
        setControlText(field, after);
        const auto it = std::find_if(g_heard.begin(), g_heard.end(),
                                     [](const Heard& h) { return h.type == QAccessible::TextUpdated; });
        QVERIFY(it != g_heard.end());
        QCOMPARE(it->object, QStringLiteral("Risultato_4"));
        QCOMPARE(it->removed, before);
        QCOMPARE(it->inserted, after);
    }

    // A round-of-16 result decides the quarter-final's team: its caption and its goal fields say so.
    void bracketFillsIn() {
        for (int p = 0; p < 4; ++p)
            qobject_cast<PopupMenu*>(c("MenuClassifica", p))->setCurrentIndex(p + 1);
        QTest::mouseClick(c("TastoGruppo", 1), Qt::LeftButton, {}, QPoint(10, 10));
        for (int p = 0; p < 4; ++p)
            qobject_cast<PopupMenu*>(c("MenuClassifica", p))->setCurrentIndex(p + 1);
        showPage(1);
        QCOMPARE(text("OttaviSquadra", 0), QStringLiteral("Germany"));
        g_heard.clear();
        type("RisultatoOttavi", 0, QStringLiteral("2"));
        type("RisultatoOttavi", 1, QStringLiteral("1"));
        QCOMPARE(text("QuartiSquadra", 0), QStringLiteral("Germany"));
        QVERIFY(heardOf(QAccessible::NameChanged, QStringLiteral("QuartiSquadra_0")));
        QVERIFY(heardOf(QAccessible::NameChanged, QStringLiteral("RisultatoQuarti_0")));
        QVERIFY(heardOf(QAccessible::NameChanged, QStringLiteral("RisultatoQuarti_1")));
        QVERIFY(heardOf(QAccessible::StateChanged, QStringLiteral("BandieraQuarti_0")));
        QVERIFY(nameOf(c("RisultatoQuarti", 1)).startsWith(QStringLiteral("(not fixed) goals, Germany – ")));
    }

    // Another group shown: the buttons' checked state changes, and screen readers hear it.
    void groupPressed() {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(c("TastoGruppo", 2));
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(heardOf(QAccessible::StateChanged, QStringLiteral("TastoGruppo_2")));
        QVERIFY(heardOf(QAccessible::StateChanged, QStringLiteral("TastoGruppo_0")));
        QVERIFY(button->state().checked);
    }
};

QTEST_MAIN(TestAccessibilityEvents)
#include "test_accessibility_events.moc"
