/*
 * Shows the splash for kTimerMs and then turns it into the running program. The constructor builds
 * the captions and starts a one-shot timer, which needs the event loop to fire; its handler reads
 * the database, sets flags and settings, and opens the main window. An unreadable database ends
 * the run with status 1, while a failed creation or a failed rewrite only brings a warning. The
 * static pointer tracks the one open splash and is empty again as soon as it closes.
 */
#include "ui/app/dialog1.h"

#include "build_config.h"
#include "core/data/app.h"
#include "ui/app/shell.h"
#include "ui/main_window/exit_status.h"
#include "ui/main_window/modal_boxes.h"
#include "ui/main_window/splash_art.h"
#include "ui/main_window/window1.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

// A QPointer, so it also turns null when the splash is deleted without a close event, as the
// clean-up of top-level widgets at the end of the run may do.
QPointer<Dialog1> Dialog1::s_instance;

Dialog1* Dialog1::instance() {
    if (!s_instance)
        s_instance = new Dialog1;
    return s_instance;
}

Dialog1* Dialog1::existing() {
    return s_instance;
}

Dialog1::Dialog1() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Dialog1"));
    // The splash has no title: it is named by the program.
    if (const App* app = App::current())
        setAccessibleName(app->AppName);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(286, 199);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centred in the area the desktop leaves free. For a free area of 1920 by 1080 at 0,0 the
        // centre is 959,539 and the top left corner becomes 817,440.
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }

    StaticText1 = SplashArt::makeCaption(this, "StaticText1", QRect(6, 184, 240, 18), 9, false, Qt::AlignLeft,
                                         Qt::white, QStringLiteral(ZARVIK_CREDIT_TEXT));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    // Qt's default coarse timer may be off by about 5 percent, which is 75 ms of the 1500.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(kTimerMs);
    connect(Timer1, &QTimer::timeout, this, &Dialog1::Timer1_Action);
    Timer1->start();
    StaticText2 = SplashArt::makeCaption(this, "StaticText2", QRect(238, 183, 38, 15), 10, true,
                                         Qt::AlignRight, Qt::white, QStringLiteral("v x.x"));
    StaticText3 = SplashArt::makeCaption(this, "StaticText3", QRect(6, 164, 274, 15), 10, false,
                                         Qt::AlignHCenter, Qt::white, QString());
    StaticText2->setText(SplashArt::versionCaption());
    StaticText3->setText(SplashArt::drawMotto());
}

void Dialog1::paintEvent(QPaintEvent*) {
    SplashArt::paintBackdrop(this);
}

void Dialog1::closeEvent(QCloseEvent* event) {
    // Cleared here because WA_DeleteOnClose deletes the object only later. Until then instance()
    // would otherwise hand out a splash that is already closing.
    s_instance = nullptr;
    event->accept();
}

void Dialog1::Timer1_Action() {
    Inizializzazione();
}

void Dialog1::Inizializzazione() {
    App* app = App::current();
    // Read once, before the settings line is applied, so all the boxes below use the same
    // language.
    const bool en = app->isEnglish();
    if (!app->LeggiDatabase()) {
        // Never start on default data over a file that exists: saving would destroy it.
        hide();
        ModalBoxes::message(
            ModalBoxes::Kind::Critical, QStringLiteral("Zarvik"),
            (en ? QStringLiteral("The results database could not be read, so the program will "
                                 "close. The file has not been changed.\n\n")
                : QStringLiteral("Impossibile leggere il database dei risultati: il programma "
                                 "verrà chiuso. Il file non è stato modificato.\n\n")) +
                app->lastError);
        close();
        Shell::exitApplication(1);
        // Without this return the flags would be set and the main window opened over lines that
        // were never read.
        return;
    }
    if (app->defaultCreationFailed) {
        ModalBoxes::message(
            ModalBoxes::Kind::Warning, QStringLiteral("Zarvik"),
            (en ? QStringLiteral("A new results database could not be created. The program "
                                 "runs on the default data; saving will fail until the folder "
                                 "can be written.\n\n")
                : QStringLiteral("Impossibile creare un nuovo database dei risultati. Il "
                                 "programma usa i dati iniziali; la registrazione non riuscirà "
                                 "finché la cartella non sarà scrivibile.\n\n")) +
                app->lastError);
    }
    // Reached only with a database in memory, read from the file or made of the default data.
    app->ImpostaFlagIniziali();
    if (!app->ApplicaRigaImpostazioni()) {
        ModalBoxes::message(
            ModalBoxes::Kind::Warning, QStringLiteral("Zarvik"),
            (en ? QStringLiteral("The proxy password is now kept in the system keyring, but the results "
                                 "database that still holds it could not be rewritten. Save the database "
                                 "to take it out.\n\n")
                : QStringLiteral("La password del proxy è ora nel portachiavi di sistema, ma non è stato "
                                 "possibile riscrivere il database dei risultati che la contiene ancora. "
                                 "Registra il database per toglierla.\n\n")) +
                app->lastError);
    }

    Window1* w = Window1::instance();
    // Gone before the window shows; close() defers the deletion, as this timer handler is still running.
    close();
    // The size must be settled first, since the next line reads it back. setGeometry() counts
    // without the window frame, so 3,47 is the corner of the content and the title bar lies above
    // it.
    w->adjustSize();
    w->setGeometry(QRect(QPoint(3, 47), w->size()));
    w->show();
    Shell::mainWindowShown(w);
}
