/*
 * Decides whether a loaded XML file belongs to a kind and builds the pages that show its outcome,
 * receipt and summary. Everything that differs between kinds comes from the layout copied in at
 * construction, so recognition and the summary's paths read the same unchanging values.
 */
#include "kinds/social/common/TCsszFormsKind.h"

#include "channels/cssz/TCsszOutcomePage2009.h"
#include "channels/cssz/TCsszReceiptPage.h"
#include "filing/pages/TCsszMultiSummaryPage.h"

TCsszFormsKind::TCsszFormsKind(const TKindRow& row, const TCsszFormsKindLayout& layout)
    : TCsszKind(row), FLayout(layout)
{
}

TKindRecognition TCsszFormsKind::Recognise(const TXmlDocument& document)
{
    const TXmlNode root = document.DocumentElement();
    // The cheap root test comes first, and its null check also covers a document without a root
    // element.
    if (!root || root.LocalName() != FLayout.Root)
        return TKindRecognition::NotThisForm;
    // An exact text match, with no numeric comparison: "1.0" does not match "1".
    const QString version = root.GetAttribute(QStringLiteral("version"));
    if (version != FLayout.Version && !FLayout.OlderVersions.contains(version))
        return TKindRecognition::NotThisForm;
    // With a form element named, a matching root alone is not enough: at least one direct child
    // must bear that name, so a root holding no form is refused.
    if (FLayout.FormElement.isEmpty())
        return TKindRecognition::ThisKind;
    // By local name: a file as sent is in the authority's namespace.
    for (TXmlNode child = root.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element && child.LocalName() == FLayout.FormElement)
            return TKindRecognition::ThisKind;
    return TKindRecognition::NotThisForm;
}

std::unique_ptr<TOutcomePage> TCsszFormsKind::CreateOutcomePage()
{
    return std::make_unique<TCsszOutcomePage2009>();
}

std::unique_ptr<TReceiptPage> TCsszFormsKind::CreateReceiptPage()
{
    return std::make_unique<TCsszReceiptPage>(true);
}

std::unique_ptr<TSummaryPage> TCsszFormsKind::CreateSummaryPage()
{
    auto page = std::make_unique<TCsszMultiSummaryPage>();
    page->NamePath = FLayout.NamePath;
    page->StreetPath = FLayout.StreetPath;
    page->HouseNumberPath = FLayout.HouseNumberPath;
    page->TownPath = FLayout.TownPath;
    page->PostCodePath = FLayout.PostCodePath;
    page->CompanyIdPath = FLayout.CompanyIdPath;
    page->VariableSymbolPath = FLayout.VariableSymbolPath;
    page->Column1 = FLayout.PersonColumn;
    page->Column2 = FLayout.CodeColumn;
    return page;
}
