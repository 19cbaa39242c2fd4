/*
 * Shows the channel of a submission and hosts the frame in which the recipient is chosen. Each
 * change of the submission calls Refresh, which renews the channel title, asks the submission for
 * the fitting frame and lays everything out again. The frame reports through OnDone that the
 * choice is finished, and that closes the form. Layout stacks the channel row above the frame and
 * fits the form's height to them.
 */
#include "shell/submission/TSubmissionRecipientForm.h"

#include "shell/submission/TSubmissionRecipientFrame.h"
#include "store/TSubmissionChannel.h"
#include "ui/controls/TArtEdit.h"
#include "ui/theme/TAppVisage.h"

#include <QLabel>
#include <cmath>

namespace {

// Adds 3 percent of the 255 range, which is 7.65, then rounds and caps the result: 240 gives 248,
// while 250 would give 258 and becomes 255.
int Lightened(int component)
{
    return std::min(255, static_cast<int>(std::lround(component + 3 * 2.55)));
}

} // namespace

QColor LightenedButtonFace(const QColor& face)
{
    return QColor(Lightened(face.red()), Lightened(face.green()), Lightened(face.blue()));
}

TSubmissionRecipientForm::TSubmissionRecipientForm(PureRef<YSubmission> submission, QObject* owner)
    : TDropDownForm(owner)
    , FSubmission(std::move(submission))
    , FChannelLabel(new QLabel(QStringLiteral("Odeslat přes"), this))
    , FChannelEdit(new TArtEdit(this))
{
    FSubmission->GetChangeEmitter()->Subscribe(TPureNotifyMethod(this, &TSubmissionRecipientForm::Refresh));
    FChannelEdit->SetEditable(false);
    FChannelEdit->SetPlainText(true);
    // The channel of a submission is fixed: the edit only shows it.
    FChannelEdit->setEnabled(false);
    QFont labelFont = FChannelLabel->font();
    labelFont.setFamily(QStringLiteral("Segoe UI Semibold"));
    labelFont.setPointSize(8);
    ApplyVisageFont(labelFont);
    FChannelLabel->setFont(labelFont);
    // Sized after the font is set, because Layout derives the left edge of the edit from the
    // label's width.
    FChannelLabel->adjustSize();
    FChannelLabel->setBuddy(FChannelEdit);
    QPalette background = palette();
    background.setColor(QPalette::Base, LightenedButtonFace(palette().color(QPalette::Button)));
    setPalette(background);
    Refresh();
}

TSubmissionRecipientForm::~TSubmissionRecipientForm()
{
    FSubmission->GetChangeEmitter()->Unsubscribe(TPureNotifyMethod(this, &TSubmissionRecipientForm::Refresh));
}

void TSubmissionRecipientForm::Refresh(YPureObject*)
{
    const PureRef<YSubmissionChannel> channel = FSubmission->GetChannel();
    FChannelEdit->SetText(channel ? channel->GetTitle() : QString());
    // The current frame is passed in and may come back, be replaced by another or give way to
    // null. The comparison below keeps it in the first case and deletes it in the other two.
    QWidget* frame = FSubmission->CreateRecipientEditor(FRecipientFrame, this);
    if (frame) {
        frame->setParent(this);
        // Only frames of this base class have OnDone; other widgets are shown without that link.
        // The handler may capture the form because the frame is its child and is destroyed with it
        // at the latest.
        if (auto* recipientFrame = dynamic_cast<TSubmissionRecipientFrame*>(frame))
            recipientFrame->OnDone = [this](QObject*) { close(); };
        frame->show();
    }
    if (frame != FRecipientFrame) {
        // Deleted before the pointer is overwritten, as the old frame would otherwise stay behind
        // as a child. On the first call the pointer is null and the delete does nothing.
        delete FRecipientFrame.data();
        FRecipientFrame = frame;
    }
    Layout();
}

void TSubmissionRecipientForm::resizeEvent(QResizeEvent* event)
{
    TDropDownForm::resizeEvent(event);
    Layout();
}

void TSubmissionRecipientForm::Layout()
{
    FChannelEdit->move(FChannelEdit->x(), Margin);
    FChannelLabel->move(Margin, FChannelEdit->y() + (FChannelEdit->height() - FChannelLabel->height()) / 2);
    // With a label 70 wide in a form 400 wide, the edit starts at 15 + 70 + 10 = 95 and is 400 -
    // 15 - 95 = 290 wide. The frame begins at 15, so its caption width is 95 - 15 = 80 and its
    // fields line up with the edit.
    const int editLeft = FChannelLabel->x() + FChannelLabel->width() + 10;
    FChannelEdit->setGeometry(editLeft, Margin, width() - Margin - editLeft, FChannelEdit->height());
    int bottom = FChannelEdit->y() + FChannelEdit->height();
    if (FRecipientFrame) {
        FRecipientFrame->setGeometry(Margin, bottom + Margin, width() - 2 * Margin, FRecipientFrame->height());
        if (auto* recipientFrame = dynamic_cast<TSubmissionRecipientFrame*>(FRecipientFrame.data()))
            recipientFrame->SetCaptionWidth(editLeft - Margin);
        bottom = FRecipientFrame->y() + FRecipientFrame->height();
    }
    const int formHeight = bottom + Margin;
    // Resizing can bring control back here through resizeEvent; the height then matches and the
    // recursion ends.
    if (height() != formHeight)
        resize(width(), formHeight);
}
