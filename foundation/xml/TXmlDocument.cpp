#include "foundation/xml/TXmlDocument.h"

#include "foundation/system/TSafeSave.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/XmlParser.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringEncoder>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <algorithm>
#include <vector>

namespace {

const xmlChar* ToXml(const QByteArray& utf8)
{
    return reinterpret_cast<const xmlChar*>(utf8.constData());
}

QString FromXml(const xmlChar* text)
{
    return FromUtf8(reinterpret_cast<const char*>(text));
}

// Takes over a string that libxml2 allocated for the caller.
QString TakeXml(xmlChar* text)
{
    QString result = FromXml(text);
    xmlFree(text);
    return result;
}

QString DeclaredEncodingOf(const QString& text)
{
    static const QRegularExpression declaration(
        QStringLiteral("^\\x{FEFF}?<\\?xml\\s[^>]*?\\bencoding\\s*=\\s*[\"']([A-Za-z][A-Za-z0-9._-]*)[\"']"));
    return declaration.match(text).captured(1);
}

bool IsParentType(xmlElementType type)
{
    return type == XML_ELEMENT_NODE || type == XML_DOCUMENT_NODE || type == XML_DOCUMENT_FRAG_NODE;
}

bool IsSelfOrAncestor(xmlNodePtr ancestor, xmlNodePtr node)
{
    for (; node; node = node->parent)
        if (node == ancestor)
            return true;
    return false;
}

QString QualifiedName(xmlNodePtr node)
{
    const QString name = FromXml(node->name);
    if (node->ns && node->ns->prefix)
        return FromXml(node->ns->prefix) + u':' + name;
    return name;
}

xmlAttrPtr FindAttribute(xmlNodePtr element, const QString& name)
{
    const QByteArray qualified = name.toUtf8();
    const qsizetype colon = qualified.indexOf(':');
    const QByteArray prefix = colon < 0 ? QByteArray() : qualified.left(colon);
    const QByteArray local = colon < 0 ? qualified : qualified.mid(colon + 1);
    for (xmlAttrPtr attr = element->properties; attr; attr = attr->next) {
        const xmlChar* attrPrefix = attr->ns ? attr->ns->prefix : nullptr;
        if (xmlStrEqual(attr->name, ToXml(local)) &&
            (colon < 0 ? !attrPrefix : attrPrefix && xmlStrEqual(attrPrefix, ToXml(prefix))))
            return attr;
    }
    return nullptr;
}

// "xmlns" and "xmlns:p" name namespace declarations; the prefix, or a null
// QByteArray for the default namespace.
bool IsDeclarationName(const QString& name, QByteArray& prefix)
{
    if (name == u"xmlns") {
        prefix = QByteArray();
        return true;
    }
    if (name.startsWith(u"xmlns:")) {
        prefix = name.mid(6).toUtf8();
        return true;
    }
    return false;
}

xmlNsPtr FindDeclaration(xmlNodePtr element, const QByteArray& prefix)
{
    for (xmlNsPtr ns = element->nsDef; ns; ns = ns->next)
        if (prefix.isNull() ? ns->prefix == nullptr : (ns->prefix && prefix == reinterpret_cast<const char*>(ns->prefix)))
            return ns;
    return nullptr;
}

void CheckName(const QString& name, const QByteArray& utf8)
{
    if (name.isEmpty() || xmlValidateQName(ToXml(utf8), 0) != 0)
        throw EMsXmlError(PureFormat(QStringLiteral("\"%s\" is not a valid XML name."), name));
}

void SetAttributeText(xmlAttrPtr attr, const QString& text)
{
    // The children of an attribute are never handed out, so they can go.
    xmlFreeNodeList(attr->children);
    attr->children = attr->last = nullptr;
    if (text.isEmpty())
        return;
    const QByteArray utf8 = text.toUtf8();
    xmlNodePtr value = xmlNewDocTextLen(attr->doc, ToXml(utf8), static_cast<int>(utf8.size()));
    if (!value)
        throw std::bad_alloc();
    value->parent = reinterpret_cast<xmlNodePtr>(attr);
    attr->children = attr->last = value;
}

// Appends what libxml2 writes; a failed append stops the writer rather than
// unwinding through its C code.
int AppendWritten(void* context, const char* buffer, int length)
{
    try {
        static_cast<QByteArray*>(context)->append(buffer, length);
        return length;
    } catch (...) {
        return -1;
    }
}

int CountWritten(void* context, const char*, int length)
{
    *static_cast<qsizetype*>(context) += length;
    return length;
}

// The node as libxml2 writes it, handed to write piece by piece.
void WriteNode(xmlNodePtr node, const char* encoding, int options, xmlOutputWriteCallback write, void* context)
{
    TLibXmlCall call;
    xmlSaveCtxtPtr save = xmlSaveToIO(write, nullptr, context, encoding, options);
    if (!save)
        throw EMsXmlError(PureFormat(QStringLiteral("Cannot write XML in the encoding \"%s\"."), encoding));
    const long written = node->type == XML_DOCUMENT_NODE ? xmlSaveDoc(save, reinterpret_cast<xmlDocPtr>(node))
                                                         : xmlSaveTree(save, node);
    if (xmlSaveClose(save) < 0 || written < 0)
        throw EMsXmlError(PureFormat(QStringLiteral("Cannot write the XML document: %s"), call.Error().Reason));
}

// head followed by the node as libxml2 writes it. The markup goes straight
// into the bytes, never into a buffer of the whole beside them.
QByteArray SaveNode(xmlNodePtr node, const char* encoding, int options, QByteArray head = QByteArray())
{
    WriteNode(node, encoding, options, &AppendWritten, &head);
    return head;
}

xmlDocPtr NewDoc()
{
    xmlDocPtr doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (!doc)
        throw std::bad_alloc();
    return doc;
}

// The node itself, or the first element among its following siblings.
xmlNodePtr ElementFrom(xmlNodePtr node)
{
    while (node && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}

// Whether an element's or attribute's qualified name begins with a prefix,
// ASCII letters compared without regard to case. Works on the names as
// libxml2 keeps them: a large document has many attributes, and none of them
// needs a handle or a string of its own.
class TNamePrefix
{
public:
    explicit TNamePrefix(const QString& prefix) : FPrefix(prefix.toUtf8()) {}

    bool Begins(xmlNodePtr node) const
    {
        const int length = static_cast<int>(FPrefix.size());
        if (!node->ns || !node->ns->prefix)
            return xmlStrncasecmp(node->name, ToXml(FPrefix), length) == 0;
        QByteArray qualified(reinterpret_cast<const char*>(node->ns->prefix));
        qualified.append(':').append(reinterpret_cast<const char*>(node->name));
        return xmlStrncasecmp(ToXml(qualified), ToXml(FPrefix), length) == 0;
    }

private:
    QByteArray FPrefix;
};

// Links a new node as the last child, never merging texts.
void LinkLast(xmlNodePtr parent, xmlNodePtr child)
{
    if (!child)
        throw std::bad_alloc();
    child->parent = parent;
    child->prev = parent->last;
    child->next = nullptr;
    if (parent->last)
        parent->last->next = child;
    else
        parent->children = child;
    parent->last = child;
}

// A copy of the element with its declarations and the attributes whose names
// do not begin with the prefix, as the last child of parent, which must stand
// in its tree already so that the namespaces in scope are found.
xmlNodePtr CopyElementShallow(xmlDocPtr doc, xmlNodePtr element, xmlNodePtr parent, const TNamePrefix& left)
{
    xmlNodePtr copy = xmlNewDocNode(doc, nullptr, element->name, nullptr);
    LinkLast(parent, copy);
    copy->line = element->line;
    if (element->nsDef && !(copy->nsDef = xmlCopyNamespaceList(element->nsDef)))
        throw std::bad_alloc();
    if (element->ns)
        copy->ns = xmlSearchNs(doc, copy, element->ns->prefix);
    xmlAttrPtr last = nullptr;
    for (xmlAttrPtr attribute = element->properties; attribute; attribute = attribute->next) {
        if (left.Begins(reinterpret_cast<xmlNodePtr>(attribute)))
            continue;
        xmlAttrPtr attributeCopy = xmlCopyProp(copy, attribute);
        if (!attributeCopy)
            throw std::bad_alloc();
        attributeCopy->prev = last;
        if (last)
            last->next = attributeCopy;
        else
            copy->properties = attributeCopy;
        last = attributeCopy;
    }
    return copy;
}

// Copies the element and everything below it, leaving out the attributes and
// elements whose names begin with the prefix. Walks by the tree's own links,
// so no depth strains the stack.
void CopyElementWithout(xmlDocPtr doc, xmlNodePtr element, xmlNodePtr parent, const TNamePrefix& left)
{
    xmlNodePtr sourceParent = element;
    xmlNodePtr copyParent = CopyElementShallow(doc, element, parent, left);
    xmlNodePtr child = element->children;
    for (;;) {
        if (child) {
            if (child->type != XML_ELEMENT_NODE) {
                LinkLast(copyParent, xmlDocCopyNode(child, doc, 1));
            } else if (!left.Begins(child)) {
                xmlNodePtr copy = CopyElementShallow(doc, child, copyParent, left);
                if (child->children) {
                    sourceParent = child;
                    copyParent = copy;
                    child = child->children;
                    continue;
                }
            }
            child = child->next;
            continue;
        }
        if (sourceParent == element)
            return;
        child = sourceParent->next;
        sourceParent = sourceParent->parent;
        copyParent = copyParent->parent;
    }
}

// Hands every attribute of the element and its descendants, and every
// element below it, whose name begins with the prefix to dispose, which takes
// it out of the tree; what it takes is not searched further.
template <class Dispose>
void RemoveNodesByNamePrefix(xmlNodePtr top, const TNamePrefix& prefix, Dispose dispose)
{
    for (xmlNodePtr current = top; current;) {
        for (xmlAttrPtr attribute = current->properties; attribute;) {
            xmlAttrPtr next = attribute->next;
            if (prefix.Begins(reinterpret_cast<xmlNodePtr>(attribute)))
                dispose(reinterpret_cast<xmlNodePtr>(attribute));
            attribute = next;
        }
        for (xmlNodePtr child = ElementFrom(current->children); child;) {
            xmlNodePtr next = ElementFrom(child->next);
            if (prefix.Begins(child))
                dispose(child);
            child = next;
        }
        // The next element in document order below the top.
        xmlNodePtr next = ElementFrom(current->children);
        while (!next && current != top) {
            next = ElementFrom(current->next);
            current = current->parent;
        }
        current = next;
    }
}

} // namespace

// What every handle of one document shares: the libxml2 tree, and the nodes
// taken out of it, which live on (handles may still point at them) until the
// document goes.
class TXmlDocumentData
{
public:
    explicit TXmlDocumentData(xmlDocPtr doc) : FDoc(doc) {}
    ~TXmlDocumentData()
    {
        if (FXPath)
            xmlXPathFreeContext(FXPath);
        // A detached node may have been inserted again, even into another
        // detached node; only the roots of what is still detached are freed,
        // and all of them before the documents whose dictionaries hold names.
        std::vector<xmlNodePtr> roots;
        std::sort(FDetached.begin(), FDetached.end());
        FDetached.erase(std::unique(FDetached.begin(), FDetached.end()), FDetached.end());
        for (xmlNodePtr node : FDetached)
            if (!node->parent)
                roots.push_back(node);
        for (xmlNodePtr node : roots)
            xmlFreeNode(node);
        for (xmlDocPtr doc : FRetired)
            xmlFreeDoc(doc);
        xmlFreeDoc(FDoc);
    }
    TXmlDocumentData(const TXmlDocumentData&) = delete;
    TXmlDocumentData& operator=(const TXmlDocumentData&) = delete;

