#pragma once

#include "formengine/TBlankItem.h"

#include <QPointer>
#include <QWidget>

class TBlankBorder;

// A border or section laid over the page: shaped by a mask, so only the frame
// or the corner brackets show, and transparent for the mouse.
class TBlankBorderWidget : public QWidget, public YBlankItemView
{
    Q_OBJECT
public:
    TBlankBorderWidget(TBlankBorder& border, QWidget* parent);
    ~TBlankBorderWidget() override;

    void ItemChanged() override;
    bool ItemHasFocus() const override { return false; }
    bool FocusItem() override { return false; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<TBlankBorder> FBorder;
};
