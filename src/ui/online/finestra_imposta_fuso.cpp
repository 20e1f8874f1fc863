/*
 * Lets the user set the difference in hours from Germany, by typing it or by looking it up on a
 * web page for a chosen zone. The constructor creates the controls, then runs the _Open handlers,
 * which fill in the English texts and the current settings. A lookup starts in
 * BottoneCalcola_Action, sends its request from Timer1_Action and comes back through the
 * HttpSocketFuso_ handlers; its result lands in EditFieldDiff just as typed text would. App keeps
 * its old difference until BottoneOK_Action stores the field's text and refreshes the main window;
 * Cancel and Escape leave it alone.
 */
#include "ui/online/finestra_imposta_fuso.h"

#include "core/data/app.h"
#include "core/data/text_rules.h"
#include "core/online/online_rules.h"
#include "core/online/time_zone_page.h"
#include "ui/main_window/accessibility.h"
#include "ui/main_window/app_font.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/window1.h"

#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

QPointer<FinestraImpostaFuso> FinestraImpostaFuso::s_instance;

FinestraImpostaFuso* FinestraImpostaFuso::instance() {
    if (!s_instance)
        s_instance = new FinestraImpostaFuso;
    return s_instance;
}

// Returns null when no dialog is open; unlike instance() it creates nothing.
FinestraImpostaFuso* FinestraImpostaFuso::existing() {
    return s_instance;
}

FinestraImpostaFuso::FinestraImpostaFuso() : OnlineDialog(QStringLiteral("FinestraImpostaFuso"), 415, 168) {
    setWindowTitle(QStringLiteral("Impostazioni Fuso Orario..."));
    HttpSocketFuso = m_http;
    // Must come before the _Open calls, which write into the controls through pointers that are
    // set here.
    createControls();
    TestoProgressione_Open();
    BottoneAnnulla_Open();
    BottoneCalcola_Open();
    Messaggio_Open();
    MenuTimeZones_Open();
    StaticText1_Open();
    EditFieldDiff_Open();
    BottoneOK_Open();
    GroupBox1_Open();
    StaticText2_Open();
    StaticText3_Open();
    Open();
    // The difference field and the zones are named by their captions, as they read now.
    Accessibility::labelBy(EditFieldDiff, StaticText1);
    Accessibility::labelBy(MenuTimeZones, GroupBox1);
    setTabChain({MenuTimeZones, BottoneCalcola, EditFieldDiff, BottoneAnnulla, BottoneOK});
    // The difference is the one thing to type: the dialog opens there, the text selected, so the first
    // key replaces it rather than going to the zone popup's type-ahead.
    EditFieldDiff->setFocus();
    EditFieldDiff->selectAll();
}

