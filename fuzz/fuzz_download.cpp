// A downloaded results file as any body: check, merge into the database, write, read the file back.
// For an accepted body:
// - the written file has 329 lines;
// - every downloaded line but the settings line is in the file as it was downloaded (the body split at its
//   line end, each line decoded on its own);
// - the settings line is the local one, rebuilt from the settings in memory.
#include "core/data/app.h"
#include "core/data/database_file.h"
#include "core/online/online_rules.h"
#include "fuzz_support.h"

namespace {

// CR LF when the pair occurs anywhere, else LF when one occurs, else CR.
QByteArrayView bodyLineEnd(QByteArrayView bytes) {
    if (bytes.indexOf("\r\n") >= 0)
        return "\r\n";
    return bytes.indexOf('\n') >= 0 ? QByteArrayView("\n") : QByteArrayView("\r");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static App app;
    static QString localSettings;
    static const bool opened = [] {
        app.Open(QStringLiteral("EN"));
        app.GruppoAttivo = 3;
        app.TimeZoneSecondsDiff = -5.5 * 3600;
        app.ProxyServer = QStringLiteral("proxyhost:8080");
        app.ProxyUserName = QStringLiteral("guest");
        app.ProxyPassword = QStringLiteral("secret");
        app.AggiornaRigaImpostazioni();
        localSettings = app.Riga[3];
        return true;
    }();
    (void)opened;

    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const OnlineRules::FileCheck check = OnlineRules::checkOnlineFile(200, body, app.DocType);
    if (!check.accepted())
        return 0;

    app.Riga = {};
    OnlineRules::mergeOnlineFile(app, check.lines);
    const QByteArray written = DatabaseFile::serialize(app.Riga);
    FUZZ_CHECK(written.count('\n') == DatabaseLayout::kDatabaseLines && written.endsWith('\n') &&
                   !written.contains('\r'),
               QStringLiteral("%1 line feeds written").arg(written.count('\n')));

    const QByteArrayView text = Fuzz::withoutBom(body);
    const QList<QString> downloaded = Fuzz::splitLines(text, bodyLineEnd(text));
    FUZZ_CHECK(downloaded.size() == DatabaseLayout::kDatabaseLines ||
                   (downloaded.size() == DatabaseLayout::kDatabaseLines + 1 && downloaded.last().isEmpty()),
               QStringLiteral("accepted with %1 lines").arg(downloaded.size()));
    const DatabaseLines stored = DatabaseFile::parse(written);
    for (int n = 1; n <= DatabaseLayout::kDatabaseLines; ++n) {
        const QString& expected = n == 3 ? localSettings : downloaded[n - 1];
        FUZZ_CHECK(stored[n] == expected,
                   QStringLiteral("line %1: %2, downloaded %3").arg(n).arg(Fuzz::shown(stored[n]), Fuzz::shown(expected)));
    }
    return 0;
}
