/*
 * Carries one submission between its situation, its database rows and the observers that watch it.
 * Create makes it complete with header, document and first reports; ReadFromDbase restores it
 * without a header, so Attach must follow before Store can work. StartSubmissionThread hands the
 * situation to a worker, which answers through StepBegin, StepEnd, StoreNow and Finish. FMediator
 * is held from the start until Finish and so marks the pass as running, while Attach and Finish
 * renew the cached reports that the getters answer.
 */
#include "jmhz/JehlaSubmission.h"

#include "database/TDbase.h"
#include "foundation/object/Pure.h"
#include "foundation/text/DateTimeText.h"
#include "foundation/text/PureFormat.h"
#include "jmhz/JehlaApep.h"
#include "jmhz/JehlaChannels.h"
#include "jmhz/JehlaIsds.h"
#include "jmhz/JehlaSubmissionThread.h"

#include <QThread>

TJehlaSubmissionSeams TJehlaSubmissionSeams::Standard()
{
    return {[](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); },
            TJehlaSituationSeams::Standard()};
}

PureRef<YJehlaSubmission> TJehlaSubmission::Create(YJehlaChannel* channel, YJehlaHeader* header,
                                                   YJehlaDocument* document, TJehlaSubmissionSeams seams)
{
    // FId stays NullInteger here, so the first Store inserts a row. The query reports stay nil
    // until the first Refresh.
    const PureRef<TJehlaSubmission> submission = PureNew<TJehlaSubmission>();
    submission->FHeader = PureRef<YJehlaHeader>(header);
    submission->FSeams = std::move(seams);
    const PureRef<TJehlaSituation> situation = PureNew<TJehlaSituation>(submission->FSeams.Situation);
    situation->SetChannel(channel);
    situation->SetDocument(document);
    submission->FSituation = situation;
    submission->FSubmissionReport = situation->GetReport();
    submission->FShipmentReports = situation->GetShipmentReports();
    return submission;
}

// FSituation must be set already. The new pause is handed over at the next StartSubmissionThread.
void TJehlaSubmission::SetSeams(TJehlaSubmissionSeams seams)
{
    FSeams = std::move(seams);
    if (TJehlaSituation* situation = nullptr; FSituation->TryAsObject(situation))
        situation->SetSeams(FSeams.Situation);
}

// Nil when the observer is gone or lacks the interface, so callers test the result each time. The
// strong reference keeps the observer alive during the call made on it.
PureRef<YJehlaSubmissionProgressObserver> TJehlaSubmission::GetProgressObserver()
{
    const PureRef<YPureObject> observer = WeakReferenceTarget(FProgressObserver.get());
    return observer ? observer->TryAs<YJehlaSubmissionProgressObserver>() : nullptr;
}

void TJehlaSubmission::SetProgressObserver(YPureObject* observer)
{
    FProgressObserver = observer ? WeakReferenceOf(observer) : nullptr;
}

PureRef<YJehlaSubmissionStatusObserver> TJehlaSubmission::GetStatusObserver()
{
    const PureRef<YPureObject> observer = WeakReferenceTarget(FStatusObserver.get());
    return observer ? observer->TryAs<YJehlaSubmissionStatusObserver>() : nullptr;
}

void TJehlaSubmission::SetStatusObserver(YPureObject* observer)
{
    FStatusObserver = observer ? WeakReferenceOf(observer) : nullptr;
}

void TJehlaSubmission::StartSubmissionThread()
{
    if (FMediator)
        return;
    // Set before the observer hears of the start, so inside SubmissionStarted IsRunning is already
    // true and a nested start returns at once.
    FMediator = PureNew<TJehlaThreadMediator>();
    if (const PureRef<YJehlaSubmissionProgressObserver> observer = GetProgressObserver())
        observer->SubmissionStarted();
    try {
        TJehlaSubmissionThread::Start(this, FSituation, FMediator, FSeams.Pause);
    } catch (...) {
        // Without a worker no Finish will come to clear the mediator; left in place, it would keep
        // IsRunning true and refuse later starts.
        FMediator = nullptr;
        throw;
    }
}

// Only a request: FMediator stays, and IsRunning remains true, until Finish.
void TJehlaSubmission::Abort()
{
    if (FMediator)
        FMediator->Cancel();
}

void TJehlaSubmission::Attach(YJehlaHeader* header, YJehlaDocument* document)
{
    FHeader = PureRef<YJehlaHeader>(header);
    FSituation->SetDocument(document);
    FSituation->GetShipments()->SetDocument(document);
    Refresh(FSituation->GetReport());
}

// The report is an argument because Finish gets it ready-made from the worker, while Attach asks
// the situation for it. The other reports are read from the situation either way.
void TJehlaSubmission::Refresh(PureRef<YJehlaSubmissionReport> report)
{
    FSubmissionReport = std::move(report);
    FShipmentReports = FSituation->GetShipmentReports();
    FCurrentQueryReport = FSituation->GetCurrentQueryReport();
    FPreviousQueryReport = FSituation->GetPreviousQueryReport();
}

void TJehlaSubmission::StepBegin(int imageIndex, const QString& text)
{
    if (const PureRef<YJehlaSubmissionProgressObserver> observer = GetProgressObserver())
        observer->StepBegin(imageIndex, text);
}

void TJehlaSubmission::StepEnd(const QString& text)
{
    if (const PureRef<YJehlaSubmissionProgressObserver> observer = GetProgressObserver())
        observer->StepEnd(text);
}

PureRef<YPureObject> TJehlaSubmission::SignAndEncrypt(const TJehlaHandlingPayload& payload)
{
    return TJehlaApepHandling::SignAndEncrypt(payload);
}