    xmlDocPtr Doc() const { return FDoc; }

    // Loading gives a new tree; the old one stays for the handles into it.
    void Replace(xmlDocPtr doc)
    {
        if (FXPath) {
            xmlXPathFreeContext(FXPath);
            FXPath = nullptr;
        }
        FRetired.push_back(FDoc);
        FDoc = doc;
    }

    void Detach(xmlNodePtr node)
    {
        xmlUnlinkNode(node);
        Keep(node);
    }
    void Keep(xmlNodePtr node) { FDetached.push_back(node); }

    xmlXPathContextPtr XPath()
    {
        if (!FXPath) {
            FXPath = xmlXPathNewContext(FDoc);
            if (!FXPath)
                throw std::bad_alloc();
            for (const auto& [prefix, uri] : FSelectionNamespaces)
                xmlXPathRegisterNs(FXPath, ToXml(prefix), ToXml(uri));
        }
        return FXPath;
    }

    void AddSelectionNamespace(const QByteArray& prefix, const QByteArray& uri)
    {
        FSelectionNamespaces.emplace_back(prefix, uri);
        if (FXPath)
            xmlXPathRegisterNs(FXPath, ToXml(prefix), ToXml(uri));
    }

    TXmlParseError ParseError;

private:
    xmlDocPtr FDoc;
    std::vector<xmlDocPtr> FRetired;
    std::vector<xmlNodePtr> FDetached;
    xmlXPathContextPtr FXPath = nullptr;
    std::vector<std::pair<QByteArray, QByteArray>> FSelectionNamespaces;
};

namespace {

// Expressions are parsed once per thread: the program evaluates a few fixed
// paths over and over (every kind tests every opened document). The cache
// starts afresh should expressions built from data fill it.
class TCompiledXPaths
{
public:
    TCompiledXPaths() = default;
    TCompiledXPaths(const TCompiledXPaths&) = delete;
    TCompiledXPaths& operator=(const TCompiledXPaths&) = delete;
    ~TCompiledXPaths() { Clear(); }

