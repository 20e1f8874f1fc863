#pragma once
// The real main window on a database in a temporary folder, started as the splash starts it, and the
// ways a test reaches and types into its controls.
#include "core/data/app.h"
#include "core/data/memory_credential_store.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/exit_status.h"
#include "ui/main_window/menu.h"
#include "ui/main_window/modal_boxes.h"
#include "ui/main_window/window1.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

class MainWindowFixture {
protected:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<App> m_app;
    MemoryCredentialStore m_store;
    QPointer<Window1> m_w;

    // What a test program's cleanup puts away besides the window, the App and the folder.
    enum Leftover {
        ShownDialogs = 1,  // closed as their Cancel would
        AllDialogs = 2,    // hidden ones too, so that those deleted on close go
        ExitRequest = 4,   // posted when the last window closes
        MenuAndExit = 8,   // the menu bar and the exit status the shell was asked for
    };

    // For init(): an empty data folder; message boxes are recorded, not shown.
    void setUp() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        ModalBoxes::setRecording(true);
    }

    // For cleanup(): dialogs, window and App go in that order, then what else the test left, then the
    // recorded boxes and the folder.
    void tearDown(int leftovers = 0) {
        if (leftovers & (ShownDialogs | AllDialogs))
            closeDialogs(leftovers & AllDialogs);
        stop();
        if (leftovers & ExitRequest) {
            // A window closed for good asks the application to exit, which would end the next modal
            // loop at once; a loop of our own clears that request.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            QCoreApplication::exec();
        }
        if (leftovers & MenuAndExit) {
            delete Menu::existing();
            Shell::clearRequestedExit();
        }
        ModalBoxes::takeShown();
        m_dir.reset();
    }

    void start(const QString& language = QStringLiteral("EN")) {
        m_app = std::make_unique<App>();
        m_app->credentials = &m_store;
        m_app->Open(language);
        m_app->dataDir = m_dir->path();
        QVERIFY(m_app->LeggiDatabase());
        m_app->ImpostaFlagIniziali();
        m_app->ApplicaRigaImpostazioni();
        m_w = Window1::instance();
        m_w->show();
    }

public:
    // Closes the dialogs a test left open, as their Cancel would, and lets them go; with hiddenToo
    // also those no longer shown.
    static void closeDialogs(bool hiddenToo = false) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w) && (hiddenToo || w->isVisible()))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

protected:
    void stop() {
        delete m_w.data();
        m_app.reset();
    }

    QWidget* c(const char* name, int index = -1) {
        QWidget* w = m_w->control(QString::fromLatin1(name), index);
        if (!w)
            qFatal("no control %s %d", name, index);
        return w;
    }
    QString text(const char* name, int index = -1) { return controlText(c(name, index)); }

    // Types into a field as a user does: focus, select all, keys (none: the field is emptied).
    void type(const char* name, int index, const QString& keys) {
        auto* field = qobject_cast<EditField*>(c(name, index));
        field->setFocus();
        field->selectAll();
        if (keys.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, keys);
    }
    void showPage(int page) { m_w->tabPanel()->tabBar()->setCurrentIndex(page); }
};
