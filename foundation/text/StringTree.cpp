/*
 * Turns trees of texts into a one-line form and back. Reading goes through a TStringTreeReader,
 * whose ReadList and ReadNode call each other and share one position that moves forward over the
 * text. Writing hands one output string down through the AppendText methods of lists and nodes,
 * which call each other in the same way. Writing can change the tree: child lists lose their
 * trailing empty nodes even when ToText gets false, and nil items become empty nodes.
 */
#include "foundation/text/StringTree.h"

#include <algorithm>

namespace {

constexpr QChar Quote = u'"';
constexpr QChar Separator = u'|';
constexpr QChar ChildrenStart = u'<';
constexpr QChar ChildrenEnd = u'>';

bool IsSpecial(QChar c)
{
    return c == Quote || c == Separator || c == ChildrenStart || c == ChildrenEnd;
}

void AppendQuoted(QString& out, const QString& text)
{
    // An empty text passes this test and writes nothing, which is how trimming recognizes an empty
    // node.
    if (std::none_of(text.begin(), text.end(), IsSpecial)) {
        out += text;
        return;
    }
    out += Quote;
    out += QString(text).replace(Quote, QStringLiteral("\"\""));
    out += Quote;
}

// Reads the text form from a position it moves along. Depth counts the child
// lists open around the list being read.
class TStringTreeReader
{
public:
    TStringTreeReader(const QString& text, qsizetype& position) : FText(text), FPosition(position) {}

    void ReadList(YStringTreeNodeList* list, int depth);
    void ReadNode(YStringTreeNode* node, int depth);

private:
    // The test is >= because an unclosed quote leaves the position one past the size of the text.
    bool AtEnd() const { return FPosition >= FText.size(); }
    QChar Current() const { return FText[FPosition]; }
    QString ReadText();
    // Passes over a child list without building it; brackets in quoted runs
    // do not count.
    void SkipChildren();

    const QString& FText;
    qsizetype& FPosition;
};

void TStringTreeReader::ReadList(YStringTreeNodeList* list, int depth)
{
    list->Clear();
    while (!AtEnd()) {
        if (Current() == ChildrenEnd) {
            ++FPosition;
            return;
        }
        const PureRef<TStringTreeNode> node = PureNew<TStringTreeNode>();
        // Moves on by at least one character, as the current one is a text character, a quote, "|"
        // or "<"; this is what ends the loop.
        ReadNode(node.get(), depth);
        list->Add(node.get());
    }
}

void TStringTreeReader::ReadNode(YStringTreeNode* node, int depth)
{
    node->SetText(ReadText());
    // A node can be parsed again, so children of its former content must go even when the new text
    // has none.
    node->SetChildren(nullptr);
    if (!AtEnd() && Current() == ChildrenStart) {
        // The top list has depth 0, so child lists are built at depths 1 to 256.
        if (depth < StringTreeMaxDepth) {
            ++FPosition;
            const PureRef<TStringTreeNodeList> children = PureNew<TStringTreeNodeList>();
            ReadList(children.get(), depth + 1);
            node->SetChildren(children.get());
        } else {
            SkipChildren();
        }
    }
    // Stops in front of ">" without passing it, because the enclosing ReadList needs it to end its
    // list.
    while (!AtEnd() && Current() != Separator && Current() != ChildrenEnd)
        ++FPosition;
    if (!AtEnd() && Current() == Separator)
        ++FPosition;
}

QString TStringTreeReader::ReadText()
{
    // Plain and quoted runs are joined into one text: ab"c|d"e gives abc|de, and "x""y" gives x"y.
    QString text;
    while (!AtEnd()) {
        const QChar c = Current();
        if (c == Quote) {
            ++FPosition;
            qsizetype end = FText.indexOf(Quote, FPosition);
            if (end < 0)
                end = FText.size();
            text += QStringView(FText).mid(FPosition, end - FPosition);
            FPosition = end + 1;
            // A quote right after the closing one is a doubled quote: it
            // stands for itself and opens the next quoted run.
            if (!AtEnd() && Current() == Quote)
                text += Quote;
        } else if (c == Separator || c == ChildrenStart || c == ChildrenEnd) {
            break;
        } else {
            qsizetype end = FPosition + 1;
            while (end < FText.size() && !IsSpecial(FText[end]))
                ++end;
            text += QStringView(FText).mid(FPosition, end - FPosition);
            FPosition = end;
        }
    }
    return text;
}

void TStringTreeReader::SkipChildren()
{
    // The position must stand on "<", so the first round sets open to 1. For <A<B>> it counts 1,
    // 2, 1, 0 and ends behind the last ">".
    int open = 0;
    do {
        const QChar c = Current();
        if (c == Quote) {
            const qsizetype end = FText.indexOf(Quote, FPosition + 1);
            FPosition = end < 0 ? FText.size() : end;
        } else if (c == ChildrenStart) {
            ++open;
        } else if (c == ChildrenEnd) {
            --open;
        }
        ++FPosition;
    } while (open > 0 && !AtEnd());
}

} // namespace

