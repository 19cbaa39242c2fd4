#pragma once

#include "filing/document/TDocument.h"
#include "filing/offices/YProgress.h"

#include <functional>

// Runs work under the progress dialog, which may abort it with EAbort.
using TWorkWithProgress = std::function<void(YProgress& progress)>;
using TProgressRunner = std::function<void(const TWorkWithProgress& work)>;

// Prints a form as its paper sheets: the print dialog over the document's
// printable sheets (those of checkLocation checked, shownSheet the sheet the
// editor shows), then the print through runWithProgress. The choices of
// printer, colours and sides are kept in the application settings when the
// program has them; a print is counted in the usage statistics. False when
// the user cancelled the dialog.
bool PrintForm(TDocument* document, YLocation* checkLocation, YLocation* shownSheet,
               const TProgressRunner& runWithProgress);
