/*
 * Checks the text form of string trees, where "|" separates nodes, "<" and ">" enclose children
 * and quotes protect special characters. Node and List build trees, and Describe prints their
 * structure in a different notation, so that writing and reading can be judged separately. Writing
 * is not neutral: it trims child lists, fills nil positions and, when asked to trim, removes
 * trailing empty nodes of the list itself. The order of ToText and Describe calls therefore
 * matters throughout.
 */
#include "foundation/text/StringTree.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace {

// Gives the message of the raised Exception, or "no error" when the action finishes. Other
// exception types pass through and fail the test.
QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("no error");
}

// The structure of a tree independent of the text form: texts in single
// quotes, children in braces ({} an empty child list), nil items as "nil".
// With emptyAsNone an empty child list shows as no child list.
QString Describe(YStringTreeNodeList* list, bool emptyAsNone = false)
{
    QStringList items;
    for (int i = 0; i < list->GetCount(); ++i) {
        // GetItem leaves a gap as nil, while GetNode may add nodes, so describing a list must not
        // go through GetNode.
        const PureRef<YPureObject> item = list->AsObject<TStringTreeNodeList>()->GetItem(i);
        if (!item) {
            items << QStringLiteral("nil");
            continue;
        }
        auto* node = item->AsObject<TStringTreeNode>();
        QString text = u'\'' + node->GetText() + u'\'';
        // ChildList returns null for a node without children; GetChildren would create an empty
        // list and change the tree being described.
        YStringTreeNodeList* children = node->ChildList();
        if (children && !(emptyAsNone && children->GetCount() == 0))
            text += u'{' + Describe(children, emptyAsNone) + u'}';
        items << text;
    }
    return items.join(QStringLiteral(", "));
}

QString DescribeText(const QString& text)
{
    // The temporary list lives until the end of the whole expression, so the bare pointer stays
    // valid while Describe runs.
    return Describe(PureNew<TStringTreeNodeList>(text).get());
}

// A node with a text and, when given, children.
PureRef<YStringTreeNode> Node(const QString& text, std::initializer_list<PureRef<YStringTreeNode>> children = {})
{
    PureRef<YStringTreeNode> node = PureNew<TStringTreeNode>();
    node->SetText(text);
    // GetChildren is reached only when there is a child to add. A leaf thus has no child list at
    // all, which Describe shows as 'B' and not as 'B'{}.
    for (const PureRef<YStringTreeNode>& child : children)
        node->GetChildren()->Add(child.get());
    return node;
}

PureRef<TStringTreeNodeList> List(std::initializer_list<PureRef<YStringTreeNode>> nodes)
{
    const auto list = PureNew<TStringTreeNodeList>();
    for (const PureRef<YStringTreeNode>& node : nodes)
        list->Add(node.get());
    return list;
}

} // namespace

TEST(StringTree, WritesTheOneLineForm)
{
    // Only trailing empty nodes can be dropped, because empty ones before a text hold its
    // position: x, "", y stays "x||y", while x, "", "" becomes "x" when trimmed. Blanks count as
    // text. A text is quoted when it holds a quote, a bracket or a separator, with inner quotes
    // doubled; line breaks, commas and semicolons need no quoting.
    const struct
    {
        PureRef<TStringTreeNodeList> tree;
        QString trimmed;
        QString untrimmed;
    } cases[] = {
        {List({}), "", ""},
        {List({Node("A", {Node("B"), Node("C", {Node("D")})}), Node("F")}), "A<B|C<D>>|F", "A<B|C<D>>|F"},
        {List({Node("E|F")}), "\"E|F\"", "\"E|F\""},
        {List({Node("x\"y")}), "\"x\"\"y\"", "\"x\"\"y\""},
        {List({Node("<a>"), Node("\"")}), "\"<a>\"|\"\"\"\"", "\"<a>\"|\"\"\"\""},
        {List({Node("x"), Node(""), Node("y")}), "x||y", "x||y"},
        {List({Node("x"), Node(""), Node("")}), "x", "x||"},
        {List({Node("  ")}), "  ", "  "},
        {List({Node("line\r\nbreak, comma; 'single'")}), "line\r\nbreak, comma; 'single'",
         "line\r\nbreak, comma; 'single'"},
        // Children that are all empty keep their brackets only untrimmed.
        {List({Node("t", {Node(""), Node("")})}), "t", "t<>"},
        {List({Node("t", {Node("a"), Node("")}), Node("")}), "t<a>", "t<a>|"},
        {List({Node("", {Node(""), Node("c")})}), "<|c>", "<|c>"},
    };
    for (const auto& c : cases) {
        // Taken before writing, since both calls below may change the tree.
        const QString before = Describe(c.tree.get());
        // The untrimmed form has to come first. The trimming call removes nodes for good, and
        // "x||" could no longer be obtained afterwards.
        EXPECT_EQ(c.tree->ToText(false), c.untrimmed) << before.toStdString();
        EXPECT_EQ(c.tree->ToText(true), c.trimmed) << before.toStdString();
    }
}

