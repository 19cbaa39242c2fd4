// The reader of the ČSSZ's answers kept with a filing: every input that
// parses as XML becomes the answer's "Body" and reads into its errors, each
// of which writes its HTML, or raises the time stamp's crypto error; a
// signature that is there verifies or raises the signature's error. The
// answer read again from storage gives the same errors.

#include "channels/certificates/CertificateTypes.h"
#include "channels/cssz/TCsszResponse.h"

#include <cstdint>
#include <cstdlib>

namespace {

std::size_t MessageCount(const TCsszResponse2009& response)
{
    std::size_t count = response.GeneralErrors().size() + response.MessageErrors().size();
    for (const TCsszFormError& form : response.FormErrors())
        count += form.Messages.size();
    return count;
}

PureRef<TCsszResponse2009> Read(const TXmlNode& root)
{
    const PureRef<TCsszResponse2009> response = PureNew<TCsszResponse2009>(QStringLiteral("PVPOJ:|PVPOJ25:"));
    response->ReportsErrorCode = true;
    response->LoadFromElement(root);
    return response;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TXmlDocument body = TXmlDocument::Create();
    if (!body.LoadBytes(bytes))
        return 0;
    TXmlDocument stored = TXmlDocument::Create();
    stored.LoadXml(QStringLiteral("<Response><Body/></Response>"));
    stored.DocumentElement().FirstChild().AppendChild(stored.ImportNode(body.DocumentElement(), true));
    PureRef<TCsszResponse2009> response;
    try {
        response = Read(stored.DocumentElement());
    } catch (const ECryptoError& e) {
        if (e.Details().isEmpty())
            std::abort();
        return 0;
    }
    for (const TCsszErrorMessage& message : response->MessageErrors())
        (void)message.ToHtml(QStringLiteral("Name"), QStringLiteral("ExpertsDetails"));
    (void)response->GetErrorCode();
    if (response->Sign().Signed()) {
        try {
            (void)response->Sign().GetCertificate();
        } catch (const ECryptoError& e) {
            if (e.Details().isEmpty())
                std::abort();
        }
    }
    const PureRef<TCsszResponse2009> loaded = Read(response->GetDocument().DocumentElement());
    if (MessageCount(*loaded) != MessageCount(*response) || loaded->GetErrorCode() != response->GetErrorCode())
        std::abort();
    return 0;
}
