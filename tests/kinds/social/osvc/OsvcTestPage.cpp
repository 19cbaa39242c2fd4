/*
 * Builds the documents and pages of the three yearly forms that the tests work on. The year picks
 * the kind and the document class, and the page class then follows from the document's own Year(),
 * so the three agree. A test first makes a document, new or from text, and hands it to the page,
 * which shows the form at once. Typing and ticking make the page compute, and Text, Reports and
 * FormValue read the outcome.
 */
#include "tests/kinds/social/osvc/OsvcTestPage.h"

#include "filing/document/TBlankReport.h"
#include "filing/document/TDocumentReportList.h"
#include "formengine/TBlankMark.h"
#include "foundation/xml/MsXml.h"

#include <map>

namespace {

PureRef<TOsvcDocumentBase2005> MakeOverview(int year)
{
    RegisterOsvcKinds();
    // The raw pointer stays valid after the temporary reference is gone, because the static map in
    // OsvcTestKind keeps the kind. A year outside 2005 to 2007 throws std::out_of_range here and
    // never reaches the 2007 fallback.
    TKindFactory* kind = OsvcTestKind(year).get();
    if (year == 2005)
        return PureNew<TOsvcDocument2005>(kind);
    if (year == 2006)
        return PureNew<TOsvcDocument2006>(kind);
    return PureNew<TOsvcDocument2007>(kind);
}

} // namespace

PureRef<TKindFactory> OsvcTestKind(int year)
{
    // The rows run from the newest year to the oldest: row 0 is 2007, row 2 is 2005.
    static const std::map<int, PureRef<TKindFactory>> kinds{{2007, PureNew<TOsvcKind>(OsvcKindRows()[0])},
                                                            {2006, PureNew<TOsvcKind>(OsvcKindRows()[1])},
                                                            {2005, PureNew<TOsvcKind>(OsvcKindRows()[2])}};
    return kinds.at(year);
}

PureRef<TOsvcDocumentBase2005> NewOsvcOverview(int year)
{
    PureRef<TOsvcDocumentBase2005> overview = MakeOverview(year);
    overview->InitNew();
    return overview;
}

PureRef<TOsvcDocumentBase2005> LoadOsvcOverview(int year, const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("The test overview is no XML."));
    PureRef<TOsvcDocumentBase2005> overview = MakeOverview(year);
    overview->LoadXml(xml);
    return overview;
}

QString FormValue(const TOsvcDocumentBase2005& document, const QString& path)
{
    const TXmlNode node = XmlSelectNode(document.Xml().AsNode(), QStringLiteral("OSVC/prehledosvc/") + path,
                                        TXmlSelectMode::Find);
    // An element that is there but empty gives an empty string, so a test can tell it from a
    // missing one.
    return node ? node.Text() : QStringLiteral("(none)");
}

TOsvcTestPage::TOsvcTestPage(PureRef<TOsvcDocumentBase2005> overview) : Overview(std::move(overview))
{
    RegisterOsvcKinds();
    // Reads the member, since the parameter has already been moved from.
    if (Overview->Year() == u"2005")
        Blank = PureNew<TOsvcBlank2005>();
    else if (Overview->Year() == u"2006")
        Blank = PureNew<TOsvcBlank2006>();
    else
        Blank = PureNew<TOsvcBlank2007>();
    Blank->ShowLocation(Overview->FormLocation().get());
}

void TOsvcTestPage::Type(const QString& field, const QString& text)
{
    auto& edit = Field<TBlankCustomEdit>(field);
    edit.SetText(text);
    edit.WindowTextEdited();
    edit.CommitEdit();
}

void TOsvcTestPage::Tick(const QString& mark, bool checked)
{
    Field<TBlankMark>(mark).SetChecked(checked);
    Blank->Compute();
}

QString TOsvcTestPage::Text(const QString& field)
{
    // Plain and no-break spaces both go, so "12 345" reads "12345"; spaces between words are lost
    // too.
    return Field<TBlankCustomEdit>(field).Text().remove(u' ').remove(QChar(0xA0));
}

QStringList TOsvcTestPage::Reports()
{
    TDocumentReportList reports;
    Blank->VerifyPage(reports, QString());
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i) {
        const TDocumentReport& report = reports.Items(i);
        // Only the part of the page path after the last slash is kept, which is the control.
        texts << (report.Kind == rkError ? QStringLiteral("E: ") : QString()) +
                     report.Location()->GetPagePath().GetText().section(u'/', -1) + QStringLiteral(": ") + report.Text;
    }
    return texts;
}
