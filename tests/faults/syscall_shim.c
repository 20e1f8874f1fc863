/* Preloaded into a child by the fault tests: records what a writer asks of the system in one folder, and
 * makes one kind of call there fail. Nothing outside that folder is touched or recorded.
 *
 *   FAULT_SHIM_FOLDER  the folder, as the kernel names it (no link in it)
 *   FAULT_SHIM_LOG     a file that gets one line per call: "fsync file|folder <path> <result>",
 *                      "rename <new path>", "fchmod <path>", and "inject <fault>" when a fault is made
 *   FAULT_SHIM_FAULT   at most one, made every time but an interruption, which comes once:
 *                        file-sync-eintr    fsync of a file there fails with EINTR, once
 *                        folder-sync-eintr  fsync of the folder fails with EINTR, once
 *                        folder-sync-einval fsync of the folder fails with EINVAL, as where it cannot be done
 *                        folder-sync-eio    fsync of the folder fails with EIO
 *                        fchmod-eperm       fchmod of a file there fails with EPERM
 *                        die-at-rename      the process is killed just before a rename onto a file there
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static int interrupted;

static const char* setting(const char* name) {
    const char* value = getenv(name);
    return value && *value ? value : NULL;
}

static void record(const char* what, const char* path, const char* tail) {
    const char* log = setting("FAULT_SHIM_LOG");
    if (!log)
        return;
    const int saved = errno;
    const int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        char line[3 * PATH_MAX];
        const int n =
            snprintf(line, sizeof line, "%s %s%s%s\n", what, path, tail ? " " : "", tail ? tail : "");
        if (n > 0 && (size_t)n < sizeof line && write(fd, line, (size_t)n) < 0) {
        }
        close(fd);
    }
    errno = saved;
}

/* True when the fault named is the one asked for, and not an interruption already made. */
static int inject(const char* fault) {
    const char* wanted = setting("FAULT_SHIM_FAULT");
    if (!wanted || strcmp(wanted, fault) != 0)
        return 0;
    if (strstr(fault, "-eintr")) {
        if (interrupted)
            return 0;
        interrupted = 1;
    }
    record("inject", fault, NULL);
    return 1;
}

static int pathOfFd(int fd, char* path, size_t size) {
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const int saved = errno;
    const ssize_t n = readlink(link, path, size - 1);
    errno = saved;
    if (n <= 0)
        return 0;
    path[n] = '\0';
    return 1;
}

static int isFolder(const char* path) {
    const char* folder = setting("FAULT_SHIM_FOLDER");
    return folder && strcmp(path, folder) == 0;
}

static int inFolder(const char* path) {
    const char* folder = setting("FAULT_SHIM_FOLDER");
    if (!folder)
        return 0;
    const size_t length = strlen(folder);
    return strncmp(path, folder, length) == 0 && path[length] == '/' && !strchr(path + length + 1, '/');
}

/* The whole path of name as seen from dirfd. */
static int pathAt(int dirfd, const char* name, char* path, size_t size) {
    char base[2 * PATH_MAX];
    if (name[0] == '/') {
        snprintf(path, size, "%s", name);
        return 1;
    }
    if (dirfd == AT_FDCWD) {
        if (!getcwd(base, sizeof base))
            return 0;
    } else if (!pathOfFd(dirfd, base, sizeof base)) {
        return 0;
    }
    return snprintf(path, size, "%s/%s", base, name) < (int)size;
}

/* The libc function the shim stands in front of. */
#define REAL(name, result, arguments)                                                                        \
    static result(*real) arguments = NULL;                                                                   \
    if (!real)                                                                                               \
        *(void**)&real = dlsym(RTLD_NEXT, name);

int fsync(int fd) {
    REAL("fsync", int, (int))
    char path[2 * PATH_MAX];
    if (!pathOfFd(fd, path, sizeof path))
        return real(fd);
    const int folder = isFolder(path);
    if (!folder && !inFolder(path))
        return real(fd);
    const char* kind = folder ? "folder" : "file";
    int fault = 0;
    if (folder) {
        if (inject("folder-sync-eintr"))
            fault = EINTR;
        else if (inject("folder-sync-einval"))
            fault = EINVAL;
        else if (inject("folder-sync-eio"))
            fault = EIO;
    } else if (inject("file-sync-eintr")) {
        fault = EINTR;
    }
    const int result = fault ? -1 : real(fd);
    const int code = fault ? fault : errno;
    char what[32];
    snprintf(what, sizeof what, "fsync %s", kind);
    record(what, path, result == 0 ? "0" : strerror(code));
    errno = code;
    return result;
}

int fchmod(int fd, mode_t mode) {
    REAL("fchmod", int, (int, mode_t))
    char path[2 * PATH_MAX];
    if (!pathOfFd(fd, path, sizeof path) || !inFolder(path))
        return real(fd, mode);
    record("fchmod", path, NULL);
    if (inject("fchmod-eperm")) {
        errno = EPERM;
        return -1;
    }
    return real(fd, mode);
}

static void beforeRename(int dirfd, const char* name) {
    char path[2 * PATH_MAX];
    if (!pathAt(dirfd, name, path, sizeof path) || !inFolder(path))
        return;
    record("rename", path, NULL);
    if (inject("die-at-rename"))
        kill(getpid(), SIGKILL);
}

int rename(const char* from, const char* to) {
    REAL("rename", int, (const char*, const char*))
    beforeRename(AT_FDCWD, to);
    return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    REAL("renameat", int, (int, const char*, int, const char*))
    beforeRename(toDir, to);
    return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) {
    REAL("renameat2", int, (int, const char*, int, const char*, unsigned int))
    beforeRename(toDir, to);
    return real(fromDir, from, toDir, to, flags);
}
