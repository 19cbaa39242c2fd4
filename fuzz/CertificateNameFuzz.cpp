// The parser of certificate names as settings and stores write them: any
// text splits into as many names as values, lookups and comparisons never
// fail, and a name is the same as itself and as its own text.

#include "channels/certificates/TCertificateName.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TCertificateName name(text);
    if (name.Names().size() != name.Values().size())
        std::abort();
    for (const QString& attribute : name.Names())
        (void)name.GetValue(attribute);
    (void)name.GetDisplayName();
    (void)name.GetOrganizationOrCommonName();
    if (!name.SameAs(name) || !name.SameAsText(text))
        std::abort();
    return 0;
}
