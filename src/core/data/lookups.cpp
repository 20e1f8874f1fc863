// Team-name, flag and month lookups.
#include "core/data/app.h"
#include "core/data/text_rules.h"

namespace {

// One team under its two display names, with the picture name that AssegnaBandiera hands out. The
// picture text drops blanks and apostrophes and can differ from both names: "Corea del Sud" and
// "Korea Republic" share "SouthKorea".
struct TeamRow {
    const char* italian;
    const char* english;
    const char* picture;
};

// No name occurs twice within a language column, so the first match is the only one and the row
// order does not affect the result. A new row has to keep that.
constexpr TeamRow kTeamRows[] = {
    {"Argentina", "Argentina", "Argentina"},
    {"Belgio", "Belgium", "Belgium"},
    {"Brasile", "Brazil", "Brazil"},
    {"Camerun", "Cameroon", "Cameroon"},
    {"Cina", "China", "China"},
    {"Costa Rica", "Costa Rica", "CostaRica"},
    {"Croazia", "Croatia", "Croatia"},
    {"Danimarca", "Denmark", "Denmark"},
    {"Ecuador", "Ecuador", "Ecuador"},
    {"Inghilterra", "England", "England"},
    {"Francia", "France", "France"},
    {"Germania", "Germany", "Germany"},
    {"Irlanda", "Rep. of Ireland", "Ireland"},
    {"Italia", "Italy", "Italy"},
    {"Giappone", "Japan", "Japan"},
    {"Corea del Sud", "Korea Republic", "SouthKorea"},
    {"Messico", "Mexico", "Mexico"},
    {"Nigeria", "Nigeria", "Nigeria"},
    {"Paraguay", "Paraguay", "Paraguay"},
    {"Polonia", "Poland", "Poland"},
    {"Portogallo", "Portugal", "Portugal"},
    {"Russia", "Russia", "Russia"},
    {"Arabia Saudita", "Saudi Arabia", "SaudiArabia"},
    {"Senegal", "Senegal", "Senegal"},
    {"Slovenia", "Slovenia", "Slovenia"},
    {"Sudafrica", "South Africa", "SouthAfrica"},
    {"Spagna", "Spain", "Spain"},
    {"Svezia", "Sweden", "Sweden"},
    {"Tunisia", "Tunisia", "Tunisia"},
    {"Turchia", "Turkey", "Turkey"},
    {"Uruguay", "Uruguay", "Uruguay"},
    {"USA", "USA", "UnitedStates"},
    {"Trinidad Tobago", "Trinidad Tobago", "Trinidadtobago"},
    {"Costa d'Avorio", "Cote d'Ivoire", "CotedIvoire"},
    {"Olanda", "Netherlands", "Netherlands"},
    {"Serbia Montenegro", "Serbia Montenegro", "SerbiaMontenegro"},
    {"Iran", "Iran", "Iran"},
    {"Angola", "Angola", "Angola"},
    {"Ghana", "Ghana", "Ghana"},
    {"Repubblica Ceca", "Czech Republic", "CzechRepublic"},
    {"Australia", "Australia", "Australia"},
    {"Svizzera", "Switzerland", "Switzerland"},
    {"Togo", "Togo", "Togo"},
    {"Ucraina", "Ukraine", "Ukraine"},
};

// Columns in the order they are tested; "Novembre" stands beside the historic "Novembrer".
constexpr const char* kMonthWords[][12] = {
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
     "November", "December"},
    {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto", "Settembre", "Ottobre",
     "Novembrer", "Dicembre"},
    {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set", "Ott", "Nov", "Dic"},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Novembre",
     nullptr},
};

// The table text is read as Latin-1, one character per byte, so an accented letter stored as UTF-8
// would become two characters and never match.
bool sameCI(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

// Searches only the column of the active language: "Germania" gives "Germany" in Italian and an
// empty text in English.
QString App::AssegnaBandiera(const QString& name) const {
    const bool italian = isItalian();
    if (!italian && !isEnglish())
        return {};
    for (const TeamRow& row : kTeamRows) {
        if (sameCI(name, italian ? row.italian : row.english))
            return QLatin1String(row.picture);
    }
    // The empty test matters: with no placeholder text loaded, an empty name would equal it and
    // get the alert picture.
    if (!MsgPareggioImpossibile.isEmpty() && TextRules::equalsCI(name, MsgPareggioImpossibile))
        return QStringLiteral("BandieraAlert");
    return {};
}

// Returns kStatRows, one past the last row, when there is no page or no match, so a caller must
// test the result before using it as an index. With equal names the lowest row wins.
int App::NumeroSquadra(const QString& name) const {
    if (!statsView)
        return kStatRows;
    for (int i = 0; i < kStatRows; ++i) {
        if (TextRules::equalsCI(statsView->teamName(i), name))
            return i;
    }
    return kStatRows;
}

// The whole word has to match, in either language: "Sept" gives -1, "Set" and "Settembre" give 9.
// A word found in several columns, such as "Mar", has the same position in each, so the column
// order cannot change the number.
int App::NumeroMese(const QString& word) const {
    for (const auto& column : kMonthWords) {
        for (int m = 0; m < 12; ++m) {
            // The null test comes first because a null cell reads as an empty text: without it an
            // empty word would match the last column and return 1.
            if (column[m] && sameCI(word, column[m]))
                return m + 1;
        }
    }
    return -1;
}
