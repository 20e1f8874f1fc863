// The settings line (line 3 of the database) as any text: apply, rebuild, apply again.
// - The applied group is 1..8.
// - The second apply gives the same group, hours, proxy, user and password as the first.
// - No password is written back: the rebuilt line, and the file rewritten when an old line held one,
//   have nothing in field 5.
// - With a proxy server, the password in memory is the one in the credential store (an old line's goes
//   there at once). Without one nothing is stored, as no run would read it: the password is this run's.
#include "core/data/app.h"
#include "core/data/database_file.h"
#include "core/data/memory_credential_store.h"
#include "core/data/text_rules.h"
#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QString kSeparator = QStringLiteral("<->");

struct Settings {
    int group;
    double seconds;
    QString proxy;
    QString user;
    QString password;
};

Settings settingsOf(const App& app) {
    return {app.GruppoAttivo, app.TimeZoneSecondsDiff, app.ProxyServer, app.ProxyUserName, app.ProxyPassword};
}

void checkNoPassword(const QString& line, const char* where) {
    FUZZ_CHECK(TextRules::field(line, kSeparator, 5).isEmpty() && TextRules::field(line, kSeparator, 6).isEmpty(),
               QStringLiteral("%1: %2").arg(QLatin1String(where), Fuzz::shown(line)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The legacy path rewrites the database file: it goes to a folder of this process.
    static QTemporaryDir dir;
    static MemoryCredentialStore store;
    static App app;
    static const bool opened = [] {
        app.Open(QStringLiteral("EN"));
        app.dataDir = dir.path();
        app.credentials = &store;
        return dir.isValid();
    }();
    FUZZ_CHECK(opened, dir.errorString());

    const QString line = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The single entry of older versions: a line with a proxy takes it over.
    store.entries = {{CredentialKeys::kLegacy, QStringLiteral("stored secret")}};
    QFile::remove(app.databasePath());
    app.Riga = {};
    app.Riga[3] = line;
    app.ApplicaRigaImpostazioni();
    const Settings first = settingsOf(app);
    FUZZ_CHECK(first.group >= 1 && first.group <= 8, QStringLiteral("group %1 from %2").arg(first.group).arg(Fuzz::shown(line)));

    // Whether it came from the store or from an old line, the password now lives in the store; without a
    // proxy server no entry is written.
    const bool proxied = !first.proxy.isEmpty();
    const auto held = store.entries.constFind(app.proxyPasswordKey());
    if (proxied)
        FUZZ_CHECK(held != store.entries.constEnd() ? *held == first.password : first.password.isEmpty(),
                   QStringLiteral("store holds %1, password %2")
                       .arg(held != store.entries.constEnd() ? Fuzz::shown(*held) : QStringLiteral("nothing"),
                            Fuzz::shown(first.password)));
    else
        FUZZ_CHECK(held == store.entries.constEnd(),
                   QStringLiteral("an entry written without a proxy: ") + Fuzz::shown(app.proxyPasswordKey()));
    QFile file(app.databasePath());
    if (file.open(QIODevice::ReadOnly))
        checkNoPassword(DatabaseFile::parse(file.readAll())[3], "line 3 of the rewritten file");

    app.AggiornaRigaImpostazioni();
    const QString rebuilt = app.Riga[3];
    checkNoPassword(rebuilt, "rebuilt line");

    app.Riga[3] = rebuilt;
    app.ApplicaRigaImpostazioni();
    const Settings second = settingsOf(app);
    const QString detail = QStringLiteral("line %1 rebuilt as %2").arg(Fuzz::shown(line), Fuzz::shown(rebuilt));
    FUZZ_CHECK(second.group == first.group, detail);
    FUZZ_CHECK(second.seconds == first.seconds,
               detail + QStringLiteral(": seconds %1 then %2").arg(first.seconds, 0, 'g', 17).arg(second.seconds, 0, 'g', 17));
    FUZZ_CHECK(second.proxy == first.proxy, detail + QStringLiteral(": proxy ") + Fuzz::shown(first.proxy));
    FUZZ_CHECK(second.user == first.user, detail + QStringLiteral(": user ") + Fuzz::shown(first.user));
    FUZZ_CHECK(second.password == (proxied ? first.password : QString()),
               detail + QStringLiteral(": password ") + Fuzz::shown(first.password) + QStringLiteral(" then ") +
                   Fuzz::shown(second.password));
    return 0;
}
