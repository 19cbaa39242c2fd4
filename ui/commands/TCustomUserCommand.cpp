/*
 * Supplies the defaults a command keeps unless it overrides them. Null from Merge means "no match"
 * to TUserCommandList::Intersect, which then tries the next partner. The empty list from
 * GetSubCommands makes TMenuMapper create a plain item instead of a submenu.
 */
#include "ui/commands/TCustomUserCommand.h"

#include "ui/commands/TUserCommandList.h"

#include <QApplication>
#include <QMessageBox>

TCustomUserCommand::TCustomUserCommand(QString caption, QString hint, QString group, bool enabled, bool hidden)
    : FCaption(std::move(caption))
    , FHint(std::move(hint))
    , FGroup(std::move(group))
    , FEnabled(enabled)
    , FHidden(hidden)
{
}

void TCustomUserCommand::Execute()
{
    QMessageBox::information(QApplication::activeWindow(), QGuiApplication::applicationDisplayName(), GetCaption());
}

PureRef<YUserCommand> TCustomUserCommand::Merge(YUserCommand*)
{
    return nullptr;
}

PureRef<YImmutableUserCommandList> TCustomUserCommand::GetSubCommands()
{
    return EmptyUserCommandList();
}

QString TCustomUserCommand::GetDescription()
{
    return PureFormat(QStringLiteral("Caption=\"%s\", Group=\"%s\""), GetCaption(), GetGroup());
}
