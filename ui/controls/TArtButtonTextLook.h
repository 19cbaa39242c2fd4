/*
 * Declares a button look whose shading amount can be changed from outside, on top of the shared
 * geometry and painting.
 */
#pragma once

#include "ui/controls/TArtButtonLook.h"

class YArtButtonTextLook : public virtual YArtButtonLook
{
    PURE_INTERFACE("{E60E06C2-5325-4947-B991-141AC7CD6BD4}")
public:
    virtual int GetShadingAmount() = 0;
    virtual void SetShadingAmount(int value) = 0;
};

// Only the caption shows until the mouse is over the button.
class TArtButtonTextLook : public TArtButtonLook, public virtual YArtButtonTextLook
{
    PURE_CLASS(TArtButtonTextLook, TArtButtonLook, YArtButtonTextLook)
public:
    TArtButtonTextLook() : TArtButtonLook(10) {}

    int GetShadingAmount() override { return FShadingAmount; }
    // TArtButtonPixmaps does not key its pixmaps on this value, so clear them after a change.
    void SetShadingAmount(int value) override { FShadingAmount = value; }

protected:
    TArtButtonPalette BaseColors(const QColor& background, bool& shaded) override;
};
