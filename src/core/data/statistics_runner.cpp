/*
 * Splits a statistics run in two: request takes the snapshot and shows the busy state at once, and
 * a zero timer counts on a later pass of the event loop. A generation number links the halves.
 */
#include "core/data/statistics_runner.h"

#include "core/data/app.h"
#include "core/data/statistics.h"

#include <QTimer>

StatisticsRunner::StatisticsRunner(App& app, QObject* parent) : QObject(parent), m_app(app) {}

void StatisticsRunner::request(int kind) {
    const quint64 generation = ++m_generation;
    // Must precede the snapshot, which reads the stored lines.
    m_app.AggiornaDatiGruppo(m_app.GruppoAttivo);
    // Taken now, so edits, saves or an online merge after the request cannot mix into this run.
    StatsInput snapshot = statisticsSnapshot(m_app, kind);
    if (IStatsView* view = m_app.statsView) {
        view->setBusyVisible(true);
        view->setExportTxtEnabled(false);
        view->setExportHtmlEnabled(false);
    }
    QTimer::singleShot(0, this, [this, generation, snapshot = std::move(snapshot)] {
        // After two quick requests the first timer holds 1 against 2 and leaves; the second clears
        // the busy state.
        if (generation != m_generation)
            return;
        m_app.CalcolaStatistiche(snapshot);
        m_applied = generation;
        if (IStatsView* view = m_app.statsView) {
            view->setBusyVisible(false);
            view->setExportTxtEnabled(true);
            view->setExportHtmlEnabled(true);
        }
    });
}
