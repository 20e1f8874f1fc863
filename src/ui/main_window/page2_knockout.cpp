// Page 2: the knockout bracket, in creation order.
#include "ui/main_window/layout_table.h"

#include "core/results/bracket_rules.h"
#include "ui/main_window/control_names.h"

#include <algorithm>

namespace {

constexpr int kPage = 2;

const QColor kBoxGrey("#DDDDDD");
const QColor kWhite("#FFFFFF");

void flag(PageTable& t, const QString& name, int index, const QString& box, int boxIndex, int left, int top) {
    addRow(t, kPage, Kind::Canvas, name, index, box, boxIndex, left, top, 25, 16).namedPicture = true;
}

void teamCaption(PageTable& t, const QString& name, int index, const QString& box, int boxIndex, int left,
                 int top, int width = 100) {
    ControlRow& c = addRow(t, kPage, Kind::StaticText, name, index, box, boxIndex, left, top, width, 16);
    c.fontPt = 11;
    c.bold = true;
}

void scoreField(PageTable& t, const QString& name, int index, const QString& box, int boxIndex, int left,
                int top) {
    ControlRow& c = addRow(t, kPage, Kind::EditField, name, index, box, boxIndex, left, top, 16, 20);
    c.fontPt = 12;
    c.bold = true;
    c.fillColor = kWhite;
    // Two digits at most, centred in the narrow field.
    c.align = Align::Center;
    c.maxLength = 2;
}

// Kick-off captions in bracket order (14 third place, 15 final), with the English city where it changes.
struct DateCaption {
    const char* design;
    const char* englishCity;
};
const DateCaption kDateCaptions[16] = {
    {"24/6/2006 - Ore 17,00 - Monaco", "Munich"},        {"24/6/2006 - Ore 21,00 - Lipsia", "Leipzig"},
    {"26/6/2006 - Ore 17,00 - Kaiserslautern", nullptr}, {"26/6/2006 - Ore 21,00 - Colonia", "Cologne"},
    {"25/6/2006 - Ore 17,00 - Stoccarda", "Stuttgart"},  {"25/6/2006 - Ore 21,00 - Norimberga", "Nuremberg"},
    {"27/6/2006 - Ore 17,00 - Dortmund", nullptr},       {"27/6/2006 - Ore 21,00 - Hannover", "Hanover"},
    {"30/6/2006 - Ore 17,00 - Berlino", "Berlin"},       {"30/6/2006 - Ore 21,00 - Amburgo", "Hamburg"},
    {"1/7/2006 - Ore 17,00 - Gelsenkirchen", nullptr},   {"1/7/2006 - Ore 21,00 - Francoforte", "Frankfurt"},
    {"4/7/2006 - Ore 21,00 - Dortmund", nullptr},        {"5/7/2006 - Ore 21,00 - Monaco", "Munich"},
    {"8/7/2006 - Ore 21,00 - Stoccarda", "Stuttgart"},   {"9/7/2006 - Ore 20,00 - Berlino", "Berlin"},
};

ControlRow& dateCaption(PageTable& t, int index, const QString& container, int left, int top, int width,
                        int height) {
    ControlRow& c = addRow(t, kPage, Kind::StaticText, QStringLiteral("TestoDatatabellone"), index, container,
                           -1, left, top, width, height);
    c.text = QString::fromUtf8(kDateCaptions[index].design);
    c.fontPt = 9;
    c.align = Align::Center;
    return c;
}

// The flag, team caption and score arrays of a round.
struct RoundArrays {
    QString flags, captions, scores;
};
RoundArrays arraysOf(DatabaseLayout::Round r) {
    const RoundControlNames& n = controlNames(r);
    return {QString::fromLatin1(n.flag), QString::fromLatin1(n.caption), QString::fromLatin1(n.goals)};
}

ControlRow& find(PageTable& t, const QString& name, int index) {
    return *std::find_if(t.begin(), t.end(),
                         [&](const ControlRow& c) { return c.name == name && c.index == index; });
}

ControlRow& matchBox(PageTable& t, int index, int left, int top, int width, int height) {
    ControlRow& c = addRectangleRow(t, kPage, QStringLiteral("Sfondo"), index, QString(), left, top, width,
                                    height, kBoxGrey);
    c.borderColor = kBoxGrey;
    c.borderColor2 = kBoxGrey;
    return c;
}

// A column of the round of 16, the quarter-finals or the semi-finals. Its matches follow one template,
// placed from the top-left corner of their box.
struct RoundColumn {
    DatabaseLayout::Round round;
    int matches;
    int firstBox; // the Sfondo member and the date caption of the column's first match
    int left, top, step;
    int firstBar; // RectangleN, the date bar of the first match
    const char* barColour;
    int firstLine; // the first match's bottom edge; its left edge and row divider follow, three a match
};
const RoundColumn kRoundColumns[3] = {
    {DatabaseLayout::Round::Ottavi, 8, 0, 25, 51, 52, 1, "#527CDD", 1},
    {DatabaseLayout::Round::Quarti, 4, 8, 200, 71, 104, 9, "#3657D1", 25},
    {DatabaseLayout::Round::SemiFinali, 2, 12, 375, 89, 208, 14, "#2F40D8", 44},
};

// Eleven controls per match m, members 2m and 2m+1 of each array.
void roundColumn(PageTable& t, const RoundColumn& col) {
    const QString sfondo = QStringLiteral("Sfondo");
    const RoundArrays names = arraysOf(col.round);
    for (int m = 0; m < col.matches; ++m) {
        const int box = col.firstBox + m;
        const int x = col.left;
        const int y = col.top + col.step * m;
        for (int r = 0; r < 2; ++r)
            flag(t, names.flags, 2 * m + r, sfondo, box, x + 6, y + 2 + 19 * r);
        for (int r = 0; r < 2; ++r)
            teamCaption(t, names.captions, 2 * m + r, sfondo, box, x + 37, y + 2 + 20 * r);
        for (int r = 0; r < 2; ++r)
            scoreField(t, names.scores, 2 * m + r, sfondo, box, x + 140, y + 19 * r);
        addRectangleRow(t, kPage, QStringLiteral("Rectangle%1").arg(col.firstBar + m), -1, QString(), x,
                        y - 12, 156, 13, QColor(col.barColour));
        dateCaption(t, box, QString(), x + 2, y - 13, 152, 16).textColor = kWhite;
        const int line = col.firstLine + 3 * m;
        addLineRow(t, kPage, line, x, y + 38, x + 154, y + 38);     // bottom edge
        addLineRow(t, kPage, line + 1, x, y - 4, x, y + 38);        // left edge
        addLineRow(t, kPage, line + 2, x, y + 19, x + 140, y + 19); // row divider
    }
}

} // namespace

