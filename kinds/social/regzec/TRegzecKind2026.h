#pragma once

#include "kinds/social/common/TCsszTemplateKind.h"

// The registration of employees from 2026: its answer names the identifiers
// the authority assigned to each employee, and its receipt shows them.
class TRegzecKind2026 : public TCsszTemplateKind
{
    PURE_CLASS(TRegzecKind2026, TCsszTemplateKind)
public:
    using TCsszTemplateKind::TCsszTemplateKind;

    // TKindFactory
    PureRef<YReceivedData> CreateResponse() override;
    std::unique_ptr<TReceiptPage> CreateReceiptPage() override;
};
