/*
 * Shows the rows of a dump in a list view and turns mouse and key input on them into marks and
 * commands. ShowDump fetches rows and passes them to Reload, which refills the model and then puts
 * back marks, focused row and scroll position from a saved TListingState. Reaching either end of
 * the scrolling posts an event that fetches a further page and goes through Reload again. Changes
 * of marks run between BeginMarks and EndMarks, and the outermost end gives the marked items to
 * the button bar. The list's current index serves as the focused row for both pointer and
 * keyboard.
 */
#include "shell/listing/TDumpFrame.h"

#include "database/TDbase.h"
#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"
#include "shell/listing/ListingRules.h"
#include "shell/listing/TDumpEmptyPanel.h"
#include "shell/listing/TDumpListModel.h"
#include "shell/listing/TDumpListView.h"
#include "ui/commands/TArtPopupMenu.h"
#include "ui/commands/TMenuMapper.h"
#include "ui/controls/TArtButtonClassicLook.h"
#include "ui/listing/TDumpButtonBar.h"
#include "ui/theme/TAppVisage.h"
#include "ui/windows/TBaseForm.h"
#include "ui/controls/WaitCursor.h"

#include <QApplication>
#include <QCursor>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <utility>

namespace {

const QColor FrameColor(0x66, 0x66, 0x66);
constexpr int BarHeight = 34;
constexpr int ButtonFontHeight = -11;

// A further page towards an end, posted so that it loads after the scroll.
class TLoadPageEvent : public QEvent
{
public:
    explicit TLoadPageEvent(TDumpDirection direction) : QEvent(TDumpFrame::LoadPageEvent), Direction(direction) {}
    const TDumpDirection Direction;
};

// Takes the tallest of the screens, so a page sized by it still fills the list after the window
// moves to another screen. Without screens the result is 0, and PageRows falls back on the list's
// own height.
int LargestWorkAreaHeight()
{
    int height = 0;
    for (const QScreen* screen : QGuiApplication::screens())
        height = std::max(height, screen->availableGeometry().height());
    return height;
}

} // namespace

