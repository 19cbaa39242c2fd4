/*
 * Supplies tests with a ready-made kind and document that have attachments. AttachmentTestKind
 * adapts the row of an existing tax kind so that it makes TAttachmentTestDocument, and
 * NewAttachmentTestDocument fills one with a small form. The page list, the page mask and the
 * search for the text attachment all have to agree on the same page class, paper page and caption,
 * so change these together.
 */
#pragma once

#include "filing/document/PageLocation.h"
#include "filing/mfds/TMfdsDocument.h"
#include "filing/mfds/TMfdsKind.h"
#include "tests/filing/FilingTestKinds.h"

#include <gtest/gtest.h>

// A tax kind with both kinds of attachments: its contents list the page of
// file attachments ("Přílohy", the paper page "PageFileAttachments" of the
// page class TAttachmentTestBlank) and, while the document has one, the page
// of the text attachment ("Textová příloha", TGeneralAttachmentBlank).
class TAttachmentTestDocument : public TMfdsDocument
{
    PURE_CLASS(TAttachmentTestDocument, TMfdsDocument)
public:
    using TMfdsDocument::TMfdsDocument;

    // The names have to stay above the class pointers, which are initialised from them in the
    // order of declaration.
    static inline const QString FileAttachmentsPageClass = QStringLiteral("TAttachmentTestBlank");
    static inline const QString TextAttachmentPageClass = QStringLiteral("TGeneralAttachmentBlank");
    static inline const QString TextAttachmentCaption = QStringLiteral("Textová příloha");

    // The editor's tests give the page classes they registered.
    static inline const TPureObjectClass* FileAttachmentsClass = TestPageClass(FileAttachmentsPageClass);
    // Both pointers can be reassigned, and CollectLocations reads them at each call, so set them
    // before asking for the contents.
    static inline const TPureObjectClass* TextAttachmentClass = TestPageClass(TextAttachmentPageClass);

    // Adds entries at the top level only: a parent that has a node gets no children, and without a
    // form element the list stays empty. The mode is ignored, so each kind of list gets the same
    // pages, file attachments first.
    void CollectLocations(TLocationListMode, YLocation* parent, YLocationList* list) override
    {
        const TXmlNode form = GetFormElement();
        if (!form || parent->GetNode())
            return;
        list->Add(PageLocation(form, FileAttachmentsClass, QStringLiteral("Přílohy"),
                               QStringLiteral("PageFileAttachments"))
                      .get());
        if (HasTextAttachment())
            list->Add(PageLocation(form, TextAttachmentClass, TextAttachmentCaption, QStringLiteral("Page")).get());
    }

    QString GetFileAttachmentsPageMask() override
    {
        return QStringLiteral("Root/") + FileAttachmentsPageClass + QStringLiteral(":*/PageFileAttachments");
    }

    // Looks through the contents for the caption, so the caption must stay unique among the pages.
    // Without a text attachment there is no such entry and the result is the empty location.
    PureRef<YLocation> GetTextAttachmentLocation() override
    {
        const PureRef<YLocationList> contents = GetLocationList(lmContents, nullptr);
        for (int i = 0; i < contents->GetCount(); ++i)
            if (contents->GetItem(i)->GetCaption() == TextAttachmentCaption)
                return contents->GetItem(i)->CopyLocation();
        return EmptyLocation();
    }

private:
    PureRef<YLocation> PageLocation(const TXmlNode& node, const TPureObjectClass* pageClass, const QString& caption,
                                    const QString& paperPage)
    {
        // The leading :: is needed because this method hides the free function of the same name.
        return ::PageLocation(this, nullptr, {.Node = node,
                                               .PageClass = pageClass,
                                               .Caption = caption,
                                               .PagePath = paperPage,
                                               .DocumentPath = QStringLiteral("Root")});
    }
};

inline const PureRef<TKindFactory>& AttachmentTestKind()
{
    // Built on the first call and shared by all later ones. Only the document maker is replaced;
    // the rest of the row stays that of the adapted kind.
    static const PureRef<TKindFactory> kind = AdaptedSupportKind(QStringLiteral("MFDS_DPH_2025"), [](TKindRow& row) {
        row.DocumentMaker = [](TKindFactory* kind) {
            return PureRef<YDocument>(PureNew<TAttachmentTestDocument>(kind));
        };
    });
    return kind;
}

// A new document of the kind with its form element and no attachment.
inline PureRef<TAttachmentTestDocument> NewAttachmentTestDocument()
{
    const PureRef<YDocument> document = AttachmentTestKind()->CreateDocument();
    TXmlDocument xml = TXmlDocument::Create();
    // EXPECT, since ASSERT returns without a value and would not compile in a function that has a
    // result.
    EXPECT_TRUE(xml.LoadXml(QStringLiteral("<Pisemnost><DPHDP3 verzePis=\"01.02\"><VetaD rok=\"2025\" "
                                           "c_ufo_cil=\"451\"/><VetaP dic=\"12345678\"/></DPHDP3></Pisemnost>")));
    document->LoadXml(xml);
    return PureRef<TAttachmentTestDocument>(document->AsObject<TAttachmentTestDocument>());
}
