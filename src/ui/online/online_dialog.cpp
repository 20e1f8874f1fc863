/*
 * Carries a modal window through one HTTP request at a time. startTransfer switches the window to
 * its busy look and arms a short timer; when that fires, the derived class's Timer1_Action runs,
 * and sendRequest builds the request from the current App settings and hands it to the client. The
 * show methods then turn progress or failure into caption and bar changes, and a failure leaves
 * the window ready for another start. createTransferControls must run before the others, and the
 * derived class must have set Canvas1, Messaggio and BottoneAnnulla by then, since they are used
 * unchecked.
 */
#include "ui/online/online_dialog.h"

#include "core/data/app.h"
#include "core/online/online_rules.h"
#include "ui/assets/picture_catalogue.h"
#include "ui/main_window/app_font.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/dialog_owner.h"
#include "ui/main_window/modal_boxes.h"

#include <QCloseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

StaticText* makeStaticText(QWidget* parent, const char* name, const QRect& r, int px, bool bold,
                           const QString& text) {
    auto* label = new StaticText(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(r);
    label->setFont(appFont(px, bold));
    label->setText(text);
    return label;
}

// Over the window it is opened from, as every dialog.
OnlineDialog::OnlineDialog(const QString& name, int width, int height)
    : QDialog(DialogOwner::current(), DialogOwner::kModalFrame), m_http(new HttpClient(this)) {
    setObjectName(name);
    // Closing destroys the window, so closeEvent must call releaseInstance or the shared pointer
    // would outlive the object.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(width, height);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
}

void OnlineDialog::createTransferControls(const QRect& bar, const QRect& caption) {
    BarraStato = new QProgressBar(this);
    BarraStato->setObjectName(QStringLiteral("BarraStato"));
    BarraStato->setGeometry(bar);
    BarraStato->setTextVisible(false);
    BarraStato->hide();

    TestoProgressione = makeStaticText(this, "TestoProgressione", caption, 12, true,
                                       QStringLiteral("Verifico la connessione ..."));
    TestoProgressione->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Action(); });
}

void OnlineDialog::startTransfer() {
    DownloadIniziato = true;
    Canvas1->update();
    Messaggio->hide();
    TestoProgressione->show();
    // Set before the bar is shown, so a retry doesn't flash the 0 left by showFailure.
    setBarBusy();
    BarraStato->show();
    Timer1->start();
}

void OnlineDialog::openProxyCaption(StaticText* caption) {
    const App* app = App::current();
    if (!app->ProxyServer.isEmpty())
        caption->show();
    if (app->isEnglish())
        caption->setText(QStringLiteral("Using proxy:"));
}

void OnlineDialog::openProxyLine(StaticText* line) {
    const App* app = App::current();
    if (app->ProxyServer.isEmpty())
        return;
    line->show();
    line->setText(app->ProxyServer + (app->ProxyUserName.isEmpty() ? QString() : QStringLiteral(" (AUTH)")));
}

void OnlineDialog::paintIcon(QPainter& g, const QString& idlePicture) const {
    if (const QPixmap* picture =
            Pictures::get(DownloadIniziato ? QStringLiteral("InternetBig") : idlePicture))
        g.drawPixmap(0, 0, *picture);
}

void OnlineDialog::setBarBusy() {
    // QProgressBar shows its moving busy state when minimum and maximum are both 0.
    BarraStato->setRange(0, 0);
}

void OnlineDialog::setBarValue(int value) {
    // The range has to come back first: after setBarBusy it is 0 to 0, and QProgressBar ignores a
    // value outside its range.
    BarraStato->setRange(0, 100);
    BarraStato->setValue(std::clamp(value, 0, 100));
}

void OnlineDialog::sendRequest(const QString& url) {
    const App* app = App::current();
    // A timer still pending would otherwise fire later and send a second request.
    Timer1->stop();
    TestoProgressione->setText(app->MsgConnessioneinCorso);
    HttpClient::Request request;
    request.url = url;
    request.userAgent = (QStringLiteral("Zarvik/") + app->AppVersion).toUtf8();
    if (!app->ProxyServer.isEmpty()) {
        const OnlineRules::ProxyEndpoint proxy = OnlineRules::splitProxy(app->ProxyServer);
        request.proxyHost = proxy.host;
        request.proxyPort = proxy.port;
        request.proxyValid = proxy.valid;
        request.proxyAuthorization = OnlineRules::proxyAuthorization(app->ProxyUserName, app->ProxyPassword);
        // Said once per window: a proxy that asks for the password refuses the request.
        if (app->proxyPasswordUnread() && !m_toldPasswordUnread) {
            // Raised before the box opens, so the notice can't come up twice even if this method
            // is entered again meanwhile.
            m_toldPasswordUnread = true;
            ModalBoxes::proxyPasswordNotRead(this);
        }
    }
    m_http->get(request);
}

void OnlineDialog::showConnected() {
    TestoProgressione->setText(App::current()->MsgHostContattato);
    setBarBusy();
}

void OnlineDialog::showProgress(qint64 received, qint64 total, const QString& text) {
    TestoProgressione->setText(text);
    // Without a Content-Length there is no share to show: the bar stays animated.
    if (total <= 0) {
        setBarBusy();
        return;
    }
    // Worked out in double, then truncated: 512 of 2048 bytes gives 25. The cap at 100 keeps the
    // conversion to int in range when more arrives than was announced.
    setBarValue(static_cast<int>(std::min<double>(100.0, static_cast<double>(received) / total * 100)));
}

void OnlineDialog::showFailure(int code) {
    setBarValue(0);
    TestoProgressione->setText(App::current()->MsgErroreDiConnessione + QStringLiteral(" (cod. ") +
                               QString::number(code) + QStringLiteral(")"));
    // Must be cleared before Canvas1 repaints, because paintIcon chooses the picture from this
    // flag. The caption stays visible with the code, for instance " (cod. 404)".
    DownloadIniziato = false;
    BottoneAnnulla->setEnabled(true);
    enableStart();
    Canvas1->update();
}

void OnlineDialog::closeEvent(QCloseEvent* event) {
    // The client and the timer are silenced before the instance is released, so neither starts new
    // work for a window that is going away.
    m_http->cancel();
    Timer1->stop();
    releaseInstance();
    // Not QDialog's own handling: it would go through reject(), which the merge keeps from closing.
    event->accept();
}
