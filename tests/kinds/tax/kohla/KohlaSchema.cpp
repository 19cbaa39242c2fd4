#include "tests/kinds/tax/kohla/KohlaSchema.h"

#include <QStringList>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <memory>
#include <stdexcept>

namespace {

void CollectError(void* context, xmlErrorPtr error)
{
    static_cast<QStringList*>(context)->append(
        QStringLiteral("line %1: %2").arg(error->line).arg(QString::fromUtf8(error->message).trimmed()));
}

xmlSchemaPtr Schema()
{
    static const std::unique_ptr<xmlSchema, decltype(&xmlSchemaFree)> schema = [] {
        const std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> parser(
            xmlSchemaNewParserCtxt(DOKALIS_SOURCE_ROOT "/tests/kinds/tax/kohla/schema/dphkh1_epo2.xsd"),
            &xmlSchemaFreeParserCtxt);
        xmlSchemaPtr parsed = xmlSchemaParse(parser.get());
        if (!parsed)
            throw std::runtime_error("The schema dphkh1_epo2.xsd does not load.");
        return std::unique_ptr<xmlSchema, decltype(&xmlSchemaFree)>(parsed, &xmlSchemaFree);
    }();
    return schema.get();
}

} // namespace

QString KohlaSchemaComplaints(const QByteArray& document)
{
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> parsed(
        xmlReadMemory(document.constData(), static_cast<int>(document.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        &xmlFreeDoc);
    if (!parsed)
        return QStringLiteral("The document is not well-formed XML.");
    QStringList errors;
    const std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> validator(
        xmlSchemaNewValidCtxt(Schema()), &xmlSchemaFreeValidCtxt);
    xmlSchemaSetValidStructuredErrors(validator.get(), &CollectError, &errors);
    if (xmlSchemaValidateDoc(validator.get(), parsed.get()) != 0 && errors.isEmpty())
        errors.append(QStringLiteral("The document does not validate."));
    return errors.join(u'\n');
}
