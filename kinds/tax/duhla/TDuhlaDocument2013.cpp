/*
 * Works straight on the XML tree of the report and keeps no second copy: queries read the child
 * records of the form element afresh, and commands edit that tree. A command finds its line in the
 * page path of the location, or its participant key in the document path, changes the elements,
 * calls Changed and hands back the location to show. When it alters the breakdown of a participant
 * that stays, it also recomputes the overpayment before Changed. LoadXml rejects broken links
 * between records, which lets the other methods read keys without checks, and PrepareForSave
 * writes the totals and sorts the records.
 */
#include "kinds/tax/duhla/TDuhlaDocument2013.h"

#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocationList.h"
#include "filing/editor/attachments/TGeneralAttachmentBlank.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/duhla/TDuhlaDetailBlank2013.h"
#include "kinds/tax/duhla/TDuhlaReportBlank2013.h"

#include <algorithm>

namespace {

const QString FormPath = QStringLiteral("Pisemnost/PDSHL1");
const QString Participant = QStringLiteral("VetaC");
const QString BreakdownRow = QStringLiteral("VetaA");
const QString Key = QStringLiteral("c_rad");
// This step goes into the page path of a location; the next two go into its document path, from
// which StepValue reads them back.
const QString PageStep = QStringLiteral("Page");
const QString ReportPageStep = QStringLiteral("ReportPageIndex");
const QString DetailPageStep = QStringLiteral("DetailPageKey");
const QString Unknown = QStringLiteral("???");
// Must stay below Participant and BreakdownRow, since constants of one source file are initialised
// from top to bottom and this list copies both.
const QStringList RecordOrder{QStringLiteral("VetaD"), QStringLiteral("VetaP"), Participant,
                              BreakdownRow,            QStringLiteral("VetaR"), QStringLiteral("Prilohy")};

// The result is a separate list, so callers may remove the elements from the tree while they loop
// over it. A nil parent gives an empty list, which spares callers a check for a missing form
// element.
QList<TXmlNode> ChildElements(const TXmlNode& parent, const QString& name)
{
    QList<TXmlNode> elements;
    if (!parent)
        return elements;
    // Only direct children count; text and comments between the records are passed over.
    for (TXmlNode child = parent.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element && child.NodeName() == name)
            elements.append(child);
    return elements;
}

// A key of a file that passed the link check, or of a new element.
TDuhlaKey KeyOf(const TXmlNode& element)
{
    // Text that is no number gives 0 here without an error, so input that has not been checked has
    // to go through GetParticipantKey instead.
    return element.GetAttribute(Key).trimmed().toLongLong();
}

// The plain text of an amount ("." and no grouping); empty for the default
// and for null.
QString AmountText(const TTaxAmount& amount)
{
    return amount.IsNull() || amount.IsDefault() ? QString() : amount.Value().ToText();
}

TTaxAmount ReadAmount(const TXmlNode& element, const QString& path)
{
    // A path such as "@kc_prepl" is read directly as the attribute kc_prepl; a path without the
    // leading @ goes through XmlGetText.
    return TTaxAmount::Read(path.startsWith(u'@') ? element.GetAttribute(path.mid(1)) : XmlGetText(element, path));
}

// A nil location, an absent step and a step whose value is no number all give the caller's missing
// value, so callers can't tell these cases apart.
TDuhlaKey StepValue(YLocation* location, const QString& step, TDuhlaKey missing)
{
    if (!location)
        return missing;
    const TNamedValueList& steps = location->GetDocumentPath().GetSteps();
    const int index = steps.IndexOfName(step);
    if (index < 0)
        return missing;
    bool isNumber = false;
    const TDuhlaKey value = steps.GetItem(index).Value().toLongLong(&isNumber);
    return isNumber ? value : missing;
}

} // namespace

TDuhlaDocument2013::TDuhlaDocument2013(TKindFactory* kind) : TMfdsDocument(kind) {}

QList<TXmlNode> TDuhlaDocument2013::GetParticipants() const
{
    return ChildElements(GetFormElement(), Participant);
}

