/*
 * Lets the user type a box id and takes it over only after the data-box service has confirmed it.
 * The button and the Enter key both lead through ApplyFromUser to Apply, which checks the input,
 * runs the search and passes the found box to the submitter. Each refusal shows a message and
 * returns early, leaving the recipient as it was. The search needs the login of the filing's
 * subject, so a company must be chosen first.
 */
#include "shell/general/TGeneralIsdsRecipientFrame.h"

#include "channels/isds/IsdsErrors.h"
#include "foundation/object/GuardedCall.h"
#include "shell/general/GeneralIsdsClient.h"
#include "shell/general/TGeneralIsdsSubmitter.h"
#include "ui/controls/TArtEdit.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"
#include "foundation/object/Pure.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"
#include "ui/controls/WaitCursor.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

void Inform(const QString& text)
{
    MessageDialog().Execute(text, TMessageDialogKind::Information, mbOK);
}

} // namespace

TGeneralIsdsRecipientFrame::TGeneralIsdsRecipientFrame(PureRef<YGeneralIsdsSubmitter> submitter, QObject* owner)
    : TSubmissionRecipientFrame(owner)
    , FSubmitter(std::move(submitter))
    , FCaption(new QLabel(QStringLiteral("Příjemce"), this))
    , FEdit(new TArtEdit(this))
    , FApplyButton(new QPushButton(QStringLiteral("Použít"), this))
{
    // The drop-down's own background shows through, as around the controls above.
    setAutoFillBackground(false);
    FEdit->SetPlainText(true);
    FEdit->SetPrompt(QStringLiteral("Zadejte ID datové schránky příjemce podání"));
    FEdit->SetText(FSubmitter->GetRecipientId());
    connect(FEdit->GetInnerEdit(), &QLineEdit::returnPressed, this, &TGeneralIsdsRecipientFrame::ApplyFromUser);
    FApplyButton->setDefault(true);
    connect(FApplyButton, &QPushButton::clicked, this, &TGeneralIsdsRecipientFrame::ApplyFromUser);
    // The caption gets its final width before the layout reads it, and the frame takes its height
    // from the edit.
    FCaption->adjustSize();
    resize(width(), FEdit->height());
    // Qt holds back the resize event of a hidden widget until it is shown, so the first layout is
    // called directly.
    LayoutControls();
}

// Nothing may leave a Qt signal: a failure goes to the program's error display.
void TGeneralIsdsRecipientFrame::ApplyFromUser()
{
    GuardedCall(ClassName(), [&] {
        Apply();
    });
}

void TGeneralIsdsRecipientFrame::Apply()
{
    const QString boxId = FEdit->GetText().trimmed();
    if (boxId.isEmpty()) {
        Inform(QStringLiteral("Musíte zadat ID datové schránky příjemce podání."));
        return;
    }
    // The submitter may no longer have a filing, and a new filing may have no subject; without
    // either there is no login to search with.
    const PureRef<YSubmission> submission = FSubmitter->GetSubmission();
    if (!submission || !submission->GetSubject()) {
        Inform(QStringLiteral("Nejdříve musíte vybrat firmu za kterou bude podání odesláno."));
        return;
    }
    PureRef<YIsdsOwnerInfo> box;
    // The wait cursor lives only inside this block, so it is gone before a dialog opens. Only a
    // refused login is caught; missing rights and other errors pass on to the caller.
    try {
        TWaitCursor wait;
        box = FindRecipient(submission->GetSubject()->GetIsdsLogin().get(), boxId);
    } catch (const EIsdsLoginError& e) {
        e.Show();
        return;
    }
    if (!box) {
        // The typed id is escaped because the message is markup.
        MessageDialog().Execute(
            TAppVisage::ExpandMarkup(PureFormat(QStringLiteral("Datová schránka \"%s\" nebyla nalezena.<br><note>Ověřte "
                                                               "správnost zadaného ID datové schránky.</note>"),
                                                HtmlEscape(boxId))),
            TMessageDialogKind::Warning, mbOK);
        return;
    }
    // Id and name come from the found box, not from the typed text, so the two belong together.
    FSubmitter->SetRecipientId(box->GetDataBoxId());
    FSubmitter->SetRecipientName(box->GetDisplayName());
    Done();
}

PureRef<YIsdsOwnerInfo> TGeneralIsdsRecipientFrame::FindRecipient(YIsdsLogin* login, const QString& boxId)
{
    const PureRef<TSnIsdsClient> client = CreateGeneralIsdsClient(login);
    // The rights are checked before the search; otherwise a missing search right would look like a
    // box that does not exist.
    CheckGeneralIsdsRights(client.get());
    const PureRef<YIsdsOwnerInfo> pattern = TIsdsOwnerInfo::Create();
    pattern->SetDataBoxId(boxId);
    // The search's status is not judged: any failure reads as no box found.
    PureRef<YIsdsOperationStatus> status;
    PureRef<YIsdsOwnerInfoList> results;
    client->FindDataBox(pattern.get(), status, results);
    // With two or more results there is no telling which box was meant, so they count as none.
    return results && results->GetCount() == 1 ? results->GetItem(0) : nullptr;
}

void TGeneralIsdsRecipientFrame::LayoutControls()
{
    // With a width of 400, a caption column of 80 and a caption of 50, the edit starts at 80, the
    // button at 340, and the edit is 340 - 10 - 80 = 250 wide. At a width of 100 the same sum is
    // -50, which becomes 0.
    const int editLeft = std::max(GetCaptionWidth(), FCaption->width());
    const int buttonLeft = width() - ButtonWidth;
    FCaption->move(0, (height() - FCaption->height()) / 2);
    FApplyButton->setGeometry(buttonLeft, 0, ButtonWidth, height());
    FEdit->setGeometry(editLeft, 0, std::max(0, buttonLeft - ButtonGap - editLeft), FEdit->height());
}

void TGeneralIsdsRecipientFrame::resizeEvent(QResizeEvent* event)
{
    TSubmissionRecipientFrame::resizeEvent(event);
    LayoutControls();
}
