#pragma once

#include "foundation/object/TPureObject.h"
#include "ui/controls/ArtControlsMisc.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// Paints a push button of the program's own look into a rectangle of any
// canvas, so that real buttons, buttons inside list cells and toolbar buttons
// look the same. A look is a shared value: whoever paints sets it up first.
class YArtButtonLook : public virtual YPureObject
{
    PURE_INTERFACE("{3407EDDE-379E-4C72-A886-0BE00ED950F9}")
public:
    virtual QString GetCaption() = 0;
    virtual void SetCaption(const QString& value) = 0;
    // The look keeps its own font; the setter copies the attributes.
    virtual const QFont& GetFont() = 0;
    virtual void SetFont(const QFont& value) = 0;
    // The colour the caption is written in when the button is enabled.
    virtual QColor GetFontColor() = 0;
    virtual void SetFontColor(const QColor& value) = 0;
    virtual TButtonState GetState() = 0;
    virtual void SetState(TButtonState value) = 0;
    // The background under the button; an invalid colour stands for the
    // canvas pixel at the top-left corner of the bounds.
    virtual QColor GetColor() = 0;
    virtual void SetColor(const QColor& value) = 0;
    // A button that opens a menu is drawn flat while pressed.
    virtual bool GetHasMenu() = 0;
    virtual void SetHasMenu(bool value) = 0;
    virtual bool GetDropArrow() = 0;
    virtual void SetDropArrow(bool value) = 0;
    virtual int GetLeft() = 0;
    virtual void SetLeft(int value) = 0;
    virtual int GetRight() = 0;
    virtual void SetRight(int value) = 0;
    virtual int GetTop() = 0;
    virtual void SetTop(int value) = 0;
    virtual int GetBottom() = 0;
    virtual void SetBottom(int value) = 0;
    virtual void SetBounds(const QRect& rect) = 0;
    virtual void Paint(QPainter* canvas) = 0;
    // Caption width in the look's font, plus the room of the drop arrow.
    virtual int GetContentWidth() = 0;
};

// Darkens each channel by percent × 2.55 (a negative percentage lightens).
QColor DarkenColor(const QColor& color, double percent);
// Lightens each channel by percent × 2.55 (a negative percentage darkens).
QColor LightenColor(const QColor& color, double percent);

// The six colours one paint of a button uses.
struct TArtButtonPalette
{
    QColor Frame;
    QColor Upper;
    QColor Band;
    QColor Lower;
    QColor Corners;
    QColor Text;
};

// Geometry and painting shared by the looks; a look only chooses its colours.
class TArtButtonLook : public TPureObject, public virtual YArtButtonLook
{
    PURE_CLASS(TArtButtonLook, TPureObject, YArtButtonLook)
public:
    explicit TArtButtonLook(int shadingAmount);

    QString GetCaption() override { return FCaption; }
    void SetCaption(const QString& value) override { FCaption = value; }
    const QFont& GetFont() override { return FFont; }
    void SetFont(const QFont& value) override { FFont = value; }
    QColor GetFontColor() override { return FFontColor; }
    void SetFontColor(const QColor& value) override { FFontColor = value; }
    TButtonState GetState() override { return FState; }
    void SetState(TButtonState value) override { FState = value; }
    QColor GetColor() override { return FColor; }
    void SetColor(const QColor& value) override { FColor = value; }
    bool GetHasMenu() override { return FHasMenu; }
    void SetHasMenu(bool value) override { FHasMenu = value; }
    bool GetDropArrow() override { return FDropArrow; }
    void SetDropArrow(bool value) override { FDropArrow = value; }
    int GetLeft() override { return FLeft; }
    void SetLeft(int value) override { FLeft = value; }
    int GetRight() override { return FRight; }
    void SetRight(int value) override { FRight = value; }
    int GetTop() override { return FTop; }
    void SetTop(int value) override { FTop = value; }
    int GetBottom() override { return FBottom; }
    void SetBottom(int value) override { FBottom = value; }
    void SetBounds(const QRect& rect) override;
    void Paint(QPainter* canvas) override;
    int GetContentWidth() override;

    // The colours of the current state over background.
    TArtButtonPalette GetPalette(const QColor& background);
    // The colour the look is painted over: its own colour, else what the
    // canvas holds at the look's corner, else the canvas's background.
    QColor BackgroundOf(QPainter* canvas) const;

    QString GetDescription() override;

protected:
    // Base colours of the current state; shaded says whether the shading
    // amount darkens them.
    virtual TArtButtonPalette BaseColors(const QColor& background, bool& shaded) = 0;
    // The classic rows of the palette table, which both looks share.
    TArtButtonPalette ClassicColors(TButtonState state, const QColor& background, bool& shaded);

    int FShadingAmount;

private:
    QString FCaption = QStringLiteral("Button");
    QFont FFont;
    QColor FFontColor = Qt::black;
    TButtonState FState = bsNormal;
    QColor FColor;
    bool FHasMenu = false;
    bool FDropArrow = false;
    int FLeft = 0;
    int FTop = 0;
    int FRight = 50;
    int FBottom = 20;
};
