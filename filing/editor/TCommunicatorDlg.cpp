/*
 * Runs one exchange with an office behind a modal progress window. SendSubmission shows the
 * dialog, and AfterFirstPaint starts Communicate, which gets a channel from the filing's office,
 * hooks the window to it and calls Send. Send blocks, so the window stays alive through the events
 * pumped in the channel's callbacks. Closing the window or pressing Escape only raises
 * FAbortRequested; a callback that allows aborting turns it into EAbort, which unwinds the
 * exchange.
 */
#include "filing/editor/TCommunicatorDlg.h"

#include "filing/cssz/TCsszOffice.h"
#include "filing/editor/ShellServices.h"
#include "filing/offices/TOfficeFactory.h"
#include "foundation/log/TPureLog.h"
#include "foundation/object/EDisplaingException.h"
#include "foundation/text/DateTime.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"
#include "ui_TCommunicatorDlg.h"

#include <QCloseEvent>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <cmath>

namespace {

const QString LogModule = QStringLiteral("TCommunicatorDlg");

const QString TooOldText = QStringLiteral(
    "Podání je příliš staré a již pro něj nelze zjistit stav. Pro zjištění stavu kontaktujte úřad telefonicky.");
const QString ResultsPendingPattern = QStringLiteral(
    "<b>Výsledky zpracování zatím nejsou dostupné</b><br><br>Pro zjištění výsledků a dokončení transakce podání, "
    "zkuste příjmout výsledky zpracování za několik minut znova (tlačítkem %s). Zpracování formuláře může trvat "
    "až 48 hodin.");
const QString FailureText = QStringLiteral("Při komunikaci došlo k chybě.");

QIcon StepIcon(TStepImage image)
{
    const QStyle* style = QApplication::style();
    switch (image) {
    case TStepImage::ConnectionTest:
        return style->standardIcon(QStyle::SP_DriveNetIcon);
    case TStepImage::Heading:
        return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case TStepImage::Signing:
        return style->standardIcon(QStyle::SP_DialogApplyButton);
    case TStepImage::Sending:
        return style->standardIcon(QStyle::SP_ArrowUp);
    case TStepImage::StatusCheck:
        return style->standardIcon(QStyle::SP_BrowserReload);
    case TStepImage::FinishingTransaction:
        return style->standardIcon(QStyle::SP_DialogOkButton);
    }
    return {};
}

} // namespace

