// Reading, building, counting and writing the results database.
#include "core/data/app.h"
#include "core/data/database_file.h"
#include "core/data/memory_credential_store.h"
#include "core/data/statistics.h"

#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A database in use: every group goal and knockout score entered.
void fillResults(App& app) {
    app.Riga = app.righeDatabaseIniziale();
    for (int g = 1; g <= DatabaseLayout::kGroupCount; ++g) {
        for (int m = 0; m < DatabaseLayout::kGroupMatches; ++m) {
            app.Riga[DatabaseLayout::matchLine(g, m, DatabaseLayout::Goals1)] = QString::number((g + m) % 4);
            app.Riga[DatabaseLayout::matchLine(g, m, DatabaseLayout::Goals2)] = QString::number((g * m) % 3);
        }
    }
    for (int n = DatabaseLayout::goalLine(DatabaseLayout::Round::Ottavi, 0);
         n <= DatabaseLayout::kDatabaseLines; ++n)
        app.Riga[n] = QString::number(n % 5);
}

struct Setup {
    QTemporaryDir dir;
    MemoryCredentialStore store;
    App app;
    Setup() {
        app.Open(QStringLiteral("EN"));
        app.dataDir = dir.path();
        app.credentials = &store;
        app.ProxyPassword = QStringLiteral("pw");
        fillResults(app);
        app.ScriviDatabase();
    }
};

void BM_LeggiDatabase(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        s.app.LeggiDatabase();
        benchmark::DoNotOptimize(s.app.Riga[329]);
    }
}
BENCHMARK(BM_LeggiDatabase);

// As at start-up: into lines that hold nothing yet, so every line is allocated.
void BM_LeggiDatabaseFresh(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        s.app.Riga = DatabaseLines();
        s.app.LeggiDatabase();
        benchmark::DoNotOptimize(s.app.Riga[329]);
    }
}
BENCHMARK(BM_LeggiDatabaseFresh);

// The reader alone, on the bytes of a database in use (ASCII) and of one with accented names (UTF-8);
// into the lines of the last read, or as at start-up into lines that hold nothing yet.
void BM_ParseDatabase(benchmark::State& state) {
    App app;
    app.Open(QStringLiteral("EN"));
    fillResults(app);
    if (state.range(0)) {
        for (int n = 5; n <= 251; n += 5)
            app.Riga[n + 1] += QString::fromUtf8("\u00e4\u00f6");
    }
    const QByteArray bytes = DatabaseFile::serialize(app.Riga);
    const bool fresh = state.range(1);
    DatabaseLines lines;
    for (auto _ : state) {
        if (fresh)
            lines = DatabaseLines();
        DatabaseFile::parseInto(lines, bytes, &DatabaseFile::defaultTexts(false));
        benchmark::DoNotOptimize(lines[329]);
    }
}
BENCHMARK(BM_ParseDatabase)->ArgNames({"utf8", "fresh"})->ArgsProduct({{0, 1}, {0, 1}});

void BM_DefaultDatabase(benchmark::State& state) {
    App app;
    app.Open(QStringLiteral("EN"));
    for (auto _ : state) {
        DatabaseLines lines = app.righeDatabaseIniziale();
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_DefaultDatabase);

void BM_Statistics(benchmark::State& state) {
    App app;
    app.Open(QStringLiteral("EN"));
    fillResults(app);
    StatsInput in = statisticsSnapshot(app, static_cast<int>(state.range(0)));
    // The name column and a complete bracket, as the page holds them.
    for (int g = 1; g <= DatabaseLayout::kGroupCount; ++g)
        for (int t = 0; t < 4; ++t)
            in.names[4 * (g - 1) + t] = app.Riga[DatabaseLayout::teamLine(g, t)];
    for (int i = 0; i < 16; ++i)
        in.knockout[i] = {in.names[(2 * i) % 32], in.names[(2 * i + 5) % 32], QStringLiteral("2"),
                          QStringLiteral("1")};
    for (auto _ : state) {
        StatsTable table = computeStatistics(in);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_Statistics)->Arg(0)->Arg(1)->Arg(2);

void BM_ScriviDatabase(benchmark::State& state) {
    Setup s;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.app.ScriviDatabase());
}
BENCHMARK(BM_ScriviDatabase);

// The same bytes written with nothing but QSaveFile: the floor ScriviDatabase is measured against.
void BM_PlainSaveFile(benchmark::State& state) {
    Setup s;
    const QByteArray bytes = DatabaseFile::serialize(s.app.Riga);
    const QString path = s.app.databasePath();
    for (auto _ : state) {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        benchmark::DoNotOptimize(file.commit());
    }
}
BENCHMARK(BM_PlainSaveFile);

} // namespace

BENCHMARK_MAIN();
