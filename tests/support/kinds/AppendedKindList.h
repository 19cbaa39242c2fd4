#pragma once

#include "store/FilingServices.h"

#include <utility>
#include <vector>

// The filing services' kind list of a suite: the list it had, then kinds of
// the suite's own. Those have identifiers of their own, which the kind table
// does not know, so they stay out of the master list and a suite may still
// register the real families.
class TAppendedKindList : public TPureObject, public virtual YKindList
{
    PURE_CLASS(TAppendedKindList, TPureObject, YKindList)
public:
    TAppendedKindList(PureRef<YKindList> earlier, std::vector<PureRef<YKind>> kinds)
        : FEarlier(std::move(earlier)), FKinds(std::move(kinds))
    {
    }

    int GetCount() override { return FEarlier->GetCount() + static_cast<int>(FKinds.size()); }
    PureRef<YKind> GetKind(int index) override
    {
        const int earlier = FEarlier->GetCount();
        return index < earlier ? FEarlier->GetKind(index) : FKinds.at(static_cast<std::size_t>(index - earlier));
    }

private:
    const PureRef<YKindList> FEarlier;
    const std::vector<PureRef<YKind>> FKinds;
};

// Puts the kinds after those of the registered filing services.
inline void AppendTestKinds(std::vector<PureRef<YKind>> kinds)
{
    TFilingServices services = FilingServices.Get();
    services.KindList = PureNew<TAppendedKindList>(services.KindList, std::move(kinds));
    FilingServices.Set(services);
}
