#pragma once
// The application object: all program-wide state as public fields, and the data operations on it.
// One instance per run (tests make their own); reached through App::current().
#include "data/views.h"

#include <QString>
#include <array>
#include <memory>

class ICredentialStore;
class StatisticsRunner;

constexpr int kDatabaseLines = 329;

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
    std::array<QString, kDatabaseLines + 1> Riga; // element n is line n; element 0 is never used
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
    void AggiornaDatiGruppo(int g);
    // Name of the flag picture in the catalogue; empty for no picture.
    QString AssegnaBandiera(const QString& name) const;
    void DisegnaBandiereGruppo();
    // False when an existing file could not be read (lastError says why); the file is untouched.
    bool LeggiDatabase();
    // False when the file could not be written (lastError says why); the old file stays whole.
    bool ScriviDatabase();
    // False when the default file could not be created.
    bool CreaNuovoDatabase();
    void LeggiRisultatiTabellone();
    void AggiornaRisultatiTabellone();
    void CalcolaStatistiche(int kind);
    int NumeroSquadra(const QString& name) const;
    void DisegnaTabellaSquadreStat();
    // False when the write failed; DatiModificati then stays True.
    bool ComandoSalva();
    int NumeroMese(const QString& word) const;

    // Rebuilds the settings line Riga(3) from the current settings (field 5 empty).
    void AggiornaRigaImpostazioni();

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
    QString dataDir;         // the folder that holds the results database
    QString lastError;       // reason of the last failed file operation, with the path
    QString databasePath() const;
    bool isEnglish() const;  // AppLanguage equals "EN", ignoring case
    bool isItalian() const;  // AppLanguage equals "IT", ignoring case

    IGroupPageView* groupView = nullptr;
    IKnockoutView* knockoutView = nullptr;
    IStatsView* statsView = nullptr;
    ICredentialStore* credentials = nullptr; // not owned

private:
    static App* s_current;
};
