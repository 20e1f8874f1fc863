// Handlers of the knockout page: each goal field decides its match and carries the result onward.
#include "core/data/app.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/window1.h"
#include "ui/results/results_controls.h"

namespace {

// The common end of the five TextChange handlers. Without an App the change is dropped, though the
// caller's results() has by then made the adapter.
void goalChanged(ResultsControls& controls, DatabaseLayout::Round r, int i) {
    if (App* app = App::current())
        controls.cascade(*app).goalChanged(r, i);
}

void selectAll(ResultsControls& controls, DatabaseLayout::Round r, int i) {
    // The range is tested before goalField, which looks its array up unchecked. All rounds share
    // that array, so an index past its own round could reach a field of another.
    if (i < 0 || i >= DatabaseLayout::roundFieldCount(r))
        return;
    if (EditField* field = controls.goalField(r, i))
        field->selectAll();
}

} // namespace

// Made on the first call and reused after it. Window1::Open calls this before it loads any goals,
// so the adapter exists by the time the loading changes a field.
ResultsControls& Window1::results() {
    if (!m_results)
        m_results = new ResultsControls(*this);
    return *m_results;
}

// Evaluates the bracket as a whole, where goalChanged starts from one field; both go through a
// cascade over the same adapter.
void Window1::AggiornaTabellone() {
    if (App* app = App::current())
        results().cascade(*app).aggiornaTabellone();
}

void Window1::RisultatoOttavi_TextChange(int index) {
    goalChanged(results(), DatabaseLayout::Round::Ottavi, index);
}
void Window1::RisultatoQuarti_TextChange(int index) {
    goalChanged(results(), DatabaseLayout::Round::Quarti, index);
}
void Window1::RisultatoSemiFinali_TextChange(int index) {
    goalChanged(results(), DatabaseLayout::Round::SemiFinali, index);
}
void Window1::RisultatoFinale_TextChange(int index) {
    goalChanged(results(), DatabaseLayout::Round::Finale, index);
}
void Window1::RisultatoTerzo_TextChange(int index) {
    goalChanged(results(), DatabaseLayout::Round::Terzo, index);
}

void Window1::RisultatoOttavi_GotFocus(int index) {
    selectAll(results(), DatabaseLayout::Round::Ottavi, index);
}
void Window1::RisultatoQuarti_GotFocus(int index) {
    selectAll(results(), DatabaseLayout::Round::Quarti, index);
}
void Window1::RisultatoSemiFinali_GotFocus(int index) {
    selectAll(results(), DatabaseLayout::Round::SemiFinali, index);
}
void Window1::RisultatoFinale_GotFocus(int index) {
    selectAll(results(), DatabaseLayout::Round::Finale, index);
}
void Window1::RisultatoTerzo_GotFocus(int index) {
    selectAll(results(), DatabaseLayout::Round::Terzo, index);
}
