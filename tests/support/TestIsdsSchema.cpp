/*
 * Compiles a published XSD file into a libxml2 schema, once for each kind and namespace, and
 * checks the element inside a SOAP body against it. TTestIsdsSchema::Of finds or builds the schema
 * under a lock. Validate then parses the envelope, walks to the payload and runs it through a
 * validation context of its own, so concurrent calls share only the compiled schema. A schema that
 * cannot be read or compiled ends in an exception, while a bad body is reported in the returned
 * text.
 */
#include "tests/support/TestIsdsSchema.h"

#include <QFile>
#include <QMutex>
#include <QStringList>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <map>
#include <stdexcept>

namespace {

const QByteArray PublishedNamespace = "http://isds.czechpoint.cz/v20";
const xmlChar* SoapEnvelopeNamespace = reinterpret_cast<const xmlChar*>("http://schemas.xmlsoap.org/soap/envelope/");

// libxml2 calls this once per complaint; context is the list that Validate registered. The
// messages end with a line break, which trimming removes so that joining them gives one complaint
// a line.
void CollectError(void* context, xmlErrorPtr error)
{
    static_cast<QStringList*>(context)->append(
        QStringLiteral("line %1: %2").arg(error->line).arg(QString::fromUtf8(error->message).trimmed()));
}

// Steps over the whitespace and comments between elements. Null is accepted and returned, so
// Payload can chain calls without checking each one.
xmlNodePtr FirstElement(xmlNodePtr node)
{
    while (node && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}

bool IsSoapElement(xmlNodePtr node, const char* name)
{
    // Compares the namespace URI, not the prefix, so "s:Body" and "soap:Body" both match. An
    // element without a namespace does not.
    return node && node->ns && xmlStrEqual(node->ns->href, SoapEnvelopeNamespace)
           && xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(name));
}

// The payload's element, after an optional Header.
xmlNodePtr Payload(xmlDocPtr document)
{
    const xmlNodePtr envelope = xmlDocGetRootElement(document);
    if (!IsSoapElement(envelope, "Envelope"))
        return nullptr;
    xmlNodePtr body = FirstElement(envelope->children);
    if (IsSoapElement(body, "Header"))
        body = FirstElement(body->next);
    return IsSoapElement(body, "Body") ? FirstElement(body->children) : nullptr;
}

} // namespace

struct TTestIsdsSchema::TData
{
    xmlSchemaPtr Schema = nullptr;
};

QString TestSchemasDirectory()
{
    return QStringLiteral(DOKALIS_TEST_SCHEMAS_DIR);
}

const TTestIsdsSchema& TTestIsdsSchema::Of(TKind kind, const QString& namespaceUri)
{
    static QMutex lock;
    static std::map<std::pair<int, QString>, std::unique_ptr<TTestIsdsSchema>> loaded;
    QMutexLocker locker(&lock);
    // The first use of a key inserts an empty pointer. If loading throws, the entry stays empty
    // and the next call tries again.
    std::unique_ptr<TTestIsdsSchema>& schema = loaded[{static_cast<int>(kind), namespaceUri}];
    if (!schema)
        schema.reset(new TTestIsdsSchema(kind, namespaceUri));
    return *schema;
}

TTestIsdsSchema::TTestIsdsSchema(TKind kind, const QString& namespaceUri) : FData(std::make_unique<TData>())
{
    const QString fileName = TestSchemasDirectory()
                             + (kind == TKind::Messages ? QStringLiteral("/isds/dmBaseTypes.xsd")
                                                        : QStringLiteral("/isds/dbTypes.xsd"));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The schema " + fileName.toStdString() + " cannot be read.");
    // The namespace is exchanged in the text before compiling, because a compiled schema is bound
    // to its target namespace.
    const QByteArray text = file.readAll().replace(PublishedNamespace, namespaceUri.toUtf8());
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewMemParserCtxt(text.constData(), static_cast<int>(text.size()));
    FData->Schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (!FData->Schema)
        throw std::runtime_error("The schema " + fileName.toStdString() + " does not load.");
}

TTestIsdsSchema::~TTestIsdsSchema()
{
    xmlSchemaFree(FData->Schema);
}

QString TTestIsdsSchema::Validate(const QByteArray& soapEnvelope) const
{
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
        xmlReadMemory(soapEnvelope.constData(), static_cast<int>(soapEnvelope.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        &xmlFreeDoc);
    if (!document)
        return QStringLiteral("The body is not well-formed XML.");
    const xmlNodePtr payload = Payload(document.get());
    if (!payload)
        return QStringLiteral("The body is no SOAP envelope with a payload in its Body.");
    QStringList errors;
    const std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> validator(
        xmlSchemaNewValidCtxt(FData->Schema), &xmlSchemaFreeValidCtxt);
    xmlSchemaSetValidStructuredErrors(validator.get(), &CollectError, &errors);
    // A failure without any collected complaint must still give text, since an empty result means
    // valid.
    if (xmlSchemaValidateOneElement(validator.get(), payload) != 0 && errors.isEmpty())
        errors.append(QStringLiteral("The payload does not validate."));
    return errors.join(u'\n');
}
