// Page 1: the groups, in creation order.
#include "ui/main_window/layout_table.h"

#include "core/results/page_rules.h"

#include <array>
#include <utility>

namespace {

constexpr int kPage = 1;
const QColor kWhite("#FFFFFF");

// The text is right-aligned in 94 pixels so that it ends just before its popup: 118 + 94 = 212
// against a popup at 216, and 355 + 94 = 449 against 452.
ControlRow& placeLabel(PageTable& t, const QString& name, int left, int top, const char* text,
                       const char* color) {
    ControlRow& c = addLabelRow(t, kPage, name, -1, QString(), left, top, 94, 17, QString::fromUtf8(text), 12,
                                true, Align::Right);
    c.textColor = QColor(color);
    return c;
}

// Place popups 0..3 at design: the left column holds places 1 and 2, the right one 3 and 4.
constexpr int kPlacePopupLeft[4] = {216, 216, 452, 452};
// Read together with the lefts by the same index: popup 2 stands at 452, 393. The tops lie two or
// three pixels above those of the labels.
constexpr int kPlacePopupTop[4] = {393, 428, 393, 428};
// Also the base from which groupsPageEnglish() works out its width changes.
constexpr int kPlacePopupWidth = 130;

// Each popup is named by the place label beside it.
void placePopup(PageTable& t, int index) {
    // In popup order, and spelled as groupsPageLayout() names the label rows. The row stores the
    // label's control name, not its caption, so renaming a label means changing it here too.
    static const char* const kLabels[4] = {"TestoPrimo", "TestoSecondo", "TestoTerzo", "TestoQuarto"};
    ControlRow& c = addRow(t, kPage, Kind::PopupMenu, QStringLiteral("MenuClassifica"), index, QString(), -1,
                           kPlacePopupLeft[index], kPlacePopupTop[index], kPlacePopupWidth, 20);
    c.fontPt = 12;
    c.label = QString::fromLatin1(kLabels[index]);
}

// The goal fields and dashes of row m leave the 51-pixel step.
struct IrregularRow {
    // The steps between rows are 49, 51, 53, 49 and 51 pixels.
    int goalTop;
    int dashLeft, dashTop;         // Trattino(2m), between the flags
    int goalDashLeft, goalDashTop; // Trattino(2m+1), between the goal fields
};
constexpr std::array<IrregularRow, 6> kIrregular = {{
    {92, 314, 94, 530, 95},
    {141, 313, 147, 530, 144},
    {192, 313, 198, 530, 195},
    {245, 314, 248, 531, 248},
    {294, 313, 300, 531, 297},
    {345, 313, 351, 531, 349},
}};

// One control of the match rows, placed by the row template.
void matchRowControl(PageTable& t, const QString& name, int i) {
    // The index encodes both match row and role. Testo has three members a row, the wide line
    // above and the captions left and right of the flags: member 7 is row 2, role 1, so it goes to
    // 145, 95 + 102 = 197. Names not tested here fall through to the goal field, and kIrregular is
    // read without a range check, so rows must stay within 0 to 5.
    if (name == QLatin1String("Testo")) {
        const int m = i / 3;
        switch (i % 3) {
        case 0:
            addLabelRow(t, kPage, name, i, QString(), 123, 72 + 51 * m, 420, 18, QString(), 10, false,
                        Align::Left);
            break;
        case 1:
            addLabelRow(t, kPage, name, i, QString(), 145, 95 + 51 * m, 130, 16, QString(), 12, true,
                        Align::Right);
            break;
        default:
            addLabelRow(t, kPage, name, i, QString(), 367, 95 + 51 * m, 130, 16, QString(), 12, true,
                        Align::Left);
            break;
        }
    } else if (name == QLatin1String("Bandiera")) {
        // Two flags a row: member 5 is the right one of row 2, at 333, 197.
        const int m = i / 2;
        addRow(t, kPage, Kind::Canvas, name, i, QString(), -1, i % 2 == 0 ? 283 : 333, 95 + 51 * m, 25, 16)
            .namedPicture = true;
    } else if (name == QLatin1String("ImmaginePallone")) {
        // One a row, so the index is the row itself.
        addRow(t, kPage, Kind::Canvas, name, i, QString(), -1, 121, 95 + 51 * i, 15, 15);
    } else if (name == QLatin1String("Trattino")) {
        // Even members are the dashes between flags, odd ones those between goal fields: member 7
        // takes row 3's second pair, 531, 248.
        const IrregularRow& row = kIrregular[i / 2];
        const bool betweenFlags = i % 2 == 0;
        addLabelRow(t, kPage, name, i, QString(), betweenFlags ? row.dashLeft : row.goalDashLeft,
                    betweenFlags ? row.dashTop : row.goalDashTop, 13, 16, QStringLiteral("-"), 12, true,
                    Align::Center);
    } else { // Risultato
        const int m = i / 2;
        // The left field moves one pixel right from row 3 on, as the goal dash does in kIrregular.
        // The gap stays at one pixel: 506 + 23 = 529 before a dash at 530, then 507 + 23 = 530
        // before one at 531.
        const int left = i % 2 == 1 ? 546 : (m < 3 ? 506 : 507);
        ControlRow& c =
            addRow(t, kPage, Kind::EditField, name, i, QString(), -1, left, kIrregular[m].goalTop, 23, 22);
        c.fontPt = 12;
        c.bold = true;
        c.fillColor = kWhite;
        // Two digits must show whole in 23 pixels.
        c.align = Align::Center;
    }
}

} // namespace

