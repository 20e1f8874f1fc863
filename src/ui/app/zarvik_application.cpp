/*
 * Catches exceptions that escape event handlers before they can unwind through Qt's event loop.
 * notify wraps the delivery and passes the error text to reportFatal, which Shell::run also uses
 * for exceptions that reach it directly.
 */
#include "ui/app/zarvik_application.h"

#include "ui/main_window/exit_status.h"
#include "ui/main_window/modal_boxes.h"

#include <cstdio>
#include <exception>

ZarvikApplication::ZarvikApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Zarvik"));
    // Only the main window's Close ends the program.
    setQuitOnLastWindowClosed(false);
}

bool ZarvikApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportFatal(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportFatal(QStringLiteral("unknown exception"));
    }
    // Reached only after a caught exception; the event then counts as not handled.
    return false;
}

void ZarvikApplication::reportFatal(const QString& what) {
    static bool reporting = false;
    // Written and flushed before the box, so the text is out even if showing the box fails.
    std::fprintf(stderr, "zarvik: unexpected error: %s\n", qPrintable(what));
    std::fflush(stderr);
    // If another error arrives while the box is open, it is only printed and no second box opens.
    if (!reporting) {
        reporting = true;
        ModalBoxes::message(ModalBoxes::Kind::Critical, QStringLiteral("Zarvik"),
                            QStringLiteral("An unexpected error occurred and the program must close.\n\n") +
                                what);
        reporting = false;
    }
    Shell::exitApplication(1);
}
