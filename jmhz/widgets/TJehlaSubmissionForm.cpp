/*
 * Shows the progress of one submission pass in a modal window. SetPresenter attaches the form as
 * the presenter's view, ShowModal opens it, and AfterShow starts the pass, so the presenter has to
 * be set before the window is shown. The presenter then adds and ends steps and finally calls
 * CloseView, whose close event ends the modal loop.
 */
#include "jmhz/widgets/TJehlaSubmissionForm.h"

#include "jmhz/widgets/JehlaStepImages.h"
#include "ui_TJehlaSubmissionForm.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

namespace {

// Pictures of the steps' image indexes 0 to 5.
constexpr int StepImageCount = 6;

} // namespace

TJehlaSubmissionForm::TJehlaSubmissionForm(QObject* owner)
    : TBaseForm(owner), FUi(std::make_unique<Ui::TJehlaSubmissionForm>())
{
    FUi->setupUi(this);
    // CustomizeWindowHint drops the default title bar buttons, and no close button is asked for in
    // their place.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    for (int index = 0; index < StepImageCount; ++index)
        FImages.append(QIcon(JehlaStepImage(index)));
    FUi->ListView->header()->setStretchLastSection(false);
    FUi->ListView->installEventFilter(this);
    connect(FUi->AbortButton, &QPushButton::clicked, this, &TJehlaSubmissionForm::AbortButtonClick);
    // No step stays highlighted.
    connect(FUi->ListView, &QTreeWidget::itemSelectionChanged, FUi->ListView, &QTreeWidget::clearSelection);
}

TJehlaSubmissionForm::~TJehlaSubmissionForm()
{
    // The presenter may outlive the form and must not keep a pointer to it.
    if (FPresenter)
        FPresenter->SetView(nullptr);
}

void TJehlaSubmissionForm::DoCreate()
{
    TBaseForm::DoCreate();
    SetBorderCloseEnabled(false);
    SetBusy(false);
    UpdateAbortButton();
}

void TJehlaSubmissionForm::SetPresenter(PureRef<YJehlaSubmissionPresenter> presenter)
{
    if (FPresenter)
        FPresenter->SetView(nullptr);
    // Stored before SetView(this), because that call comes straight back to UpdateAbortButton,
    // which reads FPresenter.
    FPresenter = std::move(presenter);
    if (FPresenter)
        FPresenter->SetView(this);
    else
        UpdateAbortButton();
}

void TJehlaSubmissionForm::ShowModal()
{
    QEventLoop loop;
    FModalLoop = &loop;
    setWindowModality(Qt::ApplicationModal);
    show();
    // If the window is already closed when show returns, its quit reached a loop that was not yet
    // running and had no effect. Entering exec then would wait with nothing left to end it.
    if (isVisible())
        loop.exec();
    FModalLoop = nullptr;
}

void TJehlaSubmissionForm::AfterShow()
{
    TBaseForm::AfterShow();
    if (FPresenter)
        FPresenter->Start();
}

void TJehlaSubmissionForm::UpdateAbortButton()
{
    FUi->AbortButton->setEnabled(FPresenter && FPresenter->GetAbortCommand()->GetEnabled());
}

void TJehlaSubmissionForm::ClearSteps()
{
    FUi->ListView->clear();
    SetBusy(false);
}

void TJehlaSubmissionForm::AddStep(int imageIndex, const QString& text)
{
    // A step "Podpis" appears as "Podpis ...", and EndStep with "OK" turns its line into "Podpis
    // ... OK".
    const QString caption = QStringLiteral("%1 ...").arg(text);
    auto* item = new QTreeWidgetItem(FUi->ListView, {caption});
    // An index outside the list falls back to picture 4, the plain step.
    item->setIcon(0, FImages.value(imageIndex, FImages.value(4)));
    ScrollToLastStep();
    FUi->ProgressLabel->setText(caption);
    SetBusy(true);
}

// Scrolling lays the whole list out, so steps added before the window next
// handles its events are scrolled to once, then.
void TJehlaSubmissionForm::ScrollToLastStep()
{
    if (FScrollPending)
        return;
    FScrollPending = true;
    // With the form as context, Qt drops the queued call if the form is destroyed first. The count
    // is read when the call runs, since the list may have been cleared meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this] {
            FScrollPending = false;
            const int count = FUi->ListView->topLevelItemCount();
            if (count > 0)
                FUi->ListView->scrollToItem(FUi->ListView->topLevelItem(count - 1));
        },
        Qt::QueuedConnection);
}

void TJehlaSubmissionForm::EndStep(const QString& text)
{
    const int count = FUi->ListView->topLevelItemCount();
    // The label and the busy bar are reset even when there is no text or no step to extend.
    if (!text.isEmpty() && count > 0) {
        QTreeWidgetItem* last = FUi->ListView->topLevelItem(count - 1);
        last->setText(0, last->text(0) + u' ' + text);
    }
    FUi->ProgressLabel->clear();
    SetBusy(false);
}

void TJehlaSubmissionForm::CloseView()
{
    close();
}

QTreeWidget* TJehlaSubmissionForm::ListView() const
{
    return FUi->ListView;
}

QLabel* TJehlaSubmissionForm::ProgressLabel() const
{
    return FUi->ProgressLabel;
}

QProgressBar* TJehlaSubmissionForm::ProgressBar() const
{
    return FUi->ProgressBar;
}

QPushButton* TJehlaSubmissionForm::AbortButton() const
{
    return FUi->AbortButton;
}

bool TJehlaSubmissionForm::IsBusy() const
{
    // The bar's range is the only record of the busy state: SetBusy gives a maximum of 0 for busy
    // and 1 otherwise.
    return FUi->ProgressBar->maximum() == 0;
}

// A range of 0 to 0 is Qt's busy bar; off, the bar stands empty.
void TJehlaSubmissionForm::SetBusy(bool busy)
{
    FUi->ProgressBar->setRange(0, busy ? 0 : 1);
    FUi->ProgressBar->setValue(0);
}

void TJehlaSubmissionForm::AbortButtonClick()
{
    if (FPresenter)
        FPresenter->GetAbortCommand()->Execute();
}

// The single column fills the list but for a vertical scroll bar, so that
// a growing list never needs a horizontal one.
bool TJehlaSubmissionForm::eventFilter(QObject* watched, QEvent* event)
{
    // With contents 300 pixels wide and a scroll bar of 17, the column gets 283. The event is
    // still passed on, as the filter only observes it.
    if (watched == FUi->ListView && event->type() == QEvent::Resize)
        FUi->ListView->setColumnWidth(
            0, FUi->ListView->contentsRect().width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    return TBaseForm::eventFilter(watched, event);
}

void TJehlaSubmissionForm::closeEvent(QCloseEvent* event)
{
    TBaseForm::closeEvent(event);
    // A refused close leaves the window open, so the loop must go on. FModalLoop is nil when the
    // form was not opened through ShowModal.
    if (event->isAccepted() && FModalLoop)
        FModalLoop->quit();
}
