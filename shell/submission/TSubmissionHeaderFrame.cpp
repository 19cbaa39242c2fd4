/*
 * Shows a submission's company, recipient, subject line, state and private note in rows, and
 * writes changes back to it. Refresh reads everything from FSubmission and then runs Layout, which
 * depends on the visibility and label sizes that RefreshRows sets. Edits go the other way:
 * TextChanged stores typed text at once, and SubjectChosen passes on the company picked in the
 * drop-down list. FSeveralCompanies, set once in the constructor, decides between a layout with
 * two rows and one with three.
 */
#include "shell/submission/TSubmissionHeaderFrame.h"

#include "database/TDbase.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/DateTimeText.h"
#include "foundation/text/PureFormat.h"
#include "shell/submission/TSubjectListForm.h"
#include "shell/submission/TSubmissionRecipientForm.h"
#include "store/SubjectsManager.h"
#include "store/TSubmissionChannel.h"
#include "ui/controls/TArtButton.h"
#include "ui/controls/TArtButtonTextLook.h"
#include "ui/controls/TArtEdit.h"
#include "ui/html/THtmlLabel.h"
#include "ui/theme/TAppVisage.h"

#include <QLabel>
#include <cmath>

namespace {

const QColor LinkColor(0x2f, 0x62, 0xae);
const QColor GreyColor(0x80, 0x80, 0x80);

QString ColorText(const QColor& color)
{
    // The precision pads each part to two digits, so a component of 7 becomes "07" and the result
    // keeps its six digits.
    return PureFormat(QStringLiteral("#%.2x%.2x%.2x"), color.red(), color.green(), color.blue());
}

void SetVisibleIfChanged(QWidget* control, bool visible)
{
    // isHidden tells the control's own state even while its parent is not shown, which isVisible
    // would not. Equal values mean that the control is in the wrong state.
    if (control->isHidden() == visible)
        control->setVisible(visible);
}

} // namespace

// The edits end at 65 percent of the width, within 440 to 600: a width of 800 gives 520, 600 gives
// 440 instead of 390, and 1000 gives 600 instead of 650.
int HeaderEditRight(int clientWidth)
{
    const int right = static_cast<int>(std::lround(clientWidth * 650.0 / 1000.0));
    return std::clamp(right, 440, 600);
}

// Colours apply to outgoing submissions with state 0 to 3; everything else is grey.
QColor SubmissionStateColor(TSubmissionFlow flow, int state)
{
    if (flow != TSubmissionFlow::Outgoing)
        return GreyColor;
    switch (state) {
    case 0:
        return QColor(0x22, 0x5b, 0x95);
    case 1:
        return QColor(0xd5, 0x6a, 0x00);
    case 2:
        return QColor(0xdd, 0x18, 0x30);
    case 3:
        return QColor(0x07, 0x91, 0x00);
    default:
        return GreyColor;
    }
}

