/*
 * Keeps a road-tax return as one form element and derives the rest from it: the vehicle table, the
 * tree of pages, the totals and the order of records on saving. What differs between periods comes
 * from FPeriod and a few virtual methods, so older returns reuse this code. Changes and page saves
 * end in ComputeTotals, which reads the vehicles and writes the header record. The table is made
 * on demand and is tied to the form element it was made for, so code reaches it through
 * GetVehicleTable or calls DropStaleTable first.
 */
#include "kinds/tax/silda/TSildaDocument2022.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocationList.h"
#include "filing/editor/attachments/TGeneralAttachmentBlank.h"
#include "filing/kinds/TKindFactory.h"
#include "formengine/DecimalRounding.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/silda/TSildaFileAttachmentsBlank2022.h"
#include "kinds/tax/silda/TSildaHeaderBlank2022.h"
#include "kinds/tax/silda/TSildaSummaryBlank2022.h"
#include "kinds/tax/silda/TSildaVozidlaBlank2022.h"

namespace {

const QString Vehicle = QStringLiteral("VetaO");
const QString ReturnFormPath = QStringLiteral("VetaD/@dapdsl_forma");
const QString ReturnFormGroup = QStringLiteral("DruhDanovehoPriznani");
const QString PageStep = QStringLiteral("Page");

TSildaPeriod Period2022()
{
    return {QStringLiteral("Pisemnost/DSLDP3"),
            QStringLiteral("DP3"),
            PureClassOf<TSildaHeaderBlank2022>(),
            PureClassOf<TSildaVozidlaBlank2022>(),
            PureClassOf<TSildaSummaryBlank2022>(),
            PureClassOf<TSildaFileAttachmentsBlank2022>(),
            TSildaDocument2022::LinesPerPage,
            QStringLiteral("Údaje o vozidlech"),
            QStringLiteral("Údaje o dani silniční"),
            QStringLiteral("Oddíl Údaje o vozidlech neobsahuje žádný řádek."),
            {QStringLiteral("VetaD"), QStringLiteral("VetaP"), Vehicle, QStringLiteral("VetaR"),
             QStringLiteral("Prilohy")}};
}

// Collects the vehicles in document order, which is also the order of their line numbers. A null
// form gives an empty list, so callers can loop without a check of their own.
QList<TXmlNode> Vehicles(const TXmlNode& form)
{
    QList<TXmlNode> vehicles;
    if (!form)
        return vehicles;
    for (TXmlNode child = form.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element && child.NodeName() == Vehicle)
            vehicles.append(child);
    return vehicles;
}

} // namespace

TSildaDocument2022::TSildaDocument2022(TKindFactory* kind) : TSildaDocument2022(kind, Period2022()) {}

TSildaDocument2022::TSildaDocument2022(TKindFactory* kind, TSildaPeriod period)
    : TMfdsDocument(kind), FPeriod(std::move(period))
{
}

void TSildaDocument2022::DropStaleTable()
{
    // Compares the node itself, not its content: edits within the same form keep the table, while
    // a replaced DOM drops it. The new form is remembered here because GetVehicleTable builds the
    // next table from it.
    const TXmlNode form = GetFormElement();
    if (form == FVehicleTableForm)
        return;
    FVehicleTable = nullptr;
    FVehicleTableForm = form;
}

YTableManager& TSildaDocument2022::GetVehicleTable()
{
    DropStaleTable();
    // Made here rather than in the constructor, since VehiclesPageClass is virtual and a
    // descendant's answer can be had only once the object is complete.
    if (!FVehicleTable)
        FVehicleTable = PureNew<TTableManager>(this, FVehicleTableForm, QString(), Vehicle, FPeriod.VehiclesCaption,
                                               GetHeaderLocation()->GetFullPath().GetText(), VehiclesPageClass(),
                                               FPeriod.LinesPerPage, 1);
    return *FVehicleTable;
}

QString TSildaDocument2022::GetReturnForm() const
{
    return ReadFormValue(ReturnFormPath).trimmed();
}

// "E" is both supplementary and corrective, so this test and IsCorrective can hold together.
bool TSildaDocument2022::IsSupplementary() const
{
    const QString form = GetReturnForm();
    return form == u"D" || form == u"E";
}

bool TSildaDocument2022::IsCorrective() const
{
    const QString form = GetReturnForm();
    return form == u"O" || form == u"E";
}

void TSildaDocument2022::NumberVehicleLines()
{
    // Written directly, not through a path per line: a haulier's return holds
    // hundreds of vehicles.
    int number = 0;
    // Numbers start at 1 and overwrite what the lines held, so removed or moved vehicles leave no
    // gaps or duplicates.
    for (TXmlNode vehicle : Vehicles(GetFormElement()))
        vehicle.SetAttribute(QStringLiteral("c_rdapdsl2"), QString::number(++number));
}

TTaxAmount TSildaDocument2022::SumPartialTaxes() const
{
    TTaxAmount sum;
    for (const TXmlNode& vehicle : Vehicles(GetFormElement()))
        sum += TTaxAmount::Read(vehicle.GetAttribute(QStringLiteral("kc_dpovin")));
    return sum;
}