PageTable groupsPageLayout() {
    PageTable t;
    // The rows added directly here come to 84: 4 labels, 4 popups, 2 group boxes, 8 letter
    // pictures, 60 match controls, 5 separators and 1 button. That leaves room for the three time
    // helpers' rows.
    t.reserve(87);

    // Places 1..4 of the shown group: left column 1 and 2, right column 3 and 4.
    placeLabel(t, QStringLiteral("TestoPrimo"), 118, 395, "1° Classificato:", "#C90A0D");
    placeLabel(t, QStringLiteral("TestoSecondo"), 118, 430, "2° Classificato:", "#0E0A91");
    placePopup(t, 0);
    placePopup(t, 1);
    placeLabel(t, QStringLiteral("TestoTerzo"), 355, 395, "3° Classificato:", "#7F7F7F");
    placePopup(t, 2);
    placeLabel(t, QStringLiteral("TestoQuarto"), 355, 431, "4° Classificato:", "#7F7F7F");
    placePopup(t, 3);

    {
        ControlRow& c =
            addRow(t, kPage, Kind::GroupBox, QStringLiteral("GroupBox1"), -1, QString(), -1, 18, 43, 73, 337);
        c.text = QStringLiteral("Gruppi:");
        c.fontPt = 12;
        c.bold = true;
    }
    // Eight groups, A to H. Positions are measured from the page even though GroupBox1 is the
    // container: the last picture ends at 66 + 39 * 7 + 32 = 371, inside a box that runs from 43
    // to 380.
    for (int i = 0; i < 8; ++i) {
        // A picture of the group's letter.
        const QChar letter(u'A' + i);
        addRow(t, kPage, Kind::Canvas, QStringLiteral("TastoGruppo"), i, QStringLiteral("GroupBox1"), -1, 30,
               66 + 39 * i, 48, 32)
            .accessibleName = {QStringLiteral("Gruppo ") + letter, QStringLiteral("Group ") + letter};
    }

    // The match rows, in their own irregular creation order.
    using Member = std::pair<const char*, int>;
    // Each member appears exactly once: Risultato, Trattino and Bandiera 0 to 11, Testo 0 to 17,
    // ImmaginePallone 0 to 5. A dropped entry would leave its control out of the table, and
    // sorting the list would change the creation order.
    static const Member kMatchRows[] = {
        {"Risultato", 0},       {"Risultato", 1},       {"Risultato", 2},       {"Risultato", 3},
        {"Risultato", 4},       {"Risultato", 5},       {"Risultato", 6},       {"Risultato", 7},
        {"Risultato", 8},       {"Risultato", 9},       {"Risultato", 10},      {"Risultato", 11},
        {"Trattino", 1},        {"Trattino", 7},        {"Trattino", 9},        {"Trattino", 11},
        {"Testo", 0},           {"Bandiera", 0},        {"Bandiera", 1},        {"Testo", 4},
        {"Testo", 5},           {"Bandiera", 2},        {"Bandiera", 3},        {"Trattino", 3},
        {"Testo", 3},           {"Testo", 7},           {"Testo", 8},           {"Bandiera", 4},
        {"Bandiera", 5},        {"Trattino", 5},        {"Testo", 6},           {"Testo", 1},
        {"Testo", 2},           {"ImmaginePallone", 0}, {"ImmaginePallone", 1}, {"ImmaginePallone", 2},
        {"Trattino", 2},        {"Trattino", 4},        {"Trattino", 0},        {"Testo", 9},
        {"Bandiera", 6},        {"Bandiera", 7},        {"Testo", 13},          {"Bandiera", 8},
        {"Bandiera", 9},        {"Testo", 12},          {"Testo", 16},          {"Testo", 17},
        {"Bandiera", 10},       {"Bandiera", 11},       {"Testo", 15},          {"Testo", 10},
        {"ImmaginePallone", 3}, {"ImmaginePallone", 4}, {"ImmaginePallone", 5}, {"Trattino", 8},
        {"Trattino", 10},       {"Trattino", 6},        {"Testo", 14},          {"Testo", 11},
    };
    for (const Member& member : kMatchRows)
        matchRowControl(t, QString::fromLatin1(member.first), member.second);

    // Five lines between six rows: the first, at 119, lies between the flags of row 0, which end
    // at 111, and the upper line of row 1, which starts at 123.
    for (int k = 0; k < 5; ++k)
        addRow(t, kPage, Kind::Separator, QStringLiteral("Separator1"), k, QString(), -1, 110, 119 + 51 * k,
               472, 5);

    // Index 0 is this page's member of the time controls; the knockout page adds member 1.
    addTimeDifferenceField(t, kPage, 0);
    addTimeDifferenceLabel(t, kPage, 0);
    {
        // 475 at design; its Open handler narrows it to 474 in both languages.
        ControlRow& c = addRow(t, kPage, Kind::GroupBox, QStringLiteral("GroupBox2"), -1, QString(), -1, 109,
                               43, 475, 337);
        c.text = QStringLiteral("Incontri:");
        c.fontPt = 12;
        c.bold = true;
    }
    {
        // Continues the column of GroupBox1, with the same left edge and width, seven pixels below
        // its bottom edge at 380.
        ControlRow& c = addRow(t, kPage, Kind::BevelButton, QStringLiteral("BevelButton1"), -1, QString(), -1,
                               18, 387, 73, 63);
        c.text = QStringLiteral("Donate....");
        c.fontPt = 8;
        c.picture = QStringLiteral("logopaypalcombo");
        c.extra =
            QStringLiteral("captionAlign=3;captionPlacement=4;captionOffset=0;iconAlign=4;iconDx=0;iconDy=2;"
                           "value=0;menuValue=0");
    }
    addTimeZoneButton(t, kPage, 0);
    return t;
}

