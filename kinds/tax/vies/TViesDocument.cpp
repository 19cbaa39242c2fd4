/*
 * Keeps the lines of an EU recapitulative statement sorted, numbered and totalled, and gives the
 * program the locations of its pages and lines. Line access goes through GetLineTable, which holds
 * one table manager for the current form element and replaces it when that element changes.
 * Loading sorts the lines by the numbers in the file and then renumbers them; a change clears
 * FNumbered, and saving numbers again only when it is clear. Locations are built anew on request,
 * from the document's down to a page's or a line's. Verification adds warnings that point at those
 * locations.
 */
#include "kinds/tax/vies/TViesDocument.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/text/DateTime.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/common/TXmlNodeHolder.h"
#include "kinds/tax/common/TaxInteger.h"
#include "kinds/tax/vies/ViesKinds.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

const QString FormPath = QStringLiteral("Pisemnost/DPHSHV");
const QString Line = QStringLiteral("VetaR");
const QString LinesCaption = QStringLiteral("Řádky hlášení");
const QString PageStep = QStringLiteral("Page");

// A missing or non-integer value counts 0.
qint64 IntegerOf(const TXmlNode& line, const QString& attribute)
{
    return ReadTaxInteger(line.GetAttribute(attribute)).value_or(0);
}

// Written only where it differs: a statement loaded or saved again is as a
// rule numbered already, and a write costs more than a read.
void WriteNumber(TXmlNode& line, const QString& attribute, int number)
{
    const QString text = QString::number(number);
    if (line.GetAttribute(attribute) != text)
        line.SetAttribute(attribute, text);
}

// Sums that a hostile file could drive past 64 bits stop at the limit.
qint64 Add(qint64 sum, qint64 value)
{
    // A sum can overflow only in the direction of the value added, so the value's sign picks the
    // limit: adding 5 to the maximum stays at the maximum, and adding -5 to the minimum stays at
    // the minimum.
    qint64 result = 0;
    if (qAddOverflow(sum, value, &result))
        return value > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return result;
}

// Line names no part, so its path is empty and the location means the whole line.
QString PartPath(TViesLinePart part)
{
    switch (part) {
    case TViesLinePart::StornoMark:
        return QStringLiteral("mrkKStorno");
    case TViesLinePart::MenuButton:
        return QStringLiteral("LineMenuButton");
    case TViesLinePart::Line:
        break;
    }
    return {};
}

} // namespace

void OrderViesRecords(TXmlNode form)
{
    if (!form)
        return;
    const QStringList order{QStringLiteral("VetaD"), QStringLiteral("VetaP"), Line, QStringLiteral("VetaS"),
                            QStringLiteral("Prilohy")};
    // A statement in order, as a rule, moves nothing: moving 10,000 lines
    // costs more than looking at them.
    // Records of other names stay before the statement's own.
    qsizetype reached = -1;
    bool ordered = true;
    for (TXmlNode child = form.FirstChild(); child && ordered; child = child.NextSibling()) {
        if (child.NodeType() != TXmlNodeType::Element)
            continue;
        const qsizetype rank = order.indexOf(child.NodeName());
        // Equal ranks pass, so repeated VetaR lines count as ordered. VetaD, VetaR, VetaP have
        // ranks 0, 2, 1 and fail at the last, since 1 is below 2. An unlisted name has rank -1 and
        // passes only while no listed record has been met.
        ordered = rank < 0 ? reached < 0 : rank >= reached;
        reached = std::max(reached, rank);
    }
    if (ordered)
        return;
    // Each group in turn moves to the end of the form, so after the last one the groups stand in
    // the listed order and unlisted records are left in front.
    for (const QString& record : order) {
        TXmlNodeHolderList group;
        group.Fill(form.SelectNodes(record));
        group.AppendTo(form);
    }
}

TViesDocument::TViesDocument(TKindFactory* kind, const TPureObjectClass* headerPageClass,
                             const TPureObjectClass* linesPageClass)
    : TMfdsDocument(kind), FHeaderPageClass(headerPageClass), FLinesPageClass(linesPageClass)
{
}

