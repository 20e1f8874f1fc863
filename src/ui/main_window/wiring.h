#pragma once
// Which Window1 method handles which event of which control: one row per control name and event;
// the members of an array share their row.
#include <vector>

class QWidget;
class Window1;

enum class Event {
    Open,
    Change,
    Paint,
    MouseDown,
    MouseUp,
    GotFocus,
    KeyDown,
    TextChange,
    Action,
    CompareRows,
    CellTextPaint,
    CellClick,
    CellBackgroundPaint,
};

struct Wiring {
    const char* control;
    Event event;
    const char* method; // name of the Window1 method, without "Window1::"
    // Connects the event of that control (member index, -1 for a single control) to the method.
    void (*bind)(Window1* window, QWidget* control, int index, const char* method);
};

const std::vector<Wiring>& wiringTable();
