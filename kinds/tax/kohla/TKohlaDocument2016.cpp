/*
 * Ties the statement's XML to its pages, line tables and computed totals. Table makes a manager
 * for a section on demand and binds it to the current form element; a manager reports changed
 * lines to Recompute, which passes the section on to TKohlaSums. The managers depend on the form
 * element and on the order of its records, so whatever replaces or moves records must go through
 * Changed or RenumberLines before the tables are used again. Saving fixes the order of the records
 * first and numbers the lines after that.
 */
#include "kinds/tax/kohla/TKohlaDocument2016.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/PageLocation.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/kohla/KohlaChecks.h"
#include "kinds/tax/kohla/KohlaMerge.h"
#include "kinds/tax/kohla/KohlaSums.h"
#include "kinds/tax/kohla/TKohlaHeaderBlank2016.h"

namespace {

// Has to equal the id of the 2024 row in KohlaKinds.cpp; otherwise GetFormVersion would treat that
// kind as the 2016 one and go by the date.
const QString Kind2024 = QStringLiteral("MFDS_KOHLA_2024");
const QString FormPath = QStringLiteral("Pisemnost/DPHKH1");
const QString KindOfStatementGroup = QStringLiteral("KohlaDruh");
const QString RegularStatement = QStringLiteral("B");
// The header and summary pages share this page path and the same node; their document paths, VetaP
// and VetaC, tell them apart.
const QString PageStep = QStringLiteral("Page");
const QString LineNumber = QStringLiteral("c_radku");

} // namespace

TKohlaDocument2016::TKohlaDocument2016(TKindFactory* kind) : TMfdsDocument(kind) {}

void TKohlaDocument2016::DropStaleTables()
{
    const TXmlNode form = GetFormElement();
    if (form == FTablesForm)
        return;
    // This releases the document's hold on the old managers, so a reference returned by Table must
    // not be kept across a change of the form element.
    FTables = {};
    FTablesForm = form;
}

YTableManager& TKohlaDocument2016::Table(TKohlaSection section)
{
    DropStaleTables();
    PureRef<TTableManager>& table = FTables[static_cast<std::size_t>(section)];
    if (!table) {
        const TKohlaSectionRow& row = KohlaSectionRow(section);
        // The manager calls this with itself as the cause, which is how Recompute learns which
        // section changed.
        const TPureNotifyMethod recompute(this, &TKohlaDocument2016::Recompute);
        table = PureNew<TTableManager>(this, FTablesForm, QString(), row.Record, row.Caption,
                                       GetDocumentLocation()->GetFullPath().GetText(),
                                       KohlaPageClass(row.PageClassName), row.LinesPerPage, 1, &recompute);
    }
    return *table;
}

PureRef<YLocation> TKohlaDocument2016::GetDocumentLocation()
{
    PureRef<TLocation> location = PureNew<TLocation>(this);
    location->GetDocumentPath().Assign(RootLocation()->GetDocumentPath());
    location->SetCaption(Kind()->Title());
    location->SetPageClass(PureClassOf<TKohlaHeaderBlank2016>());
    location->SetNode(GetFormElement());
    location->SetFlags(LocationHasChildren | LocationExpanded);
    return location;
}

PureRef<YLocation> TKohlaDocument2016::HeaderLocation(YLocation* parent)
{
    return PageLocation(this, parent,
                        {.Node = GetFormElement(),
                         .PageClass = PureClassOf<TKohlaHeaderBlank2016>(),
                         .Caption = QStringLiteral("Daňový subjekt"),
                         .PagePath = PageStep,
                         .DocumentPath = QStringLiteral("VetaP")});
}

PureRef<YLocation> TKohlaDocument2016::SummaryLocation(YLocation* parent)
{
    return PageLocation(this, parent,
                        {.Node = GetFormElement(),
                         .PageClass = KohlaPageClass(QStringLiteral("TKohlaSouhrnBlank2016")),
                         .Caption = QStringLiteral("Oddíly A5, B3, C"),
                         .PagePath = PageStep,
                         .DocumentPath = QStringLiteral("VetaC")});
}

