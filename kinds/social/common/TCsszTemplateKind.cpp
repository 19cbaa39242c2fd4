/*
 * Matches a file to a kind by root name, optional version and namespace, and builds the kind's
 * pages. The namespace comes from a table that may not know it yet, so recognition first uses the
 * lookup that tolerates a gap and turns to the raising one only for a file that does carry a
 * namespace.
 */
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
    // An empty layout version skips this test altogether.
    if (!FLayout.Version.isEmpty() && root.GetAttribute(QStringLiteral("version")) != FLayout.Version)
        return TKindRecognition::NotThisForm;
    // Only the default declaration is read; a root whose namespace is bound to a prefix yields an
    // empty value here and fails against a known namespace.
    const QString xmlns = root.GetAttribute(QStringLiteral("xmlns"));
    if (const QString known = KnownSocialFormNamespace(FLayout.NamespaceName); !known.isEmpty())
        return RecognitionFromMatch(xmlns == known);
    // While the namespace is unknown the program writes the file without one;
    // a file in some namespace stops the opening with the error naming the
    // entry instead of being left unrecognised.
    return RecognitionFromMatch(xmlns.isEmpty() || xmlns == FormNamespace());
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
    // Both paths must be empty to fall back to the base class's page; one of them is enough for
    // the list of forms.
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