    // Nil and the reason when the expression does not compile.
    xmlXPathCompExprPtr Find(const QString& expression, QString& reason)
    {
        if (const auto found = FExpressions.constFind(expression); found != FExpressions.constEnd())
            return *found;
        if (FExpressions.size() >= 512)
            Clear();
        xmlXPathCompExprPtr compiled = nullptr;
        {
            TLibXmlCall call;
            compiled = xmlXPathCompile(ToXml(expression.toUtf8()));
            reason = call.Error().Reason;
        }
        if (compiled)
            FExpressions.insert(expression, compiled);
        return compiled;
    }

private:
    void Clear()
    {
        for (xmlXPathCompExprPtr compiled : std::as_const(FExpressions))
            xmlXPathFreeCompExpr(compiled);
        FExpressions.clear();
    }

    QHash<QString, xmlXPathCompExprPtr> FExpressions;
};

xmlXPathCompExprPtr CompiledXPath(const QString& expression, QString& reason)
{
    thread_local TCompiledXPaths expressions;
    return expressions.Find(expression, reason);
}

// The result of an XPath query, as the nodes of the tree it selects.
class TXPathResult
{
public:
    TXPathResult(TXmlDocumentData& data, xmlNodePtr context, const QString& expression)
    {
        xmlXPathCompExprPtr compiled = CompiledXPath(expression, FReason);
        if (!compiled)
            throw EMsXmlError(PureFormat(QStringLiteral("Invalid XPath expression \"%s\": %s"), expression, FReason));
        xmlXPathContextPtr xpath = data.XPath();
        // A node of a tree replaced by loading is searched in its own tree.
        xpath->doc = context->doc;
        xmlNsPtr* inScope = nullptr;
        if (expression.contains(u':')) {
            inScope = xmlGetNsList(context->doc, NamespaceScope(context));
            int count = 0;
            while (inScope && inScope[count])
                ++count;
            xpath->namespaces = inScope;
            xpath->nsNr = count;
        }
        xpath->node = context;
        {
            TLibXmlCall call;
            FObject = xmlXPathCompiledEval(compiled, xpath);
            FReason = call.Error().Reason;
        }
        xpath->namespaces = nullptr;
        xpath->nsNr = 0;
        xpath->node = nullptr;
        xmlFree(inScope);
        if (!FObject)
            throw EMsXmlError(PureFormat(QStringLiteral("Invalid XPath expression \"%s\": %s"), expression, FReason));
        if (FObject->type != XPATH_NODESET) {
            xmlXPathFreeObject(FObject);
            throw EMsXmlError(PureFormat(QStringLiteral("XPath expression \"%s\" does not select nodes."), expression));
        }
    }
    ~TXPathResult() { xmlXPathFreeObject(FObject); }
    TXPathResult(const TXPathResult&) = delete;
    TXPathResult& operator=(const TXPathResult&) = delete;

    int Count() const { return FObject->nodesetval ? FObject->nodesetval->nodeNr : 0; }
    // Namespace nodes are no part of the tree and are passed over.
    xmlNodePtr Node(int index) const
    {
        xmlNodePtr node = FObject->nodesetval->nodeTab[index];
        return node->type == XML_NAMESPACE_DECL ? nullptr : node;
    }

private:
    // The element whose declarations are in scope: the root element for the
    // document, the owner for an attribute, the parent for other nodes.
    static xmlNodePtr NamespaceScope(xmlNodePtr node)
    {
        if (node->type == XML_DOCUMENT_NODE)
            return xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(node));
        while (node && node->type != XML_ELEMENT_NODE)
            node = node->parent;
        return node;
    }

    xmlXPathObjectPtr FObject = nullptr;
    QString FReason;
};

xmlNodePtr CheckedNode(xmlNodePtr node)
{
    if (!node)
        throw EMsXmlError(QStringLiteral("Operation on a nil XML node."));
    return node;
}

} // namespace

