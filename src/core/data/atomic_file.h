#pragma once
// Every file the program writes goes through here: it is replaced whole, or not at all.
#include <QByteArray>
#include <QString>

namespace AtomicFile {

// Replaces the file at path with bytes. The old file stays as it was unless every byte reached the new
// one. On failure returns false and sets error to the path and the system's reason, once
// ("/data/x.tdb: No space left on device").
bool write(const QString& path, const QByteArray& bytes, QString* error);

// Removes the temporary files that a write to path leaves beside it when its process is killed
// ("<name>.XXXXXX", six random letters; see isLeftoverName). Only the copy of the program that holds the lock of path may call it:
// another copy's write in progress has the same name. Returns how many were removed.
int removeLeftovers(const QString& path);

// True when entry, a file name in the folder of the file called name, is one of those temporary files.
bool isLeftoverName(const QString& entry, const QString& name);

} // namespace AtomicFile
