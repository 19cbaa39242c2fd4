/*
 * Passes the stored address to QDesktopServices on execution; the command is always enabled and
 * visible, has no hint, and shows its address in the description.
 */
#include "ui/commands/TOpenUrlCommand.h"

#include <QDesktopServices>
#include <QUrl>

TOpenUrlCommand::TOpenUrlCommand(QString caption, QString url, QString group)
    : TCustomUserCommand(std::move(caption), QString(), std::move(group), true, false)
    , FUrl(std::move(url))
{
}

void TOpenUrlCommand::Execute()
{
    QDesktopServices::openUrl(QUrl(FUrl));
}

QString TOpenUrlCommand::GetDescription()
{
    return PureFormat(QStringLiteral("%s, Url=\"%s\""), TCustomUserCommand::GetDescription(), FUrl);
}
