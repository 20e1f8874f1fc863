// Preloaded into a copy of the program: it pauses at random before the lock's system calls, as a process
// preempted on a busy machine does. Up to LOCK_PAUSE_OPEN_MS before each open of an existing file whose
// path contains ".lock" (the lock, and the lock of its removal), up to LOCK_PAUSE_FLOCK_MS before each
// flock of such a file. Unset or 0: no pause. Creating a file is not paused: the window between a new
// lock's creation and its flock is the one that matters.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

static unsigned long long g_state;

static unsigned long long nextRandom(void) {
    if (g_state == 0) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        g_state =
            ((unsigned long long)getpid() << 32) ^ (unsigned long long)now.tv_nsec ^ 0x9e3779b97f4a7c15ULL;
    }
    // xorshift64*
    g_state ^= g_state >> 12;
    g_state ^= g_state << 25;
    g_state ^= g_state >> 27;
    return g_state * 0x2545f4914f6cdd1dULL;
}

static void pauseUpTo(const char* variable) {
    const char* value = getenv(variable);
    const long ms = value ? atol(value) : 0;
    if (ms <= 0)
        return;
    const unsigned long long us = nextRandom() % (unsigned long long)(ms * 1000);
    struct timespec pause = {(time_t)(us / 1000000), (long)(us % 1000000) * 1000};
    while (nanosleep(&pause, &pause) != 0) {
    }
}

static int isLockPath(const char* path) {
    return path && strstr(path, ".lock") != NULL;
}

static int isLockFd(int fd) {
    char link[64];
    char target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return 0;
    target[n] = '\0';
    return isLockPath(target);
}

static void pauseBeforeOpen(const char* path, int flags) {
    if (isLockPath(path) && !(flags & O_CREAT))
        pauseUpTo("LOCK_PAUSE_OPEN_MS");
}

// The next definition of the function called name, the C library's; copied, as ISO C casts no object
// pointer to a function pointer.
#define FIND_NEXT(real, name)                                                                                \
    if (!real) {                                                                                             \
        void* found = dlsym(RTLD_NEXT, name);                                                                \
        memcpy(&real, &found, sizeof found);                                                                 \
    }

// The mode argument is there only when a file may be created.
#define MODE_ARGUMENT(flags, mode)                                                                           \
    mode_t mode = 0;                                                                                         \
    if ((flags) & (O_CREAT | __O_TMPFILE)) {                                                                 \
        va_list args;                                                                                        \
        va_start(args, flags);                                                                               \
        mode = (mode_t)va_arg(args, int);                                                                    \
        va_end(args);                                                                                        \
    }

#define OPEN_WRAPPER(name)                                                                                   \
    int name(const char* path, int flags, ...) {                                                             \
        MODE_ARGUMENT(flags, mode)                                                                           \
        static int (*real)(const char*, int, ...);                                                           \
        FIND_NEXT(real, #name)                                                                               \
        pauseBeforeOpen(path, flags);                                                                        \
        return real(path, flags, mode);                                                                      \
    }

#define OPENAT_WRAPPER(name)                                                                                 \
    int name(int dir, const char* path, int flags, ...) {                                                    \
        MODE_ARGUMENT(flags, mode)                                                                           \
        static int (*real)(int, const char*, int, ...);                                                      \
        FIND_NEXT(real, #name)                                                                               \
        pauseBeforeOpen(path, flags);                                                                        \
        return real(dir, path, flags, mode);                                                                 \
    }

OPEN_WRAPPER(open)
OPEN_WRAPPER(open64)
OPENAT_WRAPPER(openat)
OPENAT_WRAPPER(openat64)

// What open becomes under _FORTIFY_SOURCE where its flags are not known when compiling.
#define FORTIFIED_WRAPPER(name)                                                                              \
    int name(const char* path, int flags) {                                                                  \
        static int (*real)(const char*, int);                                                                \
        FIND_NEXT(real, #name)                                                                               \
        pauseBeforeOpen(path, flags);                                                                        \
        return real(path, flags);                                                                            \
    }

FORTIFIED_WRAPPER(__open_2)
FORTIFIED_WRAPPER(__open64_2)

int flock(int fd, int operation) {
    static int (*real)(int, int);
    FIND_NEXT(real, "flock")
    if (isLockFd(fd))
        pauseUpTo("LOCK_PAUSE_FLOCK_MS");
    return real(fd, operation);
}
