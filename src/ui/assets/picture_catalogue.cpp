/*
 * Builds a slot table from the catalogue macro and fills a slot with its pixmap when that picture
 * is first asked for. A name goes through a hash to a table index, then to load(), which returns
 * the cached pixmap or reads one. A read prefers the PNG and falls back to drawing the SVG, and
 * both routes meet in the same final step for transparent or opaque pictures. The table, the
 * resource root and the read counter are shared without a lock.
 */
#include "ui/assets/picture_catalogue.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>

// Q_INIT_RESOURCE must be used outside any namespace; the pictures live in a static library.
static void initPictureResources() {
    // The static makes the registration run once. Naming the resource here also keeps the linker
    // from dropping it out of the static library.
    static const bool done = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)done;
}

namespace Pictures {
namespace {

struct Slot {
    Entry entry;
    std::unique_ptr<QPixmap> cached;
};

// The vector keeps its size once built, so indices into it stay valid for the run. It is handed
// out mutable because load() and forget() change the cached part.
std::vector<Slot>& table() {
    static std::vector<Slot> all = [] {
        std::vector<Slot> v;
#define ZARVIK_PICTURE_SLOT(name, id, transparent, w, h)                                                     \
    v.push_back(Slot{Entry{#name, id, transparent, QSize(w, h)}, {}});
        ZARVIK_PICTURES(ZARVIK_PICTURE_SLOT)
#undef ZARVIK_PICTURE_SLOT
        return v;
    }();
    return all;
}

// Maps a name to its position in table(), not to its resource ID: CoppadelMondo gives 0 although
// its ID is 169.
const QHash<QString, int>& indexByName() {
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const auto& all = table();
        for (int i = 0; i < int(all.size()); ++i)
            h.insert(QString::fromLatin1(all[size_t(i)].entry.name), i);
        return h;
    }();
    return index;
}

QString& root() {
    static QString r = QStringLiteral(":/pictures");
    return r;
}

int reads = 0;

// White pixels become see-through, as the old transparency mode did; antialiased edges keep their colour.
void dropWhite(QImage& img) {
    // Only fully opaque pure white matches, so 0xFFFEFEFE stays. The cast needs 32-bit pixels,
    // which both routes in readPicture() deliver.
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (line[x] == 0xFFFFFFFFu)
                line[x] = 0;
    }
}

std::unique_ptr<QPixmap> readPicture(const Entry& e) {
    initPictureResources();
    ++reads;
    const QString base = root() + QLatin1Char('/') + QString::number(e.id);
    QImage img;
    // The PNG made from the SVG at build time comes first: decoding it is far cheaper than drawing the SVG.
    QImage png(base + QStringLiteral(".png"));
    if (!png.isNull()) {
        // The canvas has the catalogue size, so a larger PNG is cut off and a smaller one leaves
        // background showing.
        img = QImage(e.size, QImage::Format_ARGB32_Premultiplied);
        img.fill(e.transparent ? Qt::transparent : Qt::white);
        QPainter p(&img);
        // Drawn at its own size from the top-left corner, never scaled.
        p.drawImage(0, 0, png);
    } else {
        QFile svgFile(base + QStringLiteral(".svg"));
        if (!svgFile.open(QIODevice::ReadOnly))
            return nullptr;
        img = renderSvg(e, svgFile.readAll());
        if (img.isNull())
            return nullptr;
    }
    if (e.transparent)
        dropWhite(img);
    else
        img = img.convertToFormat(QImage::Format_RGB32);
    return std::make_unique<QPixmap>(QPixmap::fromImage(std::move(img)));
}

const QPixmap* load(int index) {
    Slot& s = table()[size_t(index)];
    if (!s.cached)
        s.cached = readPicture(s.entry);
    return s.cached.get();
}

} // namespace

QImage renderSvg(const Entry& e, const QByteArray& svg) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return QImage();
    QImage img(e.size, QImage::Format_ARGB32_Premultiplied);
    img.fill(e.transparent ? Qt::transparent : Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target rectangle stretches the drawing to the catalogue size, unlike a PNG, which is
    // copied unscaled.
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(e.size)));
    return img;
}

const QPixmap* get(const QString& name) {
    const auto it = indexByName().constFind(name);
    return it == indexByName().cend() ? nullptr : load(*it);
}

// 0 can stand for an unknown name because no catalogue entry uses that ID.
int Detail::resourceId(const QString& name) {
    const auto it = indexByName().constFind(name);
    return it == indexByName().cend() ? 0 : table()[size_t(*it)].entry.id;
}

const std::vector<Entry>& entries() {
    static const std::vector<Entry> list = [] {
        std::vector<Entry> v;
        for (const Slot& s : table())
            v.push_back(s.entry);
        return v;
    }();
    return list;
}

// The index is looked up once per accessor and then kept. Only the index is stored, not the
// pixmap, so an accessor still works after forget().
#define ZARVIK_PICTURE_DEFINE(name, id, transparent, w, h)                                                   \
    const QPixmap* name() {                                                                                  \
        static const int index = indexByName().value(QStringLiteral(#name));                                 \
        return load(index);                                                                                  \
    }
ZARVIK_PICTURES(ZARVIK_PICTURE_DEFINE)
#undef ZARVIK_PICTURE_DEFINE

namespace Testing {
// Pictures already cached stay as they are; forget() must be called for one to be read from the
// new root.
void setResourceRoot(const QString& r) {
    root() = r.isEmpty() ? QStringLiteral(":/pictures") : r;
}
QString resourceRoot() {
    return root();
}
int readCount() {
    return reads;
}
void forget(const QString& name) {
    const auto it = indexByName().constFind(name);
    if (it != indexByName().cend())
        table()[size_t(*it)].cached.reset();
}
} // namespace Testing

} // namespace Pictures
