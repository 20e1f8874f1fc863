/*
 * Keeps the first non-negative status in one global, so later requests exit with it until it is
 * cleared.
 */
#include "ui/main_window/exit_status.h"

#include <QCoreApplication>

namespace Shell {
namespace {
int g_requested = -1;
} // namespace

void exitApplication(int status) {
    if (g_requested < 0)
        g_requested = status;
    QCoreApplication::exit(g_requested);
}

int requestedExitStatus() {
    return g_requested;
}

void clearRequestedExit() {
    g_requested = -1;
}

} // namespace Shell
