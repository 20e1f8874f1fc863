/*
 * Builds the schedule by walking the group matches and then the knockout matches, keeping those
 * the filter tag fits and filling their cells with teams, goals and shifted kick-off texts. The
 * tags filterRows hands out are the ones groupKept and knockoutKept test for, so a tag has to
 * change on both sides together. All team rows share the tag TEAM, which is why the team's name
 * travels beside the tag.
 */
#include "core/reports/schedule_rows.h"

#include "core/data/text_rules.h"

namespace Schedule {

namespace {

using TextRules::equalsCI;

// The filter row of each knockout round, by Round; its tag is also what the round's matches answer to.
struct RoundFilter {
    const char* it;
    const char* en;
    const char* tag;
};
// Indexed by the integer value of Round, so the entries must follow the order of that enum.
constexpr RoundFilter kRoundFilters[DatabaseLayout::kRoundCount] = {
    {"- Ottavi di finale", "- Round of 16", "EIGHT"},
    {"- Quarti di finale", "- Quater-finals", "QUATER"},
    {"- Semi Finale", "- Semi-Finals", "SEMI"},
    {"- Terzo posto", "- Third place", "THIRD"},
    {"- Finale", "- Final", "FINAL"},
};

// The tags of the second stage and its rounds match nothing here, so those filters leave out the
// group matches.
bool groupKept(const QString& tag, const QString& team, const DatabaseLines& riga, int g, int m) {
    if (equalsCI(tag, u"ALL") || equalsCI(tag, u"STAGE-1"))
        return true;
    if (equalsCI(tag, u"TEAM"))
        return equalsCI(team, riga[DatabaseLayout::matchLine(g, m, DatabaseLayout::Team1)]) ||
               equalsCI(team, riga[DatabaseLayout::matchLine(g, m, DatabaseLayout::Team2)]);
    // Only the last character gives the group number: "GROUP-3" keeps the matches with g equal to
    // 3.
    if (tag.size() >= 5 && equalsCI(QStringView(tag).left(5), u"GROUP"))
        return TextRules::val(QStringView(tag).right(1)) == g;
    return false;
}

bool knockoutKept(const QString& tag, const QString& team, const KnockoutMatch& match, int m) {
    if (equalsCI(tag, u"ALL") || equalsCI(tag, u"STAGE-2") || equalsCI(tag, roundTag(m)))
        return true;
    // The names compared are those the bracket holds now, so a team turns up in a later round only
    // once it has been carried there.
    if (equalsCI(tag, u"TEAM"))
        return equalsCI(team, match.team1) || equalsCI(team, match.team2);
    return false;
}

// Key and shown time come from the same reading and difference, so sorting agrees with what is
// displayed. The time difference does not affect the venue.
void setTimes(Row& row, const Kickoff::Reading& reading, double seconds) {
    row.cells[Key] = Kickoff::sortKey(reading, seconds);
    row.cells[DateTime] = Kickoff::scheduleDateTime(reading, seconds);
    row.cells[Venue] = Kickoff::scheduleVenue(reading);
}

} // namespace

QString roundTag(int m) {
    return QString::fromLatin1(kRoundFilters[int(DatabaseLayout::knockoutMatchSlots(m).round)].tag);
}

QString roundName(DatabaseLayout::Round r, bool italian) {
    const RoundFilter& filter = kRoundFilters[int(r)];
    QString name = QString::fromUtf8(italian ? filter.it : filter.en);
    // Only a leading dash and blank are cut, so a name without them stays whole.
    if (name.startsWith(QStringLiteral("- ")))
        name.remove(0, 2);
    return name;
}

std::vector<Row> rows(const Input& input, const QString& team, const QString& tag) {
    std::vector<Row> out;
    // Without database lines the group matches are skipped, while the knockout matches still come
    // from the input's own arrays.
    if (input.riga) {
        const DatabaseLines& riga = *input.riga;
        // Groups count from 1, the matches inside a group from 0.
        for (int g = 1; g <= DatabaseLayout::kGroupCount; ++g) {
            for (int k = 0; k < DatabaseLayout::kGroupMatches; ++k) {
                if (!groupKept(tag, team, riga, g, k))
                    continue;
                auto line = [&](DatabaseLayout::MatchLine what) {
                    return riga[DatabaseLayout::matchLine(g, k, what)];
                };
                Row row;
                row.cells[Team1] = line(DatabaseLayout::Team1);
                row.cells[Team2] = line(DatabaseLayout::Team2);
                row.cells[Goals1] = line(DatabaseLayout::Goals1);
                row.cells[Goals2] = line(DatabaseLayout::Goals2);
                // Group texts spell the month as a word and need the lookup; the knockout texts
                // further down carry a month number.
                setTimes(row, Kickoff::readGroupText(line(DatabaseLayout::KickOff), input.monthOf),
                         input.seconds);
                out.push_back(std::move(row));
            }
        }
    }
    for (int m = 0; m < DatabaseLayout::kKnockoutMatches; ++m) {
        const KnockoutMatch& match = input.knockout[m];
        if (!knockoutKept(tag, team, match, m))
            continue;
        Row row;
        row.cells[Team1] = match.team1;
        row.cells[Team2] = match.team2;
        row.cells[Goals1] = match.goals1;
        row.cells[Goals2] = match.goals2;
        // The kick-off texts and the bracket entries share the index m, so the caller must fill
        // both in the same match order.
        setTimes(row, Kickoff::readKnockoutText(input.kickoffs[m]), input.seconds);
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<FilterRow> filterRows(const DatabaseLines& riga, bool italian) {
    auto pick = [italian](const char* it, const char* en) { return QString::fromUtf8(italian ? it : en); };
    std::vector<FilterRow> out;
    out.push_back({pick("Tutti gli Incontri", "All Matches"), QStringLiteral("ALL")});
    out.push_back({QString(), QString(), true});
    out.push_back({pick("Incontri 1° Turno", "1° Stage Matches"), QStringLiteral("STAGE-1")});
    // Code 65 is "A", so g = 1 shows the letter A while its tag carries the number, "GROUP-1".
    for (int g = 1; g <= DatabaseLayout::kGroupCount; ++g)
        out.push_back({pick("- Gruppo ", "- Group ") + QChar(64 + g), QStringLiteral("GROUP-%1").arg(g)});
    out.push_back({QString(), QString(), true});
    out.push_back({pick("Incontri 2° Turno", "2° Stage Matches"), QStringLiteral("STAGE-2")});
    for (const RoundFilter& round : kRoundFilters)
        out.push_back({pick(round.it, round.en), QString::fromLatin1(round.tag)});
    out.push_back({QString(), QString(), true});
    for (int g = 1; g <= DatabaseLayout::kGroupCount; ++g)
        for (int t = 0; t < 4; ++t)
            out.push_back({riga[DatabaseLayout::teamLine(g, t)], QStringLiteral("TEAM")});
    return out;
}

// Comparing as plain text gives the order in time because the keys have a fixed width and run from
// year to second: "2006-06-09 18:00:00" sorts before "2006-06-10 15:00:00".
int compareKeys(const QString& key1, const QString& key2) {
    return key1 > key2 ? 1 : -1;
}

} // namespace Schedule
