#include "ui/main_window/finestra_registra.h"

#include "core/data/app.h"
#include "ui/assets/picture_catalogue.h"
#include "ui/main_window/app_font.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/dialog_owner.h"
#include "ui/main_window/push_button.h"
#include "ui/main_window/window_frame.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

// Turns null by itself when the dialog is destroyed, for instance together with its owner, so
// instance() then builds a new one.
QPointer<FinestraRegistra> FinestraRegistra::s_instance;

namespace {

class AlertCanvas : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        if (const QPixmap* p = Pictures::get(QStringLiteral("SystemAlert"))) {
            QPainter painter(this);
            painter.drawPixmap(0, 0, *p);
        }
    }
};

} // namespace

FinestraRegistra* FinestraRegistra::instance(QWidget* owner) {
    if (!s_instance)
        s_instance = new FinestraRegistra(owner ? owner : DialogOwner::current());
    return s_instance;
}

FinestraRegistra* FinestraRegistra::existing() {
    return s_instance;
}

// No title bar, so no close box, and neither minimise nor maximise (showEvent asks the window manager for
// a border only).
FinestraRegistra::FinestraRegistra(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("FinestraRegistra"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(360, 110);
    // No title: given an empty one, the platform shows the program's name in its place.
    setWindowTitle(QStringLiteral(" "));

    const bool en = App::current() && App::current()->isEnglish();

    Messaggio = new QLabel(en ? QStringLiteral("Do you want to save the changes into the matches database?")
                              : QStringLiteral("Registro le modifiche al database degli incontri ?"),
                           this);
    Messaggio->setObjectName(QStringLiteral("Messaggio"));
    Messaggio->setGeometry(83, 16, 259, 48);
    Messaggio->setFont(appFont(12, true));
    Messaggio->setWordWrap(true);
    Messaggio->setTextFormat(Qt::PlainText);
    Messaggio->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    BottoneNo = makePushButton(this, "BottoneNo", QRect(27, 77, 120, 20), 12,
                               en ? QStringLiteral("Don't Save") : QStringLiteral("Non Registrare"));
    BottoneAnnulla = makePushButton(this, "BottoneAnnulla", QRect(190, 77, 70, 20), 12,
                                    en ? QStringLiteral("Cancel") : QStringLiteral("Annulla"));
    BottoneSi = makePushButton(this, "BottoneSi", QRect(273, 77, 70, 20), 12,
                               en ? QStringLiteral("Save") : QStringLiteral("Registra"));
    BottoneSi->setDefault(true);
    // Without a title, the prompt is named by its question.
    setAccessibleName(Messaggio->text());

    Canvas1 = new AlertCanvas(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(32, 17, 32, 32);

    connect(BottoneNo, &QPushButton::clicked, this, &FinestraRegistra::BottoneNo_Action);
    connect(BottoneAnnulla, &QPushButton::clicked, this, &FinestraRegistra::BottoneAnnulla_Action);
    connect(BottoneSi, &QPushButton::clicked, this, &FinestraRegistra::BottoneSi_Action);
    setTabChain({BottoneNo, BottoneAnnulla, BottoneSi});
    BottoneSi->setFocus();
}

void FinestraRegistra::answer(int n) {
    // The first answer stands: a close request arriving after Save cannot replace 2 with 1.
    if (m_answered)
        return;
    m_answered = true;
    // The answer is stored before the prompt goes away; a new prompt is built next time.
    if (App* app = App::current())
        app->NumeroBottone = n;
    // Cleared by hand because the object may outlive done() for a while, and instance() must not
    // hand out an answered prompt.
    s_instance = nullptr;
    // The result code is the button number, not accepted or rejected: 1 equals QDialog::Accepted
    // but means Cancel here.
    done(n);
}

void FinestraRegistra::BottoneNo_Action() {
    answer(0);
}

void FinestraRegistra::BottoneAnnulla_Action() {
    answer(1);
}

void FinestraRegistra::BottoneSi_Action() {
    answer(2);
}

void FinestraRegistra::reject() {
    answer(1);
}

void FinestraRegistra::showEvent(QShowEvent* event) {
    // The native window exists by now and is not mapped yet: the window manager reads this as it frames it.
    WindowFrame::askBorderOnly(this);
    QDialog::showEvent(event);
}

void FinestraRegistra::keyPressEvent(QKeyEvent* event) {
    // QDialog would turn Escape into reject(), which here answers Cancel; accepting the event also
    // keeps it from the parent.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
