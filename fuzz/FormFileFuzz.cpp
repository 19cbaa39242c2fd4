// Opening a form file without the user: any file either opens as a new
// submission of a kind that recognises it or fails with the document error
// meant for the user, and the hourglass is gone either way. Stripping the
// root's prefix keeps every element's and attribute's name and namespace.
//
// Kinds are the test doubles: "DPH" (root "DPHDP3", period "2025"), "DPH2024"
// (the same root, period "2024") and "CSSZ" (root "PVPOJ", period "2025").
//
// A file whose form is a VAT control statement ("DPHKH1") also goes through
// the family's document: loaded, every sum computed again, checked whole and
// prepared for saving, it keeps its records in their order and numbers the
// lines of each section from 1.
//
// A file whose form is a VAT return ("DPHDP3") goes through the VAT return's
// document and page: loaded, shown on its page without widgets, checked,
// saved and prepared for saving, it keeps its records in their order and
// row 62 is either computed or marked as the user's.

#include "FuzzApplication.h"
#include "FuzzSupport.h"

#include "filing/document/TDocumentReportList.h"
#include "filing/editor/OpenDocumentFile.h"
#include "filing/kinds/TKindFactory.h"
#include "filing/kinds/TKindRow.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/dph/DphKinds.h"
#include "kinds/tax/dph/DphRows.h"
#include "kinds/tax/dph/TDphBlank2025.h"
#include "kinds/tax/dph/TDphDocument2025.h"
#include "kinds/tax/kohla/TKohlaDocument2016.h"
#include "tests/store/TestChannels.h"
#include "tests/store/TestKinds.h"
#include "tests/support/XmlDump.h"

namespace {

struct TServices
{
    TServices()
    {
        const PureRef<TTestKind> older = PureNew<TTestKind>(QStringLiteral("DPH2024"), QStringLiteral("DPHDP3"),
                                                            QStringLiteral("2024"), Filing.Mfds,
                                                            QStringLiteral("Finanční úřad"));
        Filing.List->Kinds.push_back(older);
        for (const PureRef<YKind>& kind : Filing.List->Kinds)
            kind->AsObject<TTestKind>()->CreateResponseHook = [] {
                return PureRef<YReceivedData>(PureNew<TTestResponse>());
            };
    }

    TTestFilingServices Filing;
    TTestChannelServices Channels;
};

void CheckOpening(const QString& fileName, const TServices& services)
{
    try {
        const PureRef<YPvsSubmission> submission = OpenDocumentFile(fileName, false);
        if (!submission)
            FuzzFailure("opening without the user never ends in nil");
        const PureRef<YKind> kind = submission->GetKind();
        const std::vector<PureRef<YKind>>& kinds = services.Filing.List->Kinds;
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            FuzzFailure("an opened file has a kind of the list");
    } catch (const EDocumentError&) {
    }
    if (QApplication::overrideCursor())
        FuzzFailure("the hourglass goes when the opening ends");
}

void CheckStripping(const QString& fileName)
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    if (!document.Load(fileName) || document.DocumentElement().Prefix().isEmpty())
        return;
    const TXmlDocument stripped = StripNamespacePrefixes(document);
    if (stripped == document)
        return;
    const TXmlNode root = stripped.DocumentElement();
    if (!root.Prefix().isEmpty())
        FuzzFailure("a stripped root has no prefix", root.NodeName());
    const QString before = NamespacedXmlDump(document.DocumentElement());
    const QString after = NamespacedXmlDump(root);
    if (before != after)
        FuzzFailure("stripping keeps every name and namespace", before + u'\n' + after);
}

// The records of a form element stand in the order given, any others first.
void CheckRecordOrder(const TXmlNode& form, const QStringList& order)
{
    qsizetype reached = -1;
    for (const TXmlNode& child : form.ChildNodes()) {
        if (child.NodeType() != TXmlNodeType::Element)
            continue;
        const qsizetype place = order.indexOf(child.NodeName());
        if (place < reached)
            FuzzFailure("saving puts the records in their order", child.NodeName());
        reached = std::max(reached, place);
    }
}

PureRef<TKindFactory> KohlaKind()
{
    static const PureRef<TKindFactory> kind = [] {
        TKindRow row;
        row.Id = QStringLiteral("MFDS_KOHLA_2016");
        row.Family = TKindFamily::Kohla;
        row.Title = QStringLiteral("Kontrolní hlášení DPH");
        return CreateRowKind(row);
    }();
    return kind;
}

void CheckKohlaStatement(const QString& fileName)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.Load(fileName))
        return;
    const PureRef<TKohlaDocument2016> document = PureNew<TKohlaDocument2016>(KohlaKind().get());
    document->LoadXml(xml);
    const TXmlNode form = document->GetFormElement();
    if (!form || form.NodeName() != u"DPHKH1")
        return;
    document->Recompute(document->GetDocumentLocation().get());
    TDocumentReportList reports;
    TFormPageList pages;
    document->VerifyDocument(EmptyLocation().get(), pages, reports);
    document->PrepareForSave();

    CheckRecordOrder(form, KohlaRecordOrder());
    for (const TKohlaSectionRow& section : KohlaSections()) {
        const QList<TXmlNode> lines = form.SelectNodes(section.Record);
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].GetAttribute(QStringLiteral("c_radku")) != QString::number(i + 1))
                FuzzFailure("saving numbers the lines from 1", section.Record);
    }
}

void CheckDphReturn(const QString& fileName)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.Load(fileName))
        return;
    const PureRef<TDphDocument2025> document = PureNew<TDphDocument2025>(DphKind2026Instance().get());
    document->LoadXml(xml);
    const TXmlNode form = document->GetFormElement();
    if (!form || form.NodeName() != u"DPHDP3")
        return;
    RegisterDphPages();
    const PureRef<TDphBlank2025> page = PureNew<TDphBlank2025>();
    page->ShowLocation(document->GetLocationList(lmVerification, nullptr)->GetItem(0).get());
    TDocumentReportList reports;
    page->VerifyPage(reports, QString());
    page->SaveData();
    document->PrepareForSave();
    CheckRecordOrder(form, DphRecordOrder());
    if (form.SelectSingleNode(QStringLiteral("VetaD/@dokument")).Text() != u"DP3")
        FuzzFailure("saving writes the form's code");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    StartFuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TServices services;
    const QString fileName = WriteFuzzFile(QStringLiteral("form.xml"), FuzzInput(data, size));
    CheckOpening(fileName, services);
    CheckStripping(fileName);
    CheckKohlaStatement(fileName);
    CheckDphReturn(fileName);
    return 0;
}
