/*
 * Runs the commands posted by the table pages and leaves other numbers to the attachment tools.
 * The shown page is stored first, then the document changes its rows and answers with a place, and
 * the editor is moved there.
 */
#include "kinds/tax/duhla/TDuhlaTools2013.h"

#include "kinds/tax/duhla/TDuhlaDocument2013.h"

void TDuhlaTools2013::ExecuteCommand(int command, YLocation* location, TBlank* page)
{
    // The test relies on the commands being numbered without a gap from the first to the last; one
    // added at the end must become the new upper bound.
    if (command < AppendParticipantCommand || command > ShowBreakdownCommand) {
        TMfdsAttachmentTools::ExecuteCommand(command, location, page);
        return;
    }
    auto* document = dynamic_cast<TDuhlaDocument2013*>(Document());
    if (!document)
        throw EPureError(QStringLiteral("The report's tools work on a pension-savings advance report only."));
    // The page saves its rows by position, so it has to be stored before the document inserts or
    // deletes any.
    DoSavePage();
    PureRef<YLocation> next;
    switch (command) {
    case AppendParticipantCommand:
        next = document->AppendParticipant();
        break;
    case InsertParticipantCommand:
        next = document->InsertParticipant(location);
        break;
    case DeleteParticipantCommand:
        next = document->DeleteParticipant(location);
        break;
    case ToggleBreakdownCommand:
        next = document->ToggleBreakdown(location);
        break;
    case AppendBreakdownRowCommand:
        next = document->AppendBreakdownRow(location);
        break;
    case InsertBreakdownRowCommand:
        next = document->InsertBreakdownRow(location);
        break;
    case DeleteBreakdownRowCommand:
        next = document->DeleteBreakdownRow(location);
        break;
    case RemoveBreakdownCommand:
        next = document->RemoveBreakdown(location);
        break;
    // Showing a breakdown changes no data: the given place is itself the target.
    default:
        next = location ? location->CopyLocation() : nullptr;
        break;
    }
    // Without an answer the editor keeps its location and is merely refreshed.
    if (next)
        SetLocation(next.get());
    DoLocationChange();
    // The location names the control to focus: the new line's first field or a
    // line's menu button, not the page's first field.
    DoGoToPage(false);
}
