#pragma once

#include "foundation/object/EDisplaingException.h"
#include "store/ChannelServices.h"

#include <QString>
#include <cstdint>

// The namespace of the GovTalk envelope, version 2.0.
inline const QString GovTalkEnvelopeNamespace = QStringLiteral("http://www.govtalk.gov.uk/CM/envelope");

// The header fields that name a kind of message.
struct TMessageSpecifiers
{
    QString Function;
    QString Qualifier;
};

// EPureError for TGovTalkMessageKind::None, which no message is.
TMessageSpecifiers GovTalkMessageSpecifiers(TGovTalkMessageKind kind);
// The kind whose texts equal both exactly; EGovTalkParseError otherwise.
TGovTalkMessageKind ParseGovTalkMessageKind(const QString& function, const QString& qualifier);
// The upper-case name of the logs: "SUBMISSION_REQUEST" ...
QString GovTalkMessageKindName(TGovTalkMessageKind kind);

// How the sender of a GovTalk request proved who it is.
enum class TGovTalkAuthMethod : std::uint8_t { SenderId, Certificate, None };

QString GovTalkAuthMethodName(TGovTalkAuthMethod method);
// Trimmed and compared ignoring case; EConvertError for any other text.
TGovTalkAuthMethod ParseGovTalkAuthMethod(const QString& text);

// The failures of a GovTalk exchange: the exchange itself, and an answer
// that is no GovTalk message.
PURE_DISPLAYABLE_EXCEPTION(EGovTalkError, EDisplaingException)
PURE_DISPLAYABLE_EXCEPTION(EGovTalkConnectError, EGovTalkError)
PURE_DISPLAYABLE_EXCEPTION(EGovTalkParseError, EGovTalkError)

// The ČSSZ gateway's submission endpoint, "/VREP/submission" on the test or
// the production host (the test build uses the test host).
QString GetVrepSubmissionUrl();