// TStringTreeNode

PureRef<YStringTreeNodeList> TStringTreeNode::GetChildren()
{
    if (!FChildren)
        FChildren = PureNew<TStringTreeNodeList>();
    return FChildren;
}

void TStringTreeNode::SetChildren(YStringTreeNodeList* value)
{
    FChildren = PureRef<YStringTreeNodeList>(value);
}

PureRef<YStringTreeNode> TStringTreeNode::GetChild(int index)
{
    return GetChildren()->GetNode(index);
}

void TStringTreeNode::SetChild(int index, YStringTreeNode* node)
{
    GetChildren()->SetNode(index, node);
}

QString TStringTreeNode::ToText(bool trim)
{
    QString text;
    AppendText(text, trim);
    return text;
}

void TStringTreeNode::AppendText(QString& text, bool trim)
{
    AppendQuoted(text, FText);
    // FChildren is tested directly, since GetChildren would create a list just for writing.
    if (!FChildren || FChildren->GetCount() == 0)
        return;
    // Children are always written trimmed. Without trim the brackets stay
    // even when the children trim away to nothing, as the count was taken
    // before; with trim they go with them.
    const qsizetype start = text.size();
    text += ChildrenStart;
    FChildren->AppendText(text, true);
    // A node A with only empty children gives A with trim and A<> without.
    if (trim && FChildren->GetCount() == 0)
        text.truncate(start);
    else
        text += ChildrenEnd;
}

void TStringTreeNode::Parse(const QString& text, qsizetype& position)
{
    TStringTreeReader(text, position).ReadNode(this, 0);
}

QString TStringTreeNode::ToString()
{
    return ToText(false);
}

// TStringTreeNodeList

TStringTreeNodeList::TStringTreeNodeList(const QString& text)
{
    Parse(text);
}

PureRef<YStringTreeNode> TStringTreeNodeList::GetNode(int index)
{
    GrowTo(index);
    const PureRef<YPureObject> item = GetItem(index);
    if (item)
        return item->As<YStringTreeNode>();
    const PureRef<TStringTreeNode> node = PureNew<TStringTreeNode>();
    SetItem(index, node.get());
    return node;
}

void TStringTreeNodeList::SetNode(int index, YStringTreeNode* node)
{
    GrowTo(index);
    SetItem(index, node);
}

QString TStringTreeNodeList::ToText(bool trim)
{
    QString text;
    AppendText(text, trim);
    return text;
}

void TStringTreeNodeList::AppendText(QString& text, bool trim)
{
    // Each node is written once; with trim, the separators and nodes after
    // the last node that wrote something are then cut off again.
    const int count = GetCount();
    // Starts at the length already there, so the cut below never reaches text the caller had
    // written.
    qsizetype keptEnd = text.size();
    int keptCount = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += Separator;
        // Measured behind the separator, so a separator alone does not count as content. The nodes
        // A, empty, empty give A||, which is cut back to A with keptCount 1.
        const qsizetype start = text.size();
        GetNode(i)->AppendText(text, trim);
        if (text.size() > start) {
            keptEnd = text.size();
            keptCount = i + 1;
        }
    }
    if (!trim)
        return;
    text.truncate(keptEnd);
    for (int i = count - 1; i >= keptCount; --i)
        Delete(i);
}

void TStringTreeNodeList::Parse(const QString& text)
{
    qsizetype position = 0;
    ParseFrom(text, position);
}

void TStringTreeNodeList::ParseFrom(const QString& text, qsizetype& position)
{
    TStringTreeReader(text, position).ReadList(this, 0);
}

void TStringTreeNodeList::TrimTrailing()
{
    // Stops at the last node that still writes something. ToText(true) also trims inside each node
    // it looks at, including that one.
    for (int i = HighIndex(); i >= 0 && GetNode(i)->ToText(true).isEmpty(); --i)
        Delete(i);
}

QString TStringTreeNodeList::ToString()
{
    return ToText(false);
}

PureRef<TPureList> TStringTreeNodeList::CreateSized(int capacity)
{
    return PureNew<TStringTreeNodeList>(capacity);
}

void TStringTreeNodeList::GrowTo(int index)
{
    if (index >= GetCount())
        SetCount(index + 1);
}
