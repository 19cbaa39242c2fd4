/*
 * Gives a button look the classic colours by passing the current state to ClassicColors, with the
 * strength of the shading open to change.
 */
#pragma once

#include "ui/controls/TArtButtonLook.h"

class YArtButtonClassicLook : public virtual YArtButtonLook
{
    PURE_INTERFACE("{2FD933F7-B4D4-4597-852D-140E8A0838E5}")
public:
    virtual int GetShadingAmount() = 0;
    virtual void SetShadingAmount(int value) = 0;
};

// The frame is always visible.
class TArtButtonClassicLook : public TArtButtonLook, public virtual YArtButtonClassicLook
{
    PURE_CLASS(TArtButtonClassicLook, TArtButtonLook, YArtButtonClassicLook)
public:
    // The 25 is the initial shading amount, which GetPalette uses as a percentage to darken the
    // base colours.
    TArtButtonClassicLook() : TArtButtonLook(25) {}

    int GetShadingAmount() override { return FShadingAmount; }
    void SetShadingAmount(int value) override { FShadingAmount = value; }

protected:
    TArtButtonPalette BaseColors(const QColor& background, bool& shaded) override
    {
        return ClassicColors(GetState(), background, shaded);
    }
};