PageTable knockoutPageLayout() {
    PageTable t;
    t.reserve(217);
    const QString sfondo = QStringLiteral("Sfondo");

    // Match boxes: 0..7 round of 16, 8..11 quarter-finals, 12..13 semi-finals, 14 final, 15 third place.
    for (const RoundColumn& col : kRoundColumns)
        for (int m = 0; m < col.matches; ++m)
            matchBox(t, col.firstBox + m, col.left, col.top + col.step * m, 156, 39);
    matchBox(t, 14, 407, 162, 170, 45);
    matchBox(t, 15, 418, 235, 156, 39);

    for (const RoundColumn& col : kRoundColumns)
        roundColumn(t, col);

    // One pixel below their neighbours' pattern.
    find(t, arraysOf(DatabaseLayout::Round::Ottavi).captions, 12).top = 366;
    find(t, arraysOf(DatabaseLayout::Round::Quarti).captions, 6).top = 386;
    // The one team caption whose design text is not empty.
    find(t, arraysOf(DatabaseLayout::Round::Ottavi).captions, 5).text = QStringLiteral(" ");

    // Final: its score fields stand right of the box, on the tab page.
    const RoundArrays finalRound = arraysOf(DatabaseLayout::Round::Finale);
    for (int i = 0; i < 2; ++i)
        flag(t, finalRound.flags, i, sfondo, 14, 413, 165 + 23 * i);
    for (int i = 0; i < 2; ++i)
        teamCaption(t, finalRound.captions, i, sfondo, 14, 445, 165 + 23 * i, 115);
    for (int i = 0; i < 2; ++i)
        scoreField(t, finalRound.scores, i, QString(), -1, 569, 163 + 23 * i);
    addRectangleRow(t, kPage, QStringLiteral("Rectangle13"), -1, QString(), 407, 145, 180, 17,
                    QColor("#FFEA05"));
    dateCaption(t, 15, QStringLiteral("Rectangle13"), 410, 148, 175, 12);
    addLineRow(t, kPage, 43, 408, 207, 585, 207); // bottom edge
    addLineRow(t, kPage, 50, 407, 158, 407, 207); // left edge
    addLineRow(t, kPage, 51, 407, 184, 586, 184); // row divider

    // Connectors between the columns.
    addBackdropRow(t, kPage, QStringLiteral("Canvas1"), 181, 39, 19, 416,
                   QStringLiteral("LineeOttaviQuarti"));
    addBackdropRow(t, kPage, QStringLiteral("Canvas2"), 356, 59, 19, 364,
                   QStringLiteral("LineeQuartiSemiFinali"));
    addBackdropRow(t, kPage, QStringLiteral("Canvas3"), 392, 128, 15, 157,
                   QStringLiteral("LineeSemiFinaleFinale"));

    // Third place: its date caption is wider than the template's and its divider runs to x 571.
    const RoundArrays thirdPlace = arraysOf(DatabaseLayout::Round::Terzo);
    for (int i = 0; i < 2; ++i)
        flag(t, thirdPlace.flags, i, sfondo, 15, 424, 237 + 19 * i);
    for (int i = 0; i < 2; ++i)
        teamCaption(t, thirdPlace.captions, i, sfondo, 15, 455, 237 + 20 * i);
    for (int i = 0; i < 2; ++i)
        scoreField(t, thirdPlace.scores, i, sfondo, 15, 558, 235 + 19 * i);
    addRectangleRow(t, kPage, QStringLiteral("Rectangle35"), -1, QString(), 418, 223, 156, 13, kBoxGrey);
    dateCaption(t, 14, QString(), 418, 222, 156, 16);
    addLineRow(t, kPage, 100, 418, 273, 572, 273); // bottom edge
    addLineRow(t, kPage, 102, 418, 254, 571, 254); // row divider

    addLabelRow(t, kPage, QStringLiteral("StaticText8"), -1, QString(), 416, 132, 152, 12,
                QStringLiteral("FINALE"), 9, true, Align::Center);

    // Final ranking: champion, runner-up, third.
    addRectangleRow(t, kPage, QStringLiteral("Rectangle42"), -1, QString(), 424, 380, 156, 67, kWhite);
    const QString ranking = QStringLiteral("Rectangle42");
    for (int i = 0; i < 2; ++i)
        flag(t, QStringLiteral("BandieraClassifica"), i, ranking, -1, 445, 384 + 22 * i);
    for (int i = 0; i < 2; ++i)
        teamCaption(t, QStringLiteral("ClassificaSquadra"), i, ranking, -1, 476, 384 + 22 * i);
    find(t, QStringLiteral("ClassificaSquadra"), 0).textColor = QColor("#C90A0D");
    addRectangleRow(t, kPage, QStringLiteral("Rectangle34"), -1, QString(), 424, 364, 156, 17,
                    QColor("#FFF42B"));
    addLabelRow(t, kPage, QStringLiteral("StaticText3"), -1, QString(), 426, 363, 152, 20,
                QStringLiteral("CLASSIFICA FINALE"), 9, true, Align::Center);
    addLineRow(t, kPage, 95, 425, 424, 578, 424);
    addLineRow(t, kPage, 97, 425, 402, 578, 402);
    flag(t, QStringLiteral("BandieraClassifica"), 2, ranking, -1, 445, 428);
    teamCaption(t, QStringLiteral("ClassificaSquadra"), 2, ranking, -1, 476, 428);
    addLabelRow(t, kPage, QStringLiteral("StaticText5"), -1, ranking, 429, 384, 14, 16,
                QString::fromUtf8("1°"), 12, true, Align::Left);
    addLabelRow(t, kPage, QStringLiteral("StaticText6"), -1, ranking, 429, 406, 14, 16,
                QString::fromUtf8("2°"), 12, true, Align::Left);
    addLabelRow(t, kPage, QStringLiteral("StaticText7"), -1, ranking, 429, 429, 14, 16,
                QString::fromUtf8("3°"), 12, true, Align::Left);

    addLabelRow(t, kPage, QStringLiteral("StaticText1"), -1, QString(), 420, 210, 152, 12,
                QStringLiteral("TERZO POSTO"), 9, false, Align::Center);
    addLineRow(t, kPage, 101, 418, 231, 418, 273); // third place, left edge
    addLineRow(t, kPage, 96, 586, 158, 586, 207);  // final, right edge

    // The last five are created among other pages' controls; Canvas9 is the window's last control.
    addBackdropRow(t, kPage, QStringLiteral("Canvas4"), 384, 364, 42, 83, QStringLiteral("CoppadelMondo"))
        .accessibleName = {QStringLiteral("Coppa del Mondo"), QStringLiteral("World Cup")};
    addTimeDifferenceField(t, kPage, 1);
    addTimeZoneButton(t, kPage, 1);
    addTimeDifferenceLabel(t, kPage, 1);
    {
        // The labels read "1A", "2B", "1C" ... beside the round of 16's rows, top to bottom.
        ControlRow& c = addBackdropRow(t, kPage, QStringLiteral("Canvas9"), 2, 39, 20, 414,
                                       QStringLiteral("etichettegironiottavi"));
        QStringList seeds;
        for (const Bracket::GroupPlace& seed : Bracket::kSeeds)
            seeds << QString::number(seed.place) + QLatin1Char(seed.group);
        c.accessibleName = {seeds.join(QStringLiteral(", ")), seeds.join(QStringLiteral(", "))};
        c.accessibleDescription = {QStringLiteral("Posto nel girone di ogni squadra degli ottavi"),
                                   QStringLiteral("Group place of each round-of-16 team")};
    }

    return t;
}

std::vector<EnglishRow> knockoutPageEnglish() {
    std::vector<EnglishRow> e;
    // Only the city changes; date, "Ore" and time keep the form the kick-off reader expects.
    for (int i = 0; i < 16; ++i) {
        if (!kDateCaptions[i].englishCity)
            continue;
        const QString design = QString::fromUtf8(kDateCaptions[i].design);
        const QString venuePrefix = design.left(design.lastIndexOf(QStringLiteral(" - ")) + 3);
        e.push_back({QStringLiteral("TestoDatatabellone"), i,
                     venuePrefix + QString::fromUtf8(kDateCaptions[i].englishCity)});
    }
    e.push_back({QStringLiteral("StaticText8"), -1, QStringLiteral("FINAL")});
    e.push_back({QStringLiteral("StaticText3"), -1, QStringLiteral("FINAL RANK")});
    e.push_back({QStringLiteral("StaticText1"), -1, QStringLiteral("THIRD PLACE")});
    e.push_back({QStringLiteral("TestoDifferenzaFuso"), 1, QStringLiteral("Timezone Difference (hours):")});
    return e;
}
