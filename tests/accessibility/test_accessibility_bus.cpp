// What a screen reader is told, read from the desktop's accessibility bus by a client of the bus in
// another process (atspi_client.py), as a screen reader reads it: the test runs in a private session bus
// with the accessibility bus on, on an X server of its own.
#include "../support/main_window_fixture.h"
#include "atspi_client.h"
#include "ui/main_window/accessibility.h"
#include "ui/online/finestra_proxy.h"

#include <QAccessible>
#include <QCheckBox>
#include <QStyle>
#include <QtTest>

namespace {

const QString kTextChanged = QStringLiteral("object:text-changed");

QString str(const QJsonValue& v, const char* key) {
    return v[QLatin1String(key)].toString();
}

// The text-changed events of the objects of that name, and every text any event carries.
struct TextEvents {
    QJsonArray of;
    QStringList carried;
};

TextEvents textEvents(const QJsonArray& events, const QString& name) {
    TextEvents out;
    for (const QJsonValue& e : events) {
        if (e[QStringLiteral("data")].isString())
            out.carried << e[QStringLiteral("data")].toString();
        if (str(e, "type").startsWith(kTextChanged) && str(e[QStringLiteral("source")], "name") == name)
            out.of.append(e);
    }
    return out;
}

bool hasState(const QJsonValue& object, const char* state) {
    return object[QStringLiteral("states")].toArray().contains(QLatin1String(state));
}

// The first event of that type (or one that starts with it) whose object is of that role and name.
QJsonValue firstEvent(const QJsonArray& events, const QString& type, const QString& role,
                      const QString& name) {
    for (const QJsonValue& e : events)
        if (str(e, "type").startsWith(type) && str(e[QStringLiteral("source")], "role") == role &&
            str(e[QStringLiteral("source")], "name") == name)
            return e;
    return QJsonValue();
}

// Counts the key presses an object has had.
class KeysSeen : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::KeyPress;
        return false;
    }
};

} // namespace

class TestAccessibilityBus : public QObject, protected MainWindowFixture {
    Q_OBJECT

    std::unique_ptr<AtspiClient> m_bus;

    // A client on the bus that records these events from now on.
    void listen(const QStringList& types) { QVERIFY(m_bus->listen(types)); }

    // A key pressed on w, as a user presses it; back when w has had it. Qt's bridge holds each key the
    // user presses until the desktop has seen it, and hands it on later.
    template <typename Key> void press(QWidget* w, Key key) {
        KeysSeen seen;
        w->installEventFilter(&seen);
        QTest::keyClick(w, key);
        QTRY_VERIFY(seen.count > 0);
        w->removeEventFilter(&seen);
    }

