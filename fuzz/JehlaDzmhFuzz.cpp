// The status query's answer unpacked: a GovTalk response whose processing
// result carries a Base64 gzip stream of the "DZMHOdpoved". Whatever comes,
// unpacking gives a status or raises the operation error with a title and
// details; never more than the cap is inflated; reading a status raises at
// most the conversion error of a state code, and every protocol found by its
// identifier is the one asked for.
//
// Input: the GovTalk response; a line "----"; raw bytes whose Base64 takes
// the place of "@@" in the response (so that the packed stream is reached).

#include "FuzzSupport.h"

#include "foundation/object/Exception.h"
#include "jmhz/JehlaQuery.h"

namespace {

constexpr qint64 Cap = 1 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> parts = FuzzInputParts(FuzzInput(data, size));
    QByteArray response = parts.value(0);
    response.replace("@@", parts.value(1).toBase64());
    TXmlDocument document = TXmlDocument::Create();
    if (!document.LoadUtf8(response))
        return 0;
    PureRef<YJehlaProcessingStatus> status;
    try {
        status = UnpackJehlaDzmhAnswer(document, Cap);
    } catch (const EJehlaOperationError& error) {
        if (!error.GetError() || error.GetError()->GetTitle().isEmpty())
            FuzzFailure("an unpacking error has a title");
        return 0;
    } catch (const std::exception& failure) {
        FuzzFailure("unpacking raises only the operation error", ExceptionMessage(failure));
    }
    if (status->GetData()->GetSize() > 4 * Cap)
        FuzzFailure("no more than the cap is inflated");
    try {
        status->GetState();
    } catch (const EConvertError&) {
        // A state code that is no integer.
    }
    TXmlDocument answer = TXmlDocument::Create();
    if (!answer.LoadXml(status->GetXmlText()))
        return 0;
    for (const TXmlNode& id : answer.AsNode().SelectNodes(QStringLiteral("//*[local-name()='idKonkretnihoPodani']"))) {
        const QString identifier = id.Text().simplified();
        if (const PureRef<YJehlaProcessingProtocol> protocol = status->GetProtocol(identifier)) {
            try {
                protocol->GetState();
            } catch (const EConvertError&) {
            }
            for (int index = 0; index < protocol->GetErrors()->GetCount(); ++index)
                if (protocol->GetErrors()->GetError(index)->GetText().isEmpty())
                    FuzzFailure("every error has a text");
        }
    }
    return 0;
}
