#pragma once

#include "kinds/tax/common/TTaxHeaderRules.h"

// The header rules of the forms a payer files for others (the pension-savings
// advance report, the monthly tax bonus application): the shared rules of tax
// header pages over the same field names, with the payer's cash office ("L")
// besides legal and natural persons. sectionMessage is the report of the
// signer's birth date and adviser number when both are empty; its "%s", if
// any, are the two fields' friendly names.
enum class TPayerSigner {
    Representative, // "zástupce", the forms up to 2014
    SigningPerson,  // "podepisující osoba", from 2015
};
TTaxHeaderTable MakePayerHeaderTable(const QString& sectionMessage, TPayerSigner signer = TPayerSigner::Representative);

// The cash office leaves the names optional, and a legal person signed for by
// a natural person gives no authorised person.
class TPayerHeaderRules : public TTaxHeaderRules
{
public:
    TPayerHeaderRules(TBlankBox& box, const TTaxHeaderTable& table) : TTaxHeaderRules(box, table) {}

    void ApplyFillingModes() override;
};
