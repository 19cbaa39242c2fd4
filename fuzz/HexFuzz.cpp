// The hexadecimal decoders: the data buffer's, which skips what is no digit,
// and the strict one of the password scrambling.

#include "foundation/data/TPureData.h"
#include "foundation/data/VexCryptoUtils.h"

#include <cstdint>
#include <cstdlib>

// Runs one input through both decoders in turn; each has its own try block, so input the first one
// refuses still reaches the second.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PureRef<YPureData> buffer = PureNew<TPureData>();
    try {
        buffer->DecodeFromBase16(QString::fromLatin1(bytes));
        const PureRef<YPureData> again = PureNew<TPureData>();
        again->DecodeFromBase16(buffer->EncodeToBase16(size % 2 == 0, 7, QStringLiteral(" ")));
        if (!again->Equals(buffer.get()))
            std::abort();
    } catch (const EPureConversionError&) {
        // Two digits make one byte, so 5 input characters leave at most 2 bytes, even when
        // decoding breaks off.
        if (buffer->GetSize() > static_cast<int>(size / 2))
            std::abort();
    }
    try {
        // Encoding gives upper case: 0a comes back as 0A, hence the upper-cased input.
        if (StrToHexStr(HexStrToStr(bytes)) != bytes.toUpper())
            std::abort();
        (void)SimpleDecrypt(QByteArrayLiteral("fuzz"), bytes, stfHex);
    } catch (const ESimpleCryptoError&) {
    }
    return 0;
}
