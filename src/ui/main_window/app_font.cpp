#include "ui/main_window/app_font.h"

#include <QFile>
#include <QFontDatabase>
#include <QResource>
#include <QString>
#include <QStringList>

namespace {
QString s_family;
bool s_loaded = false;

// An uncompressed resource is handed over in place; read from a file, the font database and each
// FreeType face would keep a copy of their own.
QByteArray fontData(const QString& path) {
    const QResource res(path);
    if (res.isValid() && res.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(res.data()), qsizetype(res.size()));
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

void loadAppFonts() {
    if (s_loaded)
        return;
    s_loaded = true;
    for (const char* file : {":/fonts/DejaVuSansCondensed.ttf", ":/fonts/DejaVuSansCondensed-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFontFromData(fontData(QString::fromLatin1(file)));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (s_family.isEmpty() && !families.isEmpty())
            s_family = families.first();
    }
    if (s_family.isEmpty())
        s_family = QStringLiteral("DejaVu Sans Condensed");
}

QFont appFont(int px, bool bold) {
    loadAppFonts();
    QFont font(s_family);
    font.setPixelSize(px > 0 ? px : 12);
    font.setBold(bold);
    // The bundled faces are the condensed width of their family.
    font.setStretch(QFont::SemiCondensed);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
