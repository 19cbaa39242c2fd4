#pragma once

#include "formengine/TBlankButton.h"

#include <QPointer>
#include <QPushButton>

// The push button that shows a form's button while its page is shown. A click
// first pops the button's own menu up below it, then runs the page's OnClick.
class TBlankButtonWidget : public QPushButton, public YBlankItemView
{
    Q_OBJECT
public:
    TBlankButtonWidget(TBlankButton& button, QWidget* parent);
    ~TBlankButtonWidget() override;

    void ItemChanged() override;
    bool ItemHasFocus() const override { return hasFocus(); }
    bool FocusItem() override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ButtonClicked();
    void ShowGlyph();

    QPointer<TBlankButton> FButton;
    QString FShownGlyph;
};
