#pragma once

#include "kinds/social/cssz2005/TCssz2005Document.h"

// The registrations of one employer's employees to sickness insurance of
// 2004 to 2008: the root "PRIHL" holds one "employee" per employee and
// action, each shown on one TPrihlBlank2005.
class TPrihlDocument2005 : public TCssz2005Document
{
    PURE_CLASS(TPrihlDocument2005, TCssz2005Document)
public:
    explicit TPrihlDocument2005(TKindFactory* kind);

    // TDocument
    // The first form's office by its name ("OSSZ Blansko"); empty for an
    // unknown code.
    QString GetOfficeName() override;

protected:
    // The office, the date and the whole employer block.
    void CopyOrganisation(const TXmlNode& source, const TXmlNode& form) override;
};
