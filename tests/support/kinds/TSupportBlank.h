#pragma once

#include "formengine/TBlank.h"

// The support family's own page, carried as a family carries its pages: the
// layout "layouts/TSupportBlank.json" of its folder, read as
// ":/layouts/TSupportBlank.json", with the one handler it names.
class TSupportBlank : public TBlank
{
    PURE_CLASS(TSupportBlank, TBlank)

protected:
    void AddHandlers(TBlankHandlers& handlers) override;
};
