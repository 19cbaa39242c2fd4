/*
 * Makes premium reports for the tests, either new from the template or loaded from XML text, and
 * drives their pages through the same field calls the editor uses. A report needs a kind factory
 * first, which in turn needs the kinds registered, so the factory functions register before they
 * look up a row. The page wrappers then ask the report for a location, create the page class that
 * location names and show the location on it. Edits flow from a field through the page into the
 * report's XML, where a test reads them back by path or as verification texts.
 */
#include "tests/kinds/social/pvpoj/Pvpoj2025TestPage.h"

#include "filing/document/TDocumentReportList.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/TBlankMark.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "foundation/xml/MsXml.h"

#include <QCoreApplication>
#include <map>

namespace {

// The page stores and reloads itself through a posted message, as it does
// after a computing field's handler in the editor.
void DeliverPosted()
{
    // Runs everything queued for this thread at once; no event loop turns in a test, so without it
    // a following read would still see the state before the page's store and reload.
    QCoreApplication::sendPostedEvents();
}

// The page of the location's class, as the editor makes it.
template <class T>
PureRef<T> PageOf(YLocation& location)
{
    // Has to come before CreateBlank, which finds the page by its class. It runs again for each
    // page made here, so the registration must bear repetition.
    RegisterPvpojKinds();
    const PureRef<TBlank> page = CreateBlank(location.GetPageClass());
    // A page of another class gives null and ends in the exception below, not in a null reference
    // that fails later in the test. The local reference holds the page until the typed one is
    // made.
    T* typed = dynamic_cast<T*>(page.get());
    if (!typed)
        throw EPureError(QStringLiteral("The location shows no page of the premium report."));
    return PureRef<T>(typed);
}

template <class T, class U>
PureRef<T> CastReport(const PureRef<U>& made)
{
    T* typed = dynamic_cast<T*>(made.get());
    if (!typed)
        throw EPureError(QStringLiteral("The kind made no premium report with an employee list."));
    return PureRef<T>(typed);
}

} // namespace

PureRef<TKindFactory> Pvpoj2025Kind()
{
    RegisterPvpojKinds();
    // Made on the first call and kept for the whole run. Reports are handed only the raw pointer,
    // so the factory must outlive them.
    static const PureRef<TKindFactory> kind = PureNew<TPvpojKind>(PvpojKindRow(QStringLiteral("CSSZ_PVPOJ_2025")));
    return kind;
}

PureRef<TPvpojDocument2025> NewPvpoj2025Report()
{
    PureRef<TPvpojDocument2025> report = PureNew<TPvpojDocument2025>(Pvpoj2025Kind().get());
    // Only a new report is initialised; the loading functions fill theirs with LoadXml instead.
    report->InitNew();
    return report;
}

PureRef<TPvpojDocument2025> LoadPvpoj2025Report(const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    // LoadXml answers false for malformed text, and the throw comes before a report is made, so no
    // half-loaded report gets out.
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("The test report is no XML."));
    PureRef<TPvpojDocument2025> report = PureNew<TPvpojDocument2025>(Pvpoj2025Kind().get());
    report->LoadXml(xml);
    return report;
}

PureRef<TKindFactory> PvpojListKind(const QString& kindId)
{
    RegisterPvpojKinds();
    static std::map<QString, PureRef<TKindFactory>> kinds;
    // The subscript adds an empty slot for an unseen identifier, and the reference lets the
    // assignment below fill that slot in the map. Later calls with the same identifier get the
    // same factory.
    PureRef<TKindFactory>& kind = kinds[kindId];
    if (!kind)
        kind = PureNew<TPvpojKind>(PvpojKindRow(kindId));
    return kind;
}

PureRef<TPvpojDocument2025> NewPvpojListReport(const QString& kindId)
{
    // The row's maker decides the document class, so an identifier whose maker gives another class
    // ends in CastReport's exception.
    auto report = CastReport<TPvpojDocument2025>(PvpojKindRow(kindId).DocumentMaker(PvpojListKind(kindId).get()));
    report->InitNew();
    return report;
}

PureRef<TPvpojDocument2025> LoadPvpojListReport(const QString& kindId, const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("The test report is no XML."));
    auto report = CastReport<TPvpojDocument2025>(PvpojKindRow(kindId).DocumentMaker(PvpojListKind(kindId).get()));
    report->LoadXml(xml);
    return report;
}

QString Pvpoj2025Text(const QString& inner)
{
    // The inner text goes in as it stands, without escaping, so the caller passes finished markup.
    return QStringLiteral("<pvpoj><prehled verze=\"2025.0\">") + inner + QStringLiteral("</prehled></pvpoj>");
}