void FinestraImpostaFuso::createControls() {
    createTransferControls(QRect(71, 40, 330, 12), QRect(70, 19, 316, 16));

    BottoneAnnulla =
        makePushButton(this, "BottoneAnnulla", QRect(239, 137, 70, 20), 12, QStringLiteral("Annulla"));
    connect(BottoneAnnulla, &QPushButton::clicked, this, &FinestraImpostaFuso::BottoneAnnulla_Action);
    BottoneCalcola =
        makePushButton(this, "BottoneCalcola", QRect(197, 88, 66, 20), 10, QStringLiteral("Calcola"));
    BottoneCalcola->setEnabled(false);
    connect(BottoneCalcola, &QPushButton::clicked, this, &FinestraImpostaFuso::BottoneCalcola_Action);

    Canvas1 = new Canvas(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(16, 20, 32, 32);
    Canvas1->paint = [this](QPainter& g) { Canvas1_Paint(g); };

    // Covers y 13 to 66, the same area as the two transfer rectangles above (y 19 to 35 and 40 to
    // 52), so the message and the progress display have to take turns.
    Messaggio =
        makeStaticText(this, "Messaggio", QRect(66, 13, 340, 53), 12, true,
                       QStringLiteral("Inserisci la differenza di Fuso con la Germania.\n"
                                      "Con una connessione attiva, puoi anche scegliere la tua Zona e "
                                      "cliccare su \"Calcola\"."));
    Messaggio->setWordWrap(true);
    Messaggio->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    MenuTimeZones = new PopupMenu(this);
    MenuTimeZones->setObjectName(QStringLiteral("MenuTimeZones"));
    MenuTimeZones->setGeometry(23, 88, 166, 20);
    MenuTimeZones->setFont(appFont(12));
    MenuTimeZones->setMaxVisibleItems(20);
    // Rows are added in the order of zoneRows(), so a row number means the same in the menu and in
    // that list; MenuTimeZones_Open relies on it. Row 0 is "-", which names no zone.
    for (const QString& zone : TimeZonePage::zoneRows())
        MenuTimeZones->addRow(zone);
    MenuTimeZones->change = [this] { MenuTimeZones_Change(); };

    StaticText1 = makeStaticText(this, "StaticText1", QRect(279, 68, 120, 18), 12, true,
                                 QStringLiteral("Differenza (ore):"));
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    EditFieldDiff = new EditField(this);
    EditFieldDiff->setObjectName(QStringLiteral("EditFieldDiff"));
    EditFieldDiff->setGeometry(289, 87, 112, 22);
    EditFieldDiff->setFont(appFont(12));
    EditFieldDiff->editor()->setTextMargins(3, 0, 3, 0);
    EditFieldDiff->setColors(QColor(), Qt::white);
    EditFieldDiff->change = [this] { EditFieldDiff_TextChange(); };

    BottoneOK = makePushButton(this, "BottoneOK", QRect(333, 136, 70, 20), 12, QStringLiteral("Ok"));
    BottoneOK->setDefault(true);
    connect(BottoneOK, &QPushButton::clicked, this, &FinestraImpostaFuso::BottoneOK_Action);

    GroupBox1 = new GroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(16, 67, 255, 52);
    GroupBox1->setFont(appFont(10));
    GroupBox1->setTitle(QStringLiteral("Fuso locale:"));
    // Created after the controls it frames, as the window lays it out; kept below them.
    GroupBox1->lower();
    GroupBox1->setAttribute(Qt::WA_TransparentForMouseEvents);

    StaticText2 = makeStaticText(this, "StaticText2", QRect(17, 126, 100, 20), 10, false,
                                 QStringLiteral("Utilizzo il proxy:"));
    StaticText2->hide();
    StaticText3 =
        makeStaticText(this, "StaticText3", QRect(17, 141, 200, 20), 10, false, QStringLiteral("-"));
    StaticText3->hide();

    // One request ends in connectionFailed or in pageReceived, not both; a cancelled one ends in
    // neither, so no handler runs for it afterwards.
    connect(m_http, &HttpClient::connected, this, &FinestraImpostaFuso::HttpSocketFuso_Connected);
    connect(m_http, &HttpClient::receiveProgress, this, &FinestraImpostaFuso::HttpSocketFuso_ReceiveProgress);
    connect(m_http, &HttpClient::connectionFailed, this, &FinestraImpostaFuso::HttpSocketFuso_Error);
    connect(m_http, &HttpClient::pageReceived, this, &FinestraImpostaFuso::HttpSocketFuso_PageReceived);
}

void FinestraImpostaFuso::Open() {
    if (App::current()->isEnglish())
        setWindowTitle(QStringLiteral("Timezone Setting..."));
    DownloadIniziato = false;
}

void FinestraImpostaFuso::TestoProgressione_Open() {
    // The update dialog's first status has an English text; this one shows the same.
    if (App::current()->isEnglish())
        TestoProgressione->setText(QStringLiteral("Checking network ..."));
}

void FinestraImpostaFuso::BottoneAnnulla_Open() {
    if (App::current()->isEnglish())
        BottoneAnnulla->setText(QStringLiteral("Cancel"));
}

void FinestraImpostaFuso::BottoneCalcola_Open() {
    if (App::current()->isEnglish())
        BottoneCalcola->setText(QStringLiteral("Compute"));
}

void FinestraImpostaFuso::Messaggio_Open() {
    if (App::current()->isEnglish())
        Messaggio->setText(
            QStringLiteral("Insert the Timezone difference with the Germany. With an active "
                           "connection you can also select your Timezone and click \"Compute\"."));
}

// A zero difference stands for the default area, so its row is selected; if no row matches, the
// menu is left as it was built. With 3600 seconds stored the zone is unknown, since several zones
// can share one difference, and the row is "-".
void FinestraImpostaFuso::MenuTimeZones_Open() {
    const App* app = App::current();
    if (app->TimeZoneSecondsDiff != 0) {
        // No zone chosen by the program: the row "-", Compute disabled.
        MenuTimeZones->setListIndex(0);
        return;
    }
    const QStringList& rows = TimeZonePage::zoneRows();
    for (int row = 0; row < rows.size(); ++row) {
        if (TextRules::equalsCI(rows.at(row), app->DefaultTimeZoneArea)) {
            MenuTimeZones->setListIndex(row);
            return;
        }
    }
}

void FinestraImpostaFuso::MenuTimeZones_Change() {
    BottoneCalcola->setEnabled(MenuTimeZones->listIndex() > 0);
}

void FinestraImpostaFuso::StaticText1_Open() {
    if (App::current()->isEnglish())
        StaticText1->setText(QStringLiteral("Difference(hours):"));
}

// Keeps OK in step with the text: BottoneOK_Action converts it without a test of its own, so a
// text that isHoursText refuses has to be stopped here.
void FinestraImpostaFuso::EditFieldDiff_TextChange() {
    BottoneOK->setEnabled(TimeZonePage::isHoursText(EditFieldDiff->text()));
}

void FinestraImpostaFuso::EditFieldDiff_Open() {
    EditFieldDiff->setTextAlways(App::hoursText(App::current()->TimeZoneSecondsDiff));
}

void FinestraImpostaFuso::BottoneOK_Open() {}

void FinestraImpostaFuso::GroupBox1_Open() {
    if (App::current()->isEnglish())
        GroupBox1->setTitle(QStringLiteral("Your Timezone:"));
}

void FinestraImpostaFuso::StaticText2_Open() {
    openProxyCaption(StaticText2);
}

void FinestraImpostaFuso::StaticText3_Open() {
    openProxyLine(StaticText3);
}

void FinestraImpostaFuso::Canvas1_Paint(QPainter& g) {
    paintIcon(g, QStringLiteral("WorldTimer"));
}

void FinestraImpostaFuso::BottoneCalcola_Action() {
    const App* app = App::current();
    // The default area is the zone the difference is measured from, so the answer is 0 and no
    // request is sent.
    if (TextRules::equalsCI(MenuTimeZones->currentText(), app->DefaultTimeZoneArea)) {
        EditFieldDiff->setTextAlways(QStringLiteral("0"));
        return;
    }
    // Both go off before the transfer starts, so a second click cannot start another lookup while
    // this one runs.
    BottoneCalcola->setEnabled(false);
    BottoneOK->setEnabled(false);
    startTransfer();
}

void FinestraImpostaFuso::Timer1_Action() {
    const App* app = App::current();
    sendRequest(OnlineRules::timeZoneUrl(app->UrlTimeZoneConverter, MenuTimeZones->currentText()));
}

void FinestraImpostaFuso::HttpSocketFuso_Connected() {
    showConnected();
}

// totalBytes is 0 when the server announced no length, so it must not be used as a divisor without
// a test.
void FinestraImpostaFuso::HttpSocketFuso_ReceiveProgress(qint64 bytesReceived, qint64 totalBytes) {
    showProgress(bytesReceived, totalBytes, App::current()->MsgCalcoloTimezoneInCorso);
}

void FinestraImpostaFuso::HttpSocketFuso_Error(int code) {
    showFailure(code);
}

// Any HTTP status can arrive here, a 404 page included, because HttpClient reports those as pages;
// TimeZonePage::read gets the status along with the text, and its verdict decides. NumeroMese is
// passed in as a callback, so the reader needs no App.
void FinestraImpostaFuso::HttpSocketFuso_PageReceived(const QString&, int status, const QByteArray& body) {
    const App* app = App::current();
    const TimeZonePage::Reading reading =
        TimeZonePage::read(status, OnlineRules::decodeBody(body), app->DefaultTimeZoneArea,
                           [app](const QString& word) { return app->NumeroMese(word); });
    DownloadValido = reading.accepted();
    if (!DownloadValido) {
        showFailure(reading.code);
        return;
    }
    setBarValue(100);
    // Puts the result into the field, where it can still be edited; App is not changed until OK.
    EditFieldDiff->setTextAlways(reading.hoursText);
    EditFieldDiff->setSelection(0, static_cast<int>(EditFieldDiff->text().size()));
    enableStart();
    BarraStato->hide();
    TestoProgressione->hide();
    Messaggio->show();
    DownloadIniziato = false;
    Canvas1->update();
}

// Tests the row as it is now: a change to "-" during the transfer leaves Compute off.
void FinestraImpostaFuso::enableStart() {
    // "-" names no zone: a lookup for it could only fail.
    BottoneCalcola->setEnabled(MenuTimeZones->listIndex() > 0);
}

// Stores the difference first, since the settings line and the main window are brought up to date
// after it. Without a main window the setting is still stored and marked as changed.
void FinestraImpostaFuso::BottoneOK_Action() {
    App* app = App::current();
    app->TimeZoneSecondsDiff = App::secondsOfHours(EditFieldDiff->text());
    app->AggiornaRigaImpostazioni();
    app->DatiModificati = true;
    if (Window1* w = Window1::existing()) {
        const QString text = App::hoursText(app->TimeZoneSecondsDiff);
        // Raised just for the writes below. A return added before the line that clears it would
        // leave it set for later edits.
        app->SospendiSensibilitaCampoFuso = true;
        for (int i = 0; i < 2; ++i)
            if (QWidget* field = w->control(QStringLiteral("CampoDiffFuso"), i))
                setControlText(field, text);
        app->SospendiSensibilitaCampoFuso = false;
        // Takes no argument, so the new difference has to be in App by now.
        w->ConvertiOrarioIncontri();
        // Sets the row the filter already has: the choice stays, and whatever the call refreshes
        // is built after the conversion above.
        if (auto* filter = w->control<PopupMenu>(QStringLiteral("PopupMenuFiltroCalendario")))
            filter->setListIndex(filter->listIndex());
    }
    close();
}

void FinestraImpostaFuso::BottoneAnnulla_Action() {
    close();
}

void FinestraImpostaFuso::reject() {
    close();
}

// The test protects a newer dialog: if s_instance already points to another one, that entry stays.
void FinestraImpostaFuso::releaseInstance() {
    if (s_instance == this)
        s_instance = nullptr;
}
