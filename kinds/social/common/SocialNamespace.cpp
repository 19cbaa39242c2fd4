/*
 * Moves social documents between the namespace-free shape used for editing and the namespaced
 * shape that is sent. Both directions rebuild the whole tree in a new document, because an
 * element's namespace is fixed when it is created. The source stays as it was, so the caller can
 * go on editing it after a sentence is made. The namespace itself comes from a lookup service when
 * one is set, otherwise from the program's table.
 */
#include "kinds/social/common/SocialNamespace.h"

#include "filing/authority/FormNamespaces.h"
#include "store/FilingServices.h"
#include "store/MetaNodes.h"

namespace {

// Declared ahead because elements and their children are copied by two functions that call each
// other.
void CopyChildren(const TXmlNode& source, TXmlNode& target, TXmlDocument& document, const QString& namespaceUri);

TXmlNode CopyElement(const TXmlNode& source, TXmlDocument& document, const QString& namespaceUri)
{
    TXmlNode element = document.CreateElement(source.LocalName(), namespaceUri);
    // The prefixes an attribute names ("xsi:schemaLocation") come first.
    for (const TXmlNamespace& declaration : source.NamespaceDeclarations())
        if (!declaration.Prefix.isEmpty())
            element.SetAttribute(QStringLiteral("xmlns:") + declaration.Prefix, declaration.Uri);
    // Declarations also appear among the attributes. Copying them here would bring back the
    // default one that was left out above.
    for (const TXmlNode& attribute : source.Attributes())
        if (!attribute.NodeName().startsWith(QStringLiteral("xmlns")))
            element.SetAttribute(attribute.NodeName(), attribute.Text());
    CopyChildren(source, element, document, namespaceUri);
    return element;
}

void CopyChildren(const TXmlNode& source, TXmlNode& target, TXmlDocument& document, const QString& namespaceUri)
{
    for (TXmlNode child = source.FirstChild(); child; child = child.NextSibling()) {
        switch (child.NodeType()) {
        case TXmlNodeType::Element:
            target.AppendChild(CopyElement(child, document, namespaceUri));
            break;
        case TXmlNodeType::Text:
            target.AppendChild(document.CreateTextNode(child.Text()));
            break;
        case TXmlNodeType::CDataSection:
            target.AppendChild(document.CreateCDataSection(child.Text()));
            break;
        case TXmlNodeType::Comment:
            target.AppendChild(document.CreateComment(child.Text()));
            break;
        // Other node types, processing instructions among them, do not reach the copy.
        default:
            break;
        }
    }
}

} // namespace

TXmlDocument DocumentInNamespace(const TXmlDocument& source, const QString& namespaceUri)
{
    TXmlDocument copy = TXmlDocument::Create();
    if (source.HasDeclaration())
        copy.SetDeclaration(source.DeclaredEncoding());
    TXmlNode top = copy.AsNode();
    try {
        // The walk starts at the document node, not the root element, so comments before and after
        // the root are copied too.
        CopyChildren(source.AsNode(), top, copy, namespaceUri);
    } catch (const EMsXmlError& e) {
        // The parser accepts a few characters in names (a byte-order mark
        // among them) that a new element or attribute may not carry: such a
        // file holds no form this program can read.
        throw EDocumentStructureError::Create(e.Message());
    }
    return copy;
}

TXmlDocument SocialDocumentToEdit(const TXmlDocument& source)
{
    TXmlDocument edited = DocumentInNamespace(source, QString());
    if (TXmlNode root = edited.DocumentElement())
        root.RemoveAttribute(QStringLiteral("partialAccept"));
    return edited;
}

TXmlDocument SocialSentence(const TXmlDocument& edited, const QString& namespaceUri)
{
    // The copy is made first and stripped afterwards, so the edited document keeps its "meta_"
    // items.
    TXmlDocument sentence = DocumentInNamespace(edited, namespaceUri);
    if (const TXmlNode root = sentence.DocumentElement())
        StripMetaNodes(root);
    return sentence;
}

QString SocialFormNamespace(const QString& name)
{
    // A lookup that is set answers alone: even an empty result from it is returned without asking
    // the table.
    if (const TSocialNamespaceLookup& lookup = SocialNamespaceService.Find())
        return lookup(name);
    return RequiredFormNamespace(name);
}

QString KnownSocialFormNamespace(const QString& name)
{
    if (const TSocialNamespaceLookup& lookup = SocialNamespaceService.Find())
        return lookup(name);
    // This differs from SocialFormNamespace in the table call, which here lets a row without a
    // value come back empty instead of raising.
    return FormNamespace(name);
}
