/*
 * Serves a statement's two record lists, sections B and C, through tables that are made when first
 * asked for and bound to the form element of that moment. The location tree, the checks and the
 * row numbers are all worked out from these tables. Because a table keeps rows it has read, code
 * that replaces, moves or adds records has to reset the tables before it reads them again. Saving
 * therefore runs in a fixed order: fixed attributes, removal of totals, ordering of records,
 * reset, numbering.
 */
#include "kinds/tax/vies/TViesDocument2020.h"

#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/text/DateTime.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/vies/TViesDocument.h"
#include "kinds/tax/vies/TViesOddilBlanks2020.h"
#include "kinds/tax/vies/TViesSubjektBlank2020.h"

#include <QHash>
#include <array>

namespace {

const QString FormPath = QStringLiteral("Pisemnost/DPHSHV");
const QString SectionBRecord = QStringLiteral("VetaR");
const QString SectionCRecord = QStringLiteral("VetaS");
const QString SectionBCaption = QStringLiteral("Souhrnné hlášení");
const QString SectionCCaption = QStringLiteral("Call-off stock");
const QString FollowUp = QStringLiteral("N");

// Written only where it differs: a statement loaded or saved again is as a
// rule numbered already, and a write costs more than a read.
void WriteNumber(TXmlNode line, const QString& attribute, qint64 number)
{
    const QString text = QString::number(number);
    if (line.GetAttribute(attribute) != text)
        line.SetAttribute(attribute, text);
}

// Empty when a value other than the storno mark is empty: such a row cannot
// repeat another.
QString DuplicateKey(const TXmlNode& row)
{
    // The storno mark has to stay first, since the loop below knows the one value that may be
    // empty by its place in this array.
    static const std::array<QString, 4> attributes{QStringLiteral("k_storno"), QStringLiteral("k_stat"),
                                                   QStringLiteral("c_vat"), QStringLiteral("k_pln_eu")};
    QStringList parts;
    for (const QString& attribute : attributes) {
        const QString value = row.GetAttribute(attribute).trimmed();
        if (value.isEmpty()) {
            // A plain row is keyed by three values and a storno row by four, as in DE|123456789|0
            // and A|DE|123456789|0. The two keys differ, so a storno row does not count as a
            // repeat of the plain row with the same values.
            if (attribute == attributes[0])
                continue;
            return {};
        }
        parts << value;
    }
    return parts.join(u'|');
}

} // namespace

TViesDocument2020::TViesDocument2020(TKindFactory* kind) : TMfdsDocument(kind) {}

void TViesDocument2020::DropStaleTables()
{
    const TXmlNode form = GetFormElement();
    // While the form element is the same, the tables stay and references handed out earlier remain
    // usable. A new element drops both, so a reference from GetSectionBTable or GetSectionCTable
    // must not be kept across a load.
    if (form == FTablesForm)
        return;
    FSectionB = nullptr;
    FSectionC = nullptr;
    FTablesForm = form;
}

TTableManager& TViesDocument2020::Table(PureRef<TTableManager>& table, const QString& record, const QString& caption,
                                        const TPureObjectClass* pageClass)
{
    // This has to come before the null test. The table parameter refers to FSectionB or FSectionC
    // itself, which this call may clear, and FTablesForm, given to the new table below, is brought
    // up to date here.
    DropStaleTables();
    if (!table)
        table = PureNew<TTableManager>(this, FTablesForm, QString(), record, caption,
                                       GetMainLocation()->GetFullPath().GetText(), pageClass, LinesPerPage, 1);
    return *table;
}

YTableManager& TViesDocument2020::GetSectionBTable()
{
    return Table(FSectionB, SectionBRecord, SectionBCaption, PureClassOf<TViesOddilBBlank2020>());
}

YTableManager& TViesDocument2020::GetSectionCTable()
{
    return Table(FSectionC, SectionCRecord, SectionCCaption, PureClassOf<TViesOddilCBlank2020>());
}

PureRef<YLocation> TViesDocument2020::GetMainLocation()
{
    // Each call builds a new location, so a caller may alter the result, as GetSubjectLocation
    // does, without touching another caller's.
    PureRef<TLocation> location = PureNew<TLocation>(this);
    location->GetDocumentPath().Assign(RootLocation()->GetDocumentPath());
    location->SetPageClass(PureClassOf<TViesSubjektBlank2020>());
    location->SetNode(GetFormElement());
    location->SetFlags(LocationHasChildren | LocationExpanded);
    location->SetCaption(Kind()->Title());
    return location;
}

PureRef<YLocation> TViesDocument2020::GetSubjectLocation()
{
    PureRef<YLocation> location = GetMainLocation();
    // Takes away the child and expanded flags set by GetMainLocation, for this entry is a leaf.
    // The page path set below is what tells it apart from the main location, whose document path
    // and node it shares.
    location->SetFlags(0);
    TParametrizedPath page;
    page.SetText(QStringLiteral("Page"));
    location->SetPagePath(page);
    location->SetCaption(QStringLiteral("Daňový subjekt"));
    return location;
}

