// Handlers of the groups page: choosing a group, typing goals, picking places.
#include "core/data/app.h"
#include "core/results/page_rules.h"
#include "ui/main_window/accessibility.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/window1.h"

// The index counts from 0 and GruppoAttivo from 1: button 2 selects group 3. An index outside 0 to
// 7 changes nothing.
bool Window1::TastoGruppo_MouseDown(int index, int, int) {
    App* app = App::current();
    if (!app || index < 0 || index > 7)
        return false;
    // The group being left is brought up to date while GruppoAttivo still names it; after the
    // assignment below, this call would work on the new group.
    app->AggiornaDatiGruppo(app->GruppoAttivo);
    const int shown = app->GruppoAttivo;
    app->GruppoAttivo = index + 1;
    for (int k = 0; k < 8; ++k)
        if (QWidget* button = control(QStringLiteral("TastoGruppo"), k)) {
            button->update();
            // Only buttons whose state flips are announced. Going from group 1 to index 2, k = 0
            // and k = 2 differ; pressing the shown group again announces none.
            if ((k + 1 == shown) != (k == index))
                Accessibility::pressedChanged(button);
        }
    app->LeggiDatiGruppo(app->GruppoAttivo);
    app->DisegnaBandiereGruppo();
    app->AggiornaRigaImpostazioni();
    app->DatiModificati = true;
    ConvertiOrarioIncontri();
    return false;
}

void Window1::Risultato_GotFocus(int index) {
    if (auto* field = control<EditField>(QStringLiteral("Risultato"), index))
        field->selectAll();
}

bool Window1::Risultato_KeyDown(int, const QString& key) {
    if (App* app = App::current(); app && PageRules::keyMarksGroupChanged(key))
        PageRules::markGroupGoalsChanged(*app);
    return false;
}

void Window1::MenuClassifica_Change(int) {
    App* app = App::current();
    // While this flag is set, a popup change marks nothing as modified.
    if (!app || app->DisabilitaSensibilitaMenuQualifiche)
        return;
    app->DatiModificati = true;
    app->AggiornaDatiGruppo(app->GruppoAttivo);
    app->TabelloneDaAggiornare = true;
    app->AlberoTabelloneDaAggiornare = true;
    app->StatisticheDaAggiornare = true;
}
