#pragma once

#include "ui/windows/TPerfectForm.h"

#include <memory>

namespace Ui {
class TProxyLoginDlg;
}

// "Přihlášení k serveru proxy": the credentials a proxy server demands.
class TProxyLoginDlg : public TPerfectForm
{
    Q_OBJECT
public:
    explicit TProxyLoginDlg(QWidget* parent = nullptr);
    ~TProxyLoginDlg() override;

    void SetValues(const QString& userName, const QString& password, bool save);
    void GetValues(QString& userName, QString& password, bool& save) const;

private:
    std::unique_ptr<Ui::TProxyLoginDlg> FUi;
};

// Shows the dialog filled with the three values and gives back what it holds
// when it closes, whichever button closed it; answers the modal result.
TModalResult ExecuteProxyLogin(QString& userName, QString& password, bool& save);
