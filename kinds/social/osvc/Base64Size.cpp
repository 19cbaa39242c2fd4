/*
 * Works out a decoded size by arithmetic: "TWE=" gives 4 / 4 * 3 - 1 = 2 bytes.
 */
#include "kinds/social/osvc/Base64Size.h"

std::int64_t DecodedBase64Size(QStringView text)
{
    const auto length = static_cast<std::int64_t>(text.size());
    if (length % 4 != 0)
        return -1;
    if (length == 0)
        return 0;
    int padding = 0;
    if (text[length - 1] == u'=')
        padding = text[length - 2] == u'=' ? 2 : 1;
    return length / 4 * 3 - padding;
}
