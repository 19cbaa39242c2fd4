#pragma once

#include "formengine/TBlankButton.h"
#include "formengine/TBlankControlList.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/TBlankSection.h"
#include "formengine/tables/TBlankTable.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class TBlankDynamicTable;

// One shown or hidden line of a dynamic table: the controls the page built
// for its cells, the frame section around its row and its menu button.
class TBlankTableLine final : public YBlankItemWatcher
{
public:
    explicit TBlankTableLine(int index) : Index(index) {}

    // A control freed by the page leaves its line.
    void WatchedItemDestroyed(TBlankItem* item) override { Controls.Remove(item); }

    const int Index;
    // In cell order; the list does not own them.
    TBlankControlList Controls;
    QPointer<TBlankSection> Section;
    QPointer<TBlankButton> MenuButton;
};

// A cell's place in the parent's coordinates.
struct TPlace
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// (table, row, cell, line, place): the page creates the control of the cell.
using TBuildCellEvent =
    std::function<void(TBlankDynamicTable*, TBlankTableRow*, TBlankTableCell*, TBlankTableLine*, const TPlace&)>;
// (table, distance): the table's height changed.
using TAdjustHeightEvent = std::function<void(TBlankDynamicTable*, int)>;
// (table, editable): the page switched edit mode.
using TEditableChangedEvent = std::function<void(TBlankDynamicTable*, bool)>;

// A drawn table whose body rows are lines that come and go: the page shows
// as many lines as its data has, up to the body rows of the layout, and the
// table shrinks or grows to fit, moving the page's footer with it. The page
// builds each line's controls (OnBuildCell) and loads and saves them with
// the line's own XML element.
class TBlankDynamicTable : public TBlankTable
{
    Q_OBJECT
public:
    explicit TBlankDynamicTable(QObject* parent = nullptr);
    ~TBlankDynamicTable() override;

    // The first rows are header rows, always shown.
    int HeaderRowsCount() const { return FHeaderRowsCount; }
    void SetHeaderRowsCount(int value);
    // The group of the page's controls that move with the table's bottom edge.
    QString MovingGroup() const { return FMovingGroup; }
    void SetMovingGroup(const QString& value) { FMovingGroup = value; }
    // The position in the parent's tab order of the first line's controls
    // while the table has no line yet.
    int LinesTabOrder() const { return FLinesTabOrder; }
    void SetLinesTabOrder(int value);
    // Without it, lines get no menu button.
    TBlankPopupMenu* LineBtnMenu() const { return FLineBtnMenu; }
    void SetLineBtnMenu(TBlankPopupMenu* value);
    int LineBtnWidth() const { return FLineBtnWidth; }
    void SetLineBtnWidth(int value);
    int LineBtnHeight() const { return FLineBtnHeight; }
    void SetLineBtnHeight(int value);
    int LineBtnDistance() const { return FLineBtnDistance; }
    void SetLineBtnDistance(int value);

    TBuildCellEvent OnBuildCell;
    TAdjustHeightEvent OnAdjustHeight;
    TEditableChangedEvent OnEditableChanged;
    TNotifyEvent OnInsertKey;
    TNotifyEvent OnDeleteKey;

    // The lines shown: line i of the data is Lines()[i].
    const QList<TBlankTableLine*>& Lines() const { return FLines; }
    int GetLineCount() const { return static_cast<int>(FLines.size()); }
    // Shows count lines, building the missing ones; no more than the body rows.
    void SetLineCount(int count);
    int GetBodyRowCount() const;
    bool Editable() const { return FEditable; }

    void ControlStateChanged(TBlankItem* control, QObject* cell, bool refresh, std::uint8_t state, bool visible,
                             TColor color) override;
    void EditModeChanged(bool on) override;

protected:
    void Changed() override;
    void LayoutLoaded() override;

private:
    // Frees every line and builds the current count anew.
    void Rebuild();
    // Its controls take the tab positions from nextTabOrder on.
    void BuildLine(int index, int row, int top, int& nextTabOrder);
    void FreeLines();
    // The parent's windowed children that follow the lines in tab order.
    QList<TBlankItem*> Followers() const;
    void PlaceFollowers(const QList<TBlankItem*>& followers);
    void AdjustHeight();
    TBlankButton* BuildMenuButton(TBlankSection* section, int top, int height);
    void LineButtonKey(int key);

    int FHeaderRowsCount = 0;
    QString FMovingGroup;
    int FLinesTabOrder = 0;
    QPointer<TBlankPopupMenu> FLineBtnMenu;
    int FLineBtnWidth = 21;
    int FLineBtnHeight = 19;
    int FLineBtnDistance = 4;
    std::vector<std::unique_ptr<TBlankTableLine>> FBuiltLines;
    QList<TBlankTableLine*> FLines;
    bool FEditable = true;
    // While lines change no rebuild runs; while a cell is built no state
    // report is taken.
    int FUpdateCount = 0;
    int FBuildCount = 0;
};
