#pragma once

#include "filing/offices/TOfficeFactory.h"

#include <vector>

// Offices in order.
class TOfficeList
{
public:
    void Add(PureRef<TOfficeFactory> office) { FItems.push_back(std::move(office)); }
    int GetCount() const { return static_cast<int>(FItems.size()); }
    // Raises EPureError for an index outside 0..GetCount - 1.
    const PureRef<TOfficeFactory>& GetItem(int index) const;

    auto begin() const { return FItems.cbegin(); }
    auto end() const { return FItems.cend(); }

private:
    std::vector<PureRef<TOfficeFactory>> FItems;
};

// Every office, social-security office first, then the tax office: the
// settings walk it to let each office refresh its setup.
const TOfficeList& GetOfficeList();

// Gives the setup of every office under the settings root the settings that
// come with the program (the ČSSZ encryption certificate), keeping what else
// each holds: the first run of a newer version does it once.
void RefreshOfficeSetups(const TXmlNode& settingsRoot);
