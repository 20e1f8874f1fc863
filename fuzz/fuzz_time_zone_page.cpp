// A time-zone conversion page as any body, read as the time-zone dialog reads it. An accepted page gives
// an hours text that the dialog's OK accepts, within a day and two hours of the reference clock.
#include "core/data/app.h"
#include "core/online/online_rules.h"
#include "core/online/time_zone_page.h"
#include "fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static App app;
    static const bool opened = [] {
        app.Open(QStringLiteral("EN"));
        return true;
    }();
    (void)opened;

    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TimeZonePage::Reading r =
        TimeZonePage::read(200, OnlineRules::decodeBody(body), app.DefaultTimeZoneArea,
                           [](const QString& word) { return app.NumeroMese(word); });
    if (!r.accepted())
        return 0;
    FUZZ_CHECK(TimeZonePage::isHoursText(r.hoursText),
               QStringLiteral("hours text %1 (%2 s) is refused by OK").arg(Fuzz::shown(r.hoursText)).arg(r.seconds));
    FUZZ_CHECK(std::llabs(r.seconds) <= 26 * 3600, QStringLiteral("%1 s").arg(r.seconds));
    return 0;
}