TXmlNode TDuhlaDocument2013::GetParticipant(TDuhlaKey key) const
{
    for (const TXmlNode& participant : GetParticipants())
        if (KeyOf(participant) == key)
            return participant;
    return {};
}

// The strict counterpart of KeyOf: blanks around the number are accepted, but empty or other text
// throws. CheckLinks relies on that to reject a file.
TDuhlaKey TDuhlaDocument2013::GetParticipantKey(const TXmlNode& participant)
{
    const QString text = participant.GetAttribute(Key).trimmed();
    bool isNumber = false;
    const TDuhlaKey key = text.toLongLong(&isNumber);
    if (!isNumber)
        throw EConvertError(PureFormat(QStringLiteral("'%s' is not a valid integer value"), text));
    return key;
}

QList<TXmlNode> TDuhlaDocument2013::GetBreakdownRows(TDuhlaKey key) const
{
    // Rows of different participants may be mixed in the document, so all of them are read and
    // filtered. An index into the result is therefore a line of this participant's breakdown, not
    // a position among all VetaA elements.
    QList<TXmlNode> rows = ChildElements(GetFormElement(), BreakdownRow);
    rows.removeIf([key](const TXmlNode& row) { return KeyOf(row) != key; });
    return rows;
}

QSet<TDuhlaKey> TDuhlaDocument2013::GetKeysWithBreakdown() const
{
    QSet<TDuhlaKey> keys;
    for (const TXmlNode& row : ChildElements(GetFormElement(), BreakdownRow))
        keys.insert(KeyOf(row));
    return keys;
}

// Gathers both in a single walk, so that listing the pages needs no search through the rows for
// each participant. A key without any row is simply absent from the set.
TDuhlaLinks TDuhlaDocument2013::GetLinks() const
{
    TDuhlaLinks links;
    const TXmlNode form = GetFormElement();
    if (!form)
        return links;
    for (TXmlNode child = form.FirstChild(); child; child = child.NextSibling()) {
        if (child.NodeType() != TXmlNodeType::Element)
            continue;
        const QString name = child.NodeName();
        if (name == Participant)
            links.Participants.append(child);
        else if (name == BreakdownRow)
            links.KeysWithBreakdown.insert(KeyOf(child));
    }
    return links;
}

int TDuhlaDocument2013::GetReportPageCount() const
{
    return ReportPageCount(static_cast<int>(GetParticipants().size()));
}

int TDuhlaDocument2013::ReportPageCount(int participants)
{
    // Rounds up, and an empty report still has one page: 0 and 40 participants give 1, 41 give (41
    // + 39) / 40 = 2.
    return std::max(1, (participants + LinesPerPage - 1) / LinesPerPage);
}

int TDuhlaDocument2013::GetReportPageIndex(YLocation* location)
{
    return static_cast<int>(StepValue(location, ReportPageStep, -1));
}

// NextKey starts at 1, so the 0 for "no breakdown page" never equals a key handed out to a new
// participant.
TDuhlaKey TDuhlaDocument2013::GetDetailPageKey(YLocation* location)
{
    return StepValue(location, DetailPageStep, 0);
}

// Builds a new object on each call, so the methods that start from it may change its path, caption
// and flags freely.
PureRef<YLocation> TDuhlaDocument2013::GetRootLocation()
{
    PureRef<TLocation> location = PureNew<TLocation>(this);
    location->GetDocumentPath().Assign(RootLocation()->GetDocumentPath());
    location->SetCaption(Kind()->Title());
    location->SetPageClass(Period().HeaderPage());
    location->SetNode(GetFormElement());
    location->SetFlags(LocationHasChildren | LocationExpanded);
    return location;
}

PureRef<YLocation> TDuhlaDocument2013::GetHeaderLocation()
{
    PureRef<YLocation> location = GetRootLocation();
    // The header shares the document path of the root entry; this step in the page path is what
    // tells the two apart.
    location->GetPagePath().SetText(PageStep);
    location->SetCaption(QStringLiteral("Plátce pojistného"));
    // Clears the flags taken over from the root location, because a page is a leaf with no
    // children to expand.
    location->SetFlags(0);
    return location;
}

