#pragma once
// The real main window, opened as the splash opens it, on the default database in a temporary folder,
// for the benchmarks that time what its handlers do.
#include "core/data/app.h"
#include "core/data/memory_credential_store.h"
#include "ui/main_window/accessibility.h"
#include "ui/main_window/window1.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

// Opens the window, lets `prepare` bring it into the state to time, then runs the registered benchmarks.
inline int runMainWindowBenchmarks(int argc, char** argv, const std::function<void(App&, Window1&)>& prepare) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // As the program runs: its accessibility interfaces installed, and nobody listening.
    Accessibility::install();
    QTemporaryDir dir;
    MemoryCredentialStore store;
    App app;
    app.credentials = &store;
    app.Open(QStringLiteral("EN"));
    app.dataDir = dir.path();
    if (!app.LeggiDatabase())
        return 1;
    app.ImpostaFlagIniziali();
    app.ApplicaRigaImpostazioni();
    Window1* window = Window1::instance();
    window->show();
    prepare(app, *window);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window goes while the App it reports to is still there.
    delete window;
    return 0;
}