// Each edit is created before its label, because CreateRowLabel makes the edit the label's buddy.
TSubmissionHeaderFrame::TSubmissionHeaderFrame(PureRef<YSubmission> submission, QObject* owner,
                                               YDbaseTransaction* transaction)
    : TBaseFrame(owner)
    , FSubmission(std::move(submission))
    , FSubjectEdit(new TArtEdit(this))
    , FSubjectLabel(CreateRowLabel(FSubjectEdit))
    , FRecipientEdit(new TArtEdit(this))
    , FRecipientLabel(CreateRowLabel(FRecipientEdit))
    , FAnnotationEdit(new TArtEdit(this))
    , FAnnotationLabel(CreateRowLabel(FAnnotationEdit))
    , FSentLabel(CreateHtmlLabel())
    , FStatusLabel(CreateHtmlLabel())
    , FNoteButton(new TArtButton(this))
    , FNoteEdit(new TArtEdit(this))
{
    FSubjectEdit->SetPrompt(QStringLiteral("Zvolte firmu za kterou bude podání odesláno"));
    FSubjectEdit->SetEditable(false);
    FSubjectEdit->SetPlainText(true);
    FSubjectEdit->SetButton(TArtEditButton::ebDropArrow);
    // The text cannot be typed in, so a click anywhere in the edit opens the list, just as the
    // arrow does.
    FSubjectEdit->OnClick = [this](QObject*) { OpenSubjectList(); };
    FSubjectEdit->OnButtonClick = FSubjectEdit->OnClick;

    FRecipientEdit->SetPrompt(QStringLiteral("Zvolte způsob odeslání a příjemce podání"));
    FRecipientEdit->SetEditable(false);
    FRecipientEdit->SetButton(TArtEditButton::ebDropArrow);
    FRecipientEdit->OnClick = [this](QObject*) { OpenRecipientForm(); };
    FRecipientEdit->OnButtonClick = FRecipientEdit->OnClick;

    FAnnotationEdit->SetPrompt(QStringLiteral("Zadejte nadpis podání"));
    FAnnotationEdit->SetPlainText(true);
    FAnnotationEdit->OnTextChanged = [this](QObject* sender) { TextChanged(sender); };

    FNoteButton->SetLook(PureNew<TArtButtonTextLook>());
    FNoteButton->SetCaption(QStringLiteral("Poznámka"));
    FNoteButton->SetDropMenuMode(TDropMenuMode::mmDisabled);
    FNoteButton->setToolTip(QStringLiteral("Přidat soukromou poznámku"));
    QPalette link = FNoteButton->palette();
    link.setColor(QPalette::ButtonText, LinkColor);
    FNoteButton->setPalette(link);
    // The extra 14 pixels give the button room around its caption; PlaceNoteButton takes them into
    // account.
    FNoteButton->resize(FNoteButton->GetPreferredWidth() + 14, 23);
    FNoteButton->OnClick = [this](QObject*) { ToggleNote(); };

    FNoteEdit->SetPlainText(true);
    FNoteEdit->SetButton(TArtEditButton::ebClose);
    FNoteEdit->SetButtonHint(QStringLiteral("Odstranit poznámku"));
    FNoteEdit->OnButtonClick = [this](QObject*) { ToggleNote(); };
    FNoteEdit->OnTextChanged = [this](QObject* sender) { TextChanged(sender); };
    FNoteEdit->hide();

    // Must be known before Refresh, which takes the height and the visible rows from it.
    FSeveralCompanies = SubjectsManagerService.Get()->GetSubjects(transaction)->GetCount() >= 2;
    Refresh();
}

QLabel* TSubmissionHeaderFrame::CreateRowLabel(TArtEdit* edit)
{
    auto* label = new QLabel(this);
    QFont labelFont = label->font();
    labelFont.setFamily(QStringLiteral("Segoe UI Semibold"));
    labelFont.setPointSize(8);
    ApplyVisageFont(labelFont);
    label->setFont(labelFont);
    label->setBuddy(edit);
    return label;
}

// The label does not size itself: PlaceBeside sets its width, and longer text ends in an ellipsis.
// Its height is set here from the font, since PlaceBeside keeps the height it finds.
THtmlLabel* TSubmissionHeaderFrame::CreateHtmlLabel()
{
    auto* label = new THtmlLabel(this);
    label->SetAutoSizing(false);
    label->SetEllipsis(true);
    label->resize(label->width(), QFontMetrics(label->font()).height());
    return label;
}

void TSubmissionHeaderFrame::Refresh()
{
    BeginUpdate();
    try {
        RefreshRows();
        Layout();
    } catch (...) {
        EndUpdate(true);
        throw;
    }
    EndUpdate(true);
}