    // The window on screen and active, as the user's window is.
    void showActive(QWidget* window) {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

private slots:
    void initTestCase() {
        Accessibility::install();
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
        m_bus = std::make_unique<AtspiClient>();
        QString why;
        QVERIFY2(m_bus->start(&why), qPrintable(why));
    }
    void cleanupTestCase() { m_bus.reset(); }
    void init() { setUp(); }
    void cleanup() {
        tearDown(AllDialogs);
        m_bus->take();
    }

    // The proxy password, typed, loaded, cleared or rubbed out, goes on the bus as the mask characters the
    // field shows, one for each character, and the field reads as those.
    void passwordMasked_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("untick");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("deleted");
        QTest::newRow("typed") << ""
                               << "s3cret" << false << 6 << 0;
        QTest::newRow("rubbed out") << ""
                                    << "s3cret\b\b" << false << 6 << 2;
        QTest::newRow("stored") << "hunter2"
                                << "" << false << 7 << 0;
        QTest::newRow("cleared") << "hunter2"
                                 << "" << true << 7 << 7;
    }
    void passwordMasked() {
        QFETCH(QString, stored);
        QFETCH(QString, keys);
        QFETCH(bool, untick);
        QFETCH(int, inserted);
        QFETCH(int, deleted);
        start();
        m_app->ProxyServer = QStringLiteral("proxy.example:3128");
        m_app->ProxyPassword = stored;
        listen({kTextChanged});
        FinestraProxy* proxy = FinestraProxy::instance();
        proxy->show();
        QVERIFY(QTest::qWaitForWindowExposed(proxy));
        proxy->PasswordField->setFocus();
        QString left = stored;
        for (const QChar ch : keys) {
            QLineEdit* editor = proxy->PasswordField->existingEditor();
            if (ch == u'\b') {
                press(editor, Qt::Key_Backspace);
                left.chop(1);
            } else {
                press(editor, ch.toLatin1());
                left += ch;
            }
        }
        QCOMPARE(proxy->PasswordField->text(), left);
        if (untick)
            proxy->ProxyChk->click();

        const TextEvents heard = textEvents(m_bus->take(), QStringLiteral("Password"));
        QLineEdit* editor = proxy->PasswordField->existingEditor();
        const QChar mask(editor->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, editor));
        const QString secret = QString(stored + keys).remove(u'\b');
        for (const QString& text : heard.carried)
            QVERIFY2(!text.contains(secret), qPrintable(text));
        int ins = 0, del = 0;
        for (const QJsonValue& e : heard.of) {
            const QString data = e[QStringLiteral("data")].toString();
            QVERIFY2(!data.isEmpty() && data == QString(data.size(), mask),
                     qPrintable(AtspiClient::describe(e)));
            QCOMPARE(str(e[QStringLiteral("source")], "role"), QStringLiteral("password text"));
            (str(e, "type").endsWith(QStringLiteral(":insert")) ? ins : del) += int(data.size());
        }
        QCOMPARE(ins, inserted);
        QCOMPARE(del, deleted);
        const QJsonObject field = m_bus->find(QStringLiteral("password text"), QStringLiteral("Password"));
        QCOMPARE(str(field, "text"), QString(editor->text().size(), mask));
    }

    // A pop-up says its value on focus and on each change, as a screen reader reads it: the chosen row is
    // the pop-up's text, and a new row chosen with the arrows while the list is closed is its list's
    // selected row, which takes the focus for a screen reader.
    void popupValue_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QString>("caption");
        QTest::newRow("place") << 0 << "MenuClassifica_0"
                               << "1° Place";
        QTest::newRow("statistics kind") << 2 << "MenuTipoStat"
                                         << "Show";
        QTest::newRow("schedule filter") << 3 << "PopupMenuFiltroCalendario"
                                         << "Show";
    }
    void popupValue() {
        QFETCH(int, page);
        QFETCH(QString, popup);
        QFETCH(QString, caption);
        start();
        listen({QStringLiteral("focus:")});
        showActive(m_w);
        showPage(page);
        auto* box = m_w->findChild<PopupMenu*>(popup);
        QVERIFY(box);
        QTRY_VERIFY(box->isEnabled());
        box->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(box->hasFocus());

        const QJsonObject focused = m_bus->focused();
        QCOMPARE(str(focused, "role"), QStringLiteral("combo box"));
        QCOMPARE(str(focused, "name"), caption);
        QVERIFY(!box->currentText().isEmpty());
        QCOMPARE(focused[QStringLiteral("text")].toString(), box->currentText());

        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
            const int before = box->currentIndex();
            m_bus->take();
            press(box, key);
            QVERIFY(box->currentIndex() != before);
            const QJsonArray heard = m_bus->take();
            const QJsonValue row =
                firstEvent(heard, QStringLiteral("focus:"), QStringLiteral("list item"), box->currentText());
            QVERIFY2(row.isObject(), qPrintable(box->currentText() + u' ' + AtspiClient::describe(heard)));
            QVERIFY2(hasState(row[QStringLiteral("source")], "selected"),
                     qPrintable(AtspiClient::describe(row)));
            QCOMPARE(str(m_bus->find(QStringLiteral("combo box"), caption), "text"), box->currentText());
        }
    }

    // The schedule list has a current cell that the keys move and that a screen reader hears by its text:
    // from the first shown cell as the list takes the focus, by row, by column and by page, to the ends.
    // Nothing is selected, and column 0, which never shows, is never reached.
    void scheduleCurrentCell() {
        start();
        listen({QStringLiteral("focus:")});
        showActive(m_w);
        showPage(3);
        auto* list = qobject_cast<Listbox*>(c("ListBoxCalendario"));
        QCOMPARE(list->rowCount(), 64);
        m_bus->take();
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());

        // What a screen reader has in focus: the current cell, by its text; and the cell is in view.
        const auto heardAt = [&](int row, int column) {
            QCOMPARE(list->currentIndex(), list->model()->index(row, column));
            const QJsonObject cell = m_bus->focused();
            QCOMPARE(str(cell, "role"), QStringLiteral("table cell"));
            QCOMPARE(str(cell, "name"), list->cell(row, column));
            QVERIFY(!list->cell(row, column).isEmpty());
            QVERIFY(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
        };
        heardAt(0, 1);
        if (QTest::currentTestFailed())
            return;

        const int page = list->viewport()->height() / list->rowHeight(0);
        constexpr int kPageOn = -1, kSameRow = -2; // a page of rows on from where it was; where it was
        struct Step {
            Qt::Key key;
            int row, column;
        };
        const Step steps[] = {
            {Qt::Key_Down, 1, 1},        {Qt::Key_Right, 1, 2}, {Qt::Key_PageDown, kPageOn, 2},
            {Qt::Key_Left, kSameRow, 1}, {Qt::Key_End, 63, 1},  {Qt::Key_PageUp, kPageOn, 1},
            {Qt::Key_Home, 0, 1},        {Qt::Key_Right, 0, 2}, {Qt::Key_Up, 0, 2},
            {Qt::Key_Left, 0, 1},        {Qt::Key_Left, 0, 1},
        };
        for (const Step& step : steps) {
            const int before = list->currentIndex().row();
            press(list, step.key);
            // A page is the rows that show, give or take the one cut at the bottom.
            int row = step.row == kSameRow ? before : step.row;
            if (row == kPageOn) {
                row = list->currentIndex().row();
                QVERIFY2(qAbs(row - before) >= page - 1 && qAbs(row - before) <= page + 1,
                         qPrintable(QStringLiteral("%1 to %2, a page of %3").arg(before).arg(row).arg(page)));
            }
            heardAt(row, step.column);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(!list->selectionModel()->hasSelection());
        QVERIFY(list->viewport()->findChildren<QLineEdit*>().isEmpty());
    }

    // The group buttons read as a set of radio buttons of which the shown group's is checked; pressing
    // another (Space on it, as a keyboard user does) is heard as the change of both buttons' state, and
    // pressing the shown one changes nothing. The focus stays where it is.
    void activeGroup() {
        start();
        listen({QStringLiteral("object:state-changed:checked")});
        showActive(m_w);
        const auto names = [] {
            QStringList out;
            for (char g = 'A'; g <= 'H'; ++g)
                out << QStringLiteral("Group ") + QLatin1Char(g);
            return out;
        }();
        const auto checkedOnBus = [&] {
            QStringList checked;
            for (const QString& name : names) {
                const QJsonObject button = m_bus->find(QStringLiteral("radio button"), name);
                if (button.isEmpty())
                    return QStringList{name + QStringLiteral(" is no radio button")};
                if (hasState(button, "checked"))
                    checked << name;
            }
            return checked;
        };
        QCOMPARE(checkedOnBus(), QStringList{names[m_app->GruppoAttivo - 1]});

        for (const int group : {1, 4, 4, 0}) {
            const int shown = m_app->GruppoAttivo - 1;
            QWidget* button = c("TastoGruppo", group);
            button->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(button->hasFocus());
            m_bus->take();
            m_app->DatiModificati = false;
            press(button, Qt::Key_Space);
            QCOMPARE(m_app->GruppoAttivo, group + 1);
            // Pressed, also when it was the shown group's: the group was stored and loaded again.
            QVERIFY(m_app->DatiModificati);

            QStringList heard;
            for (const QJsonValue& e : m_bus->take())
                if (str(e, "type") == u"object:state-changed:checked")
                    heard << QStringLiteral("%1 %2")
                                 .arg(str(e[QStringLiteral("source")], "name"))
                                 .arg(e[QStringLiteral("detail1")].toInt());
            QStringList expected;
            if (group != shown)
                expected << names[shown] + QStringLiteral(" 0") << names[group] + QStringLiteral(" 1");
            heard.sort();
            expected.sort();
            QCOMPARE(heard, expected);
            QCOMPARE(checkedOnBus(), QStringList{names[group]});
            // The place pop-ups filled for the new group leave the screen reader on the button.
            QCOMPARE(str(m_bus->focused(), "name"), names[group]);
        }
    }
};

QTEST_MAIN(TestAccessibilityBus)
#include "test_accessibility_bus.moc"
