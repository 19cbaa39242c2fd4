#include "filing/editor/FilingWindows.h"

#include "filing/editor/FilingDialogs.h"
#include "filing/editor/TSpecifyKindDlg.h"
#include "filing/editor/TSubmissionDlg.h"

void RegisterFilingWindows()
{
    SpecifyKindDialogService.Set(&ExecuteSpecifyKindDlg);
    RegisterSubmissionDialog();
}
