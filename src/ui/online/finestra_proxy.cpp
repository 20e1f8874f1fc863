/*
 * Edits the proxy address, user name and password that App holds. The constructor creates the
 * controls and loads App's values through the _Open handlers; after that ProxyChk switches the
 * three fields on and off, and updateOk keeps OK in step with the address and user name.
 * BottoneSi_Action copies the fields into App and marks the data as changed, while Cancel, Escape
 * and the window's close button leave App as it was. instance() hands out one shared dialog, and
 * closing it clears that entry and deletes the object.
 */
#include "ui/online/finestra_proxy.h"

#include "core/data/app.h"
#include "ui/main_window/accessibility.h"
#include "ui/main_window/app_font.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/dialog_owner.h"
#include "ui/online/online_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>

QPointer<FinestraProxy> FinestraProxy::s_instance;

namespace {
const QString kExampleAddress = QStringLiteral("proxy.yourcompany.example:7045");

EditField* makeField(QWidget* parent, const char* name, const QRect& r) {
    auto* field = new EditField(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(r);
    field->setFont(appFont(12));
    // Dialog fields are few: they get their editor at once, for its margins and echo mode.
    field->editor()->setTextMargins(3, 0, 3, 0);
    field->setColors(QColor(), Qt::white);
    field->setEnabled(false);
    return field;
}
} // namespace

FinestraProxy* FinestraProxy::instance() {
    if (!s_instance)
        s_instance = new FinestraProxy;
    return s_instance;
}

FinestraProxy* FinestraProxy::existing() {
    return s_instance;
}

// An empty text fits. "host:80" fits too, while "a<->b" holds the separator and would read as two
// fields of the line.
bool FinestraProxy::fitsSettingsLine(const QString& text) {
    return !text.contains(QStringLiteral("<->")) && !text.contains(u'\r') && !text.contains(u'\n');
}

FinestraProxy::FinestraProxy() : QDialog(DialogOwner::current(), DialogOwner::kModalFrame) {
    setObjectName(QStringLiteral("FinestraProxy"));
    // The object goes away after closing, so callers should keep no raw pointer to it past that;
    // the next opening builds a new dialog from App's current values.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(399, 246);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    setWindowTitle(QStringLiteral("Impostazioni Proxy..."));
    createControls();
    // The _Open handlers need the controls and connections made just before: ticking ProxyChk in
    // ProxyField_Open works through its toggled connection.
    Messaggio_Open();
    BottoneAnnulla_Open();
    BottoneSi_Open();
    ProxyField_Open();
    StaticText1_Open();
    UsernameField_Open();
    PasswordField_Open();
    StaticText2_Open();
    ProxyChk_Open();
    StaticText4_Open();
    Open();
    // The fields are named by the captions beside them, as they read now.
    Accessibility::labelBy(ProxyField, StaticText4);
    Accessibility::labelBy(UsernameField, StaticText2);
    Accessibility::labelBy(PasswordField, StaticText3);
    updateOk();
    setTabChain({ProxyChk, ProxyField, UsernameField, PasswordField, BottoneAnnulla, BottoneSi});
    // The tick box first: a keyboard user ticks it, tabs to the address and types.
    ProxyChk->setFocus();
}

void FinestraProxy::createControls() {
    Messaggio =
        makeStaticText(this, "Messaggio", QRect(62, 9, 324, 57), 12, true,
                       QStringLiteral("Se ti connetti ad Internet tramite un server proxy inserisci qui il "
                                      "suo indirizzo ed il nome e la password per l'autenticazione."));
    Messaggio->setWordWrap(true);
    Messaggio->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    BottoneAnnulla =
        makePushButton(this, "BottoneAnnulla", QRect(224, 217, 70, 20), 12, QStringLiteral("Annulla"));
    connect(BottoneAnnulla, &QPushButton::clicked, this, &FinestraProxy::BottoneAnnulla_Action);
    BottoneSi = makePushButton(this, "BottoneSi", QRect(309, 217, 70, 20), 12, QStringLiteral("OK"));
    BottoneSi->setDefault(true);
    connect(BottoneSi, &QPushButton::clicked, this, &FinestraProxy::BottoneSi_Action);

    Canvas1 = new Canvas(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(14, 16, 32, 32);
    Canvas1->setBackdrop(QStringLiteral("InternetBig"));
    Canvas1->paint = [this](QPainter& g) { Canvas1_Paint(g); };

    ProxyField = makeField(this, "ProxyField", QRect(137, 91, 240, 21));
    StaticText1 = makeStaticText(this, "StaticText1", QRect(137, 110, 220, 20), 10, false,
                                 QStringLiteral("Esempio: ") + kExampleAddress);
    UsernameField = makeField(this, "UsernameField", QRect(206, 135, 170, 21));
    PasswordField = makeField(this, "PasswordField", QRect(206, 166, 170, 21));
    PasswordField->editor()->setEchoMode(QLineEdit::Password);
    // Keeps the password out of an input method's memory.
    PasswordField->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);

    StaticText2 =
        makeStaticText(this, "StaticText2", QRect(103, 136, 100, 20), 12, false, QStringLiteral("Utente:"));
    StaticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticText3 =
        makeStaticText(this, "StaticText3", QRect(103, 167, 100, 20), 12, false, QStringLiteral("Password:"));
    StaticText3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    GroupBox1 = new GroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(62, 65, 324, 135);
    GroupBox1->setFont(appFont(12));
    // The title is blank because ProxyChk serves as the caption: it starts at y 64 and lies across
    // the frame's top edge at y 65.
    GroupBox1->setTitle(QStringLiteral(" "));
    // The frame lies behind the fields it surrounds and never takes their clicks.
    GroupBox1->lower();
    GroupBox1->setAttribute(Qt::WA_TransparentForMouseEvents);

    ProxyChk = new QCheckBox(QStringLiteral("Usa Proxy:"), this);
    ProxyChk->setObjectName(QStringLiteral("ProxyChk"));
    ProxyChk->setGeometry(72, 64, 87, 20);
    ProxyChk->setFont(appFont(12));
    // Opaque white, so the frame's top edge does not run through its caption.
    QPalette white = ProxyChk->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Button, Qt::white);
    ProxyChk->setPalette(white);
    ProxyChk->setAutoFillBackground(true);
    // toggled, unlike clicked, is also emitted for setChecked, which is how ProxyField_Open gets
    // the fields enabled.
    connect(ProxyChk, &QCheckBox::toggled, this, &FinestraProxy::ProxyChk_Action);

