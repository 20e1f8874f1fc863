// The knockout bracket on the real main window: one typed round-of-16 goal carried to the final ranking,
// and a whole re-seeding and re-evaluation; the in-memory evaluation for comparison.
#include "main_window_bench.h"

#include "../tests/support/bracket_board.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/window1.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

App* g_app = nullptr;
Window1* g_window = nullptr;

// Every place chosen and every goal typed, so each change travels all the way to the ranking.
void fillTournament() {
    for (int g = 1; g <= DatabaseLayout::kGroupCount; ++g)
        for (int k = 0; k < 4; ++k)
            g_app->Riga[DatabaseLayout::placeLine(g, k)] = g_app->Riga[DatabaseLayout::teamLine(g, k)];
    for (const DatabaseLayout::Round r :
         {DatabaseLayout::Round::Ottavi, DatabaseLayout::Round::Quarti, DatabaseLayout::Round::SemiFinali,
          DatabaseLayout::Round::Terzo, DatabaseLayout::Round::Finale})
        for (int i = 0; i < DatabaseLayout::roundFieldCount(r); ++i)
            g_window->setScoreText(r, i, i % 2 ? QStringLiteral("1") : QStringLiteral("2"));
    g_app->AlberoTabelloneDaAggiornare = true;
    g_window->AggiornaTabellone();
}

void BM_TypedRoundOf16Goal(benchmark::State& state) {
    auto* field = g_window->control<EditField>(QStringLiteral("RisultatoOttavi"), 0);
    bool high = false;
    for (auto _ : state) {
        // A user's edit: the text changes and the field's change handler runs the cascade.
        field->setText(high ? QStringLiteral("3") : QStringLiteral("0"));
        high = !high;
        benchmark::DoNotOptimize(g_window->teamCaption(DatabaseLayout::Round::Finale, 0));
    }
}
BENCHMARK(BM_TypedRoundOf16Goal)->Unit(benchmark::kMicrosecond);

void BM_AggiornaTabelloneFull(benchmark::State& state) {
    g_app->AlberoTabelloneDaAggiornare = true;
    for (auto _ : state)
        g_window->AggiornaTabellone();
}
BENCHMARK(BM_AggiornaTabelloneFull)->Unit(benchmark::kMicrosecond);

void BM_AggiornaTabelloneRestyleOnly(benchmark::State& state) {
    g_app->AlberoTabelloneDaAggiornare = false;
    for (auto _ : state)
        g_window->AggiornaTabellone();
    g_app->AlberoTabelloneDaAggiornare = true;
}
BENCHMARK(BM_AggiornaTabelloneRestyleOnly)->Unit(benchmark::kMicrosecond);

void BM_EvaluateInMemory(benchmark::State& state) {
    Bracket::Snapshot s;
    for (int g = 1; g <= DatabaseLayout::kGroupCount; ++g)
        for (int k = 0; k < 4; ++k)
            s.places[4 * (g - 1) + k] = g_app->Riga[DatabaseLayout::placeLine(g, k)];
    for (int k = 0; k < 32; ++k)
        s.goals[k] = k % 2 ? QStringLiteral("1") : QStringLiteral("2");
    const Bracket::Texts texts{g_app->DaStabilireTxt, g_app->MsgPareggioImpossibile};
    for (auto _ : state)
        benchmark::DoNotOptimize(Bracket::evaluate(s, texts));
}
BENCHMARK(BM_EvaluateInMemory)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return runMainWindowBenchmarks(argc, argv, [](App& app, Window1& window) {
        g_app = &app;
        g_window = &window;
        fillTournament();
    });
}
