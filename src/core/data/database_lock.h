#pragma once
// One running copy per database: the lock file beside it, held for the whole run.
#include <QString>
#include <memory>

class QLockFile;

class DatabaseLock {
public:
    enum class Outcome {
        Held,       // this run holds the lock
        Running,    // another copy holds it (on the machine called host, when that is not this one)
        NoLock,     // the folder cannot hold a file at all (read-only): the run goes on without a lock
        LeftBehind, // a copy that no longer runs left its lock, and it cannot be removed here (error)
        Unreadable, // another user's lock that this user may not read (error): no telling if its copy runs
        Obstructed, // a folder, a link or another thing that is no lock file stands where the lock belongs
        NotCreated, // no lock file can be made there (error), so nothing would keep a second copy out
    };
    enum class Obstacle { Folder, Link, Other };

    struct Status {
        Outcome outcome = Outcome::Held;
        int error = 0;         // LeftBehind, Unreadable, NotCreated: the system's reason (errno)
        QString owner;         // LeftBehind, Unreadable: the user the lock file belongs to
        bool ownersOwn = true; // LeftBehind, Unreadable: that user is the one running this copy
        QString host;          // Running: the other machine's name, empty for this one
        Obstacle obstacle = Obstacle::Other; // Obstructed: what stands there
        QString linkTarget;                  // Obstructed by a link: what it names
        bool linkDangles = false;            // Obstructed by a link: nothing is there

        // The run may go on: the lock is held, or no file can be kept in that folder anyway.
        bool allowsRun() const { return outcome == Outcome::Held || outcome == Outcome::NoLock; }
    };

    explicit DatabaseLock(const QString& path);
    ~DatabaseLock(); // gives the lock up, when held
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    // Takes the lock, or says why not. A lock no running copy holds is taken over, unless the folder
    // keeps it; what no copy of the program made is never removed.
    Status acquire();
    QString path() const { return m_path; }

    class OwnFile; // a lock file made here when QLockFile could not write one

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<OwnFile> m_own;
};
