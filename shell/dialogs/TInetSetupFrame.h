#pragma once

#include "shell/dialogs/TSetupFrame.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TInetConnection;

// "Připojení k internetu": the proxy of the stored internet setup. Applying
// closes the connection, so that the next exchange opens it anew.
class TInetSetupFrame : public TSetupFrame
{
    Q_OBJECT
public:
    TInetSetupFrame(TInetConnection& connection, QWidget* parent);

    bool CheckSetup() override;
    void SaveSetup() override;
    void RefreshControls();

    QRadioButton* rbtnWindowsSetup;
    QRadioButton* rbtnDirectConnect;
    QRadioButton* rbtnUserSetup;
    QLineEdit* edtProxyHost;
    QLabel* lblProxyPort;
    QLineEdit* edtProxyPort;
    QCheckBox* chboxProxyUseAuthorization;
    QLineEdit* edtProxyUserName;
    QLineEdit* edtProxyPassword;

private:
    bool Refuse(const QString& text, QLineEdit* edit);

    TInetConnection& FConnection;
};
