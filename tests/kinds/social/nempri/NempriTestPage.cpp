#include "tests/kinds/social/nempri/NempriTestPage.h"

#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "foundation/xml/MsXml.h"

PureRef<TNempriKind2017> NempriTestKind()
{
    static const PureRef<TNempriKind2017> kind = [] {
        RegisterNempriKinds();
        return PureNew<TNempriKind2017>(NempriKindRow(QStringLiteral("CSSZ_NEMPRI_2017")));
    }();
    return kind;
}

PureRef<TNempriDocument2017> NewNempriDocument()
{
    PureRef<TNempriDocument2017> document = PureNew<TNempriDocument2017>(NempriTestKind().get());
    document->InitNew();
    return document;
}

PureRef<TNempriDocument2017> LoadNempriDocument(const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("The test document is no XML."));
    PureRef<TNempriDocument2017> document = PureNew<TNempriDocument2017>(NempriTestKind().get());
    document->LoadXml(xml);
    return document;
}

QString NempriFile(const QString& forms)
{
    return QStringLiteral("<NEMPRI xmlns=\"%1\" version=\"2017.0\">%2</NEMPRI>").arg(NempriTestNamespace, forms);
}

std::vector<PureRef<YLocation>> NempriForms(TNempriDocument2017& document)
{
    std::vector<PureRef<YLocation>> forms;
    const PureRef<YLocationList> list = document.GetLocationList(lmContents, nullptr);
    for (int i = 0; i < list->GetCount(); ++i)
        forms.push_back(list->GetItem(i)->CopyLocation());
    return forms;
}

TNempriTestPage::TNempriTestPage(PureRef<TNempriDocument2017> document, int form) : Document(std::move(document))
{
    RegisterNempriKinds();
    Location = NempriForms(*Document).at(static_cast<std::size_t>(form));
    Blank = PureNew<TNempriBlank2017>();
    Blank->ShowLocation(Location.get());
}

void TNempriTestPage::Type(const QString& field, const QString& text)
{
    auto& edit = Field<TBlankCustomEdit>(field);
    edit.SetText(text);
    edit.WindowTextEdited();
    edit.CommitEdit();
}

void TNempriTestPage::Tick(const QString& mark)
{
    Field<TBlankMark>(mark).SetChecked(true);
}

void TNempriTestPage::Row(int row, const QString& month, const QString& year, const QString& income,
                          const QString& days)
{
    const std::pair<const char*, const QString*> cells[] = {{"KalendarniMesic", &month},
                                                            {"KalendarniRok", &year},
                                                            {"ZapocitatelnyPrijem", &income},
                                                            {"VylouceneDny", &days}};
    for (const auto& [name, text] : cells) {
        TBlankNumberEdit& edit = Blank->GetRowEdit(row, QLatin1String(name));
        edit.SetText(*text);
        edit.WindowTextEdited();
        edit.CommitEdit();
    }
}

QStringList TNempriTestPage::Reports()
{
    TDocumentReportList reports;
    Blank->VerifyPage(reports, QString());
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i)
        texts << (reports.Items(i).Kind == rkError ? QStringLiteral("E: ") : QString()) + reports.Items(i).Text;
    return texts;
}

QString TNempriTestPage::Value(const QString& path) const
{
    const TXmlNode node = Location->GetNode().SelectSingleNode(path);
    return node ? node.Text() : QStringLiteral("(none)");
}
