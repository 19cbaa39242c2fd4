#include "tests/kinds/tax/dph/DphTestPage.h"

#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "formengine/TBlankCustomEdit.h"
#include "foundation/xml/MsXml.h"

PureRef<TDphDocument2025> LoadDphDocument(const QString& records, PureRef<TKindFactory> kind)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.LoadXml(QStringLiteral("<Pisemnost><DPHDP3>") + records + QStringLiteral("</DPHDP3></Pisemnost>")))
        throw EXmlParseError(QStringLiteral("The test records make no document: ") + records);
    PureRef<TDphDocument2025> document = PureNew<TDphDocument2025>(kind.get());
    document->LoadXml(xml);
    return document;
}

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
    for (const auto& [record, attributes] : changes)
        for (const auto& [name, value] : attributes)
            if (value == u"-")
                records[record].erase(name);
            else
                records[record][name] = value;
    return DphRecordsText(records);
}

QString DphValue(TDphDocument2025& document, const QString& path)
{
    const TXmlNode node = document.GetFormElement().SelectSingleNode(path);
    return node ? node.Text() : QStringLiteral("(none)");
}

TDphPage::TDphPage(PureRef<TDphDocument2025> document) : Document(std::move(document))
{
    RegisterDphKinds();
    Page = PureNew<TDphBlank2025>();
    Page->ShowLocation(Document->GetLocationList(lmVerification, nullptr)->GetItem(0).get());
}

void TDphPage::Type(const QString& field, const QString& text)
{
    auto& edit = Field<TBlankCustomEdit>(field);
    edit.SetText(text);
    edit.CommitEdit();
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
