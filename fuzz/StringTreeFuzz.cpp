// The string tree's text form: any text reads as some tree; what a tree
// writes, trimmed or not, reads back as the trimmed tree and writes the same
// text again.

#include "FuzzSupport.h"

#include "foundation/text/StringTree.h"

namespace {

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
