#pragma once
// The bare comparison program of the layout benchmarks: as many plain widgets as the main window has
// controls, at the same pages and rectangles.
#include "ui/main_window/controls.h"
#include "ui/main_window/window1.h"

#include <QRect>
#include <QWidget>
#include <vector>

struct Placed {
    int page; // -1 = on the content area itself
    QRect rect;
};

// Pages and rectangles of the real window's controls.
inline std::vector<Placed> captureLayout() {
    std::vector<Placed> out;
    Window1* w = Window1::instance();
    for (QWidget* c : w->controlsInCreationOrder()) {
        int page = -1;
        for (int v = 0; v < w->tabPanel()->pageCount(); ++v)
            if (c->parentWidget() == w->tabPanel()->page(v))
                page = v;
        out.push_back({page, c->geometry()});
    }
    delete w;
    return out;
}

// The plain widget tree, not yet shown; the caller owns it.
inline QWidget* buildBareTree(const std::vector<Placed>& layout) {
    auto* top = new QWidget;
    top->setFixedSize(593, 462);
    QWidget* pages[4];
    for (int v = 0; v < 4; ++v) {
        pages[v] = new QWidget(top);
        pages[v]->setGeometry(0, 0, 593, 462);
        pages[v]->setVisible(v == 0);
    }
    for (const Placed& p : layout) {
        auto* c = new QWidget(p.page < 0 ? top : pages[p.page]);
        c->setGeometry(p.rect);
    }
    return top;
}
