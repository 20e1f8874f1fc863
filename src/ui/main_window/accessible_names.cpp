#include "ui/main_window/accessible_names.h"

#include "core/data/app.h"
#include "core/reports/schedule_rows.h"
#include "core/results/page_rules.h"
#include "ui/main_window/accessibility.h"
#include "ui/main_window/control_names.h"
#include "ui/main_window/controls.h"
#include "ui/main_window/layout_builder.h"
#include "ui/main_window/menu.h"
#include "ui/main_window/window1.h"

#include <QAction>

namespace AccessibleNames {
namespace {

bool italian() {
    const App* app = App::current();
    return app && app->isItalian();
}

// The columns of team captions, with the goal fields and flags that stand for their teams.
constexpr int kGroupStage = -1;
constexpr int kNoMatch = -2;
struct TeamColumn {
    const char* goals; // null: the column has no goal fields
    const char* flags;
    const char* captions;
    int members; // of the goal and flag arrays
    int round;   // kGroupStage, kNoMatch or the knockout Round
};
constexpr TeamColumn roundColumn(DatabaseLayout::Round r) {
    const RoundControlNames& names = controlNames(r);
    return {names.goals, names.flag, names.caption, DatabaseLayout::roundFieldCount(r), int(r)};
}
const TeamColumn kTeamColumns[] = {
    {"Risultato", "Bandiera", "Testo", 2 * DatabaseLayout::kGroupMatches, kGroupStage},
    roundColumn(DatabaseLayout::Round::Ottavi),
    roundColumn(DatabaseLayout::Round::Quarti),
    roundColumn(DatabaseLayout::Round::SemiFinali),
    roundColumn(DatabaseLayout::Round::Terzo),
    roundColumn(DatabaseLayout::Round::Finale),
    {nullptr, "BandieraStat", "TestoSquadraStat", kStatRows, kNoMatch},
    {nullptr, "BandieraClassifica", "ClassificaSquadra", 3, kNoMatch},
};

const TeamColumn& columnOf(DatabaseLayout::Round r) {
    for (const TeamColumn& column : kTeamColumns)
        if (column.round == int(r))
            return column;
    return kTeamColumns[0];
}

// The caption of member i's team; on the groups page a goal field plays for the team of the flag beside it.
int captionIndex(const TeamColumn& column, int i) {
    return column.round == kGroupStage ? PageRules::bandieraTestoIndex(i) : i;
}

QWidget* member(const Window1& w, const char* array, int i) {
    return array ? w.control(QString::fromLatin1(array), i) : nullptr;
}

QString shown(const QWidget* control) {
    return control ? controlText(control).simplified() : QString();
}

QString teamOf(const Window1& w, const TeamColumn& column, int i, bool placeholder) {
    const QString team = shown(member(w, column.captions, captionIndex(column, i)));
    if (team.isEmpty() && placeholder)
        if (const App* app = App::current())
            return app->DaStabilireTxt;
    return team;
}

// Knockout match m's kick-off caption as it reads, its city after a comma: "24 Jun 06 - 17:00:00, Munich".
QString kickOff(const Window1& w, int m) {
    QString caption = shown(w.control(QStringLiteral("TestoDatatabellone"), m));
    const qsizetype venue = caption.lastIndexOf(QStringLiteral(" - "));
    if (venue > 0)
        caption.replace(venue, 3, QStringLiteral(", "));
    return caption;
}

// "Germany goals, Germany – Costa Rica"; in the knockout also the round and the kick-off, which tell apart
// the matches whose teams are not fixed yet, as the caption above each box does.
QString goalName(const Window1& w, const TeamColumn& column, int i) {
    const QString team = teamOf(w, column, i, true);
    const QString match =
        teamOf(w, column, i & ~1, true) + QString::fromUtf8(" – ") + teamOf(w, column, i | 1, true);
    QString name = italian() ? QStringLiteral("Reti di %1, %2").arg(team, match)
                             : QStringLiteral("%1 goals, %2").arg(team, match);
    if (column.round >= 0) {
        const DatabaseLayout::Round r = DatabaseLayout::Round(column.round);
        name += QStringLiteral(", ") + Schedule::roundName(r, italian());
        if (const QString kick = kickOff(w, DatabaseLayout::roundFirstMatch(r) + i / 2); !kick.isEmpty())
            name += QStringLiteral(", ") + kick;
    }
    return name;
}

// A flag is named by its team; a team without a picture leaves it unnamed, and it shows nothing.
QString flagName(const Window1& w, const TeamColumn& column, int i) {
    const QString team = teamOf(w, column, i, false);
    const App* app = App::current();
    return app && !app->AssegnaBandiera(team).isEmpty() ? team : QString();
}

// Member i's flag and the goal fields of its match.
void nameMember(const Window1& w, const TeamColumn& column, int i) {
    Accessibility::setName(member(w, column.flags, i), flagName(w, column, i));
    for (const int field : {i & ~1, i | 1})
        if (QWidget* goals = member(w, column.goals, field))
            Accessibility::setName(goals, goalName(w, column, field));
}

// Each team caption names the flag and goal fields of its member; a knockout date caption, the goal fields
// of its match.
void followCaptions(Window1& w) {
    for (const TeamColumn& column : kTeamColumns)
        for (int i = 0; i < column.members; ++i) {
            nameMember(w, column, i);
            if (auto* caption =
                    qobject_cast<StaticText*>(member(w, column.captions, captionIndex(column, i))))
                QObject::connect(caption, &StaticText::textChanged, &w,
                                 [&w, &column, i] { nameMember(w, column, i); });
        }
    for (int m = 0; m < DatabaseLayout::kKnockoutMatches; ++m) {
        const auto [round, slot] = DatabaseLayout::knockoutMatchSlots(m);
        const TeamColumn& column = columnOf(round);
        if (auto* caption = qobject_cast<StaticText*>(w.control(QStringLiteral("TestoDatatabellone"), m)))
            QObject::connect(caption, &StaticText::textChanged, &w,
                             [&w, &column, slot = slot] { nameMember(w, column, slot); });
    }
}

// The "..." buttons open the time-zone dialog, as the menu item does, and are named as it reads.
void followTimeZoneItem(Window1& w) {
    Menu* menu = Menu::existing();
    QAction* item = menu ? menu->item(QStringLiteral("SetTimezone")) : nullptr;
    if (!item)
        return;
    const auto name = [&w, item] {
        QString text = item->text().simplified();
        while (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        for (int i = 0; i < 2; ++i)
            Accessibility::setName(w.control(QStringLiteral("tastoImpostaFuso"), i), text.trimmed());
    };
    name();
    QObject::connect(item, &QAction::changed, &w, name);
}

} // namespace

void attach(Window1& w) {
    for (QWidget* control : w.controlsInCreationOrder())
        if (const QString caption = captionKeyOf(control); !caption.isEmpty())
            Accessibility::labelBy(control, w.control(caption));
    followCaptions(w);
    followTimeZoneItem(w);
    // Qt's list reads its name from the widget: the schedule's, as its tab says.
    if (QWidget* list = w.control(QStringLiteral("ListBoxCalendario")))
        if (const TabPanel* panel = w.tabPanel())
            list->setAccessibleName(panel->caption(3));
}

} // namespace AccessibleNames
