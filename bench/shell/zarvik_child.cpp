// The real program, told to report once its main window is shown; then it leaves at once.
#include "peak_memory.h"
#include "ui/app/shell.h"

#include <QCoreApplication>
#include <cstdlib>

int main(int argc, char** argv) {
    Shell::RunHooks hooks;
    hooks.mainWindowShown = [](Window1*) {
        QCoreApplication::processEvents();
        reportShown();
        std::_Exit(0);
    };
    return Shell::run(argc, argv, hooks);
}
