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

} // namespace

class TestAccessibilityBus : public QObject, protected MainWindowFixture {
    Q_OBJECT

    std::unique_ptr<AtspiClient> m_bus;

    // A client on the bus that records these events from now on.
    void listen(const QStringList& types) {
        QVERIFY(m_bus->listen(types));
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
        QTest::newRow("typed") << "" << "s3cret" << false << 6 << 0;
        QTest::newRow("rubbed out") << "" << "s3cret\b\b" << false << 6 << 2;
        QTest::newRow("stored") << "hunter2" << "" << false << 7 << 0;
        QTest::newRow("cleared") << "hunter2" << "" << true << 7 << 7;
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
        for (const QChar ch : keys)
            if (ch == u'\b')
                QTest::keyClick(proxy->PasswordField->existingEditor(), Qt::Key_Backspace);
            else
                QTest::keyClicks(proxy->PasswordField->existingEditor(), QString(ch));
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
            QVERIFY2(!data.isEmpty() && data == QString(data.size(), mask), qPrintable(AtspiClient::describe(e)));
            QCOMPARE(str(e[QStringLiteral("source")], "role"), QStringLiteral("password text"));
            (str(e, "type").endsWith(QStringLiteral(":insert")) ? ins : del) += int(data.size());
        }
        QCOMPARE(ins, inserted);
        QCOMPARE(del, deleted);
        const QJsonObject field = m_bus->find(QStringLiteral("password text"), QStringLiteral("Password"));
        QCOMPARE(str(field, "text"), QString(editor->text().size(), mask));
    }
};

QTEST_MAIN(TestAccessibilityBus)
#include "test_accessibility_bus.moc"
