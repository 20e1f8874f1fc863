#pragma once
// The online results update dialog: asks, downloads the results file of the interface language,
// checks it and merges it into the database in memory.
#include "ui/online/online_dialog.h"

#include <QPointer>

class FinestraAggiornaDB : public OnlineDialog {
    Q_OBJECT
public:
    // The open dialog, or a new one in its asking state.
    static FinestraAggiornaDB* instance();
    static FinestraAggiornaDB* existing();

    QString InternetDB;

    QPushButton* BottoneOK = nullptr;
    StaticText* StaticText1 = nullptr;
    StaticText* StaticText2 = nullptr;
    HttpClient* HttpSocketUpdate = nullptr;

    void Open();
    void TestoProgressione_Open();
    void Timer1_Action() override;
    void BottoneAnnulla_Open();
    void BottoneAnnulla_Action();
    void BottoneOK_Open();
    void BottoneOK_Action();
    void Canvas1_Paint(QPainter& g);
    void Messaggio_Open();
    void StaticText1_Open();
    void StaticText2_Open();
    void HttpSocketUpdate_ReceiveProgress(qint64 bytesReceived, qint64 totalBytes);
    void HttpSocketUpdate_Error(int code);
    void HttpSocketUpdate_Connected();
    void HttpSocketUpdate_PageReceived(const QString& url, int status, const QByteArray& body);

    void reject() override;

protected:
    void enableStart() override;
    void releaseInstance() override;

private:
    FinestraAggiornaDB();
    void createControls();
    // The main window's visible page shows the merged data.
    void refreshVisiblePage();
    static QPointer<FinestraAggiornaDB> s_instance;
};
