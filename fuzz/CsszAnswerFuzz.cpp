// The reader of the ČSSZ's answers kept with a filing: every input that
// parses as XML becomes the answer's "Body" and reads into its errors, each
// of which writes its HTML, or raises the time stamp's crypto error; a
// signature that is there verifies or raises the signature's error. The
// answer read again from storage gives the same errors.
//
// The same "Body" read as an answer of 2005 gives its application errors and
// its protocol's records: each of a form with a trimmed key (blank when the
// authority sent only blanks) and at least one trimmed message part free of
// the separator, the general ones each with a text; read again from storage,
// the same records.

#include "channels/certificates/CertificateTypes.h"
#include "channels/cssz/TCsszResponse.h"
#include "channels/cssz/TCsszResponse2005.h"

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

QStringList Records2005(const TCsszResponse2005& response)
{
    QStringList records;
    for (int i = 0; i < response.FormRecordCount(); ++i) {
        const QString key = response.RecordKey(i);
        if (key != key.trimmed())
            std::abort();
        const int count = response.RecordMessageCount(i);
        if (count < 1)
            std::abort();
        QStringList parts;
        for (int part = 0; part < count; ++part) {
            const QString text = response.RecordMessagePart(i, part);
            if (text.contains(u';') || text != text.trimmed())
                std::abort();
            parts << text;
        }
        records << key + u'|' + (response.IsRecordOk(i) ? QStringLiteral("OK") : parts.join(u';'));
    }
    for (int i = 0; i < response.GeneralRecordCount(); ++i) {
        if (response.GeneralRecordText(i).isEmpty())
            std::abort();
        records << response.GeneralRecordText(i);
    }
    return records;
}

PureRef<TCsszResponse2005> Read2005(const TXmlNode& root)
{
    const PureRef<TCsszResponse2005> response = PureNew<TCsszResponse2005>();
    response->LoadFromElement(root);
    return response;
}

void Check2005(const TXmlNode& stored)
{
    PureRef<TCsszResponse2005> response;
    try {
        response = Read2005(stored);
    } catch (const ECryptoError& e) {
        if (e.Details().isEmpty())
            std::abort();
        return;
    }
    (void)response->ApplicationErrors().GetCount();
    const QStringList records = Records2005(*response);
    if (Records2005(*Read2005(response->GetDocument().DocumentElement())) != records)
        std::abort();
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
    Check2005(stored.DocumentElement());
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
