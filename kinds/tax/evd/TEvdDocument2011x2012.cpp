/*
 * Keeps the lines of the extract as XML elements of the form and builds the editor's locations for
 * them: a root, the header page, the table pages and the text attachment if there is one. Line
 * work goes through one table manager, made on demand and dropped once the form element is
 * replaced. A line command changes the rows through it and returns the place to focus. Loading
 * sorts and renumbers the lines; saving fills in fixed header attributes, renumbers once more and
 * puts the records in order.
 */
#include "kinds/tax/evd/TEvdDocument2011x2012.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocationList.h"
#include "filing/editor/attachments/TGeneralAttachmentBlank.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/text/DateTime.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/common/TXmlNodeHolder.h"
#include "kinds/tax/common/TaxInteger.h"
#include "kinds/tax/evd/EvdKinds.h"
#include "kinds/tax/evd/TEvdHeaderBlank.h"
#include "kinds/tax/evd/TEvdTableBlank.h"

namespace {

const QString FormPath = QStringLiteral("Pisemnost/DPHEVD");
const QString Line = QStringLiteral("VetaE");
const QString LinesCaption = QStringLiteral("Řádky výpisu");
const QString PageStep = QStringLiteral("Page");

} // namespace

const TEvdVersion& EvdVersion2011()
{
    // The object is static because the kind rows keep its address.
    static const TEvdVersion version{PureClassOf<TEvdHeaderBlank2011x2012>(), PureClassOf<TEvdTableBlank2011>(),
                                     QStringLiteral("DUskutPl"), true, 0};
    return version;
}

const TEvdVersion& EvdVersion2012()
{
    static const TEvdVersion version{PureClassOf<TEvdHeaderBlank2011x2012>(), PureClassOf<TEvdTableBlank2012>(),
                                     QStringLiteral("edtDicDod"), true, 0};
    return version;
}

const TEvdVersion& EvdVersion2015()
{
    // The last value is added to the change flags while a line command runs; the two older
    // versions have 0 there and so pass the flags on unaltered.
    static const TEvdVersion version{PureClassOf<TEvdHeaderBlank2015>(), PureClassOf<TEvdTableBlank2015>(),
                                     QStringLiteral("edtDicDod"), false, ChangeKeepsEdited};
    return version;
}

TEvdDocument2011x2012::TEvdDocument2011x2012(TKindFactory* kind, const TEvdVersion& version)
    : TMfdsDocument(kind), FVersion(version)
{
}

void TEvdDocument2011x2012::DropStaleTable()
{
    const TXmlNode form = GetFormElement();
    // The table manager is bound to the form element it was built on. The same element keeps it;
    // another one drops it, and the next GetLineTable builds a new one.
    if (form == FLineTableForm)
        return;
    FLineTable = nullptr;
    FLineTableForm = form;
}

YTableManager& TEvdDocument2011x2012::GetLineTable()
{
    DropStaleTable();
    if (!FLineTable)
        FLineTable = PureNew<TTableManager>(this, FLineTableForm, QString(), Line, LinesCaption,
                                            GetRootLocation()->GetFullPath().GetText(), FVersion.TablePage,
                                            LinesPerPage, 1);
    return *FLineTable;
}

QList<TXmlNode> TEvdDocument2011x2012::GetLines()
{
    YTableManager& table = GetLineTable();
    QList<TXmlNode> lines;
    const int count = table.GetLineCount();
    lines.reserve(count);
    for (int index = 0; index < count; ++index)
        lines << table.GetLine(index);
    return lines;
}

int TEvdDocument2011x2012::GetTablePageCount()
{
    // Called for its effect: it replaces a stale or missing table before the member is used
    // directly.
    GetLineTable();
    return FLineTable->GetPageCount();
}

PureRef<YLocation> TEvdDocument2011x2012::GetRootLocation()
{
    // Each call makes a new location, which is why GetHeaderLocation can alter the one it
    // receives.
    PureRef<TLocation> location = PureNew<TLocation>(this);
    location->GetDocumentPath().Assign(RootLocation()->GetDocumentPath());
    location->SetPageClass(FVersion.HeaderPage);
    location->SetNode(GetFormElement());
    location->SetFlags(LocationHasChildren | LocationExpanded);
    location->SetCaption(Kind()->Title());
    return location;
}

PureRef<YLocation> TEvdDocument2011x2012::GetHeaderLocation()
{
    PureRef<YLocation> location = GetRootLocation();
    location->SetFlags(0);
    TParametrizedPath page;
    // The extra step sets the header page's path apart from the root's. CollectLocations compares
    // full paths, and with equal ones the header page would list all the pages beneath itself.
    page.SetText(PageStep);
    location->SetPagePath(page);
    location->SetCaption(QStringLiteral("Daňový subjekt"));
    return location;
}

