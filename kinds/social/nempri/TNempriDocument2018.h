#pragma once

#include "kinds/social/nempri/TNempriDocument2017.h"

// The attachments of 6.2017 to 2019: the document of 2017 whose saved file
// states its namespace, so that a filing saved in this program is
// recognised as this period's when it is opened again.
class TNempriDocument2018 : public TNempriDocument2017
{
    PURE_CLASS(TNempriDocument2018, TNempriDocument2017)
public:
    explicit TNempriDocument2018(TKindFactory* kind) : TNempriDocument2017(kind) {}

    // TDocument
    void PrepareForSave() override;
};
