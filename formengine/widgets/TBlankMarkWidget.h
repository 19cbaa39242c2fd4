#pragma once

#include "formengine/TBlankMark.h"

#include <QPointer>
#include <QWidget>

// The small window that shows a mark while its page is shown: it paints the
// mark on the mark's background colour and reports focus, keys and clicks
// back. A double click counts as two clicks.
class TBlankMarkWidget : public QWidget, public YBlankItemView
{
    Q_OBJECT
public:
    TBlankMarkWidget(TBlankMark& mark, QWidget* parent);
    ~TBlankMarkWidget() override;

    void ItemChanged() override;
    bool ItemHasFocus() const override { return hasFocus(); }
    bool FocusItem() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QPointer<TBlankMark> FMark;
    // The left button went down on the mark and is still held.
    bool FButtonDown = false;
    bool FPointerInside = false;
};
