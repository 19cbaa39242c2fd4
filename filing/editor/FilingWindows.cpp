#include "filing/editor/FilingWindows.h"

#include "filing/editor/FilingDialogs.h"
#include "filing/editor/TKindTools.h"
#include "filing/editor/TSpecifyKindDlg.h"
#include "filing/editor/TSubmissionDlg.h"
#include "filing/editor/attachments/TGeneralAttachmentBlank.h"
#include "filing/kinds/TKindFactory.h"
#include "formengine/BlankPageClasses.h"

void RegisterFilingWindows()
{
    SpecifyKindDialogService.Set(&ExecuteSpecifyKindDlg);
    RegisterSubmissionDialog();
    // Kinds without an action set of their own get the plain one.
    PlainKindToolsService.Set([] { return PureRef<YKindTools>(PureNew<TKindTools>()); });
    RegisterBlankClass<TGeneralAttachmentBlank>();
}
