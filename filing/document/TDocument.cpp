/*
 * Keeps the XML of one filing together with its marks, a cached location list and the check that
 * walks its pages. Changed is the hub: it empties the cache, updates the marks, sets the modified
 * flag and tells the listeners. Verify takes its places from that cache, shows each on a form page
 * and, when nothing was reported, writes the version mark that lets the next Verify skip the work.
 * Until Changed is called, the cached list and the mark stay as they were, whatever was done to
 * the DOM.
 */
#include "filing/document/TDocument.h"

#include "filing/document/TDocumentReportList.h"
#include "filing/kinds/TKindFactory.h"
#include "filing/offices/YProgress.h"
#include "foundation/data/BinaryBstr.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "foundation/system/VexCommon.h"
#include "foundation/xml/MsXml.h"
#include "store/MetaNodes.h"
#include "store/SubjectNames.h"

namespace {

const QString KindIdAttribute = QStringLiteral("meta_KindId");
const QString EditedAttribute = QStringLiteral("meta_Edited");
const QString VerifySuccessAttribute = QStringLiteral("meta_VerifySuccess");
const QString CheckStepText = QStringLiteral("Kontrola dokumentu");

bool IsTestBuild()
{
    return ApplicationVersionInfo()->GetFlags().test(vfDebug);
}

// Build number included: a clean check by one build is no clean check for another.
QString RunningVersionText()
{
    return ApplicationVersionInfo()->GetFileVersion()->FormatVersion(QStringLiteral("%d.%.2d.%.3d.%.4d"));
}

// The text begins with the role and a blank, the prefix by which RemoveProvenanceComments finds
// the comment again.
QString ProvenanceText(const QString& role)
{
    return PureFormat(QStringLiteral("%s AppVendor=\"Orbo\" AppName=\"Dokalis\" AppVersion=\"%s\""), role,
                      ApplicationVersionInfo()->GetFileVersion()->FormatVersion(QStringLiteral("%d.%.2d.%.3d")));
}

// The document node a node hangs from; nil for a node taken out of its tree.
TXmlNode TopOf(TXmlNode node)
{
    while (TXmlNode parent = node.ParentNode())
        node = parent;
    return node.NodeType() == TXmlNodeType::Document ? node : TXmlNode();
}

// The references keep the locations alive and the walk steady while the list itself is cleared and
// refilled.
std::vector<PureRef<YLocation>> ItemsOf(YLocationList* list)
{
    std::vector<PureRef<YLocation>> items;
    const int count = list->GetCount();
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        items.push_back(list->GetItem(i));
    return items;
}

} // namespace

TDocument::TDocument(TKindFactory* kind)
    : FKind(kind), FXml(NewXmlDocument()), FFirstLocation(EmptyLocation()), FLocationList(PureNew<TLocationList>())
{
}

TDocument::~TDocument() = default;

PureRef<YKind> TDocument::GetKind()
{
    return FKind;
}

// The document counts as modified afterwards, because Changed sets the flag; SetStoredXml differs
// in clearing it again.
void TDocument::LoadXml(const TXmlDocument& document)
{
    FXml = document;
    EnsureXmlDeclaration(FXml);
    Changed(ChangeKeepsMarks);
}

void TDocument::SetStoredXml(const TXmlDocument& document)
{
    FXml = document;
    Changed(ChangeKeepsMarks);
    // Has to follow Changed, which sets the flag.
    FModified = false;
}

TXmlDocument TDocument::TakeXmlForStorage()
{
    // Cleared on hand-over, before anything is stored: a caller whose store fails has to set it
    // again with SetModified.
    FModified = false;
    return FXml;
}

void TDocument::VerifyDocument(YLocation*, TFormPageList&, TDocumentReportList&)
{
}

QString TDocument::GetCaption()
{
    QString caption = NormalizeSubjectName(GetSubjectName());
    if (!caption.isEmpty())
        caption += QStringLiteral(" - ");
    return caption + FKind->ShortTitle();
}

QString TDocument::GetFileName()
{
    return SafeFileNameText(GetCaption());
}

TXmlDocument TDocument::GetSentence()
{
    return CopyWithoutMetaNodes(FXml);
}

