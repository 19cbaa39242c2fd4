#pragma once

#include "formengine/TBlank.h"

class TBlankMemo;
class TMfdsDocument;

// The name of the text attachment's page in its box.
inline const QString GeneralAttachmentPageName = QStringLiteral("Page");

// The page of a tax filing's text attachment (layout
// "TGeneralAttachmentBlank"): one memo whose text is the document's text
// attachment, kept in its "VetaR" records rather than bound by XPath, and a
// button that removes the attachment (command 1001). Kinds list it under the
// caption "Textová příloha".
class TGeneralAttachmentBlank : public TBlank
{
    PURE_CLASS(TGeneralAttachmentBlank, TBlank)
public:
    void AfterConstruction() override;
    QString LayoutName() const override { return QStringLiteral("TGeneralAttachmentBlank"); }

private:
    // The page's events are bound here rather than named in the layout, so
    // that the layout builds without this class as every carried layout must.
    void BindPage();
    TMfdsDocument& Document() const;

    TBlankMemo* FMemo = nullptr;
};
