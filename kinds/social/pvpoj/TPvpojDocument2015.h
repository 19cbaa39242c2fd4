#pragma once

#include "kinds/social/pvpoj/TPvpojDocument2016.h"

// The report of 2015: the 2016 report over its own period row and page.
class TPvpojDocument2015 : public TPvpojDocument2016
{
    PURE_CLASS(TPvpojDocument2015, TPvpojDocument2016)
public:
    explicit TPvpojDocument2015(TKindFactory* kind) : TPvpojDocument2016(kind) {}

protected:
    const TPureObjectClass* PageClass() const override;
};
