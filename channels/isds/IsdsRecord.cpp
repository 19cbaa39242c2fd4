/*
 * Turns the service's XML texts into numbers and local times and back, and builds the printable
 * texts of its records. IsdsWriteNillable relies on IsdsWrite for the element and adds only the
 * nil mark. A zero time and an empty text stand for each other when reading and writing XML, while
 * IsdsTimeToText has no case of its own for zero.
 */
#include "channels/isds/IsdsRecord.h"

#include "foundation/object/Exception.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"

#include <QLocale>

QString IsdsText(const TXmlNode& node, const QString& path)
{
    return XmlGetText(node, path);
}

TXmlNode IsdsWrite(const TXmlNode& parent, const QString& name, const QString& text)
{
    TXmlNode element = XmlCreateElement(parent, name, true);
    if (!text.isEmpty())
        element.SetText(text);
    return element;
}

TXmlNode IsdsWriteNillable(const TXmlNode& parent, const QString& name, const QString& text)
{
    TXmlNode element = IsdsWrite(parent, name, text);
    if (text.isEmpty()) {
        const QString instance = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
        // xsi is declared once on the document's root, not on each nil element; the lookup spares
        // a request that already carries it.
        TXmlNode root = parent.OwnerDocument().DocumentElement();
        if (root.GetAttribute(QStringLiteral("xmlns:xsi")) != instance)
            root.SetAttribute(QStringLiteral("xmlns:xsi"), instance);
        element.SetAttribute(QStringLiteral("xsi:nil"), QStringLiteral("true"));
    }
    return element;
}

int IsdsStrToInt(const QString& text)
{
    bool ok = false;
    // An empty text, trailing letters or a value beyond the range of int clear ok, so a missing
    // status code raises instead of reading as 0.
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw EConvertError(PureFormat(QStringLiteral("'%s' is not a valid integer value"), text));
    return value;
}

TDateTime IsdsTextToTime(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QDateTime moment = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    // Only a text with its own zone is converted here: 09:05+01:00 read on a machine at +02:00
    // gives 10:05.
    if (moment.isValid() && moment.timeSpec() != Qt::LocalTime)
        return QDateTimeToDateTime(moment.toLocalTime());
    return XmlTextToDateTimeOrZero(trimmed);
}

QString IsdsTimeToXml(TDateTime value)
{
    if (value == 0)
        return QString();
    const QDateTime moment = DateTimeToQDateTime(value);
    // Qt prints no offset for a plain local time, so the moment is first restated with its own
    // offset; the clock time stays the same.
    return moment.toOffsetFromUtc(moment.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QString IsdsTimeToText(TDateTime value)
{
    const QDateTime moment = DateTimeToQDateTime(value);
    const QLocale locale;
    QString text = locale.toString(moment.date(), QLocale::ShortFormat);
    if (moment.time() != QTime(0, 0))
        text += u' ' + moment.time().toString(QStringLiteral("H:mm:ss"));
    return text;
}

TIsdsPrintout& TIsdsPrintout::Add(const QString& name, const QString& value)
{
    if (!value.isEmpty())
        FPairs.append(PureFormat(QStringLiteral("%s=%s"), name, value));
    return *this;
}

QString TIsdsPrintout::Bracketed() const
{
    return u'<' + FPairs.join(QStringLiteral(", ")) + u'>';
}

QString TIsdsPrintout::BracketedOrEmpty() const
{
    return FPairs.isEmpty() ? QString() : Bracketed();
}

QString IsdsPartText(YPureObject* part)
{
    return part ? part->ToString() : QStringLiteral("nil");
}