TDumpFrame::TDumpFrame(QObject* owner)
    : TBaseFrame(owner), FButtonBar(nullptr), FPopupMenu(nullptr), FMenuMapper(nullptr), FEmptyPanel(nullptr),
      FModel(new TDumpListModel(this))
{
    setObjectName(QStringLiteral("DumpFrame"));
    // Qt holds back the resize event of a widget that is not visible until it is about to be
    // shown, so resizeEvent does not meet the child widgets before they are created below.
    resize(494, 244);
    // The visage is looked up at each call instead of being captured, so the model scales by the
    // one in force at that time. Without a visage the height stays unscaled.
    FModel->FontScale = [](int height) {
        const PureRef<YAppVisage>& visage = ApplicationVisage();
        return visage ? visage->ScaleFontHeight(height) : height;
    };
    // The model has already changed the mark in setData, so this empty pair of BeginMarks and
    // EndMarks just hands the new selection to the bar, after its delay.
    FModel->OnCheckToggled = [this](int) {
        FHoverSuppression = HoverSuppressionSteps;
        BeginMarks();
        EndMarks(true);
    };
    Listing = new TDumpListView(this, FModel);
    Listing->setObjectName(QStringLiteral("Listing"));
    Listing->OnButtonInfo = [this](TArtVirtualStringTree* sender, const QModelIndex& node, int column, bool& hasButton,
                                   QRect& rect) {
        // Remembers the command for OnButtonPaint, so it need not be looked up twice for one cell.
        // A cell without a command has no button.
        FQueriedButton = {node.row(), column, ButtonCommand(node.row(), column)};
        hasButton = FQueriedButton.Command != nullptr;
        if (!hasButton)
            return;
        // A button in a state other than normal is one pixel taller at both top and bottom: a cell
        // 30 pixels high gives 30 - 2 * 4 = 22 normally and 30 - 2 * 3 = 24 otherwise.
        const int inset = sender->ButtonStateOf(node, column) == bsNormal ? 4 : 3;
        const bool lastColumn = column == lcOptionsButton;
        rect.adjust(4, inset, lastColumn ? 0 : -4, -inset);
    };
    Listing->OnButtonPaint = [this](TArtVirtualStringTree*, const QModelIndex& node, int column, TButtonState state,
                                    const QRect& rect, QPainter* canvas) {
        // Taking the remembered command also empties the slot, so it serves one paint at most. If
        // the cell differs from the one asked about, the command is looked up again.
        const TQueriedButton queried = std::exchange(FQueriedButton, {});
        const PureRef<YUserCommand> command = queried.Row == node.row() && queried.Column == column
                                                  ? queried.Command
                                                  : ButtonCommand(node.row(), column);
        if (!command)
            return;
        // A changed listing font calls for a new look, and the pixmaps are cleared with it because
        // they were painted in the old font.
        if (!FButtonLook || !(FButtonLookBaseFont == Listing->font())) {
            FButtonLookBaseFont = Listing->font();
            QFont font = FButtonLookBaseFont;
            TAppVisage::SetFontHeight(font, ButtonFontHeight);
            FButtonLook = PureNew<TArtButtonClassicLook>();
            FButtonLook->SetFont(font);
            FButtonPixmaps.Clear();
        }
        FButtonLook->SetCaption(command->GetCaption());
        // The arrow follows the same test as ButtonClick, which opens a menu for a command with
        // subcommands and runs one without.
        FButtonLook->SetDropArrow(command->GetSubCommands()->GetCount() > 0);
        FButtonLook->SetState(state);
        FButtonLook->SetBounds(rect);
        FButtonPixmaps.Paint(*FButtonLook, canvas);
    };
    Listing->OnButtonClick = [this](TArtVirtualStringTree*, const QModelIndex& node, int column, const QRect& rect) {
        ButtonClick(node.row(), column, rect);
    };
    connect(Listing->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ListingScrolled(); });

    FPopupMenu = new TArtPopupMenu(this);
    FMenuMapper = new TMenuMapper(this);
    FMenuMapper->OnCommand = [this](QObject* sender, YUserCommand* command) { ExecuteCommand(sender, command); };
    FButtonBar = new TDumpButtonBar(this);
    // IsHeadingDrawn depends on whether the bar is visible, so a change of the bar needs the rows
    // painted again.
    FButtonBar->OnChanged = [this](QObject*) { Listing->viewport()->update(); };
    FButtonBar->OnCloseClick = [this](QObject*) { ClearMarks(); };
    FButtonBar->OnCommand = [this](QObject* sender, YUserCommand* command) { ExecuteCommand(sender, command); };
    FEmptyPanel = new TDumpEmptyPanel(this);
    // The order of these calls sets the stacking: the bar ends up above the listing, and the empty
    // panel above both.
    Listing->raise();
    FButtonBar->raise();
    FEmptyPanel->raise();

    QPalette colors = palette();
    colors.setColor(QPalette::Window, FrameColor);
    setPalette(colors);
}

// Defaulted here because the header merely forward-declares TArtButtonClassicLook, which
// FButtonLook refers to.
TDumpFrame::~TDumpFrame() = default;

// The extra row stands for one cut off at the edge. With rows of 30 pixels and a list 244 high,
// 244 / 30 + 1 gives 9.
int TDumpFrame::RowsInView() const
{
    return Listing->height() / ItemRowHeight + 1;
}

// With 9 rows in view, a work area 1040 high and rows of 30 pixels, this is the larger of 18 and
// 34 + 2, so 36 rows.
int TDumpFrame::PageRows() const
{
    return std::max(2 * RowsInView(), LargestWorkAreaHeight() / ItemRowHeight + 2);
}

