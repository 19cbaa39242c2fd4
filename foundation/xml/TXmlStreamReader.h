#pragma once

#include "foundation/xml/TXmlDocument.h"

#include <QString>
#include <memory>

// Reads an XML file node by node without building a tree, under the same
// rules as TXmlDocument's loading: no network, no external entities or DTDs,
// and entity references are reported, never expanded. Memory stays small
// whatever the size of the file, so a large file can be looked at before it
// is loaded.
//
// A reader belongs to the thread that made it.
class TXmlStreamReader
{
public:
    explicit TXmlStreamReader(const QString& fileName);
    ~TXmlStreamReader();
    TXmlStreamReader(const TXmlStreamReader&) = delete;
    TXmlStreamReader& operator=(const TXmlStreamReader&) = delete;

    // Moves to the next node in document order: false at the end of the
    // file and on the first error, after which Error tells which it was.
    bool Read();
    // ErrorCode 0 while the file has been well-formed so far.
    const TXmlParseError& Error() const { return FError; }

    // The node the reader stands on. The end of an element is a node of its
    // own: the element's type with IsEndElement true.
    TXmlNodeType NodeType() const;
    bool IsEndElement() const;
    // An element written as <a/> has no end node.
    bool IsEmptyElement() const;
    // 0 for the root element and the nodes beside it.
    int Depth() const;
    QString LocalName() const;
    QString NamespaceUri() const;
    // The text of a text, CDATA, white-space or comment node.
    QString Value() const;

private:
    class TData;
    std::unique_ptr<TData> FData;
    TXmlParseError FError;
};
