#include "ui/online/http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

HttpClient::HttpClient(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager(this)) {
    m_idle.setSingleShot(true);
    m_total.setSingleShot(true);
    setTimeouts(30000, 120000);
    const auto timedOut = [this] {
        if (!m_reply)
            return;
        m_failCode = kTimeoutCode;
        m_reply->abort();
    };
    connect(&m_idle, &QTimer::timeout, this, timedOut);
    connect(&m_total, &QTimer::timeout, this, timedOut);
}

HttpClient::~HttpClient() {
    cancel();
}

void HttpClient::setTimeouts(int idleMs, int totalMs) {
    m_idle.setInterval(idleMs);
    m_total.setInterval(totalMs);
}

void HttpClient::stopTimers() {
    m_idle.stop();
    m_total.stop();
}

void HttpClient::cancel() {
    stopTimers();
    if (QNetworkReply* reply = m_reply.data()) {
        m_reply = nullptr;
        // Disconnected first: aborting emits finished, which must not reach a closing dialog.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void HttpClient::get(const Request& request) {
    cancel();
    m_failCode = 0;
    if (!request.proxyValid) {
        QMetaObject::invokeMethod(
            this, [this] { emit connectionFailed(kBadProxyCode); }, Qt::QueuedConnection);
        return;
    }
    const bool viaProxy = !request.proxyHost.isEmpty();
    // Set on this manager only: the application proxy is skipped for loopback and would reach every
    // other connection of the program.
    m_manager->setProxy(viaProxy ? QNetworkProxy(QNetworkProxy::HttpProxy, request.proxyHost,
                                                 static_cast<quint16>(request.proxyPort))
                                 : QNetworkProxy(QNetworkProxy::NoProxy));

    QNetworkRequest r{QUrl(request.url)};
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    r.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (!request.userAgent.isEmpty())
        r.setHeader(QNetworkRequest::UserAgentHeader, request.userAgent);
    // Built afresh for each request: the credentials never reach a server when no proxy is set.
    if (viaProxy)
        r.setRawHeader("Proxy-Authorization", request.proxyAuthorization);

    QNetworkReply* reply = m_manager->get(r);
    m_reply = reply;
    connect(reply, &QNetworkReply::requestSent, this, [this] {
        m_idle.start();
        emit connected();
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        m_idle.start();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_maxBytes) {
            m_failCode = kTooLargeCode;
            // Aborting inside this signal trips the reply's own error handling; a moment later it does not.
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        }
    });
    // Every piece, not downloadProgress: Qt holds that back for 100 ms after the headers, so a body
    // that came with them and then paused would never be shown.
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        m_idle.start();
        // Nothing is read before the end: what the reply holds is all the body so far.
        const qint64 received = reply->bytesAvailable();
        if (received > m_maxBytes) {
            m_failCode = kTooLargeCode;
            reply->abort();
            return;
        }
        const qint64 total = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        emit receiveProgress(received, total > 0 ? total : 0);
    });
    connect(reply, &QNetworkReply::finished, this, &HttpClient::finish);
    m_idle.start();
    m_total.start();
}

void HttpClient::finish() {
    QNetworkReply* reply = m_reply.data();
    if (!reply || sender() != reply)
        return;
    m_reply = nullptr;
    stopTimers();
    reply->deleteLater();
    reply->disconnect(this);

    const QString url = reply->url().toString();
    if (m_failCode != 0) {
        emit connectionFailed(m_failCode);
        return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError e = reply->error();
    // A status error (404, 500, 401...) is a page like any other; the dialog decides what it means. The
    // same errors on a status of success are Qt's own verdict on the body (a compressed body that would
    // inflate past Qt's limit, or does not inflate at all): no page came.
    const bool statusError =
        status.toInt() >= 400 &&
        ((e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError) ||
         (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError));
    if (status.isValid() && (e == QNetworkReply::NoError || statusError)) {
        emit pageReceived(url, status.toInt(), reply->readAll());
        return;
    }
    // Anything else, a transfer broken after the headers included, never delivers a page.
    emit connectionFailed(e == QNetworkReply::NoError ? int(QNetworkReply::UnknownNetworkError) : int(e));
}