// For the same listing the present FDump is kept and refetched, and the passed object is dropped;
// Reload runs just when the fetch reports a change, and then the marks are lost because they are
// not saved. Another listing replaces FDump and starts at the top. A null dump leaves the frame as
// it is.
void TDumpFrame::ShowDump(YDump* dump, YDbaseTransaction* transaction)
{
    if (!dump)
        return;
    const int page = PageRows();
    if (FDump && dump->IsSameAs(FDump.get())) {
        const TListingState state = SaveListingState(false);
        // With pages of 36 rows and 9 in view this asks for 2 * 36 - 9 = 63 rows around the top
        // one. An empty dump has no row to centre on and loads its first page instead.
        const bool changed = FDump->GetCount() > 0
                                 ? FDump->ReloadAround(state.TopItem.get(), 2 * page - RowsInView(), transaction, page)
                                 : FDump->Load(page, transaction);
        if (changed)
            Reload(state);
        return;
    }
    FDump = PureRef<YDump>(dump);
    FDump->Load(page, transaction);
    Reload({});
}

// Positions are saved as row objects, not row numbers, because numbers shift when rows are added
// or removed. Without rows the state stays at its defaults, which Reload takes as a start from the
// top.
TListingState TDumpFrame::SaveListingState(bool keepMarks)
{
    TListingState state;
    if (!FDump || FModel->rowCount() == 0)
        return state;
    const int top = Listing->TopRow();
    if (top >= 0) {
        state.TopItem = FModel->GetRow(top);
        // Zero or negative: a top row with 10 pixels scrolled out of view gives -10.
        state.TopClip = Listing->visualRect(Listing->RowIndex(top)).top();
    }
    const QModelIndex focused = Listing->currentIndex();
    if (focused.isValid() && Listing->IsNodeInView(focused))
        state.FocusedItem = FModel->GetRow(focused.row());
    if (keepMarks) {
        state.KeyAnchorSet = FKeyAnchor >= 0;
        state.Marked = FModel->MarkedItems();
    }
    return state;
}

// Rebuilds the listing in a fixed order: drop what refers to the old rows, set the columns, fill
// the model, lay out, then restore marks, focus and scroll position. The later steps need the new
// row numbers and heights, so they cannot move up.
void TDumpFrame::Reload(const TListingState& state)
{
    ClearMarks();
    FPopupMenu->CloseMenu();
    BeginUpdate();
    // A guard object, so that the early return for an empty listing ends the update too.
    struct TEndUpdate
    {
        TDumpFrame* Frame;
        ~TEndUpdate() { Frame->EndUpdate(false); }
    } endUpdate{this};
    // These hold row numbers of the old rows, which may belong to other items after the reset.
    FPressedRow = -1;
    FDragAnchor = -1;
    FKeyAnchor = -1;

    const bool hasRows = FDump && FDump->GetCount() > 0;
    Listing->setEnabled(hasRows);
    if (!hasRows) {
        // The model is emptied even though FDump may stay set, so LoadPage finds that the two
        // differ and ignores page events still queued.
        FModel->Reset(nullptr, FModel->GetMainColumn());
        if (FDump)
            FEmptyPanel->ShowInfo(FDump->GetEmptyInfo().get());
        return;
    }
    const std::uint8_t columns = FDump->GetColumns();
    Listing->BeginScrollBarsUpdate();
    Listing->setColumnHidden(lcSubject, !(columns & dcSubject));
    Listing->setColumnHidden(lcDefaultButton, !(columns & dcDefaultButton));
    // The main column carries the check boxes, so it has to be a visible one: the caption takes
    // over when the subject is hidden.
    FModel->Reset(FDump.get(), (columns & dcSubject) ? lcSubject : lcCaption);
    ArrangeColumns();

    std::vector<bool> marks(std::size_t(FModel->rowCount()), false);
    if (state.Marked->GetCount() > 0) {
        // Marks are matched by item id, because a newly loaded page moves the rows: with 40 rows
        // added in front, a mark on row 5 belongs on row 45. A marked item that is no longer among
        // the rows loses its mark.
        QHash<int, int> rowsById;
        for (int row = 0; row < FModel->rowCount(); ++row)
            if (FModel->IsItem(row))
                rowsById.insert(FModel->GetItem(row)->GetId(), row);
        for (int i = 0; i < state.Marked->GetCount(); ++i) {
            const auto found = rowsById.constFind(state.Marked->GetItem(i)->GetId());
            if (found != rowsById.constEnd())
                marks[std::size_t(*found)] = true;
        }
    }
    Listing->EndScrollBarsUpdate();
    // Qt would otherwise put the layout off until later, while the scrolling below relies on the
    // new row heights and scroll range.
    Listing->doItemsLayout();
    ChangeMarks(marks, false);

    if (state.FocusedItem) {
        const int row = FDump->IndexOfPosition(false, state.FocusedItem.get());
        SetFocusedRow(row);
        // The old anchor row is not kept, just the fact that there was one; Shift marking goes on
        // from the focused row. If that item is gone, row is -1 and the anchor is unset as well.
        if (state.KeyAnchorSet)
            FKeyAnchor = row;
    }
    if (state.TopItem) {
        const int row = FDump->IndexOfPosition(true, state.TopItem.get());
        if (row >= 0) {
            Listing->scrollTo(Listing->RowIndex(row), QAbstractItemView::PositionAtTop);
            // scrollTo puts the row's upper edge at 0. Subtracting a clip of -10 scrolls 10 pixels
            // further, so the row is cut off just as before.
            Listing->verticalScrollBar()->setValue(Listing->verticalScrollBar()->value() - state.TopClip);
        }
    } else
        Listing->scrollToTop();
    FEmptyPanel->hide();
}

