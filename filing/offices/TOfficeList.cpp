/*
 * Keeps offices in insertion order and builds the fixed list of the two concrete offices on first
 * use, holding the same singletons that Instance returns. RefreshOfficeSetups walks that list with
 * a fresh setup object for each office.
 */
#include "filing/offices/TOfficeList.h"

#include "filing/cssz/TCsszOffice.h"
#include "filing/mfds/TMfdsOffice.h"

const PureRef<TOfficeFactory>& TOfficeList::GetItem(int index) const
{
    if (index < 0 || index >= GetCount())
        throw EPureError(
            PureFormat(QStringLiteral("TOfficeList index %d out of range 0..%d."), index, GetCount() - 1));
    return FItems[static_cast<std::size_t>(index)];
}

const TOfficeList& GetOfficeList()
{
    static const TOfficeList offices = [] {
        TOfficeList list;
        list.Add(TCsszOffice::Instance());
        list.Add(TMfdsOffice::Instance());
        return list;
    }();
    return offices;
}

void RefreshOfficeSetups(const TXmlNode& settingsRoot)
{
    for (const PureRef<TOfficeFactory>& office : GetOfficeList()) {
        const std::unique_ptr<TOfficeSetup> setup = office->CreateSetup();
        // Load comes first because Save replaces the whole element, and settings not read
        // beforehand would be lost. ApplyDefaults follows it so that old loaded values do not
        // overwrite the defaults.
        setup->Load(settingsRoot);
        setup->ApplyDefaults();
        setup->Save(settingsRoot);
    }
}
