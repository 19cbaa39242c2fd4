/*
 * Builds VAT returns from maps of attributes and shows them on a page without widgets.
 * CleanDphReturn merges the changes into fixed records and DphRecordsText writes them as XML;
 * LoadDphDocument or LoadDphReturn parses that text into a document, and TDphPage keeps the
 * document together with the page ShowDphPage makes for it. Setup that fails to parse or makes the
 * wrong class throws with its own message, so it is not mistaken for a broken rule.
 */
#include "tests/kinds/tax/dph/DphTestPage.h"

#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/TBlankCustomEdit.h"
#include "foundation/xml/MsXml.h"

namespace {

void LoadRecords(TDphDocument& document, const QString& records)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.LoadXml(QStringLiteral("<Pisemnost><DPHDP3>") + records + QStringLiteral("</DPHDP3></Pisemnost>")))
        throw EXmlParseError(QStringLiteral("The test records make no document: ") + records);
    document.LoadXml(xml);
}

} // namespace

PureRef<TDphDocument2025> LoadDphDocument(const QString& records, PureRef<TKindFactory> kind)
{
    PureRef<TDphDocument2025> document = PureNew<TDphDocument2025>(kind.get());
    LoadRecords(*document, records);
    return document;
}

PureRef<TDphDocument> LoadDphReturn(const QString& records, const PureRef<TKindFactory>& kind)
{
    RegisterDphKinds();
    // The cast gives null when the kind makes a document of another class, which the next check
    // turns into an exception.
    PureRef<TDphDocument> document(dynamic_cast<TDphDocument*>(kind->CreateDocument().get()));
    if (!document)
        throw EPureError(QStringLiteral("The kind %1 makes no VAT return.").arg(kind->Id()));
    LoadRecords(*document, records);
    return document;
}

// Values are written as they are, without escaping, so they must not contain "<", "&" or a double
// quote. The maps are sorted, so records come out in name order too.
QString DphRecordsText(const TDphRecords& records)
{
    QString text;
    for (const auto& [record, attributes] : records) {
        text += u'<' + record;
        for (const auto& [name, value] : attributes)
            text += QStringLiteral(" %1=\"%2\"").arg(name, value);
        text += QStringLiteral("/>");
    }
    return text;
}

QString CleanDphReturn(const TDphRecords& changes)
{
    TDphRecords records{
        {"VetaD",
         {{"dapdph_forma", "B"}, {"mesic", "3"}, {"rok", "2025"}, {"typ_platce", "P"}, {"trans", "A"},
          {"c_okec", "620000"}, {"d_poddp", "15.4.2025"}}},
        {"VetaP",
         {{"c_ufo", "451"}, {"c_pracufo", "2001"}, {"dic", "25596641"}, {"typ_ds", "P"}, {"zkrobchjm", "Firma s.r.o."},
          {"naz_obce", "Praha"}, {"psc", "11000"}, {"opr_prijmeni", "Novák"}, {"opr_jmeno", "Jan"},
          {"opr_postaveni", "jednatel"}}},
    };
    // Removing an attribute that is not there does nothing. A record the clean return lacks, such
    // as Veta1, is created by the first change to it.
    for (const auto& [record, attributes] : changes)
        for (const auto& [name, value] : attributes)
            if (value == u"-")
                records[record].erase(name);
            else
                records[record][name] = value;
    return DphRecordsText(records);
}

QString DphValue(TDphDocument& document, const QString& path)
{
    const TXmlNode node = document.GetFormElement().SelectSingleNode(path);
    return node ? node.Text() : QStringLiteral("(none)");
}

PureRef<TDphBlank> ShowDphPage(TMfdsDocument& document)
{
    RegisterDphKinds();
    const PureRef<YLocation> location = document.GetLocationList(lmVerification, nullptr)->GetItem(0);
    PureRef<TDphBlank> page(dynamic_cast<TDphBlank*>(CreateBlank(location->GetPageClass()).get()));
    page->ShowLocation(location.get());
    return page;
}

// Document is declared before Page and so is set first; ShowDphPage must use the member, as the
// parameter has been moved from.
TDphPage::TDphPage(PureRef<TDphDocument> document) : Document(std::move(document)), Page(ShowDphPage(*Document)) {}

void TDphPage::Type(const QString& field, const QString& text)
{
    auto& edit = Field<TBlankCustomEdit>(field);
    edit.SetText(text);
    edit.CommitEdit();
    // No focus ever leaves the field here, so the handler is called by hand, after the text is
    // committed.
    if (edit.OnCompute)
        edit.OnCompute(&edit);
}

QStringList TDphPage::Reports()
{
    TDocumentReportList reports;
    Page->VerifyPage(reports, QString());
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i)
        texts << (reports.Items(i).Kind == rkError ? QStringLiteral("E: ") : QString()) + reports.Items(i).Text;
    return texts;
}
