#include "shell/RegisterShell.h"

#include "shell/dialogs/THistoryListDlg.h"
#include "shell/dialogs/TLoginDlg.h"
#include "shell/general/TGeneralSubmission.h"
#include "shell/listing/SubmissionCommands.h"
#include "shell/listing/TNewSubmissionItem.h"
#include "shell/main/MainFormServices.h"
#include "shell/subjects/TSubjectsManager.h"
#include "shell/upgrade/TApplicationUpgrade.h"

void RegisterShell()
{
    RegisterSubjectsManager();
    RegisterGeneralSubmissionClass();
    RegisterNewSubmissionItem();
    RegisterSubmissionShellCommands();
    ApplicationUpgradeService.Set(PureNew<TApplicationUpgrade>());
    LoginDialogService.Set(ShowLoginDialog);
    ReleaseNotesService.Set([](const QString& historyFile) { ShowReleaseNotes(QStringLiteral("Novinky"), historyFile); });
}
