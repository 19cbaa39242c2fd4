#pragma once

#include "foundation/collections/TPureList.h"

#include <QString>

class YImmutableUserCommandList;
class YUserCommandList;

// An action a user starts from a menu, a drop-down, a button bar or a context
// menu. Presenters build fresh commands each time a menu or bar is about to
// show; nobody keeps them longer than the menu that offers them.
class YUserCommand : public virtual YPureObject
{
    PURE_INTERFACE("{D7A2DBCD-5B7D-4F97-85CE-6BC3DDD47D92}")
public:
    virtual QString GetCaption() = 0;
    virtual QString GetHint() = 0;
    // Menus and bars put a separator where the group changes between
    // neighbours.
    virtual QString GetGroup() = 0;
    // A disabled command is shown greyed.
    virtual bool GetEnabled() = 0;
    // Offered only while Ctrl is held when the menu or bar is built.
    virtual bool GetHidden() = 0;
    virtual void Execute() = 0;
    // A command of the same kind acting on the items of both, or nil when the
    // two cannot be combined. This is how several selected items share their
    // commands.
    virtual PureRef<YUserCommand> Merge(YUserCommand* other) = 0;
    // A non-empty list turns the command into a submenu.
    virtual PureRef<YImmutableUserCommandList> GetSubCommands() = 0;
};

class YImmutableUserCommandList : public virtual YPureImmutableList
{
    PURE_INTERFACE("{89D99792-44DD-4B5F-A777-CF2F9D51A268}")
public:
    virtual PureRef<YUserCommand> GetItem(int index) = 0;
    // Nil for an empty list.
    virtual PureRef<YUserCommand> GetFirstItem() = 0;
    // The commands that can be offered for the items of both lists at once, in
    // this list's order (see TUserCommandList::Intersect); frozen.
    virtual PureRef<YImmutableUserCommandList> Intersect(YImmutableUserCommandList* other) = 0;
    // A new mutable list holding the same command objects.
    virtual PureRef<YUserCommandList> ShallowCloneCommands() = 0;
};

class YUserCommandList : public virtual YPureList, public virtual YImmutableUserCommandList
{
    PURE_INTERFACE("{8D247AEB-2FCB-4250-A7EA-CC9E446E8C27}")
public:
    // Freezes this list in place and hands it out read-only.
    virtual PureRef<YImmutableUserCommandList> FreezeCommands() = 0;
};