void TDocument::Changed(std::uint8_t flags)
{
    // The nil parent makes the next GetLocationList call rebuild. Whoever still holds the shared
    // list object sees it empty from here on.
    FLocationListParent = nullptr;
    FLocationList->Clear();
    // With flags 0 the clean-check mark goes and "meta_Edited" becomes "yes"; ChangeKeepsMarks
    // (0x01 | 0x02 = 0x03) leaves both alone. Neither helper calls Changed, so there is no
    // recursion.
    if (!(flags & ChangeKeepsVerifySuccess))
        UpdateVerifySuccess(false);
    if (!(flags & ChangeKeepsEdited))
        SetEdited(true);
    FModified = true;
    // A listener may remove itself or another one while it is told.
    const std::vector<TDocumentChangeListener> listeners = FChangeListeners;
    // The copy fixes who is told: a listener removed during the round is still called in it, and
    // one added waits for the next change.
    for (const TDocumentChangeListener& listener : listeners)
        listener(this);
}

// Only the document's own tree counts: a DOM read again, or copied, may
// carry the same "meta_guid" on its root, but a page loaded from it would
// change nodes that nobody saves.
void TDocument::ValidateLocation(YLocation* location)
{
    const TXmlNode node = location->GetNode();
    // TopOf gives nil for a node cut out of its tree, so a location on a deleted element is
    // cleared as well.
    if (location->GetDocument() != this || !node || TopOf(node) != FXml.AsNode())
        location->Clear();
}

void TDocument::PageDataSaved(YLocation*)
{
}

void TDocument::PrepareForSave()
{
    RemoveProvenanceComments(QStringLiteral("Editor"));
    // Has to precede the new comment, which SetProvenanceComment leaves out of a document without
    // a declaration. The old comments go first, so that they do not pile up with each save.
    EnsureXmlDeclaration(FXml);
    SetProvenanceComment(QStringLiteral("Editor"));
}

void TDocument::FinishEditing()
{
}

void TDocument::InitNew()
{
    FXml = NewXmlDocument();
    SetProvenanceComment(QStringLiteral("Source"));
}

void TDocument::Assign(const TDocument& other)
{
    // The clone keeps later edits of one document out of the other, whereas LoadXml shares the
    // DOM. The marks come along on the cloned root and are kept.
    FXml = other.HasContent() ? other.FXml.Clone() : NewXmlDocument();
    Changed(ChangeKeepsMarks);
}

bool TDocument::HasContent() const
{
    return static_cast<bool>(Root());
}

QString TDocument::ReadValue(const QString& path, const QString& defaultText) const
{
    return XmlGetText(FXml.AsNode(), path, defaultText);
}

QString TDocument::ReadKindId(const TXmlDocument& document)
{
    const TXmlNode root = document.DocumentElement();
    return root ? root.GetAttribute(KindIdAttribute) : QString();
}

void TDocument::WriteKindId()
{
    if (TXmlNode root = Root()) {
        // Bypasses Changed: listeners are not told, and the edited and clean-check marks stay.
        root.SetAttribute(KindIdAttribute, FKind->Id());
        FModified = true;
    }
}

void TDocument::SetEdited(bool edited)
{
    if (TXmlNode root = Root())
        root.SetAttribute(EditedAttribute, BoolToYesNo(edited));
}

bool TDocument::IsEdited() const
{
    const TXmlNode root = Root();
    return root && YesNoToBoolDef(root.GetAttribute(EditedAttribute), false);
}

void TDocument::RemoveProvenanceComments(const QString& role)
{
    // The blank ends the role: "Editor" matches "Editor AppVendor=..." but not "Editors ...". Only
    // children of the document node are searched, so comments inside the root stay.
    const QString prefix = role + u' ';
    for (const TXmlNode& node : FXml.AsNode().ChildNodes())
        if (node.NodeType() == TXmlNodeType::Comment && node.Text().trimmed().startsWith(prefix))
            FXml.AsNode().RemoveChild(node);
}

void TDocument::SetProvenanceComment(const QString& role)
{
    if (!HasXmlDeclaration(FXml))
        return;
    FXml.AsNode().InsertBefore(FXml.CreateComment(ProvenanceText(role)), Root());
}

