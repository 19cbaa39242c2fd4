/*
 * Runs a task in a modal window and turns its progress calls into a title, a text and a bar.
 * RunWithProgress opens the window, AfterFirstPaint runs the task, and the task reports through
 * the sink. Aborting is cooperative: the button, Escape and the close command only set a flag, and
 * the next Progress call that allows it throws EAbort to unwind the task.
 */
#include "filing/editor/TProgressDlg.h"

#include "foundation/object/Exception.h"
#include "foundation/text/PureFormat.h"
#include "ui_TProgressDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

// Hands the task's YProgress calls to the dialog. It keeps a bare pointer, so a task must not use
// it after the dialog is gone.
class TProgressDlg::TSink : public TPureObject, public virtual YProgress
{
    PURE_CLASS(TSink, TPureObject, YProgress)
public:
    explicit TSink(TProgressDlg* dialog) : FDialog(dialog) {}

    void StepBegin(const QString& text) override { FDialog->StepBegin(text); }
    void Progress(const QString& text, int maximum, int position, bool mayAbort) override
    {
        FDialog->Progress(text, maximum, position, mayAbort);
    }
    void StepEnd(const QString&) override { FDialog->StepEnd(); }

private:
    TProgressDlg* const FDialog;
};

TProgressDlg::TProgressDlg(bool abortable, TProgressTask task, QWidget* parent)
    : TPerfectForm(parent),
      FUi(std::make_unique<Ui::TProgressDlg>()),
      FAbortable(abortable),
      FTask(std::move(task)),
      FSink(PureNew<TSink>(this))
{
    FUi->setupUi(this);
    setWindowTitle(QString());
    FUi->lblProgressTitle->clear();
    SetBar(1, 0);
    SetBorderCloseEnabled(abortable);
    FUi->btnAbort->setVisible(abortable);
    // Without the button the window ends where the button would begin.
    setFixedSize(width(), abortable ? height() : FUi->btnAbort->y());
    connect(FUi->btnAbort, &QPushButton::clicked, this, &TProgressDlg::RequestAbort);
    // Escape asks to abort as the button does; the window ends with the task.
    SetCancelButton(FUi->btnAbort);
    // Needs the final size, so it follows setFixedSize. On a free area of 1920 x 1040 at 0,0 a 400
    // x 120 window goes to 760,460.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TProgressDlg::~TProgressDlg() = default;

void TProgressDlg::RequestAbort()
{
    if (FAbortable)
        FAbortRequested = true;
}

YProgress& TProgressDlg::ProgressSink() const
{
    return *FSink;
}

QLabel& TProgressDlg::TitleLabel() const
{
    return *FUi->lblProgressTitle;
}

QProgressBar& TProgressDlg::Bar() const
{
    return *FUi->ProgressBar;
}

QPushButton& TProgressDlg::AbortButton() const
{
    return *FUi->btnAbort;
}

void TProgressDlg::RaiseEscaped() const
{
    if (FEscaped)
        std::rethrow_exception(FEscaped);
}

void TProgressDlg::AfterFirstPaint()
{
    FAbortRequested = false;
    if (!FAbortable)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    TModalResult result = mrCancel;
    try {
        FTask(FSink.get());
        result = mrOk;
    } catch (const EAbort&) {
    } catch (...) {
        // Kept so that the window can close in the ordinary way; RaiseEscaped throws it again
        // after ShowModal.
        FEscaped = std::current_exception();
    }
    if (!FAbortable)
        QApplication::restoreOverrideCursor();
    SetModalResult(result);
}

// The window closes only when the task ends; the close command asks to abort.
void TProgressDlg::closeEvent(QCloseEvent* event)
{
    // Only a close from the window system is turned down; one from the program goes on to the base
    // class.
    if (event->spontaneous()) {
        RequestAbort();
        event->ignore();
        return;
    }
    TPerfectForm::closeEvent(event);
}

void TProgressDlg::StepBegin(const QString& text)
{
    setWindowTitle(text);
    FUi->lblProgressTitle->setText(QStringLiteral("Příprava ..."));
    // The task holds the thread, so painting cannot wait for the event loop.
    repaint();
}

void TProgressDlg::Progress(const QString& text, int maximum, int position, bool mayAbort)
{
    FUi->lblProgressTitle->setText(text + QStringLiteral(" ..."));
    SetBar(maximum, position);
    repaint();
    // Delivers waiting clicks, so an abort pressed meanwhile is seen by the check below. When
    // mayAbort is false the flag stays set for a later call.
    QCoreApplication::processEvents();
    if (mayAbort && FAbortRequested)
        throw EAbort(PureFormat(QStringLiteral("Task \"%s\" aborted."), windowTitle()));
}

void TProgressDlg::StepEnd()
{
    SetBar(1, 1);
}

void TProgressDlg::SetBar(int maximum, int position)
{
    // The product needs 64 bits: 30,000,000 of 40,000,000 gives 75 by way of 3,000,000,000, too
    // large for a 32-bit int. A maximum of zero or less shows 0.
    const int value = maximum > 0 ? static_cast<int>(static_cast<qint64>(position) * 100 / maximum) : 0;
    FUi->ProgressBar->setValue(qBound(0, value, 100));
}

bool RunWithProgress(bool abortable, const TProgressTask& task)
{
    TProgressDlg dialog(abortable, task);
    const TModalResult result = dialog.ShowModal();
    // An error leaves mrCancel just as an abort does, so it is thrown before the result is read.
    dialog.RaiseEscaped();
    return result == mrOk;
}
