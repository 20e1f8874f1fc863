#include "data/database_file.h"

#include "data/credential_store.h"
#include "data/text_rules.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <filesystem>

namespace DatabaseFile {

namespace {

QString decode(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    // Latin-1 has a character for every byte, so a file that is not valid UTF-8 is still read
    // instead of refused.
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

// The line end that the file uses most; ties go to CR LF, then LF.
QString detectLineEnd(QStringView text) {
    qsizetype crlf = 0, lf = 0, cr = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] == u'\r') {
            if (i + 1 < n && text[i + 1] == u'\n') {
                ++crlf;
                // Skips the LF of the pair, which would otherwise be counted again as a line end
                // of its own.
                ++i;
            } else {
                ++cr;
            }
        } else if (text[i] == u'\n') {
            ++lf;
        }
    }
    if (crlf >= lf && crlf >= cr)
        return QStringLiteral("\r\n");
    if (lf >= cr)
        return QStringLiteral("\n");
    return QStringLiteral("\r");
}

bool hasLineBreak(const QString& s) {
    return s.contains(u'\n') || s.contains(u'\r');
}

} // namespace

DatabaseLines parse(const QByteArray& bytes) {
    DatabaseLines lines;
    const QString text = decode(bytes);
    if (text.isEmpty())
        return lines;
    const QString end = detectLineEnd(text);
    qsizetype start = 0;
    // Lines beyond kDatabaseLines are dropped, and those the text does not reach stay empty. For
    // "a", LF, "b" the starts are 0 and 2; the last line finds no end, so start becomes 4, past
    // the size of 3, and the loop stops.
    for (int n = 1; n <= kDatabaseLines && start <= text.size(); ++n) {
        qsizetype at = text.indexOf(end, start);
        if (at < 0)
            at = text.size();
        lines[n] = text.mid(start, at - start);
        start = at + end.size();
    }
    return lines;
}

QByteArray serialize(const DatabaseLines& lines) {
    QString text;
    qsizetype size = 0;
    for (int n = 1; n <= kDatabaseLines; ++n)
        size += lines[n].size() + 1;
    text.reserve(size);
    for (int n = 1; n <= kDatabaseLines; ++n) {
        const QString& line = lines[n];
        // A break inside an element would become an extra line in the file and shift every later
        // line by one at the next reading.
        if (hasLineBreak(line)) {
            QString clean = line;
            clean.remove(u'\r');
            clean.remove(u'\n');
            text += clean;
        } else {
            text += line;
        }
        text += u'\n';
    }
    return text.toUtf8();
}

bool writeAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = path + QStringLiteral(": ") + reason;
        return false;
    };
    if (QFileInfo(path).isDir())
        return fail(QStringLiteral("a folder stands where the file should be"));
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // A short write counts as a failure. QSaveFile has written to a temporary file so far, and
    // cancelling keeps it from replacing the old one.
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    // Only commit puts the new content in place of the old file, so its failure must be reported
    // like a failed write.
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace DatabaseFile

namespace {

constexpr QLatin1String kSeparator("<->");

// A proxy field that cannot break the settings line apart.
QString cleanSettingsField(QString value) {
    value.remove(u'\r');
    value.remove(u'\n');
    // Taking out one separator can join its neighbours into another: "<-<->>" becomes "<->", so
    // removal repeats until none is left.
    while (value.contains(kSeparator))
        value.remove(kSeparator);
    return value;
}

} // namespace

bool App::CreaNuovoDatabase() {
    QString error;
    if (!DatabaseFile::writeAtomically(databasePath(), DatabaseFile::serialize(righeDatabaseIniziale()),
                                       &error)) {
        lastError = error;
        return false;
    }
    return true;
}

