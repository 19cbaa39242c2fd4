#pragma once

#include "formengine/drawing/TBlankBorder.h"
#include "formengine/drawing/TBlankGraphicControl.h"
#include "formengine/drawing/TBlankToolSetups.h"
#include "formengine/tables/TBlankPenSetup.h"

#include <QPointer>
#include <cstdint>

// The small drawn box a field sits in: it takes the field's colour, shows
// and hides with it, draws the selection border one pixel inside its edges
// and passes clicks on to the field.
class TBlankSimpleShape : public TBlankShape
{
    Q_OBJECT
public:
    explicit TBlankSimpleShape(QObject* parent = nullptr);
    ~TBlankSimpleShape() override;

    TBlankPenSetup& Pen() { return FPen; }
    TBlankBrushSetup& Brush() { return FBrush; }
    // Set by the field when it reports its state.
    TBlankItem* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TBlankItem* value) { FFocusControl = value; }
    bool ClickPassing() const { return FClickPassing; }
    void SetClickPassing(bool value) { FClickPassing = value; }
    TBlankBorder* SelectionBorder() const { return FBorder; }

    // The field's colour and visibility become the shape's.
    void ControlStateChanged(TBlankItem* control, QObject* cell, bool refresh, std::uint8_t state, bool visible,
                             TColor color) override;
    TBlankItem* ControlAt(const QPoint& point) override;
    // Focuses the field with any button; without one, the left button
    // focuses the container.
    bool MouseDown(const QPoint& point, Qt::MouseButton button) override;
    void MouseClick(const QPoint& point) override;

protected:
    // The selection border's kind; it is put on the shape's parent.
    virtual TBlankBorder* CreateBorder(TBlankItem* parent) = 0;

private:
    void UpdateBorder();

    TBlankPenSetup FPen{TBlankPenSetup::DefaultPen()};
    TBlankBrushSetup FBrush;
    QPointer<TBlankItem> FFocusControl;
    bool FClickPassing = true;
    QPointer<TBlankBorder> FBorder;
    std::uint8_t FState = 0;
    bool FDestroying = false;
};

// A drawn rectangle: its fill and the chosen sides.
class TBlankRectangle : public TBlankSimpleShape
{
    Q_OBJECT
public:
    explicit TBlankRectangle(QObject* parent = nullptr);

    TRectSides VisibleSides() const { return FVisibleSides; }
    void SetVisibleSides(TRectSides value);

protected:
    TBlankBorder* CreateBorder(TBlankItem* parent) override;
    void Draw(TBlankDrawer& drawer) override;

private:
    TRectSides FVisibleSides = AllSides;
};
