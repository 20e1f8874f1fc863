// What a desktop's X server shows that offscreen does not: the line edits' own key bindings (Ctrl+U
// deletes the whole line) against the menu shortcuts, and the titles the windows carry there.
#include "../support/main_window_fixture.h"
#include "../support/url_recorder.h"
#include "ui/app/shell.h"
#include "ui/app/zarvik_application.h"
#include "ui/main_window/exit_status.h"
#include "ui/main_window/finestra_registra.h"
#include "ui/main_window/menu.h"
#include "ui/main_window/modal_boxes.h"
#include "ui/online/finestra_aggiorna_db.h"
#include "ui/online/finestra_imposta_fuso.h"
#include "ui/online/finestra_proxy.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

namespace {

// What the X server holds for a window, as xprop reads it.
struct XProps {
    // Both names stay empty when xprop prints no value for the property, so an empty name alone
    // does not prove that anything was read.
    QString wmName, netWmName;
    QList<quint32> motifHints; // flags, functions, decorations, input mode, status
};

// Runs xprop as its own process on the native window id and blocks for up to five seconds. If the
// tool cannot start, the output is empty and the result keeps its defaults, which is why the title
// test first looks for the executable.
XProps readXProps(QWidget* w) {
    QProcess p;
    p.start(QStringLiteral("xprop"),
            {QStringLiteral("-id"), QString::number(w->winId()), QStringLiteral("WM_NAME"),
             QStringLiteral("_NET_WM_NAME"), QStringLiteral("_MOTIF_WM_HINTS")});
    p.waitForFinished(5000);
    XProps out;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        // A set property prints like WM_NAME(STRING) = "Zarvik": the key is what stands before the
        // bracket, the value what follows the three characters of " = ". A property that is not
        // set prints no " = ", and its line is skipped.
        const int eq = int(line.indexOf(QStringLiteral(" = ")));
        if (eq < 0)
            continue;
        const QString key = line.left(line.indexOf(u'('));
        QString value = line.mid(eq + 3);
        // Strings come quoted, while the hints come as bare hex numbers such as 0x3, 0x1e, so the
        // quotes are dropped just where both are present.
        if (value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        if (key == u"WM_NAME")
            out.wmName = value;
        else if (key == u"_NET_WM_NAME")
            out.netWmName = value;
        else if (key == u"_MOTIF_WM_HINTS")
            for (const QString& n : value.split(u','))
                out.motifHints << n.trimmed().toUInt(nullptr, 16);
    }
    return out;
}

// Bits of the first two hint words: the flags word says whether the functions word counts at all,
// and the functions word then says whether closing is offered. With functions 0x1e, the test 0x1e
// & 0x20 gives 0, so no close box is asked for.
constexpr quint32 kMotifFunctionsGiven = 0x1, kMotifFunctionClose = 0x20;

// A field to type in: its control name, array index and page as the fixture takes them, and the
// text put there before the keys under test.
struct Field {
    const char* name;
    int index;
    int page;
    const char* text;
};

// Data rows carry an index into this table, because a plain int needs no metatype registration for
// QFETCH.
const Field kFields[] = {
    {"Risultato", 0, 0, "3"},
    {"RisultatoOttavi", 0, 1, "2"},
    {"CampoDiffFuso", 0, 0, "-6"},
};

} // namespace

// Every row gets a fresh window: init and cleanup pair setUp with tearDown, and the tests call
// start themselves, mostly through focusField. The URL recorder lives across all rows and is
// emptied before each.
class TestX11Desktop : public QObject, protected MainWindowFixture {
    Q_OBJECT

    UrlRecorder m_urls;

    // The main window active, the field focused and holding its text as the user typed it.
    EditField* focusField(const Field& f) {
        // The window has to be active before a field in it can hold the keyboard focus, so
        // activation is awaited first. A timeout returns null instead of failing here, since
        // QVERIFY returns without a value and fits void functions; the callers check the pointer.
        start();
        Shell::bindApplicationCommands();
        m_w->activateWindow();
        if (!QTest::qWaitForWindowActive(m_w))
            return nullptr;
        showPage(f.page);
        type(f.name, f.index, QString::fromLatin1(f.text));
        auto* field = qobject_cast<EditField*>(c(f.name, f.index));
        // The editor inside a field may not exist yet, so the pointer is tested before its focus
        // is asked for.
        if (!QTest::qWaitFor(
                [field] { return field->existingEditor() && field->existingEditor()->hasFocus(); }))
            return nullptr;
        return field;
    }

private slots:
    // A failure here makes Qt Test skip all the test functions, so nothing runs on another
    // platform.
    void initTestCase() {
        // Anything else would not meet the key bindings this is about.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        m_urls.handle({"http", "https"});
    }
    void cleanupTestCase() {
        m_urls.release();
    }
    void init() {
        setUp();
        // The web commands are compared with a list of exactly one address; one left from an
        // earlier row would make them fail.
        m_urls.urls.clear();
    }
    void cleanup() { tearDown(ShownDialogs | MenuAndExit); }