void TSildaDocument2022::ComputeTotals()
{
    if (!GetFormElement())
        return;
    // Rounded up on the exact sum, with no tolerance: a whole sum stays whole.
    const TTaxAmount partialTaxes = SumPartialTaxes();
    const std::optional<TDecimal> sum = partialTaxes.Explicit();
    // A sum of 1200.10 is written as 1201, and 1200.00 as 1200. With no number to write, an empty
    // optional goes in instead of a zero.
    WriteFormNumber(QStringLiteral("VetaD/@vysldan_po"),
                    sum ? std::optional(DecimalRound(*sum, 0, drRndPos, TDecimal())) : std::nullopt);
    // Stays empty for a return that is not supplementary, so the write at the end also clears a
    // difference left from an earlier choice of form.
    std::optional<TDecimal> difference;
    if (IsSupplementary()) {
        // Taken from the form rather than from the sum, so the difference uses the rounded total
        // or the one the user unlocked.
        const TTaxAmount tax = WrittenAmount(QStringLiteral("VetaD/@vysldan_po"), partialTaxes);
        const TTaxAmount known = TTaxAmount::Read(ReadFormValue(QStringLiteral("VetaD/@kc_poznpopo")));
        // A value that is no number settles nothing.
        if (!tax.IsNull() && !known.IsNull())
            difference = tax.Value() - known.Value();
    }
    WriteFormNumber(QStringLiteral("VetaD/@kc_rozdil"), difference);
}

TTaxAmount TSildaDocument2022::WrittenAmount(const QString& path, const TTaxAmount& computed) const
{
    const TTaxAmount stored = TTaxAmount::Read(ReadFormValue(path));
    // Example: one vehicle's tax is not a number, so the computed sum is null and the total was
    // removed. The attribute then reads as the default, and the null is returned in its place. If
    // the user unlocked the total and entered 900, the 900 is returned.
    return stored.IsDefault() && computed.IsNull() ? computed : stored;
}

PureRef<YLocation> TSildaDocument2022::FormPage(YLocation* parent, const TPureObjectClass* pageClass,
                                                const QString& caption, const QString& pagePath)
{
    PureRef<TLocation> location = PureNew<TLocation>(this);
    // The path starts from the parent's full path, so the parent must have its own page class and
    // page step set before it is passed in. Without a parent it starts from the root's document
    // path.
    location->GetDocumentPath().Assign(parent ? parent->GetFullPath() : RootLocation()->GetDocumentPath());
    location->SetPageClass(pageClass);
    // The location holds the form element of this moment, which is why the getters below make a
    // new location on every call instead of keeping one.
    location->SetNode(GetFormElement());
    location->SetCaption(caption);
    if (!pagePath.isEmpty())
        location->GetPagePath().SetText(pagePath);
    return location;
}

PureRef<YLocation> TSildaDocument2022::GetHeaderLocation()
{
    PureRef<YLocation> location = FormPage(nullptr, FPeriod.HeaderPage, Kind()->Title(), QString());
    location->SetFlags(LocationHasChildren | LocationExpanded);
    return location;
}

PureRef<YLocation> TSildaDocument2022::GetSubjectLocation()
{
    // Uses the header's page class again but hangs below the root: the subject is a page within
    // the header's blank, told from the header itself by the page step.
    return FormPage(RootLocation().get(), FPeriod.HeaderPage, QStringLiteral("Daňový subjekt"), PageStep);
}

PureRef<YLocation> TSildaDocument2022::GetTaxLocation()
{
    return FormPage(GetHeaderLocation().get(), FPeriod.SummaryPage, FPeriod.TaxCaption, PageStep);
}

PureRef<YLocation> TSildaDocument2022::GetFileAttachmentsLocation()
{
    return FormPage(GetHeaderLocation().get(), FPeriod.FileAttachmentsPage, QStringLiteral("Obecné přílohy"),
                    QStringLiteral("PageFileAttachments"));
}

PureRef<YLocation> TSildaDocument2022::GetTextAttachmentLocation()
{
    return FormPage(GetHeaderLocation().get(), PureClassOf<TGeneralAttachmentBlank>(),
                    QStringLiteral("Textová příloha"), GeneralAttachmentPageName);
}

QString TSildaDocument2022::GetFileAttachmentsPageMask()
{
    // Class names come from the period, so the mask follows the pages of an older return without
    // an override.
    return QStringLiteral("Root/%1:*/%2:*/PageFileAttachments")
        .arg(FPeriod.HeaderPage->Name(), FPeriod.FileAttachmentsPage->Name());
}

// The order of the calls is the order of the pages in the list: subject, vehicles, tax, text
// attachment, file attachments. The text attachment is listed only when the document has one.
void TSildaDocument2022::AddPages(YLocationList* list, bool withRanges, bool withFileAttachments)
{
    list->Add(GetSubjectLocation().get());
    const PureRef<YLocationList> pages = GetVehicleTable().GetPageLocations(withRanges, FPeriod.VehiclesCaption);
    for (int i = 0; i < pages->GetCount(); ++i)
        list->Add(pages->GetItem(i).get());
    list->Add(GetTaxLocation().get());
    if (HasTextAttachment())
        list->Add(GetTextAttachmentLocation().get());
    if (withFileAttachments)
        list->Add(GetFileAttachmentsLocation().get());
}

