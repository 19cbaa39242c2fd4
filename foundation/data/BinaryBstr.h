#pragma once

#include <QByteArray>

// The form in which the certificate library takes binary data: two bytes to a
// wide character, so an odd number of bytes is first padded with padChar.
QByteArray StringToBinaryBstr(const QByteArray& bytes, char padChar);