PureRef<YLocation> TEvdDocument2011x2012::GetTablePageLocation(int pageIndex)
{
    GetLineTable();
    PureRef<YLocation> location = FLineTable->GetPageLocation(pageIndex, LinesCaption, false);
    // A single page goes without a number; with two, the captions end in 1 and 2.
    location->SetCaption(GetTablePageCount() > 1 ? LinesCaption + u' ' + QString::number(pageIndex + 1)
                                                 : LinesCaption);
    return location;
}

PureRef<YLocation> TEvdDocument2011x2012::GetLineLocation(int lineIndex, TEvdLineFocus focus)
{
    // For any other focus the part stays empty and the location names the line alone.
    QString part;
    if (focus == TEvdLineFocus::FirstField)
        part = FVersion.FirstField;
    else if (focus == TEvdLineFocus::MenuButton)
        part = QStringLiteral("LineMenuButton");
    PureRef<YLocation> location = GetLineTable().GetLineLocation(lineIndex, part);
    // Integer division finds the page of the line, so the caption agrees with that of the table
    // page.
    location->SetCaption(GetTablePageLocation(lineIndex / LinesPerPage)->GetCaption());
    return location;
}

PureRef<YLocation> TEvdDocument2011x2012::GetTextAttachmentLocation()
{
    PureRef<YLocation> location = GetHeaderLocation();
    location->SetPageClass(PureClassOf<TGeneralAttachmentBlank>());
    location->SetCaption(QStringLiteral("Obecná příloha"));
    return location;
}

template <class Command>
void TEvdDocument2011x2012::RunLineCommand(Command command)
{
    // Changed reads this flag when the table reports its change during the command. It is cleared
    // on an exception too, or later edits outside a line command would carry the line flags.
    FInLineCommand = true;
    try {
        command();
    } catch (...) {
        FInLineCommand = false;
        throw;
    }
    FInLineCommand = false;
}

PureRef<YLocation> TEvdDocument2011x2012::AppendLine()
{
    RunLineCommand([this] { GetLineTable().AddLine(); });
    // The count is read again after the command, so the last index is that of the new line.
    return GetLineLocation(GetLineCount() - 1, TEvdLineFocus::FirstField);
}

PureRef<YLocation> TEvdDocument2011x2012::InsertLine(YLocation* location)
{
    // Read before the insertion, because the new line takes over this index and pushes the old one
    // down.
    const int index = LineIndexOf(location);
    RunLineCommand([this, location] { GetLineTable().InsertLine(location); });
    return GetLineLocation(index, TEvdLineFocus::FirstField);
}

PureRef<YLocation> TEvdDocument2011x2012::DeleteLine(YLocation* location)
{
    const int count = GetLineCount();
    int next = LineIndexOf(location);
    // The focus goes to the line that moves up into the gap, or to the one before if the last is
    // deleted. Of three lines, deleting index 0 leads to 0 and deleting index 2 leads to 1;
    // deleting the only line gives -1 and leads to the table page.
    if (next >= count - 1)
        --next;
    RunLineCommand([this, location] { GetLineTable().DeleteLine(location); });
    return next < 0 ? GetTablePageLocation(0) : GetLineLocation(next, TEvdLineFocus::MenuButton);
}

void TEvdDocument2011x2012::RenumberLines()
{
    // The numbers follow the position from 1 on and overwrite whatever the lines held.
    if (GetFormElement())
        GetLineTable().Renumber(QStringLiteral("@c_radku"), 1);
}

void TEvdDocument2011x2012::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    if (!GetFormElement())
        return;
    const auto addPages = [this, list] {
        // The list may already hold entries, so the page hints count from this position: the
        // header page is "str. 1" and the first table page "str. 2".
        const int first = list->GetCount();
        list->Add(GetHeaderLocation().get());
        const int pages = GetTablePageCount();
        for (int page = 0; page < pages; ++page)
            list->Add(GetTablePageLocation(page).get());
        if (HasTextAttachment())
            list->Add(GetTextAttachmentLocation().get());
        for (int index = first; index < list->GetCount(); ++index)
            list->GetItem(index)->SetHint(PureFormat(QStringLiteral("str. %d"), index - first + 1));
    };
    // Verification takes the pages as one flat list and does not look at the parent.
    if (mode == lmVerification) {
        addPages();
        return;
    }
    // Otherwise one level is given per call: the extract's root under the document's root, the
    // pages under the extract's root, and nothing under any other parent.
    const QString parentPath = parent->GetFullPath().GetText();
    if (parentPath == RootLocation()->GetFullPath().GetText())
        list->Add(GetRootLocation().get());
    else if (parentPath == GetRootLocation()->GetFullPath().GetText())
        addPages();
}

