#pragma once
// The one way the program opens an address in the user's browser.
#include <QString>
#include <QUrl>

namespace UrlOpener {

// True for a valid http or https address with a host; nothing else is ever opened.
bool isOpenable(const QUrl& url);

// Opens the address when it is openable; false when it is not or the desktop refused it.
bool open(const QString& address);

} // namespace UrlOpener
