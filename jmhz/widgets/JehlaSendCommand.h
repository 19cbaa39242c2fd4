#pragma once

#include "jmhz/JehlaManager.h"
#include "ui/commands/TCustomUserCommand.h"

#include <functional>

// "Odeslat" before the first sending, "Zjistit stav" afterwards: makes sure
// the report has its channel submission, runs one processing pass in the
// progress window, then shows the report's preview. The sending runs as the
// task "TJehlaSendCommand.Send" after whatever was posted before it (the
// preview's storing of a queued report). One report is sent once at a time:
// a further sending of a report whose task is posted or whose progress window
// is open does nothing.
class TJehlaSendCommand : public TCustomUserCommand
{
    PURE_CLASS(TJehlaSendCommand, TCustomUserCommand)
public:
    // beforeSend may be empty.
    TJehlaSendCommand(PureRef<YJehlaHeader> header, const QString& group, std::function<void()> beforeSend,
                      PureRef<TJehlaManager> manager);

    QString GetCaption() override;
    QString GetHint() override;
    bool GetEnabled() override { return true; }
    void Execute() override;

    // What the sending shows when the company has no sending channel set.
    static QString NoChannelText();

private:
    void Send(YPureObject* argument);

    const PureRef<YJehlaHeader> FHeader;
    const std::function<void()> FBeforeSend;
    const PureRef<TJehlaManager> FManager;
};
