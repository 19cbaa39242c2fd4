#pragma once

#include "ui/windows/TPerfectForm.h"

#include <memory>

namespace Ui {
class TLoginDlg;
}
class TLoginFrame;
class TUsersManager;

// "Přihlášení": left only through "&Přihlásit", which logs the chosen user
// in once the password fits, or "&Konec", which logs nobody in.
class TLoginDlg : public TPerfectForm
{
    Q_OBJECT
public:
    explicit TLoginDlg(TUsersManager& users, QWidget* parent = nullptr);
    ~TLoginDlg() override;

    TLoginFrame* Frame() const;
    void Login();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TLoginDlg> FUi;
    TUsersManager& FUsers;
};

// True when a user has been logged in.
bool ShowLoginDialog(TUsersManager& users);
