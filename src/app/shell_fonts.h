#pragma once
// Sizes of the shell's texts are pixels: the design's points were 72-dpi pixels.
#include <QFont>

inline QFont shellFont(int px, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans Condensed"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}
