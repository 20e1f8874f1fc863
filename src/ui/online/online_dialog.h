#pragma once
// What the two online dialogs share: the one-shot request timer, the HTTP client, the status caption,
// the progress bar, the icon, the proxy caption and line, and the handling of the client's notifications.
#include "ui/main_window/push_button.h"
#include "ui/online/http_client.h"

#include <QDialog>
#include <QString>

class Canvas;
class QPainter;
class QProgressBar;
class QPushButton;
class QTimer;
class StaticText;

class OnlineDialog : public QDialog {
    Q_OBJECT
public:
    bool DownloadIniziato = false;
    bool DownloadValido = false;

    QTimer* Timer1 = nullptr;
    StaticText* TestoProgressione = nullptr;
    QProgressBar* BarraStato = nullptr;
    Canvas* Canvas1 = nullptr;
    QPushButton* BottoneAnnulla = nullptr;
    StaticText* Messaggio = nullptr;

    // The dialog's HTTP client (HttpSocketUpdate, HttpSocketFuso).
    HttpClient* httpClient() const { return m_http; }

protected:
    OnlineDialog(const QString& name, int width, int height);

    // The request of the timer's action: status text, proxy settings read afresh, GET of url.
    void sendRequest(const QString& url);
    void showConnected();
    void showProgress(qint64 received, qint64 total, const QString& text);
    // A failed connection, or a rejected page with its status as the code.
    void showFailure(int code);
    // Maximum -1 of the bar: an animated bar without a value.
    void setBarBusy();
    void setBarValue(int value);

    // The status bar, the status caption (both hidden until a transfer starts) and the one-shot
    // 200 ms timer that lets the dialog redraw before its request goes out.
    void createTransferControls(const QRect& bar, const QRect& caption);
    // The start of a transfer: busy icon, the question replaced by the status, then the timer.
    void startTransfer();
    // The Open handlers of the proxy caption and of the proxy line under it; both show only with a proxy
    // set. The line names the server, and "(AUTH)" when credentials go with the request; the password
    // itself is never shown.
    static void openProxyCaption(StaticText* caption);
    static void openProxyLine(StaticText* line);
    // The dialog's icon: the network picture while a transfer runs, else the dialog's own.
    void paintIcon(QPainter& g, const QString& idlePicture) const;

    // The request itself, sent when the timer fires.
    virtual void Timer1_Action() = 0;
    // The start button the failure handling enables again.
    virtual void enableStart() = 0;
    // Forgets the shared instance; the next reference creates a new window.
    virtual void releaseInstance() = 0;

    // Ends the dialog: the transfer under way is dropped before anything of it can arrive.
    void closeEvent(QCloseEvent* event) override;

    HttpClient* m_http;

private:
    bool m_toldPasswordUnread = false;
};

// A caption of the dialogs at its rectangle in the window; their buttons come from makePushButton.
StaticText* makeStaticText(QWidget* parent, const char* name, const QRect& r, int px, bool bold,
                           const QString& text);
