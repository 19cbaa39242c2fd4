#pragma once

#include "jmhz/widgets/JehlaSubmissionPresenter.h"
#include "ui/windows/TBaseForm.h"

#include <QIcon>
#include <QList>
#include <memory>

class QEventLoop;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace Ui {
class TJehlaSubmissionForm;
}

// "Průběh komunikace": the steps of one processing pass as a growing list,
// a busy bar while a step runs, and the abort button. The user cannot close
// it; it closes when the pass has finished. It asks its presenter for
// everything it shows.
class TJehlaSubmissionForm : public TBaseForm, public YJehlaSubmissionView
{
    Q_OBJECT
    PURE_CLASS(TJehlaSubmissionForm, TBaseForm)
public:
    explicit TJehlaSubmissionForm(QObject* owner);
    ~TJehlaSubmissionForm() override;

    // Detaches the previous presenter and attaches the new one (nil: none).
    void SetPresenter(PureRef<YJehlaSubmissionPresenter> presenter);
    // Returns when the window has closed.
    void ShowModal();

    void UpdateAbortButton() override;
    void ClearSteps() override;
    void AddStep(int imageIndex, const QString& text) override;
    void EndStep(const QString& text) override;
    void CloseView() override;

    QTreeWidget* ListView() const;
    QLabel* ProgressLabel() const;
    QProgressBar* ProgressBar() const;
    QPushButton* AbortButton() const;
    bool IsBusy() const;

protected:
    void DoCreate() override;
    void AfterShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void AbortButtonClick();
    void SetBusy(bool busy);
    void ScrollToLastStep();

    std::unique_ptr<Ui::TJehlaSubmissionForm> FUi;
    QList<QIcon> FImages;
    PureRef<YJehlaSubmissionPresenter> FPresenter;
    QEventLoop* FModalLoop = nullptr;
    bool FScrollPending = false;
};
