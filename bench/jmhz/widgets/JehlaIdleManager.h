#pragma once

#include "jmhz/JehlaCreator.h"

// A report's manager that keeps and shows nothing: the benchmarks measure
// only what the windows and rows made for it do.
class TIdleManager : public TPureObject, public virtual YJehlaManager
{
    PURE_CLASS(TIdleManager, TPureObject, YJehlaManager)
public:
    void Store() override {}
    void ShowPreview() override {}
};
