// The file attachments of a tax document over any XML, as another program
// may have written them: reading every attachment raises nothing, the name
// it would be shown or exported under is a plain file name (no folder part,
// no leading dot, no control character), only the offered types are shown,
// and deleting and adding renumber the list 1, 2, 3 ... with the added bytes
// reading back unchanged.

#include "FuzzSupport.h"
#include "filing/document/PageLocation.h"

#include "filing/attachments/AttachmentFileName.h"
#include "filing/attachments/TMfdsFileAttachmentManager.h"
#include "filing/mfds/TMfdsDocument.h"
#include "filing/mfds/TMfdsKind.h"

#include <QFileInfo>

namespace {

// Loads the input's XML into a minimal tax document and drives its attachment manager: a file is
// added, every attachment is read through its location, and the first one is deleted. The document
// subclass offers a single attachments page, and LineOf turns the location that Add returns into
// that of any other line. Adding comes first, so there is a location to copy from and a line to
// delete even when the XML brought no attachments. The kind is made once and shared by all inputs.
const PureRef<TKindFactory>& FuzzKind()
{
    static const PureRef<TKindFactory> kind = [] {
        TKindRow row;
        row.Id = QStringLiteral("MFDS_DPH_2025");
        return CreateRowKind(row);
    }();
    return kind;
}

class TFuzzAttachmentDocument : public TMfdsDocument
{
    PURE_CLASS(TFuzzAttachmentDocument, TMfdsDocument)
public:
    using TMfdsDocument::TMfdsDocument;

    void CollectLocations(TLocationListMode, YLocation* parent, YLocationList* list) override
    {
        // Only a parent without a node gets the page, so nothing is listed below the page itself,
        // nor for a document without a form element.
        if (parent->GetNode() || !GetFormElement())
            return;
        // Static, because the location is handed its address and may be used after this call
        // returns.
        static TPureObjectClass pageClass(QStringLiteral("TFuzzAttachmentBlank"), nullptr);
        list->Add(PageLocation(this, nullptr,
                               {.Node = GetFormElement(),
                                .PageClass = &pageClass,
                                .PagePath = QStringLiteral("PageFileAttachments"),
                                .DocumentPath = QStringLiteral("Root")})
                      .get());
    }
    QString GetFileAttachmentsPageMask() override
    {
        // Spells the same document path, page class and page path as the location in
        // CollectLocations; the names have to change together.
        return QStringLiteral("Root/TFuzzAttachmentBlank:*/PageFileAttachments");
    }
};

// Works on a copy, so the location passed in still points at its own line. The index counts from
// 0, while the stored numbers count from 1.
PureRef<YLocation> LineOf(const PureRef<YLocation>& anyLine, int index)
{
    PureRef<YLocation> line = anyLine->CopyLocation();
    line->GetPagePath().SetText(QStringLiteral("PageFileAttachments/Line:%1/edtNazev").arg(index));
    return line;
}

void CheckNumbers(YMfdsFileAttachmentManager& attachments)
{
    // The number is compared as text: the third item must hold exactly "3", so a missing value or
    // "03" fails.
    for (int i = 0; i < attachments.GetCount(); ++i)
        if (attachments.GetItem(i).GetAttribute(QStringLiteral("cislo")) != QString::number(i + 1))
            FuzzFailure("attachments are numbered from 1 in order", attachments.GetItem(i).Xml());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> parts = FuzzInputParts(FuzzInput(data, size));
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadBytes(parts.first()))
        return 0;
    const PureRef<TFuzzAttachmentDocument> document =
        PureNew<TFuzzAttachmentDocument>(FuzzKind().get());
    document->LoadXml(xml);
    if (!document->GetFormElement())
        return 0;
    const PureRef<YMfdsFileAttachmentManager> attachments = document->GetFileAttachmentManager();
    // With no second part, value(1) is an empty array, and an empty file is added and expected
    // back.
    const PureRef<YLocation> added = attachments->Add(QStringLiteral("fuzz.bin"), parts.value(1));
    const int count = attachments->GetCount();
    CheckNumbers(*attachments);
    for (int i = 0; i < count; ++i) {
        const TMfdsFileAttachment attachment = attachments->GetAttachment(LineOf(added, i).get());
        const QString name = SafeAttachmentFileName(attachment.FileName, attachment.Number);
        if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.') ||
            std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
            FuzzFailure("an attachment's file name is a plain name", attachment.FileName + u'\n' + name);
        // Checked one way only: an offered type need not be viewable. The suffix is lower-cased
        // first, so "a.PDF" is looked up as "pdf".
        if (IsViewableAttachment(name) &&
            !AttachmentFileTypes().contains(QFileInfo(name).suffix().toLower()))
            FuzzFailure("only the offered types are shown", name);
    }
    // The added file is expected at the end of the list, after those the XML brought.
    const TMfdsFileAttachment last = attachments->GetAttachment(LineOf(added, count - 1).get());
    if (last.Data->Bytes() != parts.value(1))
        FuzzFailure("added bytes read back unchanged");
    // Taking the first line makes every later one move up: of 1, 2, 3 the last two must become 1,
    // 2. If the added file was alone, the list ends empty.
    attachments->Delete(LineOf(added, 0).get());
    if (attachments->GetCount() != count - 1)
        FuzzFailure("deleting takes one attachment");
    CheckNumbers(*attachments);
    return 0;
}
