#pragma once
// The main window: a menu bar over a fixed 593 x 462 content area that holds the four-page tab panel.
#include "core/data/views.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class QPainter;
class QPixmap;
class ResultsControls;
class StatisticsRunner;
class TabPanel;

class Window1 : public QMainWindow, public IGroupPageView, public IKnockoutView, public IStatsView {
    Q_OBJECT
public:
    // The shared instance, created (controls, their Open handlers, then Open) on first use.
    static Window1* instance();
    // The open instance, or null; never creates one.
    static Window1* existing();

    ~Window1() override;

    // --- Window events ---------------------------------------------------------------------
    void Open();
    // True keeps the window open.
    bool CancelClose();
    void Close();
    void EnableMenuItems();

    // --- Menu handlers ---------------------------------------------------------------------
    bool Appleinfosu_Action();
    bool FileQuit_Action();
    bool EditCopiaDati_Action();
    // Copies the data of the shown page to the clipboard.
    void CopiaDatiNegliAppunti();

    // --- Methods ---------------------------------------------------------------------------
    // Seeds the round of 16 from the stored places and decides the bracket again.
    void AggiornaTabellone();
    // Shows the kick-off texts of the visible page shifted by the time difference.
    void ConvertiOrarioIncontri();
    // Starts the statistics of the kind chosen in MenuTipoStat.
    void AggiornaStatistiche();
    // Fills the schedule list with the matches the filter tag keeps.
    void GeneraCalendario(const QString& team, const QString& tag);
    // Save the statistics table as tab-separated text or as a web page.
    void EsportaStatTXT();
    void EsportaStatHTML();

    // The 593 x 462 content area; the tab panel and its pages are its children.
    QWidget* content() const { return m_content; }

    // --- Controls ---------------------------------------------------------------------------
    // A control by name, an array member by name and index; null when the window has none.
    QWidget* control(const QString& name, int index = -1) const;
    template <class T> T* control(const QString& name, int index = -1) const {
        return qobject_cast<T*>(control(name, index));
    }
    TabPanel* tabPanel() const { return m_tabPanel; }
    // Every control in creation order (TabPanel1 first).
    const std::vector<QWidget*>& controlsInCreationOrder() const { return m_created; }

    // Test seam: told the handler method and member index each time a wired event reaches it.
    using HandlerTrace = std::function<void(const char* method, int index)>;
    void setHandlerTrace(HandlerTrace trace) { m_trace = std::move(trace); }
    void traceHandler(const char* method, int index) const {
        if (m_trace)
            m_trace(method, index);
    }

    // --- Window properties -------------------------------------------------------------------
    const QPixmap* Immagine = nullptr;                 // the picture a flag painter draws
    std::array<QString, 16> TestoDatatabelloneMemoria; // date captions as they read after opening

    // --- Tab panel ----------------------------------------------------------------------------
    void TabPanel1_Open();
    void TabPanel1_Change();

    // --- Page 1: groups ------------------------------------------------------------------------
    void TestoPrimo_Open();
    void TestoSecondo_Open();
    void TestoTerzo_Open();
    void TestoQuarto_Open();
    void MenuClassifica_Open(int index);
    void MenuClassifica_Change(int index);
    void GroupBox1_Open();
    void GroupBox2_Open();
    bool TastoGruppo_MouseDown(int index, int x, int y);
    void TastoGruppo_Paint(int index, QPainter& g);
    void Risultato_GotFocus(int index);
    bool Risultato_MouseDown(int index, int x, int y);
    void Risultato_MouseUp(int index, int x, int y);
    void Risultato_Open(int index);
    bool Risultato_KeyDown(int index, const QString& key);
    void Testo_Open(int index);
    void Bandiera_Paint(int index, QPainter& g);
    void ImmaginePallone_Paint(int index, QPainter& g);
    void BevelButton1_Open();
    void BevelButton1_Action();

    // --- Pages 1 and 2: time difference ----------------------------------------------------------
    void CampoDiffFuso_TextChange(int index);
    void CampoDiffFuso_Open(int index);
    void tastoImpostaFuso_Open(int index);
    void tastoImpostaFuso_Action(int index);
    void TestoDifferenzaFuso_Open(int index);

    // --- Page 2: knockout ----------------------------------------------------------------------
    void Sfondo_Open(int index);
    void BandieraOttavi_Paint(int index, QPainter& g);
    void OttaviSquadra_Open(int index);
    void RisultatoOttavi_Open(int index);
    bool RisultatoOttavi_MouseDown(int index, int x, int y);
    void RisultatoOttavi_MouseUp(int index, int x, int y);
    void RisultatoOttavi_GotFocus(int index);
    void RisultatoOttavi_TextChange(int index);
    void TestoDatatabellone_Open(int index);
    void BandieraQuarti_Paint(int index, QPainter& g);
    void QuartiSquadra_Open(int index);
    void RisultatoQuarti_Open(int index);
    void RisultatoQuarti_GotFocus(int index);
    void RisultatoQuarti_MouseUp(int index, int x, int y);
    bool RisultatoQuarti_MouseDown(int index, int x, int y);
    void RisultatoQuarti_TextChange(int index);
    void BandieraSemiFinali_Paint(int index, QPainter& g);
    void SemifinaleSquadra_Open(int index);
    void RisultatoSemiFinali_Open(int index);
    void RisultatoSemiFinali_GotFocus(int index);
    bool RisultatoSemiFinali_MouseDown(int index, int x, int y);
    void RisultatoSemiFinali_MouseUp(int index, int x, int y);
    void RisultatoSemiFinali_TextChange(int index);
    void BandieraFinale_Paint(int index, QPainter& g);
    void FinaleSquadra_Open(int index);
    void RisultatoFinale_Open(int index);
    void RisultatoFinale_GotFocus(int index);
    bool RisultatoFinale_MouseDown(int index, int x, int y);
    void RisultatoFinale_MouseUp(int index, int x, int y);
    void RisultatoFinale_TextChange(int index);
    void Canvas1_Paint(QPainter& g);
    void Canvas2_Paint(QPainter& g);
    void Canvas3_Paint(QPainter& g);
    void Canvas4_Paint(QPainter& g);
    void BandieraTerzo_Paint(int index, QPainter& g);
    void TerzoSquadra_Open(int index);
    void RisultatoTerzo_Open(int index);
    void RisultatoTerzo_GotFocus(int index);
    bool RisultatoTerzo_MouseDown(int index, int x, int y);
    void RisultatoTerzo_MouseUp(int index, int x, int y);
    void RisultatoTerzo_TextChange(int index);
    void StaticText8_Open();
    void BandieraClassifica_Paint(int index, QPainter& g);
    void ClassificaSquadra_Open(int index);
    void StaticText3_Open();
    void StaticText1_Open();

