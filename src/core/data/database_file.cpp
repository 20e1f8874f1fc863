#include "core/data/database_file.h"

#include "core/data/atomic_file.h"
#include "core/data/credential_store.h"
#include "core/data/text_rules.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace DatabaseFile {

namespace {

// Strict UTF-8 (Qt's check: shortest forms, no surrogates, nothing above U+10FFFF) beyond ASCII. Any
// other line is read byte for byte as Latin-1: a line that is not UTF-8 loses no byte, and ASCII, most of
// every file, is copied straight into the line's storage (decoding it as UTF-8 would double the read's
// time). Asked line by line: one line written by another program in Latin-1 leaves the others UTF-8.
bool readsAsUtf8(QByteArrayView line) {
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    return !std::all_of(line.begin(), line.end(), ascii) && line.isValidUtf8();
}

// The line end that the file uses most; ties go to CR LF, then LF.
QByteArrayView detectLineEnd(QByteArrayView bytes) {
    qsizetype crlf = 0, lf = 0, cr = 0;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    for (; p < end; ++p) {
        if (*p == '\n') {
            ++lf;
        } else if (*p == '\r') {
            if (p + 1 < end && p[1] == '\n') {
                ++crlf;
                ++p;
            } else {
                ++cr;
            }
        }
    }
    if (crlf >= lf && crlf >= cr)
        return "\r\n";
    if (lf >= cr)
        return "\n";
    return "\r";
}

// Where the next line end starts, or the size when there is none.
qsizetype findLineEnd(QByteArrayView bytes, qsizetype from, QByteArrayView end) {
    const char* begin = bytes.data();
    const char* last = begin + bytes.size();
    const char* p = begin + from;
    if (end.size() == 1) {
        p = static_cast<const char*>(memchr(p, end[0], last - p));
        return p ? p - begin : bytes.size();
    }
    while ((p = static_cast<const char*>(memchr(p, '\r', last - p)))) {
        if (p + 1 < last && p[1] == '\n')
            return p - begin;
        ++p;
    }
    return bytes.size();
}

// A decoder that keeps a U+FEFF at the start of what it decodes: only the file's first bytes can be a
// byte-order mark, and those are taken off before.
QStringDecoder lineDecoder() {
    return QStringDecoder(QStringConverter::Utf8,
                          QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
}

// A line that reads as UTF-8, decoded into the storage target already has.
void decodeUtf8Into(QString& target, QByteArrayView line, QStringDecoder& decoder) {
    target.resize(line.size());
    const QChar* end = decoder.appendToBuffer(target.data(), line);
    target.truncate(end - target.constData());
}

QByteArrayView withoutBom(QByteArrayView bytes) {
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

} // namespace

QString decodeText(QByteArrayView bytes) {
    bytes = withoutBom(bytes);
    QStringDecoder decoder = lineDecoder();
    QString text;
    text.reserve(bytes.size());
    QString line;
    qsizetype start = 0;
    while (true) {
        qsizetype at = start;
        while (at < bytes.size() && bytes[at] != '\r' && bytes[at] != '\n')
            ++at;
        const QByteArrayView piece = bytes.sliced(start, at - start);
        if (readsAsUtf8(piece)) {
            decodeUtf8Into(line, piece, decoder);
            text += line;
        } else {
            text += QLatin1String(piece.data(), piece.size());
        }
        if (at == bytes.size())
            return text;
        text += QLatin1Char(bytes[at]);
        start = at + 1;
    }
}

QString numberText(qint64 value) {
    constexpr int kStatic = 100;
    static const auto digits = [] {
        std::array<std::array<char16_t, 2>, kStatic> d{};
        for (int i = 0; i < kStatic; ++i)
            d[i] = i < 10 ? std::array<char16_t, 2>{char16_t(u'0' + i), 0}
                          : std::array<char16_t, 2>{char16_t(u'0' + i / 10), char16_t(u'0' + i % 10)};
        return d;
    }();
    if (value >= 0 && value < kStatic)
        return QString::fromRawData(reinterpret_cast<const QChar*>(digits[value].data()), value < 10 ? 1 : 2);
    return QString::number(value);
}

namespace {

// Goals of up to two digits, as almost every goal line holds, without an allocation: at start-up, when
// no line has storage yet, that spares a fifth of the read.
bool smallNumber(QByteArrayView line, qint64* value) {
    if (line.isEmpty() || line.size() > 2 || (line.size() == 2 && line[0] == '0'))
        return false;
    qint64 v = 0;
    for (const char c : line) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    *value = v;
    return true;
}

} // namespace

void parseInto(DatabaseLines& lines, const QByteArray& file, const DatabaseLines* shared) {
    const QByteArrayView bytes = withoutBom(file);
    // Lines are decoded one by one, into the strings already there: no copy of the whole text is made.
    QStringDecoder decoder = lineDecoder();
    const QByteArrayView end = detectLineEnd(bytes);
    qsizetype start = 0;
    for (int n = 1; n <= DatabaseLayout::kDatabaseLines; ++n) {
        QString& target = lines[n];
        if (start >= bytes.size()) {
            target.clear();
            continue;
        }
        const qsizetype at = findLineEnd(bytes, start, end);
        const QByteArrayView line = bytes.sliced(start, at - start);
        const QLatin1String latin1(line.data(), line.size());
        qint64 number;
        if (smallNumber(line, &number))
            target = numberText(number);
        else if (readsAsUtf8(line))
            decodeUtf8Into(target, line, decoder);
        else if (shared && !(*shared)[n].isEmpty() && (*shared)[n] == latin1)
            target = (*shared)[n];
        else
            target = latin1;
        start = at + end.size();
    }
    lines[0].clear();
}

DatabaseLines parse(const QByteArray& file) {
    DatabaseLines lines;
    parseInto(lines, file);
    return lines;
}

QByteArray serialize(const DatabaseLines& lines) {
    qsizetype size = 0;
    for (int n = 1; n <= DatabaseLayout::kDatabaseLines; ++n)
        size += lines[n].size() + 1;
    QString text;
    text.reserve(size);
    for (int n = 1; n <= DatabaseLayout::kDatabaseLines; ++n) {
        text += lines[n];
        text += u'\n';
    }
    // Rare: a line holding a line break of its own. Built again without them.
    if (text.count(u'\n') != DatabaseLayout::kDatabaseLines || text.contains(u'\r')) {
        text.clear();
        for (int n = 1; n <= DatabaseLayout::kDatabaseLines; ++n) {
            QString clean = lines[n];
            clean.remove(u'\r');
            clean.remove(u'\n');
            text += clean;
            text += u'\n';
        }
    }
    // A first line that starts with U+FEFF would be taken for a byte-order mark and lost: a mark of
    // its own goes before it, which the reader takes off again.
    if (text.startsWith(QChar(0xFEFF)))
        return "\xEF\xBB\xBF" + text.toUtf8();
    return text.toUtf8();
}

} // namespace DatabaseFile

namespace {

constexpr QLatin1String kSeparator("<->");

// A proxy field that cannot break the settings line apart.
QString cleanSettingsField(QString value) {
    value.remove(u'\r');
    value.remove(u'\n');
    while (value.contains(kSeparator))
        value.remove(kSeparator);
    return value;
}

} // namespace

bool App::CreaNuovoDatabase() {
    QString error;
    if (!AtomicFile::write(databasePath(), DatabaseFile::serialize(righeDatabaseIniziale()),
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
    auto status = std::filesystem::status(std::filesystem::path(path.toStdU16String()), ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        if (!CreaNuovoDatabase()) {
            // Run on the default lines; the next save reports its own failure.
            defaultCreationFailed = true;
            Riga = righeDatabaseIniziale();
            return true;
        }
        status = std::filesystem::status(std::filesystem::path(path.toStdU16String()), ec);
    }
    if (ec) {
        lastError = path + QStringLiteral(": ") + QString::fromStdString(ec.message());
        return false;
    }
    if (status.type() == std::filesystem::file_type::directory) {
        lastError = path + QStringLiteral(": a folder stands where the file should be");
        return false;
    }
    // A pipe, socket or device would block the read or never end it. A link to a file is followed.
    const QString notAFile = path + QStringLiteral(": not a regular file");
    if (status.type() != std::filesystem::file_type::regular) {
        lastError = notAFile;
        return false;
    }
    QFile file;
#ifdef Q_OS_UNIX
    // What stands there may have changed since the look above: opened without waiting, and looked at again.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        lastError = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        lastError = notAFile;
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        lastError = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        lastError = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
#endif
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        lastError = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    const bool known = isItalian() || isEnglish();
    DatabaseFile::parseInto(Riga, bytes, known ? &DatabaseFile::defaultTexts(isItalian()) : nullptr);
    return true;
}

bool App::ScriviDatabase() {
    QString error;
    if (!AtomicFile::write(databasePath(), DatabaseFile::serialize(Riga), &error)) {
        lastError = error;
        return false;
    }
    // A store that cannot be reached costs the password of the next run only, never the results.
    storeProxyPassword();
    return true;
}

bool App::storeProxyPassword() {
    proxyPasswordNotStored = false;
    proxyPasswordNotRemoved = false;
    if (!credentials)
        return true;
    const QString key = ProxyServer.isEmpty() ? QString() : proxyPasswordKey();
    proxySettingsEdited();
    // A removal that fails is told only of an entry known to hold a password: a store out of reach may
    // have had none. Either way the next save tries again.
    // A password the store never gave is left where it is: the user has removed nothing.
    const bool unread = key == m_unreadPasswordKey && ProxyPassword.isEmpty();
    if (!key.isEmpty() && !unread) {
        if (!credentials->writePassword(key, ProxyPassword)) {
            if (!ProxyPassword.isEmpty())
                proxyPasswordNotStored = true;
            else // the entry this database used stays too, whichever key it is under
                proxyPasswordNotRemoved = m_passwordKeyHeld;
            return false;
        }
        if (key == m_unreadPasswordKey)
            m_unreadPasswordKey.clear();
    }
    // Written under the new key first, so that a password that moves is never lost on the way.
    if (!m_passwordKey.isEmpty() && m_passwordKey != key &&
        !credentials->writePassword(m_passwordKey, QString())) {
        proxyPasswordNotRemoved = m_passwordKeyHeld;
        return false;
    }
    if (!unread)
        m_passwordKeyHeld = !key.isEmpty() && !ProxyPassword.isEmpty();
    m_passwordKey = key;
    return true;
}

bool App::ComandoSalva() {
    AggiornaRigaImpostazioni();
    AggiornaDatiGruppo(GruppoAttivo);
    AggiornaRisultatiTabellone();
    if (!ScriviDatabase())
        return false;
    DatiModificati = false;
    return true;
}

void App::AggiornaRigaImpostazioni() {
    const int group = GruppoAttivo >= 1 && GruppoAttivo <= 8 ? GruppoAttivo : 1;
    Riga[DatabaseLayout::kSettingsLine] =
        QString::number(group) + kSeparator + hoursText(TimeZoneSecondsDiff) + kSeparator +
        cleanSettingsField(ProxyServer) + kSeparator + cleanSettingsField(ProxyUserName) + kSeparator;
}

void App::ImpostaFlagIniziali() {
    DatiModificati = false;
    UscireDalProgramma = false;
    DatiGruppoModificati = false;
    DisabilitaSensibilitaMenuQualifiche = false;
    DatiTabelloneModificati = true;
    TabelloneDaAggiornare = true;
    AlberoTabelloneDaAggiornare = true;
    PrimoClickSulTabellone = true;
    PrimoClickSulleStatistiche = true;
    StatisticheDaAggiornare = true;
    SospendiSensibilitaTabellone = false;
}

bool App::ApplicaRigaImpostazioni() {
    const QString line = Riga[DatabaseLayout::kSettingsLine];
    const qint64 group = TextRules::valInt(line);
    GruppoAttivo = group >= 1 && group <= 8 ? static_cast<int>(group) : 1;
    const QString sep = kSeparator;
    TimeZoneSecondsDiff = secondsOfHours(TextRules::field(line, sep, 2));
    // As the rebuilt line will hold them, so that applying it again gives the same settings.
    ProxyServer = cleanSettingsField(TextRules::field(line, sep, 3));
    ProxyUserName = cleanSettingsField(TextRules::field(line, sep, 4));

    const QString legacy = TextRules::field(line, sep, 5);
    if (!legacy.isEmpty()) {
        const auto decoded =
            QByteArray::fromBase64Encoding(legacy.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // A field that decodes to nothing ("c") holds no password: it would only remove the entry that
        // the store path below reads, so that the next start would read another password.
        if (decoded && !decoded.decoded.isEmpty()) {
            ProxyPassword = QString::fromLatin1(*decoded);
            AggiornaRigaImpostazioni();
            // The file keeps the old line until the store holds the password, so it is never lost.
            if (credentials && storeProxyPassword() && !ScriviDatabase()) {
                // Still on disk: the next save, or the close prompt, writes the line without it.
                DatiModificati = true;
                return false;
            }
            return true;
        }
    }
    ProxyPassword = storedProxyPassword();
    return true;
}

QString App::proxyPasswordKey() const {
    return CredentialKeys::proxyPassword(cleanSettingsField(ProxyServer), cleanSettingsField(ProxyUserName));
}

void App::proxySettingsEdited() {
    if (!m_passwordReadPending ||
        (ProxyPassword.isEmpty() && !ProxyServer.isEmpty() && proxyPasswordKey() == m_unreadPasswordKey))
        return;
    m_passwordReadPending = false;
    if (credentials)
        credentials->cancelPendingReads();
}

bool App::proxyPasswordUnread() const {
    return !ProxyServer.isEmpty() && ProxyPassword.isEmpty() && !m_unreadPasswordKey.isEmpty() &&
           proxyPasswordKey() == m_unreadPasswordKey;
}

void App::takeLateProxyPassword(const QString& key, const ICredentialStore::Entry& entry) {
    if (!m_passwordReadPending || key != m_unreadPasswordKey)
        return;
    m_passwordReadPending = false;
    if (key == m_passwordKey && entry.status != ICredentialStore::Status::Unreachable)
        m_passwordKeyHeld = entry.status == ICredentialStore::Status::Found;
    // What the user has set since wins (the proxy dialog cancels the read then).
    if (!ProxyPassword.isEmpty() || ProxyServer.isEmpty() || proxyPasswordKey() != key)
        return;
    if (entry.status == ICredentialStore::Status::Found)
        ProxyPassword = entry.password;
    // Missing: nothing stored, so nothing was left out. The entry of older versions moves at a start
    // whose store answers in time.
    if (entry.status != ICredentialStore::Status::Unreachable)
        m_unreadPasswordKey.clear();
}

QString App::storedProxyPassword() {
    m_passwordKey.clear();
    m_passwordKeyHeld = false;
    m_unreadPasswordKey.clear();
    m_passwordReadPending = false;
    if (!credentials || ProxyServer.isEmpty())
        return {};
    using Status = ICredentialStore::Status;
    const QString key = proxyPasswordKey();
    m_passwordKey = key;
    const ICredentialStore::Entry own = credentials->readPassword(
        key, [this, key](const ICredentialStore::Entry& late) { takeLateProxyPassword(key, late); });
    if (own.status == Status::Pending || own.status == Status::Unreachable) {
        m_unreadPasswordKey = key;
        m_passwordReadPending = own.status == Status::Pending;
    }
    m_passwordKeyHeld = own.status == Status::Found;
    if (own.status != Status::Missing)
        return own.password;
    // The single entry of older versions goes to the first proxy that finds no entry of its own.
    const ICredentialStore::Entry old = credentials->readPassword(CredentialKeys::kLegacy);
    if (old.status != Status::Found)
        return {};
    if (credentials->writePassword(key, old.password)) {
        m_passwordKeyHeld = true;
        credentials->writePassword(CredentialKeys::kLegacy, QString());
    }
    return old.password;
}
