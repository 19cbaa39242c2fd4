#pragma once

#include "filing/document/TBlankReport.h"
#include "ui/dialogs/TModalResultList.h"

// What is about to happen to a document with errors, as the filing window's
// modal results name it.
enum class TUncorrectedAction : int {
    Save = 131,
    Send = 133,
    Queue = 136,
    Print = 140,
};

// Asks whether to correct a document with errors before the action. Warnings
// (rkWarning), or any severity with askAlways, give the choice between
// "Opravit" (mrYes) and doing it uncorrected (mrNo), plus mrCancel outside
// the editor; errors that block the action only offer "Opravit" (mrYes, and
// cancel outside the editor).
TModalResult ConfirmUncorrectedAction(TReportKind severity, TUncorrectedAction action, bool outsideEditor,
                                      bool askAlways);