// Rows refer to controls by name and index, so both must match groupsPageLayout(). The numbers
// after the text are changes to the design left and width, not positions.
std::vector<EnglishRow> groupsPageEnglish() {
    std::vector<EnglishRow> e;
    e.push_back({QStringLiteral("TestoPrimo"), -1, QString::fromUtf8("1° Place:")});
    e.push_back({QStringLiteral("TestoSecondo"), -1, QString::fromUtf8("2° Place:")});
    // The right column's labels move left with the wider popups.
    e.push_back({QStringLiteral("TestoTerzo"), -1, QString::fromUtf8("3° Place:"), -20});
    // Moves the label's right edge from 449 to 429.
    e.push_back({QStringLiteral("TestoQuarto"), -1, QString::fromUtf8("4° Place:"), -20});
    for (int i = 0; i < 4; ++i) {
        const PageRules::Span design{kPlacePopupLeft[i], kPlacePopupWidth};
        const PageRules::Span english = PageRules::placePopupSpan(i, design);
        // The span comes from PageRules and only its difference from the design is stored: a span
        // of left 210 and width 140 for popup 0 would give -6 and 10.
        e.push_back({QStringLiteral("MenuClassifica"), i, QString(), english.left - design.left,
                     english.width - design.width});
    }
    e.push_back({QStringLiteral("GroupBox1"), -1, QStringLiteral("Groups:")});
    e.push_back({QStringLiteral("GroupBox2"), -1, QStringLiteral("Matches:")});
    // The index picks this page's label; the knockout page translates member 1 itself.
    e.push_back({QStringLiteral("TestoDifferenzaFuso"), 0, QStringLiteral("Timezone Difference (hours):")});
    return e;
}
