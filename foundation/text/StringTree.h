#pragma once

#include "foundation/collections/TPureList.h"

// A string tree: an ordered list of nodes, each with a text and optionally an
// ordered list of children. Small structured values live in single text
// columns in its one-line text form, addressed by position:
//
//   "|" separates the nodes of a list, "<" and ">" enclose a node's children,
//   and a text holding any of the four special characters (" < > |) is
//   written in double quotes with its double quotes doubled:
//   A<B|C<D>>|F   "E|F"   "x""y"
//
// Reading never fails. Any text reads as some tree:
// - a ">" where a node would start ends the list (at the top level, the rest
//   of the text is ignored); a missing ">" is supplied at the end of the text;
// - characters after a node's ">" up to the next "|" or ">" are skipped;
// - a quote that is never closed runs to the end of the text;
// - a final "|" starts no node;
// - a child list nested deeper than StringTreeMaxDepth is skipped up to its
//   matching ">" and its node reads as having none, so that a hostile text
//   cannot exhaust the stack.
//
// Writing with trim removes trailing empty nodes at every level (in the tree
// itself, too), so the stored text carries no empty tail; reading it back
// gives the same texts and children, an empty child list coming back as none.

class YStringTreeNode;

inline constexpr int StringTreeMaxDepth = 256;

class YStringTreeNodeList : public virtual YPureList
{
    PURE_INTERFACE("{49C0F658-6EE3-404C-922B-D0890DE106F8}")
public:
    // Grows the list to index + 1 items (with nil items) when needed and puts
    // a new empty node in place of a nil item, so that any index reads as a
    // node. A negative index raises the list's range error.
    virtual PureRef<YStringTreeNode> GetNode(int index) = 0;
    // Grows the list as GetNode does, then replaces the item.
    virtual void SetNode(int index, YStringTreeNode* node) = 0;
    virtual QString ToText(bool trim) = 0;
    // Appends the text form to text. Trimming and writing share one pass
    // over the tree, so the time is linear in its size.
    virtual void AppendText(QString& text, bool trim) = 0;
    // Replaces the content by the nodes read from text.
    virtual void Parse(const QString& text) = 0;
    // The same from position (0-based) on; leaves position behind the ">"
    // that ended the list, or at or beyond the end of text.
    virtual void ParseFrom(const QString& text, qsizetype& position) = 0;
    // Deletes the trailing nodes whose trimmed text form is empty.
    virtual void TrimTrailing() = 0;
};

class YStringTreeNode : public virtual YPureObject
{
    PURE_INTERFACE("{33D306E5-DF12-41EE-BE03-B77DCF644BB0}")
public:
    virtual QString GetText() = 0;
    virtual void SetText(const QString& value) = 0;
    // The child list, created empty and kept when there is none.
    virtual PureRef<YStringTreeNodeList> GetChildren() = 0;
    // Nil removes the child list.
    virtual void SetChildren(YStringTreeNodeList* value) = 0;
    // GetNode / SetNode of the child list.
    virtual PureRef<YStringTreeNode> GetChild(int index) = 0;
    virtual void SetChild(int index, YStringTreeNode* node) = 0;
    virtual QString ToText(bool trim) = 0;
    // Appends the text form to text, as the list's AppendText does.
    virtual void AppendText(QString& text, bool trim) = 0;
    // Reads one node (its text and children) from position (0-based) and
    // leaves position behind it: after its "|", before a ">" that ends the
    // enclosing list, or at or beyond the end of text.
    virtual void Parse(const QString& text, qsizetype& position) = 0;
};

class TStringTreeNode : public TPureObject, public virtual YStringTreeNode
{
    PURE_CLASS(TStringTreeNode, TPureObject, YStringTreeNode)
public:
    QString GetText() override { return FText; }
    void SetText(const QString& value) override { FText = value; }
    PureRef<YStringTreeNodeList> GetChildren() override;
    void SetChildren(YStringTreeNodeList* value) override;
    PureRef<YStringTreeNode> GetChild(int index) override;
    void SetChild(int index, YStringTreeNode* node) override;
    QString ToText(bool trim) override;
    void AppendText(QString& text, bool trim) override;
    void Parse(const QString& text, qsizetype& position) override;

    // The child list without creating one; nil when there is none.
    YStringTreeNodeList* ChildList() const { return FChildren.get(); }

    // The text form written without trim.
    QString ToString() override;

private:
    QString FText;
    PureRef<YStringTreeNodeList> FChildren;
};

class TStringTreeNodeList : public TPureList, public virtual YStringTreeNodeList
{
    PURE_CLASS(TStringTreeNodeList, TPureList, YStringTreeNodeList)
public:
    using TPureList::TPureList;
    TStringTreeNodeList() = default;
    // A list read from text.
    explicit TStringTreeNodeList(const QString& text);

    PureRef<YStringTreeNode> GetNode(int index) override;
    void SetNode(int index, YStringTreeNode* node) override;
    QString ToText(bool trim) override;
    void AppendText(QString& text, bool trim) override;
    void Parse(const QString& text) override;
    void ParseFrom(const QString& text, qsizetype& position) override;
    void TrimTrailing() override;

    // The text form written without trim.
    QString ToString() override;
    PureRef<TPureList> CreateSized(int capacity) override;

private:
    void GrowTo(int index);
};
