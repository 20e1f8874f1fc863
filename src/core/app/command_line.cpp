/*
 * Turns the program's arguments into start options and settles which folder holds the results
 * database. parseCommandLine walks the list with one index, which takeValue and skipQtOption move
 * on when they consume a following argument, so the loop's own step then lands on the next unread
 * one. resolveDataDir treats a given folder as binding, and otherwise tries the program's folder
 * before the per-user one. Failures go back to the caller as text; nothing is printed here.
 */
#include "core/app/command_line.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// Splits "--name=value" and "--name value"; false when the value is missing.
bool takeValue(const QStringList& args, int& i, const QString& name, QString& value) {
    const QString& a = args.at(i);
    // "--lang=" counts as a value that is present but empty, so the caller has to refuse empty
    // text itself.
    if (a.startsWith(name + u'=')) {
        value = a.mid(name.size() + 1);
        return true;
    }
    if (i + 1 >= args.size())
        return false;
    // The next argument is taken whatever it looks like: "--lang --help" gives the value "--help".
    value = args.at(++i);
    return true;
}

// Qt's own options, which its application object reads and removes; those of the first list take a value.
const char* const kQtOptionsWithValue[] = {"platform",
                                           "platformpluginpath",
                                           "platformtheme",
                                           "plugin",
                                           "qwindowgeometry",
                                           "geometry",
                                           "qwindowtitle",
                                           "title",
                                           "qwindowicon",
                                           "icon",
                                           "session",
                                           "display",
                                           "name",
                                           "style",
                                           "stylesheet",
                                           "qmljsdebugger"};
const char* const kQtFlags[] = {"reverse", "widgetcount", "testability", "nograb", "dograb", "sync"};

// Passes over one of Qt's options ("-style fusion", "-style=fusion", "-reverse"); false when a is none.
bool skipQtOption(const QStringList& args, int& i) {
    const QString& a = args.at(i);
    if (!a.startsWith(u'-') || a.startsWith(QStringLiteral("--")))
        return false;
    const qsizetype eq = a.indexOf(u'=');
    // For "-style=fusion" eq is 6, so five characters from index 1 give "style"; without "=" the
    // length -1 takes the rest.
    const QString name = a.mid(1, eq < 0 ? -1 : eq - 1);
    for (const char* flag : kQtFlags)
        if (eq < 0 && name == QLatin1String(flag))
            return true;
    for (const char* option : kQtOptionsWithValue) {
        if (name != QLatin1String(option))
            continue;
        if (eq >= 0)
            return true;
        // With its value missing at the end of the list, the option is refused and i stays put, so
        // the caller reports it as unknown.
        if (i + 1 >= args.size())
            return false;
        ++i;
        return true;
    }
    return false;
}

// Creates dir and its parents; false with the system's reason when that fails.
bool makeDir(const QString& dir, QString* error) {
    std::error_code ec;
    const std::filesystem::path path(QDir::toNativeSeparators(dir).toStdU16String());
    // The error_code overloads report a failure through ec instead of throwing, and a folder that
    // already exists is no error.
    std::filesystem::create_directories(path, ec);
    if (!ec && std::filesystem::is_directory(path, ec))
        return true;
    if (error) {
        // When the path is not a folder and yet ec is clear, ENOTDIR supplies the reason.
        const QString reason = ec ? QString::fromLocal8Bit(ec.message().c_str())
                                  : QString::fromLocal8Bit(std::strerror(ENOTDIR));
        *error = QStringLiteral("the folder \"%1\" cannot be created: %2")
                     .arg(QDir::toNativeSeparators(dir), reason);
    }
    return false;
}

// True when a file can be created in dir (the folder exists or can be made).
bool isWritableDir(const QString& dir) {
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return false;
    // A probe file, because permission bits say nothing for root or read-only mounts.
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".zarvik-probe-XXXXXX")));
    // The probe's destructor removes the file again, so only the folder itself may stay behind.
    return probe.open();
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
        // Help ends the reading at once, so bad arguments after it go unnoticed while one before
        // it is already an Error.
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
            // A repeated option overwrites the earlier one, and values stored before a later Error
            // stay in options.
            options.language = up;
        } else if (a == u"--data-dir" || a.startsWith(u"--data-dir=")) {
            if (!takeValue(args, i, QStringLiteral("--data-dir"), value) || value.isEmpty()) {
                error = QStringLiteral("--data-dir needs a folder");
                return ParseResult::Error;
            }
            options.dataDir = value;
        } else if (!skipQtOption(args, i)) {
            error = QStringLiteral("unknown argument: ") + a;
            return ParseResult::Error;
        }
    }
    return ParseResult::Run;
}

QString resolveDataDir(const QString& option, const QString& appDir, QString* error) {
    // A given folder that cannot be made yields an empty result, never a fallback, so results
    // don't land somewhere the user did not name.
    if (!option.isEmpty())
        return makeDir(option, error) ? QDir(option).absolutePath() : QString();
    if (isWritableDir(appDir))
        return QDir(appDir).absolutePath();
    const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return makeDir(perUser, error) ? perUser : QString();
}
