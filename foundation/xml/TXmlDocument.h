#pragma once

#include "foundation/object/Exception.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

struct _xmlNode;
class TXmlDocument;
class TXmlDocumentData;

PURE_EXCEPTION(EMsXmlError, Exception)
PURE_EXCEPTION(EXmlParseError, EMsXmlError)

// Node kinds, numbered as in the DOM.
enum class TXmlNodeType : std::uint8_t {
    Element = 1,
    Attribute = 2,
    Text = 3,
    CDataSection = 4,
    EntityReference = 5,
    Entity = 6,
    ProcessingInstruction = 7,
    Comment = 8,
    Document = 9,
    DocumentType = 10,
    DocumentFragment = 11,
    Notation = 12,
};

// Why the last load of a document failed; ErrorCode is 0 after a good load.
// A namespace declaration of an element: the prefix it declares (empty for the
// default namespace) and the namespace's URI.
struct TXmlNamespace
{
    QString Prefix;
    QString Uri;

    bool operator==(const TXmlNamespace& other) const = default;
};

struct TXmlParseError
{
    int ErrorCode = 0;
    QString Reason;
    QString Url;
    // The whole line on which the error was found.
    QString SrcText;
    int Line = 0;
    int LinePos = 0;
};

// A handle to a node of a document: cheap to copy, compared by identity, and
// keeping its document alive like any other handle. A default handle is nil.
// Nodes removed from the tree stay valid (and may be inserted again) until the
// document itself goes.
class TXmlNode
{
public:
    TXmlNode() = default;

    explicit operator bool() const { return FNode != nullptr; }
    bool operator==(const TXmlNode& other) const { return FNode == other.FNode; }

    TXmlNodeType NodeType() const;
    // The qualified name of elements and attributes, the target of processing
    // instructions, and "#text", "#comment", "#cdata-section", "#document" ...
    QString NodeName() const;
    QString LocalName() const;
    QString Prefix() const;
    QString NamespaceUri() const;

    // The text of the node and all its descendants; an attribute's value.
    QString Text() const;
    // Whether that text holds anything but white space (as QString::trimmed
    // sees it), found without building the text: a check of a large text
    // node ends at its first character.
    bool HasNonBlankText() const;
    // Replaces the children of an element by one text node (none for an empty
    // text); sets the value of an attribute, text, comment or instruction.
    void SetText(const QString& text);

    // Attributes have no parent, as in the DOM; nor do detached nodes.
    TXmlNode ParentNode() const;
    TXmlNode FirstChild() const;
    TXmlNode LastChild() const;
    TXmlNode NextSibling() const;
    TXmlNode PreviousSibling() const;
    QList<TXmlNode> ChildNodes() const;
    TXmlDocument OwnerDocument() const;

    // XPath 1.0 with this node as the context. Prefixes declared on the node and
    // its ancestors (for the document node: on the root element) can be used,
    // as can those added with TXmlDocument::AddSelectionNamespace. An invalid
    // expression, or one that selects no nodes but a value, raises EMsXmlError.
    TXmlNode SelectSingleNode(const QString& xpath) const;
    QList<TXmlNode> SelectNodes(const QString& xpath) const;

    // The node is moved when it is already in the tree; answers the node.
    TXmlNode AppendChild(const TXmlNode& child);
    TXmlNode InsertBefore(const TXmlNode& child, const TXmlNode& reference);
    TXmlNode RemoveChild(const TXmlNode& child);

    // Attributes of an element, found by qualified name. "xmlns" and
    // "xmlns:p" stand for the namespace declarations of the element.
    QString GetAttribute(const QString& name) const;
    TXmlNode GetAttributeNode(const QString& name) const;
    void SetAttribute(const QString& name, const QString& value);
    // Answers the removed attribute, nil when there was none.
    TXmlNode RemoveAttribute(const QString& name);
    // The attributes proper, without namespace declarations.
    QList<TXmlNode> Attributes() const;
    // Removes from the element and from all its descendant elements every
    // attribute and every child element whose qualified name begins with the
    // prefix, ASCII letters compared without regard to case; a removed
    // element goes with everything below it. Handles to removed nodes stay
    // valid, as with RemoveChild.
    void RemoveByNamePrefix(const QString& prefix);
    // The namespace declarations written on the element itself, in their
    // order; those it inherits are not listed. Empty for other nodes.
    QList<TXmlNamespace> NamespaceDeclarations() const;

