/*
 * Connects the text attachment's page to the tax document through the page's events. Loading
 * copies the document's text into the memo, saving writes the memo back, and verifying marks the
 * memo as mandatory. The delete button changes nothing itself but posts a command for the
 * attachment tools.
 */
#include "filing/editor/attachments/TGeneralAttachmentBlank.h"

#include "filing/editor/attachments/TMfdsAttachmentTools.h"
#include "filing/mfds/TMfdsDocument.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankContainer.h"
#include "formengine/TBlankMemo.h"
#include "foundation/text/PureFormat.h"

namespace {

// Throws instead of returning null, so a layout without the control fails while the page is bound
// and the handlers can use the memo unchecked.
template <class T>
T* Named(TBlankItem& parent, const QString& name)
{
    T* item = parent.findChild<T*>(name);
    if (!item)
        throw EPureError(PureFormat(QStringLiteral("The text attachment page has no %s."), {name}));
    return item;
}

} // namespace

void TGeneralAttachmentBlank::AfterConstruction()
{
    TBlank::AfterConstruction();
    // BindPage searches the box, so the base class's step comes first.
    BindPage();
}

// Looked up afresh on each call, so the handlers follow the current location's document.
TMfdsDocument& TGeneralAttachmentBlank::Document() const
{
    TDocument* document = CurrentLocation()->GetDocument();
    auto* tax = dynamic_cast<TMfdsDocument*>(document);
    if (!tax)
        throw EPureError(QStringLiteral("The text attachment page shows a tax document only."));
    return *tax;
}

void TGeneralAttachmentBlank::BindPage()
{
    TBlankPage* page = Named<TBlankPage>(Box(), GeneralAttachmentPageName);
    FMemo = Named<TBlankMemo>(*page, QStringLiteral("mmGeneralAttachment"));
    page->OnBeforeLoadData = [this](QObject*, const TXmlNode&, bool& process, TXmlNode&) {
        process = false;
        // The memo keeps its lines joined by a line feed.
        FMemo->SetText(Document().GetTextAttachment().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    };
    page->OnBeforeSaveData = [this](QObject*, const TXmlNode&, bool& process, TXmlNode&) {
        process = false;
        // False keeps the attachment even with an empty memo; removal passes true.
        Document().SetTextAttachment(FMemo->Text(), false);
    };
    page->OnBeforeVerifyData = [this](QObject*, bool&, TBlankReportList&) {
        FMemo->SetFilling(TFillingMode::fmMandatory, QStringLiteral("Příloha není vyplněna (pokud přílohu nechcete "
                                                                    "použít odstraňte ji z podání)."));
    };
    Named<TBlankButton>(*page, QStringLiteral("btnDeleteGeneralAttachment"))->OnClick = [this](QObject*) {
        PostToolsCommand(RemoveTextAttachmentCommand, SelectedLocation());
    };
}
