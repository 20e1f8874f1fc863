// The results database reader and writer on any bytes: read, write, read again.
// - The first read holds every line of the file as it stands: split at the line end the file uses most,
//   each line decoded on its own, 329 lines (missing ones empty).
// - The writer always writes 329 lines, each with one "\n", no CR.
// - The second read gives the first one back; only CR and LF inside a line are gone.
#include "core/data/database_file.h"
#include "fuzz_support.h"

namespace {

QByteArrayView mostUsedLineEnd(QByteArrayView bytes) {
    qsizetype crlf = 0, lf = 0, cr = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++crlf;
            ++i;
        } else if (bytes[i] == '\r') {
            ++cr;
        } else if (bytes[i] == '\n') {
            ++lf;
        }
    }
    if (crlf >= lf && crlf >= cr)
        return "\r\n";
    return lf >= cr ? QByteArrayView("\n") : QByteArrayView("\r");
}

void compareLines(const DatabaseLines& got, const DatabaseLines& expected, const char* what) {
    for (int n = 1; n <= DatabaseLayout::kDatabaseLines; ++n)
        FUZZ_CHECK(got[n] == expected[n], QStringLiteral("%1, line %2: %3, expected %4")
                                              .arg(QLatin1String(what))
                                              .arg(n)
                                              .arg(Fuzz::shown(got[n]), Fuzz::shown(expected[n])));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const QByteArrayView body = Fuzz::withoutBom(file);
    const QList<QString> pieces = Fuzz::splitLines(body, mostUsedLineEnd(body));
    DatabaseLines expected;
    for (int n = 1; n <= DatabaseLayout::kDatabaseLines && n <= pieces.size(); ++n)
        expected[n] = pieces[n - 1];

    const DatabaseLines first = DatabaseFile::parse(file);
    compareLines(first, expected, "first read");
    // The start-up reader reuses the shared default texts; the result must not depend on them.
    for (const bool italian : {false, true}) {
        DatabaseLines reused = DatabaseFile::defaultTexts(!italian);
        DatabaseFile::parseInto(reused, file, &DatabaseFile::defaultTexts(italian));
        compareLines(reused, first, "read with shared texts");
    }

    const QByteArray written = DatabaseFile::serialize(first);
    FUZZ_CHECK(written.count('\n') == DatabaseLayout::kDatabaseLines && written.endsWith('\n') &&
                   !written.contains('\r'),
               QStringLiteral("%1 line feeds written").arg(written.count('\n')));

    DatabaseLines cleaned;
    for (int n = 1; n <= DatabaseLayout::kDatabaseLines; ++n)
        cleaned[n] = Fuzz::withoutLineBreaks(first[n]);
    compareLines(DatabaseFile::parse(written), cleaned, "second read");
    return 0;
}
