#pragma once

#include "store/TIsdsLogin.h"
#include "ui/windows/TPerfectForm.h"

#include <memory>

namespace Ui {
class TIsdsAuthorizationForm;
}

// "Přihlášení do datové schránky": asks for a data-box user name and
// password and lets OK close the dialog only once the service accepted them;
// a refused login keeps the dialog open with the password emptied. The
// dialog stores nothing: its caller keeps the login it answers.
class TIsdsAuthorizationForm : public TPerfectForm
{
    Q_OBJECT
public:
    explicit TIsdsAuthorizationForm(QWidget* parent = nullptr);
    ~TIsdsAuthorizationForm() override;

    // The user name of login; the password field empty.
    void SetLogin(YIsdsLogin* login);
    // The entries with blanks and control characters trimmed at both ends.
    PureRef<YIsdsLogin> GetLogin() const;
    // Checks the entries with the service; closes with OK when they hold.
    void Accept();

private:
    // Whether the service accepted the entries; shows its error otherwise.
    bool FormCloseQuery();

    std::unique_ptr<Ui::TIsdsAuthorizationForm> FUi;
};

// Shows the dialog modally starting from current's user name; the confirmed
// login, or nil when cancelled.
PureRef<YIsdsLogin> ExecuteIsdsAuthorizationForm(YIsdsLogin* current);
