#pragma once

#include "filing/kinds/TKindFactory.h"

// The reader of a social-security answer of 2009 and later, given its
// error-text prefixes and whether its error code decides. It belongs to the
// channels, which register its maker at start.
inline TServiceSlot<std::function<PureRef<YReceivedData>(const QString& prefixes, bool reportsErrorCode)>>
    CsszResponseService("No reader of the social-security answers is registered.");

// A social-security kind; a row with answer prefixes reads its answers with
// the social-security reader.
class TCsszKind : public TKindFactory
{
    PURE_CLASS(TCsszKind, TKindFactory)
public:
    explicit TCsszKind(const TKindRow& row);

    PureRef<YReceivedData> CreateResponse() override;
};
