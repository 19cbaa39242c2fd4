#pragma once

#include "filing/offices/YProgress.h"
#include "ui/windows/TPerfectForm.h"

#include <exception>
#include <functional>
#include <memory>

class QPushButton;
class QLabel;
class QProgressBar;

namespace Ui {
class TProgressDlg;
}

// Long work that reports through YProgress.
using TProgressTask = std::function<void(YProgress* progress)>;

// Runs one task on the GUI thread with a caption, a bar and, when the task
// may be aborted, an abort button. The task's progress events pump the
// window's events; an abort asked for takes effect at the next event that
// allows it.
class TProgressDlg : public TPerfectForm
{
    Q_OBJECT
public:
    TProgressDlg(bool abortable, TProgressTask task, QWidget* parent = nullptr);
    ~TProgressDlg() override;

    bool Abortable() const { return FAbortable; }
    bool AbortRequested() const { return FAbortRequested; }
    void RequestAbort();
    YProgress& ProgressSink() const;
    QLabel& TitleLabel() const;
    QProgressBar& Bar() const;
    QPushButton& AbortButton() const;

    // Raises what the task raised, other than an abort.
    void RaiseEscaped() const;

protected:
    void AfterFirstPaint() override;
    void closeEvent(QCloseEvent* event) override;

private:
    class TSink;

    void StepBegin(const QString& text);
    void Progress(const QString& text, int maximum, int position, bool mayAbort);
    void StepEnd();
    void SetBar(int maximum, int position);

    std::unique_ptr<Ui::TProgressDlg> FUi;
    const bool FAbortable;
    const TProgressTask FTask;
    bool FAbortRequested = false;
    PureRef<YProgress> FSink;
    std::exception_ptr FEscaped;
};

// Runs the task in a progress dialog; true when it ran to its end. An abort
// answers false; any other exception of the task is raised again.
bool RunWithProgress(bool abortable, const TProgressTask& task);
