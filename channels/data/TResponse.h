#pragma once

#include "channels/data/TReceivedData.h"
#include "channels/govtalk/TGovTalkError.h"

// The answer of the channels of the GovTalk era, root "Response": the
// reply's "GovTalkErrors" and "Body", and the errors read from them. The
// offices' answers derive from it.
class TResponse : public TReceivedData, public virtual YResponse
{
    PURE_CLASS(TResponse, TReceivedData, YResponse)
public:
    TResponse() : TReceivedData(QStringLiteral("Response")) { }

    // Copies of the reply's "GovTalkErrors" and "Body", in this order.
    void LoadFromGovTalk(YGovTalkResponse* reply) override;
    // 0: this answer reports no error of its own.
    int GetErrorCode() override { return 0; }

    // The root's child "Body"; nil when there is none.
    TXmlNode GetBody() const;
    const TGovTalkErrorList& GovTalkErrors() const { return FGovTalkErrors; }

protected:
    void ReadContent() override;

private:
    TGovTalkErrorList FGovTalkErrors;
};
