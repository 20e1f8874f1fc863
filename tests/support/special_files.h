#pragma once
// Things that can stand where a file is expected: a named pipe and a listening-less UNIX socket.
#include <QByteArray>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace SpecialFiles {

inline bool makeFifo(const QByteArray& path) {
    return mkfifo(path.constData(), 0600) == 0;
}

// A socket bound to path and closed again: the name stays, as a socket, with nobody behind it.
inline bool makeSocket(const QByteArray& path) {
    sockaddr_un address{};
    if (size_t(path.size()) >= sizeof address.sun_path)
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), path.size());
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

} // namespace SpecialFiles