    // --- Page 3: statistics --------------------------------------------------------------------
    void MenuTipoStat_Open();
    void MenuTipoStat_Change();
    void StaticText22_Open();
    void StaticText23_Open();
    void TastoEsportaTXT_Open();
    void TastoEsportaTXT_Action();
    void TastoEsportaHTML_Open();
    void TastoEsportaHTML_Action();
    void StaticText56_Open();
    void StaticText11_Open();
    void StaticText2_Open();
    void StaticText18_Open();
    void StaticText19_Open();
    void StaticText26_Open();
    void StaticText27_Open();
    void StaticText28_Open();
    void StaticText20_Open();
    void StaticText21_Open();
    void StaticText12_Open();
    void StaticText13_Open();
    void StaticText14_Open();
    void StaticText15_Open();
    void StaticText16_Open();
    void StaticText17_Open();
    void BandieraStat_Paint(int index, QPainter& g);
    void TestoSquadraStat_Open(int index);
    void ColoreLegenda_Open(int index);
    void Legenda_Open(int index);
    void GroupBox3_Open();

    // --- Page 4: schedule ----------------------------------------------------------------------
    void StaticText4_Open();
    bool ListBoxCalendario_CompareRows(int row1, int row2, int column, int& result);
    bool ListBoxCalendario_CellTextPaint(QPainter& g, int row, int column, int x, int y);
    bool ListBoxCalendario_CellClick(int row, int column, int x, int y);
    bool ListBoxCalendario_CellBackgroundPaint(QPainter& g, int row, int column);
    void ListBoxCalendario_Open();
    void PopupMenuFiltroCalendario_Open();
    void PopupMenuFiltroCalendario_Change();

    // --- IGroupPageView --------------------------------------------------------------------------
    QString testo(int i) const override;
    void setTesto(int i, const QString& text) override;
    QString risultato(int i) const override;
    void setRisultato(int i, const QString& text) override;
    void clearMenuClassifica(int p) override;
    void addMenuClassificaRow(int p, const QString& text) override;
    int menuClassificaRowCount(int p) const override;
    QString menuClassificaRowText(int p, int row) const override;
    void setMenuClassificaIndex(int p, int row) override;
    QString menuClassificaSelectedText(int p) const override;
    void repaintBandiere() override;

    // --- IKnockoutView ---------------------------------------------------------------------------
    QString scoreText(DatabaseLayout::Round r, int i) const override;
    void setScoreText(DatabaseLayout::Round r, int i, const QString& text) override;
    QString teamCaption(DatabaseLayout::Round r, int i) const override;

    // --- IStatsView ------------------------------------------------------------------------------
    QString teamName(int row) const override;
    void setTeamName(int row, const QString& name) override;
    void setCell(StatColumn column, int row, const QString& text) override;
    void repaintFlagColumns() override;
    void setBusyVisible(bool visible) override;
    void setExportTxtEnabled(bool enabled) override;
    void setExportHtmlEnabled(bool enabled) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Window1();
    void createControls();
    void runOpenHandlers();
    // Puts the shared menu bar on the window and gives the menu its three handlers and enabling event.
    void installMenuBar();
    // Sets the English text and move of that control from the layout's English tables.
    void applyEnglish(const QString& name, int index = -1);
    // Draws the flag of the team named by that control's text at the canvas's top-left corner.
    void paintFlagOf(QPainter& g, const QString& captionName, int index);
    // The groups and knockout pages as their rules see them; made on first use, owned by the window.
    ResultsControls& results();

    static QPointer<Window1> s_instance;
    QWidget* m_content = nullptr;
    TabPanel* m_tabPanel = nullptr;
    QHash<QString, QWidget*> m_controls;
    std::vector<QWidget*> m_created;
    HandlerTrace m_trace;
    ResultsControls* m_results = nullptr;
    // Statistics view: the runner (made on the first request) and the kind of the latest request.
    StatisticsRunner* m_statsRunner = nullptr;
    int m_statsKind = -1;
    // Lets a pending statistics request show its result now, so a copy or export reads one whole table.
    void finishPendingStatistics();
    enum class ExportFormat { Text, Html };
    // Both exports: the format decides only the file's ending and its bytes.
    void exportStatistics(ExportFormat format);
};