QString EmployeeLines(const QStringList& bases)
{
    QString text = QStringLiteral("<slevaZamestnanci>");
    // An empty base gives an employee element with no base element in it, not one with an empty
    // base. The list "100", "" thus makes two employees, and only the first has a base.
    for (const QString& base : bases)
        text += base.isEmpty() ? QStringLiteral("<zamestnanec/>")
                               : QStringLiteral("<zamestnanec><vymerovaciZaklad>%1</vymerovaciZaklad></zamestnanec>")
                                     .arg(base);
    return text + QStringLiteral("</slevaZamestnanci>");
}

QString Value2025(const TPvpojDocument2025& report, const QString& path)
{
    // The path may also name an attribute, such as "@verze". An element that is there but empty
    // gives an empty text, which keeps it apart from "(none)".
    const TXmlNode node = report.Xml().DocumentElement().SelectSingleNode(QStringLiteral("prehled/") + path);
    return node ? node.Text() : QStringLiteral("(none)");
}

QStringList ReportTexts(TBlank& page)
{
    TDocumentReportList reports;
    page.VerifyPage(reports, QString());
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i)
        texts << (reports.Items(i).Kind == rkError ? QStringLiteral("E: ") : QString()) + reports.Items(i).Text;
    return texts;
}

// Blank is built from the member Report, as the parameter has been moved from by then. This needs
// Report to stay declared before Blank in the struct.
TPvpoj2025MainPage::TPvpoj2025MainPage(PureRef<TPvpojDocument2025> report)
    : Report(std::move(report)), Blank(PageOf<TPvpojBlank2025>(*Report->CreateMainPageLocation()))
{
    Blank->ShowLocation(Report->CreateMainPageLocation().get());
}

void TPvpoj2025MainPage::Type(const QString& field, const QString& text)
{
    auto& edit = Field<TBlankCustomEdit>(field);
    // The order follows a user's edit: the text, the notice that it was edited, the commit, and
    // last the delivery of what the page posted in answer.
    edit.SetText(text);
    edit.WindowTextEdited();
    edit.CommitEdit();
    DeliverPosted();
}

void TPvpoj2025MainPage::Tick(const QString& mark)
{
    // Sets the state directly and delivers nothing posted; that waits for the next Type or Unlock.
    Field<TBlankMark>(mark).SetChecked(true);
}

void TPvpoj2025MainPage::Unlock(const QString& field)
{
    // This toggles, so a second call on the same field locks it again.
    Field<TBlankCustomEdit>(field).ToggleLocked();
    DeliverPosted();
}

void TPvpoj2025MainPage::FillRegular()
{
    Type(QStringLiteral("edtMesic"), QStringLiteral("3"));
    Type(QStringLiteral("edtRok"), QStringLiteral("2025"));
    // Neither the combos nor the mark flush the queue themselves, but a Type follows each of them,
    // so nothing they post is left waiting at the end.
    Field<TBlankDictionaryCombo>(QStringLiteral("cbxKodOssz")).SetKey(QStringLiteral("220"));
    Tick(QStringLiteral("mrkRadny"));
    Type(QStringLiteral("edtNazev"), QStringLiteral("Modrá louka s.r.o."));
    Type(QStringLiteral("edtVS"), QStringLiteral("1234567890"));
    Type(QStringLiteral("edtObec"), QStringLiteral("Benešov"));
    Type(QStringLiteral("edtPSC"), QStringLiteral("25601"));
    Field<TBlankDictionaryCombo>(QStringLiteral("cbxStat")).SetKey(QStringLiteral("CZ"));
    // The employee's premium typed next fits this base: 710 is 7.1 % of 10000.
    Type(QStringLiteral("edtZakladZamestnavateleA"), QStringLiteral("10000"));
    Type(QStringLiteral("edtPojistneZamestnance"), QStringLiteral("710"));
    Type(QStringLiteral("edtDatumVyplneni"), QStringLiteral("10.4.2025"));
}

TPvpoj2025EmployeePage::TPvpoj2025EmployeePage(PureRef<TPvpojDocument2025> report, int page)
    : Report(std::move(report))
{
    // The list must live until the constructor ends, as both the page's class and the shown
    // location are taken from it.
    const PureRef<YLocationList> pages =
        Report->GetTableManager().GetPageLocations(false, Report->ListPaths().EmployeesCaption);
    Blank = PageOf<TPvpojZamestnanciBlank2025>(*pages->GetItem(page));
    Blank->ShowLocation(pages->GetItem(page).get());
}

TBlankCustomEdit& TPvpoj2025EmployeePage::Cell(int line, const QString& field)
{
    return Blank->Cell(*Blank->Table().Lines().at(line), field);
}

void TPvpoj2025EmployeePage::Type(int line, const QString& field, const QString& text)
{
    // Unlike the main page's Type, this delivers no posted messages; whatever the page posts waits
    // until the queue is next flushed.
    TBlankCustomEdit& edit = Cell(line, field);
    edit.SetText(text);
    edit.WindowTextEdited();
    edit.CommitEdit();
}