    // Every command of the File menu and the copy of the page, from a goal field, a knockout field and
    // the hours field: the command runs and the field keeps its text.
    void commandKeysRunTheirCommand_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QKeySequence>("keys");
        const std::pair<const char*, QKeySequence> items[] = {
            {"OpzioniAggiornaOnline", QKeySequence(Qt::CTRL | Qt::Key_U)},
            {"SetTimezone", QKeySequence(Qt::CTRL | Qt::Key_T)},
            {"SetProxy", QKeySequence(Qt::CTRL | Qt::Key_P)},
            {"GotoSite", QKeySequence(Qt::CTRL | Qt::Key_G)},
            {"MakeDonation", QKeySequence(Qt::CTRL | Qt::Key_D)},
            {"SaveDatabase", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"FileQuit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
            {"EditCopiaDati", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
        };
        // Three fields times eight commands give 24 rows, named like "RisultatoOttavi(0)
        // SetProxy".
        for (int f = 0; f < int(std::size(kFields)); ++f)
            for (const auto& [item, keys] : items)
                QTest::addRow("%s(%d) %s", kFields[f].name, kFields[f].index, item)
                    << f << QString::fromLatin1(item) << keys;
    }
    void commandKeysRunTheirCommand() {
        QFETCH(int, field);
        QFETCH(QString, item);
        QFETCH(QKeySequence, keys);
        const Field& f = kFields[field];
        EditField* edit = focusField(f);
        QVERIFY(edit);
        QCOMPARE(edit->text(), QString::fromLatin1(f.text));
        // Both start values differ from what the commands leave behind: saving must turn the flag
        // to false, and the cancelled quit must turn -1 into 1.
        m_app->DatiModificati = true;
        m_app->NumeroBottone = -1;
        ModalBoxes::queueSaveAnswer(1); // the save prompt of Quit answers Cancel
        // With the clipboard empty, text found there later can come just from the copy command.
        QGuiApplication::clipboard()->clear();

        // The keys go to the inner line edit, the widget that holds the focus, so its own bindings
        // get their chance as with real typing.
        QTest::keySequence(edit->existingEditor(), keys);

        // Checked for every command: a line edit that took Ctrl+U as its own key would now hold ""
        // instead of "3".
        QCOMPARE(edit->text(), QString::fromLatin1(f.text));
        if (item == u"OpzioniAggiornaOnline") {
            QVERIFY(FinestraAggiornaDB::existing() && FinestraAggiornaDB::existing()->isVisible());
        } else if (item == u"SetTimezone") {
            QVERIFY(FinestraImpostaFuso::existing() && FinestraImpostaFuso::existing()->isVisible());
        } else if (item == u"SetProxy") {
            QVERIFY(FinestraProxy::existing() && FinestraProxy::existing()->isVisible());
        } else if (item == u"GotoSite") {
            QCOMPARE(m_urls.urls, QList<QUrl>{QUrl(m_app->WebSiteURL)});
        } else if (item == u"MakeDonation") {
            QCOMPARE(m_urls.urls, QList<QUrl>{QUrl(m_app->DonationURL)});
        } else if (item == u"SaveDatabase") {
            QVERIFY(!m_app->DatiModificati);
        } else if (item == u"FileQuit") {
            QCOMPARE(m_app->NumeroBottone, 1);
            // Cancel must also leave the window open, not merely be recorded as the answer.
            QVERIFY(m_w && m_w->isVisible());
        } else if (item == u"EditCopiaDati") {
            QVERIFY(!QGuiApplication::clipboard()->text().isEmpty());
        }
        // Saving is the one command that may clear the flag; for Quit this shows that the
        // cancelled prompt saved nothing.
        if (item != u"SaveDatabase")
            QVERIFY(m_app->DatiModificati);
    }

    // Over a dialog the menu takes no keys; its fields still never read a command key as an edit.
    void dialogFieldKeepsItsText_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("proxy address") << "SetProxy";
        QTest::newRow("time-zone hours") << "SetTimezone";
    }
    void dialogFieldKeepsItsText() {
        QFETCH(QString, dialog);
        start();
        Shell::bindApplicationCommands();
        Menu::instance()->refresh();
        // The command is triggered by its item name, so this test does not depend on the shortcuts
        // just to open the dialog.
        Menu::instance()->item(dialog)->trigger();
        QDialog* d = dialog == u"SetProxy" ? static_cast<QDialog*>(FinestraProxy::existing())
                                           : static_cast<QDialog*>(FinestraImpostaFuso::existing());
        QVERIFY(d);
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        EditField* field = d->findChild<EditField*>(dialog == u"SetProxy" ? "ProxyField" : "EditFieldDiff");
        QVERIFY(field);
        // A disabled widget cannot take the focus, so the field is enabled whatever state the
        // dialog opened it in.
        field->setEnabled(true);
        field->setFocus();
        // The typed "2" replaces the selection, so the expected text does not depend on what the
        // dialog had filled in.
        field->selectAll();
        QTest::keyClicks(field->existingEditor(), QStringLiteral("2"));
        QTRY_VERIFY(field->existingEditor()->hasFocus());
        QTest::keySequence(field->existingEditor(), QKeySequence(Qt::CTRL | Qt::Key_U));
        QCOMPARE(field->text(), QStringLiteral("2"));
        // Ctrl+U must neither clear the field nor open the database update behind the dialog.
        QVERIFY(!FinestraAggiornaDB::existing());
    }

