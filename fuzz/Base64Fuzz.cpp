// The Base64 decoder of the data buffer: every text either decodes or raises
// its conversion error, and what decodes survives a round trip.

#include "foundation/data/TPureData.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PureRef<YPureData> buffer = PureNew<TPureData>();
    try {
        buffer->DecodeFromBase64(text);
    } catch (const EPureConversionError&) {
        return 0;
    }
    const PureRef<YPureData> again = TPureData::FromBase64(buffer->EncodeToBase64(64, QStringLiteral("\r\n")));
    if (!again->Equals(buffer.get()))
        std::abort();
    return 0;
}
