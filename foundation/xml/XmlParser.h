#pragma once

// The libxml2 side of the XML documents; only their implementation includes it.

#include "foundation/xml/TXmlDocument.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

// UTF-8 as libxml2 holds it. Unlike QString::fromUtf8 a leading U+FEFF is
// kept: in a name or a text it is content, not a byte order mark.
QString FromUtf8(QByteArrayView utf8);

// Sets libxml2 up once for the process.
void InitLibXml();

// Spans one use of libxml2 on this thread: the first error it reports is kept
// here instead of going to stderr, and external entities and DTDs are refused
// even if an option or a later version of the library asked for them. Given
// the parser context, errors of the parser also get their source line.
class TLibXmlCall
{
public:
    explicit TLibXmlCall(xmlParserCtxtPtr parser = nullptr);
    ~TLibXmlCall();
    TLibXmlCall(const TLibXmlCall&) = delete;
    TLibXmlCall& operator=(const TLibXmlCall&) = delete;

    bool Failed() const { return FError.ErrorCode != 0; }
    const TXmlParseError& Error() const { return FError; }

private:
    static void OnError(void* self, xmlErrorPtr error);

    TXmlParseError FError;
    xmlParserCtxtPtr FParser;
    xmlStructuredErrorFunc FPreviousHandler;
    void* FPreviousContext;
    bool FPreviousRefuse;
};

// Parses with the one set of options used for everything the program loads
// (no network, no external entities, white space kept); nullptr and the error
// when the bytes are no well-formed document. An encoding given overrides
// what the document declares.
xmlDocPtr ParseXmlDocument(const QByteArray& bytes, const QString& url, const char* encoding, TXmlParseError& error);