    // The markup of the node and its descendants.
    QString Xml() const;
    // The same markup as UTF-8 bytes, without a detour through a string.
    QByteArray Utf8Xml() const;

private:
    friend class TXmlDocument;
    friend class TXmlDocumentData;
    TXmlNode(std::shared_ptr<TXmlDocumentData> document, _xmlNode* node);

    TXmlNode Wrap(_xmlNode* node) const;
    void CheckElement(const char* operation) const;
    void CheckInsertable(const TXmlNode& child) const;
    void Link(_xmlNode* child, _xmlNode* reference);

    std::shared_ptr<TXmlDocumentData> FDocument;
    _xmlNode* FNode = nullptr;
};

// An XML document. Copies share the same document, which lives until the last
// copy and the last of its node handles are gone. A default document is nil;
// TMsXml creates real ones.
//
// Loading never touches the network and never reads external entities or
// DTDs: everything the program loads may come from outside. White space is
// kept as it stands.
class TXmlDocument
{
public:
    TXmlDocument() = default;
    // A new, empty document.
    static TXmlDocument Create();
    // A new document with a deep copy of the whole content: declaration,
    // comments, instructions and the tree. Selection namespaces stay behind.
    TXmlDocument Clone() const;
    // A deep copy as if RemoveByNamePrefix had then been applied to its root.
    TXmlDocument CloneWithoutNamePrefix(const QString& prefix) const;

    explicit operator bool() const { return FData != nullptr; }
    bool operator==(const TXmlDocument& other) const { return FData == other.FData; }

    // The document node, through which the whole tree is reached and searched.
    TXmlNode AsNode() const;
    TXmlNode DocumentElement() const;

    // New nodes are not in the tree until inserted. An element with a
    // namespace URI is in that namespace (with the prefix of its name);
    // names are checked.
    TXmlNode CreateElement(const QString& name, const QString& namespaceUri = QString());
    TXmlNode CreateTextNode(const QString& text);
    TXmlNode CreateCDataSection(const QString& text);
    TXmlNode CreateComment(const QString& text);
    // The XML declaration is no instruction here: see SetDeclaration.
    TXmlNode CreateProcessingInstruction(const QString& target, const QString& data);
    // A copy of a node of any document (this one included), owned by this
    // one and not yet in its tree; deep copies the descendants too. An
    // element's copy declares the namespaces it took from its ancestors.
    TXmlNode ImportNode(const TXmlNode& node, bool deep);

    // Each load replaces the whole content. On failure the document is empty
    // and ParseError tells why.
    bool LoadXml(const QString& text);
    // The same for text already in UTF-8, without a detour through a string.
    bool LoadUtf8(const QByteArray& bytes);
    bool LoadBytes(const QByteArray& bytes, const QString& url = QString());
    bool Load(const QString& fileName);
    const TXmlParseError& ParseError() const;

    // The document's text with its declaration as it stands.
    QString Xml() const;
    // The bytes in the encoding the declaration names, UTF-8 when it names none.
    QByteArray SaveToBytes() const;
    // head followed by the markup in UTF-8 without a declaration, written
    // straight into the bytes: a large document is never held twice.
    QByteArray SaveMarkupAfter(QByteArray head) const;
    // Replaces the file only once the whole document is written.
    void Save(const QString& fileName) const;

    // The XML declaration: whether the document has one and the encoding it
    // names (empty for none). SetDeclaration gives it version 1.0.
    bool HasDeclaration() const;
    QString DeclaredEncoding() const;
    void SetDeclaration(const QString& encoding);

    // A prefix that XPath expressions on this document may use whatever the
    // declarations in the tree say (needed for elements in a default namespace).
    void AddSelectionNamespace(const QString& prefix, const QString& namespaceUri);

private:
    friend class TXmlNode;
    explicit TXmlDocument(std::shared_ptr<TXmlDocumentData> data) : FData(std::move(data)) {}

    TXmlDocumentData& Data() const;
    TXmlNode NewNode(_xmlNode* node) const;
    QByteArray Serialize(const QByteArray& encoding, bool withDeclaration) const;

    std::shared_ptr<TXmlDocumentData> FData;
};