TXmlNode::TXmlNode(std::shared_ptr<TXmlDocumentData> document, _xmlNode* node)
    : FDocument(std::move(document))
    , FNode(node)
{
}

TXmlNode TXmlNode::Wrap(_xmlNode* node) const
{
    return node ? TXmlNode(FDocument, node) : TXmlNode();
}

TXmlNodeType TXmlNode::NodeType() const
{
    const xmlElementType type = CheckedNode(FNode)->type;
    switch (type) {
    case XML_DTD_NODE:
        return TXmlNodeType::DocumentType;
    case XML_HTML_DOCUMENT_NODE:
        return TXmlNodeType::Document;
    default:
        return static_cast<TXmlNodeType>(type);
    }
}

QString TXmlNode::NodeName() const
{
    switch (CheckedNode(FNode)->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
        return QualifiedName(FNode);
    case XML_TEXT_NODE:
        return QStringLiteral("#text");
    case XML_CDATA_SECTION_NODE:
        return QStringLiteral("#cdata-section");
    case XML_COMMENT_NODE:
        return QStringLiteral("#comment");
    case XML_DOCUMENT_NODE:
        return QStringLiteral("#document");
    case XML_DOCUMENT_FRAG_NODE:
        return QStringLiteral("#document-fragment");
    default:
        return FromXml(FNode->name);
    }
}

QString TXmlNode::LocalName() const
{
    const xmlElementType type = CheckedNode(FNode)->type;
    return type == XML_ELEMENT_NODE || type == XML_ATTRIBUTE_NODE ? FromXml(FNode->name) : NodeName();
}

QString TXmlNode::Prefix() const
{
    const xmlElementType type = CheckedNode(FNode)->type;
    if ((type == XML_ELEMENT_NODE || type == XML_ATTRIBUTE_NODE) && FNode->ns)
        return FromXml(FNode->ns->prefix);
    return QString();
}

QString TXmlNode::NamespaceUri() const
{
    const xmlElementType type = CheckedNode(FNode)->type;
    if ((type == XML_ELEMENT_NODE || type == XML_ATTRIBUTE_NODE) && FNode->ns)
        return FromXml(FNode->ns->href);
    return QString();
}

QString TXmlNode::Text() const
{
    if (CheckedNode(FNode)->type == XML_DTD_NODE)
        return QString();
    return TakeXml(xmlNodeGetContent(FNode));
}

namespace {

// Whether UTF-8 text holds a character other than white space. ASCII is
// judged byte by byte; a run of other characters is decoded on its own.
bool HasNonBlankUtf8(const xmlChar* text)
{
    if (!text)
        return false;
    for (const xmlChar* p = text; *p;) {
        if (*p < 0x80) {
            if (!QChar::isSpace(*p))
                return true;
            ++p;
            continue;
        }
        const xmlChar* end = p;
        while (*end >= 0x80)
            ++end;
        const QString run = QString::fromUtf8(reinterpret_cast<const char*>(p), end - p);
        if (std::any_of(run.cbegin(), run.cend(), [](QChar c) { return !c.isSpace(); }))
            return true;
        p = end;
    }
    return false;
}

} // namespace

bool TXmlNode::HasNonBlankText() const
{
    const xmlElementType type = CheckedNode(FNode)->type;
    if (!IsParentType(type))
        return !Text().trimmed().isEmpty();
    // The same nodes as xmlNodeGetContent: text and CDATA at any depth, and
    // what entity references stand for; comments and instructions are no text.
    for (xmlNodePtr node = FNode->children; node;) {
        switch (node->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            if (HasNonBlankUtf8(node->content))
                return true;
            break;
        case XML_ENTITY_REF_NODE: {
            xmlChar* content = xmlNodeGetContent(node);
            const bool found = HasNonBlankUtf8(content);
            xmlFree(content);
            if (found)
                return true;
            break;
        }
        case XML_ELEMENT_NODE:
            if (node->children) {
                node = node->children;
                continue;
            }
            break;
        default:
            break;
        }
        while (!node->next && node->parent != FNode)
            node = node->parent;
        node = node->next;
    }
    return false;
}

void TXmlNode::SetText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    switch (CheckedNode(FNode)->type) {
    case XML_ELEMENT_NODE:
        // One text child is changed in place, so that rewriting a value does
        // not pile up detached nodes.
        if (FNode->children && FNode->children == FNode->last && FNode->children->type == XML_TEXT_NODE &&
            !text.isEmpty()) {
            xmlNodeSetContent(FNode->children, ToXml(utf8));
            return;
        }
        while (FNode->children)
            FDocument->Detach(FNode->children);
        if (!text.isEmpty())
            Link(xmlNewDocTextLen(FNode->doc, ToXml(utf8), static_cast<int>(utf8.size())), nullptr);
        return;
    case XML_ATTRIBUTE_NODE:
        SetAttributeText(reinterpret_cast<xmlAttrPtr>(FNode), text);
        return;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        xmlNodeSetContent(FNode, ToXml(utf8));
        return;
    default:
        throw EMsXmlError(PureFormat(QStringLiteral("The text of node %s cannot be set."), NodeName()));
    }
}

TXmlNode TXmlNode::ParentNode() const
{
    return CheckedNode(FNode)->type == XML_ATTRIBUTE_NODE ? TXmlNode() : Wrap(FNode->parent);
}

TXmlNode TXmlNode::FirstChild() const
{
    return IsParentType(CheckedNode(FNode)->type) ? Wrap(FNode->children) : TXmlNode();
}

TXmlNode TXmlNode::LastChild() const
{
    return IsParentType(CheckedNode(FNode)->type) ? Wrap(FNode->last) : TXmlNode();
}

TXmlNode TXmlNode::NextSibling() const
{
    return CheckedNode(FNode)->type == XML_ATTRIBUTE_NODE ? TXmlNode() : Wrap(FNode->next);
}

