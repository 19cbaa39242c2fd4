#pragma once

#include "foundation/object/TServiceSlot.h"
#include "store/FilingServices.h"

#include <cstdint>
#include <functional>
#include <vector>

// The windows of the filing framework that opening a file and the listing's
// commands show. The framework registers them at start; until then asking for
// one raises.

// Modal results of the submission window: back, saved or queued, send (or
// ask for the state); cancelled is 2.
inline constexpr int SubmissionDialogBack = 100;
inline constexpr int SubmissionDialogKeep = 131;
inline constexpr int SubmissionDialogSend = 133;
// Inside the window only: its cancel and queue buttons, mapped to 2 and 131
// before it closes.
inline constexpr int SubmissionDialogCancelButton = 135;
inline constexpr int SubmissionDialogQueue = 136;

// "Upřesnění druhu dokumentu": the chosen kind, nil when closed without a choice.
using TSpecifyKindDialog = std::function<PureRef<YKind>(const std::vector<PureRef<YKind>>& candidates)>;
// The submission window, modal; answers its modal result.
using TSubmissionDialog = std::function<int(YPvsSubmission* submission, std::uint8_t flags)>;

inline TServiceSlot<TSpecifyKindDialog> SpecifyKindDialogService("No kind dialog is registered.");
inline TServiceSlot<TSubmissionDialog> SubmissionDialogService("No submission window is registered.");

inline PureRef<YKind> ShowSpecifyKindDialog(const std::vector<PureRef<YKind>>& candidates)
{
    return SpecifyKindDialogService.Get()(candidates);
}

inline int ShowSubmissionDialog(YPvsSubmission* submission, std::uint8_t flags)
{
    return SubmissionDialogService.Get()(submission, flags);
}
