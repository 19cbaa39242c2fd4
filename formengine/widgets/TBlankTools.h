#pragma once

#include "formengine/widgets/TTools.h"

class TBlankPopupMenu;

// The form engine's tools: the edit actions of the item that has the focus,
// merged at "BlankTools:<category>". Images: 0 cut, 1 copy, 2 paste, 3
// delete, 4 lock, 5 unlock, 6 undo.
class TBlankTools : public TTools, public YBlankActionSink
{
    Q_OBJECT
public:
    explicit TBlankTools(QObject* parent = nullptr);

    void AddAction(const QString& caption, const QString& category, const std::optional<TBlankActionHandler>& handler,
                   const QString& shortCutText, int imageIndex) override;
    void AddMenuItems(const TBlankPopupMenu& menu, const QString& category, bool enabled) override;
    void AddGenericActions() override;
    void EnableHandlerActions(bool enabled, const TBlankActionHandler& handler) override
    {
        TTools::EnableHandlerActions(enabled, handler);
    }
};
