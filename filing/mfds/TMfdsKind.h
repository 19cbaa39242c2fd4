#pragma once

#include "filing/kinds/TKindFactory.h"

// The reader of the tax office's answers. It belongs to the channels, which
// register its maker at start.
inline TServiceSlot<std::function<PureRef<YReceivedData>()>> MfdsResponseService(
    "No reader of the tax office's answers is registered.");

// A tax-office kind: the tax office's answer reader, results and receipt.
class TMfdsKind : public TKindFactory
{
    PURE_CLASS(TMfdsKind, TKindFactory)
public:
    PureRef<YReceivedData> CreateResponse() override;
    std::unique_ptr<TOutcomePage> CreateOutcomePage() override;
    std::unique_ptr<TReceiptPage> CreateReceiptPage() override;

    explicit TMfdsKind(const TKindRow& row);
};
