#pragma once

#include "ui/commands/UserCommands.h"
#include "ui/windows/TPureWidget.h"

#include <QEvent>
#include <cstdint>

class YAppVisage;

// The event a base form posts to itself at the end of every showing; its
// after-show step runs when it arrives.
inline constexpr QEvent::Type AfterShowMessage = static_cast<QEvent::Type>(QEvent::User + 1158);

// The look whose font base forms and frames apply: the shell sets it at
// start-up, before any window exists. Until then windows keep their own font.
void SetApplicationVisage(const PureRef<YAppVisage>& visage);
const PureRef<YAppVisage>& ApplicationVisage();

// Window states as the main window stores its placement.
enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
// "Normal", "Minimized" or "Maximized".
QString WindowStateToText(TWindowState state);
// The state whose name equals text ignoring case; EConvertError otherwise.
TWindowState TextToWindowState(const QString& text);

class YBaseForm : public virtual YPureObject
{
    PURE_INTERFACE("{ABA5D7A1-E7C4-48A6-89B9-7399D4F0B476}")
};

// The base of every window of the program: a top-level window of 640 x 480
// in the program font that lives like a library object (see TPureWidget),
// applies the application's look, runs an after-show step and hands user
// commands to the command executor.
class TBaseForm : public TPureWidget<QWidget>, public virtual YBaseForm
{
    Q_OBJECT
    PURE_CLASS(TBaseForm, TPureWidget<QWidget>, YBaseForm)
public:
    // ReferenceCountedOwner, a widget (the Qt parent, which frees the window;
    // references still held then are an error), or nil.
    explicit TBaseForm(QObject* owner);

    void AfterConstruction() override;

    // Whether the user may close the window from its title bar or system menu.
    void SetBorderCloseEnabled(bool enabled);
    // Hands the command to the command executor, which runs it after the
    // current event handler has returned. Shaped as a TUserCommandEvent.
    virtual void ExecuteCommand(QObject* sender, YUserCommand* command);

protected:
    // The creation step, run once after construction: the look's font for the
    // form. Derived windows add their own steps after calling this.
    virtual void DoCreate();
    // Runs each time after the window was shown and repainted; derived windows
    // put their one-time steps here.
    virtual void AfterShow();
    // The look's font for the labels, HTML labels, edits and plain-text edits
    // placed directly on the window.
    virtual void ApplyVisageFonts();

    // Centres the window over its parent's window, or on the screen when it
    // has no parent, unless it was moved.
    virtual void PlaceOnFirstShow();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool FBorderCloseEnabled = true;
};

// Applies the look's font to font; nothing without a look.
void ApplyVisageFont(QFont& font);
