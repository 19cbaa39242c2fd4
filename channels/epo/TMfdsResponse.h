#pragma once

#include "channels/data/TResponse.h"
#include "channels/epo/TMfdsReceipt.h"
#include "filing/mfds/MfdsAnswer.h"

#include <QStringList>
#include <cstdint>

// Where a tax-office answer came from: the older GovTalk gateway, the EPO or
// a data box.
enum class TResponseKind : std::uint8_t { Pvs, Epo, Isds };

QString ResponseKindName(TResponseKind kind);
// Compared ignoring case; EConvertError for any other text.
TResponseKind ParseResponseKind(const QString& text);

// The answer kept with a tax-office filing, root "Response" with its
// "Kind": for the EPO the signed receipt in Base64 under "Receipt" or the
// plain XML answer below the root ("Chyby" with "Chyba" ..., or "Odpoved"
// with "Potvrzeni" when the EPO took a large filing to process later); for
// the GovTalk gateway its "Body" and "GovTalkErrors"; nothing for a data box.
class TMfdsResponse : public TResponse, public virtual YMfdsAnswer
{
    PURE_CLASS(TMfdsResponse, TResponse, YMfdsAnswer)
public:
    // Stores the EPO's answer: XML as it stands, anything else as a signed
    // message, which must verify (EEpoCommunicationError otherwise).
    void SetEpoReply(const QByteArray& reply);
    void SetIsdsDelivered();
    // 0 for an answer without errors that, from the EPO, carries the signed
    // receipt or the hand-over of a filing taken for later processing;
    // MaxInt otherwise.
    int GetErrorCode() override;

    TResponseKind Kind() const;
    const TMfdsReceipt& Receipt() const { return FReceipt; }
    // The messages of the "Chyba" elements, in order: the "Text" child or
    // attribute, followed by the error's type and code when it names them.
    const QStringList& ErrorTexts() const { return FErrorTexts; }
    // The errors of a GovTalk gateway's answer.
    const TGovTalkErrorList& Errors() const { return FErrors; }

    // YMfdsAnswer
    std::optional<TMfdsReceiptValues> GetReceiptValues() override;
    std::optional<TMfdsHandOver> GetHandOver() override { return FHandOver; }
    QStringList GetFormErrorTexts() override { return FErrorTexts; }
    std::vector<TAuthorityError> GetDetailedErrors() override { return FErrors.ToAuthorityErrors(); }
    std::vector<TAuthorityError> GetGeneralErrors() override { return GovTalkErrors().ToAuthorityErrors(); }

protected:
    // A stored receipt is verified again.
    void ReadContent() override;
    // A kind whose answer words its errors in its own terms rewrites them.
    void SetErrorTexts(const QStringList& texts) { FErrorTexts = texts; }

private:
    void ReadErrorTexts(const TXmlNode& parent, const QString& path);
    void ReadHandOver(const TXmlNode& confirmation);

    TMfdsReceipt FReceipt;
    std::optional<TMfdsHandOver> FHandOver;
    QStringList FErrorTexts;
    TGovTalkErrorList FErrors;
};
