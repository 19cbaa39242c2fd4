#pragma once

#include "filing/document/TActivePage.h"
#include "filing/kinds/TKind.h"
#include "filing/kinds/TKindRow.h"
#include "foundation/object/PureStorage.h"
#include "foundation/object/TServiceSlot.h"

#include <functional>
#include <memory>

// The plain action set of a kind that has none of its own. Action sets are
// windows' parts: the filing windows register the maker at start.
inline TServiceSlot<std::function<PureRef<YKindTools>()>> PlainKindToolsService("No kind tools are registered.");

// A kind with the factory of everything a document of the kind needs, made
// by its row's makers. Every object it makes is new and belongs to the
// caller. An operation that neither the row nor the kind's class provides
// raises EMethodNotImplemented.
class TKindFactory : public TKind
{
    PURE_CLASS(TKindFactory, TKind)
public:
    // YKind
    PureRef<YDocument> CreateDocument() override;
    // The reader of the authority's answer.
    PureRef<YReceivedData> CreateResponse() override;
    // The editor's action set; the plain one by default.
    PureRef<YKindTools> CreateTools() override;

    // The authority's processing results.
    virtual std::unique_ptr<TOutcomePage> CreateOutcomePage();
    // The instructions for filling: the row's file.
    virtual std::unique_ptr<TManualPage> CreateManualPage();
    // The plain receipt by default.
    virtual std::unique_ptr<TReceiptPage> CreateReceiptPage();
    virtual std::unique_ptr<TSummaryPage> CreateSummaryPage();
    // The plain data sentence page by default.
    virtual std::unique_ptr<TSentencePage> CreateSentencePage();

protected:
    using TKind::TKind;
};

// The singleton of a kind class, made through the class's constructor on its
// first request and kept until the program ends; no kind is made twice.
PureRef<TKindFactory> GetOrCreateKind(const TPureObjectClass* kindClass);

template <class K>
PureRef<K> GetOrCreateKind()
{
    return PureRef<K>(GetOrCreateKind(PureClassOf<K>())->template AsObject<K>());
}
