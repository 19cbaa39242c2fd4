#pragma once

#include "formengine/drawing/TBlankGraphicControl.h"
#include "formengine/drawing/TBlankToolSetups.h"

class TBlankClassRegistry;

// A painted caption, as the test page's labels.
class TTestLabel : public TBlankGraphicControl
{
    Q_OBJECT
public:
    explicit TTestLabel(QObject* parent = nullptr);

    QString Caption;
    TAlignment Alignment = TAlignment::taLeftJustify;
    TBlankFontSetup& Font() { return FFont; }

protected:
    void Draw(TBlankDrawer& drawer) override;

private:
    TBlankFontSetup FFont;
};

// Painted rules: the chosen sides of the item's rectangle.
class TTestLine : public TBlankGraphicControl
{
    Q_OBJECT
public:
    using TBlankGraphicControl::TBlankGraphicControl;

    TRectSides Sides = SideBit(TRectSide::rsBottom);
    TPenKind PenKind = TPenKind::pkSolid;
    int PenWidth = 1;

protected:
    void Draw(TBlankDrawer& drawer) override;
};

// Adds TTestLabel and TTestLine to the registry.
void RegisterTestItemClasses(TBlankClassRegistry& registry);