TEST(StringTree, ReadsAnyText)
{
    // Reading never fails. Quotes may open in the middle of a text, so ab"c|d"e is one node. A
    // last "|" adds no node. An unmatched ">" ends the reading, as in "a>b|c". Whatever follows a
    // closing bracket is skipped up to the next "|", even one between quotes: in a<b>"x|y"|c the
    // next node starts at y, whose quote then opens and takes in "|c". Unclosed quotes and
    // brackets end with the text.
    const struct
    {
        QString text;
        QString tree;
    } cases[] = {
        {"", ""},
        {"A<B|C<D>>|F", "'A'{'B', 'C'{'D'}}, 'F'"},
        {"\"E|F\"|\"x\"\"y\"", "'E|F', 'x\"y'"},
        {"ab\"c|d\"e", "'abc|de'"},
        {"a|", "'a'"},
        {"|a", "'', 'a'"},
        {"a||b", "'a', '', 'b'"},
        {"\"\"", "''"},
        {"  |\r\n", "'  ', '\r\n'"},
        {"t<>", "'t'{}"},
        // Malformed texts.
        {"a>b|c", "'a'"},
        {">", ""},
        {"a<b>junk|c", "'a'{'b'}, 'c'"},
        {"a<b>\"x|y\"|c", "'a'{'b'}, 'y|c'"},
        {"\"abc", "'abc'"},
        {"\"a\"\"", "'a\"'"},
        {"a\"", "'a'"},
        {"a<b|c", "'a'{'b', 'c'}"},
        {"a<<<", "'a'{''{''{}}}"},
        {"<>>|x", "''{}"},
        {"a<\"b>|c", "'a'{'b>|c'}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeText(c.text), c.tree) << c.text.toStdString();
}

TEST(StringTree, ReadingBackWhatWasWrittenTrimmed)
{
    // Random trees over texts made of the special characters, blanks and a
    // letter: what is written reads back as the trimmed tree.
    std::mt19937 random(1162);
    const QString alphabet = QStringLiteral("a\"<>| ");
    // A std::function, because the lambda has to call itself. Each list gets 0 to 3 nodes with
    // texts of 0 to 3 characters, and lists nest at most four deep.
    const std::function<void(YStringTreeNodeList*, int)> fill = [&](YStringTreeNodeList* list, int depth) {
        const int count = static_cast<int>(random() % 4);
        for (int i = 0; i < count; ++i) {
            const PureRef<YStringTreeNode> node = list->GetNode(i);
            QString text;
            for (int length = static_cast<int>(random() % 4); length > 0; --length)
                text += alphabet[static_cast<int>(random() % alphabet.size())];
            node->SetText(text);
            // The nested call may add nothing, which leaves an empty child list behind.
            if (depth < 3 && random() % 2)
                fill(node->GetChildren().get(), depth + 1);
        }
    };
    for (int round = 0; round < 500; ++round) {
        const auto tree = PureNew<TStringTreeNodeList>();
        fill(tree.get(), 0);
        // This trims the tree itself, so it must run before the tree is described below.
        const QString text = tree->ToText(true);
        const auto read = PureNew<TStringTreeNodeList>(text);
        // An empty child list writes nothing and reads back as none, so the original is described
        // with emptyAsNone.
        ASSERT_EQ(Describe(read.get()), Describe(tree.get(), true)) << text.toStdString();
        ASSERT_EQ(read->ToText(true), text);
    }
}

TEST(StringTree, TrimmingChangesTheTree)
{
    const auto tree = List({Node("t", {Node("a"), Node("", {Node("")})}), Node(""), Node("", {Node("")})});
    // Children are always written trimmed, whatever the node's own trim.
    EXPECT_EQ(tree->ToText(false), "t<a>||<>");
    // The untrimmed call has already trimmed the children: "t" lost its second child, and the last
    // node is left with an empty list.
    EXPECT_EQ(Describe(tree.get()), "'t'{'a'}, '', ''{}");
    EXPECT_EQ(tree->ToText(true), "t<a>");
    EXPECT_EQ(Describe(tree.get()), "'t'{'a'}");

    // An empty child list is kept but writes nothing, and reads back as none.
    const auto empty = List({Node("t")});
    // Called only for its effect of creating the empty child list.
    empty->GetNode(0)->GetChildren();
    EXPECT_EQ(Describe(empty.get()), "'t'{}");
    EXPECT_EQ(empty->ToText(false), "t");
    EXPECT_EQ(DescribeText(empty->ToText(true)), "'t'");

    // Untrimmed trailing empty nodes do not come back.
    EXPECT_EQ(DescribeText(List({Node("x"), Node("")})->ToText(false)), "'x'");
}

TEST(StringTree, NodesByPosition)
{
    // Written in any order; untouched lower positions come out empty.
    const auto setup = PureNew<TStringTreeNodeList>();
    setup->GetNode(2)->SetText("ISDS");
    setup->GetNode(0)->SetText("1");
    // Child 0 is skipped, so the node with no text of its own writes "<|x>".
    setup->GetNode(3)->SetChild(1, Node("x").get());
    EXPECT_EQ(setup->ToText(true), "1||ISDS|<|x>");

    const auto read = PureNew<TStringTreeNodeList>("1||ISDS|<|x>");
    EXPECT_EQ(read->GetNode(2)->GetText(), "ISDS");
    EXPECT_EQ(read->GetNode(3)->GetChild(1)->GetText(), "x");
    // Asking for a position past the end grows the list, so a plain read turns four nodes into
    // ten, as the count below shows.
    EXPECT_EQ(read->GetNode(9)->GetText(), "");
    EXPECT_EQ(read->GetNode(1)->GetChild(4)->GetText(), "");
    EXPECT_EQ(read->GetCount(), 10);

    const auto grown = PureNew<TStringTreeNodeList>();
    const PureRef<YStringTreeNode> fifth = grown->GetNode(5);
    // Growing makes only the node asked for; the positions before it stay nil.
    EXPECT_EQ(Describe(grown.get()), "nil, nil, nil, nil, nil, ''");
    EXPECT_TRUE(grown->GetItem(5)->IsSameObject(fifth.get()));
    EXPECT_EQ(grown->ToText(false), "|||||");
    // Writing has put empty nodes in place of the nil items.
    EXPECT_EQ(Describe(grown.get()), "'', '', '', '', '', ''");
    EXPECT_EQ(grown->ToString(), "|||||");

    const auto replaced = PureNew<TStringTreeNodeList>();
    replaced->SetNode(2, Node("z").get());
    EXPECT_EQ(Describe(replaced.get()), "nil, nil, 'z'");
    replaced->SetNode(0, Node("a", {Node("b")}).get());
    EXPECT_EQ(replaced->ToString(), "a<b>||z");
    EXPECT_EQ(replaced->GetNode(0)->ToString(), "a<b>");
}

TEST(StringTree, RefusedIndexesAndFrozenLists)
{
    const auto list = PureNew<TStringTreeNodeList>("a|b");
    const PureRef<YStringTreeNode> node = list->GetNode(0);
    // Two nodes give the range 0..1. Only the start is compared, so the message may go on.
    const QString range = "Accessing/deleting item at index -1 is out of range [0..1] in TStringTreeNodeList";
    EXPECT_TRUE(ErrorOf([&] { list->GetNode(-1); }).startsWith(range));
    EXPECT_TRUE(ErrorOf([&] { list->SetNode(-1, node.get()); }).startsWith(range));
    // The node "a" has no children yet, hence the wording for an empty list.
    EXPECT_TRUE(ErrorOf([&] { node->GetChild(-1); }).startsWith("Accessing/deleting item at index -1 in empty"));
    EXPECT_TRUE(ErrorOf([&] { node->SetChild(-1, Node("n").get()); }).startsWith("Accessing/deleting item at index"));

    list->Freeze();
    EXPECT_EQ(list->GetNode(1)->GetText(), "b");
    EXPECT_EQ(list->ToText(true), "a|b");
    // GetNode(2) counts as a change because it would add a third node. The existing positions stay
    // readable, as above.
    for (const auto& change : std::initializer_list<std::function<void()>>{
             [&] { list->GetNode(2); }, [&] { list->SetNode(0, node.get()); }, [&] { list->Parse("c"); }})
        EXPECT_TRUE(ErrorOf(change).startsWith("Modification frozen TStringTreeNodeList"));
    // The refused Parse has not cleared the old nodes first.
    EXPECT_EQ(list->ToText(true), "a|b");
}

TEST(StringTree, ReadingFromAPosition)
{
    const QString text = "x|a<b|c>d|e>rest";
    const auto list = PureNew<TStringTreeNodeList>("old|nodes");
    // Skips "x|". Reading then stops behind the ">" that has no partner, and the position is left
    // at "rest". The old nodes are replaced, not added to.
    qsizetype position = 2;
    list->ParseFrom(text, position);
    EXPECT_EQ(Describe(list.get()), "'a'{'b', 'c'}, 'e'");
    EXPECT_EQ(position, text.indexOf("rest"));

    const auto node = PureNew<TStringTreeNode>();
    node->GetChildren()->Add(Node("former").get());
    position = 2;
    // A single node takes its children, the skipped "d" and its separator, so the position is
    // ready for the next node, "e".
    node->Parse(text, position);
    EXPECT_EQ(node->GetText(), "a");
    EXPECT_EQ(Describe(node->ChildList()), "'b', 'c'");
    EXPECT_EQ(position, text.indexOf("e>"));

    position = 0;
    node->Parse("plain", position);
    // The children read before are gone, including the list that held them.
    EXPECT_EQ(node->ChildList(), nullptr);
    // Only a lower bound: at the end of the text the position may lie past the last character.
    EXPECT_GE(position, 5);

    // An unclosed quote leaves the position beyond the end.
    position = 0;
    list->ParseFrom("\"open", position);
    EXPECT_EQ(Describe(list.get()), "'open'");
    EXPECT_GE(position, 5);
}

TEST(StringTree, DeepNestingIsCutNotFollowed)
{
    // Far deeper than a reader calling itself once per level could be expected to survive on a
    // normal stack.
    const int depth = 200000;
    const QString deep = "a" + QString(depth, u'<') + "x" + QString(depth, u'>') + "|b";
    const auto list = PureNew<TStringTreeNodeList>(deep);
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetNode(1)->GetText(), "b");
    int levels = 0;
    // Counts child lists downwards. If the deepest list is empty, GetNode(0) adds a node without
    // children there, which ends the loop as well.
    for (YStringTreeNodeList* children = list->GetNode(0)->AsObject<TStringTreeNode>()->ChildList(); children;
         children = children->GetNode(0)->AsObject<TStringTreeNode>()->ChildList())
        ++levels;
    EXPECT_EQ(levels, StringTreeMaxDepth);

    // The skipped part ends at its matching bracket, quoted brackets aside.
    const QString quoted =
        QString(StringTreeMaxDepth, u'<') + "<\">\"|<y>>" + QString(StringTreeMaxDepth, u'>') + "|after";
    // Counting the quoted ">" would close the skipped part too early, and the brackets would no
    // longer match up before "after".
    EXPECT_EQ(PureNew<TStringTreeNodeList>(quoted)->GetNode(1)->GetText(), "after");
}

TEST(StringTree, DeepAndWideTreesWriteAndReadBack)
{
    // Every level ends in an empty node that trimming removes, the shape
    // whose writing once grew threefold per level.
    const int size = 200;
    const auto deep = PureNew<TStringTreeNodeList>();
    // A plain pointer is enough to walk down, as each list is held by its node and the topmost by
    // deep.
    YStringTreeNodeList* level = deep.get();
    QString expected;
    for (int i = 0; i < size; ++i) {
        const PureRef<YStringTreeNode> node = level->GetNode(0);
        // Odd levels contain a "|" and must be quoted, so quoting is tried at depth too: level 1
        // writes "1|" in quotes.
        node->SetText(QString::number(i) + (i % 2 ? "|" : ""));
        // Adds the trailing empty node; the returned node is not needed.
        level->GetNode(1);
        expected += (i % 2 ? u'"' + QString::number(i) + "|\"" : QString::number(i)) + (i + 1 < size ? "<" : "");
        level = node->GetChildren().get();
    }
    // The innermost node has an empty child list, which writes no brackets, so there is one pair
    // fewer than levels.
    expected += QString(size - 1, u'>');

    const auto wide = PureNew<TStringTreeNodeList>();
    // The child's position runs through 0, 1 and 2, so up to two empty nodes precede it: number 5
    // writes "<||5>".
    for (int i = 0; i < size; ++i)
        wide->GetNode(i)->SetChild(i % 3, Node(QString::number(i)).get());
    wide->GetNode(size);

    for (const auto& tree : {deep, wide}) {
        const QString untrimmed = tree->ToText(false);
        const QString text = tree->ToText(true);
        // Child lists are trimmed in both forms. Only the empty node at the end of the top list
        // differs, and it costs one "|".
        EXPECT_EQ(untrimmed.size(), text.size() + 1);
        const auto read = PureNew<TStringTreeNodeList>(text);
        EXPECT_EQ(Describe(read.get()), Describe(tree.get(), true));
        EXPECT_EQ(read->ToText(true), text);
    }
    EXPECT_EQ(deep->ToText(true), expected);
    // The node added at index 200 is gone after the trimming call.
    EXPECT_EQ(wide->GetCount(), size);
}
