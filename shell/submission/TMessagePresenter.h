#pragma once

#include "store/widgets/MessageTab.h"
#include "ui/commands/UserCommands.h"

#include <QPointer>

class QWidget;
class TMessageDocumentFrame;
class TMessageFrame;
class YDbaseTransaction;

// What a message frame shows when it has no tab: a title and a text whose
// one "%s" receives the primary button's caption.
struct TTabsEmptyInfo
{
    QString Title;
    QString Text;
};

// Everything a message frame shows comes from its presenter: captions,
// commands, tabs and the pages of the tabs.
class YMessagePresenter : public virtual YPureObject
{
    PURE_INTERFACE("{180FE678-534A-44CA-8A90-97568F28FEA2}")
public:
    virtual QString GetCaption() = 0;
    // Nil when the frame has no header.
    virtual QWidget* CreateHeaderControl(YDbaseTransaction* transaction, QWidget* owner) = 0;
    virtual PureRef<YImmutableUserCommandList> GetLeftCommands() = 0;
    virtual PureRef<YImmutableUserCommandList> GetRightCommands() = 0;
    // Nil when there is no primary button.
    virtual PureRef<YUserCommand> GetPrimaryCommand() = 0;
    virtual PureRef<YImmutableMessageTabList> GetTabs() = 0;
    virtual TTabsEmptyInfo GetEmptyInfo() = 0;
    virtual TMessageDocumentFrame* CreateTabFrame(YMessageTab* tab, QWidget* owner) = 0;
    // The user asked to close the window (Esc, the title bar).
    virtual void CloseRequest() = 0;
    // The frame keeps the presenter; the presenter only knows the frame.
    virtual void AttachFrame(TMessageFrame* frame) = 0;
    virtual TMessageFrame* GetFrame() = 0;
};

// The defaults: no header, no commands, no primary button, and a close
// request that does nothing.
class TMessagePresenter : public TPureObject, public virtual YMessagePresenter
{
    PURE_CLASS(TMessagePresenter, TPureObject, YMessagePresenter)
public:
    QWidget* CreateHeaderControl(YDbaseTransaction*, QWidget*) override { return nullptr; }
    PureRef<YImmutableUserCommandList> GetLeftCommands() override;
    PureRef<YImmutableUserCommandList> GetRightCommands() override;
    PureRef<YUserCommand> GetPrimaryCommand() override { return nullptr; }
    void CloseRequest() override {}
    // Keeps the frame and refreshes it.
    void AttachFrame(TMessageFrame* frame) override;
    TMessageFrame* GetFrame() override;

private:
    // The frame holds the presenter, and commands may hold it after the
    // frame is gone.
    QPointer<TMessageFrame> FFrame;
};