// A null command ends here, so callers can pass on the first item of a command list without
// testing it. The suppression makes ListingMouseMove skip the next few moves, and the focused row
// does not jump while the command takes effect.
void TDumpFrame::ExecuteCommand(QObject* sender, YUserCommand* command)
{
    if (!command)
        return;
    FHoverSuppression = HoverSuppressionSteps;
    TBaseFrame::ExecuteCommand(sender, command);
}

void TDumpFrame::ClearMarks()
{
    ChangeMarks(std::vector<bool>(std::size_t(FModel->rowCount()), false), false);
}

PureRef<YImmutableUserCommandList> TDumpFrame::ContextCommands(int row)
{
    const PureRef<YSubmissionItem> item = FModel->GetItem(row);
    if (!item)
        return EmptyUserCommandList();
    // A marked row speaks for the whole selection. An unmarked row offers its own commands, even
    // while others are marked.
    if (FModel->IsMarked(row))
        return FModel->MarkedItems()->GetCommands(ContextMenuCommands);
    return item->GetCommands(ContextMenuCommands);
}

// isVisibleTo tells whether the bar would show along with the frame, so the answer also holds
// while the frame itself is hidden.
bool TDumpFrame::IsHeadingDrawn(int row) const
{
    return !FModel->IsItem(row) && !(row == 0 && FButtonBar->isVisibleTo(this));
}

int TDumpFrame::FocusedRow() const
{
    const QModelIndex focused = Listing->currentIndex();
    return focused.isValid() ? focused.row() : -1;
}

bool TDumpFrame::event(QEvent* event)
{
    // The cast below relies on TLoadPageEvent being what is posted under this type; a plain QEvent
    // with the same number would be misread.
    if (event->type() != LoadPageEvent)
        return TBaseFrame::event(event);
    GuardedCall(QStringLiteral("TDumpFrame"), [&] {
        LoadPage(static_cast<TLoadPageEvent*>(event)->Direction);
    });
    return true;
}

void TDumpFrame::resizeEvent(QResizeEvent* event)
{
    TBaseFrame::resizeEvent(event);
    // Leaves the frame's topmost pixel line uncovered. The columns come last because they are
    // measured against the viewport's new width.
    const QRect area = rect().adjusted(0, 1, 0, 0);
    FEmptyPanel->setGeometry(area);
    Listing->setGeometry(area);
    ArrangeColumns();
}

