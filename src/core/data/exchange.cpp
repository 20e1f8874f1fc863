// Copies between the database lines and the group and knockout pages.
#include "core/data/app.h"
#include "core/data/text_rules.h"

namespace {

bool validGroup(int g) {
    return g >= 1 && g <= DatabaseLayout::kGroupCount;
}

// The placeholder and the group's four teams.
constexpr int kPopupRows = 5;

} // namespace

void App::LeggiDatiGruppo(int g) {
    if (!groupView || !validGroup(g))
        return;
    IGroupPageView& view = *groupView;
    for (int m = 0; m < DatabaseLayout::kGroupMatches; ++m) {
        view.setTesto(3 * m, Riga[DatabaseLayout::matchLine(g, m, DatabaseLayout::KickOff)]);
        view.setTesto(3 * m + 1, Riga[DatabaseLayout::matchLine(g, m, DatabaseLayout::Team1)]);
        view.setTesto(3 * m + 2, Riga[DatabaseLayout::matchLine(g, m, DatabaseLayout::Team2)]);
        view.setRisultato(2 * m, Riga[DatabaseLayout::matchLine(g, m, DatabaseLayout::Goals1)]);
        view.setRisultato(2 * m + 1, Riga[DatabaseLayout::matchLine(g, m, DatabaseLayout::Goals2)]);
    }

    DisabilitaSensibilitaMenuQualifiche = true;
    for (int p = 0; p < 4; ++p)
        view.clearMenuClassifica(p);
    const QString rows[kPopupRows] = {DaStabilireTxt, view.testo(1), view.testo(2), view.testo(4),
                                      view.testo(5)};
    for (int p = 0; p < 4; ++p) {
        for (const QString& row : rows)
            view.addMenuClassificaRow(p, row);
    }
    for (int p = 0; p < 4; ++p) {
        const QString& stored = Riga[DatabaseLayout::placeLine(g, p)];
        // A place that matches no team falls back to the placeholder, never to a team it would invent.
        int selected = 0;
        for (int row = 0; row < kPopupRows; ++row) {
            if (TextRules::equalsCI(rows[row], stored)) {
                selected = row;
                break;
            }
        }
        view.setMenuClassificaIndex(p, selected);
    }
    DisabilitaSensibilitaMenuQualifiche = false;
}

void App::AggiornaDatiGruppo(int g) {
    if (!groupView || !validGroup(g))
        return;
    const IGroupPageView& view = *groupView;
    for (int m = 0; m < DatabaseLayout::kGroupMatches; ++m) {
        Riga[DatabaseLayout::matchLine(g, m, DatabaseLayout::Goals1)] =
            TextRules::goalNormalForm(view.risultato(2 * m));
        Riga[DatabaseLayout::matchLine(g, m, DatabaseLayout::Goals2)] =
            TextRules::goalNormalForm(view.risultato(2 * m + 1));
    }
    for (int p = 0; p < 4; ++p) {
        QString place = view.menuClassificaSelectedText(p);
        if (place == Riga[DatabaseLayout::placeLine(g, p)])
            continue;
        Riga[DatabaseLayout::placeLine(g, p)] = std::move(place);
        // The round of 16 is seeded, and the statistics counted, from the place lines: whoever stored
        // the group, both follow, as after a change in the popup.
        TabelloneDaAggiornare = true;
        AlberoTabelloneDaAggiornare = true;
        StatisticheDaAggiornare = true;
    }
}

void App::DisegnaBandiereGruppo() {
    if (groupView)
        groupView->repaintBandiere();
}

void App::LeggiRisultatiTabellone() {
    if (!knockoutView)
        return;
    for (int r = 0; r < DatabaseLayout::kRoundCount; ++r) {
        const DatabaseLayout::Round round = static_cast<DatabaseLayout::Round>(r);
        for (int i = 0; i < DatabaseLayout::roundFieldCount(round); ++i)
            knockoutView->setScoreText(round, i, Riga[DatabaseLayout::goalLine(round, i)]);
    }
}

void App::AggiornaRisultatiTabellone() {
    if (!knockoutView)
        return;
    for (int r = 0; r < DatabaseLayout::kRoundCount; ++r) {
        const DatabaseLayout::Round round = static_cast<DatabaseLayout::Round>(r);
        for (int i = 0; i < DatabaseLayout::roundFieldCount(round); ++i)
            Riga[DatabaseLayout::goalLine(round, i)] =
                TextRules::goalNormalForm(knockoutView->scoreText(round, i));
    }
}
