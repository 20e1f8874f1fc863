/*
 * Stateless helpers for drawing and filling a dialog: one paints a catalogue picture, one builds
 * styled labels, and two make texts from the current application object, using an empty string
 * where there is none.
 */
#include "ui/main_window/splash_art.h"

#include "core/app/motto.h"
#include "core/data/app.h"
#include "ui/assets/picture_catalogue.h"
#include "ui/main_window/app_font.h"

#include <QLabel>
#include <QPainter>

namespace SplashArt {

// Paints on the widget itself, so call it from that widget's paint event; without the picture
// nothing is drawn.
void paintBackdrop(QWidget* w) {
    if (const QPixmap* p = Pictures::get(QStringLiteral("Splash2006"))) {
        QPainter painter(w);
        painter.drawPixmap(0, 0, *p);
    }
}

QLabel* makeCaption(QWidget* parent, const char* name, const QRect& r, int px, bool bold, Qt::Alignment align,
                    const QColor& color, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(r);
    label->setFont(appFont(px, bold));
    label->setAlignment(align | Qt::AlignTop);
    // Plain text keeps angle brackets in a caption from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    // A click on a caption counts as a click on the window.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QString versionCaption() {
    const App* app = App::current();
    return QStringLiteral("v ") + (app ? app->AppVersion : QString());
}

QString drawMotto() {
    const App* app = App::current();
    return Motto::forValue(Motto::draw(), app ? app->AppLanguage : QString());
}

} // namespace SplashArt
