/*
 * Fills service slots with the shell's functions, so that code in other libraries can open its
 * dialogs without depending on them. Most slots get a plain function that runs only when the
 * service is asked.
 */
#include "shell/RegisterShell.h"

#include "jmhz/JehlaCreator.h"
#include "jmhz/JehlaProxyRouting.h"
#include "jmhz/JehlaShellDialogs.h"
#include "shell/dialogs/THistoryListDlg.h"
#include "shell/dialogs/TLoginDlg.h"
#include "shell/dialogs/TSelectKindDlg.h"
#include "shell/general/TGeneralSubmission.h"
#include "shell/listing/SubmissionCommands.h"
#include "shell/listing/TNewSubmissionItem.h"
#include "shell/main/MainFormServices.h"
#include "shell/setup/TAppSetup.h"
#include "shell/subjects/SelectSubject.h"
#include "shell/subjects/TSubjectsManager.h"
#include "shell/submission/TSubmissionDescriptionDlg.h"
#include "shell/upgrade/TApplicationUpgrade.h"

void RegisterShell()
{
    RegisterSubjectsManager();
    RegisterGeneralSubmissionClass();
    RegisterNewSubmissionItem();
    RegisterSubmissionShellCommands();
    // Unlike the dialog slots, this one gets an object, created here at registration.
    ApplicationUpgradeService.Set(PureNew<TApplicationUpgrade>());
    LoginDialogService.Set(ShowLoginDialog);
    NewFormDialogService.Set(ExecuteSelectKindDlg);
    JehlaSetupFileService.Set(TAppSetup::ReadFileOf);
    JehlaNoteDialogService.Set(TSubmissionDescriptionDlg::Execute);
    JehlaSelectSubjectService.Set(SelectSubject);
    // The lambda fixes the window title, so a caller passes just the history file.
    ReleaseNotesService.Set([](const QString& historyFile) { ShowReleaseNotes(QStringLiteral("Novinky"), historyFile); });
}
