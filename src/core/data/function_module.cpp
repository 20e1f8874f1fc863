#include "core/data/function_module.h"

#include <QByteArray>
#include <QList>

namespace FunctionModule {

QString Base64(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    // By code point, so a character outside the BMP counts once, not as two surrogates.
    for (const uint code : text.toUcs4())
        bytes.append(static_cast<char>(code & 0xFF));
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
}

} // namespace FunctionModule