TCommunicatorDlg::TCommunicatorDlg(YPvsSubmission* submission, QWidget* parent)
    : TPerfectForm(parent), FUi(std::make_unique<Ui::TCommunicatorDlg>()), FSubmission(submission)
{
    FUi->setupUi(this);
    setFixedSize(size());
    connect(FUi->btnAbort, &QPushButton::clicked, this, &TCommunicatorDlg::RequestAbort);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Defined here because destroying the unique_ptr needs the complete Ui class, which this file
// includes.
TCommunicatorDlg::~TCommunicatorDlg() = default;

QTreeWidget& TCommunicatorDlg::Steps() const
{
    return *FUi->ListView;
}

QPushButton& TCommunicatorDlg::AbortButton() const
{
    return *FUi->btnAbort;
}

// To be called after ShowModal has returned; does nothing when no exception was kept.
void TCommunicatorDlg::RaiseEscaped() const
{
    if (FEscaped)
        std::rethrow_exception(FEscaped);
}

// No exception may leave through Qt's event handling, so each is dealt with here: an abort ends
// silently, a displayable error is shown, and the rest waits in FEscaped for RaiseEscaped. The
// result starts as mrCancel and stays so in all three cases, and the dialog is closed in each.
void TCommunicatorDlg::AfterFirstPaint()
{
    TModalResult result = mrCancel;
    try {
        result = Communicate();
    } catch (const EAbort&) {
    } catch (const EDisplaingException& e) {
        e.Show(FailureText);
    } catch (...) {
        FEscaped = std::current_exception();
    }
    SetModalResult(result);
}

TModalResult TCommunicatorDlg::Communicate()
{
    if (IsTooOldToQuery()) {
        // The office is not contacted at all for such a filing, yet the result is mrOk.
        hide();
        MessageDialog().Execute(TooOldText, TMessageDialogKind::Information, mbOK);
        return mrOk;
    }
    FUi->ListView->clear();
    // Clearing the tree deleted its rows, so pointers to them must not survive into the new
    // exchange.
    FHeading = nullptr;
    FLastRow = nullptr;
    FAbortRequested = false;

    TOfficeFactory* office = FSubmission->GetKind()->GetOffice()->AsObject<TOfficeFactory>();
    const std::unique_ptr<TCommunicator> channel = office->CreateCommunicator(FSubmission.get());
    if (!channel)
        throw EPureError(QStringLiteral("No channel is chosen for the filing."));
    // The callbacks have to be in place before Send, which does all its reporting while it runs.
    Hook(*channel);
    channel->Send(FSubmission.get());

    if (FSubmission->GetPhase() == TSubmissionPhase::Processing)
        MessageDialog().ExecuteFmt(ResultsPendingPattern, {InGreenFont(QStringLiteral("Zjistit stav"))},
                                   TMessageDialogKind::Information, mbOK, 590);
    return mrOk;
}

// Only the data box forgets a social-security message after a while; the
// gateway and the tax office answer for any age.
bool TCommunicatorDlg::IsTooOldToQuery() const
{
    if (static_cast<YOffice*>(FSubmission->GetKind()->GetOffice().get()) != CsszOffice().get())
        return false;
    if (FSubmission->GetIsdsMessageId().isEmpty())
        return false;
    // Only whole days count: were the limit 10, an age of 10.9 days would floor to 10 and still be
    // queried, while 11.0 would be too old.
    return std::floor(Now() - FSubmission->GetMasterTime()) > DataBoxQueryDays;
}

// The lambdas capture this dialog, which outlives the channel, a local of Communicate.
void TCommunicatorDlg::Hook(TCommunicator& channel)
{
    channel.OnStepBegin = [this](TCommunicator*, const QString& text, TStepImage image, bool canAbort) {
        StepBegin(text, image, canAbort);
    };
    channel.OnProgress = [this](TCommunicator*, const QString& text, int maximum, int position, bool canAbort) {
        Progress(text, maximum, position, canAbort);
    };
    channel.OnStepEnd = [this](TCommunicator*, const QString& text, bool canAbort) { StepEnd(text, canAbort); };
    channel.OnProxyLogin = [this](TCommunicator*, QString& userName, QString& password, bool& accepted,
                                  bool& remember) { ProxyLogin(userName, password, accepted, remember); };
    channel.OnUpload = [this](TCommunicator*, const QString& name) { FSubmission->MarkSending(name); };
}

void TCommunicatorDlg::StepBegin(const QString& text, TStepImage image, bool canAbort)
{
    auto* row = new QTreeWidgetItem(QStringList(text + QStringLiteral(" ...")));
    row->setIcon(0, StepIcon(image));
    // The heading of an exchange is bold; its steps hang below it.
    if (image == TStepImage::Heading) {
        QFont bold = row->font(0);
        bold.setBold(true);
        row->setFont(0, bold);
    }
    // Depends on the order of the TStepImage values: those after Heading hang below the latest
    // heading, the others, Heading itself included, go to the top level. Without a heading so far
    // every row is top level.
    if (static_cast<int>(image) > static_cast<int>(TStepImage::Heading) && FHeading) {
        FHeading->addChild(row);
        FHeading->setExpanded(true);
    } else {
        FUi->ListView->addTopLevelItem(row);
    }
    if (image == TStepImage::Heading)
        FHeading = row;
    FLastRow = row;
    FUi->ListView->scrollToItem(row);
    SetBar(1, 0);
    // Lets the first Progress of the new step through at once instead of holding it back for the
    // rest of the interval.
    FLastPump.invalidate();
    PumpAndCheck(canAbort);
}

// A transfer reports every few kilobytes; the window is kept alive a few
// dozen times a second, which is all the user sees, and the rest of the
// reports cost nothing.
void TCommunicatorDlg::Progress(const QString& text, int maximum, int position, bool canAbort)
{
    if (FLastPump.isValid() && FLastPump.elapsed() < ProgressPumpIntervalMs) {
        // Skipped reports still check for an abort, so a request raised while aborting was not
        // allowed takes effect at the first report that allows it.
        if (canAbort && FAbortRequested)
            throw EAbort(QStringLiteral("The communication was aborted by the user."));
        return;
    }
    SetBar(maximum, position);
    FUi->lblProgressTitle->setText(text + QStringLiteral(" ..."));
    FLastPump.start();
    PumpAndCheck(canAbort);
}

void TCommunicatorDlg::StepEnd(const QString& text, bool canAbort)
{
    // The outcome is appended to the row StepBegin made: "Signing ..." ended with "OK" reads
    // "Signing ... OK".
    if (FLastRow)
        FLastRow->setText(0, FLastRow->text(0) + u' ' + text);
    SetBar(1, 1);
    FLastPump.invalidate();
    PumpAndCheck(canAbort);
}

void TCommunicatorDlg::ProxyLogin(QString& userName, QString& password, bool& accepted, bool& remember)
{
    // Replaces whatever the channel passed in; the dialog may change it, and all answers return to
    // the channel through the references.
    remember = true;
    accepted = ProxyLoginDialogService.Get()(userName, password, remember);
}

void TCommunicatorDlg::SetBar(int maximum, int position)
{
    // Position 30 of 120 gives 25 percent, and a maximum of 0 gives 0. The product is taken in 64
    // bits because a position of 30,000,000 times 100 no longer fits a 32-bit int. The clamp below
    // covers a position beyond the maximum.
    const int value = maximum > 0 ? static_cast<int>(static_cast<qint64>(position) * 100 / maximum) : 0;
    FUi->ProgressBar->setValue(qBound(0, value, 100));
}

void TCommunicatorDlg::PumpAndCheck(bool canAbort)
{
    // Events go first, so that a click already waiting can raise the flag before it is tested.
    // When aborting is not allowed the flag stays up for a later callback.
    QCoreApplication::processEvents();
    if (canAbort && FAbortRequested)
        throw EAbort(QStringLiteral("The communication was aborted by the user."));
}

// Closing the window is asking to abort: the exchange must unwind first.
void TCommunicatorDlg::closeEvent(QCloseEvent* event)
{
    // Spontaneous means the window system asked for the close; a close from the program itself
    // goes on to the base form.
    if (event->spontaneous()) {
        FAbortRequested = true;
        event->ignore();
        return;
    }
    TPerfectForm::closeEvent(event);
}

void TCommunicatorDlg::keyPressEvent(QKeyEvent* event)
{
    // Handled like closing the window; when BorderCloseEnabled says no, the key goes to the base
    // form.
    if (event->key() == Qt::Key_Escape && BorderCloseEnabled()) {
        FAbortRequested = true;
        event->accept();
        return;
    }
    TPerfectForm::keyPressEvent(event);
}

TModalResult SendSubmission(YPvsSubmission* submission)
{
    AppLog()->WriteFrom(TPureLogLevel::Info, LogModule, QStringLiteral("SendSubmission begin"));
    TModalResult result = mrNone;
    try {
        TCommunicatorDlg dialog(submission);
        result = dialog.ShowModal();
        // Inside the try block, so that an error kept during the exchange is logged below before
        // it reaches the caller.
        dialog.RaiseEscaped();
    } catch (const std::exception& e) {
        AppLog()->WriteFrom(TPureLogLevel::Error, LogModule,
                            PureFormat(QStringLiteral("SendSubmission error: %s"), ExceptionMessage(e)));
        throw;
    }
    AppLog()->WriteFrom(TPureLogLevel::Info, LogModule, QStringLiteral("SendSubmission end"));
    return result;
}
