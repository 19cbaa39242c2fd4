/*
 * Hosts a submission's message frame in a modal window and controls how that window closes.
 * ShowSubmissionForm prepares the submission, builds the window in the same transaction, commits
 * and then blocks in ShowModal until the window is destroyed. Esc and the title bar end in
 * CloseRequest, which leaves the decision to the presenter. A close() from the program goes
 * through, and the window frees itself.
 */
#include "shell/submission/TSubmissionForm.h"

#include "database/TDbase.h"
#include "foundation/object/GuardedCall.h"
#include "shell/submission/TMessageFrame.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Also throws for a null frame, as the cast gives null for that too.
TMessageFrame* MessageFrameOf(QWidget* frame, YSubmission* submission)
{
    auto* messageFrame = dynamic_cast<TMessageFrame*>(frame);
    if (!messageFrame)
        throw EPureError(PureFormat(QStringLiteral("Submission %o gives no message frame."), submission));
    return messageFrame;
}

} // namespace

// A work area of 1920 by 1040 has an excess of 896: the width becomes 1920 - 448 = 1472 and the
// height 1040 - 149 = 891, placed at offset 224, 74. Up to a width of 1024 the whole area is used.
QRect SubmissionFormPlacement(const QRect& workArea, const QSize& minimum)
{
    const int areaWidth = workArea.width();
    const int areaHeight = workArea.height();
    int width = areaWidth;
    int height = areaHeight;
    if (areaWidth > 1024) {
        const int excess = areaWidth - 1024;
        width = areaWidth - excess / 2;
        height = areaHeight - excess / 6;
    }
    width = std::max(width, minimum.width());
    height = std::max(height, minimum.height());
    return QRect(workArea.left() + (areaWidth - width) / 2, workArea.top() + (areaHeight - height) / 2, width,
                 height);
}

TSubmissionForm::TSubmissionForm(YSubmission* submission, YDbaseTransaction* transaction)
    : TBaseForm(nullptr)
    , FMessageFrame(MessageFrameOf(submission->CreateMessageFrame(transaction, this), submission))
{
    // The window deletes itself on closing, so it must be created on the heap, and ShowModal can
    // wait for its destruction.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(DesignSize);
    setMinimumSize(MinimumSize);
    setWindowTitle(FMessageFrame->GetPresenter()->GetCaption());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FMessageFrame);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &TSubmissionForm::CloseRequest);
}

void TSubmissionForm::ShowModal()
{
    QPointer<TSubmissionForm> window(this);
    QEventLoop loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    setWindowModality(Qt::ApplicationModal);
    show();
    // If the window was already destroyed during show(), quit() has come before exec() and has no
    // effect; the loop would then never end.
    if (window)
        loop.exec();
}

void TSubmissionForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window, and must not undo the user's placement.
    if (event->spontaneous())
        return;
    if (const QScreen* screen = this->screen())
        setGeometry(SubmissionFormPlacement(screen->availableGeometry(), minimumSize()));
}

void TSubmissionForm::AfterShow()
{
    TBaseForm::AfterShow();
    // Activates the page that was selected before the window was visible, when ShowTab posted no
    // activation.
    FMessageFrame->ActivateCurrent();
}

void TSubmissionForm::closeEvent(QCloseEvent* event)
{
    // A spontaneous close comes from the user through the window system and is turned into a
    // request. The program's own close() is not spontaneous and is carried out.
    if (!event->spontaneous()) {
        TBaseForm::closeEvent(event);
        return;
    }
    event->ignore();
    CloseRequest();
}

void TSubmissionForm::CloseRequest()
{
    GuardedCall(ToString(), [&] {
        // The local reference keeps the presenter alive during the call, even if closing frees the
        // window and its frame.
        const PureRef<YMessagePresenter> presenter = FMessageFrame->GetPresenter();
        presenter->CloseRequest();
    });
}

void ShowSubmissionForm(YSubmission* submission)
{
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    if (submission->IsStored())
        submission->Open(transaction.get());
    else
        submission->InitNew(transaction.get());
    TSubmissionForm* form = PureNew<TSubmissionForm>(submission, transaction.get()).get();
    // Commits before the modal wait, so the transaction does not stay open while the user works.
    // After ShowModal the form is gone and must not be used.
    transaction->Commit();
    form->ShowModal();
}
