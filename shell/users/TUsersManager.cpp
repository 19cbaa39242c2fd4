/*
 * Tracks the logged-in account by its GUID and announces changes. Log-in, log-out and automatic
 * log-in pass through one setter, which keeps the events and the last user in step. The account
 * itself is looked up in the list at each request, so the result is null once it has been deleted
 * there.
 */
#include "shell/users/TUsersManager.h"

#include "foundation/xml/MsXml.h"

namespace {

const QString UsersSetupElement = QStringLiteral("UsersSetup");
const QString LastLoggedAttribute = QStringLiteral("LastLoggedUserGuid");

} // namespace

// Drops the log-in without notifying either event list.
void TUsersManager::Clear()
{
    FUsers.Clear();
    FLoggedUserGuid.clear();
    FLastLoggedUserGuid.clear();
}

TUser* TUsersManager::GetLoggedUser() const
{
    const int index = GetLoggedUserIndex();
    return index == -1 ? nullptr : &FUsers.Items(index);
}

void TUsersManager::Login(int index)
{
    SetLoggedUserGuid(index == -1 ? QString() : FUsers.Items(index).Guid());
}

bool TUsersManager::AutoLogin()
{
    // A marked account wins even when it has a password.
    int index = FUsers.IndexOfAutoLogin();
    if (index == -1 && FUsers.Count() == 1 && !FUsers.Items(0).HasPassword())
        index = 0;
    if (index == -1)
        return false;
    Login(index);
    return true;
}

void TUsersManager::SetLoggedUserGuid(const QString& guid)
{
    if (guid == FLoggedUserGuid)
        return;
    // Switching from A to B announces the log-out with A still current, records A as the last
    // user, then announces the log-in with B current.
    if (IsLoggedIn()) {
        FLogoutEvents.Notify(this);
        FLastLoggedUserGuid = FLoggedUserGuid;
    }
    FLoggedUserGuid = guid;
    if (IsLoggedIn())
        FLoginEvents.Notify(this);
}

void TUsersManager::SaveToXml(const TXmlNode& root)
{
    TXmlNode usersSetup = XmlSelectNode(root, UsersSetupElement, TXmlSelectMode::Recreate);
    usersSetup.SetAttribute(LastLoggedAttribute, FLastLoggedUserGuid);
    FUsers.SaveToXml(usersSetup);
}

void TUsersManager::LoadFromXml(const TXmlNode& root)
{
    Clear();
    const TXmlNode usersSetup = root.SelectSingleNode(UsersSetupElement);
    if (usersSetup) {
        FUsers.LoadFromXml(usersSetup);
        FLastLoggedUserGuid = usersSetup.GetAttribute(LastLoggedAttribute);
    }
    // Nobody could log in to a list without accounts.
    if (FUsers.Count() == 0)
        CreateDefaultUser();
}

void TUsersManager::CreateDefaultUser()
{
    FUsers.Clear();
    FLastLoggedUserGuid.clear();
    // The new account has no password, so as the only one it is logged in by AutoLogin.
    TUser& user = FUsers.Add();
    user.SetName(QStringLiteral("Výchozí uživatel"));
    user.SetDescription(QStringLiteral("Výchozí uživatelský účet, automaticky vytvořený při první instalaci Dokalis"));
}
