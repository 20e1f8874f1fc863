#pragma once
// What the splash and the About box share: the backdrop and the three captions.
#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;

namespace SplashArt {

// Paints the Splash2006 picture at 0,0 over the widget's background.
void paintBackdrop(QWidget* w);

QLabel* makeCaption(QWidget* parent, const char* name, const QRect& r, int px, bool bold, Qt::Alignment align,
                    const QColor& color, const QString& text);

// "v " followed by the version of the running application.
QString versionCaption();

// The motto for a freshly drawn random number, in the application's language.
QString drawMotto();

} // namespace SplashArt
