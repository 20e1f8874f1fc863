// The configuration that App::Open gives the application object, by interface language.
#include "build_config.h"
#include "core/data/app.h"

#include <QStringList>
#include <QUrl>

namespace {

// Joins the pairs as they stand, so each value must already be percent-encoded, as in
// "Your%20comment". Only the account is encoded by code.
QString donationUrl(bool italian, const QString& lang) {
    // Characters reserved in a query must not reach it bare: "a@b" becomes "a%40b".
    const QString account =
        QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral(ZARVIK_MERCHANT_ACCOUNT)));
    const QStringList params = {
        QStringLiteral("cmd=_xclick"),
        QStringLiteral("business=") + account,
        QStringLiteral("item_name=Zarvik"),
        QStringLiteral("item_number=1"),
        QStringLiteral("page_style=Zarvik"),
        QStringLiteral("no_shipping=1"),
        QStringLiteral("cn=") +
            (italian ? QStringLiteral("Commento%20su%20Zarvik") : QStringLiteral("Your%20comment")),
        QStringLiteral("tax=0"),
        QStringLiteral("currency_code=EUR"),
        QStringLiteral("lc=") + lang,
        QStringLiteral("bn=PP%2dDonationsBF"),
        QStringLiteral("charset=UTF%2d8"),
    };
    // The host macro has to expand to a string literal, because it is joined with its neighbours
    // at compile time.
    return QStringLiteral("https://" ZARVIK_PAY_HOST "/cgi-bin/webscr?") + params.join(u'&');
}

} // namespace

// Fills the object's settings, first those common to all languages, then the texts of one
// language. The language is stored unchecked: when neither isItalian() nor isEnglish() holds, the
// texts, database names and donation address keep the values they had before the call.
void App::Open(const QString& language) {
    const QString site = QStringLiteral("http://" ZARVIK_SITE_HOST "/zarvik/");
    AppVersion = QStringLiteral("1.2");
    WebSiteURL = site;
    AppName = QStringLiteral("Zarvik");
    DocType = QStringLiteral("zarvikonlinedb");
    // The zone stays a mark between asterisks; nothing here replaces it, so the address isn't
    // ready for a request yet.
    UrlTimeZoneConverter = QStringLiteral(
        "http://" ZARVIK_TZ_HOST "/cgi-bin/tzc.tzc?now=1&tozone=Europe/Berlin&zone=*TIMEZONEAREANAME*");
    DefaultTimeZoneArea = QStringLiteral("Europe/Berlin");
    // A repeated call drops the time difference and the proxy settings of the earlier one.
    TimeZoneSecondsDiff = 0;
    ProxyServer.clear();
    ProxyUserName.clear();
    ProxyPassword.clear();
    AppLanguage = language;

    // Two carriage returns without a line feed, set between the notice and its question.
    const QString twoCr = QStringLiteral("\r\r");
    if (isItalian()) {
        DaStabilireTxt = QStringLiteral("(da stabilire)");
        // The file name differs by language, so each language has a results database of its own.
        NomeDB = QStringLiteral("Zarvik DB (ITA).tdb");
        NomeDBOnLine = site + QStringLiteral("onlineupdate/db_zarvik_it.txt");
        MsgConnessioneinCorso = QStringLiteral("Connessione al server in corso ...");
        MsgHostContattato = QStringLiteral("Server contattato. Attendo risposta ...");
        MsgAggiornamentoInCorso = QStringLiteral("Aggiornamento in corso. Attendere ...");
        MsgCalcoloTimezoneInCorso = QStringLiteral("Calcolo della differenza oraria in corso. Attendere...");
        MsgErroreDiConnessione = QStringLiteral("Errore di connessione. Vuoi riprovare?");
        // Both languages carry the same two marks, *VERSIONNUMBER* and *UPDATEURL*, so one
        // replacement code can serve either text. Keep them letter for letter when rewording.
        MsgNewAppVersion =
            QStringLiteral("E' disponibile una nuova versione (v *VERSIONNUMBER*) del programma "
                           "all'indirizzo: *UPDATEURL*") +
            twoCr + QStringLiteral("Vuoi scaricarlo ora?");
        // The flag lookup's reference in fuzz/fuzz_text_rules.cpp expects BandieraAlert for these
        // very words, letter case aside, so a new wording has to be changed there too. The same
        // goes for the English text.
        MsgPareggioImpossibile = QStringLiteral("pareggio ?!!!");
        DonationURL = donationUrl(true, QStringLiteral("IT"));
    }
    if (isEnglish()) {
        DaStabilireTxt = QStringLiteral("(not fixed)");
        NomeDB = QStringLiteral("Zarvik DB (EN).tdb");
        NomeDBOnLine = site + QStringLiteral("onlineupdate/db_zarvik_en.txt");
        MsgConnessioneinCorso = QStringLiteral("Contacting host ...");
        MsgHostContattato = QStringLiteral("Host contacted. Waiting for reply ...");
        MsgAggiornamentoInCorso = QStringLiteral("Updating results. Please wait ...");
        MsgCalcoloTimezoneInCorso = QStringLiteral("Computing timezone difference. Please wait...");
        MsgErroreDiConnessione = QStringLiteral("A connection error occurred. Retry ?");
        MsgNewAppVersion =
            QStringLiteral(
                "A new version (v *VERSIONNUMBER*) of this application in available at: *UPDATEURL*") +
            twoCr + QStringLiteral("Do you want to download it?");
        MsgPareggioImpossibile = QStringLiteral("draws ?!!!");
        DonationURL = donationUrl(false, QStringLiteral("EN"));
    }
}
