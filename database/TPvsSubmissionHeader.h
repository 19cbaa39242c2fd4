#pragma once

#include "database/TOldSubmissionHeader.h"

class YKind;

// The header of an older, form-based submission: its values are the BaseData
// items (kind, subtitle, office name, phase, accepted, correlation id,
// data-box message id and status, delivery time).
class YPvsSubmissionHeader : public virtual YOldSubmissionHeader
{
    PURE_INTERFACE("{A5CE962C-6657-449F-B0FE-A201E6156F9F}")
public:
    // Raises EDocumentError for an identifier no kind has.
    virtual PureRef<YKind> GetKind() = 0;
    virtual void SetKind(YKind* kind) = 0;
    virtual QString GetSubtitle() = 0;
    virtual void SetSubtitle(const QString& value) = 0;
    virtual QString GetOfficeName() = 0;
    virtual void SetOfficeName(const QString& value) = 0;
    virtual TSubmissionPhase GetPhase() = 0;
    virtual void SetPhase(TSubmissionPhase value) = 0;
    virtual bool GetAccepted() = 0;
    virtual void SetAccepted(bool value) = 0;
    virtual QString GetCorrelationId() = 0;
    virtual void SetCorrelationId(const QString& value) = 0;
    virtual QString GetIsdsMessageId() = 0;
    virtual void SetIsdsMessageId(const QString& value) = 0;
    virtual int GetIsdsMessageStatus() = 0;
    virtual void SetIsdsMessageStatus(int value) = 0;
    virtual TDateTime GetDeliveryTime() = 0;
    virtual void SetDeliveryTime(TDateTime value) = 0;
    virtual TSubmissionState GetState() = 0;
    virtual bool IsEditable() = 0;
    virtual bool CanSend() = 0;
};