TXmlNode TXmlNode::PreviousSibling() const
{
    return CheckedNode(FNode)->type == XML_ATTRIBUTE_NODE ? TXmlNode() : Wrap(FNode->prev);
}

QList<TXmlNode> TXmlNode::ChildNodes() const
{
    QList<TXmlNode> children;
    if (IsParentType(CheckedNode(FNode)->type))
        for (xmlNodePtr child = FNode->children; child; child = child->next)
            children.append(TXmlNode(FDocument, child));
    return children;
}

TXmlDocument TXmlNode::OwnerDocument() const
{
    CheckedNode(FNode);
    return TXmlDocument(FDocument);
}

TXmlNode TXmlNode::SelectSingleNode(const QString& xpath) const
{
    const TXPathResult result(*FDocument, CheckedNode(FNode), xpath);
    for (int i = 0; i < result.Count(); ++i)
        if (xmlNodePtr node = result.Node(i))
            return TXmlNode(FDocument, node);
    return TXmlNode();
}

QList<TXmlNode> TXmlNode::SelectNodes(const QString& xpath) const
{
    const TXPathResult result(*FDocument, CheckedNode(FNode), xpath);
    QList<TXmlNode> nodes;
    nodes.reserve(result.Count());
    for (int i = 0; i < result.Count(); ++i)
        if (xmlNodePtr node = result.Node(i))
            nodes.append(TXmlNode(FDocument, node));
    return nodes;
}

void TXmlNode::CheckInsertable(const TXmlNode& child) const
{
    CheckedNode(FNode);
    xmlNodePtr node = CheckedNode(child.FNode);
    if (child.FDocument != FDocument || node->doc != FDocument->Doc() || FNode->doc != FDocument->Doc())
        throw EMsXmlError(PureFormat(QStringLiteral("Node %s belongs to another document."), child.NodeName()));
    if (!IsParentType(FNode->type))
        throw EMsXmlError(PureFormat(QStringLiteral("Node %s cannot have children."), NodeName()));
    if (node->type == XML_ATTRIBUTE_NODE || node->type == XML_DOCUMENT_NODE || node->type == XML_DTD_NODE)
        throw EMsXmlError(PureFormat(QStringLiteral("Node %s cannot be inserted as a child."), child.NodeName()));
    if (IsSelfOrAncestor(node, FNode))
        throw EMsXmlError(PureFormat(QStringLiteral("Node %s cannot be inserted into itself."), child.NodeName()));
    if (FNode->type == XML_DOCUMENT_NODE) {
        if (node->type != XML_ELEMENT_NODE && node->type != XML_COMMENT_NODE && node->type != XML_PI_NODE)
            throw EMsXmlError(PureFormat(QStringLiteral("Node %s cannot be a child of the document."), child.NodeName()));
        xmlNodePtr root = xmlDocGetRootElement(FDocument->Doc());
        if (node->type == XML_ELEMENT_NODE && root && root != node)
            throw EMsXmlError(QStringLiteral("Only one top level element is allowed in an XML document."));
    }
}

// Links by hand: libxml2's own insertion merges adjacent text nodes and frees
// the one inserted, which would leave its handles dangling.
void TXmlNode::Link(_xmlNode* child, _xmlNode* reference)
{
    if (!child)
        throw std::bad_alloc();
    xmlUnlinkNode(child);
    child->parent = FNode;
    if (reference) {
        child->next = reference;
        child->prev = reference->prev;
        if (reference->prev)
            reference->prev->next = child;
        else
            FNode->children = child;
        reference->prev = child;
    } else {
        child->next = nullptr;
        child->prev = FNode->last;
        if (FNode->last)
            FNode->last->next = child;
        else
            FNode->children = child;
        FNode->last = child;
    }
    if (child->type != XML_ELEMENT_NODE)
        return;
    // Namespaces that the new place already declares are used instead of the
    // node's own copies, and those of the old place are declared again.
    xmlDOMWrapReconcileNamespaces(nullptr, child, 1);
    // An element in no namespace below a default namespace must undeclare it,
    // or writing would put it into that namespace.
    if (!child->ns && !FindDeclaration(child, QByteArray())) {
        xmlNsPtr inherited = xmlSearchNs(child->doc, FNode, nullptr);
        if (inherited && inherited->href && *inherited->href)
            xmlNewNs(child, reinterpret_cast<const xmlChar*>(""), nullptr);
    }
}

TXmlNode TXmlNode::AppendChild(const TXmlNode& child)
{
    CheckInsertable(child);
    Link(child.FNode, nullptr);
    return child;
}

TXmlNode TXmlNode::InsertBefore(const TXmlNode& child, const TXmlNode& reference)
{
    if (!reference)
        return AppendChild(child);
    CheckInsertable(child);
    if (reference.FNode->parent != FNode || reference.FNode->type == XML_ATTRIBUTE_NODE)
        throw EMsXmlError(PureFormat(QStringLiteral("Node %s is not a child of %s."), reference.NodeName(), NodeName()));
    if (reference.FNode != child.FNode)
        Link(child.FNode, reference.FNode);
    return child;
}

TXmlNode TXmlNode::RemoveChild(const TXmlNode& child)
{
    xmlNodePtr node = CheckedNode(child.FNode);
    if (node->parent != CheckedNode(FNode) || node->type == XML_ATTRIBUTE_NODE)
        throw EMsXmlError(PureFormat(QStringLiteral("Node %s is not a child of %s."), child.NodeName(), NodeName()));
    FDocument->Detach(node);
    return child;
}

void TXmlNode::CheckElement(const char* operation) const
{
    if (CheckedNode(FNode)->type != XML_ELEMENT_NODE)
        throw EMsXmlError(PureFormat(QStringLiteral("%s needs an element, not node %s."), operation, NodeName()));
}

QString TXmlNode::GetAttribute(const QString& name) const
{
    CheckElement("GetAttribute");
    QByteArray prefix;
    if (IsDeclarationName(name, prefix)) {
        xmlNsPtr ns = FindDeclaration(FNode, prefix);
        return ns ? FromXml(ns->href) : QString();
    }
    xmlAttrPtr attr = FindAttribute(FNode, name);
    return attr ? TakeXml(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attr))) : QString();
}

