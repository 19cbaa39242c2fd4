#pragma once

#include "ui/dialogs/TModalResultList.h"

#include <QEvent>
#include <QWidget>

class QAbstractButton;
class QEventLoop;

// Posted by a perfect form to itself after painting; its arrival means the
// painted form is on the screen.
inline constexpr QEvent::Type AfterPaintMessage = static_cast<QEvent::Type>(QEvent::User + 1158);

// A dialog window that tells its subclass once when it has been painted for
// the first time and every time the user asks the window system to close it
// (title-bar button, system menu, Alt+F4). Enter clicks the focused push
// button or the default button; Escape clicks the cancel button, and without
// one it closes the window as its close button would.
class TPerfectForm : public QWidget
{
    Q_OBJECT
public:
    explicit TPerfectForm(QWidget* parent = nullptr);

    bool BorderCloseEnabled() const { return FBorderCloseEnabled; }
    // Shows or greys the title bar's close button; while it is greyed, the
    // window system's close requests are refused.
    void SetBorderCloseEnabled(bool enabled);
    bool FirstPaintDone() const { return FFirstPaintDone; }

    // Shows the form modal to the whole program until a modal result is set
    // or the form is closed (mrCancel when no result was set) and answers the
    // result.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    // A result other than mrNone ends a modal showing.
    void SetModalResult(TModalResult result);
    // The button Escape clicks; nil closes the window instead.
    void SetCancelButton(QAbstractButton* button) { FCancelButton = button; }

protected:
    // Runs once per form, from the event loop after the first paint; the
    // place where a dialog starts its work.
    virtual void AfterFirstPaint();
    // Runs before the window system's close request is handled as usual.
    virtual void SystemCloseRequested();

    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void RequestClose();

    QAbstractButton* FCancelButton = nullptr;
    bool FBorderCloseEnabled = true;
    bool FFirstPaintDone = false;
    bool FAfterPaintPosted = false;
    TModalResult FModalResult = mrNone;
    QEventLoop* FModalLoop = nullptr;
};
