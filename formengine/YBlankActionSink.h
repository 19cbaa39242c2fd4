#pragma once

#include "foundation/events/TPureMethod.h"

#include <QString>
#include <optional>

class TBlankPopupMenu;

// The handler of an action: a method of the item that offers it.
using TBlankActionHandler = TMethodOf<void()>;

// The tools behind the box's context menu and the editor's menu, as the
// items see them when they offer their actions (FillMenu).
class YBlankActionSink
{
public:
    // An action of category; the shortcut text is only shown (the keys are the
    // controls'); imageIndex -1 for none; caption "-" for a separator.
    virtual void AddAction(const QString& caption, const QString& category,
                           const std::optional<TBlankActionHandler>& handler, const QString& shortCutText,
                           int imageIndex) = 0;
    // The entries of an item's own menu as actions of category.
    virtual void AddMenuItems(const TBlankPopupMenu& menu, const QString& category, bool enabled) = 0;
    // The edit actions without handlers, for items that are no fields.
    virtual void AddGenericActions() = 0;
    // Enables or disables every action whose handler has the method's code.
    virtual void EnableHandlerActions(bool enabled, const TBlankActionHandler& handler) = 0;

protected:
    ~YBlankActionSink() = default;
};
