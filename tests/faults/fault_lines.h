#pragma once
// The two databases that the kill test's child saves in turn: the second is a few pages longer, so a
// cut file is never either of them.
#include "core/data/app.h"

namespace FaultLines {

inline DatabaseLines loopContent(int which) {
    App app;
    app.Open(QStringLiteral("EN"));
    DatabaseLines lines = app.righeDatabaseIniziale();
    lines[8] = QString::number(which + 1);
    if (which == 1)
        lines[2] = QString(12000, u'x');
    return lines;
}

} // namespace FaultLines
