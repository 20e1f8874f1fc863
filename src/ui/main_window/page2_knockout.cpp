// Page 2: the knockout bracket, in creation order.
#include "ui/main_window/layout_table.h"

#include <algorithm>

namespace {

constexpr int kPage = 2;

const QColor kBoxGrey("#DDDDDD");
const QColor kWhite("#FFFFFF");

// Design codes of the time-zone button that no toolkit property carries.
const char* const kTimeZoneButtonCodes =
    "captionAlign=2;captionPlacement=2;captionOffset=0;iconAlign=0;iconDx=0;iconDy=0;value=0;menuValue=0";

void line(PageTable& t, int number, int x1, int y1, int x2, int y2) {
    addLineRow(t, kPage, number, x1, y1, x2, y2);
}

ControlRow& rect(PageTable& t, const QString& name, int index, int left, int top, int width, int height,
                 const QColor& fill) {
    ControlRow& c = addRow(t, kPage, Kind::Rectangle, name, index, QString(), -1, left, top, width, height);
    c.fillColor = fill;
    c.borderWidth = 1;
    return c;
}

void flag(PageTable& t, const QString& name, int index, const QString& box, int boxIndex, int left, int top) {
    addRow(t, kPage, Kind::Canvas, name, index, box, boxIndex, left, top, 25, 16);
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

ControlRow& heading(PageTable& t, const QString& name, const QString& container, int left, int top, int width,
                    int height, const QString& text, int pt, bool bold, Align align) {
    ControlRow& c = addRow(t, kPage, Kind::StaticText, name, -1, container, -1, left, top, width, height);
    c.text = text;
    c.fontPt = pt;
    c.bold = bold;
    c.align = align;
    return c;
}

ControlRow& backdrop(PageTable& t, const QString& name, int left, int top, int width, int height,
                     const QString& picture) {
    ControlRow& c = addRow(t, kPage, Kind::Canvas, name, -1, QString(), -1, left, top, width, height);
    c.picture = picture;
    return c;
}

ControlRow& find(PageTable& t, const QString& name, int index) {
    return *std::find_if(t.begin(), t.end(),
                         [&](const ControlRow& c) { return c.name == name && c.index == index; });
}

} // namespace

PageTable knockoutPageLayout() {
    PageTable t;
    t.reserve(217);
    const QString sfondo = QStringLiteral("Sfondo");

    // Match boxes: 0..7 round of 16, 8..11 quarter-finals, 12..13 semi-finals, 14 final, 15 third place.
    for (int i = 0; i < 16; ++i) {
        int left = 0, top = 0, width = 156, height = 39;
        if (i < 8) {
            left = 25;
            top = 51 + 52 * i;
        } else if (i < 12) {
            left = 200;
            top = 71 + 104 * (i - 8);
        } else if (i < 14) {
            left = 375;
            top = 89 + 208 * (i - 12);
        } else if (i == 14) {
            left = 407;
            top = 162;
            width = 170;
            height = 45;
        } else {
            left = 418;
            top = 235;
        }
        ControlRow& c = rect(t, sfondo, i, left, top, width, height, kBoxGrey);
        c.borderColor = kBoxGrey;
        c.borderColor2 = kBoxGrey;
    }

    // Round of 16: eleven controls per match m, members 2m and 2m+1 of each array.
    for (int m = 0; m < 8; ++m) {
        for (int r = 0; r < 2; ++r)
            flag(t, QStringLiteral("BandieraOttavi"), 2 * m + r, sfondo, m, 31, 53 + 52 * m + 19 * r);
        for (int r = 0; r < 2; ++r)
            teamCaption(t, QStringLiteral("OttaviSquadra"), 2 * m + r, sfondo, m, 62, 53 + 52 * m + 20 * r);
        for (int r = 0; r < 2; ++r)
            scoreField(t, QStringLiteral("RisultatoOttavi"), 2 * m + r, sfondo, m, 165, 51 + 52 * m + 19 * r);
        rect(t, QStringLiteral("Rectangle%1").arg(m + 1), -1, 25, 39 + 52 * m, 156, 13, QColor("#527CDD"));
        dateCaption(t, m, QString(), 27, 38 + 52 * m, 152, 16).textColor = kWhite;
        line(t, 3 * m + 1, 25, 89 + 52 * m, 179, 89 + 52 * m); // bottom edge
        line(t, 3 * m + 2, 25, 47 + 52 * m, 25, 89 + 52 * m);  // left edge
        line(t, 3 * m + 3, 25, 70 + 52 * m, 165, 70 + 52 * m); // row divider
    }

    // Quarter-finals.
    for (int m = 0; m < 4; ++m) {
        for (int r = 0; r < 2; ++r)
            flag(t, QStringLiteral("BandieraQuarti"), 2 * m + r, sfondo, 8 + m, 206, 73 + 104 * m + 19 * r);
        for (int r = 0; r < 2; ++r)
            teamCaption(t, QStringLiteral("QuartiSquadra"), 2 * m + r, sfondo, 8 + m, 237,
                        73 + 104 * m + 20 * r);
        for (int r = 0; r < 2; ++r)
            scoreField(t, QStringLiteral("RisultatoQuarti"), 2 * m + r, sfondo, 8 + m, 340,
                       71 + 104 * m + 19 * r);
        rect(t, QStringLiteral("Rectangle%1").arg(9 + m), -1, 200, 59 + 104 * m, 156, 13, QColor("#3657D1"));
        dateCaption(t, 8 + m, QString(), 202, 58 + 104 * m, 152, 16).textColor = kWhite;
        line(t, 25 + 3 * m, 200, 109 + 104 * m, 354, 109 + 104 * m); // bottom edge
        line(t, 26 + 3 * m, 200, 67 + 104 * m, 200, 109 + 104 * m);  // left edge
        line(t, 27 + 3 * m, 200, 90 + 104 * m, 340, 90 + 104 * m);   // row divider
    }

    // Semi-finals; their date bars are Rectangle14 and Rectangle15.
    for (int m = 0; m < 2; ++m) {
        for (int r = 0; r < 2; ++r)
            flag(t, QStringLiteral("BandieraSemiFinali"), 2 * m + r, sfondo, 12 + m, 381,
                 91 + 208 * m + 19 * r);
        for (int r = 0; r < 2; ++r)
            teamCaption(t, QStringLiteral("SemifinaleSquadra"), 2 * m + r, sfondo, 12 + m, 412,
                        91 + 208 * m + 20 * r);
        for (int r = 0; r < 2; ++r)
            scoreField(t, QStringLiteral("RisultatoSemiFinali"), 2 * m + r, sfondo, 12 + m, 515,
                       89 + 208 * m + 19 * r);
        rect(t, QStringLiteral("Rectangle%1").arg(14 + m), -1, 375, 77 + 208 * m, 156, 13, QColor("#2F40D8"));
        dateCaption(t, 12 + m, QString(), 377, 76 + 208 * m, 152, 16).textColor = kWhite;
        line(t, 44 + 3 * m, 375, 127 + 208 * m, 529, 127 + 208 * m); // bottom edge
        line(t, 45 + 3 * m, 375, 85 + 208 * m, 375, 127 + 208 * m);  // left edge
        line(t, 46 + 3 * m, 375, 108 + 208 * m, 515, 108 + 208 * m); // row divider
    }

    // One pixel below their neighbours' pattern.
    find(t, QStringLiteral("OttaviSquadra"), 12).top = 366;
    find(t, QStringLiteral("QuartiSquadra"), 6).top = 386;
    // The one team caption whose design text is not empty.
    find(t, QStringLiteral("OttaviSquadra"), 5).text = QStringLiteral(" ");

    // Final: its score fields stand right of the box, on the tab page.
    for (int i = 0; i < 2; ++i)
        flag(t, QStringLiteral("BandieraFinale"), i, sfondo, 14, 413, 165 + 23 * i);
    for (int i = 0; i < 2; ++i)
        teamCaption(t, QStringLiteral("FinaleSquadra"), i, sfondo, 14, 445, 165 + 23 * i, 115);
    for (int i = 0; i < 2; ++i)
        scoreField(t, QStringLiteral("RisultatoFinale"), i, QString(), -1, 569, 163 + 23 * i);
    rect(t, QStringLiteral("Rectangle13"), -1, 407, 145, 180, 17, QColor("#FFEA05"));
    dateCaption(t, 15, QStringLiteral("Rectangle13"), 410, 148, 175, 12);
    line(t, 43, 408, 207, 585, 207); // bottom edge
    line(t, 50, 407, 158, 407, 207); // left edge
    line(t, 51, 407, 184, 586, 184); // row divider

    // Connectors between the columns.
    backdrop(t, QStringLiteral("Canvas1"), 181, 39, 19, 416, QStringLiteral("LineeOttaviQuarti"));
    backdrop(t, QStringLiteral("Canvas2"), 356, 59, 19, 364, QStringLiteral("LineeQuartiSemiFinali"));
    backdrop(t, QStringLiteral("Canvas3"), 392, 128, 15, 157, QStringLiteral("LineeSemiFinaleFinale"));

    // Third place: its date caption is wider than the template's and its divider runs to x 571.
    for (int i = 0; i < 2; ++i)
        flag(t, QStringLiteral("BandieraTerzo"), i, sfondo, 15, 424, 237 + 19 * i);
    for (int i = 0; i < 2; ++i)
        teamCaption(t, QStringLiteral("TerzoSquadra"), i, sfondo, 15, 455, 237 + 20 * i);
    for (int i = 0; i < 2; ++i)
        scoreField(t, QStringLiteral("RisultatoTerzo"), i, sfondo, 15, 558, 235 + 19 * i);
    rect(t, QStringLiteral("Rectangle35"), -1, 418, 223, 156, 13, kBoxGrey);
    dateCaption(t, 14, QString(), 418, 222, 156, 16);
    line(t, 100, 418, 273, 572, 273); // bottom edge
    line(t, 102, 418, 254, 571, 254); // row divider

    heading(t, QStringLiteral("StaticText8"), QString(), 416, 132, 152, 12, QStringLiteral("FINALE"), 9, true,
            Align::Center);

    // Final ranking: champion, runner-up, third.
    rect(t, QStringLiteral("Rectangle42"), -1, 424, 380, 156, 67, kWhite);
    const QString ranking = QStringLiteral("Rectangle42");
    for (int i = 0; i < 2; ++i)
        flag(t, QStringLiteral("BandieraClassifica"), i, ranking, -1, 445, 384 + 22 * i);
    for (int i = 0; i < 2; ++i)
        teamCaption(t, QStringLiteral("ClassificaSquadra"), i, ranking, -1, 476, 384 + 22 * i);
    find(t, QStringLiteral("ClassificaSquadra"), 0).textColor = QColor("#C90A0D");
    rect(t, QStringLiteral("Rectangle34"), -1, 424, 364, 156, 17, QColor("#FFF42B"));
    heading(t, QStringLiteral("StaticText3"), QString(), 426, 363, 152, 20,
            QStringLiteral("CLASSIFICA FINALE"), 9, true, Align::Center);
    line(t, 95, 425, 424, 578, 424);
    line(t, 97, 425, 402, 578, 402);
    flag(t, QStringLiteral("BandieraClassifica"), 2, ranking, -1, 445, 428);
    teamCaption(t, QStringLiteral("ClassificaSquadra"), 2, ranking, -1, 476, 428);
    heading(t, QStringLiteral("StaticText5"), ranking, 429, 384, 14, 16, QString::fromUtf8("1°"), 12, true,
            Align::Left);
    heading(t, QStringLiteral("StaticText6"), ranking, 429, 406, 14, 16, QString::fromUtf8("2°"), 12, true,
            Align::Left);
    heading(t, QStringLiteral("StaticText7"), ranking, 429, 429, 14, 16, QString::fromUtf8("3°"), 12, true,
            Align::Left);

    heading(t, QStringLiteral("StaticText1"), QString(), 420, 210, 152, 12, QStringLiteral("TERZO POSTO"), 9,
            false, Align::Center);
    line(t, 101, 418, 231, 418, 273); // third place, left edge
    line(t, 96, 586, 158, 586, 207);  // final, right edge

    // The last five are created among other pages' controls; Canvas9 is the window's last control.
    backdrop(t, QStringLiteral("Canvas4"), 384, 364, 42, 83, QStringLiteral("CoppadelMondo"));
    {
        // No length limit: time differences such as "-10" or "5.5" must fit.
        ControlRow& c = addRow(t, kPage, Kind::EditField, QStringLiteral("CampoDiffFuso"), 1, QString(), -1,
                               493, 33, 55, 21);
        c.fontPt = 11;
        c.bold = true;
        c.textColor = QColor("#CC0000");
        c.fillColor = kWhite;
    }
    {
        ControlRow& c = addRow(t, kPage, Kind::BevelButton, QStringLiteral("tastoImpostaFuso"), 1, QString(),
                               -1, 547, 33, 36, 21);
        c.text = QStringLiteral("...");
        c.fontPt = 10;
        c.bold = true;
        c.picture = QStringLiteral("TimeZoneWIN");
        c.extra = QString::fromLatin1(kTimeZoneButtonCodes);
    }
    {
        ControlRow& c = addRow(t, kPage, Kind::StaticText, QStringLiteral("TestoDifferenzaFuso"), 1,
                               QString(), -1, 350, 34, 140, 20);
        c.text = QStringLiteral("Differenza Fuso (ore):");
        c.fontPt = 10;
        c.align = Align::Right;
    }
    backdrop(t, QStringLiteral("Canvas9"), 2, 39, 20, 414, QStringLiteral("etichettegironiottavi"));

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