int TKohlaDocument2016::GetFormVersion()
{
    if (Kind()->Id() == Kind2024)
        return 2;
    const TDateTime prepared = ReadFormDate(QStringLiteral("VetaD/@d_poddp"));
    // Zero stands for no valid date and must be tested first, as it would otherwise count as an
    // early one. 30.9.2019 gives 0, while 1.10.2019 and a missing date give 1.
    return prepared != 0 && prepared < EncodeDateTime(2019, 10, 1) ? 0 : 1;
}

bool TKohlaDocument2016::HasRapidAnswer()
{
    return !ReadFormValue(QStringLiteral("VetaD/@vyzva_odp")).isEmpty();
}

void TKohlaDocument2016::Recompute(YPureObject* cause)
{
    if (!GetFormElement())
        return;
    // -1 matches no section and differs from AllSections (-2), so a cause that is not recognised
    // brings in only the missing sums.
    int changedSection = -1;
    for (std::size_t i = 0; i < KohlaSectionCount; ++i)
        if (FTables[i] && cause == static_cast<YPureObject*>(FTables[i].get()))
            changedSection = static_cast<int>(i);
    bool all = false;
    if (const PureRef<YLocation> location = cause ? cause->TryAs<YLocation>() : nullptr)
        all = location->GetFullPath().GetText() == GetDocumentLocation()->GetFullPath().GetText();
    TKohlaSums(*this).Recompute(all ? TKohlaSums::AllSections : changedSection);
}

void TKohlaDocument2016::RenumberLines()
{
    // The number is an attribute of the line itself: written directly, not
    // through a path evaluated per line, since a section can hold thousands.
    for (const TKohlaSectionRow& row : KohlaSections()) {
        YTableManager& table = Table(row.Section);
        // Records may have been moved or replaced since the manager last read them, so it is reset
        // before the lines are counted. Numbers start at 1 in each section.
        table.Reset();
        const int count = table.GetLineCount();
        for (int index = 0; index < count; ++index)
            table.GetLine(index).SetAttribute(LineNumber, QString::number(index + 1));
    }
}

void TKohlaDocument2016::Merge(TKohlaDocument2016& other)
{
    MergeKohlaStatements(*this, other);
    // Changed must come first so that the managers see the merged lines. All sections are then
    // asked for, because sums already cached in VetaC would otherwise be kept without the new
    // lines. If the merge throws, neither step runs.
    Changed(0);
    Recompute(GetDocumentLocation().get());
}

void TKohlaDocument2016::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    if (!GetFormElement())
        return;
    const auto addAll = [list](const PureRef<YLocationList>& locations) {
        for (int i = 0; i < locations->GetCount(); ++i)
            list->Add(locations->GetItem(i).get());
    };
    // Any mode but lmContents gets a flat list of the pages in form order, and parent is not used.
    // With lmContents each call answers for one level below parent, which must not be null: the
    // root gives the document, the document gives the header, six tables and the summary, and a
    // table gives its pages of rows.
    if (mode != lmContents) {
        const PureRef<YLocation> document = GetDocumentLocation();
        list->Add(HeaderLocation(document.get()).get());
        for (const TKohlaSectionRow& row : KohlaSections())
            addAll(Table(row.Section).GetPageLocations(false, row.Caption));
        list->Add(SummaryLocation(document.get()).get());
        return;
    }
    const QString parentPath = parent->GetFullPath().GetText();
    if (parentPath == RootLocation()->GetFullPath().GetText()) {
        list->Add(GetDocumentLocation().get());
        return;
    }
    if (parentPath == GetDocumentLocation()->GetFullPath().GetText()) {
        list->Add(HeaderLocation(parent).get());
        for (const TKohlaSectionRow& row : KohlaSections())
            list->Add(Table(row.Section).GetTableLocation(false).get());
        list->Add(SummaryLocation(parent).get());
        return;
    }
    // The first page of rows stands at the table's own place: only the
    // table, which is marked as having pages, lists them.
    const int section = SectionOfTableLocation(parent);
    if (section >= 0 && (parent->GetFlags() & LocationHasChildren) != 0)
        addAll(Table(static_cast<TKohlaSection>(section)).GetPageLocations(true, QStringLiteral("řádky")));
}

