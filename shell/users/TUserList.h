#pragma once

#include "shell/users/TUser.h"

#include <memory>
#include <vector>

// The accounts in display order, owned.
class TUserList
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TUser& Items(int index) const { return *FItems.at(static_cast<std::size_t>(index)); }
    TUser& Add();
    void Delete(int index);
    void Clear() { FItems.clear(); }

    // Exact comparison; -1 when absent.
    int IndexOfGuid(const QString& guid) const;
    // Letter case ignored; -1 when absent.
    int IndexOfName(const QString& name) const;
    bool NameExists(const QString& name) const { return IndexOfName(name) != -1; }
    // The first account logged in automatically; -1 when none.
    int IndexOfAutoLogin() const;

    // The element "Users" under usersSetup, recreated.
    void SaveToXml(const TXmlNode& usersSetup);
    // Every "Users/User" of usersSetup in document order.
    void LoadFromXml(const TXmlNode& usersSetup);
    // Makes this list equal to source, keeping the objects of the accounts
    // that stay, so that references to them remain valid.
    void Merge(TUserList& source);

private:
    std::vector<std::unique_ptr<TUser>> FItems;
};
