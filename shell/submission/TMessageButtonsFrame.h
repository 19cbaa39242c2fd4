#pragma once

#include "ui/windows/TBaseFrame.h"

#include <QList>

class QPushButton;

// One or two large buttons made from a command list, beside a message
// frame's header.
class TMessageButtonsFrame : public TBaseFrame
{
    Q_OBJECT
    PURE_CLASS(TMessageButtonsFrame, TBaseFrame)
public:
    explicit TMessageButtonsFrame(QObject* owner);

    void SetCommands(PureRef<YImmutableUserCommandList> commands);
    // 140 when the longest caption has more than 11 characters, else 100; a
    // tenth less for a single command.
    int GetPreferredWidth();

    const QList<QPushButton*>& GetButtons() const { return FButtons; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Rebuild();
    void Layout();
    void ButtonClick(int index);

    PureRef<YImmutableUserCommandList> FCommands;
    QList<QPushButton*> FButtons;
};