    StaticText4 =
        makeStaticText(this, "StaticText4", QRect(33, 92, 100, 20), 12, false, QStringLiteral("Indirizzo:"));
    StaticText4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    ProxyField->change = [this] { updateOk(); };
    UsernameField->change = [this] { updateOk(); };
}

void FinestraProxy::Open() {
    if (App::current()->isEnglish())
        setWindowTitle(QStringLiteral("Proxy Settings...:"));
}

void FinestraProxy::Messaggio_Open() {
    if (App::current()->isEnglish())
        Messaggio->setText(QStringLiteral("If you connect to the internet using a proxy server, insert its "
                                          "address, port and if required, your username ad password."));
}

void FinestraProxy::BottoneAnnulla_Open() {
    if (App::current()->isEnglish())
        BottoneAnnulla->setText(QStringLiteral("Cancel"));
}

void FinestraProxy::BottoneSi_Open() {}

void FinestraProxy::StaticText1_Open() {
    if (App::current()->isEnglish())
        StaticText1->setText(QStringLiteral("Example: ") + kExampleAddress);
}

void FinestraProxy::StaticText2_Open() {
    if (App::current()->isEnglish())
        StaticText2->setText(QStringLiteral("Username:"));
}

void FinestraProxy::ProxyChk_Open() {
    if (App::current()->isEnglish())
        ProxyChk->setText(QStringLiteral("Use Proxy:"));
}

void FinestraProxy::StaticText4_Open() {
    if (App::current()->isEnglish())
        StaticText4->setText(QStringLiteral("Address:"));
}

