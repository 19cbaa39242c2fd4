/*
 * Drives the listing frame with synthetic mouse, key and scroll input and reads the outcome from
 * the model's marks, the visibility of columns and panels, and painted images. One fixture shows
 * dumps held in memory; the other loads dumps inside a database transaction and delivers the
 * posted page loads itself. In both, the frame is a child of a sink that records the commands
 * handed up to it. A dump has to be shown before any input is sent, because click positions and
 * focus depend on its rows.
 */
#include "shell/listing/ListingRules.h"
#include "shell/listing/TDumpEmptyPanel.h"
#include "shell/listing/TDumpFrame.h"
#include "shell/listing/TDumpListModel.h"
#include "shell/listing/TDumpListView.h"
#include "shell/listing/TGeneralDump.h"
#include "shell/listing/TProcessingDump.h"
#include "tests/shell/ListingFixture.h"
#include "foundation/object/Exception.h"
#include "foundation/object/Pure.h"
#include "ui/commands/TCustomUserCommand.h"
#include "ui/commands/TUserCommandList.h"
#include "ui/listing/TDumpButtonBar.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <gtest/gtest.h>
#include <map>

namespace {

// A command that merges with one of the same caption and counts its runs.
class TTestCommand : public TCustomUserCommand
{
    PURE_CLASS(TTestCommand, TCustomUserCommand)
public:
    explicit TTestCommand(const QString& caption) : TCustomUserCommand(caption, caption, QString(), true, false) {}
    PureRef<YUserCommand> Merge(YUserCommand* other) override
    {
        // Null means that the two do not merge, as with "Liché" and "Sudé", the captions that odd
        // and even ids offer.
        return other->GetCaption() == GetCaption() ? PureRef<YUserCommand>(this) : nullptr;
    }
};

PureRef<YImmutableUserCommandList> Commands(const QStringList& captions)
{
    const PureRef<TUserCommandList> list = PureNew<TUserCommandList>();
    for (const QString& caption : captions)
        list->Add(PureNew<TTestCommand>(caption).get());
    // Callers get the frozen list; the one filled here does not leave the function.
    return list->FreezeCommands();
}

class TFakeItem : public TPureObject, public virtual YSubmissionItem
{
    PURE_CLASS(TFakeItem, TPureObject, YSubmissionItem)
public:
    // The answers depend on the id alone, so a test can foresee what each row shows and offers
    // from the number it put in the dump.
    explicit TFakeItem(int id) : FId(id) {}

    int GetId() override { return FId; }
    PureRef<YImmutableSubject> GetSubject() override { return nullptr; }
    TDateTime GetMasterTime() override { return 0; }
    TSubmissionFlow GetFlow() override { return TSubmissionFlow(1); }
    TSubmissionState GetState() override { return {QStringLiteral("Připraveno"), TSubmissionStateClass::ReadyToSend}; }
    QString GetTitle() override { return QStringLiteral("Filing %1").arg(FId); }
    QString GetContact() override { return QString(); }
    // Only id 1 has a note, so one dump covers both forms of the caption: "Filing 1 • note" and
    // "Filing 2".
    QString GetDescription() override { return FId == 1 ? QStringLiteral("note") : QString(); }
    PureRef<YImmutableUserCommandList> GetCommands(std::uint8_t kind) override
    {
        switch (kind) {
        case DefaultActionCommands:
            // The id in the caption lets the sink's record tell which row was opened: "Otevřít 3"
            // can come only from id 3.
            return Commands({QStringLiteral("Otevřít %1").arg(FId)});
        // "Smazat" comes from this kind alone, and it is what the Delete key is expected to run.
        case 1:
            return Commands({QStringLiteral("Smazat")});
        case ContextMenuCommands:
            // The third caption depends on parity: ids 1 and 3 offer "Liché", id 2 offers "Sudé".
            // Rows of mixed parity therefore share just the first two commands.
            return Commands({QStringLiteral("Otevřít"), QStringLiteral("Do koše"),
                             FId % 2 ? QStringLiteral("Liché") : QStringLiteral("Sudé")});
        default:
            // Kinds without commands answer an empty list, not null.
            return EmptyUserCommandList();
        }
    }

private:
    const int FId;
};

// An item with both in-cell buttons.
class TButtonItem : public TFakeItem
{
    PURE_CLASS(TButtonItem, TFakeItem)
public:
    using TFakeItem::TFakeItem;
    PureRef<YImmutableUserCommandList> GetCommands(std::uint8_t kind) override
    {
        // Only the two button kinds are answered here; the others fall through to the base, so
        // opening, deleting and the context menu work as for a plain fake item.
        if (kind == PrimaryButtonCommands)
            return Commands({QStringLiteral("Odeslat")});
        if (kind == OptionsMenuCommands)
            return Commands({QStringLiteral("Možnosti")});
        return TFakeItem::GetCommands(kind);
    }
};

// The rows of a listing from a text: "#" a heading, a number an item.
class TFakeDump : public TDump
{
    PURE_CLASS(TFakeDump, TDump)
public:
    // Rows keep the order of the texts: "#Příchozí" becomes a heading titled "Příchozí" and "3" an
    // item with id 3. A text that is not a number would become id 0, which is what toInt answers
    // on failure.
    TFakeDump(const QStringList& rows, std::uint8_t columns) : FColumns(columns)
    {
        for (const QString& row : rows)
            if (row.startsWith(u'#'))
                Add(PureNew<TDumpTitle>(row.mid(1), 0).get());
            else
                Add(PureNew<TFakeItem>(row.toInt()).get());
    }

