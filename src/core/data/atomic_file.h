#pragma once
// Every file the program writes goes through here: it is replaced whole, or not at all.
#include <QByteArray>
#include <QString>

namespace AtomicFile {

// Replaces the file at path with bytes. The bytes go to a temporary file beside it, created here under a
// name of its own ("<name>.zarvik-save-XXXXXX"), synced, then renamed over the file; a link is written
// through to its target. The old file stays as it was unless every byte reached the new one. A new file
// gets the usual permissions, a replaced one keeps its own. On failure the temporary file is gone, and
// error holds the path and the system's reason, once ("/data/x.tdb: No space left on device").
bool write(const QString& path, const QByteArray& bytes, QString* error);

// Removes the temporary files that a write to path leaves beside it when its process is killed. Only the
// copy of the program that holds the lock of path may call it: another copy's write in progress has the
// same name. Nothing without the mark of isLeftoverName is touched. Returns how many were removed.
int removeLeftovers(const QString& path);

// True when entry, a file name in the folder of the file called name, is one of write's temporary files:
// name, ".zarvik-save-" and six letters or digits.
bool isLeftoverName(const QString& entry, const QString& name);

} // namespace AtomicFile
