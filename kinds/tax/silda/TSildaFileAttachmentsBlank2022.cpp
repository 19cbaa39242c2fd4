/*
 * Joins the page of file attachments to the document's attachment manager. The constructor finds
 * the page in the box and makes a controller for it; the handlers then let the controller show the
 * attachments after the page loads and store them after it saves.
 */
#include "kinds/tax/silda/TSildaFileAttachmentsBlank2022.h"

#include "filing/mfds/TMfdsDocument.h"
#include "formengine/TBlankContainer.h"

TSildaFileAttachmentsBlank2022::TSildaFileAttachmentsBlank2022()
    : TSildaFileAttachmentsBlank2022(QStringLiteral("TSildaFileAttachmentsBlank2022"))
{
}

TSildaFileAttachmentsBlank2022::TSildaFileAttachmentsBlank2022(QString layoutName) : FLayoutName(std::move(layoutName))
{
    auto* page = Box().findChild<TBlankPage*>(QStringLiteral("PageFileAttachments"));
    // A layout without this page is refused at once, because the controller made below works on
    // it.
    if (!page)
        throw EPureError(QStringLiteral("The file-attachments page has no PageFileAttachments."));
    FController = PureNew<TMfdsFileAttachmentController>(page);
}

YMfdsFileAttachmentManager* TSildaFileAttachmentsBlank2022::Attachments() const
{
    // Looked up at each event, since the current location can change. Without a tax document both
    // handlers do nothing.
    auto* document = CurrentLocation() ? dynamic_cast<TMfdsDocument*>(CurrentLocation()->GetDocument()) : nullptr;
    return document ? document->GetFileAttachmentManager().get() : nullptr;
}

void TSildaFileAttachmentsBlank2022::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("BlankBoxAfterLoadData", TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) {
                     if (YMfdsFileAttachmentManager* attachments = Attachments())
                         FController->ShowAttachments(attachments);
                 }));
    handlers.Add("BlankBoxAfterSaveData", TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) {
                     if (YMfdsFileAttachmentManager* attachments = Attachments())
                         FController->SaveAttachments(attachments);
                 }));
}
