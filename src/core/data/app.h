#pragma once
// The application object: all program-wide state as public fields, and the data operations on it.
// One instance per run (tests make their own); reached through App::current().
#include "core/data/credential_store.h"
#include "core/data/database_layout.h"
#include "core/data/database_lock.h"
#include "core/data/views.h"

#include <QString>
#include <array>
#include <memory>

class StatisticsRunner;
struct StatsInput;

// Element n is line n of the results database; element 0 is never used.
using DatabaseLines = std::array<QString, DatabaseLayout::kDatabaseLines + 1>;

class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The instance of this run; null before one is made.
    static App* current();

    // --- Properties, in declaration order -------------------------------------------------
    bool DatiModificati = false;
    int GruppoAttivo = 0;
    DatabaseLines Riga; // element n is line n; element 0 is never used
    bool UscireDalProgramma = false;
    bool DisabilitaSensibilitaMenuQualifiche = false;
    bool TabelloneDaAggiornare = false;
    bool PrimoClickSulTabellone = false;
    bool AlberoTabelloneDaAggiornare = false;
    bool PrimoClickSulleStatistiche = false;
    int NumeroBottone = 0;
    bool Uscita = false;
    bool SospendiSensibilitaTabellone = false;
    QString NomeDB;
    QString NomeDBOnLine;
    QString AppVersion;
    QString DocType;
    bool StatisticheDaAggiornare = false;
    bool DatiGruppoModificati = false;
    bool DatiTabelloneModificati = false;
    double TimeZoneSecondsDiff = 0;
    bool SospendiSensibilitaCampoFuso = false;
    QString AppLanguage;
    QString DaStabilireTxt;
    QString MsgConnessioneinCorso;
    QString MsgHostContattato;
    QString MsgAggiornamentoInCorso;
    QString MsgErroreDiConnessione;
    QString MsgNewAppVersion;
    QString MsgPareggioImpossibile;
    QString UrlTimeZoneConverter;
    QString DefaultTimeZoneArea;
    QString ProxyServer;
    QString ProxyUserName;
    QString ProxyPassword;
    QString AppName;
    QString DonationURL;
    QString WebSiteURL;
    QString MsgCalcoloTimezoneInCorso;

    // --- Data operations ---------------------------------------------------------------------
    // Stores group g's goals (normal form) and places from the group page. A place line that changes
    // raises TabelloneDaAggiornare, AlberoTabelloneDaAggiornare and StatisticheDaAggiornare, so the
    // bracket is seeded and the statistics counted again.
    void AggiornaDatiGruppo(int g);
    // Name of the flag picture in the catalogue; empty for no picture.
    QString AssegnaBandiera(const QString& name) const;
    void DisegnaBandiereGruppo();
    // Loads group g (1..8) into the group page; any other g does nothing.
    void LeggiDatiGruppo(int g);
    // Creates the default file when none exists; a default that cannot be created leaves the default
    // lines in Riga, sets defaultCreationFailed and lastError, and still returns true.
    // False when an existing file could not be read (lastError says why); the file is untouched.
    bool LeggiDatabase();
    // False when the file could not be written (lastError says why); the old file stays whole.
    bool ScriviDatabase();
    // False when the default file could not be created (lastError says why).
    bool CreaNuovoDatabase();
    void LeggiRisultatiTabellone();
    void AggiornaRisultatiTabellone();
    // Counts the snapshot (statisticsSnapshot, taken when the count was asked for) and writes the seven
    // columns of the statistics page.
    void CalcolaStatistiche(const StatsInput& snapshot);
    int NumeroSquadra(const QString& name) const;
    void DisegnaTabellaSquadreStat();
    // False when the write failed; DatiModificati then stays True.
    bool ComandoSalva();
    int NumeroMese(const QString& word) const;

    // Rebuilds the settings line Riga(3) from the current settings (field 5 empty). "<->", CR and LF are
    // taken out of the proxy fields so the line always reads back as written.
    void AggiornaRigaImpostazioni();

    // Start-up: gives the eleven start flags their values, in the documented order.
    void ImpostaFlagIniziali();
    // Start-up: applies the settings line Riga(3). Group = leading number of the whole line (outside
    // 1..8 reads as 1); hours by secondsOfHours; proxy server and user as they stand.
    // A non-empty field 5 (older files) is the unpadded Base64 password: it becomes ProxyPassword, goes
    // into the credential store at once, Riga(3) is rebuilt without it and, when the store took it, the
    // file is rewritten so the password leaves the disk. Otherwise, with a proxy server set, the password
    // comes from the store, under the key of the proxy server and user name now set (empty when there is
    // none or the store gives no answer); the single entry of older versions moves to that key when it
    // has none. A store that has not answered in time is not waited for: its password is taken when it
    // comes, unless a password has been typed or the proxy changed by then (proxySettingsEdited).
    // False when that rewrite failed (lastError says why): the file is as it was and DatiModificati is
    // raised, so it is written again.
    bool ApplicaRigaImpostazioni();
    // The credential-store key of the proxy password: that of the proxy server and user name as the
    // settings line holds them (CredentialKeys::proxyPassword).
    QString proxyPasswordKey() const;
    // After the proxy settings were confirmed: a password the store has still to give at start is no
    // longer wanted when one was typed or the proxy changed, and its read is cancelled.
    void proxySettingsEdited();
    // A proxy is set whose password the store gave no answer for, and none has been typed since: a
    // request goes out without it.
    bool proxyPasswordUnread() const;

    // The one limit of a time difference, whether typed in the main window's hours fields or the
    // time-zone dialog, read from the settings line or found on a time-zone page (at most 26 hours
    // there). 100,000 hours (about 11 years) lies far beyond any real difference and keeps every shifted
    // kick-off within the dates that can be shown.
    static constexpr double kMaxTimeZoneHours = 100000;
    // Seconds of an hours text: its leading number clamped to +-kMaxTimeZoneHours, times 3600.
    static double secondsOfHours(QStringView text);
    // The number text of a time difference in hours: the shortest one that secondsOfHours reads back as
    // the same seconds, so a typed difference keeps its text through OK, save and reload.
    static QString hoursText(double seconds);

    // The 329 lines of a new database in AppLanguage ("IT" or "EN"; any other code gives empty lines).
    DatabaseLines righeDatabaseIniziale() const;

    // --- Events and menu handlers (application shell) --------------------------------------
    void Open(const QString& language);
    void EnableMenuItems();
    bool OpzioniAggiornaOnline_Action();
    bool SaveDatabase_Action();
    bool SetTimezone_Action();
    bool SetProxy_Action();
    bool GotoSite_Action();
    bool MakeDonation_Action();

    // --- Environment of this run -------------------------------------------------------------
    QString dataDir;                    // the folder that holds the results database
    QString lastError;                  // reason of the last failed file operation, with the path
    bool defaultCreationFailed = false; // LeggiDatabase ran on default lines it could not write
    // The last save could not put the proxy password in the credential store; or could not take out the
    // entry no longer used (the password removed, the proxy removed or changed), which the next save
    // tries again.
    bool proxyPasswordNotStored = false;
    bool proxyPasswordNotRemoved = false;
    QString databasePath() const;

    // One running copy per database. Takes the lock beside the database for the rest of the run and,
    // holding it, removes what a killed run's save left beside the database; else nothing is touched, and
    // the status says why (a run goes on only where the folder cannot hold a file at all).
    DatabaseLock::Status lockDatabase();
    QString databaseLockPath() const;
    bool isEnglish() const; // AppLanguage equals "EN", ignoring case
    bool isItalian() const; // AppLanguage equals "IT", ignoring case

    IGroupPageView* groupView = nullptr;
    IKnockoutView* knockoutView = nullptr;
    IStatsView* statsView = nullptr;
    ICredentialStore* credentials = nullptr; // not owned

private:
    QString storedProxyPassword();
    void takeLateProxyPassword(const QString& key, const ICredentialStore::Entry& entry);
    // With the file written: the password goes into the store under the key of the proxy now set, and
    // the entry this database used before goes when it is another; with no proxy server set, nothing is
    // written (no run would read it). False when the store failed (the flags above say how).
    bool storeProxyPassword();

    QString m_passwordKey;          // the entry this database uses: read at start or last written
    bool m_passwordKeyHeld = false; // it is known to hold a password
    QString m_unreadPasswordKey;    // the store gave no answer for this key at start (or not yet)
    bool m_passwordReadPending = false;

    static App* s_current;
    std::unique_ptr<DatabaseLock> m_databaseLock;
};
