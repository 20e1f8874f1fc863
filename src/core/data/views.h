#pragma once
// What the data layer reads and writes of the main window. Window1 implements these on its controls;
// tests use fakes.
#include "core/data/database_layout.h"

#include <QString>

// The groups page: Testo(0..17), Risultato(0..11), MenuClassifica(0..3), Bandiera(0..11).
class IGroupPageView {
public:
    virtual ~IGroupPageView() = default;
    virtual QString testo(int i) const = 0;
    virtual void setTesto(int i, const QString& text) = 0;
    virtual QString risultato(int i) const = 0;
    virtual void setRisultato(int i, const QString& text) = 0;
    virtual void clearMenuClassifica(int p) = 0;
    virtual void addMenuClassificaRow(int p, const QString& text) = 0;
    virtual int menuClassificaRowCount(int p) const = 0;
    virtual QString menuClassificaRowText(int p, int row) const = 0;
    // Selecting a row fires MenuClassifica_Change, also when the row is already selected.
    virtual void setMenuClassificaIndex(int p, int row) = 0;
    virtual QString menuClassificaSelectedText(int p) const = 0;
    virtual void repaintBandiere() = 0;
};

// A match's two teams and their goals, as the stored lines or a page hold them.
struct MatchTexts {
    QString team1, team2, goals1, goals2;
};

// The knockout page: score fields Risultato<Round>(i) and team captions <Round>Squadra(i).
class IKnockoutView {
public:
    virtual ~IKnockoutView() = default;
    virtual QString scoreText(DatabaseLayout::Round r, int i) const = 0;
    // Setting a score fires its TextChange handler, also when the text does not change.
    virtual void setScoreText(DatabaseLayout::Round r, int i, const QString& text) = 0;
    virtual QString teamCaption(DatabaseLayout::Round r, int i) const = 0;

    // Knockout match m (0..15, schedule order) as the page shows it.
    MatchTexts knockoutMatch(int m) const {
        const auto [round, slot] = DatabaseLayout::knockoutMatchSlots(m);
        return {teamCaption(round, slot), teamCaption(round, slot + 1), scoreText(round, slot),
                scoreText(round, slot + 1)};
    }
};

// Statistics columns, in the order of their captions.
enum class StatColumn { Punti = 0, Giocate, Vittorie, Pareggi, Sconfitte, RetiFatte, RetiSubite };
constexpr int kStatColumnCount = 7;
constexpr int kStatRows = 32;

// The statistics page: TestoSquadraStat(0..31), the seven number columns, FrecceRotanti and the two
// export buttons.
class IStatsView {
public:
    virtual ~IStatsView() = default;
    virtual QString teamName(int row) const = 0;
    virtual void setTeamName(int row, const QString& name) = 0;
    virtual void setCell(StatColumn column, int row, const QString& text) = 0;
    virtual void repaintFlagColumns() = 0;
    virtual void setBusyVisible(bool visible) = 0;
    virtual void setExportTxtEnabled(bool enabled) = 0;
    virtual void setExportHtmlEnabled(bool enabled) = 0;
};
