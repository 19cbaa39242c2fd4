/*
 * Holds one form-based submission: its header row and three XML attachments for the document, the
 * request and the answer. Load rebuilds these from the database and Save writes them back within
 * the caller's transaction. The exchange is driven by the phase in the header: PrepareRequest
 * builds the message that fits the current phase, and ProcessResponse moves the phase on from the
 * reply. Both change the objects in memory, so a Save has to follow for the step to be kept.
 * MarkSending records an open sending before the message leaves, and a Save in a later phase
 * removes that record.
 */
#include "store/TPvsSubmission.h"

#include "database/TDbase.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "store/ChannelServices.h"
#include "store/FilingServices.h"

namespace {

// These names are stored in Attachments.Name and searched for on every read and write, so changing
// one would leave existing rows unfound.
const QString DocumentAttachment = QStringLiteral("Document");
const QString RequestAttachment = QStringLiteral("Request");
const QString ResponseAttachment = QStringLiteral("Response");

// Each SQL text below has its own key for NewCachedCommand; a new statement needs a new key as
// well.
const QString ReadAttachmentKey = QStringLiteral("{4B732714-FA70-44FC-ADB7-EECA5028AD8B}");
const QString FindAttachmentKey = QStringLiteral("{339FF812-3260-4567-A3B0-D4374983E690}");
const QString InsertAttachmentKey = QStringLiteral("{F599E332-ACD8-4734-8F40-B4CD06F0A94C}");
const QString UpdateAttachmentKey = QStringLiteral("{D8F58957-E83E-413C-88DA-5BC08DE922A1}");
const QString DeleteAttachmentKey = QStringLiteral("{E86A8A41-EC8E-4720-BB6B-93DE9F449C19}");

PureRef<YRequest> NewRequest()
{
    return ChannelServices.Get().CreateRequest();
}

// Raises when the kind supplies no holder, so FResponse is not null in a constructed submission
// and the methods below use it unchecked.
PureRef<YReceivedData> NewResponse(YKind* kind)
{
    PureRef<YReceivedData> response = kind->CreateResponse();
    if (!response)
        throw EPureError(PureFormat(QStringLiteral("Kind \"%s\" gives no holder for replies."), kind->GetIdentifier()));
    return response;
}

} // namespace

// The header is copied, not moved, into the first argument because the second one still reads it
// and argument order is unspecified. The temporary kind reference lives until the delegated
// constructor returns.
TPvsSubmission::TPvsSubmission(PureRef<YPvsSubmissionHeader> header)
    : TPvsSubmission(header, header->GetKind().get())
{
}

TPvsSubmission::TPvsSubmission(PureRef<YPvsSubmissionHeader> header, YKind* kind)
    : FHeader(std::move(header)), FDocument(kind->CreateDocument()), FRequest(NewRequest()),
      FResponse(NewResponse(kind))
{
}

PureRef<TPvsSubmission> TPvsSubmission::CreateWithHeader(PureRef<YPvsSubmissionHeader> header)
{
    return PureNew<TPvsSubmission>(std::move(header));
}

// The header keeps the kind by its identifier, and the constructor looks it up again from there,
// so the kind must be in the kind list.
PureRef<TPvsSubmission> TPvsSubmission::CreateNew(YKind* kind)
{
    return CreateWithHeader(TPvsSubmissionHeader::CreateNew(kind));
}

PureRef<TPvsSubmission> TPvsSubmission::Load(YOldSubmissionHeader* header, YDbaseTransaction* transaction)
{
    // Both branches make a separate header object of the subclass. A header that was never read
    // counts as not current and is loaded by Id, which raises EDbaseError if there is no such row.
    const PureRef<TPvsSubmissionHeader> current =
        header->IsCurrent(transaction) ? TOldSubmissionHeader::CreateCopy<TPvsSubmissionHeader>(header)
                                       : TOldSubmissionHeader::Load<TPvsSubmissionHeader>(header->GetId(), transaction);
    const PureRef<TPvsSubmission> submission = CreateWithHeader(current);
    // The attachments are found through FHeader's Id, so the submission must exist before they can
    // be read. A missing attachment arrives as an empty document.
    submission->FDocument->SetStoredXml(submission->ReadAttachment(transaction, DocumentAttachment));
    submission->FRequest->LoadFromData(submission->ReadAttachment(transaction, RequestAttachment).DocumentElement());
    submission->FResponse->LoadFromElement(
        submission->ReadAttachment(transaction, ResponseAttachment).DocumentElement());
    return submission;
}

TXmlDocument TPvsSubmission::ReadAttachment(YDbaseTransaction* transaction, const QString& name)
{
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(ReadAttachmentKey);
    command->SetSql(TDbaseCommandKind::Query,
                    QStringLiteral("SELECT Content FROM Attachments WHERE SubmissionId=:SubmissionId AND Name=:Name"));
    command->ParamByName(QStringLiteral("SubmissionId"))->SetAsInteger(FHeader->GetId());
    command->ParamByName(QStringLiteral("Name"))->SetAsString(name);
    command->Execute();
    if (command->Eof())
        return TXmlDocument::Create();
    return command->FieldByName(QStringLiteral("Content"))->GetAsXml();
}