// Without a stored address the box stays unticked and this field stays off. Otherwise the text
// goes in and the box is ticked, which enables all three fields through ProxyChk_Action.
void FinestraProxy::ProxyField_Open() {
    const App* app = App::current();
    if (app->ProxyServer.isEmpty())
        return;
    ProxyField->setTextAlways(app->ProxyServer);
    ProxyField->setEnabled(true);
    // setChecked emits toggled only on a change, so a box that is already ticked needs the direct
    // call.
    if (ProxyChk->isChecked())
        ProxyChk_Action();
    else
        ProxyChk->setChecked(true);
}

void FinestraProxy::UsernameField_Open() {
    const App* app = App::current();
    if (app->ProxyUserName.isEmpty())
        return;
    UsernameField->setTextAlways(app->ProxyUserName);
    UsernameField->setEnabled(true);
}

void FinestraProxy::PasswordField_Open() {
    const App* app = App::current();
    // Kept as the reference for BottoneSi_Action, which takes a different text in the field as a
    // typed password.
    m_passwordShown = app->ProxyPassword;
    if (app->ProxyPassword.isEmpty())
        return;
    PasswordField->setTextAlways(app->ProxyPassword);
    PasswordField->setEnabled(true);
}

// Unticking empties the three fields, and ticking again does not bring the texts back. Pressing OK
// while unticked stores an empty address, so the dialog opens unticked the next time.
void FinestraProxy::ProxyChk_Action() {
    const bool on = ProxyChk->isChecked();
    for (EditField* field : {ProxyField, UsernameField, PasswordField})
        field->setEnabled(on);
    if (!on)
        for (EditField* field : {ProxyField, UsernameField, PasswordField})
            field->setTextAlways(QString());
}

void FinestraProxy::updateOk() {
    // The password is left out: the check covers just the two values that go into the settings
    // line.
    const bool fits = fitsSettingsLine(ProxyField->text()) && fitsSettingsLine(UsernameField->text());
    BottoneSi->setEnabled(fits);
    const bool en = App::current() && App::current()->isEnglish();
    // Tells why OK is off; an empty text removes the tip once both values fit.
    BottoneSi->setToolTip(
        fits ? QString()
        : en ? QStringLiteral("The address and the user name cannot hold \"<->\" or line breaks.")
             : QStringLiteral("L'indirizzo e l'utente non possono contenere \"<->\" o a capo."));
}

// The password counts as edited when it differs from m_passwordShown. Opened with "abc" and
// emptied, it is stored as empty; opened empty and left so, it keeps whatever App holds by then.
void FinestraProxy::BottoneSi_Action() {
    // A disabled button emits no click; this stops a direct call from storing texts that do not
    // fit.
    if (!BottoneSi->isEnabled())
        return;
    App* app = App::current();
    app->ProxyServer = ProxyField->text();
    app->ProxyUserName = UsernameField->text();
    // The keyring's password can arrive after the dialog opened without it: it stays unless one is typed.
    if (PasswordField->text() != m_passwordShown)
        app->ProxyPassword = PasswordField->text();
    app->proxySettingsEdited();
    // The file is not written here; this marks the data as changed for the next save.
    app->DatiModificati = true;
    close();
}

void FinestraProxy::BottoneAnnulla_Action() {
    close();
}

void FinestraProxy::Canvas1_Paint(QPainter&) {
    // The backdrop of the canvas is the picture; nothing to draw over it.
}

void FinestraProxy::closeEvent(QCloseEvent* event) {
    // WA_DeleteOnClose deletes the dialog a little later, from the event loop. Clearing the
    // pointer now lets instance() build a new one in between; the test keeps an entry that already
    // belongs to a newer dialog.
    if (s_instance == this)
        s_instance = nullptr;
    // Not passed on to QDialog::closeEvent, which calls reject() on a visible dialog: reject()
    // here calls close() again, and the dialog would go round instead of closing.
    event->accept();
}

// QDialog::reject would hide the dialog without passing through closeEvent, so s_instance would
// still point to it.
void FinestraProxy::reject() {
    close();
}
