/*
 * Builds NEMPRI documents of the 2017 kind from XML text and works a form's page as a user would.
 * Text from NempriCompleteForm, wrapped by NempriFile, goes through LoadNempriDocument into a
 * document, and TNempriTestPage shows one of its forms on a blank. Type, Tick and Row then act on
 * the blank's fields, Reports runs the page's checks, and Value reads the form's XML behind the
 * page. The documents share the one kind that NempriTestKind makes.
 */
#include "tests/kinds/social/nempri/NempriTestPage.h"

#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "foundation/xml/MsXml.h"

PureRef<TNempriKind2017> NempriTestKind()
{
    // Made on the first call and shared by later ones. The kinds are registered before the row is
    // looked up and the kind built from it.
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
    // A test that passes broken XML stops here, instead of going on with an empty document.
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("The test document is no XML."));
    PureRef<TNempriDocument2017> document = PureNew<TNempriDocument2017>(NempriTestKind().get());
    document->LoadXml(xml);
    return document;
}

QString NempriCompleteForm(const QString& rows, const QString& benefit, const QString& decision)
{
    // Without a decision number the whole element is left out, not written empty: "" puts nothing
    // at %3, "123" puts <cisloPotvrzeni>123</cisloPotvrzeni> there.
    const QString number =
        decision.isEmpty() ? QString() : QStringLiteral("<cisloPotvrzeni>%1</cisloPotvrzeni>").arg(decision);
    // The three texts are filled in by one arg call, so a percent mark inside the rows is not
    // taken for a place of its own. The arguments go by number, not by position: %2 and %3 stand
    // before %1 in the text.
    return QStringLiteral(
               "<datovaVeta><dokument><druhDavky>%2</druhDavky>%3<kodOSSZ>220</kodOSSZ><zahranicni>N</zahranicni>"
               "</dokument><zamestnani><nazevZamestnavatel>ACME</nazevZamestnavatel><VSZamestnavatel>77"
               "</VSZamestnavatel><zamestnanOd>2010-01-01</zamestnanOd><druhCinnosti>1</druhCinnosti></zamestnani>"
               "<pojistenec><prijmeni>Nováková</prijmeni><jmeno>Eva</jmeno><rodneCislo>8555051230</rodneCislo>"
               "</pojistenec><rozhodneObdobi>%1</rozhodneObdobi><prilohaStrana2><pracoval>N</pracoval>"
               "<pobiraDuchod>N</pobiraDuchod><jeStudentem>N</jeStudentem><spadaDoPrazdnin>N</spadaDoPrazdnin>"
               "<dobaVolnaPrvniZamestnani>N</dobaVolnaPrvniZamestnani><prevedenaNaJinouPraci>N"
               "</prevedenaNaJinouPraci><exekuce>N</exekuce><insolvence>N</insolvence></prilohaStrana2></datovaVeta>")
        .arg(rows, benefit, number);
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

TNempriTestPage::TNempriTestPage(PureRef<TNempriDocument2017> document, int form, PureRef<TNempriBlank2017> blank)
    : Document(std::move(document)), Blank(std::move(blank))
{
    RegisterNempriKinds();
    // The form counts from 0 in contents order; at() throws for a number the document has no form
    // for, a negative one included, as the cast makes it huge.
    Location = NempriForms(*Document).at(static_cast<std::size_t>(form));
    if (!Blank)
        Blank = PureNew<TNempriBlank2017>();
    Blank->ShowLocation(Location.get());
}

void TNempriTestPage::Type(const QString& field, const QString& text)
{
    auto& edit = Field<TBlankCustomEdit>(field);
    // The text is set first, then reported as edited and committed, so that the field goes through
    // the steps of typing and leaving it.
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
    // Pairs the name of a column with the text for it; the pointers refer to the arguments and
    // hold for this call.
    const std::pair<const char*, const QString*> cells[] = {{"KalendarniMesic", &month},
                                                            {"KalendarniRok", &year},
                                                            {"ZapocitatelnyPrijem", &income},
                                                            {"VylouceneDny", &days}};
    for (const auto& [name, text] : cells) {
        TBlankNumberEdit& edit = Blank->GetRowEdit(row, QLatin1String(name));
        edit.SetText(*text);
        // An empty text is edited and committed like any other, so "" also clears a cell filled
        // before.
        edit.WindowTextEdited();
        edit.CommitEdit();
    }
}

QStringList TNempriTestPage::Reports()
{
    TDocumentReportList reports;
    Blank->VerifyPage(reports, QString());
    QStringList texts;
    // Reports of a kind other than rkError come without a mark, so a test tells an error from a
    // milder report by the text alone.
    for (int i = 0; i < reports.GetCount(); ++i)
        texts << (reports.Items(i).Kind == rkError ? QStringLiteral("E: ") : QString()) + reports.Items(i).Text;
    return texts;
}

QString TNempriTestPage::Value(const QString& path) const
{
    // A missing node gives "(none)" and a node present but empty gives "", so a test can tell the
    // two apart.
    const TXmlNode node = Location->GetNode().SelectSingleNode(path);
    return node ? node.Text() : QStringLiteral("(none)");
}
