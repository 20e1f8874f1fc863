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
