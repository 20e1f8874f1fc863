// Creating and showing Window1 against a bare program that creates as many plain widgets at the same
// rectangles, offscreen. Run: build/bench/bench_layout   (peak memory: build/bench/bench_layout --peak)
#include "core/data/app.h"
#include "layout/bare_tree.h"
#include "ui/main_window/accessibility.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/window1.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const std::vector<Placed>& layout() {
    static const std::vector<Placed> placed = captureLayout();
    return placed;
}

void createAndShowWindow() {
    Window1* w = Window1::instance();
    w->show();
    QCoreApplication::processEvents();
    w->repaint();
    delete w;
}

void createAndShowBare() {
    QWidget* top = buildBareTree(layout());
    top->show();
    QCoreApplication::processEvents();
    top->repaint();
    delete top;
}

void BM_Window1CreateAndShow(benchmark::State& state) {
    for (auto _ : state)
        createAndShowWindow();
}
BENCHMARK(BM_Window1CreateAndShow)->Unit(benchmark::kMillisecond);

void BM_BareWidgetsCreateAndShow(benchmark::State& state) {
    layout();
    for (auto _ : state)
        createAndShowBare();
}
BENCHMARK(BM_BareWidgetsCreateAndShow)->Unit(benchmark::kMillisecond);

// Peak resident memory of a fresh process that creates and shows one window of that kind.
long peakKiB(bool window, int argc, char** argv) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        QApplication qapp(argc, argv);
        Accessibility::install();
        App app;
        app.Open(QStringLiteral("EN"));
        if (window) {
            createAndShowWindow();
        } else {
            layout(); // the capture window is gone again before the measured tree is built
            createAndShowBare();
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long kib = usage.ru_maxrss;
        if (write(fds[1], &kib, sizeof kib) != sizeof kib)
            _exit(1);
        _exit(0);
    }
    close(fds[1]);
    long kib = -1;
    if (read(fds[0], &kib, sizeof kib) != sizeof kib)
        kib = -1;
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return kib;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform warns on every show; writing that out would be timed too.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    if (argc > 1 && std::strcmp(argv[1], "--peak") == 0) {
        const long win = peakKiB(true, argc, argv);
        const long bare = peakKiB(false, argc, argv);
        std::printf("peak RSS: Window1 %ld KiB, bare widgets %ld KiB, ratio %.3f\n", win, bare,
                    bare > 0 ? double(win) / double(bare) : 0.0);
        return 0;
    }
    QApplication qapp(argc, argv);
    Accessibility::install();
    App app;
    app.Open(QStringLiteral("EN"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
