// The string tree's text form: any text reads as some tree; what a tree
// writes, trimmed or not, reads back as the trimmed tree and writes the same
// text again.

#include "FuzzSupport.h"

#include "foundation/StringTree.h"

namespace {

// Trees with more levels than this are read but not written. The cap only
// keeps the target fast while writing costs time exponential in the depth
// (ten levels take a second under the sanitizers); it goes once writing is
// linear.
constexpr int WrittenDepthCap = 5;

int Depth(YStringTreeNodeList* list)
{
    int deepest = 0;
    for (int i = 0; i < list->GetCount(); ++i)
        if (YStringTreeNodeList* children = list->GetNode(i)->AsObject<TStringTreeNode>()->ChildList())
            deepest = std::max(deepest, Depth(children));
    return deepest + 1;
}

// The texts and children of a tree, an empty child list shown as none.
QString Shape(YStringTreeNodeList* list)
{
    QString shape;
    for (int i = 0; i < list->GetCount(); ++i) {
        const PureRef<YStringTreeNode> node = list->GetNode(i);
        shape += u'\'' + node->GetText().replace(u'\'', QStringLiteral("''")) + u'\'';
        YStringTreeNodeList* children = node->AsObject<TStringTreeNode>()->ChildList();
        if (children && children->GetCount() > 0)
            shape += u'{' + Shape(children) + u'}';
        shape += u',';
    }
    return shape;
}

void CheckReadingFromPosition(const QString& text, qsizetype start)
{
    qsizetype position = start;
    PureNew<TStringTreeNodeList>()->ParseFrom(text, position);
    if (position < start || position > text.size() + 1)
        FuzzFailure("reading from a position ends behind it, at most one past the end",
                    QString::number(start) + u' ' + QString::number(position));
    position = start;
    PureNew<TStringTreeNode>()->Parse(text, position);
    if (position < start || position > text.size() + 1)
        FuzzFailure("reading a node from a position ends behind it, at most one past the end",
                    QString::number(start) + u' ' + QString::number(position));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(FuzzInput(data, size));
    const PureRef<TStringTreeNodeList> tree = PureNew<TStringTreeNodeList>(text);
    CheckReadingFromPosition(text, size > 0 ? data[0] % (text.size() + 1) : 0);
    if (Depth(tree.get()) > WrittenDepthCap)
        return 0;

    const QString untrimmed = tree->ToText(false);
    const QString trimmed = tree->ToText(true);
    const PureRef<TStringTreeNodeList> read = PureNew<TStringTreeNodeList>(trimmed);
    if (Shape(read.get()) != Shape(tree.get()))
        FuzzFailure("the trimmed text reads back as the trimmed tree", text + u'\n' + trimmed);
    if (read->ToText(true) != trimmed)
        FuzzFailure("the trimmed text read back writes the same text", text + u'\n' + trimmed);
    if (PureNew<TStringTreeNodeList>(untrimmed)->ToText(true) != trimmed)
        FuzzFailure("the untrimmed text read back writes the trimmed text", text + u'\n' + untrimmed);
    return 0;
}
