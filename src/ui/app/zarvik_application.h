#pragma once
// The application object of the toolkit: the one place where an escaped exception is caught.
#include <QApplication>

class ZarvikApplication : public QApplication {
    Q_OBJECT
public:
    ZarvikApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Reports an error that nothing handled: stderr, a critical box, then the loop ends with status 1.
    static void reportFatal(const QString& what);
};

namespace Shell {

// Ends the event loop with this status (the first request wins); kept for tests.
void exitApplication(int status);
// The status asked for by exitApplication, or -1.
int requestedExitStatus();
void clearRequestedExit();

} // namespace Shell
