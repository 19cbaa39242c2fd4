#include "kinds/social/common/TCsszTemplateKind.h"

#include "channels/cssz/TCsszOutcomePage2009.h"
#include "channels/cssz/TCsszReceiptPage.h"
#include "filing/pages/TCsszMultiSummaryPage.h"
#include "kinds/social/common/SocialNamespace.h"

TCsszTemplateKind::TCsszTemplateKind(const TKindRow& row, const TCsszTemplateKindLayout& layout)
    : TCsszKind(row), FLayout(layout)
{
}

QString TCsszTemplateKind::FormNamespace() const
{
    return SocialFormNamespace(FLayout.NamespaceName);
}

TKindRecognition TCsszTemplateKind::Recognise(const TXmlDocument& document)
{
    const TXmlNode root = document.DocumentElement();
    if (!root || root.LocalName() != FLayout.Root)
        return TKindRecognition::NotThisForm;
    if (!FLayout.Version.isEmpty() && root.GetAttribute(QStringLiteral("version")) != FLayout.Version)
        return TKindRecognition::NotThisForm;
    // Only a file that is this kind's in all else needs the namespace: an
    // unknown one then stops the opening with its error instead of leaving
    // the file unrecognised.
    return RecognitionFromMatch(root.GetAttribute(QStringLiteral("xmlns")) == FormNamespace());
}

std::unique_ptr<TOutcomePage> TCsszTemplateKind::CreateOutcomePage()
{
    return std::make_unique<TCsszOutcomePage2009>();
}

std::unique_ptr<TReceiptPage> TCsszTemplateKind::CreateReceiptPage()
{
    return std::make_unique<TCsszReceiptPage>(true);
}

std::unique_ptr<TSummaryPage> TCsszTemplateKind::CreateSummaryPage()
{
    if (FLayout.NamePath.isEmpty() && FLayout.VariableSymbolPath.isEmpty())
        return TCsszKind::CreateSummaryPage();
    auto page = std::make_unique<TCsszMultiSummaryPage>();
    page->NamePath = FLayout.NamePath;
    page->CompanyIdPath = FLayout.CompanyIdPath;
    page->VariableSymbolPath = FLayout.VariableSymbolPath;
    page->Column1 = FLayout.PersonColumn;
    page->Column2 = FLayout.CodeColumn;
    return page;
}