TXmlNode TXmlNode::GetAttributeNode(const QString& name) const
{
    CheckElement("GetAttributeNode");
    return Wrap(reinterpret_cast<xmlNodePtr>(FindAttribute(FNode, name)));
}

void TXmlNode::SetAttribute(const QString& name, const QString& value)
{
    CheckElement("SetAttribute");
    const QByteArray utf8Value = value.toUtf8();
    QByteArray prefix;
    if (IsDeclarationName(name, prefix)) {
        if (xmlNsPtr ns = FindDeclaration(FNode, prefix)) {
            xmlFree(const_cast<xmlChar*>(ns->href));
            ns->href = xmlStrdup(ToXml(utf8Value));
        } else if (!xmlNewNs(FNode, ToXml(utf8Value), prefix.isNull() ? nullptr : ToXml(prefix))) {
            throw EMsXmlError(PureFormat(QStringLiteral("Namespace declaration \"%s\" cannot be added."), name));
        }
        return;
    }
    if (xmlAttrPtr attr = FindAttribute(FNode, name)) {
        SetAttributeText(attr, value);
        return;
    }
    const QByteArray qualified = name.toUtf8();
    CheckName(name, qualified);
    xmlNsPtr ns = nullptr;
    QByteArray local = qualified;
    if (const qsizetype colon = qualified.indexOf(':'); colon >= 0) {
        ns = xmlSearchNs(FNode->doc, FNode, ToXml(qualified.left(colon)));
        if (!ns)
            throw EMsXmlError(PureFormat(QStringLiteral("The prefix of attribute \"%s\" is not declared."), name));
        local = qualified.mid(colon + 1);
    }
    if (!xmlNewNsProp(FNode, ns, ToXml(local), ToXml(utf8Value)))
        throw std::bad_alloc();
}

TXmlNode TXmlNode::RemoveAttribute(const QString& name)
{
    CheckElement("RemoveAttribute");
    xmlAttrPtr attr = FindAttribute(FNode, name);
    if (!attr)
        return TXmlNode();
    FDocument->Detach(reinterpret_cast<xmlNodePtr>(attr));
    return TXmlNode(FDocument, reinterpret_cast<xmlNodePtr>(attr));
}

QList<TXmlNode> TXmlNode::Attributes() const
{
    QList<TXmlNode> attributes;
    if (CheckedNode(FNode)->type == XML_ELEMENT_NODE)
        for (xmlAttrPtr attr = FNode->properties; attr; attr = attr->next)
            attributes.append(TXmlNode(FDocument, reinterpret_cast<xmlNodePtr>(attr)));
    return attributes;
}

void TXmlNode::RemoveByNamePrefix(const QString& prefix)
{
    CheckElement("RemoveByNamePrefix");
    RemoveNodesByNamePrefix(FNode, TNamePrefix(prefix), [this](xmlNodePtr node) { FDocument->Detach(node); });
}

QList<TXmlNamespace> TXmlNode::NamespaceDeclarations() const
{
    QList<TXmlNamespace> declarations;
    if (CheckedNode(FNode)->type == XML_ELEMENT_NODE)
        for (xmlNsPtr ns = FNode->nsDef; ns; ns = ns->next)
            declarations.append({FromXml(ns->prefix), FromXml(ns->href)});
    return declarations;
}

QString TXmlNode::Xml() const
{
    if (CheckedNode(FNode)->type == XML_DOCUMENT_NODE)
        return OwnerDocument().Xml();
    const QString markup = FromUtf8(Utf8Xml());
    return FNode->type == XML_ATTRIBUTE_NODE ? markup.trimmed() : markup;
}

QByteArray TXmlNode::Utf8Xml() const
{
    switch (CheckedNode(FNode)->type) {
    case XML_DOCUMENT_NODE:
        return OwnerDocument().Serialize("UTF-8", true);
    case XML_ELEMENT_NODE: {
        // The document element inherits no namespaces and is written as it is.
        if (!FNode->parent || FNode->parent->type == XML_DOCUMENT_NODE)
            return SaveNode(FNode, "UTF-8", XML_SAVE_NO_DECL);
        // A copy declares the namespaces that the element takes from its
        // ancestors, so that its markup stands on its own.
        std::unique_ptr<xmlNode, decltype(&xmlFreeNode)> copy(xmlDocCopyNode(FNode, FNode->doc, 1), &xmlFreeNode);
        if (!copy)
            throw std::bad_alloc();
        return SaveNode(copy.get(), "UTF-8", XML_SAVE_NO_DECL);
    }
    default:
        return SaveNode(FNode, "UTF-8", XML_SAVE_NO_DECL);
    }
}

TXmlDocument TXmlDocument::Create()
{
    InitLibXml();
    return TXmlDocument(std::make_shared<TXmlDocumentData>(NewDoc()));
}

TXmlDocument TXmlDocument::Clone() const
{
    xmlDocPtr copy = xmlCopyDoc(Data().Doc(), 1);
    if (!copy)
        throw std::bad_alloc();
    return TXmlDocument(std::make_shared<TXmlDocumentData>(copy));
}

