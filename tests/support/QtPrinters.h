#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>

// Failure messages show Qt texts as text rather than as arrays of code units.
// Every test file gets these through its suite's precompiled header, so all
// instantiations of the printers agree.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toStdString() << '"';
}
