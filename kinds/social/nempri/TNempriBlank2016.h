#pragma once

#include "kinds/social/nempri/TNempriBlank2017.h"

// The attachment's sheets of 2016 to January 2017: the 2017 sheets without
// the paternity benefit, the contact e-mail and the marks of item f), whose
// dates are then always free; the attachment dialog names the allowed
// extensions.
class TNempriBlank2016 : public TNempriBlank2017
{
    PURE_CLASS(TNempriBlank2016, TNempriBlank2017)
public:
    TNempriBlank2016() : TNempriBlank2017(TDerivedSheet{}) { Prepare(); }

protected:
    explicit TNempriBlank2016(TDerivedSheet sheet) : TNempriBlank2017(sheet) {}

    QStringList AttachmentFilters(const QStringList& extensions) const override;
};