// Every page other than the header is the header location with another class and caption. An empty
// step leaves the document path as it is, as for the text attachment, and value is then ignored.
PureRef<YLocation> TDuhlaDocument2013::PageLocation(const QString& step, TDuhlaKey value,
                                                    const TPureObjectClass* pageClass, const QString& caption)
{
    PureRef<YLocation> location = GetHeaderLocation();
    if (!step.isEmpty())
        location->GetDocumentPath().AppendStep(step, QString::number(value));
    location->SetPageClass(pageClass);
    location->SetCaption(caption);
    return location;
}

PureRef<YLocation> TDuhlaDocument2013::ReportPageLocation(int pageIndex, int pageCount)
{
    const QString caption = QStringLiteral("Tabulka poplatníků");
    // The step holds the index from 0 while the caption counts from 1: index 1 of 3 pages reads
    // "Tabulka poplatníků 2". A single page gets no number.
    return PageLocation(ReportPageStep, pageIndex, Period().ReportPage(),
                        pageCount > 1 ? caption + u' ' + QString::number(pageIndex + 1) : caption);
}

PureRef<YLocation> TDuhlaDocument2013::GetReportPageLocation(int pageIndex)
{
    return ReportPageLocation(pageIndex, GetReportPageCount());
}

PureRef<YLocation> TDuhlaDocument2013::GetParticipantLocation(int lineIndex, TDuhlaLineFocus focus)
{
    PureRef<YLocation> location = GetReportPageLocation(lineIndex / LinesPerPage);
    location->GetPagePath().SetText(TDuhlaReportBlank2013::LinePagePath(lineIndex, focus));
    return location;
}

PureRef<YLocation> TDuhlaDocument2013::GetDetailPageLocation(TDuhlaKey key)
{
    return DetailPageLocation(key, GetParticipant(key));
}

// Takes the participant element from the caller, so that CollectPages, which already holds it,
// does not search for it again for each page.
PureRef<YLocation> TDuhlaDocument2013::DetailPageLocation(TDuhlaKey key, const TXmlNode& participant)
{
    const QString surname = participant ? participant.GetAttribute(QStringLiteral("prijmeni")) : QString();
    return PageLocation(DetailPageStep, key, PureClassOf<TDuhlaDetailBlank2013>(),
                        QStringLiteral("Rozpis přeplatků: ") + (surname.isEmpty() ? Unknown : surname));
}

PureRef<YLocation> TDuhlaDocument2013::GetDetailLineLocation(TDuhlaKey key, int lineIndex, TDuhlaLineFocus focus)
{
    PureRef<YLocation> location = GetDetailPageLocation(key);
    location->GetPagePath().SetText(TDuhlaDetailBlank2013::LinePagePath(lineIndex, focus));
    return location;
}

PureRef<YLocation> TDuhlaDocument2013::GetTextAttachmentLocation()
{
    return PageLocation(QString(), 0, PureClassOf<TGeneralAttachmentBlank>(), QStringLiteral("Obecná příloha"));
}

TTaxAmount TDuhlaDocument2013::SumParticipants(const QString& attributePath, int first, int count) const
{
    return SumParticipants(QStringList{attributePath}, first, count).first();
}

// The totals come back in the order of attributePaths. With count 0 nobody is left out and first
// has no effect; with first 40 and count 40 the participants 40 to 79, one full table page, are
// skipped.
QList<TTaxAmount> TDuhlaDocument2013::SumParticipants(const QStringList& attributePaths, int first, int count) const
{
    QList<TTaxAmount> totals(attributePaths.size());
    const QList<TXmlNode> participants = GetParticipants();
    for (qsizetype index = 0; index < participants.size(); ++index)
        if (count == 0 || index < first || index >= first + count)
            for (qsizetype path = 0; path < attributePaths.size(); ++path)
                totals[path] += ReadAmount(participants[index], attributePaths[path]);
    return totals;
}

