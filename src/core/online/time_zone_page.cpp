#include "core/online/time_zone_page.h"

#include "core/data/app.h"
#include "core/data/text_rules.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace TimeZonePage {
namespace {

const QString kTitleMark = QStringLiteral("<TITLE>Time Zone Converter");
const QString kBlockMarker = QStringLiteral("<div class=\"converterTop\"><b>");
const QString kSplitMark = QStringLiteral("converts:to");
// The block ends this many characters after the start of the reference zone's name ("Europe/Berlin").
constexpr int kZoneNameLength = 13;
// No two clocks on Earth are further apart than this.
constexpr qint64 kMaxDifferenceSeconds = 26 * 3600;

std::optional<QDateTime> dateTimeOf(const QString& text, const std::function<int(const QString&)>& monthOf) {
    const QString sep = QStringLiteral(":");
    const auto number = [&](int n) {
        return static_cast<int>(
            std::clamp<qint64>(TextRules::valInt(TextRules::field(text, sep, n)), -1, 100000));
    };
    const int month = monthOf(TextRules::field(text, sep, 5));
    // Built from all six values at once: setting them one by one could pass through a day the month lacks.
    const QDate date(number(7), month, number(6));
    const QTime time(number(1), number(2), number(3));
    if (month < 1 || !date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, QTimeZone::utc());
}

} // namespace

bool isHoursText(const QString& text) {
    return !text.isEmpty() && TextRules::equalsCI(text, TextRules::str(TextRules::val(text)));
}

Reading read(int status, const QString& body, const QString& referenceZone,
             const std::function<int(const QString&)>& monthOf) {
    Reading r;
    r.code = status;
    if (status != 200) {
        r.outcome = Outcome::Status;
        return r;
    }
    if (body.isEmpty() || !body.contains(kTitleMark, Qt::CaseInsensitive)) {
        r.outcome = Outcome::NoTitle;
        return r;
    }
    r.outcome = Outcome::Malformed;

    QString work = body;
    work.remove(u'\n');
    work.remove(u'\r');
    work.remove(u'\t');
    const qsizetype m = work.indexOf(kBlockMarker, 0, Qt::CaseInsensitive);
    if (m < 0 || referenceZone.isEmpty())
        return r;
    // The first name after the marker: an echo of the zone earlier in the page (a form, the address)
    // would otherwise cut the block before it starts.
    const qsizetype z = work.indexOf(referenceZone, m, Qt::CaseInsensitive);
    if (z < 0)
        return r;
    work = work.mid(m, z + kZoneNameLength - m);

    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    work.replace(tag, QString());
    work.remove(u',');
    work.replace(u' ', u':');

    const qsizetype p = work.indexOf(kSplitMark, 0, Qt::CaseInsensitive);
    if (p < 1)
        return r;
    const QString localText = work.left(p - 1);
    const QString referenceText = work.mid(p + kSplitMark.size());

    const auto local = dateTimeOf(localText, monthOf);
    const auto reference = dateTimeOf(referenceText, monthOf);
    if (!local || !reference)
        return r;
    const qint64 seconds = reference->secsTo(*local);
    if (std::llabs(seconds) > kMaxDifferenceSeconds)
        return r;
    r.outcome = Outcome::Accepted;
    r.seconds = seconds;
    r.hoursText = App::hoursText(static_cast<double>(seconds));
    return r;
}

} // namespace TimeZonePage
