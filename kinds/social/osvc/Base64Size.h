#pragma once

#include <QStringView>
#include <cstdint>

// The number of bytes standard Base64 text (with "=" padding, no line breaks)
// decodes to, read from its length and padding without decoding it; -1 for a
// text whose length or padding no encoder writes.
std::int64_t DecodedBase64Size(QStringView text);
