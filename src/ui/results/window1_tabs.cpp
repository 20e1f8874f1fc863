// The page switch of the main window.
#include "core/data/app.h"
#include "core/results/tab_switch.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/window1.h"
#include "ui/results/results_controls.h"

void Window1::TabPanel1_Change() {
    App* app = App::current();
    // Both pointers are dereferenced below, so a page change that comes before either exists is
    // ignored.
    if (!app || !m_tabPanel)
        return;
    TabSwitch::tabPanelChange(m_tabPanel->value(), *app, results());
}
