// Phase times of creating, showing and deleting Window1 against the bare widget tree, medians of many
// rounds. Under callgrind, --toggle-collect='*measuredRound*' counts one warm round:
//   build/bench/bench_layout_profile [rounds]
#include "bare_tree.h"
#include "core/data/app.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/window1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Times in milliseconds. One running timer fills the three fields in turn, so the phases of a
// round follow each other without a gap.
struct Phases {
    double create = 0, show = 0, destroy = 0;
};

// Reads the timer and restarts it, so each call covers only the time since the one before;
// 2,500,000 ns gives 2.5.
double ms(QElapsedTimer& t) {
    const double v = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    return v;
}

Phases windowRound() {
    Phases p;
    QElapsedTimer t;
    t.start();
    Window1* w = Window1::instance();
    p.create = ms(t);
    w->show();
    // Handling the pending events and repainting at once puts the first painting into the show
    // phase, not into the delete phase.
    QCoreApplication::processEvents();
    w->repaint();
    p.show = ms(t);
    delete w;
    p.destroy = ms(t);
    return p;
}

Phases bareRound(const std::vector<Placed>& layout) {
    Phases p;
    QElapsedTimer t;
    t.start();
    QWidget* top = buildBareTree(layout);
    p.create = ms(t);
    top->show();
    QCoreApplication::processEvents();
    top->repaint();
    p.show = ms(t);
    delete top;
    p.destroy = ms(t);
    return p;
}

// Kept out of line so that the function has a symbol of its own for the callgrind pattern to
// match.
__attribute__((noinline)) Phases measuredRound() {
    return windowRound();
}

__attribute__((noinline)) Phases measuredBareRound(const std::vector<Placed>& layout) {
    return bareRound(layout);
}

// Sorts its own copy, so the caller's rounds stay in order. An even count gives the upper of the
// two middle values: of 60, the 31st smallest.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication qapp(argc, argv);
    App app;
    app.Open(QStringLiteral("EN"));
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 60;
    const std::vector<Placed> layout = captureLayout();
    // One round of each kind with its times dropped, so first-use costs stay out of the figures.
    windowRound();
    bareRound(layout);
    // The run for callgrind: one warm round of each kind and no table. An argument that is not a
    // number also ends here, as atoi gives 0.
    if (rounds <= 1) {
        measuredRound();
        measuredBareRound(layout);
        return 0;
    }
    std::vector<double> wc, ws, wd, wt, bc, bs, bd, bt;
    for (int i = 0; i < rounds; ++i) {
        // Both kinds take turns, so a slow spell of the machine falls on both.
        const Phases w = windowRound();
        const Phases b = bareRound(layout);
        wc.push_back(w.create), ws.push_back(w.show), wd.push_back(w.destroy);
        // Totals are kept per round because the median of the sums need not equal the sum of the
        // medians.
        wt.push_back(w.create + w.show + w.destroy);
        bc.push_back(b.create), bs.push_back(b.show), bd.push_back(b.destroy);
        bt.push_back(b.create + b.show + b.destroy);
    }
    std::printf("median ms     create   show  delete  total\n");
    std::printf("Window1      %6.2f %6.2f %6.2f %6.2f\n", median(wc), median(ws), median(wd), median(wt));
    std::printf("bare widgets %6.2f %6.2f %6.2f %6.2f\n", median(bc), median(bs), median(bd), median(bt));
    std::printf("ratio        %.2f\n", median(wt) / median(bt));
    return 0;
}
