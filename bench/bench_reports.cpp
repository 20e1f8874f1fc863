// The schedule list rebuilt through the filter popup, and a statistics request carried to the table,
// both on the real main window.
#include "main_window_bench.h"

#include "ui/main_window/controls.h"
#include "ui/main_window/window1.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

Window1* g_window = nullptr;

void BM_ScheduleRebuildAll(benchmark::State& state) {
    auto* filter = g_window->control<PopupMenu>(QStringLiteral("PopupMenuFiltroCalendario"));
    for (auto _ : state)
        filter->setListIndex(0);
}
BENCHMARK(BM_ScheduleRebuildAll)->Unit(benchmark::kMicrosecond);

void BM_StatisticsRequestShown(benchmark::State& state) {
    auto* kind = g_window->control<PopupMenu>(QStringLiteral("MenuTipoStat"));
    for (auto _ : state) {
        kind->setListIndex(2);
        // The count runs queued: deliver it so each iteration ends with the table written.
        QCoreApplication::sendPostedEvents();
    }
}
BENCHMARK(BM_StatisticsRequestShown)->Unit(benchmark::kMicrosecond);

void BM_ConvertiOrarioIncontri(benchmark::State& state) {
    for (auto _ : state)
        g_window->ConvertiOrarioIncontri();
}
BENCHMARK(BM_ConvertiOrarioIncontri)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return runMainWindowBenchmarks(argc, argv, [](App&, Window1& window) {
        g_window = &window;
        // The statistics tab once, as a user first visits it.
        window.tabPanel()->setValue(2);
        QCoreApplication::sendPostedEvents();
        window.tabPanel()->setValue(3);
    });
}