// Copied node by node rather than copied whole and stripped: freeing the
// many removed attributes between the copy's allocations would cost more
// than the copy itself.
TXmlDocument TXmlDocument::CloneWithoutNamePrefix(const QString& prefix) const
{
    xmlDocPtr source = Data().Doc();
    xmlDocPtr copy = xmlCopyDoc(source, 0);
    if (!copy)
        throw std::bad_alloc();
    TXmlDocument clone(std::make_shared<TXmlDocumentData>(copy));
    if (source->intSubset) {
        copy->intSubset = xmlCopyDtd(source->intSubset);
        if (!copy->intSubset)
            throw std::bad_alloc();
        xmlSetTreeDoc(reinterpret_cast<xmlNodePtr>(copy->intSubset), copy);
        copy->intSubset->parent = copy;
    }
    const TNamePrefix left(prefix);
    xmlNodePtr top = reinterpret_cast<xmlNodePtr>(copy);
    for (xmlNodePtr node = source->children; node; node = node->next) {
        if (node->type == XML_DTD_NODE) {
            if (copy->intSubset)
                LinkLast(top, reinterpret_cast<xmlNodePtr>(copy->intSubset));
        } else if (node->type == XML_ELEMENT_NODE) {
            CopyElementWithout(copy, node, top, left);
        } else {
            LinkLast(top, xmlDocCopyNode(node, copy, 1));
        }
    }
    return clone;
}

TXmlDocumentData& TXmlDocument::Data() const
{
    if (!FData)
        throw EMsXmlError(QStringLiteral("Operation on a nil XML document."));
    return *FData;
}

TXmlNode TXmlDocument::AsNode() const
{
    return TXmlNode(FData, reinterpret_cast<xmlNodePtr>(Data().Doc()));
}

TXmlNode TXmlDocument::DocumentElement() const
{
    return NewNode(xmlDocGetRootElement(Data().Doc()));
}

TXmlNode TXmlDocument::NewNode(_xmlNode* node) const
{
    return node ? TXmlNode(FData, node) : TXmlNode();
}

TXmlNode TXmlDocument::CreateElement(const QString& name, const QString& namespaceUri)
{
    const QByteArray qualified = name.toUtf8();
    CheckName(name, qualified);
    const qsizetype colon = qualified.indexOf(':');
    if (colon >= 0 && namespaceUri.isEmpty())
        throw EMsXmlError(PureFormat(QStringLiteral("Element \"%s\" has a prefix but no namespace URI."), name));
    const QByteArray local = colon >= 0 ? qualified.mid(colon + 1) : qualified;
    xmlNodePtr element = xmlNewDocNode(Data().Doc(), nullptr, ToXml(local), nullptr);
    if (!element)
        throw std::bad_alloc();
    Data().Keep(element);
    if (!namespaceUri.isEmpty()) {
        const QByteArray prefix = colon >= 0 ? qualified.left(colon) : QByteArray();
        xmlNsPtr ns = xmlNewNs(element, ToXml(namespaceUri.toUtf8()), prefix.isNull() ? nullptr : ToXml(prefix));
        if (!ns)
            throw EMsXmlError(PureFormat(QStringLiteral("Element \"%s\" cannot be in namespace \"%s\"."), name,
                                         namespaceUri));
        xmlSetNs(element, ns);
    }
    return TXmlNode(FData, element);
}

TXmlNode TXmlDocument::ImportNode(const TXmlNode& node, bool deep)
{
    const xmlNodePtr source = CheckedNode(node.FNode);
    if (source->type == XML_DOCUMENT_NODE || source->type == XML_ATTRIBUTE_NODE || source->type == XML_DTD_NODE)
        throw EMsXmlError(PureFormat(QStringLiteral("Node %s cannot be imported."), node.NodeName()));
    xmlNodePtr copy = xmlDocCopyNode(source, Data().Doc(), deep ? 1 : 2);
    if (!copy)
        throw std::bad_alloc();
    Data().Keep(copy);
    return TXmlNode(FData, copy);
}

TXmlNode TXmlDocument::CreateTextNode(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    xmlNodePtr node = xmlNewDocTextLen(Data().Doc(), ToXml(utf8), static_cast<int>(utf8.size()));
    if (!node)
        throw std::bad_alloc();
    Data().Keep(node);
    return TXmlNode(FData, node);
}

TXmlNode TXmlDocument::CreateCDataSection(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    xmlNodePtr node = xmlNewCDataBlock(Data().Doc(), ToXml(utf8), static_cast<int>(utf8.size()));
    if (!node)
        throw std::bad_alloc();
    Data().Keep(node);
    return TXmlNode(FData, node);
}

TXmlNode TXmlDocument::CreateComment(const QString& text)
{
    xmlNodePtr node = xmlNewDocComment(Data().Doc(), ToXml(text.toUtf8()));
    if (!node)
        throw std::bad_alloc();
    Data().Keep(node);
    return TXmlNode(FData, node);
}

TXmlNode TXmlDocument::CreateProcessingInstruction(const QString& target, const QString& data)
{
    const QByteArray name = target.toUtf8();
    if (target.compare(u"xml", Qt::CaseInsensitive) == 0 || xmlValidateNCName(ToXml(name), 0) != 0)
        throw EMsXmlError(PureFormat(QStringLiteral("\"%s\" is not a valid processing instruction target."), target));
    xmlNodePtr node = xmlNewDocPI(Data().Doc(), ToXml(name), ToXml(data.toUtf8()));
    if (!node)
        throw std::bad_alloc();
    Data().Keep(node);
    return TXmlNode(FData, node);
}

bool TXmlDocument::LoadBytes(const QByteArray& bytes, const QString& url)
{
    xmlDocPtr doc = ParseXmlDocument(bytes, url, nullptr, Data().ParseError);
    Data().Replace(doc ? doc : NewDoc());
    return doc != nullptr;
}

bool TXmlDocument::LoadXml(const QString& text)
{
    return LoadUtf8(text.toUtf8());
}

bool TXmlDocument::LoadUtf8(const QByteArray& bytes)
{
    // The bytes are UTF-8 whatever the declaration says, but the declaration
    // keeps naming its encoding. It ends at its first ">", so it is read
    // without decoding the rest.
    xmlDocPtr doc = ParseXmlDocument(bytes, QString(), "UTF-8", Data().ParseError);
    if (doc) {
        xmlFree(const_cast<xmlChar*>(doc->encoding));
        const qsizetype end = bytes.indexOf('>');
        const QString declared = DeclaredEncodingOf(FromUtf8(QByteArrayView(bytes).first(end < 0 ? 0 : end + 1)));
        doc->encoding = declared.isEmpty() ? nullptr : xmlStrdup(ToXml(declared.toUtf8()));
    }
    Data().Replace(doc ? doc : NewDoc());
    return doc != nullptr;
}

