#pragma once
// The program's command line and the choice of the data folder.
#include <QString>
#include <QStringList>

struct StartOptions {
    QString language = QStringLiteral("EN"); // stored upper-case
    QString dataDir;                         // empty: not given
};

enum class ParseResult { Run, Help, Error };

// Reads the arguments after the program name, before the application object exists. Qt's own options
// (-platform, -style, -reverse, ...) are passed over and left to Qt. On Error, error says what was wrong.
ParseResult parseCommandLine(const QStringList& arguments, StartOptions& options, QString& error);

QString usageText();

// The folder for the results database: the option when given, else appDir when a file can be
// created there, else the per-user data folder. The folder is created when missing; empty when
// that fails, and then error (when given) names the folder and the system's reason.
QString resolveDataDir(const QString& option, const QString& appDir, QString* error = nullptr);