void TEvdDocument2011x2012::VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports)
{
    TMfdsDocument::VerifyDocument(location, pages, reports);
    // An extract without lines gets a warning placed on its first table page, in addition to what
    // the base has found.
    if (GetLineCount() > 0)
        return;
    const PureRef<YLocation> table = GetTablePageLocation(0);
    reports.Add(TDocumentReport::CreateMessage(rkWarning, table->GetCaption(), table,
                                               QStringLiteral("Výpis musí obsahovat alespoň jeden řádek.")));
}

QString TEvdDocument2011x2012::GetOfficeName()
{
    // The older names are used by Evd2011 and Evd2012. Evd2012B shares the version of Evd2012 but
    // takes the base's names, hence the test of the identifier.
    if (!FVersion.OlderOfficeNames || Kind()->Id() == Evd2012B)
        return TMfdsDocument::GetOfficeName();
    return MfdsDictionary().FormatEntry(QStringLiteral("ufoPredl2009"), ReadFormValue(QStringLiteral("VetaP/@c_ufo")),
                                        QString(), QStringLiteral("FÚ %1:s"));
}

void TEvdDocument2011x2012::Changed(std::uint8_t flags)
{
    // The table is renewed or reset before the base handles the change, so that it no longer
    // answers from the old rows.
    DropStaleTable();
    if (FLineTable)
        FLineTable->Reset();
    TMfdsDocument::Changed(FInLineCommand ? static_cast<std::uint8_t>(flags | FVersion.LineChangeFlags) : flags);
}

void TEvdDocument2011x2012::ValidateLocation(YLocation* location)
{
    TMfdsDocument::ValidateLocation(location);
    if (GetFormElement())
        GetLineTable().RelocateLocation(location);
}

void TEvdDocument2011x2012::PrepareForSave()
{
    TMfdsDocument::PrepareForSave();
    TXmlNode form = GetFormElement();
    if (!form)
        return;
    // A form without the header record gets one here, so the two attributes always have a place.
    TXmlNode header = XmlSelectNode(form, QStringLiteral("VetaD"), TXmlSelectMode::Create);
    header.SetAttribute(QStringLiteral("k_uladis"), QStringLiteral("DPH"));
    header.SetAttribute(QStringLiteral("dokument"), QStringLiteral("EVD"));
    RenumberLines();
    // Appending an element that is already in the form moves it to the end. Doing so record by
    // record leaves them in the order of this list.
    for (const char* record : {"VetaD", "VetaP", "VetaE", "VetaR", "Prilohy"})
        AppendSelectedNodes(form, QLatin1String(record));
}

void TEvdDocument2011x2012::InitNew()
{
    TMfdsDocument::InitNew();
    TXmlNode form = XmlSelectNode(Xml().AsNode(), FormPath, TXmlSelectMode::Create);
    XmlSelectNode(form, QStringLiteral("VetaD/@d_poddp"), TXmlSelectMode::Create)
        .SetText(FormatDateTime(QStringLiteral("dd.mm.yyyy"), Today()));
    // A new extract starts with one empty line, so it does not meet the warning about missing
    // lines.
    XmlSelectNode(form, Line, TXmlSelectMode::Create);
    // The elements were made past the table manager, and Changed resets it.
    Changed(ChangeKeepsEdited);
}

// Equal numbers keep the file's order: a file numbered twice over opens as
// it was written.
void TEvdDocument2011x2012::SortLines()
{
    TXmlNode form = GetFormElement();
    // When no line carries a number there is nothing to sort by, and the file's order stands.
    if (!form || !form.SelectSingleNode(QStringLiteral("VetaE/@c_radku")))
        return;
    TXmlNodeHolderList lines;
    lines.Fill(form.SelectNodes(Line));
    // A missing or unreadable number counts as 0 and comes first: lines numbered 3, none, 1 end up
    // as none, 1, 3.
    if (lines.StableSortBy([](const TXmlNode& line) {
            return ReadTaxInteger(line.GetAttribute(QStringLiteral("c_radku")).trimmed()).value_or(0);
        }))
        lines.AppendTo(form);
}

void TEvdDocument2011x2012::LoadXml(const TXmlDocument& document)
{
    TMfdsDocument::LoadXml(document);
    // Sorting must precede the renumbering, which would otherwise overwrite the numbers it sorts
    // by. Lines numbered 5, 2, 9 become 2, 5, 9 and then 1, 2, 3; the table is reset in between so
    // that it follows the new order.
    SortLines();
    DropStaleTable();
    if (FLineTable)
        FLineTable->Reset();
    RenumberLines();
}
