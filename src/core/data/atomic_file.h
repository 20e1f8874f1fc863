#pragma once
// Every file the program writes goes through here: it is replaced whole, or not at all.
#include <QByteArray>
#include <QString>
#include <climits>

namespace AtomicFile {

// Replaces the file at path with bytes. The bytes go to a temporary file beside it, created here under a
// name of its own ("<name>.zarvik-save-XXXXXX", the name's start cut where the whole would be too long
// for the folder), synced, then renamed over the file, and the folder synced: once this returns true the
// new file survives a power cut. A link is written through to its final target. The folder is reached
// once, by a descriptor, so any path the system takes can be written. The old file stays as it was unless
// every byte reached the new one; a file in a folder where no new file can be made is never rewritten in
// place. A new file gets the usual permissions; a replaced one keeps its own, and its owner and group
// where this user may give them. On failure the temporary file is gone, and error holds the path and the
// system's reason, once ("/data/x.tdb: No space left on device"); where only the folder refuses a new
// file, or cannot be synced after the rename, it names the folder.
bool write(const QString& path, const QByteArray& bytes, QString* error);

// Removes the temporary files that a write to path leaves when its process is killed: beside the file
// that path finally names (a link's target), by that file's name. Only the copy of the program that holds
// the lock of path may call it: another copy's write in progress has the same name. Nothing without the
// mark of Detail::isLeftoverName is touched. Returns how many were removed.
int removeLeftovers(const QString& path);

// Public for the tests only.
namespace Detail {

// True when entry, a file name in the folder of the file called name, is one of write's temporary files
// there: the start of name that write keeps in a folder whose names take at most longestName bytes (all
// of it where it fits), ".zarvik-save-" and six letters or digits.
bool isLeftoverName(const QString& entry, const QString& name, int longestName = NAME_MAX);

} // namespace Detail

} // namespace AtomicFile
