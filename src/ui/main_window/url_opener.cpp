#include "ui/main_window/url_opener.h"

#include <QDesktopServices>

namespace UrlOpener {

bool isOpenable(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    return scheme == u"http" || scheme == u"https";
}

bool open(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    // Other schemes (file:, custom handlers) could run anything on the machine.
    if (!isOpenable(url))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace UrlOpener
