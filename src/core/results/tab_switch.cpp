#include "core/results/tab_switch.h"

#include "core/data/app.h"
#include "core/data/text_rules.h"

namespace TabSwitch {

namespace {

// The rebuilds of first visits and of the schedule page must not leave unsaved changes behind.
void rebuildKeepingSaved(App& app, Host& host) {
    const bool kept = app.DatiModificati;
    host.aggiornaTabellone();
    app.DatiModificati = kept;
}

void schedulePage(App& app, Host& host) {
    if (app.DatiGruppoModificati)
        host.aggiornaDatiGruppo();
    if (app.DatiTabelloneModificati)
        host.aggiornaRisultatiTabellone();
    rebuildKeepingSaved(app, host);
    host.reselectScheduleFilter();
}

void knockoutPage(App& app, Host& host) {
    if (app.PrimoClickSulTabellone) {
        rebuildKeepingSaved(app, host);
        app.PrimoClickSulTabellone = false;
        app.TabelloneDaAggiornare = false;
        app.AlberoTabelloneDaAggiornare = false;
    } else if (app.TabelloneDaAggiornare) {
        // Only the first visits keep the saved state; a later re-seeding re-evaluates the tree as an edit.
        host.aggiornaTabellone();
    }
}

// Storing the shown group writes the placeholder its popup shows for a place that names no team of the
// group, and asks for a re-seeding; so it comes before the bracket is built, or the count would hold a
// team the same visit then takes out of the round of 16.
void statisticsPage(App& app, Host& host) {
    if (app.PrimoClickSulleStatistiche) {
        app.PrimoClickSulleStatistiche = false;
        host.disegnaTabellaSquadreStat();
        host.aggiornaDatiGruppo();
        rebuildKeepingSaved(app, host);
        app.TabelloneDaAggiornare = false;
        app.AlberoTabelloneDaAggiornare = false;
        app.StatisticheDaAggiornare = false;
        host.enableMenuTipoStat();
        host.selectMenuTipoStat(firstStatisticsKind(host.menuTipoStatIndex(), app, host));
        return;
    }
    if (!app.StatisticheDaAggiornare)
        return;
    host.aggiornaDatiGruppo();
    // A pending re-seeding comes first, so the statistics never count the round of 16 of old places.
    if (app.TabelloneDaAggiornare) {
        host.aggiornaTabellone();
        app.TabelloneDaAggiornare = false;
        app.DatiGruppoModificati = false;
        host.aggiornaStatistiche();
    } else if (app.DatiGruppoModificati) {
        host.aggiornaStatistiche();
        app.DatiGruppoModificati = false;
    } else if (app.DatiTabelloneModificati) {
        host.aggiornaStatistiche();
        app.DatiTabelloneModificati = false;
    }
    app.StatisticheDaAggiornare = false;
}

} // namespace

int firstStatisticsKind(int current, const App& app, const Host& host) {
    if (current == 2)
        return 2;
    for (int i = 0; i < 16; ++i)
        if (TextRules::equalsCI(host.ottaviSquadra(i), app.DaStabilireTxt))
            return 0;
    return 1;
}

void tabPanelChange(int page, App& app, Host& host) {
    if (page == Groups || page == Knockout || page == Schedule)
        host.convertiOrarioIncontri();
    switch (page) {
    case Schedule:
        schedulePage(app, host);
        break;
    case Knockout:
        knockoutPage(app, host);
        break;
    case Statistics:
        statisticsPage(app, host);
        break;
    default:
        break;
    }
}

} // namespace TabSwitch
