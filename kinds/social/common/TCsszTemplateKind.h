#pragma once

#include "filing/cssz/TCsszKind.h"
#include "filing/kinds/TKindRow.h"

// What tells the social kinds of one XML template apart: the root, its
// namespace and version, and the list of forms' columns.
struct TCsszTemplateKindLayout
{
    // The root's local name ("PodaniHZUPN").
    QString Root;
    // The row of the carried namespace table.
    QString NamespaceName;
    // The root's "version"; empty: the namespace alone decides.
    QString Version;
    // The paths below a form of the employer's name, IČ and variable symbol,
    // the extra column ("header|path") and the coded column ("header|path|
    // code list"); the name and the variable symbol both empty for a kind
    // without a list of forms.
    QString NamePath;
    QString CompanyIdPath;
    QString VariableSymbolPath;
    QString PersonColumn;
    QString CodeColumn;
};

// A social-security kind of the newer periods: recognised by its root, its
// namespace and, where the authority raised it without a new namespace, its
// version; the answer's results of 2009, the receipt's times in GMT and, for
// a kind of many forms, the list of forms as its summary.
class TCsszTemplateKind : public TCsszKind
{
    PURE_CLASS(TCsszTemplateKind, TCsszKind)
public:
    TCsszTemplateKind(const TKindRow& row, const TCsszTemplateKindLayout& layout);

    const TCsszTemplateKindLayout& Layout() const { return FLayout; }
    // The kind's namespace; raises a displayable error when it is unknown.
    QString FormNamespace() const;

    // TKind
    TKindRecognition Recognise(const TXmlDocument& document) override;
    // TKindFactory
    std::unique_ptr<TOutcomePage> CreateOutcomePage() override;
    std::unique_ptr<TReceiptPage> CreateReceiptPage() override;
    std::unique_ptr<TSummaryPage> CreateSummaryPage() override;

private:
    TCsszTemplateKindLayout FLayout;
};
