#pragma once

#include <QByteArray>

// The zip file the EPO takes: "Formular.zip" with the one entry
// "Formular.xml", deflated. It is written in a scratch folder of its own,
// removed once its bytes are read back. EFCreateError when it cannot be made.
QByteArray ZipFormular(const QByteArray& formXml);
