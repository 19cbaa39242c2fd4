/*
 * Owns the accounts and finds, stores, loads and merges them. Each account is a separate heap
 * object, so a reference to one survives growth of the list and the deletion of others. Searches
 * run from the front and return the first match.
 */
#include "shell/users/TUserList.h"

#include "foundation/xml/MsXml.h"

TUser& TUserList::Add()
{
    FItems.push_back(std::make_unique<TUser>());
    return *FItems.back();
}

void TUserList::Delete(int index)
{
    FItems.erase(FItems.begin() + index);
}

int TUserList::IndexOfGuid(const QString& guid) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i).Guid() == guid)
            return i;
    return -1;
}

int TUserList::IndexOfName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i).Name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TUserList::IndexOfAutoLogin() const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i).AutoLogin())
            return i;
    return -1;
}

void TUserList::SaveToXml(const TXmlNode& usersSetup)
{
    const TXmlNode users = XmlSelectNode(usersSetup, QStringLiteral("Users"), TXmlSelectMode::Recreate);
    for (const auto& user : FItems)
        user->SaveToXml(users);
}

void TUserList::LoadFromXml(const TXmlNode& usersSetup)
{
    // Filled aside and moved in at the end: when an account fails to load, the old list stays.
    std::vector<std::unique_ptr<TUser>> items;
    for (const TXmlNode& element : usersSetup.SelectNodes(QStringLiteral("Users/User"))) {
        items.push_back(std::make_unique<TUser>());
        items.back()->LoadFromXml(element);
    }
    FItems = std::move(items);
}

void TUserList::Merge(TUserList& source)
{
    // Runs backwards because a deletion shifts the later accounts down by one.
    for (int i = Count() - 1; i >= 0; --i)
        if (source.IndexOfGuid(Items(i).Guid()) == -1)
            Delete(i);
    // The accounts left all have a match in source, so the inner look-up does not give -1.
    for (const auto& user : FItems)
        user->Assign(source.Items(source.IndexOfGuid(user->Guid())));
    for (int i = 0; i < source.Count(); ++i)
        if (IndexOfGuid(source.Items(i).Guid()) == -1)
            Add().Assign(source.Items(i));
}
