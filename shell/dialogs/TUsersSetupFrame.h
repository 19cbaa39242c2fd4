#pragma once

#include "shell/dialogs/TSetupFrame.h"
#include "shell/users/TUserList.h"

class QPushButton;
class QTreeWidget;
class TUsersManager;

// "Uživatelské účty": adds, edits and deletes accounts on a working copy of
// the users manager's list, merged back when applied.
class TUsersSetupFrame : public TSetupFrame
{
    Q_OBJECT
public:
    TUsersSetupFrame(TUsersManager& users, QWidget* parent);

    void SaveSetup() override;

    void AddUser();
    void DeleteUser();
    void EditUser();
    // Rows for the list, the one of index (if any) focused and selected.
    void Refresh(int select);

    const TUserList& WorkingList() const { return FWorking; }
    QTreeWidget* VirtualTree;
    QPushButton* btnAdd;
    QPushButton* btnDelete;
    QPushButton* btnEdit;

private:
    int FocusedIndex() const;
    bool IsLoggedIn(const TUser& user) const;

    TUsersManager& FUsers;
    TUserList FWorking;
};
