// The configuration that the application object gets at start-up, by interface language.
#include "build_config.h"
#include "core/data/app.h"

#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

// Each test builds a fresh App, calls Open with a language code and compares the members with
// literal values. Host names and the merchant account come from macros that are joined to the
// neighbouring literals at compile time, so they must expand to string literals.
class TestAppOpen : public QObject {
    Q_OBJECT

private slots:
    void byLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        // DaStabilireTxt, NomeDB, MsgConnessioneinCorso, MsgHostContattato, MsgAggiornamentoInCorso,
        // MsgCalcoloTimezoneInCorso, MsgErroreDiConnessione, MsgNewAppVersion, MsgPareggioImpossibile
        const QStringList en = {
            "(not fixed)",
            "Zarvik DB (EN).tdb",
            "Contacting host ...",
            "Host contacted. Waiting for reply ...",
            "Updating results. Please wait ...",
            "Computing timezone difference. Please wait...",
            "A connection error occurred. Retry ?",
            "A new version (v *VERSIONNUMBER*) of this application in available at: *UPDATEURL*\r\r"
            "Do you want to download it?",
            "draws ?!!!",
        };
        const QStringList it = {
            "(da stabilire)",
            "Zarvik DB (ITA).tdb",
            "Connessione al server in corso ...",
            "Server contattato. Attendo risposta ...",
            "Aggiornamento in corso. Attendere ...",
            "Calcolo della differenza oraria in corso. Attendere...",
            "Errore di connessione. Vuoi riprovare?",
            "E' disponibile una nuova versione (v *VERSIONNUMBER*) del programma all'indirizzo: "
            "*UPDATEURL*\r\rVuoi scaricarlo ora?",
            "pareggio ?!!!",
        };
        QTest::newRow("EN") << "EN" << en;
        QTest::newRow("IT") << "IT" << it;
        // The language code is matched without regard to case, yet AppLanguage must keep the
        // spelling it was given: this row expects "it", not "IT".
        QTest::newRow("it in lower case") << "it" << it;
    }

    void byLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        App app;
        app.Open(language);
        QCOMPARE(app.AppLanguage, language);
        // The order must be that of the lists in byLanguage_data. Comparing whole lists lets a
        // failure report the index of the first text that differs.
        const QStringList got = {app.DaStabilireTxt,          app.NomeDB,
                                 app.MsgConnessioneinCorso,   app.MsgHostContattato,
                                 app.MsgAggiornamentoInCorso, app.MsgCalcoloTimezoneInCorso,
                                 app.MsgErroreDiConnessione,  app.MsgNewAppVersion,
                                 app.MsgPareggioImpossibile};
        QCOMPARE(got, texts);
        // The message breaks its lines with two bare carriage returns. Turning them into line
        // feeds would fail here even if the table above were changed in the same way.
        QCOMPARE(app.MsgNewAppVersion.count(u'\r'), 2);
        QVERIFY(!app.MsgNewAppVersion.contains(u'\n'));
    }

    void sameInBothLanguages_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("EN") << "EN";
        QTest::newRow("IT") << "IT";
    }

    void sameInBothLanguages() {
        QFETCH(QString, language);
        App app;
        // Filled in beforehand because a fresh App could hold empty texts and a zero offset
        // anyway; only with old values in place does the test show that Open resets them.
        app.ProxyServer = QStringLiteral("left over");
        app.ProxyUserName = QStringLiteral("left over");
        app.ProxyPassword = QStringLiteral("left over");
        app.TimeZoneSecondsDiff = 7200;
        app.Open(language);
        QCOMPARE(app.AppVersion, QStringLiteral("1.2"));
        QCOMPARE(app.AppName, QStringLiteral("Zarvik"));
        QCOMPARE(app.DocType, QStringLiteral("zarvikonlinedb"));
        QCOMPARE(app.DefaultTimeZoneArea, QStringLiteral("Europe/Berlin"));
        QCOMPARE(app.TimeZoneSecondsDiff, 0.0);
        QVERIFY(app.ProxyServer.isEmpty());
        QVERIFY(app.ProxyUserName.isEmpty());
        QVERIFY(app.ProxyPassword.isEmpty());
        QCOMPARE(app.WebSiteURL, QStringLiteral("http://" ZARVIK_SITE_HOST "/zarvik/"));
        // The target zone repeats DefaultTimeZoneArea, while *TIMEZONEAREANAME* must still stand
        // in the address after Open, as a marker not yet replaced.
        QCOMPARE(app.UrlTimeZoneConverter,
                 QStringLiteral("http://" ZARVIK_TZ_HOST
                                "/cgi-bin/tzc.tzc?now=1&tozone=Europe/Berlin&zone=*TIMEZONEAREANAME*"));
    }

    void onlineFile_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("path");
        // clang-format off
        QTest::newRow("EN") << "EN" << "/zarvik/onlineupdate/db_zarvik_en.txt";
        QTest::newRow("IT") << "IT" << "/zarvik/onlineupdate/db_zarvik_it.txt";
        // clang-format on
    }

    void onlineFile() {
        QFETCH(QString, language);
        QFETCH(QString, path);
        App app;
        app.Open(language);
        // Only the path changes with the language; the host is the same for both.
        QCOMPARE(app.NomeDBOnLine, QStringLiteral("http://" ZARVIK_SITE_HOST) + path);
    }

    void donationAddress_data() {
        QTest::addColumn<QString>("language");
        // Held already percent-encoded, since it is appended to the expected address as it stands:
        // each space is written as %20.
        QTest::addColumn<QString>("comment");
        // clang-format off
        QTest::newRow("EN") << "EN" << "Your%20comment";
        QTest::newRow("IT") << "IT" << "Commento%20su%20Zarvik";
        // clang-format on
    }

    void donationAddress() {
        QFETCH(QString, language);
        QFETCH(QString, comment);
        App app;
        app.Open(language);
        // toPercentEncoding leaves only letters, digits and the marks - . _ ~ unchanged, so an @
        // in the account would have to appear as %40 in the address.
        const QString account =
            QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral(ZARVIK_MERCHANT_ACCOUNT)));
        // The parameters in their fixed order, values already percent-encoded.
        const QString want =
            QStringLiteral("https://" ZARVIK_PAY_HOST "/cgi-bin/webscr?cmd=_xclick&business=") + account +
            QStringLiteral("&item_name=Zarvik&item_number=1&page_style=Zarvik&no_shipping=1&cn=") + comment +
            QStringLiteral("&tax=0&currency_code=EUR&lc=") + language +
            QStringLiteral("&bn=PP%2dDonationsBF&charset=UTF%2d8");
        QCOMPARE(app.DonationURL, want);
        // Strict mode rejects an address with encoding mistakes, which the default tolerant mode
        // would quietly correct.
        QVERIFY(QUrl(app.DonationURL, QUrl::StrictMode).isValid());
    }
};

QTEST_GUILESS_MAIN(TestAppOpen)
#include "test_app_open.moc"
