/*
 * Stores the reports of a document check, weeds out those whose place has vanished and answers for
 * their severity and identity.
 */
#include "filing/document/TDocumentReportList.h"

#include "foundation/collections/TPureList.h"

TDocumentReport& TDocumentReportList::Items(int index) const
{
    if (index < 0 || index >= GetCount())
        throw EListError(PureFormat(QStringLiteral("List index out of bounds (%d)."), index));
    return *FItems[static_cast<std::size_t>(index)];
}

void TDocumentReportList::Add(std::unique_ptr<TDocumentReport> report)
{
    FItems.push_back(std::move(report));
}

void TDocumentReportList::DropUnreachable()
{
    for (auto report = FItems.end(); report != FItems.begin();) {
        --report;
        const PureRef<YLocation>& location = (*report)->Location();
        // Tested before Validate, which also empties a lost location: afterwards the two cases
        // could not be told apart.
        if (location->IsEmpty())
            continue;
        location->Validate();
        // Erasing returns the position behind the gap, and the loop steps back from there: after
        // erasing index 1 of three, index 0 is next.
        if (location->IsEmpty())
            report = FItems.erase(report);
    }
}

TReportKind TDocumentReportList::MaxKind() const
{
    TReportKind result = rkNone;
    for (const auto& report : FItems) {
        if (report->Kind > result)
            result = report->Kind;
        if (result == rkError)
            break;
    }
    return result;
}

int TDocumentReportList::IndexOfId(const QString& id) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->Id() == id)
            return i;
    return -1;
}
