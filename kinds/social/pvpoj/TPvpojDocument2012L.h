#pragma once

#include "kinds/social/pvpoj/TPvpojDocument2016.h"

// The report of January 2012, kept in the 2010 layout. A stored report of the
// 2012 layout opens in the 2010 one: the elements leave their namespace as the
// DOM is copied (never by replacing text, so a note quoting a namespace stays
// as it is), and the 2010 elements that the page does not show get their
// fixed values in the 2010 order.
class TPvpojDocument2012L : public TPvpojDocument2016
{
    PURE_CLASS(TPvpojDocument2012L, TPvpojDocument2016)
public:
    explicit TPvpojDocument2012L(TKindFactory* kind) : TPvpojDocument2016(kind) {}

    void LoadXml(const TXmlDocument& document) override;
};
