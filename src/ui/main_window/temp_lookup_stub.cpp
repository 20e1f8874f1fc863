// Temporary: stands in for the team lookup until the data layer is merged; delete it then.
#include "data/app.h"

QString App::AssegnaBandiera(const QString&) const {
    return QString();
}
