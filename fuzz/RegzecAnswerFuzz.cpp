// The registration's answer as it is read for its identifiers: every input
// that parses as XML becomes the answer's "Body"; each registration read
// holds three trimmed parts of an accepted item, and the answer read again
// from storage gives the same registrations.
#include "channels/certificates/CertificateTypes.h"
#include "kinds/social/regzec/TRegzecResponse2026.h"

#include <cstdint>
#include <cstdlib>

namespace {

PureRef<TRegzecResponse2026> Read(const TXmlNode& root)
{
    const PureRef<TRegzecResponse2026> response =
        PureNew<TRegzecResponse2026>(QStringLiteral("REGZEC25_LT:|REGZEC25_LT_G:|REGZEC25:|REGZEC:"));
    response->ReportsErrorCode = true;
    response->LoadFromElement(root);
    return response;
}

QStringList Rows(const TRegzecRegistrationList& registrations)
{
    QStringList rows;
    for (int i = 0; i < registrations.GetCount(); ++i) {
        const TRegzecRegistration& registration = registrations.Items(i);
        for (const QString& part : {registration.BirthNumber, registration.IkMpsv, registration.PpvIdentifier})
            if (part.contains(u';') || part != part.trimmed())
                std::abort();
        rows << registration.BirthNumber + u';' + registration.IkMpsv + u';' + registration.PpvIdentifier + u'@'
                    + registration.SequenceNumber;
    }
    return rows;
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
    PureRef<TRegzecResponse2026> response;
    try {
        response = Read(stored.DocumentElement());
    } catch (const ECryptoError& e) {
        if (e.Details().isEmpty())
            std::abort();
        return 0;
    }
    const QStringList rows = Rows(response->Registrations());
    if (Rows(Read(response->GetDocument().DocumentElement())->Registrations()) != rows)
        std::abort();
    return 0;
}
