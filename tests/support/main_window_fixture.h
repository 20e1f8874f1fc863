#pragma once
// The real main window on a database in a temporary folder, started as the splash starts it, and the
// ways a test reaches and types into its controls.
#include "core/data/app.h"
#include "core/data/memory_credential_store.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/window1.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class MainWindowFixture {
protected:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<App> m_app;
    MemoryCredentialStore m_store;
    QPointer<Window1> m_w;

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

    // Closes the dialogs a test left open, as their Cancel would, and lets them go.
    static void closeDialogs() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w) && w->isVisible())
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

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
