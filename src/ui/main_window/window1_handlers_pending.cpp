// Handlers whose behaviour comes with the group and knockout, schedule and statistics, and online
// work; each is wired already and moves out of this file when it gets its body.
#include "ui/main_window/window1.h"

#include <QPainter>

// Application shell: the donation button (its Action is in src/app/donation.cpp).
void Window1::BevelButton1_Open() {}

// Time difference: the time-zone dialog is opened by the online work.
void Window1::tastoImpostaFuso_Action(int) {}
