/*
 * Takes a tab's caption, equality and hash from its document, which must therefore not be null;
 * null equals no tab.
 */
#include "shell/TDocumentTab.h"

TDocumentTab::TDocumentTab(PureRef<YGeneralDocument> document) : FDocument(std::move(document)) {}

QString TDocumentTab::GetCaption()
{
    return FDocument->GetName();
}

bool TDocumentTab::Equals(YPureObject* other)
{
    TDocumentTab* tab = nullptr;
    return other && other->TryAsObject(tab) && FDocument->Equals(tab->FDocument.get());
}

int TDocumentTab::Hash()
{
    return FDocument->Hash();
}
