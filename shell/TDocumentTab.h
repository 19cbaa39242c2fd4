#pragma once

#include "shell/MessageTab.h"
#include "store/TGeneralDocument.h"

// A document of a free-form filing as the message frame shows it: one tab
// captioned with the document's name. Two tabs are the same tab when their
// documents are equal.
class TDocumentTab : public TPureObject, public virtual YMessageTab
{
    PURE_CLASS(TDocumentTab, TPureObject, YMessageTab)
public:
    explicit TDocumentTab(PureRef<YGeneralDocument> document);

    PureRef<YGeneralDocument> GetDocument() const { return FDocument; }

    QString GetCaption() override;
    bool Equals(YPureObject* other) override;
    int Hash() override;

private:
    const PureRef<YGeneralDocument> FDocument;
};