bool TViesDocument2020::HasOtherSupplyCode(const QString& code)
{
    YTableManager& rows = GetSectionBTable();
    const int count = rows.GetLineCount();
    for (int index = 0; index < count; ++index) {
        // Only the row's value is trimmed, so code must come without blanks. With code 3, rows
        // holding "3", " 3 " or nothing give false, and a single row with "0" gives true.
        const QString value = rows.GetLine(index).GetAttribute(QStringLiteral("k_pln_eu")).trimmed();
        if (!value.isEmpty() && value != code)
            return true;
    }
    return false;
}

void TViesDocument2020::SetFixedAttributes()
{
    // The path is followed from the document node in Create mode, not from GetFormElement, because
    // InitNew calls this method before it asks for the form element.
    TXmlNode form = XmlSelectNode(Xml().AsNode(), FormPath, TXmlSelectMode::Create);
    TXmlNode header = XmlSelectNode(form, QStringLiteral("VetaD"), TXmlSelectMode::Create);
    header.SetAttribute(QStringLiteral("k_uladis"), QStringLiteral("DPH"));
    header.SetAttribute(QStringLiteral("dokument"), QStringLiteral("SHV"));
}

void TViesDocument2020::OrderRecords()
{
    OrderViesRecords(GetFormElement());
}

void TViesDocument2020::NumberRows()
{
    if (!GetFormElement())
        return;
    YTableManager& sectionB = GetSectionBTable();
    const qint64 count = sectionB.GetLineCount();
    for (qint64 index = 0; index < count; ++index) {
        const TXmlNode row = sectionB.GetLine(static_cast<int>(index));
        // The index counts from zero and both numbers from one. Index 19 becomes row 20 of page 1,
        // index 20 becomes row 1 of page 2, and index 45 becomes row 6 of page 3.
        WriteNumber(row, QStringLiteral("c_rad"), index % RowsPerAuthorityPage + 1);
        WriteNumber(row, QStringLiteral("por_c_stran"), index / RowsPerAuthorityPage + 1);
    }
    // Section C is not divided into the authority's pages: its c_rad starts at 1 and por_c_stran
    // is not written.
    GetSectionCTable().Renumber(QStringLiteral("@c_rad"), 1);
}

void TViesDocument2020::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    if (!GetFormElement())
        return;
    const auto addAll = [list](const PureRef<YLocationList>& locations) {
        for (int i = 0; i < locations->GetCount(); ++i)
            list->Add(locations->GetItem(i).get());
    };
    // Verification gets one flat list of pages, whatever the parent is. In the other modes each
    // call adds just the level below parent: root, main location, then the subject page and both
    // tables, then a table's pages.
    if (mode == lmVerification) {
        list->Add(GetSubjectLocation().get());
        addAll(GetSectionBTable().GetPageLocations(false, SectionBCaption));
        addAll(GetSectionCTable().GetPageLocations(false, SectionCCaption));
        return;
    }
    if (RootLocation()->Equals(parent)) {
        list->Add(GetMainLocation().get());
        return;
    }
    if (GetMainLocation()->Equals(parent)) {
        list->Add(GetSubjectLocation().get());
        list->Add(GetSectionBTable().GetTableLocation(true).get());
        list->Add(GetSectionCTable().GetTableLocation(true).get());
        return;
    }
    // A table of one page is that page and has no children.
    for (YTableManager* table : {&GetSectionBTable(), &GetSectionCTable()}) {
        const PureRef<YLocation> tableLocation = table->GetTableLocation(false);
        if ((tableLocation->GetFlags() & LocationHasChildren) && tableLocation->Equals(parent))
            addAll(table->GetPageLocations(true, QStringLiteral("řádky")));
    }
}

void TViesDocument2020::CheckNotEmpty(TDocumentReportList& reports)
{
    // One row in either section is enough. The report carries no location, as there is no row to
    // point to.
    if (GetSectionBTable().GetLineCount() > 0 || GetSectionCTable().GetLineCount() > 0)
        return;
    reports.Add(TDocumentReport::CreateMessage(
        rkWarning, QString(), nullptr,
        QStringLiteral("Formulář musí obsahovat alespoň jeden řádek souhrnného hlášení (Oddíl B) nebo hlášení "
                       "Call-off stock (Oddíl C).")));
}

void TViesDocument2020::CheckStornoRows(TDocumentReportList& reports)
{
    // For a statement of another form, a follow-up (N) included, the method ends here without
    // reading the rows.
    if (ReadFormValue(QStringLiteral("VetaD/@shvies_forma")) != u"R")
        return;
    YTableManager& rows = GetSectionBTable();
    const int count = rows.GetLineCount();
    for (int index = 0; index < count; ++index)
        if (rows.GetLine(index).GetAttribute(QStringLiteral("k_storno")) == u"A")
            reports.Add(TDocumentReport::CreateMessage(
                rkWarning, rows.GetCaption(), rows.GetLineLocation(index, QString()),
                QStringLiteral("Storno řádek je povolen pouze v Následném souhrnném hlášení.")));
}

