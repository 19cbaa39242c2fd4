#pragma once

#include "formengine/drawing/TBlankToolSetups.h"
#include "formengine/tables/TBlankNotifyCollection.h"
#include "formengine/tables/TBlankPenSetup.h"

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>

class TBlankItem;

// One cell of a drawn table row. Each value has a Default flag: while it is
// set, the table takes the value from the pattern row's cell of the same
// index. Setting a value (or changing a pen or brush) clears its flag;
// setting a flag resets the value to its state at creation.
class TBlankTableCell : public QObject
{
    Q_OBJECT
public:
    static constexpr int CreationWidth = 50;

    TBlankTableCell();

    int Width() const { return FWidth; }
    void SetWidth(int value);
    bool DefaultWidth() const { return FDefaultWidth; }
    void SetDefaultWidth(bool value);
    // The vertical grid line at the cell's right edge.
    TBlankPenSetup& GridVert() { return FGridVert; }
    const TBlankPenSetup& GridVert() const { return FGridVert; }
    bool DefaultGridVert() const { return FDefaultGridVert; }
    void SetDefaultGridVert(bool value);
    // The cell runs over the grid line at its right.
    bool MergeHorz() const { return FMergeHorz; }
    void SetMergeHorz(bool value);
    bool DefaultMergeHorz() const { return FDefaultMergeHorz; }
    void SetDefaultMergeHorz(bool value);
    // The cell runs over the grid line below it.
    bool MergeVert() const { return FMergeVert; }
    void SetMergeVert(bool value);
    bool DefaultMergeVert() const { return FDefaultMergeVert; }
    void SetDefaultMergeVert(bool value);
    TBlankBrushSetup& Background() { return FBackground; }
    const TBlankBrushSetup& Background() const { return FBackground; }
    bool DefaultBackground() const { return FDefaultBackground; }
    void SetDefaultBackground(bool value);
    TBlankPenSetup& BoundaryPen() { return FBoundaryPen; }
    const TBlankPenSetup& BoundaryPen() const { return FBoundaryPen; }
    bool DefaultBoundaryPen() const { return FDefaultBoundaryPen; }
    void SetDefaultBoundaryPen(bool value);
    TRectSides BoundarySides() const { return FBoundarySides; }
    void SetBoundarySides(TRectSides value);
    bool DefaultBoundarySides() const { return FDefaultBoundarySides; }
    void SetDefaultBoundarySides(bool value);
    // The cell belongs to its control's field area: it takes the control's
    // colour, counts for the selection border and passes clicks on.
    bool Bordered() const { return FBordered; }
    void SetBordered(bool value);
    bool DefaultBordered() const { return FDefaultBordered; }
    void SetDefaultBordered(bool value);
    // The field placed on the cell; forgotten when the field goes.
    TBlankItem* FocusControl() const;
    // Without a cast: a table asks it of every cell for every state report.
    bool IsFocusControl(const QObject* control) const { return control && FFocusControl.data() == control; }
    void SetFocusControl(TBlankItem* value);
    // Counts the focus controls set on any cell: a table's index of its
    // cells by focus control holds while the count stays.
    static std::uint64_t FocusControlChanges();

    // After every change; set by the collection that holds the cell.
    std::function<void()> OnChanged;

private:
    void Changed() const;
    // A change of a setup clears its flag, unless the flag is resetting it.
    void WatchSetup(TBlankDrawerToolSetup& setup, bool& flag);

    int FWidth = CreationWidth;
    bool FDefaultWidth = true;
    TBlankPenSetup FGridVert{TBlankPenSetup::DefaultPen()};
    bool FDefaultGridVert = true;
    bool FMergeHorz = false;
    bool FDefaultMergeHorz = true;
    bool FMergeVert = false;
    bool FDefaultMergeVert = true;
    TBlankBrushSetup FBackground;
    bool FDefaultBackground = true;
    TBlankPenSetup FBoundaryPen{TBlankPenSetup::DefaultPen()};
    bool FDefaultBoundaryPen = true;
    TRectSides FBoundarySides = 0;
    bool FDefaultBoundarySides = true;
    bool FBordered = false;
    bool FDefaultBordered = true;
    QPointer<QObject> FFocusControl;
    bool FResetting = false;
};

using TBlankTableCellClct = TBlankNotifyCollection<TBlankTableCell>;