bool TXmlDocument::Load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Data().Replace(NewDoc());
        Data().ParseError = TXmlParseError();
        Data().ParseError.ErrorCode = XML_IO_LOAD_ERROR;
        Data().ParseError.Reason = file.errorString();
        Data().ParseError.Url = fileName;
        return false;
    }
    return LoadBytes(file.readAll(), fileName);
}

const TXmlParseError& TXmlDocument::ParseError() const
{
    return Data().ParseError;
}

bool TXmlDocument::HasDeclaration() const
{
    // libxml2 marks a document without a declaration with standalone -1.
    return Data().Doc()->standalone != -1;
}

QString TXmlDocument::DeclaredEncoding() const
{
    return FromXml(Data().Doc()->encoding);
}

void TXmlDocument::SetDeclaration(const QString& encoding)
{
    xmlDocPtr doc = Data().Doc();
    xmlFree(const_cast<xmlChar*>(doc->version));
    doc->version = xmlStrdup(reinterpret_cast<const xmlChar*>("1.0"));
    xmlFree(const_cast<xmlChar*>(doc->encoding));
    doc->encoding = encoding.isEmpty() ? nullptr : xmlStrdup(ToXml(encoding.toUtf8()));
    doc->standalone = -2;
}

void TXmlDocument::AddSelectionNamespace(const QString& prefix, const QString& namespaceUri)
{
    Data().AddSelectionNamespace(prefix.toUtf8(), namespaceUri.toUtf8());
}

// libxml2 writes a declaration only with the encoding it writes in; the
// declaration of this document (or none) is therefore written here.
QByteArray TXmlDocument::Serialize(const QByteArray& encoding, bool withDeclaration) const
{
    xmlDocPtr doc = Data().Doc();
    QByteArray text;
    if (withDeclaration && HasDeclaration()) {
        text = "<?xml version=\"" + QByteArray(doc->version ? reinterpret_cast<const char*>(doc->version) : "1.0") + '"';
        if (doc->encoding)
            text += " encoding=\"" + QByteArray(reinterpret_cast<const char*>(doc->encoding)) + '"';
        if (doc->standalone == 0 || doc->standalone == 1)
            text += doc->standalone ? " standalone=\"yes\"" : " standalone=\"no\"";
        text += "?>\n";
    }
    return SaveNode(reinterpret_cast<xmlNodePtr>(doc), encoding.constData(), XML_SAVE_NO_DECL, text);
}

QString TXmlDocument::Xml() const
{
    return FromUtf8(Serialize("UTF-8", true));
}

namespace {

// libxml2 writes a character that the encoding lacks as a character
// reference, which breaks a name and changes a comment, an instruction or a
// CDATA section: a document with such a character cannot be written in that
// encoding at all.
void CheckWritableIn(xmlDocPtr doc, const QString& encoding)
{
    if (encoding.startsWith(u"UTF", Qt::CaseInsensitive))
        return;
    QStringEncoder encoder(encoding.toLatin1().constData());
    if (!encoder.isValid())
        return;
    const auto check = [&](const QString& text) {
        const QByteArray bytes = encoder.encode(text);
        if (encoder.hasError())
            throw EMsXmlError(PureFormat(QStringLiteral("\"%s\" cannot be written in the encoding \"%s\"."), text,
                                         encoding));
    };
    xmlNodePtr node = doc->children;
    while (node) {
        switch (node->type) {
        case XML_ELEMENT_NODE:
            check(QualifiedName(node));
            for (xmlAttrPtr attr = node->properties; attr; attr = attr->next)
                check(QualifiedName(reinterpret_cast<xmlNodePtr>(attr)));
            break;
        case XML_PI_NODE:
            check(FromXml(node->name));
            [[fallthrough]];
        case XML_COMMENT_NODE:
        case XML_CDATA_SECTION_NODE:
            check(FromXml(node->content));
            break;
        case XML_ENTITY_REF_NODE:
            check(FromXml(node->name));
            break;
        default:
            break;
        }
        if (node->type == XML_ELEMENT_NODE && node->children) {
            node = node->children;
            continue;
        }
        while (node && !node->next && node->parent != reinterpret_cast<xmlNodePtr>(doc))
            node = node->parent;
        node = node ? node->next : nullptr;
    }
}

} // namespace

QByteArray TXmlDocument::SaveToBytes() const
{
    xmlDocPtr doc = Data().Doc();
    if (!doc->encoding)
        return Serialize("UTF-8", true);
    CheckWritableIn(doc, DeclaredEncoding());
    // In a declared encoding libxml2 writes the declaration itself, so that it
    // comes out in that encoding too (UTF-16, for one).
    if (HasDeclaration())
        return SaveNode(reinterpret_cast<xmlNodePtr>(doc), reinterpret_cast<const char*>(doc->encoding), 0);
    return Serialize(reinterpret_cast<const char*>(doc->encoding), false);
}

QByteArray TXmlDocument::SaveMarkupAfter(QByteArray head) const
{
    // Measured first, so that the bytes are allocated once: bytes that grow
    // as they are written are copied, the largest part of a large document
    // beside its new place.
    const xmlNodePtr doc = reinterpret_cast<xmlNodePtr>(Data().Doc());
    qsizetype size = 0;
    WriteNode(doc, "UTF-8", XML_SAVE_NO_DECL, &CountWritten, &size);
    head.reserve(head.size() + size);
    return SaveNode(doc, "UTF-8", XML_SAVE_NO_DECL, std::move(head));
}

void TXmlDocument::Save(const QString& fileName) const
{
    try {
        SaveFileSafely(fileName, SaveToBytes());
    } catch (const EFCreateError& error) {
        throw EMsXmlError(error.Message());
    }
}
