#include "filing/FilingFramework.h"

#include "filing/cssz/TCsszOffice.h"
#include "filing/kinds/TKindList.h"
#include "filing/mfds/TMfdsOffice.h"

namespace {

// The master list as the stored model sees it: built on its first reading,
// so that registering builds no kind and the kinds may register afterwards.
class TDeferredKindList : public TPureObject, public virtual YKindList
{
    PURE_CLASS(TDeferredKindList, TPureObject, YKindList)
public:
    int GetCount() override { return MasterKindList()->GetCount(); }
    PureRef<YKind> GetKind(int index) override { return MasterKindList()->GetKind(index); }
};

} // namespace

void RegisterFilingFramework()
{
    FilingServices.Set({PureNew<TDeferredKindList>(), TMfdsOffice::Instance(), TCsszOffice::Instance()});
}
