/*
 * Makes the objects a document of a kind needs, from the makers in the kind's row where there are
 * any, and keeps the one instance of each kind class. Where the row has nothing, an operation
 * either falls back to a plain default or raises EMethodNotImplemented, which a kind's class
 * avoids by overriding it.
 */
#include "filing/kinds/TKindFactory.h"

#include "filing/kinds/TKindRow.h"
#include "filing/offices/TOfficeFactory.h"

#include <utility>
#include <vector>

PureRef<YDocument> TKindFactory::CreateDocument()
{
    // The maker receives this kind, so one maker can serve several rows.
    if (Row().DocumentMaker)
        return Row().DocumentMaker(this);
    throw EMethodNotImplemented(*this, QStringLiteral("CreateDocument"));
}

PureRef<YReceivedData> TKindFactory::CreateResponse()
{
    throw EMethodNotImplemented(*this, QStringLiteral("CreateResponse"));
}

PureRef<YKindTools> TKindFactory::CreateTools()
{
    if (Row().ToolsMaker)
        return Row().ToolsMaker();
    return PlainKindToolsService.Get()();
}

std::unique_ptr<TOutcomePage> TKindFactory::CreateOutcomePage()
{
    throw EMethodNotImplemented(*this, QStringLiteral("CreateOutcomePage"));
}

std::unique_ptr<TManualPage> TKindFactory::CreateManualPage()
{
    if (!Row().Manual.isEmpty()) {
        auto page = std::make_unique<TManualPage>();
        page->ManualFile = Row().Manual;
        return page;
    }
    throw EMethodNotImplemented(*this, QStringLiteral("CreateManualPage"));
}

std::unique_ptr<TReceiptPage> TKindFactory::CreateReceiptPage()
{
    return std::make_unique<TReceiptPage>();
}

std::unique_ptr<TSummaryPage> TKindFactory::CreateSummaryPage()
{
    throw EMethodNotImplemented(*this, QStringLiteral("CreateSummaryPage"));
}

std::unique_ptr<TSentencePage> TKindFactory::CreateSentencePage()
{
    return std::make_unique<TSentencePage>();
}

PureRef<TKindFactory> GetOrCreateKind(const TPureObjectClass* kindClass)
{
    // The references held here keep the kinds alive between requests.
    static std::vector<std::pair<const TPureObjectClass*, PureRef<TKindFactory>>> kinds;
    for (const auto& [existingClass, kind] : kinds)
        if (existingClass == kindClass)
            return kind;
    PureRef<TKindFactory> kind(kindClass->CreateInstance()->AsObject<TKindFactory>());
    // Stored only after creation succeeded: a constructor that raises leaves no entry, and the
    // next request tries again.
    kinds.emplace_back(kindClass, kind);
    return kind;
}
