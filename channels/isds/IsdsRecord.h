#pragma once

#include "foundation/object/TPureObject.h"
#include "foundation/text/DateTime.h"
#include "foundation/xml/TXmlDocument.h"

#include <QString>
#include <QStringList>

// What every record of the data-box service shares: reading the text of a
// path below its node ("isds:" bound to the service's namespace on the
// answer), writing an element under a request's parent in the parent's
// namespace and prefix, and the printable form for the log.

// The text at path below node; empty for a nil node or a missing path.
QString IsdsText(const TXmlNode& node, const QString& path);
// A new element name under parent, written even when text is empty.
TXmlNode IsdsWrite(const TXmlNode& parent, const QString& name, const QString& text = QString());
// As IsdsWrite, but an empty text makes the element xsi:nil="true": the
// service's typed elements (numbers, booleans, dates, codes) never take an
// empty text.
TXmlNode IsdsWriteNillable(const TXmlNode& parent, const QString& name, const QString& text);

// A decimal integer; EConvertError "'%s' is not a valid integer value"
// otherwise, as the service's status codes and states must be numbers.
int IsdsStrToInt(const QString& text);
// A date-time of the service ("2025-03-07T09:05:00.250+01:00") as local
// time: a zone or "Z" it carries is honoured, a time without one is taken as
// local. 0 when empty.
TDateTime IsdsTextToTime(const QString& text);
// A local time as the service takes it, with the zone's offset
// ("2025-03-07T09:05:00.250+01:00"); the empty text for 0.
QString IsdsTimeToXml(TDateTime value);
// The user's short date and long time; the time left out at midnight.
QString IsdsTimeToText(TDateTime value);

// The printable form: "Name=value" pairs joined by ", ", those with an
// empty value left out.
class TIsdsPrintout
{
public:
    TIsdsPrintout& Add(const QString& name, const QString& value);
    // "<" pairs ">".
    QString Bracketed() const;
    // Bracketed, or the empty text when no pair was added.
    QString BracketedOrEmpty() const;

private:
    QStringList FPairs;
};

// "nil" for a missing part, else its printable form.
QString IsdsPartText(YPureObject* part);
