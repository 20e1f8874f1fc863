#pragma once
// Peak resident memory of this process, in kB (VmHWM).
#include <cstdio>
#include <cstdlib>
#include <cstring>

inline long peakResidentKb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::atol(line + 6);
    std::fclose(f);
    return kb;
}

// The line the parent waits for: the window is on screen, and the peak memory so far.
inline void reportShown() {
    std::printf("shown %ld\n", peakResidentKb());
    std::fflush(stdout);
}