int TKohlaDocument2016::SectionOfTableLocation(YLocation* location) const
{
    const QString path = location->GetDocumentPath().GetText();
    // The path must end in the whole step, such as "/TableVetaA1", so a location further below the
    // table does not match.
    for (const TKohlaSectionRow& row : KohlaSections())
        if (path.endsWith(QStringLiteral("/Table") + row.Record))
            return static_cast<int>(row.Section);
    return -1;
}

void TKohlaDocument2016::VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports)
{
    TMfdsDocument::VerifyDocument(location, pages, reports);
    TKohlaChecks(*this, reports).Run();
}

QString TKohlaDocument2016::GetSubtitle()
{
    const QString period = GetFormSubtitle();
    const QString kind = ReadFormValue(QStringLiteral("VetaD/@khdph_forma"));
    // The regular kind "B" and a kind the dictionary does not know both show the period alone. For
    // other kinds the text follows after " - ", or stands by itself when there is no period.
    if (kind == RegularStatement)
        return period;
    const TXmlDictionary& dictionary = MfdsDictionary();
    if (!dictionary.HasKey(KindOfStatementGroup, kind))
        return period;
    const QString text = dictionary.GetEntry(KindOfStatementGroup, kind).Value.remove(u' ');
    if (text.isEmpty())
        return period;
    return period.isEmpty() ? text : period + QStringLiteral(" - ") + text;
}

void TKohlaDocument2016::Changed(std::uint8_t flags)
{
    // Managers of a replaced form element are dropped first, so only those bound to the current
    // one are reset. Both happen before the base class handles the change.
    DropStaleTables();
    for (const PureRef<TTableManager>& table : FTables)
        if (table)
            table->Reset();
    TMfdsDocument::Changed(flags);
}

void TKohlaDocument2016::ValidateLocation(YLocation* location)
{
    TMfdsDocument::ValidateLocation(location);
    // Table creates the managers that do not exist yet, so the location is offered to all six
    // sections.
    for (const TKohlaSectionRow& row : KohlaSections())
        Table(row.Section).RelocateLocation(location);
}

void TKohlaDocument2016::PageDataSaved(YLocation* location)
{
    TMfdsDocument::PageDataSaved(location);
    // Changed lines are reported by their own manager, so the cached sums are kept here. The
    // totals still have to follow, since a page may have changed the amounts of A5 or B3, which
    // they read directly.
    Recompute(nullptr);
}

void TKohlaDocument2016::PrepareForSave()
{
    TMfdsDocument::PrepareForSave();
    const TXmlNode form = GetFormElement();
    if (!form)
        return;
    XmlSelectNode(form, QStringLiteral("VetaD/@k_uladis"), TXmlSelectMode::Create).SetText(QStringLiteral("DPH"));
    XmlSelectNode(form, QStringLiteral("VetaD/@dokument"), TXmlSelectMode::Create).SetText(QStringLiteral("KH1"));
    // Taking the records in list order brings the form into that order, including lines a merge
    // had added at the end. Renumbering has to wait until this is done.
    for (const QString& record : KohlaRecordOrder())
        AppendSelectedNodes(form, record);
    RenumberLines();
}

void TKohlaDocument2016::InitNew()
{
    TMfdsDocument::InitNew();
    // The form element is created before the date is written below it, and Changed comes last,
    // when the new form is in place and managers of an earlier one can be dropped.
    const TXmlNode form = XmlSelectNode(Xml().AsNode(), FormPath, TXmlSelectMode::Create);
    XmlSelectNode(form, QStringLiteral("VetaD/@d_poddp"), TXmlSelectMode::Create)
        .SetText(FormatDateTime(QStringLiteral("dd.mm.yyyy"), Today()));
    Changed(ChangeKeepsEdited);
}

void TKohlaDocument2016::LoadXml(const TXmlDocument& document)
{
    TMfdsDocument::LoadXml(document);
    // The c_radku values of the loaded file are overwritten with the position of each line. Going
    // through Table here also drops managers still bound to the previous form.
    RenumberLines();
}