    // Identity decides: two dumps with equal rows are still different dumps. The cast makes both
    // sides pointers to the same interface.
    bool IsSameAs(YDump* other) override { return other == static_cast<YDump*>(this); }
    std::uint8_t GetColumns() override { return FColumns; }
    PureRef<YDumpEmptyInfo> GetEmptyInfo() override
    {
        return PureNew<TDumpEmptyInfo>(QStringLiteral("Prázdno"), TDumpEmptyInfo::Plain, QString());
    }
    // The row is looked up by pointer. With anyRow its index is answered as it is; otherwise the
    // index goes through WalkToItemRow, which looks for an item row with step 1. Minus one means
    // that the row is not in this dump.
    int IndexOfPosition(bool anyRow, YPureObject* row) override
    {
        for (int i = 0; i < GetCount(); ++i)
            if (GetItem(i).get() == row)
                return anyRow ? i : WalkToItemRow(i, 1, GetCount(), [this](int r) { return IsDumpItem(GetItem(r).get()); });
        return -1;
    }
    // The rows are complete after construction, so loading and reloading answer true and change
    // nothing.
    bool Load(int, YDbaseTransaction*) override { return true; }
    bool ReloadAround(YPureObject*, int, YDbaseTransaction*, int) override { return true; }
    bool LoadMore(TDumpDirection, YDbaseTransaction*) override
    {
        // The error is raised only when a further page is asked for, so a dump with FailPages set
        // can still be shown. Without the flag the answer is false and no rows are added.
        if (FailPages)
            throw EPureError(QStringLiteral("The page cannot be read."));
        return false;
    }

    bool FailPages = false;

private:
    const std::uint8_t FColumns;
};

// Items 1 to count, each with both buttons.
class TButtonDump : public TFakeDump
{
    PURE_CLASS(TButtonDump, TFakeDump)
public:
    // The base gets no rows, because it would make plain fake items without buttons; the button
    // items are added here instead.
    explicit TButtonDump(int count) : TFakeDump({}, dcDefaultButton)
    {
        for (int id = 1; id <= count; ++id)
            Add(PureNew<TButtonItem>(id).get());
    }
};

// Items with a contact too long for its column.
class TContactDump : public TFakeDump
{
    PURE_CLASS(TContactDump, TFakeDump)
public:
    // Both flags are set because the text cell test also paints the subject column and demands a
    // width above zero, which a hidden column does not have.
    TContactDump() : TFakeDump({}, dcSubject | dcDefaultButton)
    {
        Add(PureNew<TContactItem>(1, QStringLiteral("Jana Nováková")).get());
        Add(PureNew<TContactItem>(2, QStringLiteral("Účetní kancelář Šťastný a společníci, Žďár nad Sázavou, "
                                                    "Komenského náměstí 1234/56"))
                .get());
    }

private:
    class TContactItem : public TFakeItem
    {
        PURE_CLASS(TContactItem, TFakeItem)
    public:
        TContactItem(int id, QString contact) : TFakeItem(id), FContact(std::move(contact)) {}
        QString GetContact() override { return FContact; }
        // 1 December 2026, 10:00, right-aligned in grey.
        TDateTime GetMasterTime() override { return 46357 + 10.0 / 24; }

