#pragma once

#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankItem.h"
#include "formengine/drawing/BlankDrawingMisc.h"

#include <QPoint>

// A drawn, windowless item of a page (labels, rectangles, lines, tables,
// images): no widget of its own; its container paints it through a drawer.
class TBlankGraphicControl : public TBlankItem, public IBlankPrintable, public IBlankGrouped
{
    Q_OBJECT
public:
    explicit TBlankGraphicControl(QObject* parent = nullptr) : TBlankItem(parent) {}

    QString GetGroup() const override { return FGroup; }
    void SetGroup(const QString& value) { FGroup = value; }

    // Draws when visible.
    void PrintTo(TBlankDrawer& drawer) override;
    // A mouse press at point (the item's coordinates) that the item takes;
    // false passes it on to what lies below.
    virtual bool MousePressed(const QPoint&, Qt::MouseButton) { return false; }

protected:
    // Draws the item at the drawer's origin.
    virtual void Draw(TBlankDrawer& drawer) = 0;

private:
    QString FGroup;
};

// A drawn frame that form controls sit in: it colours itself after their
// state and passes clicks on to them.
class TBlankShape : public TBlankGraphicControl
{
    Q_OBJECT
public:
    using TBlankGraphicControl::TBlankGraphicControl;

    // state: bit 0 selected, bit 1 focused.
    virtual void ControlStateChanged(TBlankItem* control, QObject* cell, bool refresh, std::uint8_t state, bool visible,
                                     TColor color);
    // The control a click at the point (the shape's coordinates) goes to; nil for none.
    virtual TBlankItem* ControlAt(const QPoint& point) = 0;
    // Focuses the control at the point.
    bool MousePressed(const QPoint& point, Qt::MouseButton button) override;
};
