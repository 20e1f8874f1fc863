#pragma once
// What a switch of the main window's page brings up to date, decided from the application's refresh flags.
#include <QString>

class App;

namespace TabSwitch {

enum Page { Groups = 0, Knockout = 1, Statistics = 2, Schedule = 3 };

// The operations a page switch may call, in the main window or a test's recorder.
class Host {
public:
    virtual ~Host() = default;
    virtual void convertiOrarioIncontri() = 0;
    virtual void aggiornaDatiGruppo() = 0; // stores the shown group
    virtual void aggiornaRisultatiTabellone() = 0;
    virtual void aggiornaTabellone() = 0;
    virtual void disegnaTabellaSquadreStat() = 0;
    virtual void enableMenuTipoStat() = 0;
    virtual int menuTipoStatIndex() const = 0;
    // Selects the row and runs its change handler, also when the row is already selected.
    virtual void selectMenuTipoStat(int row) = 0;
    virtual void aggiornaStatistiche() = 0;
    // Selects the schedule filter's row again, which regenerates the list.
    virtual void reselectScheduleFilter() = 0;
    virtual QString ottaviSquadra(int i) const = 0;
};

// The kind of statistics a first visit of the statistics page selects: all matches stays, else the
// knockout matches once every round-of-16 slot holds a team, else the group-stage matches.
int firstStatisticsKind(int current, const App& app, const Host& host);

// The body of TabPanel1_Change for the page now shown.
void tabPanelChange(int page, App& app, Host& host);

} // namespace TabSwitch
