#include "foundation/xml/XmlParser.h"

#include "foundation/text/PureFormat.h"

#include <QByteArray>
#include <QStringDecoder>
#include <libxml/entities.h>
#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>
#include <climits>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace {

thread_local bool tRefuseExternalResources = false;
xmlExternalEntityLoader gDefaultEntityLoader = nullptr;

// Other users of the library in the process (loading schemas) keep the default.
xmlParserInputPtr RefusingEntityLoader(const char* url, const char* id, xmlParserCtxtPtr context)
{
    if (tRefuseExternalResources)
        return nullptr;
    return gDefaultEntityLoader(url, id, context);
}

// The parser stands on the line it reports; its input holds the text as UTF-8.
QString CurrentLine(xmlParserCtxtPtr parser)
{
    const xmlParserInputPtr input = parser->input;
    if (!input || !input->base || !input->cur || !input->end)
        return QString();
    const xmlChar* from = input->cur;
    while (from > input->base && from[-1] != '\n')
        --from;
    const xmlChar* to = input->cur;
    while (to < input->end && *to != '\n')
        ++to;
    if (to > from && to[-1] == '\r')
        --to;
    return FromUtf8(QByteArrayView(from, to - from));
}

// Entity references stay in the tree unexpanded, and reading a text expands
// them. A handful of declarations can make that expansion explode, so a
// document whose references would add more than this much text is refused.
constexpr qint64 MaxEntityExpansion = 10'000'000;

class TEntityExpansion
{
public:
    explicit TEntityExpansion(xmlDocPtr doc) : FDoc(doc) {}

    bool IsExcessive()
    {
        return FDoc->intSubset && FDoc->intSubset->entities && SizeOf(FDoc->children, false) > MaxEntityExpansion;
    }

private:
    // The text that reading the nodes (and the attributes of elements among
    // them) gives; without ownText only the part that entity references add.
    qint64 SizeOf(xmlNodePtr node, bool ownText)
    {
        qint64 size = 0;
        for (; node && size <= MaxEntityExpansion; node = node->next) {
            switch (node->type) {
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE:
                if (ownText && node->content)
                    size += static_cast<qint64>(std::strlen(reinterpret_cast<const char*>(node->content)));
                break;
            case XML_ENTITY_REF_NODE:
                size += SizeOfEntity(xmlGetDocEntity(FDoc, node->name));
                break;
            case XML_ELEMENT_NODE:
                for (xmlAttrPtr attr = node->properties; attr; attr = attr->next)
                    size += SizeOf(attr->children, ownText);
                size += SizeOf(node->children, ownText);
                break;
            default:
                break;
            }
        }
        return size;
    }

    // Reading a reference gives the parsed content of the entity.
    qint64 SizeOfEntity(xmlEntityPtr entity)
    {
        if (!entity)
            return 0;
        const auto [known, added] = FSizes.try_emplace(entity, 0);
        if (!added)
            return known->second;
        const qint64 size = SizeOf(entity->children, true);
        FSizes[entity] = size;
        return size;
    }

    xmlDocPtr FDoc;
    std::unordered_map<xmlEntityPtr, qint64> FSizes;
};

// libxml2 refuses a text node, a CDATA section or a look-ahead into decoded
// input above 10 MB unless XML_PARSE_HUGE is set, and a form carrying a large
// attachment in Base64 has one, in UTF-8 or in windows-1250. The option also
// lifts the guards against entity expansion and against nesting, so it is set
// only inside the root element of a document that declares no entity (the
// prolog is over; nothing is left to expand), and taken away while an element
// is pushed, so the nesting limit stays. A document with entities keeps every
// limit but that of the tree builder's text, which expands nothing.
bool DeclaresEntities(xmlParserCtxtPtr parser)
{
    const xmlDocPtr doc = parser->myDoc;
    return !doc || (doc->intSubset && (doc->intSubset->entities || doc->intSubset->pentities));
}

void StartElementWithoutSizeLimit(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                                  int namespaceCount, const xmlChar** namespaces, int attributeCount,
                                  int defaultedCount, const xmlChar** attributes)
{
    const auto parser = static_cast<xmlParserCtxtPtr>(context);
    parser->options &= ~XML_PARSE_HUGE;
    xmlSAX2StartElementNs(context, localName, prefix, uri, namespaceCount, namespaces, attributeCount, defaultedCount,
                          attributes);
    if (!DeclaresEntities(parser))
        parser->options |= XML_PARSE_HUGE;
}

