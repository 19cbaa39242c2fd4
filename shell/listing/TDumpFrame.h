#pragma once

#include "shell/listing/ListingRules.h"
#include "shell/listing/TDump.h"
#include "shell/listing/TListingState.h"
#include "ui/controls/TArtButtonPixmaps.h"
#include "ui/windows/TBaseFrame.h"

#include <QEvent>
#include <QFont>

class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;
class TArtButtonClassicLook;
class TArtPopupMenu;
class TDumpButtonBar;
class TDumpEmptyPanel;
class TDumpListModel;
class TDumpListView;
class TMenuMapper;

// The right-hand part of the main window: the rows of one listing model,
// one line per filing with two in-cell buttons, headings, marks with the bar
// of their common commands, further pages loaded at either end of the
// scrolling, and the empty panel when the model has no rows.
class TDumpFrame : public TBaseFrame
{
    Q_OBJECT
    PURE_CLASS(TDumpFrame, TBaseFrame)
public:
    // Posted to the frame to load a further page; the direction rides along.
    static constexpr QEvent::Type LoadPageEvent = QEvent::Type(QEvent::User + 1038);
    static constexpr int HoverSuppressionSteps = 3;
    static constexpr int Margin = 12;
    static constexpr int TextMargin = 8;

    explicit TDumpFrame(QObject* owner);
    ~TDumpFrame() override;

    // Shows the model's rows; the same listing as shown keeps its place and
    // is fetched again around the row at the top. The transaction is the
    // caller's and is never committed here.
    void ShowDump(YDump* dump, YDbaseTransaction* transaction);
    void Reload(const TListingState& state);
    TListingState SaveListingState(bool keepMarks);
    void ExecuteCommand(QObject* sender, YUserCommand* command) override;

    void ClearMarks();
    // The commands of the context menu of a row; empty for a heading.
    PureRef<YImmutableUserCommandList> ContextCommands(int row);
    // Whether the heading of the row is painted: the bar covers the first.
    bool IsHeadingDrawn(int row) const;
    // The rows of a page, by the list's height and the largest work area.
    int RowsInView() const;
    int PageRows() const;

    TDumpListView* GetListing() const { return Listing; }
    TDumpListModel* GetModel() const { return FModel; }
    TDumpButtonBar* GetButtonBar() const { return FButtonBar; }
    TDumpEmptyPanel* GetEmptyPanel() const { return FEmptyPanel; }
    YDump* GetDump() const { return FDump.get(); }
    // The hovered row; -1 for none.
    int FocusedRow() const;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TDumpListView;

    void ArrangeColumns();
    TColumnNeeds ColumnNeeds() const;
    void SetFocusedRow(int row);
    // The item row under a point of the list's viewport; -1 on a heading,
    // outside the rows or outside the columns.
    int ItemRowAt(const QPoint& point) const;
    // Every change of marks runs inside one; the outermost end hands the
    // marked items to the bar, at once or after its delay.
    void BeginMarks();
    void EndMarks(bool delayed);
    void ChangeMarks(const std::vector<bool>& marks, bool delayed);
    void ToggleMark(int row, bool delayed);
    void RunFirstCommand(int row, std::uint8_t kind);
    void LoadPage(TDumpDirection direction);
    void ListingScrolled();
    void MoveFocus(int step, bool extendMarks);
    void ScrollByPage(int step);
    void RunDeleteCommand();
    void ShowContextMenu(const QPoint& point);
    void ButtonClick(int row, int column, const QRect& buttonRect);
    PureRef<YUserCommand> ButtonCommand(int row, int column) const;

    // The list's events, handed over by the list; true when handled.
    void ListingMouseMove(QMouseEvent* event);
    void ListingMousePress(QMouseEvent* event, bool onCheckBox);
    void ListingMouseRelease(QMouseEvent* event);
    bool ListingDoubleClick(QMouseEvent* event, bool onCheckBox);
    void ListingMouseLeave();
    bool ListingWheel();
    void ListingWheeled(const QPoint& point);
    bool ListingKeyPress(QKeyEvent* event);
    void ListingKeyRelease(QKeyEvent* event);
    void ListingTabEntered();

    TDumpListView* Listing;
    // The command of the cell whose button the listing asked for last: it
    // paints the button right after asking, in every button cell it paints.
    struct TQueriedButton
    {
        int Row = -1;
        int Column = -1;
        PureRef<YUserCommand> Command;
    };
    TQueriedButton FQueriedButton;
    // One look paints every in-cell button; its font follows the listing's.
    PureRef<TArtButtonClassicLook> FButtonLook;
    QFont FButtonLookBaseFont;
    TArtButtonPixmaps FButtonPixmaps;
    PureRef<YDump> FDump;
    int FUpdateCount = 0;
    bool FDelayedUpdate = true;
    int FHoverSuppression = 0;
    int FPressedRow = -1;
    int FDragAnchor = -1;
    int FKeyAnchor = -1;
    TDumpButtonBar* FButtonBar;
    TArtPopupMenu* FPopupMenu;
    TMenuMapper* FMenuMapper;
    TDumpEmptyPanel* FEmptyPanel;
    TDumpListModel* FModel;
};
