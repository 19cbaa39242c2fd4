#pragma once

#include "ui/commands/UserCommands.h"
#include "ui/windows/TPureWidget.h"

#include <QFrame>

class YBaseFrame : public virtual YPureObject
{
    PURE_INTERFACE("{B98B27FF-18F3-4B29-A44E-ACFAA7918151}")
};

// The base of every frame of the program: 596 x 430 in the program font with
// its own background, living like a library object (see TPureWidget). User
// commands chosen in it go up to the frame or form it is placed on.
class TBaseFrame : public TPureWidget<QFrame>, public virtual YBaseFrame
{
    Q_OBJECT
    PURE_CLASS(TBaseFrame, TPureWidget<QFrame>, YBaseFrame)
public:
    // ReferenceCountedOwner, or a widget (the Qt parent, which frees the frame
    // without checking for references), or nil.
    explicit TBaseFrame(QObject* owner);

    void AfterConstruction() override;

    // To the parent's ExecuteCommand when the parent is a base frame or a base
    // form, otherwise to the command executor.
    virtual void ExecuteCommand(QObject* sender, YUserCommand* command);

    // Redraw lock, nested: painting stops at the first BeginUpdate and resumes
    // at the matching EndUpdate, which repaints the frame and its children at
    // once, or later when deferred.
    void BeginUpdate();
    void EndUpdate(bool deferred);

    // The window the frame is placed in; nil for a frame without a parent.
    QWidget* GetParentForm() const;

private:
    int FUpdateDepth = 0;
};
