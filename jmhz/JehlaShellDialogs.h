#pragma once

#include "foundation/object/TServiceSlot.h"

#include <QString>
#include <functional>

// The shell's questions that the channel's windows ask: whether a report
// file just filed may be deleted, and the private note of submissions. The
// shell sets them; the channel sits below it and cannot call it directly.

// Asks (when the user's settings want it) whether the imported file may go.
using TJehlaAskDeleteSourceFile = std::function<void(const QString& fileName)>;
inline TServiceSlot<TJehlaAskDeleteSourceFile> JehlaAskDeleteSourceFileService(
    "No question about deleting an imported file is registered.");

// True on OK with the note trimmed; otherwise the note stays as it was.
using TJehlaNoteDialog = std::function<bool(const QString& caption, QString& note)>;
inline TServiceSlot<TJehlaNoteDialog> JehlaNoteDialogService("No note dialog is registered.");
