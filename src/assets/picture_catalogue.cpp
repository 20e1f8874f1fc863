#include "assets/picture_catalogue.h"

// Placeholder until the catalogue lands: every picture is missing.
namespace Pictures {
const QPixmap* get(const QString&) {
    return nullptr;
}
int resourceId(const QString&) {
    return 0;
}
} // namespace Pictures
