/*
 * Carries the behaviour submission classes share: the values live in the header, the files in a
 * separate list that a stored submission holds only while open. Setters ignore an equal value,
 * otherwise they write to the header and notify listeners; nothing reaches the database before
 * Save. Open and Close count their calls, and only the outermost pair loads and drops the files.
 */
#include "store/TSubmission.h"

#include "foundation/collections/PureComparators.h"
#include "foundation/object/TKnownClasses.h"
#include "store/SubjectsManager.h"
#include "store/TSubmissionSending.h"

TSubmission::TSubmission() : FHeader(PureNew<TSubmissionHeader>()), FFiles(PureNew<TSubmissionFiles>())
{
    // The defaults go straight to the header, as nobody can be listening yet. CreateFromRow also
    // passes through here before it reads the row.
    FHeader->SetFlow(TSubmissionFlow::Outgoing);
    FHeader->SetStorage(TSubmissionStorage::WorkInProgress);
    FHeader->SetGeneralState(TSubmissionGeneralState::Unsubmitted);
    FHeader->SetMasterTime(Now());
}

PureRef<YSubmission> TSubmission::CreateFromRow(YDbaseCommand* row, YDbaseTransaction* transaction)
{
    const QString className = row->FieldByName(TSubmissionHeader::GetClassNameField())->GetAsString();
    const TPureObjectClass* submissionClass = KnownClasses()->Find(className);
    const PureRef<YPureObject> instance = submissionClass ? submissionClass->CreateInstance() : nullptr;
    TSubmission* submission = nullptr;
    // Refuses both a name missing from the registry and a registered class that is not a
    // submission.
    if (!instance || !instance->TryAsObject(submission))
        throw EDbaseError(PureFormat(QStringLiteral("Submission %d names the unknown submission class \"%s\"."),
                                     row->FieldByName(QStringLiteral("Id"))->GetAsInteger(), className));
    submission->FHeader->ReadFields(row, transaction);
    // Nil means not loaded, which makes Save leave the stored files alone.
    submission->FFiles = nullptr;
    // AfterLoad runs here and again at each outermost Open, so an override must cope with repeated
    // calls.
    submission->AfterLoad();
    return PureRef<YSubmission>(submission);
}

void TSubmission::SetStorage(TSubmissionStorage value)
{
    if (value == FHeader->GetStorage())
        return;
    FHeader->SetStorage(value);
    EmitChange();
}

void TSubmission::SetSubject(YImmutableSubject* value)
{
    if (DefaultComparator()->Equals(value, FHeader->GetSubject().get()))
        return;
    FHeader->SetSubject(value);
    EmitChange();
}

void TSubmission::SetAnnotation(const QString& value)
{
    if (value == FHeader->GetAnnotation())
        return;
    FHeader->SetAnnotation(value);
    EmitChange();
}

void TSubmission::SetDescription(const QString& value)
{
    if (value == FHeader->GetDescription())
        return;
    FHeader->SetDescription(value);
    EmitChange();
}

void TSubmission::SetChannel(YSubmissionChannel* value)
{
    if (DefaultComparator()->Equals(value, FHeader->GetChannel().get()))
        return;
    FHeader->SetChannel(value);
    EmitChange();
}

PureRef<YImmutableSubjectList> TSubmission::GetSelectableSubjects(YDbaseTransaction* transaction)
{
    return SubjectsManagerService.Get()->GetSubjects(transaction);
}

PureRef<YImmutableSubmissionChannelList> TSubmission::GetSelectableChannels()
{
    return SubmissionChannels();
}

void TSubmission::InitNew(YDbaseTransaction* transaction)
{
    const PureRef<YImmutableSubjectList> subjects = SubjectsManagerService.Get()->GetSubjects(transaction);
    if (subjects->GetCount() == 1)
        SetSubject(subjects->GetItem(0).get());
}

PureRef<YPureNotifyEmitter> TSubmission::GetChangeEmitter()
{
    return GetNotifyEmitter(QStringLiteral("Change"), FChangeEmitter);
}

void TSubmission::Open(YDbaseTransaction* transaction)
{
    const bool stored = IsStored();
    // The count is still 0 while loading and FFiles is assigned last, so if loading throws, the
    // submission stays closed and the next Open tries again.
    if (FOpenCount == 0 && stored) {
        FHeader->Load(transaction);
        const PureRef<YSubmissionFiles> files = PureNew<TSubmissionFiles>();
        files->Load(FHeader->GetId(), transaction);
        FFiles = files;
    }
    // Only the step from 0 to 1 goes on; nested openings neither reload nor notify.
    if (FOpenCount++ > 0)
        return;
    if (stored)
        AfterLoad();
    EmitChange();
}

void TSubmission::Close()
{
    if (FOpenCount == 0)
        throw EPureError(PureFormat(QStringLiteral("Submission %o is closed more often than opened."), this));
    // Whether it is stored is asked now, not at opening: a submission saved while open drops its
    // files here, and one never saved keeps them, since they exist only in memory.
    if (--FOpenCount == 0 && IsStored())
        FFiles = nullptr;
}

void TSubmission::Save(YDbaseTransaction* transaction)
{
    // Comes first so that what a subclass changes in the header is still written.
    BeforeSave();
    FHeader->SetClassName(ClassName());
    // The header goes before the files because a new submission gets the Id they need from this
    // call.
    FHeader->Save(transaction);
    if (FFiles)
        FFiles->Save(FHeader->GetId(), transaction);
    if (!NotSubmitted())
        DeleteSubmissionSending(FHeader->GetId(), transaction);
}

// Relies on the subclass's GetStatus, so the CanChange answers built on it follow the current
// state. A failed submission (2) counts as submitted.
bool TSubmission::NotSubmitted()
{
    TSubmissionStatus status;
    GetStatus(status);
    return status.Status == 0;
}

// Nobody can listen before the emitter exists, so none is made just to emit.
void TSubmission::EmitChange()
{
    if (FChangeEmitter)
        FChangeEmitter->Emit(this);
}
