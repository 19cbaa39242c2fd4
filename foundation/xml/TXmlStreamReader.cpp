#include "foundation/xml/TXmlStreamReader.h"

#include "foundation/xml/XmlParser.h"

#include <QFile>
#include <libxml/xmlreader.h>

namespace {

// The file is read through QFile, as the DOM's load reads it: libxml2's own
// file input would also open compressed files and URIs, which the DOM never
// sees.
int ReadFromFile(void* context, char* buffer, int length)
{
    const qint64 read = static_cast<QFile*>(context)->read(buffer, length);
    return static_cast<int>(read);
}

int CloseNothing(void*)
{
    return 0;
}

QString ReaderText(const xmlChar* text)
{
    return text ? FromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

} // namespace

class TXmlStreamReader::TData
{
public:
    explicit TData(const QString& fileName) : File(fileName) {}
    ~TData()
    {
        if (Reader)
            xmlFreeTextReader(Reader);
    }
    TData(const TData&) = delete;
    TData& operator=(const TData&) = delete;

    QFile File;
    xmlTextReaderPtr Reader = nullptr;
};

TXmlStreamReader::TXmlStreamReader(const QString& fileName)
{
    InitLibXml();
    FError.Url = fileName;
    auto data = std::make_unique<TData>(fileName);
    if (!data->File.open(QIODevice::ReadOnly)) {
        FError.ErrorCode = XML_IO_LOAD_ERROR;
        FError.Reason = data->File.errorString();
        return;
    }
    TLibXmlCall call;
    const QByteArray url = fileName.toUtf8();
    // XML_PARSE_NOENT is left out: references stay references. The options
    // are those of the DOM's load, so a file this reader finds well-formed
    // the DOM loads too.
    data->Reader =
        xmlReaderForIO(&ReadFromFile, &CloseNothing, &data->File, url.constData(), nullptr, XML_PARSE_NONET);
    if (!data->Reader) {
        FError = call.Failed() ? call.Error() : TXmlParseError();
        if (!FError.ErrorCode) {
            FError.ErrorCode = XML_ERR_NO_MEMORY;
            FError.Reason = QStringLiteral("The reader cannot be created.");
        }
        FError.Url = fileName;
        return;
    }
    FData = std::move(data);
}

TXmlStreamReader::~TXmlStreamReader() = default;

bool TXmlStreamReader::Read()
{
    if (!FData || FError.ErrorCode)
        return false;
    TLibXmlCall call;
    const int result = xmlTextReaderRead(FData->Reader);
    if (call.Failed() || result < 0) {
        const QString url = FError.Url;
        FError = call.Error();
        FError.Url = url;
        if (!FError.ErrorCode) {
            FError.ErrorCode = XML_ERR_INTERNAL_ERROR;
            FError.Reason = QStringLiteral("The document cannot be parsed.");
        }
        return false;
    }
    return result == 1;
}

TXmlNodeType TXmlStreamReader::NodeType() const
{
    switch (xmlTextReaderNodeType(FData->Reader)) {
    case XML_READER_TYPE_END_ELEMENT:
        return TXmlNodeType::Element;
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
    case XML_READER_TYPE_WHITESPACE:
        return TXmlNodeType::Text;
    case XML_READER_TYPE_END_ENTITY:
        return TXmlNodeType::Entity;
    default:
        return static_cast<TXmlNodeType>(xmlTextReaderNodeType(FData->Reader));
    }
}

bool TXmlStreamReader::IsEndElement() const
{
    return xmlTextReaderNodeType(FData->Reader) == XML_READER_TYPE_END_ELEMENT;
}

bool TXmlStreamReader::IsEmptyElement() const
{
    return xmlTextReaderIsEmptyElement(FData->Reader) == 1;
}

int TXmlStreamReader::Depth() const
{
    return xmlTextReaderDepth(FData->Reader);
}

QString TXmlStreamReader::LocalName() const
{
    return ReaderText(xmlTextReaderConstLocalName(FData->Reader));
}

QString TXmlStreamReader::NamespaceUri() const
{
    return ReaderText(xmlTextReaderConstNamespaceUri(FData->Reader));
}

QString TXmlStreamReader::Value() const
{
    return ReaderText(xmlTextReaderConstValue(FData->Reader));
}
