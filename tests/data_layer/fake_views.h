/*
 * Array-backed implementations of the three page view interfaces, so that the data layer can be
 * tested without widgets. Tests write the public arrays directly to play the user's input, and
 * read them back once the application has called the interface. Beside the values the views record
 * how they were used: the group view counts popup changes made while the App's flag was off, the
 * knockout view keeps the order of score writes, and the statistics view keeps a text log.
 */
#pragma once
// In-memory stand-ins for the main window's pages.
#include "core/data/app.h"
#include "core/data/views.h"

#include <QStringList>
#include <array>
#include <vector>

class FakeGroupView : public IGroupPageView {
public:
    explicit FakeGroupView(const App* app = nullptr) : app(app) {}
    QString testo(int i) const override { return testi.at(i); }
    void setTesto(int i, const QString& text) override { testi.at(i) = text; }
    QString risultato(int i) const override { return risultati.at(i); }
    void setRisultato(int i, const QString& text) override { risultati.at(i) = text; }
    void clearMenuClassifica(int p) override {
        noteSuppression();
        rows.at(p).clear();
        // Clearing also drops the selection, so menuClassificaSelectedText gives an empty string
        // until a row is chosen again.
        selected.at(p) = -1;
    }
    void addMenuClassificaRow(int p, const QString& text) override {
        noteSuppression();
        rows.at(p).append(text);
    }
    int menuClassificaRowCount(int p) const override { return rows.at(p).size(); }
    QString menuClassificaRowText(int p, int row) const override { return rows.at(p).at(row); }
    void setMenuClassificaIndex(int p, int row) override {
        noteSuppression();
        selected.at(p) = row;
    }
    QString menuClassificaSelectedText(int p) const override {
        const int row = selected.at(p);
        // An index left over from a longer list counts as no selection: index 2 with two rows
        // gives an empty string instead of an out-of-range read.
        return row >= 0 && row < rows.at(p).size() ? rows.at(p).at(row) : QString();
    }
    void repaintBandiere() override { ++repaints; }

    // Every popup change seen while the place handler was not suppressed.
    int unsuppressedPopupChanges = 0;
    const App* app;
    std::array<QString, 18> testi;
    std::array<QString, 12> risultati;
    std::array<QStringList, 4> rows;
    std::array<int, 4> selected{-1, -1, -1, -1};
    int repaints = 0;

private:
    // Called first by the three methods that change a popup. Without an App the check is skipped
    // and the counter stays 0, so a test that relies on the counter must pass its App to the
    // constructor.
    void noteSuppression() {
        if (app && !app->DisabilitaSensibilitaMenuQualifiche)
            ++unsuppressedPopupChanges;
    }
};

class FakeKnockoutView : public IKnockoutView {
public:
    QString scoreText(DatabaseLayout::Round r, int i) const override { return scores[int(r)].at(i); }
    void setScoreText(DatabaseLayout::Round r, int i, const QString& text) override {
        scores[int(r)].at(i) = text;
        // Repeated writes to one slot are recorded each time, so a test can check the order as
        // well as the final texts.
        setOrder.push_back({r, i});
    }
    QString teamCaption(DatabaseLayout::Round r, int i) const override { return captions[int(r)].at(i); }

    std::array<std::array<QString, 16>, DatabaseLayout::kRoundCount> scores;
    std::array<std::array<QString, 16>, DatabaseLayout::kRoundCount> captions;
    std::vector<std::pair<DatabaseLayout::Round, int>> setOrder;
};

class FakeStatsView : public IStatsView {
public:
    QString teamName(int row) const override { return names.at(row); }
    void setTeamName(int row, const QString& name) override { names.at(row) = name; }
    void setCell(StatColumn column, int row, const QString& text) override {
        cells[int(column)].at(row) = text;
        ++cellWrites;
        // Cell writes share the log with the busy and export calls, which shows whether cells were
        // filled before or after those switched.
        log << QStringLiteral("cell");
    }
    void repaintFlagColumns() override { ++flagRepaints; }
    void setBusyVisible(bool visible) override {
        busy = visible;
        // The bool is formatted as a number: the entries read "busy 1" and "busy 0".
        log << QStringLiteral("busy %1").arg(visible);
    }
    void setExportTxtEnabled(bool enabled) override {
        txt = enabled;
        log << QStringLiteral("txt %1").arg(enabled);
    }
    void setExportHtmlEnabled(bool enabled) override {
        html = enabled;
        log << QStringLiteral("html %1").arg(enabled);
    }

    QString cell(StatColumn column, int row) const { return cells[int(column)].at(row); }

    std::array<QString, kStatRows> names;
    std::array<std::array<QString, kStatRows>, kStatColumnCount> cells;
    bool busy = false;
    bool txt = false;
    bool html = false;
    int cellWrites = 0;
    int flagRepaints = 0;
    QStringList log;
};
