#pragma once
// The results database on disk: bytes to lines and back.
#include "core/data/app.h"

#include <QByteArray>

namespace DatabaseFile {

// Lines 1..329 of a file's bytes. A UTF-8 BOM in the first three bytes is dropped; any other U+FEFF is
// kept. Each line is UTF-8 when it is valid UTF-8, else Latin-1, so no byte is lost. The line end is the
// one the file uses most (CR LF, LF or CR); a stray other one stays inside its line. Missing lines are
// empty, lines after 329 are ignored.
DatabaseLines parse(const QByteArray& file);
// The same into existing lines, reusing their storage. A line equal to its counterpart in shared (when
// given) takes that string, so the texts every database holds are kept once.
void parseInto(DatabaseLines& lines, const QByteArray& file, const DatabaseLines* shared = nullptr);

// Text of a file's bytes by the same rules (first-bytes BOM, each line UTF-8 or else Latin-1); CR and LF
// stay as they are.
QString decodeText(QByteArrayView bytes);

// The lines that every new database of the language holds (labels, kick-off texts, teams); empty where
// a line depends on the settings.
const DatabaseLines& defaultTexts(bool italian);

// The bytes written for lines 1..329: UTF-8, "\n" after every line. CR and LF inside a line are left out,
// so the file always reads back as 329 lines. A first line that starts with U+FEFF gets a byte-order mark
// before it, so it reads back whole.
QByteArray serialize(const DatabaseLines& lines);

// Decimal text of a number; 0..99 point at static text, so they cost no allocation or reference count
// (the statistics table is built in half the time or less for it).
QString numberText(qint64 value);

} // namespace DatabaseFile
