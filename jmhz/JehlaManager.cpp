/*
 * Carries one report from its source, a file or a row of the stored submissions, to preview,
 * storing and sending. The manager holds the header, the document link and the submission link,
 * and the mode decides what Keep does and whether a submission can be made at all. Stored parts
 * are reached through the links, which take the caller's transaction or nil. A submission has to
 * exist in its link before the presenter for sending is built, so CreateSubmissionPresenter goes
 * through CreateChannelSubmission first.
 */
#include "jmhz/JehlaManager.h"

#include "database/TDbase.h"
#include "jmhz/JehlaChannels.h"
#include "platform/TAppInstance.h"
#include "store/SubjectsManager.h"

#include <QCoreApplication>

TJehlaSubmissionLink::TJehlaSubmissionLink(PureRef<YJehlaHeader> header, PureRef<YJehlaDocumentLink> documentLink)
    : FHeader(std::move(header)), FDocumentLink(std::move(documentLink))
{
}

PureRef<YJehlaSubmission> TJehlaSubmissionLink::GetSubmission(YDbaseTransaction* transaction)
{
    // A submission already held is returned without touching the database. A nil header means
    // there is nothing to look up, either because the link was made without one or because the
    // lookup is done.
    if (FSubmission || !FHeader)
        return FSubmission;
    PureRef<YDbaseTransactionControl> own;
    // Only a transaction opened here is committed below; one passed in is left for its owner to
    // end.
    if (!transaction) {
        own = Dbase()->GetConnection()->NewTransaction();
        transaction = own.get();
    }
    const PureRef<YPureObject> stored = JehlaStorer()->LoadFirst(FHeader->GetId(), JehlaSubmissionCategory, transaction);
    if (stored) {
        FSubmission = stored->As<YJehlaSubmission>();
        // The document is fetched in the same transaction as the submission, hence before the
        // commit.
        FSubmission->Attach(FHeader.get(), FDocumentLink ? FDocumentLink->GetDocument(transaction).get() : nullptr);
    }
    if (own)
        own->Commit();
    // Letting go of the header makes the lookup happen once, even when nothing was found. If
    // loading throws, these lines are not reached and the next call tries again.
    FHeader = nullptr;
    FDocumentLink = nullptr;
    return FSubmission;
}

TJehlaManager::TJehlaManager(TJehlaManagerMode mode, PureRef<YJehlaHeader> header,
                             PureRef<YJehlaDocumentLink> documentLink, const QString& fileName,
                             PureRef<YJehlaSubmissionLink> submissionLink)
    : HandOverProgram(QCoreApplication::applicationFilePath()),
      FMode(mode),
      FHeader(std::move(header)),
      FDocumentLink(std::move(documentLink)),
      FFileName(fileName),
      FSubmissionLink(std::move(submissionLink))
{
}

PureRef<TJehlaManager> TJehlaManager::CreateForFile(const QString& fileName, TJehlaManagerMode mode)
{
    const PureRef<YJehlaDocument> document = TJehlaDocument::CreateFromFile(fileName);
    const PureRef<YJehlaDocumentLink> documentLink = PureNew<TJehlaDocumentLink>();
    documentLink->SetDocument(document.get());
    // A file preview has no header, so whatever uses FHeader must stay on the stored-submission
    // path.
    const PureRef<YJehlaHeader> header =
        mode == TJehlaManagerMode::StoredSubmission
            ? TJehlaHeader::CreateNew(StaticClassName(), document->GetSeason().get(), document->GetSubmissionType())
            : nullptr;
    // The submission link is empty: a new report has no stored submission to look for.
    return PureNew<TJehlaManager>(mode, header, documentLink, fileName, PureNew<TJehlaSubmissionLink>());
}

PureRef<TJehlaManager> TJehlaManager::CreateForRow(YDbaseCommand* row, YImmutableSubjectList* subjects,
                                                   YDbaseTransaction* transaction)
{
    // The listing hands in the companies it has read; the general header
    // finds the row's company in the registry, which gives the same list.
    Q_UNUSED(subjects);
    const PureRef<TSubmissionHeader> general = PureNew<TSubmissionHeader>();
    general->ReadFields(row, transaction);
    const PureRef<YJehlaHeader> header = PureNew<TJehlaHeader>(general);
    const PureRef<YJehlaDocumentLink> documentLink = PureNew<TJehlaDocumentLink>(header->GetId());
    // The manager and its submission link share the same header and document link; the link drops
    // its own references after the lookup while the manager keeps its own.
    return PureNew<TJehlaManager>(TJehlaManagerMode::StoredSubmission, header, documentLink, QString(),
                                  PureNew<TJehlaSubmissionLink>(header, documentLink));
}

