// The contents of a new results database, in both interface languages.
#include "core/data/app.h"
#include "core/data/database_file.h"
#include "core/data/text_rules.h"

namespace {

// Builds the starting lines of a results database from constant tables of teams, venues, weekdays
// and fixtures, each text kept in English and Italian. Fixtures refer to the text tables through
// enum values used as array indexes, so one schedule serves both languages. Texts turns the tables
// into strings for one language, and defaultTexts places these on their numbered lines and keeps
// the result for the rest of the run. App::righeDatabaseIniziale copies that result and then fills
// in the lines that depend on the application's own state.
struct Pair {
    const char* en;
    const char* it;
};

constexpr Pair kWeekdays[] = {
    {"Monday", "Lunedi"},  {"Tuesday", "Martedi"}, {"Wednesday", "Mercoledi"}, {"Thursday", "Giovedi"},
    {"Friday", "Venerdi"}, {"Saturday", "Sabato"}, {"Sunday", "Domenica"},
};
// Each value is the index of its day in kWeekdays, so the two lists must keep the same order.
enum Weekday { Mon, Tue, Wed, Thu, Fri, Sat, Sun };

constexpr Pair kVenues[] = {
    {"Berlin", "Berlino"},
    {"Cologne", "Colonia"},
    {"Dortmund", "Dortmund"},
    {"Frankfurt", "Francoforte"},
    {"Gelsenkirchen", "Gelsenkirchen"},
    {"Hamburg", "Amburgo"},
    {"Hanover", "Hannover"},
    {"Kaiserslautern", "Kaiserslautern"},
    {"Leipzig", "Lipsia"},
    {"Munich", "Monaco"},
    {"Nuremberg", "Norimberga"},
    {"Stuttgart", "Stoccarda"},
};
// Indexes kVenues: an entry added or moved in one list has to change in the other too, or matches
// silently get the wrong city.
enum Venue {
    Berlin,
    Cologne,
    Dortmund,
    Frankfurt,
    Gelsenkirchen,
    Hamburg,
    Hanover,
    Kaiserslautern,
    Leipzig,
    Munich,
    Nuremberg,
    Stuttgart
};

// Four teams per group, groups A to H in turn, in the order of the Team enum. ITA is 16, which
// picks {"Italy", "Italia"}, the first team of the fifth group, E.
constexpr Pair kTeams[] = {
    {"Germany", "Germania"},
    {"Costa Rica", "Costa Rica"},
    {"Poland", "Polonia"},
    {"Ecuador", "Ecuador"},
    {"England", "Inghilterra"},
    {"Paraguay", "Paraguay"},
    {"Trinidad Tobago", "Trinidad Tobago"},
    {"Sweden", "Svezia"},
    {"Argentina", "Argentina"},
    {"Cote d'Ivoire", "Costa d'Avorio"},
    {"Serbia Montenegro", "Serbia Montenegro"},
    {"Netherlands", "Olanda"},
    {"Mexico", "Messico"},
    {"Iran", "Iran"},
    {"Angola", "Angola"},
    {"Portugal", "Portogallo"},
    {"Italy", "Italia"},
    {"Ghana", "Ghana"},
    {"USA", "USA"},
    {"Czech Republic", "Repubblica Ceca"},
    {"Brazil", "Brasile"},
    {"Croatia", "Croazia"},
    {"Australia", "Australia"},
    {"Japan", "Giappone"},
    {"France", "Francia"},
    {"Switzerland", "Svizzera"},
    {"Korea Republic", "Corea del Sud"},
    {"Togo", "Togo"},
    {"Spain", "Spagna"},
    {"Ukraine", "Ucraina"},
    {"Tunisia", "Tunisia"},
    {"Saudi Arabia", "Arabia Saudita"},
};
enum Team {
    GER,
    CRC,
    POL,
    ECU,
    ENG,
    PAR,
    TRI,
    SWE,
    ARG,
    CIV,
    SCG,
    NED,
    MEX,
    IRN,
    ANG,
    POR,
    ITA,
    GHA,
    USA,
    CZE,
    BRA,
    CRO,
    AUS,
    JPN,
    FRA,
    SUI,
    KOR,
    TOG,
    ESP,
    UKR,
    TUN,
    KSA
};

// One fixture, free of language: the enum members are looked up in the text tables, while day and
// time go into the kick-off text as they stand.
struct Match {
    Weekday weekday;
    int day;
    const char* time;
    Venue venue;
    // The first two matches of a group must name its four teams between them, because
    // DatabaseLayout::teamLine takes the group's teams from those lines.
    Team team1;
    Team team2;
};

// Six matches per group, groups A..H, all in June 2006.
constexpr Match kMatches[48] = {
    {Fri, 9, "18,00", Munich, GER, CRC},          {Fri, 9, "21,00", Gelsenkirchen, POL, ECU},
    {Wed, 14, "21,00", Dortmund, GER, POL},       {Thu, 15, "15,00", Hamburg, ECU, CRC},
    {Tue, 20, "16,00", Berlin, ECU, GER},         {Tue, 20, "16,00", Hanover, CRC, POL},

    {Sat, 10, "15,00", Frankfurt, ENG, PAR},      {Sat, 10, "18,00", Dortmund, TRI, SWE},
    {Thu, 15, "18,00", Nuremberg, ENG, TRI},      {Thu, 15, "21,00", Berlin, SWE, PAR},
    {Tue, 20, "21,00", Cologne, SWE, ENG},        {Tue, 20, "21,00", Kaiserslautern, PAR, TRI},

    {Sat, 10, "21,00", Hamburg, ARG, CIV},        {Sun, 11, "15,00", Leipzig, SCG, NED},
    {Fri, 16, "15,00", Gelsenkirchen, ARG, SCG},  {Fri, 16, "18,00", Stuttgart, NED, CIV},
    {Wed, 21, "21,00", Frankfurt, NED, ARG},      {Wed, 21, "21,00", Munich, CIV, SCG},

    {Sun, 11, "18,00", Nuremberg, MEX, IRN},      {Sun, 11, "21,00", Cologne, ANG, POR},
    {Fri, 16, "21,00", Hanover, MEX, ANG},        {Sat, 17, "15,00", Frankfurt, POR, IRN},
    {Wed, 21, "16,00", Gelsenkirchen, POR, MEX},  {Wed, 21, "16,00", Leipzig, IRN, ANG},

    {Mon, 12, "21,00", Hanover, ITA, GHA},        {Mon, 12, "18,00", Gelsenkirchen, USA, CZE},
    {Sat, 17, "21,00", Kaiserslautern, ITA, USA}, {Sat, 17, "18,00", Cologne, CZE, GHA},
    {Thu, 22, "16,00", Hamburg, CZE, ITA},        {Thu, 22, "16,00", Nuremberg, GHA, USA},

    {Tue, 13, "21,00", Berlin, BRA, CRO},         {Mon, 12, "15,00", Kaiserslautern, AUS, JPN},
    {Sun, 18, "18,00", Munich, BRA, AUS},         {Sun, 18, "15,00", Nuremberg, JPN, CRO},
    {Thu, 22, "21,00", Dortmund, JPN, BRA},       {Thu, 22, "21,00", Stuttgart, CRO, AUS},

    {Tue, 13, "18,00", Stuttgart, FRA, SUI},      {Tue, 13, "15,00", Frankfurt, KOR, TOG},
    {Sun, 18, "21,00", Leipzig, FRA, KOR},        {Mon, 19, "15,00", Dortmund, TOG, SUI},
    {Fri, 23, "21,00", Cologne, TOG, FRA},        {Fri, 23, "21,00", Hanover, SUI, KOR},

    {Wed, 14, "15,00", Leipzig, ESP, UKR},        {Wed, 14, "18,00", Munich, TUN, KSA},
    {Mon, 19, "21,00", Stuttgart, ESP, TUN},      {Mon, 19, "18,00", Hamburg, KSA, UKR},
    {Fri, 23, "16,00", Kaiserslautern, KSA, ESP}, {Fri, 23, "16,00", Berlin, UKR, TUN},
};

struct Labels {
    const char* activeGroup;
    const char* group;
    const char* classification;
    // In the order of DatabaseLayout::Round, since the round's number is the index here.
    const char* knockout[DatabaseLayout::kRoundCount];
    const char* month;
    const char* timeWord;
};

constexpr Labels kEnglish = {"Active group:",
                             "Group",
                             "CLASSIFICATION",
                             {"Eighth Finals Results:", "Quarter Finals Results:", "Semifinals Results:",
                              "Third Place Results:", "Finals Results:"},
                             "June",
                             "Time"};
constexpr Labels kItalian = {"Gruppo attivo:",
                             "Gruppo",
                             "CLASSIFICHE",
                             {"Risultati Ottavi:", "Risultati Quarti:", "Risultati Semifinali:",
                              "Risultato Terzo Posto:", "Risultato Finale:"},
                             "Giugno",
                             "Ore"};

// The fixed texts of one language, made once: building a database then copies shared strings only.
struct Texts {
    // Indexed like kMatches: six entries per group, so group g (from 0) starts at 6 * g.
    QString teams1[48], teams2[48], kickOffs[48];
    QString groupLabels[8];
    QString activeGroup, classification;
    QString knockout[DatabaseLayout::kRoundCount];

