#pragma once

#include "foundation/events/YActivityDisplay.h"
#include "foundation/object/TServiceSlot.h"
#include "store/SubmissionTypes.h"
#include "store/TPvsSubmission.h"
#include "store/TSubjectList.h"

class YDbaseTransaction;

// What the stored model's commands need of the main window. The shell
// registers its window once it exists and unregisters it when it closes; the
// commands only ask, so the libraries keep depending downwards.
class YMainWindow : public virtual YActivityDisplay
{
    PURE_INTERFACE("{575A1250-9E42-403F-8B4E-9323E02C3049}")
public:
    // Reloads the navigation summary in the transaction, keeping the focused node.
    virtual void ReloadSummary(YDbaseTransaction* transaction) = 0;
    // Animates the storage node of each subject in the navigation summary.
    virtual void HighlightSummaryItems(TSubmissionStorage storage, YImmutableSubjectList* subjects) = 0;
    // Animates the node of the company in the navigation summary.
    virtual void HighlightSubject(YImmutableSubject* subject) = 0;
    // Stores a new filing into the work in progress of the company the user
    // picks and counts the usage event (StatisticsEvent); false when the user
    // picked none and nothing was stored.
    virtual bool InsertNewSubmission(YPvsSubmission* submission, int statisticsEvent) = 0;
};

// Empty when there is no main window.
inline TServiceSlot<PureRef<YMainWindow>> MainWindowService("No main window is registered.");