PureRef<YJehlaDocument> TJehlaManager::GetDocument(YDbaseTransaction* transaction)
{
    return FDocumentLink->GetDocument(transaction);
}

PureRef<YPureObject> TJehlaManager::CreatePreviewPresenter()
{
    return JehlaPreviewPresenterMaker.Get()(this);
}

PureRef<YPureObject> TJehlaManager::CreateDumpItem()
{
    return JehlaDumpItemMaker.Get()(this);
}

PureRef<YPureObject> TJehlaManager::CreateSubmissionPresenter(const TJehlaChannelChooser& chooser)
{
    // After success the link holds a submission, so the GetSubmission call below returns it
    // without opening a transaction.
    if (!CreateChannelSubmission(chooser))
        return nullptr;
    return JehlaSubmissionPresenterMaker.Get()(FSubmissionLink->GetSubmission(nullptr).get(), this);
}

void TJehlaManager::Keep()
{
    // StoreNew uses the header without a nil check, so a file preview must not reach it; it hands
    // the document to another program run instead.
    switch (FMode) {
    case TJehlaManagerMode::FilePreview:
        RelaunchForInsert();
        break;
    case TJehlaManagerMode::StoredSubmission:
        StoreNew();
        break;
    }
}

void TJehlaManager::ShowPreview()
{
    JehlaPreviewWindowService.Get()(CreatePreviewPresenter().get());
}

// The file is the report's own, as SaveToFile writes it, created in the
// private hand-over folder; the program gets its arguments as a list, so no
// name reaches a shell.
void TJehlaManager::RelaunchForInsert()
{
    HandOverForInsertion(HandOverProgram, GetDocument()->CloneXml().SaveToBytes());
}

void TJehlaManager::StoreNew()
{
    // The company is settled before the transaction begins, so no transaction stays open while the
    // user chooses. When none is chosen, nothing is stored.
    if (!FHeader->GetSubject()) {
        FHeader->SetSubject(JehlaSelectSubjectService.Get()().get());
        if (!FHeader->GetSubject())
            return;
    }
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    // The header goes first because the document is stored under its id. Both share one
    // transaction, so neither is committed without the other.
    FHeader->Save(transaction.get());
    FDocumentLink->Store(FHeader->GetId(), transaction.get());
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
}

namespace {

// The company as the registry holds it now, in a transaction of its own; nil
// for a header without one or a company that is gone.
PureRef<YImmutableSubject> CurrentSubjectOf(YJehlaHeader* header)
{
    const PureRef<YImmutableSubject> own = header->GetSubject();
    if (!own)
        return nullptr;
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    const PureRef<YImmutableSubject> subject =
        SubjectsManagerService.Get()->GetSubjects(transaction.get())->FindById(own->GetId());
    transaction->Commit();
    return subject;
}

// Nil stands for an undecided setting, which the caller takes as the cue to ask the chooser.
PureRef<YJehlaChannel> ChannelOf(TSendChannel setting)
{
    switch (setting) {
    case TSendChannel::Isds:
        return JehlaIsdsChannel();
    case TSendChannel::Direct:
        return JehlaApepChannel();
    case TSendChannel::Undecided:
        break;
    }
    return nullptr;
}

} // namespace

// True means that the link holds a submission, whether found or just created. False covers a file
// preview, a missing company and no channel chosen.
bool TJehlaManager::CreateChannelSubmission(const TJehlaChannelChooser& chooser)
{
    if (FMode != TJehlaManagerMode::StoredSubmission)
        return false;
    // An existing submission is kept with the channel it was made for, even if the company's
    // setting has changed since.
    if (FSubmissionLink->GetSubmission(nullptr))
        return true;
    // The company is read afresh, because the header's copy may carry an outdated channel setting.
    const PureRef<YImmutableSubject> subject = CurrentSubjectOf(FHeader.get());
    if (!subject)
        return false;
    PureRef<YJehlaChannel> channel = ChannelOf(subject->GetSendChannel1());
    // The company's own setting takes precedence; the chooser, which may be empty, is called only
    // when that gives no channel.
    if (!channel && chooser)
        channel = chooser();
    if (!channel)
        return false;
    FSubmissionLink->SetSubmission(TJehlaSubmission::Create(channel.get(), FHeader.get(), GetDocument().get()).get());
    return true;
}
