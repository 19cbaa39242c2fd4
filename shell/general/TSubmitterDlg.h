#pragma once

#include "ui/windows/TPerfectForm.h"

#include <QElapsedTimer>
#include <exception>
#include <memory>

class QListWidget;
class QPushButton;
class YGeneralIsdsSubmitter;

namespace Ui {
class TSubmitterDlg;
}

// "Průběh komunikace" of a free-form filing: runs the submitter's exchange
// once it has been painted, listing the steps as they happen, and closes at
// the end whatever happened. The exchange runs on the GUI thread; the window
// pumps events at every step, so that it repaints and "Přerušit" can be
// pressed, which takes effect only where a step allows it.
class TSubmitterDlg : public TPerfectForm
{
    Q_OBJECT
public:
    // Progress reports of a transfer closer together than this update nothing.
    static constexpr int ProgressPumpIntervalMs = 40;

    explicit TSubmitterDlg(YGeneralIsdsSubmitter* submitter, QWidget* parent = nullptr);
    ~TSubmitterDlg() override;

    // A new line "<text> ...", the bar emptied.
    void BeginStep(const QString& text, bool abortAllowed);
    // The bar at position of maximum and the label "<text> ...".
    void ShowProgress(const QString& text, int maximum, int position, bool abortAllowed);
    // " <text>" appended to the last line, the bar filled.
    void EndStep(const QString& text, bool abortAllowed);
    // The bytes of a running transfer on the bar, never aborting.
    void TransferProgress(qint64 maximum, qint64 position);

    QListWidget& Steps() const;
    QPushButton& AbortButton() const;
    bool AbortRequested() const { return FAbortRequested; }
    void RequestAbort() { FAbortRequested = true; }

    // Raises what ended the exchange and was neither an abort nor a refused
    // login, which the window showed itself.
    void RaiseEscaped() const;

protected:
    void AfterFirstPaint() override;

private:
    void SetBar(qint64 maximum, qint64 position);
    void Pump(bool abortAllowed);

    std::unique_ptr<Ui::TSubmitterDlg> FUi;
    YGeneralIsdsSubmitter* const FSubmitter;
    bool FAbortRequested = false;
    std::exception_ptr FEscaped;
    QElapsedTimer FLastPump;
};

// The 17 × 17 picture of a step: a connection between two computers.
QPixmap SubmitterStepPicture();
