// A user without a mouse: Tab through every dialog in reading order, the pages and the groups of the
// main window from the keyboard.
#include "../support/main_window_fixture.h"
#include "app/finestra_registra.h"
#include "app/modal_boxes.h"
#include "app/zarvik_application.h"
#include "online/finestra_aggiorna_db.h"
#include "online/finestra_imposta_fuso.h"
#include "online/finestra_proxy.h"

#include <QCheckBox>
#include <QtTest>

class TestKeyboard : public QObject, protected MainWindowFixture {
    Q_OBJECT

    static QString focusedName() {
        QWidget* w = focusedControl();
        return w ? w->objectName() : QString();
    }

    static QDialog* openDialog(const QString& name) {
        QDialog* d = nullptr;
        if (name == u"FinestraRegistra")
            d = FinestraRegistra::instance();
        else if (name == u"FinestraAggiornaDB")
            d = FinestraAggiornaDB::instance();
        else if (name == u"FinestraImpostaFuso")
            d = FinestraImpostaFuso::instance();
        else if (name == u"FinestraProxy")
            d = FinestraProxy::instance();
        d->show();
        d->activateWindow();
        return QTest::qWaitForWindowActive(d) ? d : nullptr;
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        ModalBoxes::setRecording(true);
    }
    void cleanup() {
        for (QWidget* dialog :
             std::initializer_list<QWidget*>{FinestraRegistra::existing(), FinestraAggiornaDB::existing(),
                                             FinestraImpostaFuso::existing(), FinestraProxy::existing()})
            if (dialog)
                dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (m_w)
            stop();
        else
            m_app.reset();
        ModalBoxes::takeShown();
        m_dir.reset();
    }

    // Tab goes top to bottom and left to right, the dialog's buttons last, and round again;
    // Shift+Tab the other way.
    void dialogTabChain_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("save prompt") << "FinestraRegistra"
                                     << "BottoneSi"
                                     << QStringList{"BottoneNo", "BottoneAnnulla", "BottoneSi"};
        QTest::newRow("online update") << "FinestraAggiornaDB"
                                       << "BottoneOK" << QStringList{"BottoneAnnulla", "BottoneOK"};
        QTest::newRow("time zone") << "FinestraImpostaFuso"
                                   << "MenuTimeZones"
                                   << QStringList{"MenuTimeZones", "BottoneCalcola", "EditFieldDiff",
                                                  "BottoneAnnulla", "BottoneOK"};
        QTest::newRow("proxy") << "FinestraProxy"
                               << "ProxyChk"
                               << QStringList{"ProxyChk",      "ProxyField",     "UsernameField",
                                              "PasswordField", "BottoneAnnulla", "BottoneSi"};
    }
    void dialogTabChain() {
        QFETCH(QString, dialog);
        QFETCH(QString, first);
        QFETCH(QStringList, chain);
        start();
        // Every control enabled: a stored proxy ticks the box, a zero difference enables Compute.
        m_app->ProxyServer = QStringLiteral("proxy.example:8080");
        m_app->TimeZoneSecondsDiff = 0;
        QDialog* d = openDialog(dialog);
        QVERIFY(d);
        QTRY_COMPARE(focusedName(), first);
        // The chain as seen from the first control, round to it again.
        const int at = int(chain.indexOf(first));
        const QStringList round = chain.mid(at) + chain.mid(0, at) + QStringList{first};
        QStringList forward{focusedName()};
        for (int k = 0; k < chain.size(); ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forward << focusedName();
        }
        QCOMPARE(forward, round);
        QStringList backward{focusedName()};
        for (int k = 0; k < chain.size(); ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            backward.prepend(focusedName());
        }
        QCOMPARE(backward, round);
    }

    // Tick "Use Proxy", Tab, type the address, Return.
    void proxyFromTheKeyboard() {
        start();
        QDialog* d = openDialog(QStringLiteral("FinestraProxy"));
        QVERIFY(d);
        QTRY_COMPARE(focusedName(), QStringLiteral("ProxyChk"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(FinestraProxy::existing()->ProxyChk->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("ProxyField"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("proxy.example:8080"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!FinestraProxy::existing());
        QCOMPARE(m_app->ProxyServer, QStringLiteral("proxy.example:8080"));
        QVERIFY(m_app->DatiModificati);
    }
};

int main(int argc, char** argv) {
    ZarvikApplication app(argc, argv);
    TestKeyboard t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_keyboard.moc"
