#pragma once

#include "kinds/tax/common/TTaxHeaderRules.h"

// The words for the person who signs: older forms call them the
// representative ("zástupce"), newer ones the signing person.
struct TPayerSignerTexts
{
    QString LegalSignerOnly;
    QString NaturalSignerOnly;
    QString SigningCodeMessage;
    QString AuthorisedPersonEmpty;
};
const TPayerSignerTexts& RepresentativeTexts();
const TPayerSignerTexts& SigningPersonTexts();

// The header rules of the forms a payer files for others (the pension-savings
// advance report, the monthly tax bonus application): the shared rules of tax
// header pages over the same field names, with the payer's cash office ("L")
// besides legal and natural persons. sectionMessage is the report of the
// signer's birth date and adviser number when both are empty; its "%s", if
// any, are the two fields' friendly names.
TTaxHeaderTable MakePayerHeaderTable(const QString& sectionMessage,
                                     const TPayerSignerTexts& texts = RepresentativeTexts());

// The cash office leaves the names optional, and a legal person signed for by
// a natural person gives no authorised person.
class TPayerHeaderRules : public TTaxHeaderRules
{
public:
    TPayerHeaderRules(TBlankBox& box, const TTaxHeaderTable& table,
                      const TPayerSignerTexts& texts = RepresentativeTexts())
        : TTaxHeaderRules(box, table), FTexts(texts)
    {
    }

    void ApplyFillingModes() override;

private:
    const TPayerSignerTexts& FTexts;
};
