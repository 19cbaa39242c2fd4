/*
 * Builds, orders and prunes document elements after the pattern of a parsed XML template. The
 * constructor indexes the template's elements by path, and the other methods find an element's
 * counterpart through that index. Copies are imported into the target document and lose their
 * "_tags", so filters are asked about the template's own element, never about the copy. Creating
 * and adding elements both work by copying everything and then pruning with the inverted filter.
 */
#include "filing/cssz/TXmlTemplate.h"

#include "foundation/system/VexCommon.h"
#include "foundation/xml/MsXml.h"

namespace {

// Returns a list taken beforehand, so callers can move or remove the children while they loop;
// stepping with NextSibling would lose its place. Text and comments are left out.
QList<TXmlNode> ChildElements(const TXmlNode& element)
{
    QList<TXmlNode> children;
    for (TXmlNode child = element.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element)
            children.append(child);
    return children;
}

QString ElementPath(const TXmlNode& element)
{
    QString path = element.LocalName();
    // The walk ends at the document node or at a missing parent, so an element outside any tree
    // gets a path that starts at its own topmost ancestor.
    for (TXmlNode parent = element.ParentNode(); parent && parent.NodeType() == TXmlNodeType::Element;
         parent = parent.ParentNode())
        path = parent.LocalName() + u'/' + path;
    return path;
}

void StripTags(TXmlNode element)
{
    element.RemoveAttribute(TInvolvedElements::TagsAttributeName());
    for (const TXmlNode& child : ChildElements(element))
        StripTags(child);
}

bool HasBlankAttributes(const TXmlNode& element)
{
    // An element without attributes counts as blank too.
    for (const TXmlNode& attribute : element.Attributes())
        if (!attribute.Text().trimmed().isEmpty())
            return false;
    return true;
}

} // namespace

TXmlTemplate::TXmlTemplate(const QString& text) : FXml(TXmlDocument::Create())
{
    // A leading byte order mark is cut off, as it is no part of the XML text.
    FXml.LoadXml(text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text);
    CheckXmlParseError(FXml.ParseError(), QStringLiteral("XML template is not valid XML: %s"));
    if (const TXmlNode root = FXml.DocumentElement())
        IndexElements(root, QString());
}

PureRef<TXmlTemplate> TXmlTemplate::CreateFromResource(const QString& resourceType, const QString& name)
{
    // The two arguments change places here: the loader takes the name first.
    return PureNew<TXmlTemplate>(LoadResourceText(name, resourceType));
}

void TXmlTemplate::IndexElements(const TXmlNode& element, const QString& parentPath)
{
    const QString path = parentPath.isEmpty() ? element.LocalName() : parentPath + u'/' + element.LocalName();
    // When siblings share a name, the first one supplies the text and tags for the path. The
    // children of a repeat are still visited, so a path found only there is indexed as well.
    if (!FElements.contains(path))
        FElements.insert(path, element);
    for (const TXmlNode& child : ChildElements(element))
        IndexElements(child, path);
}

TXmlNode TXmlTemplate::TemplateElement(const TXmlNode& element) const
{
    return FElements.value(ElementPath(element));
}

QString TXmlTemplate::GetText(const QString& path)
{
    const TXmlNode element = FElements.value(path);
    return element ? element.Text() : QString();
}

TXmlNode TXmlTemplate::CreateRootElement(TXmlDocument document, YInvolvedElements* filter)
{
    const TXmlNode root = FXml.DocumentElement();
    if (!root)
        return {};
    TXmlNode copy = document.ImportNode(root, true);
    StripTags(copy);
    // The inverted filter involves just the elements the caller did not ask for, and those go if
    // they are empty. Attributes are ignored because the template's defaults would otherwise keep
    // them. The root has no parent here, so it stays even when nothing is left in it.
    Prune(copy, filter->Invert().get(), true);
    return copy;
}

void TXmlTemplate::AddTemplateChildren(TXmlNode element, YInvolvedElements* filter)
{
    // Done before the lookup, so an element without a template counterpart ends up with no child
    // elements.
    XmlRemoveChildElements(element);
    const TXmlNode source = TemplateElement(element);
    if (!source)
        return;
    const PureRef<YInvolvedElements> inverted = filter->Invert();
    TXmlDocument document = element.OwnerDocument();
    for (const TXmlNode& child : ChildElements(source)) {
        // The copy must be in the tree before it is pruned: its path is built from its ancestors,
        // and without them it would match no template element.
        TXmlNode copy = element.AppendChild(document.ImportNode(child, true));
        StripTags(copy);
        Prune(copy, inverted.get(), true);
    }
}

void TXmlTemplate::Complete(TXmlNode element, YInvolvedElements* filter, TUnlistedChildren unlisted)
{
    CompleteAt(element, ElementPath(element), filter, unlisted);
}

// Each listed child moves to the end in template order, so that the others
// stay in front of them; moved once more, they follow.
void TXmlTemplate::CompleteAt(TXmlNode element, const QString& path, YInvolvedElements* filter,
                              TUnlistedChildren unlisted)
{
    // With the template order A, B and the children B1, X, A, B2, the A step gives B1, X, B2, A
    // and the B step gives X, A, B1, B2. AfterListed then moves X to the end.
    QList<TXmlNode> others = ChildElements(element);
    const TXmlNode source = FElements.value(path);
    const QList<TXmlNode> listed = source ? ChildElements(source) : QList<TXmlNode>();
    for (const TXmlNode& templateChild : listed) {
        if (!filter->IsInvolved(templateChild))
            continue;
        const QString name = templateChild.LocalName();
        const QString childPath = path + u'/' + name;
        for (qsizetype i = 0; i < others.size();) {
            if (others.at(i).LocalName() != name) {
                ++i;
                continue;
            }
            // Appending a node that is already in the tree moves it. Taking it from the list
            // leaves the next child at index i, so i is not advanced, and children of one name
            // keep their order.
            TXmlNode child = element.AppendChild(others.takeAt(i));
            CompleteAt(child, childPath, filter, unlisted);
        }
    }
    if (unlisted == TUnlistedChildren::AfterListed)
        for (const TXmlNode& child : others)
            element.AppendChild(child);
}

void TXmlTemplate::Prune(TXmlNode element, YInvolvedElements* filter, bool ignoreAttributes)
{
    // A filter that involves nothing can remove nothing, so the walk is skipped. This is the case
    // for All once it is inverted.
    if (filter->Equals(TInvolvedElements::None().get()))
        return;
    PruneElement(element, ElementPath(element), filter, ignoreAttributes);
}

TXmlTemplate::TPruned TXmlTemplate::PruneElement(TXmlNode element, const QString& path, YInvolvedElements* filter,
                                                 bool ignoreAttributes)
{
    bool candidate = true;
    const QList<TXmlNode> children = ChildElements(element);
    // Children go first, so that a parent emptied by their removal can be removed in the same
    // pass. A child with content makes its parent stay; an EmptyKept child does not.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (PruneElement(*it, path + u'/' + it->LocalName(), filter, ignoreAttributes) == TPruned::Kept)
            candidate = false;
    if (!candidate || element.HasNonBlankText() || (!ignoreAttributes && !HasBlankAttributes(element)))
        return TPruned::Kept;
    const TXmlNode source = FElements.value(path);
    TXmlNode parent = element.ParentNode();
    // Empty but not removable: the template lacks the path, the filter does not involve it, or it
    // is a root or detached element.
    if (!source || !filter->IsInvolved(source) || !parent || parent.NodeType() != TXmlNodeType::Element)
        return TPruned::EmptyKept;
    parent.RemoveChild(element);
    return TPruned::Removed;
}
