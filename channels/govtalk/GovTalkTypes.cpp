/*
 * Translates between the enums of the GovTalk exchange and the texts that stand for them in
 * messages and logs, and picks the submission address. Both directions of a translation read the
 * same constant table, so a changed row changes writing and parsing together. Message kinds are
 * found by searching the rows, authentication methods by their position. What has no counterpart
 * raises an exception, except that a kind without a row is named "NONE".
 */
#include "channels/govtalk/GovTalkTypes.h"

#include "channels/Endpoints.h"

#include <array>

namespace {

struct TMessageKindEntry
{
    TGovTalkMessageKind Kind;
    const char* Name;
    const char* Function;
    const char* Qualifier;
};

// The order of the rows is free, but each pair of Function and Qualifier must stay unique, as
// parsing returns the first match. "request" alone does not decide: it stands with both "submit"
// and "delete". None has no row.
constexpr std::array<TMessageKindEntry, 10> MessageKinds{{
    {TGovTalkMessageKind::SubmissionSignRequest, "SUBMISSION_SIGN_REQUEST", "submit", "request_sign"},
    {TGovTalkMessageKind::SubmissionRequest, "SUBMISSION_REQUEST", "submit", "request"},
    {TGovTalkMessageKind::SubmissionPoll, "SUBMISSION_POLL", "submit", "poll"},
    {TGovTalkMessageKind::DeleteRequest, "DELETE_REQUEST", "delete", "request"},
    {TGovTalkMessageKind::SubmissionSignAcknowledgement, "SUBMISSION_SIGN_ACKNOWLEDGEMENT", "submit",
     "acknowledgement_sign"},
    {TGovTalkMessageKind::SubmissionAcknowledgement, "SUBMISSION_ACKNOWLEDGEMENT", "submit", "acknowledgement"},
    {TGovTalkMessageKind::SubmissionError, "SUBMISSION_ERROR", "submit", "error"},
    {TGovTalkMessageKind::SubmissionResponse, "SUBMISSION_RESPONSE", "submit", "response"},
    {TGovTalkMessageKind::DeleteAcknowledgement, "DELETE_ACKNOWLEDGEMENT", "delete", "acknowledgement"},
    {TGovTalkMessageKind::DeleteResponse, "DELETE_RESPONSE", "delete", "response"},
}};

// Must keep the order of TGovTalkAuthMethod, as both conversions cast between position and value.
constexpr std::array<const char*, 3> AuthMethodNames{"SenderId", "Certificate", "None"};

// The pointer leads into the constant table and stays valid for the whole run; null means a kind
// without a row, such as None.
const TMessageKindEntry* EntryOf(TGovTalkMessageKind kind)
{
    for (const TMessageKindEntry& entry : MessageKinds)
        if (entry.Kind == kind)
            return &entry;
    return nullptr;
}

} // namespace

TMessageSpecifiers GovTalkMessageSpecifiers(TGovTalkMessageKind kind)
{
    const TMessageKindEntry* entry = EntryOf(kind);
    if (!entry)
        throw EPureError(QStringLiteral("A GovTalk message needs a message kind."));
    return {QString::fromLatin1(entry->Function), QString::fromLatin1(entry->Qualifier)};
}

TGovTalkMessageKind ParseGovTalkMessageKind(const QString& function, const QString& qualifier)
{
    for (const TMessageKindEntry& entry : MessageKinds)
        if (function == QLatin1StringView(entry.Function) && qualifier == QLatin1StringView(entry.Qualifier))
            return entry.Kind;
    throw EGovTalkParseError::CreateFmt(QStringLiteral("Unknow message kind (Function: %s, Qualifier: %s)."),
                                        {function, qualifier});
}

QString GovTalkMessageKindName(TGovTalkMessageKind kind)
{
    const TMessageKindEntry* entry = EntryOf(kind);
    return entry ? QString::fromLatin1(entry->Name) : QStringLiteral("NONE");
}

QString GovTalkAuthMethodName(TGovTalkAuthMethod method)
{
    return QString::fromLatin1(AuthMethodNames.at(static_cast<std::size_t>(method)));
}

TGovTalkAuthMethod ParseGovTalkAuthMethod(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The index of the match is the enum value: " certificate " matches at 1 and gives
    // Certificate.
    for (std::size_t i = 0; i < AuthMethodNames.size(); ++i)
        if (trimmed.compare(QLatin1StringView(AuthMethodNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<TGovTalkAuthMethod>(i);
    throw EConvertError(PureFormat(QStringLiteral("Cannot convert \"%s\" to value of TGovTalkAuthMethod."), text));
}

QString GetVrepSubmissionUrl()
{
    return EndpointUrl(IsTestMode() ? TEndpointHost::CsszGatewayTest : TEndpointHost::CsszGateway,
                       QStringLiteral("/VREP/submission"));
}
