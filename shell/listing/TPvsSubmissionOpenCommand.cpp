#include "shell/listing/TPvsSubmissionOpenCommand.h"

#include "database/TDbase.h"
#include "filing/editor/FilingDialogs.h"
#include "store/TPvsSubmission.h"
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
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    const PureRef<YPvsSubmission> submission = TPvsSubmission::Load(FHeader.get(), transaction.get());
    transaction->Commit();
    const int result = ShowSubmissionDialog(submission.get(), OpenDialogFlags);
    if (result != SubmissionDialogKeep && result != SubmissionDialogSend)
        return;
    if (result == SubmissionDialogSend) {
        const PureRef<YKindTools> tools = submission->GetKind()->CreateTools();
        tools->SetSubmission(submission.get());
        tools->SendDocument(false);
    }
    submission->Save(transaction.get());
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
}
