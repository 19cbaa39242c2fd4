/*
 * Shows the sending as a growing list of steps with a progress bar. The work starts in
 * AfterFirstPaint, once the window is visible, and Submit gets the dialog to report to. It runs as
 * a plain call inside the window's event handling, so the window repaints and takes clicks only
 * when a report calls Pump. A failure is kept until RaiseEscaped is called.
 */
#include "shell/general/TSubmitterDlg.h"

#include "channels/isds/IsdsErrors.h"
#include "shell/general/TGeneralIsdsSubmitter.h"
#include "ui_TSubmitterDlg.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int PictureSize = 17;

void DrawScreen(QPainter& painter, const QRectF& box)
{
    painter.setPen(QPen(QColor(0x22, 0x5b, 0x95), 1));
    painter.setBrush(QColor(0xdd, 0xea, 0xf7));
    painter.drawRect(box);
    // The fill sits inside the border: a box 6 by 5 leaves an inner area of 2.5 by 1.5.
    painter.fillRect(box.adjusted(2, 2, -1.5, -1.5), QColor(0x6f, 0xa3, 0xd8));
}

} // namespace

QPixmap SubmitterStepPicture()
{
    QPixmap picture(PictureSize, PictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x07, 0x91, 0x00), 1.5, Qt::SolidLine, Qt::RoundCap));
    // Drawn before the screens, so that the second one, which starts at x 10.5, covers the line's
    // right end.
    painter.drawLine(QPointF(5, 10.5), QPointF(12, 10.5));
    DrawScreen(painter, QRectF(0.5, 2.5, 6, 5));
    DrawScreen(painter, QRectF(10.5, 9.5, 6, 5));
    painter.setPen(QPen(QColor(0x22, 0x5b, 0x95), 1));
    painter.drawLine(QPointF(3.5, 7.5), QPointF(3.5, 10.5));
    painter.drawLine(QPointF(13.5, 14.5), QPointF(13.5, 16.5));
    return picture;
}

TSubmitterDlg::TSubmitterDlg(YGeneralIsdsSubmitter* submitter, QWidget* parent)
    : TPerfectForm(parent), FUi(std::make_unique<Ui::TSubmitterDlg>()), FSubmitter(submitter)
{
    FUi->setupUi(this);
    setFixedSize(size());
    SetBorderCloseEnabled(false);
    connect(FUi->btnAbort, &QPushButton::clicked, this, &TSubmitterDlg::RequestAbort);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TSubmitterDlg::~TSubmitterDlg() = default;

QListWidget& TSubmitterDlg::Steps() const
{
    return *FUi->ListView;
}

QPushButton& TSubmitterDlg::AbortButton() const
{
    return *FUi->btnAbort;
}

void TSubmitterDlg::RaiseEscaped() const
{
    if (FEscaped)
        std::rethrow_exception(FEscaped);
}

void TSubmitterDlg::AfterFirstPaint()
{
    // An abort ends quietly and a login error is shown here. Anything else is stored, because an
    // exception must not pass through Qt's event handling.
    try {
        FSubmitter->Submit(*this);
    } catch (const EAbort&) {
    } catch (const EIsdsLoginError& e) {
        hide();
        e.Show();
    } catch (...) {
        FEscaped = std::current_exception();
    }
    // Reached on every path, so mrOk does not mean success; RaiseEscaped tells a stored failure.
    SetModalResult(mrOk);
}

void TSubmitterDlg::BeginStep(const QString& text, bool abortAllowed)
{
    auto* line = new QListWidgetItem(QIcon(SubmitterStepPicture()), text + QStringLiteral(" ..."), FUi->ListView);
    FUi->ListView->scrollToItem(line);
    SetBar(1, 0);
    // With the timer invalid, the first transfer report of the new step is shown without waiting
    // for the interval.
    FLastPump.invalidate();
    Pump(abortAllowed);
}

void TSubmitterDlg::ShowProgress(const QString& text, int maximum, int position, bool abortAllowed)
{
    SetBar(maximum, position);
    FUi->lblProgressTitle->setText(text + QStringLiteral(" ..."));
    Pump(abortAllowed);
}

void TSubmitterDlg::EndStep(const QString& text, bool abortAllowed)
{
    // The last line is the step in progress; with an empty list item(-1) gives null and no text is
    // added.
    if (QListWidgetItem* line = FUi->ListView->item(FUi->ListView->count() - 1))
        line->setText(line->text() + u' ' + text);
    SetBar(1, 1);
    FLastPump.invalidate();
    Pump(abortAllowed);
}

// A transfer reports every few kilobytes; a few dozen repaints a second are
// all the user sees, and the rest of the reports cost nothing.
void TSubmitterDlg::TransferProgress(qint64 maximum, qint64 position)
{
    if (FLastPump.isValid() && FLastPump.elapsed() < ProgressPumpIntervalMs)
        return;
    SetBar(maximum, position);
    FLastPump.start();
    // An abort requested during a transfer is not thrown here; it waits for the next Pump that
    // allows it.
    Pump(false);
}

void TSubmitterDlg::SetBar(qint64 maximum, qint64 position)
{
    // Multiplying before dividing keeps the fraction: 50 of 200 gives 25, where 50 / 200 alone
    // would give 0. An unknown or zero maximum shows as 0.
    const int value = maximum > 0 ? static_cast<int>(position * 100 / maximum) : 0;
    FUi->ProgressBar->setValue(qBound(0, value, 100));
}

void TSubmitterDlg::Pump(bool abortAllowed)
{
    // Events run before the check, so a click already waiting in the queue takes effect in this
    // call.
    QCoreApplication::processEvents();
    if (abortAllowed && FAbortRequested)
        throw EAbort(QStringLiteral("The sending was aborted by the user."));
}
