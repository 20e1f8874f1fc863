/*
 * Declares a dialog reached through static functions and one shared pointer, since its constructor
 * is private. The transfer itself runs in the base class: OnlineDialog calls the overrides here
 * when its start delay ends, when a transfer fails and when the window closes. The four
 * HttpSocketFuso handlers take the same arguments as the four HttpClient signals.
 */
#pragma once
// The time-zone dialog: the difference in hours from the tournament's reference zone, typed or looked
// up on a conversion page for a chosen zone.
#include "ui/online/online_dialog.h"

#include <QPointer>

class EditField;
class GroupBox;
class PopupMenu;

class FinestraImpostaFuso : public OnlineDialog {
    Q_OBJECT
public:
    static FinestraImpostaFuso* instance();
    static FinestraImpostaFuso* existing();

    QPushButton* BottoneCalcola = nullptr;
    QPushButton* BottoneOK = nullptr;
    PopupMenu* MenuTimeZones = nullptr;
    StaticText* StaticText1 = nullptr;
    EditField* EditFieldDiff = nullptr;
    GroupBox* GroupBox1 = nullptr;
    StaticText* StaticText2 = nullptr;
    StaticText* StaticText3 = nullptr;
    HttpClient* HttpSocketFuso = nullptr;

    void Open();
    void TestoProgressione_Open();
    // Runs 200 ms after startTransfer(), once per start, because the base timer is single-shot.
    void Timer1_Action() override;
    void BottoneAnnulla_Open();
    void BottoneAnnulla_Action();
    void BottoneCalcola_Open();
    void BottoneCalcola_Action();
    void Canvas1_Paint(QPainter& g);
    void Messaggio_Open();
    void MenuTimeZones_Open();
    void MenuTimeZones_Change();
    void StaticText1_Open();
    void EditFieldDiff_TextChange();
    void EditFieldDiff_Open();
    void BottoneOK_Open();
    void BottoneOK_Action();
    void GroupBox1_Open();
    void StaticText2_Open();
    void StaticText3_Open();
    void HttpSocketFuso_ReceiveProgress(qint64 bytesReceived, qint64 totalBytes);
    void HttpSocketFuso_Error(int code);
    void HttpSocketFuso_Connected();
    void HttpSocketFuso_PageReceived(const QString& url, int status, const QByteArray& body);

    void reject() override;

protected:
    // Called by showFailure() once DownloadIniziato is false again.
    void enableStart() override;
    void releaseInstance() override;

private:
    FinestraImpostaFuso();
    void createControls();
    // A QPointer turns null by itself when the dialog is deleted, so it cannot dangle.
    static QPointer<FinestraImpostaFuso> s_instance;
};
