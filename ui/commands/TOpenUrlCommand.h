#pragma once

#include "ui/commands/TCustomUserCommand.h"

// Opens a web address in the user's browser.
class TOpenUrlCommand : public TCustomUserCommand
{
    PURE_CLASS(TOpenUrlCommand, TCustomUserCommand)
public:
    TOpenUrlCommand(QString caption, QString url, QString group);

    void Execute() override;
    QString GetDescription() override;

private:
    const QString FUrl;
};