    private:
        const QString FContact;
    };
};

// Renders the viewport alone into an image of the same size. Two results can be equal only when
// both viewports are equally large, so listings to be compared need the same geometry.
QImage PaintedListing(TDumpFrame* frame)
{
    // The columns are arranged after the rows are shown.
    QCoreApplication::sendPostedEvents();
    QWidget* viewport = frame->GetListing()->viewport();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    viewport->render(&image);
    return image;
}

// Takes the commands the listing hands up.
class TCommandSink : public TBaseFrame
{
    PURE_CLASS(TCommandSink, TBaseFrame)
public:
    using TBaseFrame::TBaseFrame;
    // The caption is recorded instead of running the command, so Captions holds the commands in
    // the order they arrived.
    void ExecuteCommand(QObject*, YUserCommand* command) override { Captions << command->GetCaption(); }
    QStringList Captions;
};

class DumpFrameTest : public ::testing::Test
{
protected:
    // Sink and Frame already exist when this body runs. Frame needs no show of its own, since a
    // child made before its parent is shown appears together with it.
    DumpFrameTest()
    {
        Sink->resize(900, 400);
        Frame->setGeometry(0, 0, 900, 400);
        Sink->show();
    }

    void Show(const QStringList& rows, std::uint8_t columns = dcDefaultButton)
    {
        Dump = PureNew<TFakeDump>(rows, columns);
        // A null transaction is enough, because TFakeDump does not use the transaction in any of
        // its loading methods.
        Frame->ShowDump(Dump.get(), nullptr);
    }

    QWidget* Viewport() { return Frame->GetListing()->viewport(); }
    QPoint RowPoint(int row)
    {
        // The contact cell holds neither the check box, which stands in the main column, nor a
        // button, so a click at its centre hits the plain row.
        const QRect rect = Frame->GetListing()->visualRect(Frame->GetModel()->index(row, lcContact));
        return rect.center();
    }

    // The button that caused the event is always given as the left one, while buttons is the state
    // after the event: LeftButton for a press or a drag, NoButton for a release or a plain move.
    // The event goes straight to the viewport and is handled before the call returns.
    void Mouse(QEvent::Type type, int row, Qt::MouseButtons buttons)
    {
        const QPoint point = RowPoint(row);
        QMouseEvent event(type, point, Viewport()->mapToGlobal(point), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &event);
    }

    // Sends a full stroke to the listing itself and waits for both halves to be handled, so marks
    // and focus can be checked on the next line.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(Frame->GetListing(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(Frame->GetListing(), &release);
    }

    // "x" marked, "." unmarked, "#" a heading.
    std::string Marks()
    {
        // One character stands for each row, so the position in the text is the row number.
        // Headings are tested first, and IsMarked is asked of item rows only.
        std::string text;
        for (int row = 0; row < Frame->GetModel()->rowCount(); ++row)
            text += !Frame->GetModel()->IsItem(row) ? '#' : Frame->GetModel()->IsMarked(row) ? 'x' : '.';
        return text;
    }

    // Sink must stay declared before Frame: members are built in the order of declaration, and
    // Frame takes the sink as its parent. Frame is kept as a plain pointer because it belongs to
    // that parent.
    const PureRef<TCommandSink> Sink = PureNew<TCommandSink>(ReferenceCountedOwner());
    TDumpFrame* const Frame = PureNew<TDumpFrame>(Sink.get()).get();
    PureRef<TFakeDump> Dump;
};

