#pragma once

#include "filing/kinds/TKind.h"
#include "foundation/collections/TPureList.h"

#include <functional>
#include <span>
#include <vector>

// An ordered list of kinds. The searches are those of store/FilingServices.h
// over any kind list.
class TKindList : public TPureList, public virtual YKindList
{
    PURE_CLASS(TKindList, TPureList, YKindList)
public:
    using TPureList::TPureList;

    // YKindList
    int GetCount() override { return TPureList::GetCount(); }
    PureRef<YKind> GetKind(int index) override { return GetItem(index); }

    PureRef<TKind> GetItem(int index);
    void AddKind(const PureRef<TKind>& kind) { Add(kind.get()); }
    // Nil when no kind has the identifier (compared exactly).
    PureRef<TKind> FindKind(const QString& identifier);
    // EDocumentError "Unknown kind identifier ..." when no kind has it.
    PureRef<TKind> KindById(const QString& identifier);
    // The kinds that may hold the document: the first that surely recognises
    // it alone, or else every kind that takes it for another period of its
    // form, in list order.
    std::vector<PureRef<YKind>> DetectKinds(const TXmlDocument& document);

    PureRef<TPureList> CreateSized(int capacity) override;
};

// A row of the table of every kind the program knows, in the order in which
// the kinds are asked to recognise a document.
struct TKindTableRow
{
    const char* Id;
    TKindFamily Family;
    // The kind's place in the new-form dialog (the free-form filing is 1);
    // 0 for a kind that is only opened.
    int NewFormPosition;
};

// The 75 kinds: the table's order is part of the behaviour, since the first
// kind that recognises a document takes it.
std::span<const TKindTableRow> KindTable();

// The getter of a kind's singleton.
using TKindGetter = std::function<PureRef<TKind>()>;

// Each kind family registers the getter of each of its kinds at start.
// Refused with EPureError: an identifier that is not in the table, a second
// registration of one, and any registration once the list is built.
void RegisterKind(const QString& identifier, TKindGetter getter);

// The master list: the registered kinds in the table's order, built when it
// is first read (the getters are called then). A kind whose identifier or
// family differs from its row, or whose row's Offered disagrees with the
// table's dialog position, raises EPureError.
const PureRef<TKindList>& MasterKindList();

// The registered kinds the new-form dialog offers, in the dialog's order.
std::vector<PureRef<TKind>> NewFormKinds();
