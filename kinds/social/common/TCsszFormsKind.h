#pragma once

#include "filing/cssz/TCsszKind.h"
#include "filing/kinds/TKindRow.h"

#include <QStringList>

// What a social kind of many forms of 2009 shows and recognises: the root,
// the form element and the version, and the list of forms' paths.
struct TCsszFormsKindLayout
{
    QString Root;
    // Empty: the root and its version alone tell the kind.
    QString FormElement;
    QString Version;
    // Earlier versions of the same schema the kind reads as well.
    QStringList OlderVersions;
    // The organisation's paths below a form; an empty path prints nothing.
    QString NamePath;
    QString StreetPath;
    QString HouseNumberPath;
    QString TownPath;
    QString PostCodePath;
    QString CompanyIdPath;
    QString VariableSymbolPath;
    QString PersonColumn;
    QString CodeColumn;
};

// A social-security kind whose file holds forms below one root of one
// version: the answer's results of 2009, the receipt's times in GMT and the
// list of forms as its summary.
class TCsszFormsKind : public TCsszKind
{
    PURE_CLASS(TCsszFormsKind, TCsszKind)
public:
    TCsszFormsKind(const TKindRow& row, const TCsszFormsKindLayout& layout);

    // TKind
    TKindRecognition Recognise(const TXmlDocument& document) override;
    // TKindFactory
    std::unique_ptr<TOutcomePage> CreateOutcomePage() override;
    std::unique_ptr<TReceiptPage> CreateReceiptPage() override;
    std::unique_ptr<TSummaryPage> CreateSummaryPage() override;

private:
    TCsszFormsKindLayout FLayout;
};
