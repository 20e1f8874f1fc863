/*
 * Runs the results update from question to merged data. The OK button starts the transfer,
 * Timer1_Action sends the request, and the signals of the HTTP client lead either to showFailure
 * or to HttpSocketUpdate_PageReceived. That method checks the body, merges it into App, re-reads
 * the values derived from it, refreshes the main window and closes the dialog. Progress display
 * and failure handling come from OnlineDialog, and s_instance tracks the one current dialog.
 */
#include "ui/online/finestra_aggiorna_db.h"

#include "core/data/app.h"
#include "core/online/online_rules.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/modal_boxes.h"
#include "ui/main_window/url_opener.h"
#include "ui/main_window/window1.h"
#include "ui/reports/schedule_filter.h"

#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

// A QPointer turns null by itself when the dialog is destroyed, so it cannot dangle between two
// uses.
QPointer<FinestraAggiornaDB> FinestraAggiornaDB::s_instance;

FinestraAggiornaDB* FinestraAggiornaDB::instance() {
    if (!s_instance)
        s_instance = new FinestraAggiornaDB;
    return s_instance;
}

// Unlike instance(), this creates nothing: the result is null when no dialog is there.
FinestraAggiornaDB* FinestraAggiornaDB::existing() {
    return s_instance;
}

// The controls come first because the _Open methods write into them, and the tab chain needs both
// buttons to exist. HttpSocketUpdate is a second name for the client of the base class, not
// another connection.
FinestraAggiornaDB::FinestraAggiornaDB() : OnlineDialog(QStringLiteral("FinestraAggiornaDB"), 400, 115) {
    setWindowTitle(QStringLiteral("Aggiornamento risultati ..."));
    HttpSocketUpdate = m_http;
    createControls();
    TestoProgressione_Open();
    BottoneAnnulla_Open();
    BottoneOK_Open();
    Messaggio_Open();
    StaticText1_Open();
    StaticText2_Open();
    Open();
    setTabChain({BottoneAnnulla, BottoneOK});
}