// The table manager is bound to one form element. When the document has another, or none, the old
// manager is let go and GetLineTable makes a new one at the next request.
void TViesDocument::DropStaleTable()
{
    const TXmlNode form = GetFormElement();
    if (form == FLineTableForm)
        return;
    FLineTable = nullptr;
    FLineTableForm = form;
}

// The reference holds only until the form element changes, so callers should ask again instead of
// keeping it.
YTableManager& TViesDocument::GetLineTable()
{
    DropStaleTable();
    if (!FLineTable)
        FLineTable = PureNew<TTableManager>(this, FLineTableForm, QString(), Line, LinesCaption,
                                            GetDocumentLocation()->GetFullPath().GetText(),
                                            FLinesPageClass, LinesPerPage, 1);
    return *FLineTable;
}

int TViesDocument::GetPageCount(bool atLeastOne)
{
    // Adding 39 before the division rounds up: 80 lines give 119 / 40 = 2 pages and 81 give 120 /
    // 40 = 3. No lines give 39 / 40 = 0, which atLeastOne raises to 1.
    const int pages = (GetLineCount() + LinesPerPage - 1) / LinesPerPage;
    return atLeastOne ? std::max(pages, 1) : pages;
}

bool TViesDocument::HasOtherSupplyCode(const QString& code)
{
    const int count = GetLineCount();
    for (int index = 0; index < count; ++index) {
        // Only the stored value is trimmed; the code passed in is compared as given, with case
        // respected.
        const QString value = GetLine(index).GetAttribute(QStringLiteral("k_pln_eu")).trimmed();
        if (!value.isEmpty() && value != code)
            return true;
    }
    return false;
}

PureRef<YLocation> TViesDocument::AppendLine()
{
    GetLineTable().AddLine();
    // The count is read after the addition, so count - 1 is the new line.
    return GetLineLocation(GetLineCount() - 1, TViesLinePart::StornoMark);
}

PureRef<YLocation> TViesDocument::InsertLineBefore(YLocation* location)
{
    // Taken before the insertion, because the new line takes over this index and the line the
    // location names moves down by one.
    const int index = FindLineIndex(location);
    GetLineTable().InsertLine(location);
    return GetLineLocation(index, TViesLinePart::StornoMark);
}

PureRef<YLocation> TViesDocument::DeleteLine(YLocation* location)
{
    return GetLineTable().DeleteLine(location);
}

// Writes into the form itself and does nothing without one. It works from the current order of the
// lines, so any sorting must come first.
void TViesDocument::NumberLines()
{
    const TXmlNode form = GetFormElement();
    if (!form)
        return;
    YTableManager& lines = GetLineTable();
    const int count = lines.GetLineCount();
    qint64 supplies = 0;
    qint64 value = 0;
    for (int index = 0; index < count; ++index) {
        TXmlNode line = lines.GetLine(index);
        // Both numbers start at 1: index 19 is page 1, row 20; index 20 is page 2, row 1; index 45
        // is page 3, row 6.
        WriteNumber(line, QStringLiteral("por_c_stran"), index / RowsPerAuthorityPage + 1);
        WriteNumber(line, QStringLiteral("c_rad"), index % RowsPerAuthorityPage + 1);
        supplies = Add(supplies, IntegerOf(line, QStringLiteral("pln_pocet")));
        value = Add(value, IntegerOf(line, QStringLiteral("pln_hodnota")));
    }
    // A statement without a header gets one here, so the totals have a place to go.
    TXmlNode header = XmlSelectNode(form, QStringLiteral("VetaD"), TXmlSelectMode::Create);
    header.SetAttribute(QStringLiteral("poc_radku"), QString::number(count));
    header.SetAttribute(QStringLiteral("poc_stran"), QString::number(GetPageCount(false)));
    header.SetAttribute(QStringLiteral("pln_poc_celk"), QString::number(supplies));
    header.SetAttribute(QStringLiteral("suma_pln"), QString::number(value));
    // Set last, once lines and header agree; PrepareForSave then skips the work until Changed or
    // LoadXml clears the flag.
    FNumbered = true;
}

