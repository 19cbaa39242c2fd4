#pragma once

#include "store/widgets/MessageTab.h"

// A document of a free-form filing as the message frame shows it: one tab
// captioned with the document's name. Two tabs are the same tab when their
// documents are equal.
class TDocumentTab : public TPureObject, public virtual YDocumentTab
{
    PURE_CLASS(TDocumentTab, TPureObject, YDocumentTab, YMessageTab)
public:
    explicit TDocumentTab(PureRef<YGeneralDocument> document);

    PureRef<YGeneralDocument> GetDocument() override { return FDocument; }

    QString GetCaption() override;
    bool Equals(YPureObject* other) override;
    int Hash() override;

private:
    const PureRef<YGeneralDocument> FDocument;
};
