#pragma once

#include "filing/document/TActivePage.h"

class YLocationList;

// The printable summary of a social-security filing of many forms: the
// subject, the description and a table of the forms with up to two extra
// columns. The kind sets where the values live: XPaths relative to the first
// child of the document's root that is neither "VENDOR" nor "SENDER", the
// columns' relative to each form's node; an empty XPath gives an empty
// value.
class TCsszMultiSummaryPage : public TSummaryPage
{
public:
    QString NamePath;
    QString StreetPath;
    QString HouseNumberPath;
    QString TownPath;
    QString PostCodePath;
    QString VariableSymbolPath;
    QString CompanyIdPath;
    // "caption|XPath": an optional first extra column.
    QString Column1;
    // "caption|XPath|dictionary group": an optional second column whose value
    // is looked up in the social-security code lists.
    QString Column2;

    void WriteContent() override;

private:
    void WriteSubject(const TXmlNode& data);
    void WriteForms(YLocationList* forms);
};