void AppendTextWithoutSizeLimit(void* context, const xmlChar* text, int length)
{
    const auto parser = static_cast<xmlParserCtxtPtr>(context);
    const int options = parser->options;
    parser->options |= XML_PARSE_HUGE;
    xmlSAX2Characters(context, text, length);
    parser->options = options;
}

void LiftTextSizeLimit(xmlParserCtxtPtr parser)
{
    xmlSAXHandlerPtr handler = parser->sax;
    if (handler->startElementNs == xmlSAX2StartElementNs)
        handler->startElementNs = StartElementWithoutSizeLimit;
    if (handler->characters == xmlSAX2Characters)
        handler->characters = AppendTextWithoutSizeLimit;
    if (handler->ignorableWhitespace == xmlSAX2Characters)
        handler->ignorableWhitespace = AppendTextWithoutSizeLimit;
}

} // namespace

QString FromUtf8(QByteArrayView utf8)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

void InitLibXml()
{
    static const bool initialised = [] {
        xmlInitParser();
        gDefaultEntityLoader = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(RefusingEntityLoader);
        return true;
    }();
    (void)initialised;
}

TLibXmlCall::TLibXmlCall(xmlParserCtxtPtr parser)
    : FParser(parser)
    , FPreviousHandler(xmlStructuredError)
    , FPreviousContext(xmlStructuredErrorContext)
    , FPreviousRefuse(tRefuseExternalResources)
{
    xmlSetStructuredErrorFunc(this, &TLibXmlCall::OnError);
    tRefuseExternalResources = true;
}

TLibXmlCall::~TLibXmlCall()
{
    tRefuseExternalResources = FPreviousRefuse;
    xmlSetStructuredErrorFunc(FPreviousContext, FPreviousHandler);
}

void TLibXmlCall::OnError(void* self, xmlErrorPtr error)
{
    auto* call = static_cast<TLibXmlCall*>(self);
    if (call->Failed() || error->level < XML_ERR_ERROR)
        return;
    call->FError.ErrorCode = error->code;
    call->FError.Reason = QString::fromUtf8(error->message).trimmed();
    call->FError.Line = error->line;
    call->FError.LinePos = error->int2;
    if (call->FParser && error->ctxt == call->FParser)
        call->FError.SrcText = CurrentLine(call->FParser);
}

xmlDocPtr ParseXmlDocument(const QByteArray& bytes, const QString& url, const char* encoding, TXmlParseError& error)
{
    InitLibXml();
    error = TXmlParseError();
    error.Url = url;
    if (bytes.size() > INT_MAX) {
        error.ErrorCode = XML_ERR_NO_MEMORY;
        error.Reason = QStringLiteral("The document is too large.");
        return nullptr;
    }
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(xmlNewParserCtxt(), &xmlFreeParserCtxt);
    if (!parser)
        throw std::bad_alloc();
    LiftTextSizeLimit(parser.get());
    // Bytes already in UTF-8 go in without a decoder: libxml2 reads decoded
    // input through a buffer that may run at most 10 MB ahead. Ignoring the
    // declared encoding reads them as UTF-8 just as naming it would.
    int options = XML_PARSE_NONET;
    if (encoding && qstricmp(encoding, "UTF-8") == 0) {
        options |= XML_PARSE_IGNORE_ENC;
        encoding = nullptr;
    }
    xmlDocPtr doc = nullptr;
    {
        TLibXmlCall call(parser.get());
        const QByteArray location = url.toUtf8();
        doc = xmlCtxtReadMemory(parser.get(), bytes.constData(), static_cast<int>(bytes.size()),
                                url.isEmpty() ? nullptr : location.constData(), encoding, options);
        if (call.Failed()) {
            const QString keptUrl = error.Url;
            error = call.Error();
            error.Url = keptUrl;
        }
    }
    if (doc && !error.ErrorCode && TEntityExpansion(doc).IsExcessive()) {
        error.ErrorCode = XML_ERR_ENTITY_LOOP;
        error.Reason = PureFormat(QStringLiteral("Entity references expand to more than %d characters."),
                                  static_cast<long long>(MaxEntityExpansion));
    }
    if (!doc && !error.ErrorCode) {
        error.ErrorCode = XML_ERR_INTERNAL_ERROR;
        error.Reason = QStringLiteral("The document cannot be parsed.");
    }
    if (error.ErrorCode && doc) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    return doc;
}
