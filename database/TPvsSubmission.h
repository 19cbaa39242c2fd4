/*
 * Declares the abstract contract through which callers read, change, send and store one
 * submission; the behaviour belongs to the implementing class. Most values come as a getter and
 * setter pair, and the document, request and response are handed out as references. PrepareRequest
 * works on a request the caller supplies, ProcessResponse takes the reply, and Save writes within
 * a transaction the caller supplies.
 */
#pragma once

#include "database/TPvsSubmissionHeader.h"

// Forward declarations are enough because these types appear here only behind pointers and
// PureRef.
class YDocument;
class YGovTalkRequest;
class YGovTalkResponse;
class YReceivedData;
class YRequest;

// An older, form-based submission with its document, request and answer.
class YPvsSubmission : public virtual YPureObject
{
    PURE_INTERFACE("{8B761D41-6E13-4E88-A355-A5CA38AC955B}")
public:
    virtual TDateTime GetMasterTime() = 0;
    virtual void SetMasterTime(TDateTime value) = 0;
    virtual TSubmissionPhase GetPhase() = 0;
    virtual void SetPhase(TSubmissionPhase value) = 0;
    virtual bool GetAccepted() = 0;
    virtual void SetAccepted(bool value) = 0;
    virtual PureRef<YImmutableSubject> GetSubject() = 0;
    virtual void SetSubject(YImmutableSubject* value) = 0;
    virtual QString GetDescription() = 0;
    virtual void SetDescription(const QString& value) = 0;
    virtual TSubmissionStorage GetStorage() = 0;
    virtual void SetStorage(TSubmissionStorage value) = 0;
    virtual QString GetIsdsMessageId() = 0;
    virtual void SetIsdsMessageId(const QString& value) = 0;
    virtual int GetIsdsMessageStatus() = 0;
    virtual void SetIsdsMessageStatus(int value) = 0;
    virtual TDateTime GetDeliveryTime() = 0;
    virtual void SetDeliveryTime(TDateTime value) = 0;
    virtual PureRef<YKind> GetKind() = 0;
    // Like the kind, the correlation id has no setter here, although YPvsSubmissionHeader has one
    // for both: a holder of this interface can read them but not assign them.
    virtual QString GetCorrelationId() = 0;
    virtual bool CanSend() = 0;
    virtual bool IsEditable() = 0;
    virtual TSubmissionState GetState() = 0;
    virtual PureRef<YDocument> GetDocument() = 0;
    virtual PureRef<YRequest> GetRequest() = 0;
    virtual PureRef<YReceivedData> GetResponse() = 0;
    virtual void ResetForResend() = 0;
    virtual void PrepareRequest(YGovTalkRequest* request) = 0;
    virtual void ProcessResponse(YGovTalkResponse* reply) = 0;
    virtual void Save(YDbaseTransaction* transaction) = 0;
};