bool App::LeggiDatabase() {
    defaultCreationFailed = false;
    const QString path = databasePath();
    // Only a file that is really absent is created; one that cannot be looked at is never written over.
    std::error_code ec;
    const auto status = std::filesystem::status(std::filesystem::path(path.toStdU16String()), ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        // The status call may set ec for an absent file too; left set, it would make the check
        // below fail although the file has just been created.
        ec.clear();
        if (!CreaNuovoDatabase()) {
            // Run on the default lines; the next save reports its own failure.
            defaultCreationFailed = true;
            Riga = righeDatabaseIniziale();
            return true;
        }
    }
    if (ec) {
        lastError = path + QStringLiteral(": ") + QString::fromStdString(ec.message());
        return false;
    }
    if (QFileInfo(path).isDir()) {
        lastError = path + QStringLiteral(": a folder stands where the file should be");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        lastError = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading breaks off, so the error is checked before a
    // partial text can replace Riga.
    if (file.error() != QFileDevice::NoError) {
        lastError = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    Riga = DatabaseFile::parse(bytes);
    return true;
}

bool App::ScriviDatabase() {
    QString error;
    if (!DatabaseFile::writeAtomically(databasePath(), DatabaseFile::serialize(Riga), &error)) {
        lastError = error;
        return false;
    }
    // A store that cannot be reached costs the password of the next run only, never the results.
    if (credentials)
        credentials->writePassword(ProxyPassword);
    return true;
}

bool App::ComandoSalva() {
    // ScriviDatabase writes Riga as it stands, so the settings, the shown group and the bracket
    // results are brought up to date first.
    AggiornaRigaImpostazioni();
    AggiornaDatiGruppo(GruppoAttivo);
    AggiornaRisultatiTabellone();
    if (!ScriviDatabase())
        return false;
    // Cleared only after a successful write, so a failed save leaves the changes marked as
    // unsaved.
    DatiModificati = false;
    return true;
}

void App::AggiornaRigaImpostazioni() {
    // A group outside 1 to 8 is stored as 1, the same fallback that reading the line uses.
    const int group = GruppoAttivo >= 1 && GruppoAttivo <= 8 ? GruppoAttivo : 1;
    // The offset is stored in hours, so 7200 seconds are written as 2. The line ends with a
    // separator, which leaves field 5 empty: the password is not part of it.
    Riga[3] = QString::number(group) + kSeparator + TextRules::str(TimeZoneSecondsDiff / 3600) + kSeparator +
              cleanSettingsField(ProxyServer) + kSeparator + cleanSettingsField(ProxyUserName) + kSeparator;
}

void App::ImpostaFlagIniziali() {
    DatiModificati = false;
    UscireDalProgramma = false;
    DatiGruppoModificati = false;
    DisabilitaSensibilitaMenuQualifiche = false;
    // These flags start raised so that the first visits of the knockout and statistics pages build
    // their content from the loaded lines.
    DatiTabelloneModificati = true;
    TabelloneDaAggiornare = true;
    AlberoTabelloneDaAggiornare = true;
    PrimoClickSulTabellone = true;
    PrimoClickSulleStatistiche = true;
    StatisticheDaAggiornare = true;
    SospendiSensibilitaTabellone = false;
}

void App::ApplicaRigaImpostazioni() {
    const QString line = Riga[3];
    const qint64 group = TextRules::valInt(line);
    GruppoAttivo = group >= 1 && group <= 8 ? static_cast<int>(group) : 1;
    const QString sep = kSeparator;
    // The hours are limited to kMaxTimeZoneHours on either side before they become seconds, so an
    // extreme number in the file cannot give a larger offset.
    const double hours =
        std::clamp(TextRules::val(TextRules::field(line, sep, 2)), -kMaxTimeZoneHours, kMaxTimeZoneHours);
    TimeZoneSecondsDiff = hours * 3600;
    ProxyServer = TextRules::field(line, sep, 3);
    ProxyUserName = TextRules::field(line, sep, 4);

    const QString legacy = TextRules::field(line, sep, 5);
    if (!legacy.isEmpty()) {
        // A filled field 5 holds a Base64 password. Text that does not decode is ignored, and the
        // password then comes from the store as usual.
        const auto decoded =
            QByteArray::fromBase64Encoding(legacy.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded) {
            ProxyPassword = QString::fromLatin1(*decoded);
            // Rebuilds the line in memory with field 5 empty, so the next save drops the password
            // from the file even if the store refuses it now.
            AggiornaRigaImpostazioni();
            // The file keeps the old line until the store holds the password, so it is never lost.
            if (credentials && credentials->writePassword(ProxyPassword)) {
                // ScriviDatabase overwrites lastError when it fails. The earlier value is put
                // back, so this extra write does not hide the reason of a previous failure.
                const QString error = lastError;
                ScriviDatabase();
                lastError = error;
            }
            return;
        }
    }
    // Without a store, or with nothing stored, the password becomes empty.
    const std::optional<QString> stored = credentials ? credentials->readPassword() : std::nullopt;
    ProxyPassword = stored.value_or(QString());
}