void TDumpFrame::ArrangeColumns()
{
    TColumnVisibility visible{};
    for (int column = 0; column < ListingColumnCount; ++column)
        visible[std::size_t(column)] = !Listing->isColumnHidden(column);
    // Measured from a sample text instead of the loaded times, so the column keeps its width as
    // rows come and go. A sample 70 pixels wide gives 70 + 2 * 8 + 3 = 89.
    const int timeWidth = QFontMetrics(Listing->font()).horizontalAdvance(QStringLiteral("včera 88:88")) +
                          2 * TextMargin + 3;
    const TColumnWidths widths =
        ListingColumnWidths(Listing->viewport()->width(), Margin, timeWidth, visible, ColumnNeeds());
    for (int column = 0; column < ListingColumnCount; ++column)
        if (visible[std::size_t(column)])
            Listing->setColumnWidth(column, widths[std::size_t(column)]);
    // The viewport's width leaves out the vertical scroll bar, so the bar does not cover it.
    FButtonBar->setGeometry(Listing->x(), Listing->y(), Listing->viewport()->width(), BarHeight);
    FButtonBar->SetContentLeft(Listing->CheckBoxesEnd());
}

// What the rows in view need, so that an office name is not cut while a
// short caption leaves its column half empty.
TColumnNeeds TDumpFrame::ColumnNeeds() const
{
    if (FModel->rowCount() == 0)
        return {};
    const auto need = [this](int column) {
        if (Listing->isColumnHidden(column))
            return 0;
        // A text 120 pixels wide needs 132 in the main column, which bears the margin of 12, and
        // 120 in another. A hidden column needs nothing.
        return Listing->TextsWidth(column) + (column == FModel->GetMainColumn() ? Margin : 0);
    };
    return {need(lcCaption), need(lcContact)};
}

// Headings and -1 both become an invalid index, which clears the focus, so callers can pass the
// result of a row search unchecked.
void TDumpFrame::SetFocusedRow(int row)
{
    const QModelIndex node = Listing->RowIndex(FModel->IsItem(row) ? row : -1);
    if (node != Listing->currentIndex())
        Listing->setCurrentIndex(node);
}

int TDumpFrame::ItemRowAt(const QPoint& point) const
{
    const QModelIndex cell = Listing->indexAt(point);
    return cell.isValid() && FModel->IsItem(cell.row()) ? cell.row() : -1;
}

// The outermost call starts from a delayed update, and the calls nested in it leave that choice
// alone.
void TDumpFrame::BeginMarks()
{
    if (FUpdateCount++ == 0)
        FDelayedUpdate = true;
}

void TDumpFrame::EndMarks(bool delayed)
{
    // One end that asks for an immediate update decides for the whole nest: true followed by false
    // gives false, and a later true does not bring the delay back.
    FDelayedUpdate = FDelayedUpdate && delayed;
    if (--FUpdateCount > 0)
        return;
    FButtonBar->SetSelection(FModel->MarkedItems(), FDelayedUpdate);
}

void TDumpFrame::ChangeMarks(const std::vector<bool>& marks, bool delayed)
{
    BeginMarks();
    FModel->SetMarks(marks);
    EndMarks(delayed);
}

// The item test also turns away -1, so the focused row can be passed when there is none. Working
// on a copy leaves SetMarks to find and signal the change.
void TDumpFrame::ToggleMark(int row, bool delayed)
{
    if (!FModel->IsItem(row))
        return;
    std::vector<bool> marks = FModel->GetMarks();
    marks[std::size_t(row)] = !marks[std::size_t(row)];
    ChangeMarks(marks, delayed);
}

void TDumpFrame::RunFirstCommand(int row, std::uint8_t kind)
{
    if (const PureRef<YSubmissionItem> item = FModel->GetItem(row))
        ExecuteCommand(this, item->GetCommands(kind)->GetFirstItem().get());
}

