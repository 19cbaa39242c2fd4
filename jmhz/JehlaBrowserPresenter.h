#pragma once

#include "foundation/object/TPureObject.h"
#include "jmhz/Jehla.h"

#include <QString>

// The frame a presenter shows its page in; the browser frame implements it.
class YJehlaBrowserView
{
public:
    virtual void ShowPage() = 0;

protected:
    ~YJehlaBrowserView() = default;
};

class YJehlaBrowserPresenter : public virtual YPureObject
{
    PURE_INTERFACE("{1ED595D8-3C65-4F0C-8A74-75E2D3BC6F1F}")
public:
    // Nil detaches; a frame is asked at once to show the page.
    virtual void Attach(YJehlaBrowserView* frame) = 0;
    virtual QString GetCaption() = 0;
    // Builds the page anew: ".html" a page, ".xml" the authority's or the
    // program's raw XML, which is shown as text.
    virtual void GetPage(TJehlaBrowserPage& page) = 0;
};

// What every presenter does with its frame.
class TJehlaBrowserPresenter : public TPureObject, public virtual YJehlaBrowserPresenter
{
    PURE_CLASS(TJehlaBrowserPresenter, TPureObject, YJehlaBrowserPresenter)
public:
    void Attach(YJehlaBrowserView* frame) override
    {
        FFrame = frame;
        if (FFrame)
            FFrame->ShowPage();
    }

private:
    YJehlaBrowserView* FFrame = nullptr;
};
