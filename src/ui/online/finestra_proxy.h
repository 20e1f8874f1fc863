#pragma once
// The proxy settings dialog: the address, user name and password of the HTTP proxy of the online
// dialogs. OK keeps them in memory; they reach the file and the credential store at the next save.
#include <QDialog>
#include <QPointer>

class Canvas;
class EditField;
class GroupBox;
class QCheckBox;
class QPushButton;
class StaticText;

class FinestraProxy : public QDialog {
    Q_OBJECT
public:
    static FinestraProxy* instance();
    static FinestraProxy* existing();

    StaticText* Messaggio = nullptr;
    QPushButton* BottoneAnnulla = nullptr;
    QPushButton* BottoneSi = nullptr;
    Canvas* Canvas1 = nullptr;
    EditField* ProxyField = nullptr;
    StaticText* StaticText1 = nullptr;
    EditField* UsernameField = nullptr;
    EditField* PasswordField = nullptr;
    StaticText* StaticText2 = nullptr;
    StaticText* StaticText3 = nullptr;
    GroupBox* GroupBox1 = nullptr;
    QCheckBox* ProxyChk = nullptr;
    StaticText* StaticText4 = nullptr;

    void Open();
    void Messaggio_Open();
    void BottoneAnnulla_Open();
    void BottoneAnnulla_Action();
    void BottoneSi_Open();
    void BottoneSi_Action();
    void Canvas1_Paint(QPainter& g);
    void ProxyField_Open();
    void StaticText1_Open();
    void UsernameField_Open();
    void PasswordField_Open();
    void StaticText2_Open();
    void ProxyChk_Open();
    void ProxyChk_Action();
    void StaticText4_Open();

    // Texts that the settings line cannot hold: its field separator and line ends.
    static bool fitsSettingsLine(const QString& text);

    // Escape and the window's close button are Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    FinestraProxy();
    void createControls();
    // OK only while the address and the user name fit the settings line.
    void updateOk();
    static QPointer<FinestraProxy> s_instance;
    QString m_passwordShown; // the password as the dialog opened with it
};