PureRef<YLocation> TViesDocument::GetDocumentLocation()
{
    // A fresh object at each call, which lets GetHeaderPageLocation alter the result without
    // touching a location handed out earlier.
    PureRef<TLocation> location = PureNew<TLocation>(this);
    location->GetDocumentPath().Assign(RootLocation()->GetDocumentPath());
    location->SetPageClass(FHeaderPageClass);
    location->SetNode(GetFormElement());
    location->SetFlags(LocationHasChildren | LocationExpanded);
    location->SetCaption(Kind()->Title());
    return location;
}

PureRef<YLocation> TViesDocument::GetHeaderPageLocation()
{
    PureRef<YLocation> location = GetDocumentLocation();
    // The header page is a leaf, so it drops the children and expanded flags of the document's
    // location.
    location->SetFlags(0);
    TParametrizedPath page;
    page.SetText(PageStep);
    location->SetPagePath(page);
    location->SetCaption(QStringLiteral("Daňový subjekt"));
    location->SetHint(QStringLiteral("str. 1"));
    return location;
}

PureRef<YLocation> TViesDocument::GetLinesPageLocation(int lineIndex)
{
    // Called for its effect: it makes or replaces FLineTable, which is used directly below and
    // could otherwise be null or stale.
    GetLineTable();
    // A negative index falls on the first page. Index 40 gives page 1, captioned with 2 and hinted
    // "str. 3", because the header page is "str. 1".
    const int page = std::max(lineIndex, 0) / LinesPerPage;
    PureRef<YLocation> location = FLineTable->GetPageLocation(page, LinesCaption, false);
    // The page number joins the caption only when the lines need more than one page.
    location->SetCaption(GetLineCount() > LinesPerPage ? LinesCaption + u' ' + QString::number(page + 1)
                                                       : LinesCaption);
    location->SetHint(PureFormat(QStringLiteral("str. %d"), page + 2));
    return location;
}

PureRef<YLocation> TViesDocument::GetLineLocation(int lineIndex, TViesLinePart part)
{
    PureRef<YLocation> location = GetLineTable().GetLineLocation(lineIndex, PartPath(part));
    // A line carries the caption of its page, which is also what a warning about that line shows.
    location->SetCaption(GetLinesPageLocation(lineIndex)->GetCaption());
    return location;
}

void TViesDocument::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    if (!GetFormElement())
        return;
    const auto addLinesPages = [this, list](bool atLeastOne) {
        const int pages = GetPageCount(atLeastOne);
        for (int page = 0; page < pages; ++page)
            list->Add(GetLinesPageLocation(page * LinesPerPage).get());
    };
    // Verification wants a flat list and ignores the parent. A statement without lines contributes
    // no lines page here, while the tree below still shows an empty one.
    if (mode == lmVerification) {
        list->Add(GetHeaderPageLocation().get());
        addLinesPages(false);
        return;
    }
    // The tree has two levels: the root holds the document, and the document holds its pages.
    // Parents are recognised by the text of their full path, since locations are new objects each
    // time; any other parent gets nothing.
    const QString parentPath = parent->GetFullPath().GetText();
    if (parentPath == RootLocation()->GetFullPath().GetText()) {
        list->Add(GetDocumentLocation().get());
    } else if (parentPath == GetDocumentLocation()->GetFullPath().GetText()) {
        list->Add(GetHeaderPageLocation().get());
        addLinesPages(true);
    }
}

void TViesDocument::VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports)
{
    TMfdsDocument::VerifyDocument(location, pages, reports);
    // Each warning takes its caption from the location it points to.
    const auto warn = [&reports](const PureRef<YLocation>& at, const QString& text) {
        reports.Add(TDocumentReport::CreateMessage(rkWarning, at->GetCaption(), at, text));
    };
    const int count = GetLineCount();
    // With no line to point at, the warning goes to the first lines page, which can be located
    // even when empty.
    if (count == 0)
        warn(GetLinesPageLocation(0), QStringLiteral("Hlášení musí obsahovat alespoň jeden řádek."));
    // Cancelled lines are checked only when the form is "R"; other forms leave here.
    if (ReadFormValue(QStringLiteral("VetaD/@shvies_forma")) != u"R")
        return;
    for (int index = 0; index < count; ++index)
        if (GetLine(index).GetAttribute(QStringLiteral("k_storno")) == u"A")
            warn(GetLineLocation(index, TViesLinePart::Line),
                 QStringLiteral("Storno řádek je povolen pouze v Následném souhrnném hlášení."));
}

