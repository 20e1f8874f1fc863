// The guard around the platform's credential store: touched only when it has to be.
#include "core/app/guarded_credential_store.h"
#include "core/data/app.h"
#include "core/data/memory_credential_store.h"
#include "core/data/text_rules.h"

#include <QtTest>

namespace {

// The tables pass these values as int, so the enum needs no metatype of its own; readAtStart casts
// them back with Held(held).
enum class Held { Nothing, Own, Old };

// An App that reads its settings line with the proxy password behind the guard, over a store in memory
// that holds "pw" under the key of the line's proxy and user, "pw" under the old single key, or nothing.
struct GuardedApp {
    // The member order matters: store is built from references to inner and app, so both must be
    // declared before it and outlive it.
    App app;
    MemoryCredentialStore inner;
    GuardedCredentialStore store{inner, app};

    GuardedApp(Held held, const QString& settings) {
        const QString sep = QStringLiteral("<->");
        // TextRules::field counts from 1. In "3<->0<->proxy:8080<->user<->" field 3 is
        // "proxy:8080" and field 4 is "user", which gives the key "ProxyPassword:user@proxy:8080".
        // A line that stops early yields empty fields, hence the bare "ProxyPassword:@" in the
        // first row of readAtStart_data.
        if (held == Held::Own)
            inner.entries[CredentialKeys::proxyPassword(TextRules::field(settings, sep, 3),
                                                        TextRules::field(settings, sep, 4))] =
                QStringLiteral("pw");
        else if (held == Held::Old)
            inner.entries[CredentialKeys::kLegacy] = QStringLiteral("pw");
        // The store has to be in place before the line is applied, because applying it is what
        // looks the password up.
        app.credentials = &store;
        app.Riga[3] = settings;
        app.ApplicaRigaImpostazioni();
    }
};

} // namespace

// Checks are made on the inner store's counters and entries, behind the guard: a call that the
// guard answers by itself leaves reads and writes unchanged.
class TestCredentials : public QObject {
    Q_OBJECT

private slots:
    void readAtStart_data();
    void readAtStart();
    void writes_data();
    void writes();
    void legacyPasswordMovesToStore();
};

void TestCredentials::readAtStart_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<int>("held");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("reads");
    QTest::addColumn<QStringList>("keysAfter");
    const int own = int(Held::Own), old = int(Held::Old), nothing = int(Held::Nothing);
    const QString proxyKey = QStringLiteral("ProxyPassword:user@proxy:8080");
    // The entry exists, yet without a proxy the password stays empty and the read count stays 0.
    QTest::newRow("no proxy: store left alone")
        << "3<->0<->" << own << "" << 0 << QStringList{"ProxyPassword:@"};
    QTest::newRow("no proxy, five fields")
        << "3<->0<-><->user<->" << own << "" << 0 << QStringList{"ProxyPassword:user@"};
    // The move to the new key is part of the lookup for a proxy, so without a proxy the old entry
    // is neither read nor removed.
    QTest::newRow("no proxy, old entry stays")
        << "3<->0<-><->user<->" << old << "" << 0 << QStringList{"ProxyPassword"};
    // A hit under the line's own key ends the lookup after one read; the old key is not tried.
    QTest::newRow("proxy: password from store")
        << "3<->0<->proxy:8080<->user<->" << own << "pw" << 1 << QStringList{proxyKey};
    // Two reads: the proxy's own key misses, then the old single key misses too.
    QTest::newRow("proxy, nothing stored")
        << "3<->0<->proxy:8080<->user<->" << nothing << "" << 2 << QStringList{};
    // The second read finds the old entry. Afterwards the proxy's key is the sole one left, so the
    // move must also delete the old entry.
    QTest::newRow("proxy, old entry moves to its key")
        << "3<->0<->proxy:8080<->user<->" << old << "pw" << 2 << QStringList{proxyKey};
}

void TestCredentials::readAtStart() {
    QFETCH(QString, settings);
    QFETCH(int, held);
    QFETCH(QString, password);
    QFETCH(int, reads);
    QFETCH(QStringList, keysAfter);
    GuardedApp g(Held(held), settings);
    QCOMPARE(g.app.ProxyPassword, password);
    QCOMPARE(g.inner.reads, reads);
    QCOMPARE(g.inner.entries.keys(), keysAfter);
    // The value has to survive as well as the key, above all in the row where the entry moves.
    for (const QString& key : keysAfter)
        QCOMPARE(g.inner.entries.value(key), QStringLiteral("pw"));
}

