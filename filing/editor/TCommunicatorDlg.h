#pragma once

#include "filing/offices/TCommunicator.h"
#include "store/TPvsSubmission.h"
#include "ui/windows/TPerfectForm.h"

#include <QElapsedTimer>
#include <exception>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;

namespace Ui {
class TCommunicatorDlg;
}

// "Průběh komunikace": sends a filing to its authority, or asks for its
// state, through the channel its office chooses, listing the channel's steps
// as they happen. The exchange runs on the GUI thread; the window pumps
// events inside every step event, which is what lets the user ask to abort.
// The request takes effect at the next event that allows aborting.
class TCommunicatorDlg : public TPerfectForm
{
    Q_OBJECT
public:
    explicit TCommunicatorDlg(YPvsSubmission* submission, QWidget* parent = nullptr);
    ~TCommunicatorDlg() override;

    // The filing's social-security state can no longer be asked for through
    // a data box this many whole days after its sending.
    static constexpr int DataBoxQueryDays = 85;
    // Progress reports closer together than this update nothing.
    static constexpr int ProgressPumpIntervalMs = 40;

    QTreeWidget& Steps() const;
    QPushButton& AbortButton() const;
    bool AbortRequested() const { return FAbortRequested; }
    void RequestAbort() { FAbortRequested = true; }

    // Raises what escaped the exchange and was neither displayable nor an abort.
    void RaiseEscaped() const;

protected:
    void AfterFirstPaint() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TModalResult Communicate();
    bool IsTooOldToQuery() const;
    void Hook(TCommunicator& channel);
    void StepBegin(const QString& text, TStepImage image, bool canAbort);
    void Progress(const QString& text, int maximum, int position, bool canAbort);
    void StepEnd(const QString& text, bool canAbort);
    void ProxyLogin(QString& userName, QString& password, bool& accepted, bool& remember);
    void SetBar(int maximum, int position);
    void PumpAndCheck(bool canAbort);

    std::unique_ptr<Ui::TCommunicatorDlg> FUi;
    PureRef<YPvsSubmission> FSubmission;
    bool FAbortRequested = false;
    QTreeWidgetItem* FHeading = nullptr;
    QTreeWidgetItem* FLastRow = nullptr;
    std::exception_ptr FEscaped;
    QElapsedTimer FLastPump;
};

// The communication for one filing in its own window: mrOk when done,
// mrCancel when aborted or failed (the user saw why). An exception the window
// cannot show is logged and raised again. The caller stores the filing, which
// keeps whatever the channel wrote into it.
TModalResult SendSubmission(YPvsSubmission* submission);
