/*
 * Keeps at most one open box, tracked by s_instance: instance() builds it on demand without
 * showing it, and closeEvent() drops it. The constructor sets captions over the artwork that
 * paintEvent() draws. Mouse and keyboard both end in close(), so closeEvent() does the clean-up
 * for either.
 */
#include "ui/main_window/about_window.h"

#include "build_config.h"
#include "core/data/app.h"
#include "ui/main_window/dialog_owner.h"
#include "ui/main_window/splash_art.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

// Turns null by itself if the box is destroyed without a close event, for example along with its
// parent.
QPointer<AboutWindow> AboutWindow::s_instance;

AboutWindow* AboutWindow::instance() {
    if (!s_instance)
        s_instance = new AboutWindow;
    return s_instance;
}

// Null when no box is open; never builds one.
AboutWindow* AboutWindow::existing() {
    return s_instance;
}

AboutWindow::AboutWindow() : QDialog(DialogOwner::current(), DialogOwner::kModalFrame) {
    setObjectName(QStringLiteral("AboutWindow"));
    // The box frees itself after closing, so callers must not delete it or keep a plain pointer to
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(286, 199);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    const QColor ink(0xFC, 0xFF, 0xED);
    StaticText1 = SplashArt::makeCaption(this, "StaticText1", QRect(7, 184, 240, 18), 9, false, Qt::AlignLeft,
                                         ink, QStringLiteral(ZARVIK_CREDIT_TEXT));
    StaticText2 = SplashArt::makeCaption(this, "StaticText2", QRect(243, 183, 38, 15), 10, true,
                                         Qt::AlignRight, ink, QStringLiteral("v x.x"));
    StaticText3 = SplashArt::makeCaption(this, "StaticText3", QRect(11, 164, 274, 15), 10, false,
                                         Qt::AlignHCenter, ink, QString());
    StaticText2->setText(SplashArt::versionCaption());
    StaticText3->setText(SplashArt::drawMotto());

    // Without an App the title falls back to Italian.
    const App* app = App::current();
    setWindowTitle(app && app->isEnglish() ? QStringLiteral("About ...") : QStringLiteral("Informazioni..."));
}

void AboutWindow::paintEvent(QPaintEvent*) {
    SplashArt::paintBackdrop(this);
}

void AboutWindow::mousePressEvent(QMouseEvent*) {
    close();
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Enter on the number pad carries KeypadModifier, which is masked out, so it closes;
        // Ctrl+Return keeps ControlModifier and goes to QDialog.
        if (!(event->modifiers() & ~Qt::KeypadModifier)) {
            close();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void AboutWindow::closeEvent(QCloseEvent* event) {
    // Forget the box now, not when deleteLater runs: reopening at once must build a new one.
    s_instance = nullptr;
    event->accept();
}
