// The attached files of a self-employed overview over any XML, as another
// program may have written them: reading every attachment raises nothing,
// bytes come back only from valid Base64 and then as many as its length and
// padding promise, the document's total counts those sizes, and an added file
// reads back unchanged and goes again with its deletion.

#include "FuzzSupport.h"

#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/osvc/Base64Size.h"
#include "kinds/social/osvc/OsvcKinds.h"
#include "kinds/social/osvc/TOsvcDocument2005.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const PureRef<TKindFactory> kind = PureNew<TOsvcKind>(OsvcKindRows().front());
    const QList<QByteArray> parts = FuzzInputParts(FuzzInput(data, size));
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadBytes(parts.first()))
        return 0;
    const PureRef<TOsvcDocument2007> overview = PureNew<TOsvcDocument2007>(kind.get());
    overview->LoadXml(xml);
    if (!overview->Xml().DocumentElement())
        return 0;
    const PureRef<TLocation> location = overview->FormLocation();
    if (!location->GetNode())
        return 0;
    YLocation* const form = location.get();
    const int count = overview->GetCount(form);
    std::int64_t total = 0;
    for (int i = 0; i < count; ++i) {
        (void)overview->GetFileName(form, i);
        const QByteArray bytes = overview->GetData(form, i);
        const std::int64_t promised =
            DecodedBase64Size(form->GetNode().SelectNodes(QStringLiteral("pri/img"))[i].GetAttribute(QStringLiteral("base64data")));
        if (overview->HasReadableData(form, i) ? bytes.size() != promised : !bytes.isEmpty())
            FuzzFailure("bytes come only from valid Base64, as many as it promises");
        total += std::max<std::int64_t>(0, promised);
    }
    if (overview->AttachmentsTotal(form) != total)
        FuzzFailure("the total counts the promised sizes");
    TDocumentReportList reports;
    TFormPageList pages;
    overview->VerifyDocument(EmptyLocation().get(), pages, reports);
    const int index = overview->Add(form);
    overview->SetFileName(form, index, QString::fromUtf8(parts.value(2)));
    overview->SetData(form, index, parts.value(1));
    if (index != count || overview->GetData(form, index) != parts.value(1))
        FuzzFailure("an added file reads back unchanged");
    overview->Delete(form, index);
    if (overview->GetCount(form) != count)
        FuzzFailure("deleting takes the added file again");
    overview->PrepareForSave();
    return 0;
}
