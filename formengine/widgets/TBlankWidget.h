#pragma once

#include "formengine/TBlank.h"

#include <QWidget>

class TBlankBoxWidget;

// Shows a form page: the widgets of its box, filling the frame. Without the
// machine-wide smooth tracking the scroll bars move the page only when the
// thumb is released.
class TBlankWidget : public QWidget
{
    Q_OBJECT
public:
    // The page outlives the frame.
    TBlankWidget(TBlank& page, QWidget* parent);

    TBlank& Page() const { return FPage; }
    TBlankBoxWidget& BoxWidget() const { return *FBoxWidget; }

    // The box or its selected item has the focus.
    bool IsFocused() const;
    void FocusSelected(bool firstFocusable);
    bool IsSelectedVisible(bool fully) const;
    void ScrollSelectedIntoView();

private:
    TBlank& FPage;
    TBlankBoxWidget* FBoxWidget;
};
