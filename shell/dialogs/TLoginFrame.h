#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TLoginFrame;
}
class QComboBox;
class QLineEdit;
class TUsersManager;

// Picks a program user and checks the password typed for the account.
class TLoginFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TLoginFrame(QWidget* parent = nullptr);
    ~TLoginFrame() override;

    // Lists the accounts of users, which must outlive the frame.
    void SetUsers(TUsersManager& users);
    void SelectUser(int index);
    int SelectedIndex() const;
    // True for an account without a password or a password the account
    // takes; otherwise warns, selects the typed text and answers false.
    bool CheckPassword();
    // Empties the password edit and enables it for an account that has one.
    void RefreshControls();

    QComboBox* UsersCombo() const;
    QLineEdit* PasswordEdit() const;

private:
    std::unique_ptr<Ui::TLoginFrame> FUi;
    TUsersManager* FUsers = nullptr;
};