// Has to run after every change to the rows of a participant that stays, since it rebuilds the
// stored amounts from the rows present at that moment. With rows of 300 and 200 and an advance of
// 1200 it stores an overpayment of 500 and a withheld advance of 700. An unknown key changes
// nothing.
void TDuhlaDocument2013::UpdateParticipantOverpayment(TDuhlaKey key)
{
    TXmlNode participant = GetParticipant(key);
    if (!participant)
        return;
    TTaxAmount total;
    for (const TXmlNode& row : GetBreakdownRows(key))
        total += ReadAmount(row, QStringLiteral("@kc_prepl"));
    const QString overpayment = QStringLiteral("kc_pojpreplcelk");
    // An amount that is null or default is stored as no attribute at all, not as an empty or zero
    // one.
    if (total.IsNull() || total.IsDefault())
        participant.RemoveAttribute(overpayment);
    else
        participant.SetAttribute(overpayment, total.Value().ToText());
    if (!Period().ComputesWithheldAdvance)
        return;
    // The withheld advance follows the breakdown even where the user typed
    // it: the breakdown is the newer statement of what was settled.
    const TTaxAmount advance = ReadAmount(participant, QStringLiteral("@kc_pojzaloha"));
    // Read back from the attribute written just above, so this step must stay after it; otherwise
    // the withheld advance would be computed from the previous overpayment.
    const TTaxAmount settled = ReadAmount(participant, QStringLiteral("@") + overpayment);
    const QString withheld = QStringLiteral("kc_srazaloha");
    // If either amount is null there is nothing to subtract, and a withheld advance left from
    // before is removed so that it can't go stale.
    if (advance.IsNull() || settled.IsNull())
        participant.RemoveAttribute(withheld);
    else
        participant.SetAttribute(withheld, (advance.Value() - settled.Value()).ToText());
}

// Gaps are not filled: keys 1, 2 and 5 give 6. The largest key does come free once its participant
// is deleted, so 1 and 2 give 3 again; an empty report starts at 1.
TDuhlaKey TDuhlaDocument2013::NextKey() const
{
    TDuhlaKey largest = 0;
    for (const TXmlNode& participant : GetParticipants())
        largest = std::max(largest, KeyOf(participant));
    return largest + 1;
}

// The element is not in the tree yet. NextKey looks only at the tree, so each new participant must
// be inserted before the next one is made, or both would get the same key.
TXmlNode TDuhlaDocument2013::NewParticipant()
{
    TXmlDocument xml = Xml();
    TXmlNode participant = xml.CreateElement(Participant);
    participant.SetAttribute(Key, QString::number(NextKey()));
    return participant;
}

// The row carries only the link to its participant; the caller inserts it and then updates the
// overpayment.
TXmlNode TDuhlaDocument2013::NewBreakdownRow(TDuhlaKey key)
{
    TXmlDocument xml = Xml();
    TXmlNode row = xml.CreateElement(BreakdownRow);
    row.SetAttribute(Key, QString::number(key));
    return row;
}

// Gives -1 for a nil location. Callers still have to compare the index with the current number of
// participants.
int TDuhlaDocument2013::ParticipantIndexOf(YLocation* location) const
{
    return location ? TDuhlaReportBlank2013::LineIndexOf(location->GetPagePath().GetText()) : -1;
}

PureRef<YLocation> TDuhlaDocument2013::AddParticipant(int index)
{
    const QList<TXmlNode> participants = GetParticipants();
    TXmlNode form = GetFormElement();
    if (index < 0 || index >= participants.size()) {
        // The old count is the index of the element appended next, so the returned location points
        // at the new line.
        index = static_cast<int>(participants.size());
        form.AppendChild(NewParticipant());
    } else {
        form.InsertBefore(NewParticipant(), participants[index]);
    }
    Changed(0);
    // Built after the insertion so that the page count includes the new line: the 41st participant
    // has index 40 and leads to a second page that now exists.
    return GetParticipantLocation(index, TDuhlaLineFocus::FirstField);
}

PureRef<YLocation> TDuhlaDocument2013::AppendParticipant()
{
    return AddParticipant(-1);
}

