#pragma once

#include "filing/document/TDocumentReport.h"

#include <memory>
#include <vector>

// The reports of one check of a document, in the order they were added. Owns
// its reports.
class TDocumentReportList
{
public:
    int GetCount() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    // Raises EListError outside 0..GetCount - 1.
    TDocumentReport& Items(int index) const;

    void Add(std::unique_ptr<TDocumentReport> report);
    void Clear() { FItems.clear(); }

    // Lets every report's location validate itself and removes the reports
    // whose location is gone; reports that had no place stay.
    void DropUnreachable();
    // The highest severity; rkNone for no reports.
    TReportKind MaxKind() const;
    // -1 when no report has the identifier (compared exactly).
    int IndexOfId(const QString& id) const;

private:
    std::vector<std::unique_ptr<TDocumentReport>> FItems;
};
