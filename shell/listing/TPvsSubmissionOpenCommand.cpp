/*
 * Loads the stored submission from its header at each run, shows it in the submission window and
 * acts on the window's answer. The same loaded object goes to the window and then to sending or
 * saving, so what was edited there is what gets sent or kept.
 */
#include "shell/listing/TPvsSubmissionOpenCommand.h"

#include "filing/editor/FilingDialogs.h"
#include "filing/editor/StoredSubmissionSending.h"
#include "ui/dialogs/TMessageDialog.h"

namespace {

// The submission window's flags for a stored submission.
constexpr std::uint8_t OpenDialogFlags = 12;

} // namespace

TPvsSubmissionOpenCommand::TPvsSubmissionOpenCommand(PureRef<YPvsSubmissionHeader> header, QString group,
                                                     bool showHint)
    : TCustomUserCommand(QStringLiteral("Otevřít"), QStringLiteral("Otevřít formulář"), std::move(group), true, false)
    , FHeader(std::move(header))
    , FShowHint(showHint)
{
}

void TPvsSubmissionOpenCommand::Execute()
{
    if (FShowHint)
        MessageDialog().Execute(QStringLiteral("Formulář můžete snadněji otevřít dvojitým kliknutím na jeho řádek."),
                                TMessageDialogKind::Information, mbOK);
    const PureRef<YPvsSubmission> submission = LoadStoredSubmission(FHeader.get());
    switch (ShowSubmissionDialog(submission.get(), OpenDialogFlags)) {
    case SubmissionDialogSend:
        SendStoredSubmission(submission.get(), false);
        break;
    case SubmissionDialogKeep:
        SaveStoredSubmission(submission.get());
        break;
    // Any other answer neither sends nor saves the loaded submission here.
    default:
        break;
    }
}