void TPvsSubmission::WriteAttachment(YDbaseTransaction* transaction, const QString& name,
                                     const TXmlDocument& document)
{
    const PureRef<YDbaseCommand> find = transaction->NewCachedCommand(FindAttachmentKey);
    find->SetSql(TDbaseCommandKind::Query,
                 QStringLiteral("SELECT Id FROM Attachments WHERE SubmissionId=:SubmissionId AND Name=:Name"));
    find->ParamByName(QStringLiteral("SubmissionId"))->SetAsInteger(FHeader->GetId());
    find->ParamByName(QStringLiteral("Name"))->SetAsString(name);
    find->Execute();
    // The row found here and the document decide the action: nil without a row does nothing, nil
    // with a row deletes it, a document with a row updates it, and a document without one inserts
    // it. The Id of 0 is a filler that no statement uses.
    const bool stored = !find->Eof();
    const int id = stored ? find->FieldByName(QStringLiteral("Id"))->GetAsInteger() : 0;

    if (!document) {
        if (!stored)
            return;
        const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(DeleteAttachmentKey);
        command->SetSql(TDbaseCommandKind::Change, QStringLiteral("DELETE FROM Attachments WHERE Id=:Id"));
        command->ParamByName(QStringLiteral("Id"))->SetAsInteger(id);
        command->Execute();
    } else if (stored) {
        const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(UpdateAttachmentKey);
        command->SetSql(TDbaseCommandKind::Change, QStringLiteral("UPDATE Attachments SET Content=:Content WHERE Id=:Id"));
        command->ParamByName(QStringLiteral("Content"))->SetAsXml(document);
        command->ParamByName(QStringLiteral("Id"))->SetAsInteger(id);
        command->Execute();
    } else {
        const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(InsertAttachmentKey);
        // The database generator supplies the new Id inside the statement, so it isn't needed
        // here.
        command->SetSql(TDbaseCommandKind::Change,
                        QStringLiteral("INSERT INTO Attachments (Id,                    SubmissionId,  Name,  Content)\n"
                                       "VALUES                  (Gen_id(Relations, 1), :SubmissionId, :Name, :Content)"));
        command->ParamByName(QStringLiteral("SubmissionId"))->SetAsInteger(FHeader->GetId());
        command->ParamByName(QStringLiteral("Name"))->SetAsString(name);
        command->ParamByName(QStringLiteral("Content"))->SetAsXml(document);
        command->Execute();
    }
}

void TPvsSubmission::Save(YDbaseTransaction* transaction)
{
    // The header row carries copies of these two texts, so they are refreshed from the document
    // before the row is written.
    FHeader->SetSubtitle(FDocument->GetSubtitle());
    FHeader->SetOfficeName(FDocument->GetOfficeName());
    // The header goes first because a new one gets its Id here, and the attachments refer to that
    // Id.
    FHeader->Save(transaction);
    // Until the transaction commits the content may still be lost: then the
    // document counts as changed again, so that closing it asks to save.
    transaction->OnRollback([document = FDocument, modified = FDocument->IsModified()] {
        // The flag was captured before TakeXmlForStorage runs, and it is put back as it was: an
        // unmodified document stays unmodified. The lambda holds its own reference, so the
        // document outlives the submission if needed.
        document->SetModified(modified);
    });
    WriteAttachment(transaction, DocumentAttachment, FDocument->TakeXmlForStorage());
    // A request not marked as assigned, like an answer without content, is passed as nil, which
    // deletes a row left by an earlier exchange.
    WriteAttachment(transaction, RequestAttachment, FRequest->IsAssigned() ? FRequest->WriteToDocument() : TXmlDocument());
    WriteAttachment(transaction, ResponseAttachment, FResponse->HasContent() ? FResponse->GetDocument() : TXmlDocument());
    // Any later phase means that a reply was processed. While the phase is ReadyToSend the record
    // stays, so saving an unanswered filing does not hide that its sending is open.
    if (FHeader->GetPhase() != TSubmissionPhase::ReadyToSend)
        DeleteSubmissionSending(FHeader->GetId(), transaction);
}

void TPvsSubmission::MarkSending(const QString& channel)
{
    // A filing of the document editor, without database or company, is kept
    // nowhere that a later start could read.
    const PureRef<YDbaseConnection> connection = Dbase()->GetConnection();
    if (!connection || !FHeader->GetSubject())
        return;
    const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
    // The sending record needs an Id, so a new filing is saved first. One already stored is not
    // saved again, and its unsaved changes stay in memory.
    if (FHeader->GetId() == NullInteger)
        Save(transaction.get());
    WriteSubmissionSending(FHeader->GetId(), channel, transaction.get());
    // Committed before the message leaves, so the record survives if the program ends without
    // seeing a reply.
    transaction->Commit();
}