void TDumpFrame::LoadPage(TDumpDirection direction)
{
    // The event was posted earlier, and the listing may have been emptied or its dump replaced
    // since then.
    if (!FDump || FModel->GetDump() != FDump.get())
        return;
    const TWaitCursor waitCursor;
    // Paints the scrolled rows at once, before the fetch below keeps the event loop waiting.
    repaint();
    // Taken before the fetch, while model and view still agree. Unlike a refetch in ShowDump, a
    // further page keeps the marks.
    const TListingState state = SaveListingState(true);
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    if (FDump->LoadMore(direction, transaction.get())) {
        // A scroll-bar drag would go on over rows that are no longer there.
        QScrollBar* bar = Listing->verticalScrollBar();
        if (bar->isSliderDown()) {
            // sendEvent delivers the release before it returns, so the drag is over by the time
            // Reload sets a new scroll value.
            QMouseEvent release(QEvent::MouseButtonRelease, bar->mapFromGlobal(QCursor::pos()), QCursor::pos(),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &release);
        }
        Reload(state);
    }
    transaction->Commit();
}

// Posting lets the scroll bar finish its change before the rows are replaced beneath it. The upper
// end asks for newer rows and the lower end for older ones; when the range is empty, both are
// requested.
void TDumpFrame::ListingScrolled()
{
    const QScrollBar* bar = Listing->verticalScrollBar();
    if (FModel->rowCount() == 0)
        return;
    if (bar->value() == bar->minimum())
        QCoreApplication::postEvent(this, new TLoadPageEvent(TDumpDirection::Newer));
    if (bar->value() == bar->maximum())
        QCoreApplication::postEvent(this, new TLoadPageEvent(TDumpDirection::Older));
}

void TDumpFrame::MoveFocus(int step, bool extendMarks)
{
    const int count = FModel->rowCount();
    const auto isItem = [this](int row) { return FModel->IsItem(row); };
    const int previous = FocusedRow();
    int target = -1;
    // A focused row in view is the starting point; otherwise the walk begins at the visible edge,
    // the top row going down and the bottom row going up, so the focus does not jump to a place
    // out of sight.
    if (previous >= 0 && Listing->IsNodeInView(Listing->RowIndex(previous))) {
        target = WalkToItemRow(previous + step, step, count, isItem);
        if (target < 0) {
            // With a heading in row 0 and the focus on row 1, a step up finds no item. The walk
            // then turns round from row 0 and lands on row 1 again, while scrolling to the top
            // reveals the heading. Reaching an end this way also makes ListingScrolled ask for a
            // further page.
            target = WalkToItemRow(step > 0 ? count - 1 : 0, -step, count, isItem);
            if (step > 0)
                Listing->scrollToBottom();
            else
                Listing->scrollToTop();
        }
    } else
        target = WalkToItemRow(step > 0 ? Listing->TopRow() : Listing->BottomRow(), step, count, isItem);
    if (target < 0)
        return;
    SetFocusedRow(target);
    Listing->scrollTo(Listing->RowIndex(target));
    if (!extendMarks)
        return;
    std::vector<bool> marks = FModel->GetMarks();
    // The returned anchor is kept for the next Shift step and lasts until Shift is released.
    FKeyAnchor = ShiftMarks(previous, target, FKeyAnchor, FModel->ItemCount(), marks);
    ChangeMarks(marks, false);
}

// Scrolls by pixels and leaves the focused row alone. Qt limits the value to the bar's range, and
// arriving at an end requests a further page.
void TDumpFrame::ScrollByPage(int step)
{
    QScrollBar* bar = Listing->verticalScrollBar();
    bar->setValue(bar->value() + step * Listing->viewport()->height());
}

// Marked items take precedence over the focused row. With neither, RunFirstCommand gets -1 and
// does nothing.
void TDumpFrame::RunDeleteCommand()
{
    constexpr std::uint8_t DeleteCommands = 1;
    if (FModel->MarkedCount() == 0)
        RunFirstCommand(FocusedRow(), DeleteCommands);
    else
        ExecuteCommand(this, FModel->MarkedItems()->GetCommands(DeleteCommands)->GetFirstItem().get());
}