// Leaves no old mark behind: a check with reports, a document that switched the mark off and a
// test build all end in its removal.
void TDocument::UpdateVerifySuccess(bool ok)
{
    TXmlNode root = Root();
    if (!root)
        return;
    if (ok && FMarksVerifySuccess && !IsTestBuild())
        root.SetAttribute(VerifySuccessAttribute, RunningVersionText());
    else
        root.RemoveAttribute(VerifySuccessAttribute);
}

bool TDocument::IsVerifiedByThisVersion() const
{
    const TXmlNode root = Root();
    if (!root || !FMarksVerifySuccess || IsTestBuild())
        return false;
    const TXmlNode mark = root.GetAttributeNode(VerifySuccessAttribute);
    return mark && mark.Text() == RunningVersionText();
}

PureRef<YLocationList> TDocument::GetLocationList(TLocationListMode mode, YLocation* parent)
{
    YLocation* wanted = parent ? parent : RootLocation().get();
    // Equals compares the place, not the object, so another location object for the same place
    // still hits the cache.
    if (!FLocationListParent || mode != FLocationListMode || !FLocationListParent->Equals(wanted)) {
        FLocationListParent = nullptr;
        // The parent may itself come from this list, as in FindLocation, so the caller must hold
        // its own reference to it across the clearing. The nil parent makes the next call start
        // anew should CollectLocations throw halfway.
        FLocationList->Clear();
        CollectLocations(mode, wanted, FLocationList.get());
        // A copy, because the caller may later reassign its location, which would falsify the
        // cache key.
        FLocationListParent = wanted->CopyLocation();
        FLocationListMode = mode;
    }
    return FLocationList;
}

PureRef<YLocation> TDocument::GetFirstLocation()
{
    // One object serves all calls, so a caller that wants to keep the result has to copy it.
    FFirstLocation->Clear();
    if (const PureRef<YLocation> first = GetLocationList(lmContents, nullptr)->First())
        FFirstLocation->Assign(first.get());
    return FFirstLocation;
}

void TDocument::FindLocation(YLocation* start, const QString& mask, YLocation* result)
{
    // start and result must be different objects, or this would empty the start before it is read.
    result->Clear();
    if (!start)
        start = RootLocation().get();
    if (start->GetFullPath().Matches(mask, 0)) {
        result->Assign(start);
        return;
    }
    // The list is the document's one cache, which the search below refills.
    for (const PureRef<YLocation>& child : ItemsOf(GetLocationList(lmContents, start).get())) {
        // Each level clears the result on entry, so an empty one here means that the child's whole
        // branch has no match.
        FindLocation(child.get(), mask, result);
        if (!result->IsEmpty())
            return;
    }
}

