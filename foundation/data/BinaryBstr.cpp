/*
 * Evens out a byte count: three bytes gain one padChar, four stay as they are.
 */
#include "foundation/data/BinaryBstr.h"

QByteArray StringToBinaryBstr(const QByteArray& bytes, char padChar)
{
    QByteArray result = bytes;
    if (result.size() % 2 != 0)
        result.append(padChar);
    return result;
}
