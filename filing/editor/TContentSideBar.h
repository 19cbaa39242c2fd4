#pragma once

#include "filing/document/TLocation.h"
#include "ui/windows/TSideBar.h"

#include <functional>

class QMenu;
class TContentFrame;
class TDocument;
class TKindTools;

// The side bar of the document's contents beside the page. The kind's
// contents tools fill its pop-up menu; the tree is usable only while the bar
// is open.
class TContentSideBar : public TSideBar
{
    Q_OBJECT
public:
    explicit TContentSideBar(QWidget* parent);
    ~TContentSideBar() override;

    void Attach(TDocument* document, TKindTools* tools);
    void Detach();
    void ShowLocation(YLocation* location);
    YLocation* Location() const;
    void FocusTree();

    TContentFrame& Frame() const { return *FFrame; }
    QMenu& PopupMenu() const { return *FPopupMenu; }

    std::function<void(TContentSideBar* sender)> OnLocationChange;
    std::function<void(TContentSideBar* sender, bool focusFirst)> OnGoToPage;

protected:
    void ExpandedChanging(bool newState) override;

private:
    TContentFrame* FFrame;
    QMenu* FPopupMenu;
    TKindTools* FTools = nullptr;
};