void FinestraAggiornaDB::createControls() {
    createTransferControls(QRect(70, 40, 318, 12), QRect(69, 19, 316, 16));

    BottoneAnnulla =
        makePushButton(this, "BottoneAnnulla", QRect(225, 83, 70, 20), 12, QStringLiteral("Annulla"));
    connect(BottoneAnnulla, &QPushButton::clicked, this, &FinestraAggiornaDB::BottoneAnnulla_Action);
    BottoneOK = makePushButton(this, "BottoneOK", QRect(317, 83, 70, 20), 12, QStringLiteral("OK"));
    // The default button also answers the Enter key, so Enter starts the update.
    BottoneOK->setDefault(true);
    connect(BottoneOK, &QPushButton::clicked, this, &FinestraAggiornaDB::BottoneOK_Action);

    Canvas1 = new Canvas(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(16, 21, 32, 32);
    Canvas1->paint = [this](QPainter& g) { Canvas1_Paint(g); };

    // A no-break space keeps the question mark from wrapping onto a line of its own.
    Messaggio =
        makeStaticText(this, "Messaggio", QRect(69, 14, 316, 53), 12, true,
                       QStringLiteral("Vuoi aggiornare i risultati degli incontri via internet\u00A0?\n"
                                      "(è richiesta una connesione attiva)"));
    Messaggio->setWordWrap(true);
    Messaggio->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    StaticText1 = makeStaticText(this, "StaticText1", QRect(16, 70, 100, 20), 10, false,
                                 QStringLiteral("Utilizzo il proxy:"));
    StaticText1->hide();
    StaticText2 = makeStaticText(this, "StaticText2", QRect(16, 85, 200, 20), 10, false, QStringLiteral("-"));
    StaticText2->hide();

    connect(m_http, &HttpClient::connected, this, &FinestraAggiornaDB::HttpSocketUpdate_Connected);
    connect(m_http, &HttpClient::receiveProgress, this,
            &FinestraAggiornaDB::HttpSocketUpdate_ReceiveProgress);
    connect(m_http, &HttpClient::connectionFailed, this, &FinestraAggiornaDB::HttpSocketUpdate_Error);
    connect(m_http, &HttpClient::pageReceived, this, &FinestraAggiornaDB::HttpSocketUpdate_PageReceived);
    BottoneOK->setFocus();
}

void FinestraAggiornaDB::Open() {
    DownloadIniziato = false;
    if (App::current()->isEnglish())
        setWindowTitle(QStringLiteral("Online Results Update ..."));
}

void FinestraAggiornaDB::TestoProgressione_Open() {
    if (App::current()->isEnglish())
        TestoProgressione->setText(QStringLiteral("Checking network ..."));
}

void FinestraAggiornaDB::BottoneAnnulla_Open() {
    if (App::current()->isEnglish())
        BottoneAnnulla->setText(QStringLiteral("Cancel"));
}

void FinestraAggiornaDB::BottoneOK_Open() {}

void FinestraAggiornaDB::Messaggio_Open() {
    // Shown with LF: the painter breaks lines there and not at CR.
    if (App::current()->isEnglish())
        Messaggio->setText(QStringLiteral("Do you want to update the matches results on-line?\n"
                                          "(an active internet connnection is required)"));
}

void FinestraAggiornaDB::StaticText1_Open() {
    openProxyCaption(StaticText1);
}

void FinestraAggiornaDB::StaticText2_Open() {
    openProxyLine(StaticText2);
}

void FinestraAggiornaDB::Canvas1_Paint(QPainter& g) {
    paintIcon(g, QStringLiteral("SystemAlert"));
}

void FinestraAggiornaDB::BottoneOK_Action() {
    // Disabled before the transfer starts, so a second click cannot start another one;
    // enableStart() turns it back on.
    BottoneOK->setEnabled(false);
    startTransfer();
}

void FinestraAggiornaDB::BottoneAnnulla_Action() {
    close();
}

// Uses close(), as the Cancel button does, so both ways out follow the same path.
void FinestraAggiornaDB::reject() {
    // Escape is Cancel, except while the merge runs.
    if (BottoneAnnulla->isEnabled())
        close();
}

void FinestraAggiornaDB::Timer1_Action() {
    sendRequest(App::current()->NomeDBOnLine);
}

void FinestraAggiornaDB::HttpSocketUpdate_Connected() {
    showConnected();
}

void FinestraAggiornaDB::HttpSocketUpdate_ReceiveProgress(qint64 bytesReceived, qint64 totalBytes) {
    showProgress(bytesReceived, totalBytes, App::current()->MsgAggiornamentoInCorso);
}

void FinestraAggiornaDB::HttpSocketUpdate_Error(int code) {
    showFailure(code);
}

void FinestraAggiornaDB::enableStart() {
    BottoneOK->setEnabled(true);
}

// Clears the pointer only if it still names this dialog, so a late call from an old one cannot
// drop a newer instance.
void FinestraAggiornaDB::releaseInstance() {
    if (s_instance == this)
        s_instance = nullptr;
}

void FinestraAggiornaDB::HttpSocketUpdate_PageReceived(const QString&, int status, const QByteArray& body) {
    App* app = App::current();
    const OnlineRules::FileCheck check = OnlineRules::checkOnlineFile(status, body, app->DocType);
    DownloadValido = check.accepted();
    // A rejected file leaves here, before the merge: the data in memory stays as it was.
    if (!DownloadValido) {
        showFailure(check.code);
        return;
    }

    setBarValue(100);
    // From here reject() does nothing, so Escape cannot close the dialog halfway through the
    // merge. The button is not enabled again, as the method ends by closing the dialog.
    BottoneAnnulla->setEnabled(false);
    OnlineRules::mergeOnlineFile(*app, check.lines);
    // The merge changes the stored lines only; the active group and then the bracket results have
    // to be read again from them.
    app->LeggiDatiGruppo(app->GruppoAttivo);
    // The flag must be up just for the read below. An early return added between the two
    // assignments would leave it set.
    app->SospendiSensibilitaTabellone = true;
    app->LeggiRisultatiTabellone();
    app->SospendiSensibilitaTabellone = false;
    // A download may rename teams: the filter's team rows must name the teams now in memory.
    if (Window1* w = Window1::existing())
        if (auto* filter = w->control<PopupMenu>(QStringLiteral("PopupMenuFiltroCalendario")))
            Schedule::renameTeamRows(*filter, app->Riga, app->isItalian());
    refreshVisiblePage();

    // Read after the merge, so the header line examined is the one now in memory.
    const auto offer = OnlineRules::newVersionOffer(app->Riga[DatabaseLayout::kHeaderLine], app->AppVersion,
                                                    app->MsgNewAppVersion);
    // The address comes from a plain-http download: anything but a web page could run something.
    if (offer && UrlOpener::isOpenable(QUrl(offer->address, QUrl::StrictMode))) {
        // The question waits for an answer while other events run, and the dialog may be destroyed
        // meanwhile. The guard is a local, so it can still be tested when the members no longer
        // can.
        QPointer<FinestraAggiornaDB> self(this);
        if (ModalBoxes::askYesNo(offer->message, this))
            UrlOpener::open(offer->address);
        if (!self)
            return;
    }
    // The window is looked up again, not kept from above, because it too may have gone while the
    // question was open.
    if (Window1* w = Window1::existing())
        w->ConvertiOrarioIncontri();
    close();
}

void FinestraAggiornaDB::refreshVisiblePage() {
    App* app = App::current();
    Window1* w = Window1::existing();
    if (!w)
        return;
    // Pages 1 to 3 need the bracket rebuilt. Page 0 returns here with both update flags untouched.
    const int page = w->tabPanel()->value();
    if (page < 1 || page > 3)
        return;
    // As a page switch does: storing the shown group turns a place naming no team of it into the
    // placeholder its popup shows, so the bracket built next never holds a team the count then loses.
    app->AggiornaDatiGruppo(app->GruppoAttivo);
    // Rebuilds the bracket first and lowers the two flags afterwards, so they stay up until the
    // new data is in place.
    w->AggiornaTabellone();
    app->AlberoTabelloneDaAggiornare = false;
    app->TabelloneDaAggiornare = false;
    if (page == 1) {
        app->PrimoClickSulTabellone = false;
        w->ConvertiOrarioIncontri();
    } else if (page == 2) {
        // The count matches teams by the names in the table: those of the download, not the old ones.
        app->DisegnaTabellaSquadreStat();
        w->AggiornaStatistiche();
    } else if (auto* filter = w->control<PopupMenu>(QStringLiteral("PopupMenuFiltroCalendario"))) {
        // Selecting the row it already shows rebuilds the schedule with the new results.
        filter->setListIndex(filter->listIndex());
    }
}