void TSubmissionHeaderFrame::RefreshRows()
{
    // A changed height runs Layout through resizeEvent while the rows still hold old values;
    // Refresh lays them out again afterwards.
    resize(width(), FSeveralCompanies ? SeveralCompaniesHeight : OneCompanyHeight);
    const bool outgoing = FSubmission->GetFlow() == TSubmissionFlow::Outgoing;
    // "Od" means from and "Komu" means to. The user's company is the sender of an outgoing
    // submission and the receiver of an incoming one, so the two labels swap.
    FSubjectLabel->setText(outgoing ? QStringLiteral("Od") : QStringLiteral("Komu"));
    FRecipientLabel->setText(outgoing ? QStringLiteral("Komu") : QStringLiteral("Od"));
    FAnnotationLabel->setText(QStringLiteral("Věc"));
    for (QLabel* label : {FSubjectLabel, FRecipientLabel, FAnnotationLabel})
        label->adjustSize();
    SetVisibleIfChanged(FSubjectLabel, FSeveralCompanies);

    SetVisibleIfChanged(FSubjectEdit, FSeveralCompanies);
    FSubjectEdit->setEnabled(FSubmission->CanChangeSubject());
    const PureRef<YImmutableSubject> company = FSubmission->GetSubject();
    FSubjectEdit->SetText(company ? company->GetName() : QString());

    TSubmissionContact contact;
    FSubmission->GetContact(contact);
    FRecipientEdit->setEnabled(FSubmission->CanChangeRecipient());
    // This edit shows markup, so the contact's texts are escaped. Without a first text or a
    // channel it stays empty.
    FRecipientEdit->SetText(!contact.Texts[0].isEmpty() && FSubmission->GetChannel()
                                ? PureFormat(QStringLiteral("%s  <font color=\"clGray\">(%s)</font>"),
                                             HtmlEscape(contact.Texts[0]), HtmlEscape(contact.Texts[2]))
                                : QString());

    FAnnotationEdit->SetText(FSubmission->GetAnnotation());
    FAnnotationEdit->setEnabled(FSubmission->CanChangeAnnotation());

    TSubmissionStatus status;
    FSubmission->GetStatus(status);
    // The sent time has a place beside the top row of the three-row layout alone, so it also
    // depends on the company edit, whose visibility was set above.
    SetVisibleIfChanged(FSentLabel, !FSubjectEdit->isHidden() && status.SentTime != 0);
    FSentLabel->SetHtmlText(PureFormat(QStringLiteral("<font color=\"%s\">odesláno %s</font>"), ColorText(GreyColor),
                                       RelativeDateTimeText(0, status.SentTime)));
    QString stateText = status.Text;
    if (status.StateTime != 0)
        stateText += QLatin1Char(' ') + RelativeDateTimeText(0, status.StateTime);
    FStatusLabel->SetHtmlText(PureFormat(QStringLiteral("<font color=\"%s\">%s</font>"),
                                         ColorText(SubmissionStateColor(FSubmission->GetFlow(), status.Status)),
                                         HtmlEscape(stateText)));
    // State 0 shows no status, though its text has been set.
    SetVisibleIfChanged(FStatusLabel, status.Status != 0);

    FNoteEdit->SetText(FSubmission->GetDescription());
    FNoteEdit->SetPrompt(FSubmission->GetFlow() == TSubmissionFlow::Incoming
                             ? QStringLiteral("Zadejte soukromou poznámku")
                             : QStringLiteral("Soukromá poznámka která se neodesílá"));
    // A stored note opens the edit, but an empty one does not close it: ToggleNote has just opened
    // an empty edit when it calls Refresh.
    if (!FSubmission->GetDescription().isEmpty())
        SetVisibleIfChanged(FNoteEdit, true);
    // The button and the note edit share one place, so exactly one of them shows.
    SetVisibleIfChanged(FNoteButton, FNoteEdit->isHidden());
}

void TSubmissionHeaderFrame::TextChanged(QObject* sender)
{
    if (sender == FAnnotationEdit)
        FSubmission->SetAnnotation(FAnnotationEdit->GetText());
    else if (sender == FNoteEdit)
        FSubmission->SetDescription(FNoteEdit->GetText());
}

void TSubmissionHeaderFrame::ToggleNote()
{
    // This is the new state, not the present one: a visible edit is about to be hidden.
    const bool hidden = !FNoteEdit->isHidden();
    FNoteEdit->setVisible(!hidden);
    // Closing the edit deletes the note. This has to come before Refresh, which would open the
    // edit again for a note that is not empty.
    if (hidden)
        FSubmission->SetDescription(QString());
    Refresh();
}

// Builds a new list on every opening, so the companies are read afresh, and the list frees itself
// on closing. It is filled before DropDown because its height depends on the number of companies.
void TSubmissionHeaderFrame::OpenSubjectList()
{
    TSubjectListForm* list = PureNew<TSubjectListForm>(this).get();
    list->SetCloseAction(TDropDownCloseAction::Free);
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    list->SetSubjects(FSubmission->GetSelectableSubjects(transaction.get()));
    transaction->Commit();
    list->SetSelected(FSubmission->GetSubject());
    list->OnSelect = [this](QObject* sender) { SubjectChosen(sender); };
    FSubjectList = list;
    list->DropDown(FSubjectEdit);
}