PureRef<YLocation> TDuhlaDocument2013::InsertParticipant(YLocation* location)
{
    // A location that names no line gives -1, and the new participant then goes to the end.
    return AddParticipant(ParticipantIndexOf(location));
}

PureRef<YLocation> TDuhlaDocument2013::DeleteParticipant(YLocation* location)
{
    const QList<TXmlNode> participants = GetParticipants();
    const auto count = static_cast<int>(participants.size());
    const int index = ParticipantIndexOf(location);
    if (index < 0 || index >= count)
        return {};
    TXmlNode form = GetFormElement();
    // The rows go together with their participant. Left behind, they would make LoadXml reject the
    // saved file, and a later participant that got the same key would take them over.
    for (const TXmlNode& row : GetBreakdownRows(KeyOf(participants[index])))
        form.RemoveChild(row);
    form.RemoveChild(participants[index]);
    Changed(0);
    // The line that moves up into the gap is shown next, or the new last line if the last was
    // deleted: of 3 lines, deleting index 0 shows 0 and deleting index 2 shows 1. Deleting the
    // only one gives -1 and leads to the empty first page.
    const int next = index < count - 1 ? index : index - 1;
    return next < 0 ? GetReportPageLocation(0) : GetParticipantLocation(next, TDuhlaLineFocus::MenuButton);
}

// Switches by what is there: a participant without rows gets two new ones and the user is sent to
// their page, while existing rows are all removed and the nil target keeps the user in place.
PureRef<YLocation> TDuhlaDocument2013::ToggleBreakdown(YLocation* location)
{
    const QList<TXmlNode> participants = GetParticipants();
    const int index = ParticipantIndexOf(location);
    if (index < 0 || index >= participants.size())
        return {};
    const TDuhlaKey key = KeyOf(participants[index]);
    TXmlNode form = GetFormElement();
    const QList<TXmlNode> rows = GetBreakdownRows(key);
    PureRef<YLocation> target;
    if (rows.isEmpty()) {
        form.AppendChild(NewBreakdownRow(key));
        form.AppendChild(NewBreakdownRow(key));
        target = GetDetailPageLocation(key);
    } else {
        for (const TXmlNode& row : rows)
            form.RemoveChild(row);
    }
    // Needed in both directions, because the stored overpayment has to match the new rows as well
    // as the removal of the old ones.
    UpdateParticipantOverpayment(key);
    Changed(0);
    return target;
}

// The index counts within this participant's rows. Inserting before the row at that index sets the
// order of the breakdown, even when rows of other participants lie between them.
PureRef<YLocation> TDuhlaDocument2013::AddBreakdownRow(TDuhlaKey key, int index)
{
    const QList<TXmlNode> rows = GetBreakdownRows(key);
    TXmlNode form = GetFormElement();
    if (index < 0 || index >= rows.size()) {
        index = static_cast<int>(rows.size());
        form.AppendChild(NewBreakdownRow(key));
    } else {
        form.InsertBefore(NewBreakdownRow(key), rows[index]);
    }
    UpdateParticipantOverpayment(key);
    Changed(0);
    return GetDetailLineLocation(key, index, TDuhlaLineFocus::FirstField);
}

PureRef<YLocation> TDuhlaDocument2013::AppendBreakdownRow(YLocation* location)
{
    return AddBreakdownRow(GetDetailPageKey(location), -1);
}

PureRef<YLocation> TDuhlaDocument2013::InsertBreakdownRow(YLocation* location)
{
    // The key comes from the document path and the line from the page path of the same location.
    return AddBreakdownRow(GetDetailPageKey(location),
                           TDuhlaDetailBlank2013::LineIndexOf(location->GetPagePath().GetText()));
}

PureRef<YLocation> TDuhlaDocument2013::DeleteBreakdownRow(YLocation* location)
{
    const TDuhlaKey key = GetDetailPageKey(location);
    const QList<TXmlNode> rows = GetBreakdownRows(key);
    const auto count = static_cast<int>(rows.size());
    const int index = TDuhlaDetailBlank2013::LineIndexOf(location->GetPagePath().GetText());
    if (index < 0 || index >= count)
        return {};
    GetFormElement().RemoveChild(rows[index]);
    UpdateParticipantOverpayment(key);
    Changed(0);
    const int next = index < count - 1 ? index : index - 1;
    // Once the last row is gone, CollectPages no longer lists the breakdown page, so the user is
    // led to the first table page instead.
    return next < 0 ? GetReportPageLocation(0) : GetDetailLineLocation(key, next, TDuhlaLineFocus::MenuButton);
}