QString TViesDocument::GetOfficeName()
{
    // The kind decides the source of the name: Vies2010B uses the base class, the others look up
    // the office code in the dictionary.
    if (Kind()->Id() == Vies2010B)
        return TMfdsDocument::GetOfficeName();
    return MfdsDictionary().FormatEntry(QStringLiteral("ufoPredl2009"), ReadFormValue(QStringLiteral("VetaP/@c_ufo")),
                                        QString(), QStringLiteral("FÚ %1:s"));
}

QString TViesDocument::GetSubtitle()
{
    const QString subtitle = TMfdsDocument::GetSubtitle();
    if (ReadFormValue(QStringLiteral("VetaD/@shvies_forma")).trimmed() != u"N")
        return subtitle;
    return subtitle + QStringLiteral(" - ") + QStringLiteral("následné");
}

void TViesDocument::Changed(std::uint8_t flags)
{
    // The flag and the table are brought up to date before the base class runs, so code it calls
    // does not meet an old line count.
    FNumbered = false;
    DropStaleTable();
    if (FLineTable)
        FLineTable->Reset();
    TMfdsDocument::Changed(flags);
}

void TViesDocument::ValidateLocation(YLocation* location)
{
    TMfdsDocument::ValidateLocation(location);
    // Without a form element there are no lines for the location to follow, so the table is not
    // made.
    if (GetFormElement())
        GetLineTable().RelocateLocation(location);
}

void TViesDocument::PrepareForSave()
{
    TMfdsDocument::PrepareForSave();
    // What a change leaves behind; a statement saved as it was loaded is
    // numbered already.
    if (!FNumbered)
        NumberLines();
}

void TViesDocument::InitNew()
{
    TMfdsDocument::InitNew();
    // Records are created in the order VetaD, VetaP, VetaR, which is the order they must have in
    // the file. A new statement thus starts with one empty line.
    TXmlNode form = XmlSelectNode(Xml().AsNode(), FormPath, TXmlSelectMode::Create);
    TXmlNode header = XmlSelectNode(form, QStringLiteral("VetaD"), TXmlSelectMode::Create);
    header.SetAttribute(QStringLiteral("k_uladis"), QStringLiteral("DPH"));
    header.SetAttribute(QStringLiteral("dokument"), QStringLiteral("SHV"));
    header.SetAttribute(QStringLiteral("d_poddp"), FormatDateTime(QStringLiteral("dd.mm.yyyy"), Today()));
    XmlSelectNode(form, QStringLiteral("VetaP"), TXmlSelectMode::Create);
    XmlSelectNode(form, Line, TXmlSelectMode::Create);
    // Fills the new line's numbers and the header's totals at once. The Changed call that follows
    // clears the flag, so the first save numbers again.
    NumberLines();
    Changed(ChangeKeepsEdited);
}

// Needs both numbers somewhere among the lines; if either is missing throughout, the file's order
// stands.
void TViesDocument::SortLines()
{
    TXmlNode form = GetFormElement();
    if (!form || !form.SelectSingleNode(QStringLiteral("VetaR/@c_rad")) ||
        !form.SelectSingleNode(QStringLiteral("VetaR/@por_c_stran")))
        return;
    TXmlNodeHolderList lines;
    lines.Fill(form.SelectNodes(Line));
    // Page is compared before row, so page 1, row 20 comes before page 2, row 1. A line without
    // numbers counts as 0, 0 and goes to the front. The nodes are put back only when the sort
    // reports a change.
    if (lines.StableSortBy([](const TXmlNode& line) {
            return std::pair(IntegerOf(line, QStringLiteral("por_c_stran")), IntegerOf(line, QStringLiteral("c_rad")));
        }))
        lines.AppendTo(form);
}

void TViesDocument::LoadXml(const TXmlDocument& document)
{
    FNumbered = false;
    TMfdsDocument::LoadXml(document);
    // Must come before NumberLines, which overwrites the very numbers the sort reads.
    SortLines();
    // The sort may have moved nodes and loading may have replaced the form, so the table is
    // dropped or reset before NumberLines reads the lines through it.
    DropStaleTable();
    if (FLineTable)
        FLineTable->Reset();
    NumberLines();
}