PureRef<YPureObject> TJehlaSubmission::GetDataBoxLogin()
{
    const PureRef<YImmutableSubject> subject = FHeader ? FHeader->GetSubject() : PureRef<YImmutableSubject>();
    return JehlaDataBoxLoginOf(subject ? subject->GetIsdsLogin().get() : nullptr);
}

void TJehlaSubmission::StoreNow()
{
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    Store(transaction.get());
    // Takes part in the same transaction, so it must come before Commit. A failure here or in
    // Store skips the commit and goes to the caller.
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
}

void TJehlaSubmission::Finish(YJehlaOperationError* processError, YJehlaSubmissionReport* report)
{
    // Reports and running state are settled before the observers are told, so one that reads the
    // submission in its callback finds the new reports and IsRunning false.
    Refresh(PureRef<YJehlaSubmissionReport>(report));
    FMediator = nullptr;
    if (const PureRef<YJehlaSubmissionStatusObserver> observer = GetStatusObserver())
        observer->SubmissionStatusChanged();
    if (const PureRef<YJehlaSubmissionProgressObserver> observer = GetProgressObserver())
        observer->SubmissionFinished(processError);
}

void TJehlaSubmission::Store(YDbaseTransaction* transaction)
{
    if (!FHeader)
        throw EPureError(QStringLiteral("A submission is stored only with its header."));
    FHeader->SetSubmissionState(FSituation->GetSubmissionState());
    // With no shipment time yet (0) the header keeps the MasterTime it has.
    if (const TDateTime sent = FSituation->GetShipmentTime(); sent != 0)
        FHeader->SetMasterTime(sent);
    // The header goes first because its Id, read right after, ties the rows below to this
    // submission.
    FHeader->Save(transaction);
    const int submissionId = FHeader->GetId();
    const PureRef<YStringTreeNodeList> metadata = WriteJehlaSubmissionMetadata(
        {FSituation->GetState(), FSituation->GetChannel(), FSituation->GetLastCheckTime()});
    // FId is the submission's own row, submissionId the header's Id. ReadFromDbase needs only the
    // Metadata, so Data is stored empty. If the first Store is answered 12, the next one updates
    // row 12.
    KeepStoredId(FId,
                 JehlaStorer()->Store(FId, submissionId, JehlaSubmissionCategory, 0, ClassName(), metadata.get(),
                                      DataOfByteArray(QByteArray()).get(), transaction),
                 transaction);
    FSituation->GetShipments()->StoreAll(submissionId, JehlaShipmentCategory, transaction);
    if (const PureRef<YJehlaQuery> query = FSituation->GetCurrentQuery())
        query->Store(submissionId, 0, transaction);
    if (const PureRef<YJehlaQuery> query = FSituation->GetPreviousQuery())
        query->Store(submissionId, 0, transaction);
}

void TJehlaSubmission::ReadFromDbase(const TJehlaDbaseRow& row)
{
    // Parsed before any field changes, so a row with an unknown channel throws and leaves the
    // object as it was.
    const TJehlaSubmissionMetadata metadata = ReadJehlaSubmissionMetadata(row.Metadata.get(), row.Id);
    FId = row.Id;
    const PureRef<TJehlaSituation> situation = PureNew<TJehlaSituation>(FSeams.Situation);
    situation->SetState(metadata.State);
    situation->SetChannel(metadata.Channel.get());
    situation->SetLastCheckTime(metadata.LastCheckTime);
    // Shipments and queries are found by the row's SubmissionId, not by its Id, and read in the
    // same transaction.
    situation->SetShipments(
        TJehlaShipmentList::Create(row.SubmissionId, JehlaShipmentCategory, row.Transaction).get());
    const auto query = [&row](const QString& category) {
        return JehlaItemAs<YJehlaQuery>(JehlaStorer()->LoadFirst(row.SubmissionId, category, row.Transaction));
    };
    situation->SetCurrentQuery(query(JehlaCurrentQueryCategory).get());
    situation->SetPreviousQuery(query(JehlaPreviousQueryCategory).get());
    FSituation = situation;
}

// The node positions are the stored format: ReadJehlaSubmissionMetadata reads by the same numbers,
// so moving an item would misread rows already stored.
PureRef<YStringTreeNodeList> WriteJehlaSubmissionMetadata(const TJehlaSubmissionMetadata& metadata)
{
    const PureRef<YStringTreeNodeList> list = PureNew<TStringTreeNodeList>();
    list->GetNode(0)->SetText(JehlaName(metadata.State));
    list->GetNode(1)->SetText(GetChannelName(metadata.Channel.get()));
    list->GetNode(2)->SetText(DateTimeToTextOrEmpty(metadata.LastCheckTime));
    return list;
}

TJehlaSubmissionMetadata ReadJehlaSubmissionMetadata(YStringTreeNodeList* metadata, int id)
{
    TJehlaSubmissionMetadata result;
    result.State = JehlaSituationStateFromName(JehlaStoredItem(metadata, 0));
    const QString channelName = JehlaStoredItem(metadata, 1);
    result.Channel = GetChannelByName(channelName);
    if (!result.Channel)
        throw EDbaseError(
            PureFormat(QStringLiteral("Stored submission %d names no channel: \"%s\"."), id, channelName));
    result.LastCheckTime = TextToDateTimeOrZero(JehlaStoredItem(metadata, 2), true);
    return result;
}

// Works without a situation too: FId 5 then gives "Id=5, ".
QString TJehlaSubmission::ToString()
{
    return PureFormat(QStringLiteral("Id=%d, %s"), FId, FSituation ? FSituation->ToString() : QString());
}
