#pragma once
// The results database on disk: bytes to lines and back.
#include "data/app.h"

#include <QByteArray>

namespace DatabaseFile {

// Lines 1..329 of a file's bytes. A UTF-8 BOM is dropped; bytes that are not UTF-8 are read as Latin-1 so
// none is lost. The line end is the one the file uses most (CR LF, LF or CR); a stray other one stays
// inside its line. Missing lines are empty, lines after 329 are ignored.
DatabaseLines parse(const QByteArray& file);
// The same into existing lines, reusing their storage.
void parseInto(DatabaseLines& lines, const QByteArray& file);

// The bytes written for lines 1..329: UTF-8, "\n" after every line. CR and LF inside a line are left out,
// so the file always reads back as 329 lines.
QByteArray serialize(const DatabaseLines& lines);

// Writes bytes atomically: the old file stays whole until the new one is complete. On failure returns
// false and sets error to the path and the reason.
bool writeAtomically(const QString& path, const QByteArray& bytes, QString* error);

} // namespace DatabaseFile
