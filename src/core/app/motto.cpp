/*
 * Maps a number to one of three fixed texts per language, and draws that number from a replaceable
 * source shared by the whole process.
 */
#include "core/app/motto.h"

#include "core/data/text_rules.h"

#include <QRandomGenerator>

namespace Motto {
namespace {

// Built on first use and empty until setSource fills it, so draw falls back to the global
// generator.
std::function<double()>& source() {
    static std::function<double()> s;
    return s;
}

} // namespace

QString designText() {
    return QStringLiteral("freeware, ma con contributo opzionale ;-)");
}

QString forValue(double r, const QString& language) {
    // The bounds differ: 0.4 still gives row 0, but 0.7 gives row 2, so uniform draws split
    // 40/30/30 percent.
    const int row = r <= 0.4 ? 0 : (r < 0.7 ? 1 : 2);
    // Decoded with fromLatin1, so keep these texts ASCII.
    static const char* const it[] = {
        "freeware, ma con contributo opzionale ;-)",
        "supporta gli sviluppatori del software che ti piace ;-)",
        "il tuo contributo mantiene il software gratuito ;-)",
    };
    static const char* const en[] = {
        "freeware, but with optional contribution ;-)",
        "support developers of software that you like ;-)",
        "your donation keep the software free ;-)",
    };
    if (TextRules::equalsCI(language, u"IT"))
        return QString::fromLatin1(it[row]);
    if (TextRules::equalsCI(language, u"EN"))
        return QString::fromLatin1(en[row]);
    return designText();
}

double draw() {
    if (source())
        return source()();
    return QRandomGenerator::global()->generateDouble();
}

void setSource(std::function<double()> s) {
    source() = std::move(s);
}

} // namespace Motto
