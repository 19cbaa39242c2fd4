#pragma once

#include "ui/commands/UserCommands.h"

#include <QObject>
#include <functional>

class QAction;
class QMenu;

// What a chosen command is handed to: the owner's ExecuteCommand, or a
// button bar's CommandChosen.
using TUserCommandEvent = std::function<void(QObject* sender, YUserCommand* command)>;
// Builds the commands of a menu afresh when it is about to open.
using TUserCommandSource = std::function<PureRef<YImmutableUserCommandList>()>;

// True while the Ctrl key is held.
bool IsControlKeyDown();

// Turns a command list into the items of a menu. It keeps the commands of its
// last mapping, so a mapper used for several menus maps each right before it
// opens.
class TMenuMapper : public QObject
{
    Q_OBJECT
public:
    explicit TMenuMapper(QObject* owner);

    TUserCommandEvent OnCommand;

    // Replaces every item of root by items for the commands. Hidden commands
    // are offered only when Ctrl is held at this moment, at every submenu
    // level.
    void MapCommands(QMenu* root, YImmutableUserCommandList* commands);
    // Maps root from a fresh list of source each time it is about to show.
    void MapOnShow(QMenu* root, TUserCommandSource source);

    // Every command of the last mapping, a submenu's own command after its
    // contents; an item's data is its command's index here.
    const PureRef<YUserCommandList>& GetCommands() const { return FCommands; }

private:
    void AddItems(QMenu* parent, YImmutableUserCommandList* list, bool showHidden);
    void ItemClick(QAction* sender);

    PureRef<YUserCommandList> FCommands;
};
