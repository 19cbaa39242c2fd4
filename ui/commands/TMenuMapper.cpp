/*
 * Builds Qt menus from command lists and leads a click back to its command. MapCommands empties
 * the menu and FCommands, then AddItems fills both together, calling itself for submenus. The
 * item's data holds an index into FCommands, which ItemClick uses to find the command and hand it
 * to OnCommand.
 */
#include "ui/commands/TMenuMapper.h"

#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"
#include "ui/commands/TUserCommandList.h"

#include <QGuiApplication>
#include <QMenu>

namespace {

// Removes every item of menu; the items and submenus the menu owns go with
// them.
void ClearMenu(QMenu* menu)
{
    // A copy of the list, since removeAction changes the menu's own while the loop runs.
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        menu->removeAction(action);
        // A submenu owns its menu action, so deleting the submenu deletes the action too; it must
        // not be deleted a second time.
        if (QMenu* subMenu = action->menu(); subMenu && subMenu->parent() == menu)
            delete subMenu;
        else if (action->parent() == menu)
            delete action;
    }
}

} // namespace

bool IsControlKeyDown()
{
    // Asks the system for the present key state instead of relying on the last event Qt processed.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

TMenuMapper::TMenuMapper(QObject* owner) : QObject(owner), FCommands(PureNew<TUserCommandList>())
{
}

void TMenuMapper::MapCommands(QMenu* root, YImmutableUserCommandList* commands)
{
    // Old items go before the commands are cleared, because their data are indexes into that list.
    ClearMenu(root);
    FCommands->Clear();
    AddItems(root, commands, IsControlKeyDown());
}

void TMenuMapper::MapOnShow(QMenu* root, TUserCommandSource source)
{
    // With this as the context object, the connection ends when the mapper is destroyed.
    connect(root, &QMenu::aboutToShow, this, [this, root, source = std::move(source)] {
        GuardedCall(ObjectToText(this), [&] {
            MapCommands(root, source().get());
        });
    });
}

void TMenuMapper::AddItems(QMenu* parent, YImmutableUserCommandList* list, bool showHidden)
{
    for (int i = 0; i < list->GetCount(); ++i) {
        const PureRef<YUserCommand> command = list->GetItem(i);
        if (command->GetHidden() && !showHidden)
            continue;
        // Separators follow the groups of the list, shown or not.
        if (i > 0 && command->GetGroup() != list->GetItem(i - 1)->GetGroup())
            parent->addSeparator();
        QAction* item;
        QMenu* subMenu = nullptr;
        const PureRef<YImmutableUserCommandList> subCommands = command->GetSubCommands();
        if (subCommands->HasItems()) {
            subMenu = new QMenu(parent);
            AddItems(subMenu, subCommands.get(), showHidden);
            item = subMenu->menuAction();
        } else {
            item = new QAction(parent);
            connect(item, &QAction::triggered, this, [this, item] { ItemClick(item); });
        }
        item->setText(command->GetCaption());
        item->setToolTip(command->GetHint());
        item->setStatusTip(command->GetHint());
        item->setEnabled(command->GetEnabled());
        // The recursion above has already added the contents: Open, Recent with A and B, Exit get
        // the indexes Open 0, A 1, B 2, Recent 3, Exit 4.
        item->setData(FCommands->Add(command.get()));
        if (subMenu)
            parent->addMenu(subMenu);
        else
            parent->addAction(item);
    }
}

void TMenuMapper::ItemClick(QAction* sender)
{
    GuardedCall(ObjectToText(this), [&] {
        // This reference keeps the command alive even if the handler maps a menu again and so
        // clears FCommands.
        const PureRef<YUserCommand> command = FCommands->GetItem(sender->data().toInt());
        if (OnCommand)
            OnCommand(this, command.get());
    });
}