    explicit Texts(bool italian) {
        const Labels& labels = italian ? kItalian : kEnglish;
        // Reads one character per byte, which suits the tables because they are plain ASCII; an
        // accented letter stored as UTF-8 would come out as several wrong characters.
        const auto pick = [italian](const Pair& p) { return QString::fromLatin1(italian ? p.it : p.en); };
        activeGroup = QString::fromLatin1(labels.activeGroup);
        classification = QString::fromLatin1(labels.classification);
        for (int r = 0; r < DatabaseLayout::kRoundCount; ++r)
            knockout[r] = QString::fromLatin1(labels.knockout[r]);
        // Gives "Group A:" to "Group H:", or "Gruppo A:" to "Gruppo H:"; g counts from 0 here,
        // while DatabaseLayout counts groups from 1.
        for (int g = 0; g < 8; ++g)
            groupLabels[g] = QString::fromLatin1(labels.group) + QChar(u'A' + g) + u':';
        for (int i = 0; i < 48; ++i) {
            const Match& match = kMatches[i];
            teams1[i] = pick(kTeams[match.team1]);
            teams2[i] = pick(kTeams[match.team2]);
            // The first match becomes "Friday 9 June 2006 - Time 18,00 - Munich", or "Venerdi 9
            // Giugno 2006 - Ore 18,00 - Monaco".
            kickOffs[i] = pick(kWeekdays[match.weekday]) + u' ' + QString::number(match.day) + u' ' +
                          QString::fromLatin1(labels.month) + QStringLiteral(" 2006 - ") +
                          QString::fromLatin1(labels.timeWord) + u' ' + QString::fromLatin1(match.time) +
                          QStringLiteral(" - ") + pick(kVenues[match.venue]);
        }
    }
};

} // namespace

