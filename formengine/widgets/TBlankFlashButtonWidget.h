#pragma once

#include "formengine/TBlankFlashButton.h"

#include <QPointer>
#include <QToolButton>

// The small arrow button beside a field, shown while the field offers its
// menu. It never takes the focus and has no context menu of its own.
class TBlankFlashButtonWidget : public QToolButton, public YBlankItemView
{
    Q_OBJECT
public:
    TBlankFlashButtonWidget(TBlankFlashButton& button, QWidget* parent);
    ~TBlankFlashButtonWidget() override;

    void ItemChanged() override;
    bool ItemHasFocus() const override { return false; }
    bool FocusItem() override { return false; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QPointer<TBlankFlashButton> FButton;
};