PureRef<YLocation> TDuhlaDocument2013::RemoveBreakdown(YLocation* location)
{
    const TDuhlaKey key = GetDetailPageKey(location);
    TXmlNode form = GetFormElement();
    for (const TXmlNode& row : GetBreakdownRows(key))
        form.RemoveChild(row);
    UpdateParticipantOverpayment(key);
    Changed(0);
    // The way back goes to the participant's own line, whose index has to be looked up because the
    // location holds only the key. If no participant has the key, the first table page is shown.
    const QList<TXmlNode> participants = GetParticipants();
    for (qsizetype index = 0; index < participants.size(); ++index)
        if (KeyOf(participants[index]) == key)
            return GetParticipantLocation(static_cast<int>(index), TDuhlaLineFocus::MenuButton);
    return GetReportPageLocation(0);
}

void TDuhlaDocument2013::CollectPages(YLocationList* list)
{
    // The list may already hold entries. Hints are set only from here on and start again at 1.
    const int start = list->GetCount();
    // One pass over the participants for the whole list: a large report has
    // hundreds of pages.
    const TDuhlaLinks links = GetLinks();
    list->Add(GetHeaderLocation().get());
    const int pages = ReportPageCount(static_cast<int>(links.Participants.size()));
    for (int page = 0; page < pages; ++page)
        list->Add(ReportPageLocation(page, pages).get());
    // Breakdown pages follow the order of the participants, not that of the rows. With 45
    // participants, two of them with rows, the header is page 1, the tables are 2 and 3 and the
    // breakdowns 4 and 5.
    for (const TXmlNode& participant : links.Participants)
        if (const TDuhlaKey key = KeyOf(participant); links.KeysWithBreakdown.contains(key))
            list->Add(DetailPageLocation(key, participant).get());
    if (HasTextAttachment())
        list->Add(GetTextAttachmentLocation().get());
    for (int index = start; index < list->GetCount(); ++index)
        list->GetItem(index)->SetHint(QStringLiteral("str. %1").arg(index - start + 1));
}

void TDuhlaDocument2013::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    if (!GetFormElement())
        return;
    // Outside lmContents the pages are wanted as one flat list and parent is not looked at. In
    // lmContents the tree is asked for level by level: the document root gives the form entry, the
    // form entry gives the pages, and any other parent gives nothing.
    if (mode != lmContents) {
        CollectPages(list);
        return;
    }
    const QString parentPath = parent->GetFullPath().GetText();
    if (parentPath == RootLocation()->GetFullPath().GetText())
        list->Add(GetRootLocation().get());
    else if (parentPath == GetRootLocation()->GetFullPath().GetText())
        CollectPages(list);
}

void TDuhlaDocument2013::VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports)
{
    TMfdsDocument::VerifyDocument(location, pages, reports);
    if (!GetParticipants().isEmpty())
        return;
    // Page 0 exists even with no participants, as ReportPageCount never goes below 1, so the
    // warning has a page to point to.
    const PureRef<YLocation> page = GetReportPageLocation(0);
    reports.Add(TDocumentReport::CreateMessage(rkWarning, page->GetCaption(), page,
                                               QStringLiteral("Hlášení musí obsahovat alespoň jeden řádek.")));
}

QString TDuhlaDocument2013::GetSubtitle()
{
    const QString period = TMfdsDocument::GetSubtitle();
    // The type "O" marks a corrective report. Its word is joined to the period with a dash, or
    // stands alone when the period is empty.
    if (ReadFormValue(QStringLiteral("VetaD/@hlas_typ")) != u"O")
        return period;
    const QString corrective = QStringLiteral("opravné");
    return period.isEmpty() ? corrective : period + QStringLiteral(" - ") + corrective;
}

