#pragma once
// The HTTP client of one online dialog: one GET at a time through an optional HTTP proxy, reported as
// the four notifications the dialogs handle. Redirects are not followed; a silent or endless transfer
// is cut by time-outs and a size cap.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;

#include <QNetworkReply>

class HttpClient : public QObject {
    Q_OBJECT
public:
    struct Request {
        QString url;
        QString proxyHost; // empty: straight to the server of the address
        int proxyPort = 80;
        bool proxyValid = true;        // false: the proxy setting names no usable port or host
        QByteArray proxyAuthorization; // sent only to a proxy
        QByteArray userAgent;          // empty: Qt's own
    };

    // Codes of the failures the client itself decides; the others are QNetworkReply's own values.
    static constexpr int kTimeoutCode = 4;    // QNetworkReply::TimeoutError
    static constexpr int kBadProxyCode = 103; // QNetworkReply::ProxyNotFoundError
    static constexpr int kTooLargeCode = 299; // QNetworkReply::UnknownContentError
    static constexpr qint64 kDefaultMaxBytes = 1024 * 1024;

    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    // Starts a GET and returns at once; a request still under way is dropped without a notification.
    void get(const Request& request);
    // Drops the request under way; no notification follows.
    void cancel();
    bool busy() const { return m_reply != nullptr; }

    // Limits: no byte for idleMs, or no end after totalMs, ends the transfer as a time-out.
    void setTimeouts(int idleMs, int totalMs);
    void setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }

signals:
    void connected();
    // After each piece of the body: the body bytes so far and the announced Content-Length, 0 when
    // there is none.
    void receiveProgress(qint64 received, qint64 total);
    void connectionFailed(int code);
    void pageReceived(const QString& url, int status, const QByteArray& body);

private:
    void finish();
    void stopTimers();

    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    QTimer m_idle;
    QTimer m_total;
    qint64 m_maxBytes = kDefaultMaxBytes;
    int m_failCode = 0; // set when the client itself ended the transfer
};
