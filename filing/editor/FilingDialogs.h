#pragma once

#include "store/FilingServices.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The windows of the filing framework that the stored model opens. The
// framework registers them at start; until then asking for one raises.

// Modal results of the submission window.
inline constexpr int SubmissionDialogKeep = 131;
inline constexpr int SubmissionDialogSend = 133;

struct TFilingDialogs
{
    // "Upřesnění druhu dokumentu": the chosen kind, nil when closed without a choice.
    std::function<PureRef<YKind>(const std::vector<PureRef<YKind>>& candidates)> ShowSpecifyKindDialog;
    // The submission window, modal; answers its modal result.
    std::function<int(YPvsSubmission* submission, std::uint8_t flags)> ShowSubmissionDialog;
};

inline TFilingDialogs& RegisteredFilingDialogs()
{
    static TFilingDialogs dialogs;
    return dialogs;
}

inline void RegisterFilingDialogs(TFilingDialogs dialogs)
{
    RegisteredFilingDialogs() = std::move(dialogs);
}

inline PureRef<YKind> ShowSpecifyKindDialog(const std::vector<PureRef<YKind>>& candidates)
{
    const TFilingDialogs& dialogs = RegisteredFilingDialogs();
    if (!dialogs.ShowSpecifyKindDialog)
        throw EPureError(QStringLiteral("No kind dialog is registered."));
    return dialogs.ShowSpecifyKindDialog(candidates);
}

inline int ShowSubmissionDialog(YPvsSubmission* submission, std::uint8_t flags)
{
    const TFilingDialogs& dialogs = RegisteredFilingDialogs();
    if (!dialogs.ShowSubmissionDialog)
        throw EPureError(QStringLiteral("No submission window is registered."));
    return dialogs.ShowSubmissionDialog(submission, flags);
}
