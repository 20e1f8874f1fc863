/*
 * Turns the program's arguments into start options and settles the folder of the results database.
 * parseCommandLine reads the list once from left to right, and takeValue shares its index with
 * that loop to step over a value. resolveDataDir then takes the folder option, where an empty text
 * means that none was given.
 */
#include "app/command_line.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// Splits "--name=value" and "--name value"; false when the value is missing.
bool takeValue(const QStringList& args, int& i, const QString& name, QString& value) {
    const QString& a = args.at(i);
    if (a.startsWith(name + u'=')) {
        // The extra 1 skips the equals sign: "--lang=IT" is cut at 7 and gives "IT". "--lang="
        // gives an empty value and still counts as present.
        value = a.mid(name.size() + 1);
        return true;
    }
    if (i + 1 >= args.size())
        return false;
    // Leaves i on the value, so the caller's ++i lands behind it: for "--lang IT --help", i goes
    // from 0 to 1 here and to 2 in the loop.
    value = args.at(++i);
    return true;
}

} // namespace

QString usageText() {
    return QStringLiteral("Usage: zarvik [--lang IT|EN] [--data-dir DIR]\n"
                          "  --lang IT|EN     language of the program (default EN)\n"
                          "  --data-dir DIR   folder of the results database\n"
                          "  --help           show this text\n");
}

ParseResult parseCommandLine(const QStringList& args, StartOptions& options, QString& error) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == u"--help" || a == u"-h")
            return ParseResult::Help;
        QString value;
        if (a == u"--lang" || a.startsWith(u"--lang=")) {
            if (!takeValue(args, i, QStringLiteral("--lang"), value)) {
                error = QStringLiteral("--lang needs a value");
                return ParseResult::Error;
            }
            const QString up = value.toUpper();
            if (up != u"IT" && up != u"EN") {
                error = QStringLiteral("unknown language: ") + value;
                return ParseResult::Error;
            }
            options.language = up;
        } else if (a == u"--data-dir" || a.startsWith(u"--data-dir=")) {
            if (!takeValue(args, i, QStringLiteral("--data-dir"), value) || value.isEmpty()) {
                error = QStringLiteral("--data-dir needs a folder");
                return ParseResult::Error;
            }
            options.dataDir = value;
        } else {
            error = QStringLiteral("unknown argument: ") + a;
            return ParseResult::Error;
        }
    }
    return ParseResult::Run;
}

bool isWritableDir(const QString& dir) {
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return false;
    // A probe file, because permission bits say nothing for root or read-only mounts.
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".zarvik-probe-XXXXXX")));
    // Opening creates the file, and the destructor of probe removes it again on return.
    return probe.open();
}

QString resolveDataDir(const QString& option, const QString& appDir) {
    // A folder asked for by option has no fallback: if it can't be made, the result is empty.
    if (!option.isEmpty())
        return QDir().mkpath(option) ? QDir(option).absolutePath() : QString();
    if (isWritableDir(appDir))
        return QDir(appDir).absolutePath();
    const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir().mkpath(perUser) ? perUser : QString();
}
