/*
 * Builds the VIES documents the tests work on and reads values back out of them. A document comes
 * from a cached kind factory, after the pages are registered, and the loading helpers then parse
 * records wrapped in the form's envelope into it. The text builders produce those records, and the
 * readers query the form element of the loaded document.
 */
#include "tests/kinds/tax/vies/ViesTestKinds.h"

#include "foundation/xml/MsXml.h"

#include <map>

PureRef<TKindFactory> ViesTestKind(const QString& identifier)
{
    // Kinds live for the whole test run, so a second request for an identifier returns the same
    // factory.
    static std::map<QString, PureRef<TKindFactory>> kinds;
    // The reference points into the map, and operator[] puts an empty entry there for a new
    // identifier. Assigning to it below therefore fills the cache. If MakeViesKind throws, the
    // entry stays empty and the next call tries again.
    PureRef<TKindFactory>& kind = kinds[identifier];
    if (!kind)
        kind = MakeViesKind(ViesKindRow(identifier));
    return kind;
}

PureRef<TViesDocument> NewViesDocument(const QString& identifier)
{
    RegisterViesPages();
    return PureRef<TViesDocument>(ViesTestKind(identifier)->CreateDocument()->AsObject<TViesDocument>());
}

PureRef<TViesDocument> LoadViesDocument(const QString& records, const QString& identifier)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    // Badly formed records throw here, so a mistake in a test's own text is not taken for a
    // failure of the document.
    if (!xml.LoadXml(QStringLiteral("<Pisemnost><DPHSHV>") + records + QStringLiteral("</DPHSHV></Pisemnost>")))
        throw EXmlParseError(QStringLiteral("The test records make no document: ") + records);
    PureRef<TViesDocument> document = NewViesDocument(identifier);
    document->LoadXml(xml);
    return document;
}

QString ViesLines(int count, const QString& attributes)
{
    QString records;
    for (int i = 0; i < count; ++i)
        records += QStringLiteral("<VetaR %1/>").arg(attributes);
    return records;
}

QStringList ViesLineValues(const TViesDocument& document, const QString& attribute)
{
    QStringList values;
    for (const TXmlNode& line : document.GetFormElement().SelectNodes(QStringLiteral("VetaR")))
        values << line.GetAttribute(attribute);
    return values;
}

QString ViesHeaderValue(const TViesDocument& document, const QString& attribute)
{
    const TXmlNode node = document.GetFormElement().SelectSingleNode(QStringLiteral("VetaD/@") + attribute);
    // The marker keeps a missing attribute apart from one that is present but empty.
    return node ? node.Text() : QStringLiteral("(none)");
}

PureRef<TViesDocument2020> NewViesDocument2020()
{
    RegisterViesPages();
    return PureRef<TViesDocument2020>(ViesTestKind(Vies2020)->CreateDocument()->AsObject<TViesDocument2020>());
}

PureRef<TViesDocument2020> LoadViesDocument2020(const QString& records)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.LoadXml(QStringLiteral("<Pisemnost><DPHSHV>") + records + QStringLiteral("</DPHSHV></Pisemnost>")))
        throw EXmlParseError(QStringLiteral("The test records make no document: ") + records);
    PureRef<TViesDocument2020> document = NewViesDocument2020();
    document->LoadXml(xml);
    return document;
}

QString ViesRecords(const QString& record, int count, const QString& attributes)
{
    QString records;
    for (int i = 0; i < count; ++i)
        records += QStringLiteral("<%1 %2/>").arg(record, attributes);
    return records;
}

QStringList ViesRecordValues(const TMfdsDocument& document, const QString& record, const QString& attribute)
{
    QStringList values;
    for (const TXmlNode& line : document.GetFormElement().SelectNodes(record))
        values << line.GetAttribute(attribute);
    return values;
}
