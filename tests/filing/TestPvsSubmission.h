/*
 * Stands in for a stored filing in tests, without a database. Most getters and setters go straight
 * to public fields, which a test can also set directly, while a few answers are fixed, such as the
 * storage and CanSend. Phase is the state that links the methods: it decides whether the filing is
 * editable and whether Save drops the sending mark.
 */
#pragma once

#include "store/TPvsSubmission.h"

#include <QString>

// A form filing held in memory, with the values a test sets.
class TTestPvsSubmission : public TPureObject, public virtual YPvsSubmission
{
    PURE_CLASS(TTestPvsSubmission, TPureObject, YPvsSubmission)
public:
    TTestPvsSubmission(PureRef<YKind> kind, PureRef<YDocument> document)
        : Kind(std::move(kind)), Document(std::move(document))
    {
    }

    TDateTime GetMasterTime() override { return MasterTime; }
    void SetMasterTime(TDateTime value) override { MasterTime = value; }
    TSubmissionPhase GetPhase() override { return Phase; }
    void SetPhase(TSubmissionPhase value) override { Phase = value; }
    bool GetAccepted() override { return Accepted; }
    void SetAccepted(bool value) override { Accepted = value; }
    // The subject is not kept: the setter ignores its argument and the getter gives a null
    // reference.
    PureRef<YImmutableSubject> GetSubject() override { return {}; }
    void SetSubject(YImmutableSubject*) override {}
    QString GetDescription() override { return Description; }
    void SetDescription(const QString& value) override { Description = value; }
    TSubmissionStorage GetStorage() override { return TSubmissionStorage::WorkInProgress; }
    void SetStorage(TSubmissionStorage) override {}
    QString GetIsdsMessageId() override { return IsdsMessageId; }
    void SetIsdsMessageId(const QString& value) override { IsdsMessageId = value; }
    int GetIsdsMessageStatus() override { return IsdsMessageStatus; }
    void SetIsdsMessageStatus(int value) override { IsdsMessageStatus = value; }
    TDateTime GetDeliveryTime() override { return DeliveryTime; }
    void SetDeliveryTime(TDateTime value) override { DeliveryTime = value; }
    PureRef<YKind> GetKind() override { return Kind; }
    QString GetCorrelationId() override { return CorrelationId; }
    bool CanSend() override { return true; }
    // Follows the phase alone, so a test makes the filing read-only by moving it past ReadyToSend.
    bool IsEditable() override { return Phase == TSubmissionPhase::ReadyToSend; }
    TSubmissionState GetState() override { return State; }
    PureRef<YDocument> GetDocument() override { return Document; }
    PureRef<YRequest> GetRequest() override { return Request; }
    PureRef<YReceivedData> GetResponse() override { return Response; }
    void ResetForResend() override {}
    void PrepareRequest(YGovTalkRequest*) override {}
    void ProcessResponse(YGovTalkResponse*) override {}
    void Save(YDbaseTransaction*) override
    {
        // A mark set by MarkSending outlives a save while the phase is still ReadyToSend. Once the
        // phase has changed, the next save clears it. The transaction is not used, so null will
        // do.
        if (Phase != TSubmissionPhase::ReadyToSend)
            Sending = {};
    }
    // Replaces an earlier mark, with both the time and the channel set anew.
    void MarkSending(const QString& channel) override { Sending = {Now(), channel}; }
    TSubmissionSending GetSending() override { return Sending; }

    PureRef<YKind> Kind;
    PureRef<YDocument> Document;
    PureRef<YRequest> Request;
    // Request, Response, CorrelationId and State have no setter here, so a test assigns the
    // fields.
    PureRef<YReceivedData> Response;
    TDateTime MasterTime = 0;
    TSubmissionPhase Phase = TSubmissionPhase::ReadyToSend;
    bool Accepted = false;
    QString Description;
    QString IsdsMessageId;
    int IsdsMessageStatus = 0;
    TDateTime DeliveryTime = 0;
    QString CorrelationId;
    TSubmissionState State;
    TSubmissionSending Sending;
};