// A save writes or removes the entry of the proxy and user it saves, and no other.
void TestCredentials::writes_data() {
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("storeHas");
    QTest::addColumn<QString>("newServer");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<int>("writes");
    QTest::addColumn<QString>("stored");
    QTest::newRow("no proxy, no password: nothing written") << "" << false << ""
                                                            << "" << 0 << "";
    // The start-up read already told the guard that the store holds "pw", so saving the same text
    // needs no write.
    QTest::newRow("unchanged password: nothing written") << "proxy:8080" << true << "proxy:8080"
                                                         << "pw" << 0 << "pw";
    QTest::newRow("changed password: written") << "proxy:8080" << true << "proxy:8080"
                                               << "new" << 1 << "new";
    // A removal counts as one write on the inner store, and an empty password means removal.
    QTest::newRow("password removed: entry deleted") << "proxy:8080" << true << "proxy:8080"
                                                     << "" << 1 << "";
    QTest::newRow("first password: written") << "proxy:8080" << false << "proxy:8080"
                                             << "pw" << 1 << "pw";
    // The password is the same but the key differs, so a comparison of the password alone would
    // wrongly skip this write.
    QTest::newRow("other proxy, same password: written there") << "proxy:8080" << true << "other:3128"
                                                               << "pw" << 1 << "pw";
    // Nothing was read under the new proxy's key, so the guard cannot take it for empty: the
    // removal goes through and counts as one write.
    QTest::newRow("other proxy, no password: its entry deleted") << "proxy:8080" << true << "other:3128"
                                                                 << "" << 1 << "";
    // Clearing the proxy does not clear the old proxy's entry, which the last check in writes()
    // expects to find still holding "pw".
    QTest::newRow("proxy removed: nothing written") << "proxy:8080" << true << ""
                                                    << "" << 0 << "";
}

void TestCredentials::writes() {
    QFETCH(QString, server);
    QFETCH(bool, storeHas);
    QFETCH(QString, newServer);
    QFETCH(QString, newPassword);
    QFETCH(int, writes);
    QFETCH(QString, stored);
    // Applying the line lets the guard read the store once, so the saves below start from a known
    // password wherever a proxy is set.
    GuardedApp g(storeHas ? Held::Own : Held::Nothing,
                 QStringLiteral("1<->0<->") + server + QStringLiteral("<->user<->"));
    // Taken before the fields change, because proxyPasswordKey() follows the current proxy: after
    // the change it names the new entry.
    const QString oldKey = g.app.proxyPasswordKey();
    g.app.ProxyServer = newServer;
    g.app.ProxyPassword = newPassword;
    // A save that has nothing to write still has to report success.
    QVERIFY(g.store.writePassword(g.app.proxyPasswordKey(), g.app.ProxyPassword));
    // A second save with the same password touches nothing more.
    QVERIFY(g.store.writePassword(g.app.proxyPasswordKey(), g.app.ProxyPassword));
    QCOMPARE(g.inner.writes, writes);
    // A missing entry gives a null QString, which compares equal to the "" of the table.
    QCOMPARE(g.inner.entries.value(g.app.proxyPasswordKey()), stored);
    if (oldKey != g.app.proxyPasswordKey())
        QCOMPARE(g.inner.entries.value(oldKey), storeHas ? QStringLiteral("pw") : QString());
}

// Covers the older form of the settings line, which carries the encoded password as its fifth
// field. Applying it must decode the password, put it in the store and take it out of the line.
void TestCredentials::legacyPasswordMovesToStore() {
    QTemporaryDir dir;
    App app;
    app.dataDir = dir.path();
    app.Open(QStringLiteral("EN"));
    MemoryCredentialStore inner;
    GuardedCredentialStore store(inner, app);
    app.credentials = &store;
    // "czNjcjM" is the unpadded Base64 of "s3cr3".
    app.Riga[3] = QStringLiteral("2<->1<->proxy:3128<->guest<->czNjcjM");
    app.ApplicaRigaImpostazioni();
    QCOMPARE(app.ProxyPassword, QStringLiteral("s3cr3"));
    // The key puts the user before the proxy, the reverse of their order in the line.
    QCOMPARE(inner.entries.value(QStringLiteral("ProxyPassword:guest@proxy:3128")), QStringLiteral("s3cr3"));
    // The line in memory is rewritten too; otherwise the next save could put the encoded password
    // back on disk.
    QVERIFY(!app.Riga[3].contains(QStringLiteral("czNjcjM")));
}

QTEST_GUILESS_MAIN(TestCredentials)
#include "test_credentials.moc"