void TSubmissionHeaderFrame::SubjectChosen(QObject* sender)
{
    // The list fires OnSelect before it closes, so the sender still exists. The reference that
    // GetSelected returns lasts until SetSubject is done.
    FSubmission->SetSubject(static_cast<TSubjectListForm*>(sender)->GetSelected().get());
}

void TSubmissionHeaderFrame::OpenRecipientForm()
{
    // Made on first use and kept for later openings, unlike the company list.
    if (!FRecipientForm)
        FRecipientForm = PureNew<TSubmissionRecipientForm>(FSubmission, this).get();
    FRecipientForm->DropDown(FRecipientEdit);
}

void TSubmissionHeaderFrame::resizeEvent(QResizeEvent* event)
{
    TBaseFrame::resizeEvent(event);
    Layout();
}

// Edits start 10 pixels after the widest label that shows. At width 800 with a label 40 wide they
// run from 50 to 520, and the controls beside them start at 540 and are 260 wide.
void TSubmissionHeaderFrame::Layout()
{
    const int editRight = HeaderEditRight(width());
    int labelWidth = 0;
    for (const QLabel* label : {FSubjectLabel, FRecipientLabel, FAnnotationLabel})
        if (!label->isHidden())
            labelWidth = std::max(labelWidth, label->width());
    const int editLeft = labelWidth + 10;
    const int clientHeight = height();
    const int editHeight = FAnnotationEdit->height();
    // With one company there are two rows, 10 pixels from the top and bottom, and the company's
    // row and the sent time are not placed.
    if (!FSeveralCompanies) {
        PlaceRow(FRecipientLabel, FRecipientEdit, 10, editLeft, editRight);
        PlaceBeside(FStatusLabel, FRecipientEdit, editRight);
        PlaceRow(FAnnotationLabel, FAnnotationEdit, clientHeight - editHeight - 10, editLeft, editRight);
    } else {
        const bool outgoing = FSubmission->GetFlow() == TSubmissionFlow::Outgoing;
        // Keeps the sender on top and the receiver in the middle: the company comes first when
        // outgoing, the other party when incoming.
        TArtEdit* topEdit = outgoing ? FSubjectEdit : FRecipientEdit;
        TArtEdit* middleEdit = outgoing ? FRecipientEdit : FSubjectEdit;
        PlaceRow(outgoing ? FSubjectLabel : FRecipientLabel, topEdit, 0, editLeft, editRight);
        PlaceBeside(FSentLabel, topEdit, editRight);
        PlaceRow(outgoing ? FRecipientLabel : FSubjectLabel, middleEdit, (clientHeight - editHeight) / 2, editLeft,
                 editRight);
        PlaceBeside(FStatusLabel, middleEdit, editRight);
        PlaceRow(FAnnotationLabel, FAnnotationEdit, clientHeight - editHeight, editLeft, editRight);
    }
    PlaceNoteButton(FAnnotationEdit, editRight);
    PlaceBeside(FNoteEdit, FAnnotationEdit, editRight);
}

void TSubmissionHeaderFrame::PlaceRow(QLabel* label, TArtEdit* edit, int top, int editLeft, int editRight)
{
    edit->setGeometry(editLeft, top, editRight - editLeft, edit->height());
    label->move(0, top + (edit->height() - label->height()) / 2);
}

// Centres the control on the edit's row and gives it the remaining width, or 0 when the frame ends
// before it starts.
void TSubmissionHeaderFrame::PlaceBeside(QWidget* control, TArtEdit* edit, int editRight)
{
    const int left = editRight + 20;
    control->setGeometry(left, edit->y() + (edit->height() - control->height()) / 2, std::max(0, width() - left),
                         control->height());
}

void TSubmissionHeaderFrame::PlaceNoteButton(TArtEdit* edit, int editRight)
{
    const int captionWidth = FNoteButton->GetPreferredWidth();
    // Aligns the caption rather than the button's edge. A button 14 wider than its caption moves 7
    // to the left, from editRight + 21 to editRight + 14, so the caption starts about where the
    // text beside the other rows does.
    FNoteButton->move(editRight + 21 - (FNoteButton->width() - captionWidth) / 2,
                      edit->y() + (edit->height() - FNoteButton->height()) / 2);
}