namespace DatabaseFile {

// The first call builds both languages, whichever is asked for; later calls only choose one. The
// reference stays valid until the program's statics are destroyed, and a caller that wants to
// change lines must take a copy.
const DatabaseLines& defaultTexts(bool italian) {
    static const auto build = [](bool it) {
        const Texts t(it);
        DatabaseLines lines;
        // The index is the file's line number itself, counted from 1, with no offset.
        lines[DatabaseLayout::kActiveGroupLabelLine] = t.activeGroup;
        lines[DatabaseLayout::kStandingsLabelLine] = t.classification;
        for (int g = 1; g <= DatabaseLayout::kGroupCount; ++g) {
            lines[DatabaseLayout::groupLabelLine(g)] = t.groupLabels[g - 1];
            lines[DatabaseLayout::placesLabelLine(g)] = t.groupLabels[g - 1];
            for (int m = 0; m < DatabaseLayout::kGroupMatches; ++m) {
                const int i = (g - 1) * DatabaseLayout::kGroupMatches + m;
                lines[DatabaseLayout::matchLine(g, m, DatabaseLayout::KickOff)] = t.kickOffs[i];
                lines[DatabaseLayout::matchLine(g, m, DatabaseLayout::Team1)] = t.teams1[i];
                lines[DatabaseLayout::matchLine(g, m, DatabaseLayout::Team2)] = t.teams2[i];
            }
        }
        for (int r = 0; r < DatabaseLayout::kRoundCount; ++r)
            lines[DatabaseLayout::roundLabelLine(static_cast<DatabaseLayout::Round>(r))] = t.knockout[r];
        return lines;
    };
    static const DatabaseLines english = build(false);
    static const DatabaseLines italianLines = build(true);
    return italian ? italianLines : english;
}

} // namespace DatabaseFile

// With neither language active the caller gets default-constructed lines, without header, labels
// or teams.
DatabaseLines App::righeDatabaseIniziale() const {
    const bool italian = isItalian();
    if (!italian && !isEnglish())
        return {};
    // A copy, so that the settings written below never reach the shared texts. Its strings share
    // their storage with the originals until one is replaced.
    DatabaseLines lines = DatabaseFile::defaultTexts(italian);
    const QString sep = QStringLiteral("<->");
    lines[DatabaseLayout::kHeaderLine] = WebSiteURL + sep + AppVersion + sep + DocType;
    // Group 1 starts as the active one. The closing separator leaves the third field, the proxy,
    // present but empty.
    lines[DatabaseLayout::kSettingsLine] = QStringLiteral("1<->") + hoursText(TimeZoneSecondsDiff) + sep;
    for (int g = 1; g <= DatabaseLayout::kGroupCount; ++g) {
        for (int p = 0; p < 4; ++p)
            lines[DatabaseLayout::placeLine(g, p)] = DaStabilireTxt;
    }
    return lines;
}