void TDumpFrame::ShowContextMenu(const QPoint& point)
{
    const QModelIndex cell = Listing->indexAt(point);
    const int row = ItemRowAt(point);
    if (row < 0 || cell.column() == lcDefaultButton || cell.column() == lcOptionsButton)
        return;
    const PureRef<YImmutableUserCommandList> commands = ContextCommands(row);
    // The menu of a marked row acts on the whole selection, so no single row stays highlighted;
    // for an unmarked row the focus shows which one the menu belongs to.
    if (FModel->IsMarked(row))
        SetFocusedRow(-1);
    else
        SetFocusedRow(row);
    FMenuMapper->MapCommands(FPopupMenu, commands.get());
    if (!FPopupMenu->isEmpty())
        FPopupMenu->PopupAt(Listing->viewport(), point);
}

// The model picks the tooltip of a button cell by the same choice of command kind, so the two have
// to change together.
PureRef<YUserCommand> TDumpFrame::ButtonCommand(int row, int column) const
{
    if (column != lcDefaultButton && column != lcOptionsButton)
        return nullptr;
    const PureRef<YSubmissionItem> item = FModel->GetItem(row);
    if (!item)
        return nullptr;
    return item->GetCommands(column == lcDefaultButton ? PrimaryButtonCommands : OptionsMenuCommands)->GetFirstItem();
}

void TDumpFrame::ButtonClick(int row, int column, const QRect& buttonRect)
{
    const PureRef<YUserCommand> command = ButtonCommand(row, column);
    if (!command)
        return;
    const PureRef<YImmutableUserCommandList> subCommands = command->GetSubCommands();
    if (subCommands->GetCount() == 0) {
        ExecuteCommand(this, command.get());
        return;
    }
    FMenuMapper->MapCommands(FPopupMenu, subCommands.get());
    // An open menu takes the pointer off the list, which would clear the focused row. The guard
    // below releases the lock on both ways out.
    Listing->LockMouseLeave();
    struct TUnlock
    {
        TDumpListView* List;
        ~TUnlock() { List->UnlockMouseLeave(); }
    } unlock{Listing};
    if (column == lcDefaultButton) {
        FPopupMenu->PopupBeside(Listing->viewport(), buttonRect, true);
        return;
    }
    // The options menu ends where its button ends.
    const QPoint corner = Listing->viewport()->mapToGlobal(buttonRect.bottomRight());
    // bottomRight is the last pixel inside the button, hence the + 1. With that pixel at 499 and a
    // menu 200 wide, the menu starts at 300 and covers 300 to 499.
    FPopupMenu->Popup(corner.x() + 1 - FPopupMenu->sizeHint().width(), corner.y() + 1);
}

void TDumpFrame::ListingMouseMove(QMouseEvent* event)
{
    // After a command or a toggled check box, the count of 3 swallows three moves, and the fourth
    // is handled again.
    if (FHoverSuppression > 0) {
        --FHoverSuppression;
        return;
    }
    const int previous = FocusedRow();
    const int row = ItemRowAt(event->position().toPoint());
    SetFocusedRow(row);
    if (FPressedRow >= 0 && row >= 0 && row != previous && (event->buttons() & Qt::LeftButton)) {
        std::vector<bool> marks = FModel->GetMarks();
        // The first step of a drag updates the bar at once, and the following ones use its delay,
        // so a quick sweep over many rows does not refresh it at each row.
        const bool firstStep = FDragAnchor < 0;
        FDragAnchor = DragMarks(FPressedRow, row, FDragAnchor, [this](int r) { return FModel->IsItem(r); }, marks);
        ChangeMarks(marks, !firstStep);
    }
    // Hovering takes the keyboard focus, so that keys act on the row under the pointer.
    if (!Listing->hasFocus() && Listing->focusPolicy() != Qt::NoFocus && Listing->isEnabled())
        Listing->setFocus(Qt::MouseFocusReason);
}