void TDuhlaDocument2013::PrepareForSave()
{
    TMfdsDocument::PrepareForSave();
    TXmlNode form = GetFormElement();
    if (!form)
        return;
    TXmlNode header = XmlSelectNode(form, QStringLiteral("VetaD"), TXmlSelectMode::Create);
    header.SetAttribute(QStringLiteral("k_uladis"), QStringLiteral("PDS"));
    header.SetAttribute(QStringLiteral("dokument"), QStringLiteral("HL1"));
    // The attribute is dropped from each participant in a period that does not use it, so a value
    // loaded from a file is not saved again.
    if (!Period().MarksAssessmentBase)
        for (TXmlNode participant : GetParticipants())
            participant.RemoveAttribute(QStringLiteral("ozn_vz"));
    // Computed anew at each save from all participants (count 0 leaves nobody out), which replaces
    // whatever totals the header held.
    const QList<TTaxAmount> totals =
        SumParticipants(QStringList{QStringLiteral("@kc_pojzaklad"), QStringLiteral("@kc_pojzaloha")}, 0, 0);
    header.SetAttribute(QStringLiteral("kc_pojzaklcelk"), AmountText(totals[0]));
    header.SetAttribute(QStringLiteral("kc_pojcelk"), AmountText(totals[1]));
    // Commands append new records at the end of the form, so participants and breakdown rows can
    // be mixed by now. Appending one kind after another puts the kinds into the order of
    // RecordOrder.
    for (const QString& record : RecordOrder)
        AppendSelectedNodes(form, record);
}

void TDuhlaDocument2013::InitNew()
{
    TMfdsDocument::InitNew();
    // The form element has to exist before NewParticipant, which looks through it for the next
    // free key. The new report opens with one line to fill in.
    TXmlNode form = XmlSelectNode(Xml().AsNode(), FormPath, TXmlSelectMode::Create);
    form.AppendChild(NewParticipant());
    Changed(ChangeKeepsEdited);
}

void TDuhlaDocument2013::LoadXml(const TXmlDocument& document)
{
    TMfdsDocument::LoadXml(document);
    // Runs after the base class has loaded the tree, because it reads the form element from it. An
    // exception from here passes on to the caller of LoadXml.
    CheckLinks();
}

void TDuhlaDocument2013::CheckLinks() const
{
    const TXmlNode form = GetFormElement();
    // Turns the conversion error into a structure error that names the attribute and elements
    // concerned, so callers have a single exception type to handle for bad links.
    const auto keyOf = [](const TXmlNode& element) {
        try {
            return GetParticipantKey(element);
        } catch (const EConvertError& e) {
            throw EDocumentStructureError::CreateFmt(
                QStringLiteral("Chyba při načítání atributu c_rad elementu VetaC nebo elementu VetaA: %s"),
                {e.Message()});
        }
    };
    // All participant keys are collected before any row is checked, since a row may stand before
    // its participant in the file. With participants 1 and 2, a second key 2 is refused, and so is
    // a row with key 3; a participant without rows is accepted.
    QSet<TDuhlaKey> keys;
    for (const TXmlNode& participant : ChildElements(form, Participant)) {
        const TDuhlaKey key = keyOf(participant);
        if (keys.contains(key))
            throw EDocumentStructureError::CreateFmt(
                QStringLiteral("Dva nebo více elementů VetaC mají atribut c_rad s hodnotou \"%d\". Každý element "
                               "VetaC musí mít jedinečnou hodnotu atributu c_rad."),
                {key});
        keys.insert(key);
    }
    for (const TXmlNode& row : ChildElements(form, BreakdownRow)) {
        const TDuhlaKey key = keyOf(row);
        if (!keys.contains(key))
            throw EDocumentStructureError::CreateFmt(
                QStringLiteral("Pro element VetaA s atributem c_rad=%d nebyl nalezen odpovídající element VetaC. "
                               "Pro každý element VetaA musí existovat odpovídající element VetaC se stejnou "
                               "hodnotou atributu c_rad."),
                {key});
    }
}
