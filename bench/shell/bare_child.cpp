// A bare Qt program: one empty window of the main window's size, reported once shown.
#include "peak_memory.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setFixedSize(593, 462);
    // Shown from the event loop, as the main window is.
    QTimer::singleShot(0, &w, [&w] {
        w.show();
        QCoreApplication::processEvents();
        reportShown();
        std::_Exit(0);
    });
    return app.exec();
}