void TDumpFrame::ListingMousePress(QMouseEvent* event, bool onCheckBox)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    const int column = Listing->indexAt(point).column();
    const int row = ItemRowAt(point);
    // Check boxes and buttons handle their clicks themselves. Recording such a press would make
    // the release toggle the mark as well.
    FPressedRow = !onCheckBox && column != lcDefaultButton && column != lcOptionsButton ? row : -1;
    FDragAnchor = -1;
}

void TDumpFrame::ListingMouseRelease(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int pressed = std::exchange(FPressedRow, -1);
    const int anchor = std::exchange(FDragAnchor, -1);
    // An anchor means that the press became a drag whose rows are already marked, so toggling here
    // would undo part of it. A release on another row does nothing.
    if (pressed >= 0 && anchor < 0 && ItemRowAt(event->position().toPoint()) == pressed)
        ToggleMark(pressed, false);
}

bool TDumpFrame::ListingDoubleClick(QMouseEvent* event, bool onCheckBox)
{
    const QPoint point = event->position().toPoint();
    const int column = Listing->indexAt(point).column();
    const int row = ItemRowAt(point);
    if (event->button() != Qt::LeftButton || onCheckBox || row < 0 || column == lcDefaultButton ||
        column == lcOptionsButton)
        return false;
    // The release of the first click has already toggled the mark. Toggling again restores it
    // before the command runs.
    ToggleMark(row, false);
    RunFirstCommand(row, DefaultActionCommands);
    return true;
}

// While moves are being swallowed, a leave is ignored too, and the focused row stays.
void TDumpFrame::ListingMouseLeave()
{
    if (FHoverSuppression == 0)
        SetFocusedRow(-1);
}

// Prepares for a wheel scroll by clearing the focused row, and returns false when there is nothing
// to scroll. The old index is read first, because its cell still has to be repainted.
bool TDumpFrame::ListingWheel()
{
    if (!Listing->IsCursorOver() || !Listing->IsScrollBarShown(Qt::Vertical))
        return false;
    const QModelIndex hovered = Listing->currentIndex();
    SetFocusedRow(-1);
    if (hovered.isValid())
        Listing->update(hovered);
    return true;
}

// After the scroll another row lies under a pointer that has not moved, so the focus is set from
// the position.
void TDumpFrame::ListingWheeled(const QPoint& point)
{
    SetFocusedRow(ItemRowAt(point));
}

bool TDumpFrame::ListingKeyPress(QKeyEvent* event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        RunFirstCommand(FocusedRow(), DefaultActionCommands);
        return true;
    case Qt::Key_Escape:
        ClearMarks();
        return true;
    case Qt::Key_Space:
    case Qt::Key_X:
        // Holding the key down would flip the mark with each repeat. Repeats still count as
        // handled, so they go no further.
        if (!event->isAutoRepeat())
            ToggleMark(FocusedRow(), false);
        return true;
    case Qt::Key_PageUp:
        ScrollByPage(-1);
        return true;
    case Qt::Key_PageDown:
        ScrollByPage(1);
        return true;
    case Qt::Key_Up:
        MoveFocus(-1, shift);
        return true;
    case Qt::Key_Down:
        MoveFocus(1, shift);
        return true;
    case Qt::Key_Delete:
        RunDeleteCommand();
        return true;
    default:
        return false;
    }
}

// Ends the range, so the next Shift step starts from the row focused then.
void TDumpFrame::ListingKeyRelease(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift)
        FKeyAnchor = -1;
}

void TDumpFrame::ListingTabEntered()
{
    const QModelIndex focused = Listing->currentIndex();
    if (focused.isValid() && Listing->IsNodeInView(focused))
        return;
    const int top = Listing->TopRow();
    // TopRow can be negative when there are no rows, hence the lower limit of 0. If no item is
    // found, the focus is cleared.
    SetFocusedRow(WalkToItemRow(std::max(top, 0), 1, FModel->rowCount(), [this](int r) { return FModel->IsItem(r); }));
}
