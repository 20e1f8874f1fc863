#pragma once
// What the shell's tests share: a recording environment, an App to start and a way to read a file's
// bytes.
#include "core/data/app.h"
#include "ui/app/zarvik_application.h"
#include "ui/main_window/exit_status.h"
#include "ui/main_window/modal_boxes.h"

#include <QFile>
#include <QWidget>
#include <memory>

#include <sys/fsuid.h>
#include <unistd.h>

namespace ShellTest {

// An App on a data folder, opened in a language with its start flags set and group A active; no file
// is read.
inline std::unique_ptr<App> openApp(const QString& dataDir, ICredentialStore* store, const QString& language) {
    auto app = std::make_unique<App>();
    app->dataDir = dataDir;
    app->credentials = store;
    app->Open(language);
    app->ImpostaFlagIniziali();
    app->GruppoAttivo = 1;
    return app;
}

inline QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the permission checks of file access as an ordinary user while alive, so read-only files
// and folders mean the same for root as for anyone else.
class UnprivilegedFiles {
public:
    UnprivilegedFiles() : m_wasRoot(geteuid() == 0) {
        if (m_wasRoot)
            setfsuid(65534);
    }
    ~UnprivilegedFiles() {
        if (m_wasRoot)
            setfsuid(0);
    }
    UnprivilegedFiles(const UnprivilegedFiles&) = delete;
    UnprivilegedFiles& operator=(const UnprivilegedFiles&) = delete;

private:
    bool m_wasRoot;
};

inline void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace ShellTest
