/*
 * Turns a flat list of paths into ranks for each level of the tree, then sorts a form's elements
 * by them from the top down. The constructor fills the table once and Apply only reads it, so one
 * object can serve many forms.
 */
#include "kinds/social/common/TElementOrder.h"

#include "foundation/object/Exception.h"

#include <algorithm>
#include <vector>

TElementOrder::TElementOrder(const QStringList& paths)
{
    for (const QString& path : paths) {
        const QStringList steps = path.split(u'/');
        QString level;
        for (const QString& step : steps) {
            if (step.isEmpty())
                throw EPureError(QStringLiteral("The element order holds an empty step in \"%1\".").arg(path));
            TLevel& entry = FLevels[level];
            // The first appearance sets the rank. "a/b", "d", "a/c" give a = 0 and d = 1 on the
            // top level, and b = 0 and c = 1 below "a"; the second "a" changes nothing.
            if (!entry.Ranks.contains(step))
                entry.Ranks.insert(step, static_cast<int>(entry.Ranks.size()));
            level = level.isEmpty() ? step : level + u'/' + step;
        }
    }
}

void TElementOrder::Apply(const TXmlNode& element) const
{
    ApplyLevel(element, QString());
}

void TElementOrder::ApplyLevel(const TXmlNode& element, const QString& levelPath) const
{
    const auto level = FLevels.constFind(levelPath);
    // No entry means that the list names nothing below this element, which ends the recursion.
    if (level == FLevels.cend())
        return;
    struct TChild
    {
        TXmlNode Node;
        int Rank;
    };
    std::vector<TChild> children;
    // One past the highest rank, so unlisted elements sort last.
    const int unknown = static_cast<int>(level->Ranks.size());
    for (TXmlNode child = element.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element)
            children.push_back({child, level->Ranks.value(child.LocalName(), unknown)});
    const bool sorted = std::is_sorted(children.begin(), children.end(),
                                       [](const TChild& a, const TChild& b) { return a.Rank < b.Rank; });
    if (!sorted) {
        // Stable, so repeated elements of one name keep their sequence.
        std::stable_sort(children.begin(), children.end(),
                         [](const TChild& a, const TChild& b) { return a.Rank < b.Rank; });
        // Appending each element in turn moves it behind the others; what is
        // no element stays in front.
        TXmlNode parent = element;
        for (const TChild& child : children)
            parent.AppendChild(child.Node);
    }
    for (const TChild& child : children)
        if (child.Rank < unknown)
            ApplyLevel(child.Node,
                       levelPath.isEmpty() ? child.Node.LocalName() : levelPath + u'/' + child.Node.LocalName());
}