TEST_F(DumpFrameTest, TheAdapterPassesTheModelTester)
{
    Show({"#Rozpracované", "1", "2", "#Příchozí", "3"}, dcSubject | dcDefaultButton);
    // The tester is attached while five rows are shown, so it follows the marking and then the
    // change to a shorter dump. In Fatal mode a breach of the model's contract aborts the run.
    QAbstractItemModelTester tester(Frame->GetModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    Key(Qt::Key_Down);
    Key(Qt::Key_Space);
    Show({"4"}, 0);
    EXPECT_EQ(Frame->GetModel()->rowCount(), 1);
    // Without the subject flag the caption is the main column and carries the check state; the
    // hidden subject column answers an invalid value.
    EXPECT_EQ(Frame->GetModel()->index(0, lcCaption).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
    EXPECT_EQ(Frame->GetModel()->index(0, lcSubject).data(Qt::CheckStateRole), QVariant());
}

TEST_F(DumpFrameTest, RowsShowTheirTextsHeightsAndColours)
{
    Show({"#Rozpracované", "1", "2"});
    const TDumpListModel* model = Frame->GetModel();
    EXPECT_EQ(model->index(1, lcCaption).data().toString(), QStringLiteral("Filing 1 • note"));
    EXPECT_EQ(model->index(2, lcCaption).data().toString(), QStringLiteral("Filing 2"));
    // All fake items are in the ReadyToSend class, so this is the only status colour covered here.
    EXPECT_EQ(model->index(1, lcStatus).data(Qt::ForegroundRole).value<QColor>(), QColor(0x22, 0x5B, 0x95));
    EXPECT_EQ(model->index(1, lcMasterTime).data(Qt::ForegroundRole).value<QColor>(), QColor(0x80, 0x80, 0x80));
    // Row 0 is the heading. Its title is not given out as cell text, and its row is 47 pixels high
    // against 26 for an item.
    EXPECT_EQ(model->index(0, lcCaption).data().toString(), QString());
    EXPECT_EQ(Frame->GetListing()->visualRect(model->index(0, lcCaption)).height(), 47);
    EXPECT_EQ(Frame->GetListing()->visualRect(model->index(1, lcCaption)).height(), 26);
}

TEST_F(DumpFrameTest, ColumnsFollowTheModelsFlags)
{
    struct TCase
    {
        const char* Name;
        std::uint8_t Columns;
        bool Subject;
        bool DefaultButton;
    };
    // With the subject flag the main column moves from the caption to the subject; the options
    // button column is expected in all three cases.
    const TCase cases[] = {
        {"an archive", 0, false, false},
        {"work in progress of one company", dcDefaultButton, false, true},
        {"work in progress of several companies", dcSubject | dcDefaultButton, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // One frame shows the dumps in turn, so the later cases also check that columns hidden by
        // the first case come back.
        Show({"1", "2"}, c.Columns);
        EXPECT_EQ(!Frame->GetListing()->isColumnHidden(lcSubject), c.Subject);
        EXPECT_EQ(!Frame->GetListing()->isColumnHidden(lcDefaultButton), c.DefaultButton);
        EXPECT_FALSE(Frame->GetListing()->isColumnHidden(lcOptionsButton));
        EXPECT_EQ(Frame->GetModel()->GetMainColumn(), c.Subject ? lcSubject : lcCaption);
        for (int column = 0; column < ListingColumnCount; ++column)
            EXPECT_GE(Frame->GetListing()->columnWidth(column), 0);
    }
}

TEST_F(DumpFrameTest, ClicksToggleMarksAndTheBarShowsWhileRowsAreMarked)
{
    // The heading takes row 0, so row 2 is the item with id 2 and a click on it gives "#.x.". The
    // bar and the top heading exclude each other: the first mark shows the bar and stops the
    // heading from being drawn, and losing the last mark reverses both.
    Show({"#Rozpracované", "1", "2", "3"});
    EXPECT_TRUE(Frame->IsHeadingDrawn(0));
    Mouse(QEvent::MouseButtonPress, 2, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, 2, Qt::NoButton);
    EXPECT_EQ(Marks(), "#.x.");
    // Visibility is asked relative to the frame, so the answer does not depend on whether the
    // windows above it are shown.
    EXPECT_TRUE(Frame->GetButtonBar()->isVisibleTo(Frame));
    EXPECT_FALSE(Frame->IsHeadingDrawn(0));

    Mouse(QEvent::MouseButtonPress, 2, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, 2, Qt::NoButton);
    EXPECT_EQ(Marks(), "#...");
    EXPECT_FALSE(Frame->GetButtonBar()->isVisibleTo(Frame));
    EXPECT_TRUE(Frame->IsHeadingDrawn(0));
}

TEST_F(DumpFrameTest, DraggingFromAMarkedRowUnmarksThePassedRowsAndTheClickDoesNotToggleAgain)
{
    Show({"#Rozpracované", "1", "2", "3", "4"});
    Mouse(QEvent::MouseButtonPress, 1, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, 1, Qt::NoButton);
    Mouse(QEvent::MouseButtonPress, 3, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, 3, Qt::NoButton);
    // Rows 1 and 3 are marked and rows 2 and 4 are not, so the drag passes over both kinds.
    ASSERT_EQ(Marks(), "#x.x.");

    // A move without a button brings the pointer back to row 1 before the drag starts there.
    Mouse(QEvent::MouseMove, 1, Qt::NoButton);
    Mouse(QEvent::MouseButtonPress, 1, Qt::LeftButton);
    Mouse(QEvent::MouseMove, 2, Qt::LeftButton);
    // The drag began on a marked row, so it unmarks: row 1 has lost its mark, row 2 had none to
    // lose, and row 3 is not reached yet.
    EXPECT_EQ(Marks(), "#..x.");
    Mouse(QEvent::MouseMove, 3, Qt::LeftButton);
    Mouse(QEvent::MouseMove, 4, Qt::LeftButton);
    // The release comes on the unmarked row 4. If it counted as a click as well, row 4 would be
    // marked and the result would be "#...x".
    Mouse(QEvent::MouseButtonRelease, 4, Qt::NoButton);
    EXPECT_EQ(Marks(), "#....");
}

TEST_F(DumpFrameTest, KeysMoveOverHeadingsMarkAndClear)
{
    // Rows 0 and 3 are headings, so the items stand on rows 1, 2, 4 and 5. Down goes from no focus
    // to 1, then to 2 and 4, and Up goes from 4 back to 2.
    Show({"#Rozpracované", "1", "2", "#Příchozí", "3", "4"});
    Frame->GetListing()->setFocus();
    Key(Qt::Key_Down);
    EXPECT_EQ(Frame->FocusedRow(), 1);
    Key(Qt::Key_X);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(Frame->FocusedRow(), 4);
    Key(Qt::Key_Space);
    EXPECT_EQ(Marks(), "#x.#x.");
    Key(Qt::Key_Up);
    EXPECT_EQ(Frame->FocusedRow(), 2);

    // The two strokes lead from row 2 across heading 3 and row 4 to row 5. They add marks on 2 and
    // 5, while the marks already on 1 and 4 stay and are not toggled off.
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Marks(), "#xx#xx");
    Key(Qt::Key_Escape);
    EXPECT_EQ(Marks(), "#..#..");
    EXPECT_FALSE(Frame->GetButtonBar()->isVisibleTo(Frame));

    // The strokes end on row 5, the last one, without wrapping to the top.
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(Frame->FocusedRow(), 5);
    // A letter other than X leaves the marks alone.
    Key(Qt::Key_A);
    EXPECT_EQ(Marks(), "#..#..");
}

TEST_F(DumpFrameTest, EnterDoubleClickAndDeleteRunTheRowsCommands)
{
    Show({"1", "2", "3"});
    Frame->GetListing()->setFocus();
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    // This is the order in which Qt reports a double click: press, release, then a double-click
    // event in place of the second press, and a release.
    Mouse(QEvent::MouseButtonPress, 2, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, 2, Qt::NoButton);
    Mouse(QEvent::MouseButtonDblClick, 2, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, 2, Qt::NoButton);
    // The first click marks row 2 and the double click must take that mark back, or opening a
    // filing would leave it marked.
    EXPECT_EQ(Marks(), "...");
    // No row is marked at this point, and Delete still has to run a command.
    Key(Qt::Key_Delete);
    EXPECT_EQ(Sink->Captions, (QStringList{"Otevřít 1", "Otevřít 3", "Smazat"}));
}

TEST_F(DumpFrameTest, TheContextMenuOfMarkedRowsHoldsTheirCommonCommands)
{
    Show({"#Rozpracované", "1", "2", "3"});
    const auto captions = [](YImmutableUserCommandList* list) {
        QStringList texts;
        for (int i = 0; i < list->GetCount(); ++i)
            texts << list->GetItem(i)->GetCaption();
        return texts;
    };
    // Row 1 is unmarked, so its own commands are answered; row 0 is a heading and has none.
    EXPECT_EQ(captions(Frame->ContextCommands(1).get()), (QStringList{"Otevřít", "Do koše", "Liché"}));
    EXPECT_EQ(captions(Frame->ContextCommands(0).get()), QStringList());
    Frame->GetListing()->setFocus();
    Key(Qt::Key_Down);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(Marks(), "#xxx");
    // Rows 1 to 3 hold ids 1 to 3. "Liché" from ids 1 and 3 does not merge with "Sudé" from id 2,
    // so the third command drops out although the menu is asked for at row 2.
    EXPECT_EQ(captions(Frame->ContextCommands(2).get()), (QStringList{"Otevřít", "Do koše"}));
}

TEST_F(DumpFrameTest, TheEmptyPanelCoversAnEmptyListing)
{
    Show({});
    EXPECT_TRUE(Frame->GetEmptyPanel()->isVisibleTo(Frame));
    // The listing is disabled while the panel covers it and enabled again once a row arrives.
    EXPECT_FALSE(Frame->GetListing()->isEnabled());
    // The fake dump's empty info is Plain, which shows no picture.
    EXPECT_FALSE(Frame->GetEmptyPanel()->GetPicture()->isVisibleTo(Frame->GetEmptyPanel()));
    Show({"1"});
    EXPECT_FALSE(Frame->GetEmptyPanel()->isVisibleTo(Frame));
    EXPECT_TRUE(Frame->GetListing()->isEnabled());
}

// The listing fits its texts once and draws them itself; a cell still looks
// as the style draws it: the check box, the place, colour and alignment of
// the text, and the cut of a text too long for its column.
TEST_F(DumpFrameTest, TextCellsLookAsTheStyleDrawsThem)
{
    Dump = PureNew<TContactDump>();
    Frame->ShowDump(Dump.get(), nullptr);
    // The columns are arranged by a posted event, so it is delivered before the cell rectangles
    // are read.
    QCoreApplication::sendPostedEvents();
    TDumpListView* listing = Frame->GetListing();
    const QStyledItemDelegate styled;
    for (int row = 0; row < Frame->GetModel()->rowCount(); ++row)
        for (const int column : {lcSubject, lcContact, lcMasterTime, lcStatus}) {
            const QModelIndex index = Frame->GetModel()->index(row, column);
            QStyleOptionViewItem option;
            option.initFrom(listing);
            option.widget = listing;
            option.font = listing->font();
            option.textElideMode = listing->textElideMode();
            // As the tree view paints its rows.
            option.showDecorationSelected = listing->selectionBehavior() == QAbstractItemView::SelectRows;
            // Each cell is painted into an image of its own, so the rectangle keeps its size but
            // starts at the origin.
            option.rect = QRect(QPoint(), listing->visualRect(index).size());
            ASSERT_GT(option.rect.width(), 0) << column;
            // The reference starts as a copy, so the margin is the only difference between the two
            // options.
            QStyleOptionViewItem reference = option;
            // The main column's content stands a margin further right.
            if (column == Frame->GetModel()->GetMainColumn())
                reference.rect.setLeft(reference.rect.left() + TDumpFrame::Margin);
            QImage drawn(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
            QImage expected = drawn;
            // A new QImage has undefined pixels. Both get the same white, or places that neither
            // delegate paints could differ.
            drawn.fill(Qt::white);
            expected.fill(Qt::white);
            {
                // The inner blocks end each painter before its image is compared.
                QPainter painter(&drawn);
                listing->itemDelegate()->paint(&painter, option, index);
            }
            {
                QPainter painter(&expected);
                styled.paint(&painter, reference, index);
            }
            EXPECT_EQ(drawn, expected) << "row " << row << ", column " << column;
        }
    // Guards the comparison above: two blank time cells would be equal too.
    EXPECT_NE(Frame->GetModel()->index(1, lcMasterTime).data().toString(), QString());
}

using TFiling = ListingFixture::TFiling;

// The listing keeps the fonts of its captions and buttons from paint to
// paint; a font changed after a paint paints as in a listing made with it.
TEST_F(DumpFrameTest, AListingWhoseFontChangedPaintsAsOneMadeWithThatFont)
{
    QFont bold = Frame->GetListing()->font();
    bold.setBold(true);
    // Copied from the bold font so that the two differ in weight alone.
    QFont regular = bold;
    regular.setBold(false);
    Frame->GetListing()->setFont(bold);
    Frame->ShowDump(PureNew<TButtonDump>(3).get(), nullptr);
    // This paint makes the listing take up its fonts while bold is set; without it the later
    // change would have nothing kept to replace.
    const QImage before = PaintedListing(Frame);
    Frame->GetListing()->setFont(regular);
    const QImage changed = PaintedListing(Frame);

    TDumpFrame* const fresh = PureNew<TDumpFrame>(Sink.get()).get();
    fresh->setGeometry(Frame->geometry());
    fresh->GetListing()->setFont(regular);
    // The sink is already visible, and a child added to a visible parent stays hidden until it is
    // shown.
    fresh->show();
    fresh->ShowDump(PureNew<TButtonDump>(3).get(), nullptr);
    // Without this check a listing that ignored its font altogether could pass the next one.
    EXPECT_NE(changed, before);
    EXPECT_EQ(changed, PaintedListing(fresh));
}

class DumpFrameDatabaseTest : public ListingFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because AddSubject below works on its database.
        ListingFixture::SetUp();
        Sink->resize(900, 300);
        Frame->setGeometry(0, 0, 900, 300);
        Sink->show();
        Alfa = AddSubject(QStringLiteral("Alfa"));
    }

    void ShowDump(YDump* dump)
    {
        // The dump is loaded inside a transaction of its own, which is committed only after
        // ShowDump returns; an exception from it skips the commit.
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        Frame->ShowDump(dump, transaction.get());
        transaction->Commit();
    }

    // Scrolls to an end and loads the page the scroll asked for.
    void ScrollTo(TDumpDirection end)
    {
        QScrollBar* bar = Frame->GetListing()->verticalScrollBar();
        // A scroll bar reports only changes of its value. Stopping one step short first makes sure
        // that the move to the very end is a change, even when the bar already stood there.
        bar->setValue(end == TDumpDirection::Newer ? bar->minimum() + 1 : bar->maximum() - 1);
        // Delivers only the frame's page requests, so the load is finished when this call returns.
        QCoreApplication::sendPostedEvents(Frame, TDumpFrame::LoadPageEvent);
        // The range is read again, since a page loaded by the first step may have moved the
        // maximum.
        bar->setValue(end == TDumpDirection::Newer ? bar->minimum() : bar->maximum());
        QCoreApplication::sendPostedEvents(Frame, TDumpFrame::LoadPageEvent);
    }

    int ItemRows()
    {
        return Frame->GetModel()->ItemCount();
    }

    const PureRef<TCommandSink> Sink = PureNew<TCommandSink>(ReferenceCountedOwner());
    TDumpFrame* const Frame = PureNew<TDumpFrame>(Sink.get()).get();
    int Alfa = 0;
};

TEST_F(DumpFrameDatabaseTest, ScrollingLoadsOlderPagesAndKeepsTheMarks)
{
    QList<TFiling> filings;
    // All 700 filings carry the same values, so the pages cannot be told apart by any field set
    // here.
    for (int i = 0; i < 700; ++i)
        filings << TFiling{2, 1, 1, QStringLiteral("2025-05-01 10:00:00")};
    AddFilings(Alfa, filings);
    const PureRef<TGeneralDump> archive = PureNew<TGeneralDump>(
        QStringLiteral("Archiv"), PureNew<TDumpEmptyInfo>(QStringLiteral("Prázdno"), TDumpEmptyInfo::Plain, QString()),
        Alfa, 2, 0, 0, NullInteger);
    ShowDump(archive.get());
    const int firstPage = ItemRows();
    ASSERT_GT(firstPage, 0);
    // With fewer than 400 rows loaded, more than 300 remain, so the next page must be a full one
    // of 300.
    ASSERT_LT(firstPage, 700 - 300);
    EXPECT_TRUE(Frame->GetListing()->isColumnHidden(lcSubject));
    EXPECT_TRUE(Frame->GetListing()->isColumnHidden(lcDefaultButton));

    ScrollTo(TDumpDirection::Newer);
    // The listing opens at its newest end, so there is nothing newer to add.
    EXPECT_EQ(ItemRows(), firstPage);

    Frame->GetListing()->setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(Frame->GetListing(), &down);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(Frame->GetListing(), &space);
    // The id is kept rather than the row number, so the later check finds the same filing wherever
    // its row stands.
    const int markedId = Frame->GetModel()->MarkedItems()->GetItem(0)->GetId();

    ScrollTo(TDumpDirection::Older);
    EXPECT_EQ(ItemRows(), firstPage + 300);
    ASSERT_EQ(Frame->GetModel()->MarkedCount(), 1);
    EXPECT_EQ(Frame->GetModel()->MarkedItems()->GetItem(0)->GetId(), markedId);
    EXPECT_TRUE(Frame->GetButtonBar()->isVisibleTo(Frame));

    int loaded = ItemRows();
    // The bound keeps a listing that never stops growing from looping forever. At most 399 rows
    // are left here, which takes two pages, and a third step sees no growth and breaks.
    for (int step = 0; step < 10; ++step) {
        ScrollTo(TDumpDirection::Older);
        if (ItemRows() == loaded)
            break;
        EXPECT_TRUE(ItemRows() == loaded + 300 || ItemRows() == 700) << ItemRows();
        loaded = ItemRows();
    }
    EXPECT_EQ(loaded, 700);
    EXPECT_EQ(Frame->GetModel()->MarkedCount(), 1);

    // Showing the same dump object again after its data changed must not keep the mark.
    Run(QStringLiteral("UPDATE Submissions SET Description='changed'"));
    ShowDump(archive.get());
    EXPECT_EQ(Frame->GetModel()->MarkedCount(), 0);

    QApplication::sendEvent(Frame->GetListing(), &down);
    QApplication::sendEvent(Frame->GetListing(), &space);
    ASSERT_EQ(Frame->GetModel()->MarkedCount(), 1);
    // Here the data stays as it was; going to another dump and back is enough to drop the mark.
    ShowDump(PureNew<TProcessingDump>().get());
    ShowDump(archive.get());
    EXPECT_EQ(Frame->GetModel()->MarkedCount(), 0);
}

TEST_F(DumpFrameDatabaseTest, AFailedPageLoadLeavesTheRowsAndTheMarksAndRestoresTheCursor)
{
    QStringList rows;
    // Sixty rows of 26 pixels make 1560, far more than the 300 pixel frame, so the listing can
    // scroll and ask for a page.
    for (int id = 1; id <= 60; ++id)
        rows << QString::number(id);
    const PureRef<TFakeDump> dump = PureNew<TFakeDump>(rows, 0);
    dump->FailPages = true;
    ShowDump(dump.get());
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(Frame->GetListing(), &down);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(Frame->GetListing(), &space);

    QStringList errors;
    // The error arrives here and not in the caller of ScrollTo. An exception_ptr can be read only
    // by rethrowing it, hence the try block.
    SetExceptionHandler([&errors](const QString&, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const Exception& e) {
            errors << e.Message();
        }
    });
    ScrollTo(TDumpDirection::Older);
    // The handler captures the local errors by reference, so it must be taken away before that
    // list goes out of scope.
    SetExceptionHandler(nullptr);
    // Just one message is expected, although ScrollTo scrolls twice and delivers page requests
    // after each step.
    EXPECT_EQ(errors, QStringList{QStringLiteral("The page cannot be read.")});
    EXPECT_EQ(Frame->GetModel()->rowCount(), 60);
    EXPECT_EQ(Frame->GetModel()->MarkedCount(), 1);
    // Null means that no override cursor is left behind by the failed load.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DumpFrameDatabaseTest, TheWorkInProgressShowsTheSmileOnceEveryFilingWasAccepted)
{
    // With a second company in the database the work in progress shows the subject column.
    AddSubject(QStringLiteral("Beta"));
    AddFilings(Alfa, {TFiling{1, 1, 1, QStringLiteral("2025-01-01 10:00:00"), 3}});
    const PureRef<TProcessingDump> work = PureNew<TProcessingDump>();
    ShowDump(work.get());
    EXPECT_FALSE(Frame->GetListing()->isColumnHidden(lcSubject));
    EXPECT_FALSE(Frame->GetListing()->isColumnHidden(lcDefaultButton));
    EXPECT_FALSE(Frame->GetEmptyPanel()->isVisibleTo(Frame));

    // The update takes the only filing out of this dump. The empty panel then comes with its
    // picture, unlike the Plain one of the fake dump.
    Run(QStringLiteral("UPDATE Submissions SET Storage=2"));
    ShowDump(work.get());
    EXPECT_TRUE(Frame->GetEmptyPanel()->isVisibleTo(Frame));
    EXPECT_TRUE(Frame->GetEmptyPanel()->GetPicture()->isVisibleTo(Frame->GetEmptyPanel()));
}

} // namespace
