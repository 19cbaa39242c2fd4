/*
 * Checks an XML document held in memory against an XSD file with libxml2 and returns the
 * complaints as text, one to a line. The document is parsed first, so malformed XML is answered
 * before a schema is loaded.
 */
#include "tests/kinds/tax/common/TaxSchema.h"

#include <QStringList>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using TSchema = std::unique_ptr<xmlSchema, decltype(&xmlSchemaFree)>;

// The validator hands back the QStringList as context. libxml2 ends its messages with a newline,
// hence the trimming.
void CollectError(void* context, xmlErrorPtr error)
{
    static_cast<QStringList*>(context)->append(
        QStringLiteral("line %1: %2").arg(error->line).arg(QString::fromUtf8(error->message).trimmed()));
}

// Each schema is parsed once.
xmlSchemaPtr Schema(const char* path)
{
    // The map owns the schemas until the program ends, so callers must not free the pointer they
    // get.
    static std::map<std::string, TSchema> schemas;
    auto found = schemas.find(path);
    if (found == schemas.end()) {
        const std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> parser(
            xmlSchemaNewParserCtxt(path), &xmlSchemaFreeParserCtxt);
        xmlSchemaPtr parsed = xmlSchemaParse(parser.get());
        // Throwing before the emplace keeps a failed schema out of the map, so the next call tries
        // to load it again.
        if (!parsed)
            throw std::runtime_error(std::string("The schema ") + path + " does not load.");
        found = schemas.emplace(path, TSchema(parsed, &xmlSchemaFree)).first;
    }
    return found->second.get();
}

} // namespace

QString TaxSchemaComplaints(const char* schemaPath, const QByteArray& document)
{
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> parsed(
        xmlReadMemory(document.constData(), static_cast<int>(document.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        &xmlFreeDoc);
    if (!parsed)
        return QStringLiteral("The document is not well-formed XML.");
    QStringList errors;
    const std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> validator(
        xmlSchemaNewValidCtxt(Schema(schemaPath)), &xmlSchemaFreeValidCtxt);
    xmlSchemaSetValidStructuredErrors(validator.get(), &CollectError, &errors);
    // An empty result means a valid document, so a failure that brought no message needs a text of
    // its own.
    if (xmlSchemaValidateDoc(validator.get(), parsed.get()) != 0 && errors.isEmpty())
        errors.append(QStringLiteral("The document does not validate."));
    return errors.join(u'\n');
}