void TDocument::Verify(YLocation* location, TDocumentReportList& reports, YProgress* progress)
{
    // Cleared before the mark is looked at: with a valid mark the check is skipped and the empty
    // list stands for the earlier clean result.
    reports.Clear();
    if (progress)
        progress->StepBegin(CheckStepText);
    // Runs on success and on an exception alike, so that each StepBegin gets its StepEnd.
    const auto finish = [&] {
        if (progress)
            progress->StepEnd(reports.IsEmpty() ? QStringLiteral("OK") : QStringLiteral("byly nalezeny chyby"));
    };
    try {
        TFormPageList pages;
        if (!IsVerifiedByThisVersion()) {
            const PureRef<YLocationList> list = GetLocationList(lmVerification, nullptr);
            // When all locations lie on one page, its name would tell the user nothing, and the
            // reports get an empty place.
            const bool named = !list->AllSamePage();
            const auto place = [named](YLocation* at) { return named ? at->GetCaption() : QString(); };
            // The page of the user's location goes first, so that its
            // reports lead the list; its verification location is not
            // checked again below.
            PureRef<YLocation> first;
            if (location && !location->IsEmpty())
                first = list->FindRelation(SameBranchRelations, location);
            // Copied before any page runs, since a GetLocationList call with another mode or
            // parent refills the cached list.
            const std::vector<PureRef<YLocation>> locations = ItemsOf(list.get());
            if (first)
                CheckPage(first.get(), place(first.get()), pages, reports);
            const int count = static_cast<int>(locations.size());
            for (int i = 0; i < count; ++i) {
                YLocation* at = locations[static_cast<std::size_t>(i)].get();
                // IsSamePage ignores the path within the page, so other locations on that page are
                // skipped too. With four pages and the user on index 2, the checks run 2, 0, 1, 3
                // and progress reports 0, 1, 3.
                if (first && at->IsSamePage(first.get()))
                    continue;
                CheckPage(at, place(at), pages, reports);
                if (progress)
                    progress->Progress(CheckStepText, count, i, true);
            }
            // Passes an empty location instead of nil; that object lives only for the duration of
            // the call.
            VerifyDocument(location ? location : EmptyLocation().get(), pages, reports);
            // Comes last, so that the whole-document checks count too. A single warning withholds
            // the mark, as the number of reports decides and not their severity. Changed is not
            // called, so checking alone does not make the document modified.
            UpdateVerifySuccess(reports.IsEmpty());
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TDocument::CheckPage(YLocation* location, const QString& place, TFormPageList& pages,
                          TDocumentReportList& reports)
{
    const TPureObjectClass* pageClass = location->GetPageClass();
    if (!pageClass)
        throw EPureError(PureFormat(QStringLiteral("Location %o names no form page to check."), location));
    YFormPage& page = pages.PageOf(pageClass);
    // The page is looked up by class alone and may have shown another location before, so it has
    // to be moved here before it verifies.
    page.ShowLocation(location);
    page.VerifyPage(reports, place);
}

// Runs a real check, with its effect on the clean-check mark; a valid mark gives rkNone at once.
TReportKind TDocument::GetSeverity()
{
    TDocumentReportList reports;
    Verify(nullptr, reports, nullptr);
    return reports.MaxKind();
}

QString TDocument::GetAnnotation(bool withSubject)
{
    // Title "A", subtitle "B", name "C", label "DIČ" and identifier "1" give "A - B - [C, DIČ:1]";
    // an empty subtitle drops out with its dash.
    QString annotation = FKind->ShortTitle();
    const QString subtitle = GetSubtitle();
    if (!subtitle.isEmpty())
        annotation += QStringLiteral(" - ") + subtitle;
    if (withSubject)
        annotation += QStringLiteral(" - [") + NormalizeSubjectName(GetSubjectName()) + QStringLiteral(", ") +
                      PureFormat(QStringLiteral("%s:%s]"), GetSubjectIdLabel(), GetSubjectId());
    return annotation;
}

void TDocument::AddChangeListener(const TDocumentChangeListener& listener)
{
    FChangeListeners.push_back(listener);
}

void TDocument::RemoveChangeListener(const TDocumentChangeListener& listener)
{
    // Removes all equal entries: a listener added twice is gone after one call.
    std::erase(FChangeListeners, listener);
}

TXmlDocument NewXmlDocument()
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    document.SetDeclaration(QString());
    return document;
}

bool HasXmlDeclaration(const TXmlDocument& document)
{
    return document.HasDeclaration();
}

void EnsureXmlDeclaration(TXmlDocument& document)
{
    if (!document.HasDeclaration())
        document.SetDeclaration(QString());
}

void AppendSelectedNodes(const TXmlNode& element, const QString& path)
{
    TXmlNode target = element;
    // Appending a node that already has a parent moves it. Calls in the wanted order thus sort the
    // children: from b, a the calls for "a" and then "b" give a, b.
    for (const TXmlNode& node : element.SelectNodes(path))
        target.AppendChild(node);
}

QByteArray DocumentUtf8Content(TXmlDocument document)
{
    // Without a declared encoding the markup would carry every non-ASCII
    // character of an attribute value as a character reference.
    document.SetDeclaration(QStringLiteral("UTF-8"));
    QByteArray content = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n");
    // Only the root is serialized, which leaves out the provenance comments before it.
    if (const TXmlNode root = document.DocumentElement())
        content += root.Utf8Xml();
    // A content of 101 bytes grows to 102; an even one stays as it is.
    return StringToBinaryBstr(content, ' ');
}
