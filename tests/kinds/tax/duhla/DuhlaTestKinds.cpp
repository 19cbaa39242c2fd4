/*
 * Turns a kind identifier and a string of records into a loaded report, and reads plain strings
 * back out of it for comparison. Loading goes through NewDuhlaDocument, which takes its factory
 * from DuhlaTestKind. Factories are kept in a static map and shared, while each call makes a new
 * document.
 */
#include "tests/kinds/tax/duhla/DuhlaTestKinds.h"

#include "foundation/xml/MsXml.h"

#include <map>

PureRef<TKindFactory> DuhlaTestKind(const QString& identifier)
{
    static std::map<QString, PureRef<TKindFactory>> kinds;
    // The reference writes straight into the map. An unknown identifier leaves a null entry
    // behind, so the next call searches again and throws again.
    PureRef<TKindFactory>& kind = kinds[identifier];
    if (!kind)
        for (const TKindRow& row : DuhlaKindRows())
            if (row.Id == identifier)
                kind = CreateRowKind(row);
    if (!kind)
        throw EPureError(QStringLiteral("No report kind ") + identifier);
    return kind;
}

PureRef<TDuhlaDocument2013> NewDuhlaDocument(const QString& identifier)
{
    // A bare pointer is enough here, since the static map keeps its own reference to the factory.
    return PureNew<TDuhlaDocument2013>(DuhlaTestKind(identifier).get());
}

PureRef<TDuhlaDocument2013> LoadDuhlaDocument(const QString& records, const QString& identifier)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.LoadXml(QStringLiteral("<Pisemnost><PDSHL1>") + records + QStringLiteral("</PDSHL1></Pisemnost>")))
        throw EXmlParseError(QStringLiteral("The test records make no document: ") + records);
    PureRef<TDuhlaDocument2013> document = NewDuhlaDocument(identifier);
    document->LoadXml(xml);
    return document;
}

QString Participants(const QList<int>& keys, const QString& attributes)
{
    QString records;
    // The attributes are filled in last, so a percent sign in them is not taken for a marker.
    for (const int key : keys)
        records += QStringLiteral("<VetaC c_rad=\"%1\" %2/>").arg(key).arg(attributes);
    return records;
}

QString FormValue(const TDuhlaDocument2013& document, const QString& path)
{
    // An attribute that exists but is empty gives an empty string, which keeps it apart from a
    // missing one.
    const TXmlNode node = document.GetFormElement().SelectSingleNode(path);
    return node ? node.Text() : QStringLiteral("(none)");
}

QStringList ParticipantKeys(const TDuhlaDocument2013& document)
{
    QStringList keys;
    for (const TXmlNode& participant : document.GetParticipants())
        keys << participant.GetAttribute(QStringLiteral("c_rad"));
    return keys;
}