TSubmissionSending TPvsSubmission::GetSending()
{
    // A filing never stored has no sending record. Returning early also keeps a filing without a
    // database away from the connection.
    if (FHeader->GetId() == NullInteger)
        return {};
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    const TSubmissionSending sending = ReadSubmissionSending(FHeader->GetId(), transaction.get());
    transaction->Commit();
    return sending;
}

// Takes the exchange back to its start in memory and leaves the document as it is. The old
// correlation Id must go, since it belongs to the previous exchange.
void TPvsSubmission::ResetForResend()
{
    FHeader->SetPhase(TSubmissionPhase::ReadyToSend);
    FHeader->SetAccepted(false);
    FHeader->SetCorrelationId(QString());
    FHeader->SetIsdsMessageId(QString());
    FRequest->Clear();
    FResponse->Reset();
}

void TPvsSubmission::PrepareRequest(YGovTalkRequest* request)
{
    request->SetClass(FDocument->GetMessageClass());
    switch (FHeader->GetPhase()) {
    // The first message is the only one that carries the document; the later ones refer to it by
    // correlation Id.
    case TSubmissionPhase::ReadyToSend: {
        request->SetMessageKind(TGovTalkMessageKind::SubmissionRequest);
        FRequest->SetVersion(ApplicationVersionInfo()->GetFileVersion());
        const auto& signingCertificate = ChannelServices.Get().LoggedUserSigningCertificate;
        // The provider may be unset, which gives a null certificate. The reference it returns
        // lives to the end of this statement, long enough for the call.
        FRequest->AssignSigningCertificate(signingCertificate ? signingCertificate().get() : nullptr);
        FDocument->PrepareOfficeMessage(request, FRequest.get());
        // Marked after PrepareOfficeMessage has returned, so an exception there leaves the mark
        // unset by this call. Save stores the request by this mark.
        FRequest->MarkAssigned();
        QString keyName;
        QString keyValue;
        FDocument->GetSubjectKey(keyName, keyValue);
        // An empty name means that the document gave no subject key, and none is added.
        if (!keyName.isEmpty())
            request->AddKey(keyName, keyValue);
        break;
    }
    case TSubmissionPhase::Processing:
        request->SetMessageKind(TGovTalkMessageKind::SubmissionPoll);
        request->SetCorrelationId(FHeader->GetCorrelationId());
        break;
    case TSubmissionPhase::Processed:
    // Erasing sends the delete request again, with the same correlation Id, until a DeleteResponse
    // finishes the exchange.
    case TSubmissionPhase::Erasing:
        request->SetMessageKind(TGovTalkMessageKind::DeleteRequest);
        request->SetCorrelationId(FHeader->GetCorrelationId());
        break;
    case TSubmissionPhase::Finished:
        break;
    }
}

void TPvsSubmission::ProcessResponse(YGovTalkResponse* reply)
{
    // Kept before the switch changes it, so that replies to polls and delete requests do not move
    // the submission's time.
    const TSubmissionPhase phaseBefore = FHeader->GetPhase();
    switch (reply->GetMessageKind()) {
    case TGovTalkMessageKind::SubmissionAcknowledgement:
        // A full exchange runs ReadyToSend, Processing on this acknowledgement, Processed on the
        // answer, Erasing on the delete acknowledgement and Finished on the delete response.
        FHeader->SetPhase(TSubmissionPhase::Processing);
        FHeader->SetCorrelationId(reply->GetCorrelationId());
        break;
    case TGovTalkMessageKind::SubmissionError:
        FResponse->LoadFromGovTalk(reply);
        // A business error is the authority's answer, so the delete request
        // still follows; any other error ends the exchange.
        FHeader->SetPhase(reply->GetErrorType() == u"business" ? TSubmissionPhase::Processed
                                                                : TSubmissionPhase::Finished);
        FHeader->SetAccepted(false);
        FHeader->SetCorrelationId(reply->GetCorrelationId());
        break;
    case TGovTalkMessageKind::SubmissionResponse:
        FResponse->LoadFromGovTalk(reply);
        FHeader->SetPhase(TSubmissionPhase::Processed);
        // The answer must be loaded first, since the error code is read from it: 0 means accepted,
        // any other code rejected. The kind's holder has to support YResponse.
        FHeader->SetAccepted(FResponse->As<YResponse>()->GetErrorCode() == 0);
        FHeader->SetCorrelationId(reply->GetCorrelationId());
        break;
    case TGovTalkMessageKind::DeleteAcknowledgement:
        // The delete replies leave acceptance alone, so the finished filing keeps the verdict of
        // the earlier answer.
        FHeader->SetPhase(TSubmissionPhase::Erasing);
        break;
    case TGovTalkMessageKind::DeleteResponse:
        FHeader->SetPhase(TSubmissionPhase::Finished);
        break;
    default:
        break;
    }
    // The time of sending becomes the submission's time.
    if (phaseBefore == TSubmissionPhase::ReadyToSend)
        FHeader->SetMasterTime(Now());
}
