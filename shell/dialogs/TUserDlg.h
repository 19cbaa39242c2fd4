#pragma once

#include "ui/windows/TPerfectForm.h"

#include <cstdint>
#include <memory>

namespace Ui {
class TUserDlg;
}
class TUser;
class TUserList;

// The modes of the account dialog.
enum class TUserDlgMode : std::uint8_t {
    // Name, password, automatic log-in, note and signing certificate.
    AccountSetup = 0,
    // The signing certificate only.
    CertificateSetup = 1,
};
// Option bit: the signing certificate must be valid.
inline constexpr int UserDlgValidCertificate = 1;

// Edits one program account of a list. A stored password is a hash, so the
// password edit starts empty for an account that has one; left empty, it
// keeps the password.
class TUserDlg : public TPerfectForm
{
    Q_OBJECT
public:
    TUserDlg(TUser& user, TUserList& users, TUserDlgMode mode, int options, QWidget* parent = nullptr);
    ~TUserDlg() override;

    // Checks the input and, when it passes, writes it into the account and
    // closes with OK; otherwise shows what is wrong and stays.
    void Accept();
    void RefreshControls();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Check();
    void Apply();
    bool AutoLoginFixed() const;
    bool KeepsPassword() const;

    std::unique_ptr<Ui::TUserDlg> FUi;
    TUser& FUser;
    TUserList& FUsers;
    const TUserDlgMode FMode;
    const int FOptions;
};

// True when closed with OK: the account has then been changed.
bool ShowUserDialog(TUser& user, TUserList& users, TUserDlgMode mode, int options);
