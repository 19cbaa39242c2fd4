/*
 * Ties a finding to a location that can be filled in later and tested for whether it still leads
 * anywhere.
 */
#include "filing/document/TDocumentReport.h"

#include "foundation/system/VexCommon.h"

TDocumentReport::TDocumentReport(PureRef<YLocation> location)
    : FId(NewGuidText()), FLocation(location ? std::move(location) : EmptyLocation())
{
}

std::unique_ptr<TDocumentReport> TDocumentReport::CreateMessage(TReportKind kind, const QString& place,
                                                                PureRef<YLocation> location, const QString& text)
{
    auto report = std::make_unique<TDocumentReport>(std::move(location));
    report->Kind = kind;
    report->Text = text;
    report->Place = place;
    return report;
}

// The constructor shares the location it was given, so this changes it for its other holders too.
void TDocumentReport::AssignLocation(YLocation* location)
{
    FLocation->Assign(location);
}

bool TDocumentReport::IsReachable()
{
    if (FUnreachable)
        return false;
    if (FLocation->IsEmpty())
        return true;
    const bool reachable = FLocation->IsResolvable();
    // Only failure is remembered; a location that resolved is tested again on the next call.
    FUnreachable = !reachable;
    return reachable;
}