void TSildaDocument2022::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    if (!GetFormElement())
        return;
    // Verification gets one flat list of pages and ignores parent. The other modes ask level by
    // level: the root yields the header, the header yields its pages, and any other parent yields
    // nothing.
    if (mode == lmVerification) {
        AddPages(list, false, true);
        return;
    }
    const QString parentPath = parent->GetFullPath().GetText();
    if (parentPath == RootLocation()->GetFullPath().GetText())
        list->Add(GetHeaderLocation().get());
    else if (parentPath == GetHeaderLocation()->GetFullPath().GetText())
        AddPages(list, true, mode != lmPrinting);
}

void TSildaDocument2022::VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports)
{
    TMfdsDocument::VerifyDocument(location, pages, reports);
    YTableManager& table = GetVehicleTable();
    if (table.GetLineCount() > 0)
        return;
    const PureRef<YLocationList> vehiclePages = table.GetPageLocations(false, FPeriod.VehiclesCaption);
    // The warning is attached to the first vehicle page, so this relies on the table giving a page
    // even when it has no lines.
    reports.Add(
        TDocumentReport::CreateMessage(rkWarning, QString(), vehiclePages->GetItem(0), FPeriod.NoVehicleMessage));
}

QString TSildaDocument2022::GetSubtitle()
{
    const QString period = TMfdsDocument::GetSubtitle();
    const QString form = GetReturnForm();
    // "B" adds nothing to the period. A code absent from the dictionary is treated the same way
    // further down, so an unknown form still gives a usable subtitle.
    if (form == u"B")
        return period;
    const TXmlDictionary& dictionary = MfdsDictionary();
    const QString text = dictionary.HasKey(ReturnFormGroup, form)
                             ? dictionary.GetEntry(ReturnFormGroup, form).Value.remove(u' ')
                             : QString();
    if (text.isEmpty())
        return period;
    return period.isEmpty() ? text : period + QStringLiteral(" - ") + text;
}

void TSildaDocument2022::Changed(std::uint8_t flags)
{
    // The stale table goes first, so that Reset reaches only a table of the current form. The
    // reset precedes the inherited handling, and the totals come last, computed from the changed
    // data.
    DropStaleTable();
    if (FVehicleTable)
        FVehicleTable->Reset();
    TMfdsDocument::Changed(flags);
    ComputeTotals();
}

void TSildaDocument2022::ValidateLocation(YLocation* location)
{
    TMfdsDocument::ValidateLocation(location);
    // Without a form element there are no vehicle pages to relocate to, and asking for the table
    // would build one over a null form.
    if (GetFormElement())
        GetVehicleTable().RelocateLocation(location);
}

void TSildaDocument2022::PageDataSaved(YLocation* location)
{
    TMfdsDocument::PageDataSaved(location);
    // Has to follow the inherited call, so that the sums are taken after its handling of the saved
    // page.
    ComputeTotals();
}

void TSildaDocument2022::PrepareForSave()
{
    TMfdsDocument::PrepareForSave();
    TXmlNode form = GetFormElement();
    if (!form)
        return;
    TXmlNode header = XmlSelectNode(form, QStringLiteral("VetaD"), TXmlSelectMode::Create);
    header.SetAttribute(QStringLiteral("k_uladis"), QStringLiteral("DSL"));
    header.SetAttribute(QStringLiteral("dokument"), FPeriod.DocumentCode);
    header.RemoveAttribute(QStringLiteral("poc_pril"));
    // Appends the records group by group in the period's order, so after the last name the groups
    // stand in that order at the end of the form. A record name missing from RecordOrder would be
    // left ahead of them.
    for (const QString& record : FPeriod.RecordOrder)
        AppendSelectedNodes(form, record);
    // Numbered after the reordering, so the numbers match the sequence in the saved file.
    NumberVehicleLines();
    const QString year = header.GetAttribute(QStringLiteral("rok"));
    // The year is kept once in the header and copied to each vehicle here, so a year changed
    // during editing reaches all lines on saving.
    for (TXmlNode vehicle : Vehicles(form))
        vehicle.SetAttribute(QStringLiteral("rok"), year);
}

void TSildaDocument2022::InitNew()
{
    TMfdsDocument::InitNew();
    TXmlNode form = XmlSelectNode(Xml().AsNode(), FPeriod.Form, TXmlSelectMode::Create);
    // A new return starts with one vehicle element, so its table has a line to show. Changed comes
    // after it, to drop a table of the previous form and compute the totals on the finished
    // structure.
    XmlCreateElement(form, Vehicle, true);
    Changed(ChangeKeepsEdited);
}

void TSildaDocument2022::LoadXml(const TXmlDocument& document)
{
    TMfdsDocument::LoadXml(document);
    // Numbers in the loaded file are replaced by the position of each line.
    NumberVehicleLines();
}
