#pragma once

#include <QByteArray>
#include <QString>

// Small helpers of the certificate work that the program's callers name.

// Always true: the certificate work is built in.
bool IsCapicomInstalled();
// The bytes of a wide string as it is stored, two bytes a character, low
// byte first.
QByteArray BinaryBstrToString(const QString& text);
// The Czech name of a certificate store: "MY" "Osobní certifikáty" ...
// (ignoring case), any other "Systémové uložište %s".
QString SystemStoreDisplayName(const QString& storeName);