void TViesDocument2020::CheckDuplicateRows(TDocumentReportList& reports)
{
    YTableManager& rows = GetSectionBTable();
    const int count = rows.GetLineCount();
    QHash<QString, int> latest;
    latest.reserve(count);
    for (int index = 0; index < count; ++index) {
        const QString key = DuplicateKey(rows.GetLine(index));
        if (key.isEmpty())
            continue;
        // The hash holds the latest row of each key. If rows 1, 4 and 6 share a key, row 4 is
        // reported against row 1 and row 6 against row 4, so three equal rows give two reports.
        const auto seen = latest.find(key);
        if (seen != latest.end()) {
            reports.Add(TDocumentReport::CreateMessage(
                rkWarning, rows.GetCaption(), rows.GetLineLocation(index, QString()),
                PureFormat(QStringLiteral("Nepřípustná duplicita (řádek %d má položky %s vyplněny stejně jako řádek %d)."),
                           index + 1, QStringLiteral("Kód země, DIČ pořizovatele zboží, Kód plnění i Storno"),
                           *seen + 1)));
            *seen = index;
        } else {
            latest.insert(key, index);
        }
    }
}

void TViesDocument2020::VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports)
{
    // The base class reports first. The three checks that follow look at the whole statement,
    // whichever location was passed in.
    TMfdsDocument::VerifyDocument(location, pages, reports);
    if (!GetFormElement())
        return;
    CheckNotEmpty(reports);
    CheckStornoRows(reports);
    CheckDuplicateRows(reports);
}

QString TViesDocument2020::GetSubtitle()
{
    const QString subtitle = TMfdsDocument::GetSubtitle();
    if (ReadFormValue(QStringLiteral("VetaD/@shvies_forma")).trimmed() != FollowUp)
        return subtitle;
    const QString text = QStringLiteral("následné");
    // When the base subtitle is empty the word stands alone, so the text does not begin with a
    // dash.
    return subtitle.isEmpty() ? text : subtitle + QStringLiteral(" - ") + text;
}

void TViesDocument2020::Changed(std::uint8_t flags)
{
    // Tables of a replaced form are dropped and the remaining ones reset before the base class is
    // called, so that anything it sets off reads the present records. A table not yet made needs
    // no reset.
    DropStaleTables();
    for (const PureRef<TTableManager>& table : {FSectionB, FSectionC})
        if (table)
            table->Reset();
    TMfdsDocument::Changed(flags);
}

void TViesDocument2020::ValidateLocation(YLocation* location)
{
    TMfdsDocument::ValidateLocation(location);
    if (!GetFormElement())
        return;
    // The location is offered to both tables without a test here of which section it belongs to.
    GetSectionBTable().RelocateLocation(location);
    GetSectionCTable().RelocateLocation(location);
}

void TViesDocument2020::PrepareForSave()
{
    TMfdsDocument::PrepareForSave();
    SetFixedAttributes();
    TXmlNode header = XmlSelectNode(GetFormElement(), QStringLiteral("VetaD"), TXmlSelectMode::Create);
    // A loaded statement that carries these four totals loses them at the next save.
    for (const char* total : {"pln_poc_celk", "poc_radku", "poc_stran", "suma_pln"})
        header.RemoveAttribute(QLatin1String(total));
    OrderRecords();
    // Moving the records leaves the tables' cached rows in the old order.
    for (const PureRef<TTableManager>& table : {FSectionB, FSectionC})
        if (table)
            table->Reset();
    // Numbers follow the position of a row, so they are written after the move and the reset.
    // Written earlier, they would tell the place a row had before it was ordered.
    NumberRows();
}

void TViesDocument2020::InitNew()
{
    TMfdsDocument::InitNew();
    SetFixedAttributes();
    TXmlNode form = GetFormElement();
    XmlSelectNode(form, QStringLiteral("VetaD"), TXmlSelectMode::Create)
        .SetAttribute(QStringLiteral("d_poddp"), FormatDateTime(QStringLiteral("dd.mm.yyyy"), Today()));
    XmlSelectNode(form, QStringLiteral("VetaP"), TXmlSelectMode::Create);
    // A new statement starts with one section B record. VetaD, VetaP and VetaR are created in the
    // same order that OrderRecords keeps.
    XmlCreateElement(form, SectionBRecord, true);
    // The records above were written straight into the XML, so the tables have to be told; Changed
    // resets any that exist.
    Changed(ChangeKeepsEdited);
}

void TViesDocument2020::LoadXml(const TXmlDocument& document)
{
    TMfdsDocument::LoadXml(document);
    DropStaleTables();
    // If the form element stayed the same, DropStaleTables kept the tables although the rows may
    // be others. They are reset so that NumberRows counts what was just loaded.
    for (const PureRef<TTableManager>& table : {FSectionB, FSectionC})
        if (table)
            table->Reset();
    NumberRows();
}
