#pragma once

#include "ui/windows/TAlignLayout.h"

#include <QFrame>
#include <QPoint>
#include <QString>
#include <functional>

class TActiveImage;
class TAngleLabel;
class TBox;
class TPerfectPanel;
class YSideBarHost;

enum TSideBarSizeKind { skCollapsed, skMinExpanded, skDefaultExpanded, skMinimum, skMaxAvailable };

// Whether the style draws the modern look rather than the classic one.
bool ThemesActive();
// The look of a bar's band box for the present style.
void StyleBandBox(TBox* box);
// The look of a panel holding a box that holds a toolbar; the panel then
// docks at the top, as high as its toolbar needs.
void StyleToolPanel(QWidget* panel);

// A frame docked to one side of its parent that collapses to a band with its
// title or expands to show its main panel. Clicking the title toggles it,
// dragging the band resizes it and snaps it shut near the band; two bars on
// opposite sides share the free space, and the enclosing YSideBarHost keeps
// its reserved room. A bar starts collapsed.
class TSideBar : public QFrame
{
    Q_OBJECT
public:
    // Docks the bar to align (alLeft, alRight, alTop or alBottom) in parent.
    TSideBar(QWidget* parent, TAlign align);
    ~TSideBar() override;

    TAlign Align() const { return FAlign; }
    bool IsHorizontal() const;
    bool IsExpanded() const;
    int CurrentSize() const;
    virtual int GetSize(TSideBarSizeKind kind) const;
    // The room the bar may take: the parent's length less the docked
    // neighbours (bars of this orientation at their minimum when asked) and
    // the host's reserved size.
    int MaxAvailable(bool countBarsAtMinimum) const;
    void SetSize(int value);
    void SetExpanded(bool state);
    void ToggleExpanded();
    // -1 for the default expanded size; applied at once when expanded,
    // otherwise kept for the next expansion.
    void SetExpandedSize(int size);
    void SetCollapsedHint(const QString& text);
    int RememberedSize() const { return FRememberedSize; }
    int DragState() const { return FDragState; }
    TSideBar* FindPartnerBar() const;

    // Dragging the band; positions are on the screen.
    void ResizeMouseDown(QPoint globalPos);
    void ResizeMouseMove(QPoint globalPos);
    void ResizeMouseUp();
    void ResizeClick();

    TPerfectPanel* BandPanel() const { return FBandPanel; }
    TBox* BandBox() const { return FBandBox; }
    TActiveImage* SizingHandle() const { return FSizingHandle; }
    TBox* TitleBox() const { return FTitleBox; }
    TAngleLabel* TitleCaption() const { return FTitleCaption; }
    TActiveImage* ResizeArrow() const { return FResizeArrow; }
    TPerfectPanel* MainPanel() const { return FMainPanel; }

    std::function<void(QObject* sender)> OnExpandedChanging;
    std::function<void(QObject* sender)> OnExpandedChanged;

    static constexpr int BandThickness = 27;
    static constexpr int SnapDistance = 25;

protected:
    virtual void UpdateTheme();
    virtual void ExpandedChanging(bool newState);
    virtual void ExpandedChanged();

    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateBand();
    void ArrangeBand();
    void UpdateArrow();
    void UpdateHint();
    void TitleBoxMouseEnter();
    void TitleBoxMouseExit();
    void RelayoutParent();
    bool IsDragSource(QObject* object) const;
    YSideBarHost* Host() const;

    const TAlign FAlign;
    TPerfectPanel* FBandPanel = nullptr;
    TBox* FBandBox = nullptr;
    TActiveImage* FSizingHandle = nullptr;
    TBox* FTitleBox = nullptr;
    TAngleLabel* FTitleCaption = nullptr;
    TActiveImage* FResizeArrow = nullptr;
    TPerfectPanel* FMainPanel = nullptr;

    int FMinExpandedSize = 100;
    int FDefaultExpandedSize = 200;
    QString FCollapsedHint;
    int FDragState = 0;
    int FRememberedSize = -1;
    bool FLastExpanded = false;
    int FDragStartSize = 0;
    QPoint FDragStartPos;
    bool FCursorOverridden = false;
    QPoint FTitleShift;
};
