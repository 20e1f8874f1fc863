#pragma once
// The status the program ends with, asked for by whichever window ends it; the shell's loop returns it.

namespace Shell {

// Ends the event loop with this status (the first request wins); kept for tests.
void exitApplication(int status);
// The status asked for by exitApplication, or -1.
int requestedExitStatus();
void clearRequestedExit();

} // namespace Shell
