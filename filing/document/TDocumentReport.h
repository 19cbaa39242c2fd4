#pragma once

#include "filing/document/TBlankReport.h"
#include "filing/document/TLocation.h"

// What a check of a document found, and where: the place text names it for
// the user, the location leads the editor there.
class TDocumentReport
{
public:
    // Shares the location given (no copy); a new empty one when nil.
    explicit TDocumentReport(PureRef<YLocation> location = nullptr);
    static std::unique_ptr<TDocumentReport> CreateMessage(TReportKind kind, const QString& place,
                                                          PureRef<YLocation> location, const QString& text);

    // A GUID text in braces, new with every report object: the check pane
    // keeps its selection across checks by it.
    const QString& Id() const { return FId; }
    // Never nil; an empty location stands for no particular place.
    const PureRef<YLocation>& Location() const { return FLocation; }
    // Copies the fields of the location given into the report's own one.
    void AssignLocation(YLocation* location);
    // Whether the location still leads somewhere. A report without a place
    // always does; one found unreachable stays so.
    bool IsReachable();

    TReportKind Kind = rkNone;
    QString Text;
    // Where the problem is, for the user (as a rule a page's caption); may be empty.
    QString Place;

private:
    QString FId;
    bool FUnreachable = false;
    PureRef<YLocation> FLocation;
};
