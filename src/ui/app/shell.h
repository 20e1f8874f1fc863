#pragma once
// The process start-up: command line, application object, menu bar, splash, event loop.
#include <functional>

class Window1;

namespace Shell {

struct RunHooks {
    // Called once the main window has been shown (benchmarks measure up to here).
    std::function<void(Window1*)> mainWindowShown;
};

// The whole program; returns the process exit status (0 quit, 1 failure, 2 bad command line).
int run(int argc, char** argv, const RunHooks& hooks = {});

// Start-up tells the hooks of the running program that the main window is on screen.
void mainWindowShown(Window1* window);

// Binds the six application commands to their items by name.
void bindApplicationCommands();

} // namespace Shell
