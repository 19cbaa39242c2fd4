#pragma once

#include "kinds/social/common/TCsszFormsDocument.h"

// The confirmations of study of one school from 2009: the root "POSTP" holds
// one "pos09" per pupil, numbered in "sqnr", each shown on one TPosBlank2009.
class TPosDocument2009 : public TCsszFormsDocument
{
    PURE_CLASS(TPosDocument2009, TCsszFormsDocument)
public:
    explicit TPosDocument2009(TKindFactory* kind);

    // More than three pupils: their count; else their surnames, capitalised.
    QString GetSubtitle() override;
};