    // The save prompt and the new-version question carry no title, not even the program's name; the
    // prompt asks for no close box, and a close box where one is drawn means Cancel (prompt) or No.
    void boxesWithoutTitle() {
        // Without this check a missing tool would give empty names, and the title checks below
        // would pass with nothing read.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty(),
                 "xprop is missing: scripts/install-deps.sh installs it");
        start();
        FinestraRegistra* prompt = FinestraRegistra::instance();
        prompt->show();
        QVERIFY(QTest::qWaitForWindowExposed(prompt));
        const XProps p = readXProps(prompt);
        QCOMPARE(p.wmName.trimmed(), QString());
        QCOMPARE(p.netWmName.trimmed(), QString());
        // The size is checked first because the next two lines index the list.
        QCOMPARE(p.motifHints.size(), 5);
        QVERIFY(p.motifHints[0] & kMotifFunctionsGiven);
        QVERIFY(!(p.motifHints[1] & kMotifFunctionClose));
        // Set to 0 so that the 1 checked below must come from closing the window.
        m_app->NumeroBottone = 0;
        prompt->close(); // as the window manager closes it
        QCOMPARE(m_app->NumeroBottone, 1);

        ModalBoxes::setRecording(false);
        XProps q;
        bool closed = false;
        QTimer poll;
        // askYesNo does not return until the box is gone, so a timer has to find the box, read it
        // and close it from inside that wait. The closed flag keeps a later tick from acting
        // twice.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || closed)
                return;
            q = readXProps(box);
            closed = true;
            box->close();
        });
        poll.start(20);
        const bool yes = ModalBoxes::askYesNo(QStringLiteral("A new version is out.\r\rOpen its page?"));
        poll.stop();
        // Recording is switched back on before the checks, because a failing check leaves the
        // function at once.
        ModalBoxes::setRecording(true);
        // If the box was never seen, q is still empty and the title checks below would mean
        // nothing.
        QVERIFY(closed);
        QVERIFY(!yes);
        QCOMPARE(q.wmName.trimmed(), QString());
        QCOMPARE(q.netWmName.trimmed(), QString());
    }

    // The edit keys stay the field's own: select all, copy, cut, paste, undo, delete.
    void editKeysStayWithTheField_data() {
        QTest::addColumn<int>("field");
        for (int f = 0; f < int(std::size(kFields)); ++f)
            QTest::addRow("%s(%d)", kFields[f].name, kFields[f].index) << f;
    }
    void editKeysStayWithTheField() {
        QFETCH(int, field);
        const Field& f = kFields[field];
        EditField* edit = focusField(f);
        QVERIFY(edit);
        QLineEdit* e = edit->existingEditor();
        const QString text = QString::fromLatin1(f.text);
        QClipboard* clip = QGuiApplication::clipboard();
        clip->clear();
        // End drops any selection left from focusing, so the selection checked next is the work of
        // SelectAll.
        QTest::keyClick(e, Qt::Key_End);
        QTest::keySequence(e, QKeySequence::SelectAll);
        QCOMPARE(edit->selectedText(), text);
        QTest::keySequence(e, QKeySequence::Copy);
        QCOMPARE(clip->text(), text);
        QTest::keySequence(e, QKeySequence::Cut);
        QCOMPARE(edit->text(), QString());
        QTest::keySequence(e, QKeySequence::Paste);
        QCOMPARE(edit->text(), text);
        // Cut and paste are two undo steps. For "-6" the text goes from "-6" to "" and back to
        // "-6"; the first undo takes back the paste, the second the cut.
        QTest::keySequence(e, QKeySequence::Undo);
        QCOMPARE(edit->text(), QString());
        QTest::keySequence(e, QKeySequence::Undo);
        QCOMPARE(edit->text(), text);
        QTest::keySequence(e, QKeySequence::SelectAll);
        QTest::keyClick(e, Qt::Key_Delete);
        QCOMPARE(edit->text(), QString());
    }
};

// Written out instead of QTEST_MAIN because the tests need ZarvikApplication as the application
// object. It is built before the test object and outlives it, as widgets require.
int main(int argc, char** argv) {
    ZarvikApplication app(argc, argv);
    TestX11Desktop t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_x11_desktop.moc"
