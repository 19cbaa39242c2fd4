#pragma once

#include "ui/windows/TPerfectForm.h"

#include <memory>

namespace Ui {
class TPrivateKeyPasswordDlg;
}

// "Heslo": the password of a certificate file with its private key.
class TPrivateKeyPasswordDlg : public TPerfectForm
{
    Q_OBJECT
public:
    explicit TPrivateKeyPasswordDlg(QWidget* parent = nullptr);
    ~TPrivateKeyPasswordDlg() override;

    QString Password() const;

private:
    std::unique_ptr<Ui::TPrivateKeyPasswordDlg> FUi;
};

// Asks for the password; false when the user cancelled.
bool AskCertificatePassword(QString& password);
