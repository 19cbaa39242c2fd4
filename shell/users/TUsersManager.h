#pragma once

#include "foundation/events/TNotifyEventList.h"
#include "shell/users/TUserList.h"

// The program users of this installation: the accounts, who is logged in and
// who was last. Log-in and log-out are announced through LoginEvents (after
// the new user is in) and LogoutEvents (while the leaving user still is).
class TUsersManager : public TPureObject
{
    PURE_CLASS(TUsersManager, TPureObject)
public:
    TUserList& Users() { return FUsers; }
    TNotifyEventList& LoginEvents() { return FLoginEvents; }
    TNotifyEventList& LogoutEvents() { return FLogoutEvents; }

    void Clear();
    bool IsLoggedIn() const { return !FLoggedUserGuid.isEmpty(); }
    // Nil when nobody is logged in.
    TUser* GetLoggedUser() const;
    int GetLoggedUserIndex() const { return FUsers.IndexOfGuid(FLoggedUserGuid); }
    int GetLastLoggedUserIndex() const { return FUsers.IndexOfGuid(FLastLoggedUserGuid); }
    const QString& LastLoggedUserGuid() const { return FLastLoggedUserGuid; }

    // -1 logs out.
    void Login(int index);
    void Logout() { SetLoggedUserGuid(QString()); }
    // The account marked for it, else the only account when it has no
    // password; false when neither applies.
    bool AutoLogin();

    // "UsersSetup" under the settings root, recreated.
    void SaveToXml(const TXmlNode& root);
    // Without "UsersSetup", or with one holding no account, the default
    // account. Raises what loading an account raises.
    void LoadFromXml(const TXmlNode& root);
    void CreateDefaultUser();

private:
    void SetLoggedUserGuid(const QString& guid);

    TUserList FUsers;
    QString FLoggedUserGuid;
    QString FLastLoggedUserGuid;
    TNotifyEventList FLoginEvents;
    TNotifyEventList FLogoutEvents;
};
