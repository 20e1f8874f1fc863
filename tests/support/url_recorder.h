#pragma once
// Takes the addresses the program asks the desktop to open, so that a test reads them and no browser
// starts. A header-only QObject: a test that includes it lists it among its sources for moc.
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;

    // Addresses of these schemes come here until release().
    void handle(const QStringList& schemes) {
        m_schemes = schemes;
        for (const QString& scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, this, "record");
    }
    void release() {
        for (const QString& scheme : std::as_const(m_schemes))
            QDesktopServices::unsetUrlHandler(scheme);
        m_schemes.clear();
    }

public slots:
    void record(const QUrl& url) { urls.append(url); }

private:
    QStringList m_schemes;
};
