/*
 * Checks the message frame and its parts, the document page with its menu strip and the button
 * columns, against test presenters, tabs and pages. A test fills the presenter, builds the frame
 * from it and later changes the presenter and calls Refresh, which is when the frame takes the
 * change over. Layout is pinned in exact pixels for fixed window sizes, and behaviour through
 * counters in the commands and in the page journal. Clicks and page activation can finish through
 * the event loop, so events are processed before those counters are read.
 */
#include "shell/submission/TMessageButtonsFrame.h"
#include "tests/shell/TestSubmission.h"
#include "ui/commands/TArtMessageFilter.h"
#include "ui/commands/TContainerUserCommand.h"
#include "ui/controls/TActiveImage.h"
#include "ui/controls/TArtButton.h"
#include "ui/html/THtmlLabel.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A command that counts how often it ran.
class TCountingCommand : public TCustomUserCommand
{
    PURE_CLASS(TCountingCommand, TCustomUserCommand)
public:
    explicit TCountingCommand(const QString& caption) : TCustomUserCommand(caption, QString(), QString(), true, false) {}
    void Execute() override { ++Runs; }
    int Runs = 0;
};

// Builds a mutable list and freezes it, as the frames take immutable lists. The commands are
// reachable only through the list, so a test that wants to read Runs has to create its command
// itself.
PureRef<YImmutableUserCommandList> CommandList(const QStringList& captions)
{
    const PureRef<YUserCommandList> commands = PureNew<TUserCommandList>();
    for (const QString& caption : captions)
        commands->Add(PureNew<TCountingCommand>(caption).get());
    return commands->FreezeCommands();
}

// A command with two sub-commands, so a button showing it has to drop a menu of 2 items.
PureRef<YUserCommand> MenuCommand(const QString& caption)
{
    return PureNew<TContainerUserCommand>(caption, CommandList({QStringLiteral("Ze souboru"), QStringLiteral("Ze skeneru")}),
                                          QString(), QString(), true);
}

// Clicks the button and answers the number of items of the menu it dropped
// down, 0 when none dropped; the menu is closed again.
int DroppedMenuItems(QWidget* button)
{
    int items = 0;
    // Armed before the click, because an open menu may run its own event loop and hold up the
    // click until it is closed. The timer then fires inside that loop, counts the items and closes
    // the menu.
    QTimer::singleShot(50, [&items] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            items = static_cast<int>(menu->actions().size());
            menu->close();
        }
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // Waits longer than the 50 ms of the timer, so the timer has fired even when no menu opened.
    // It writes to a local by reference and must not outlive this function.
    QTest::qWait(100);
    // The filter is shared by the application. Clearing its deadline keeps this click from
    // affecting the next one.
    if (ArtMessageFilter())
        ArtMessageFilter()->Deadline.reset();
    return items;
}

// A shown window holding a message frame over a test presenter.
struct TFrameHost
{
    // Members are initialised in the order of their declaration, so Presenter and Window are ready
    // when the frame is built from them. The frame is kept as a plain pointer because Window, its
    // parent, owns it.
    explicit TFrameHost(PureRef<TTestPresenter> presenter, bool shown = true)
        : Presenter(std::move(presenter)), Frame(PureNew<TMessageFrame>(Presenter, &Window, nullptr).get())
    {
        // The expected positions in the tests are worked out from this 900 by 600.
        Window.resize(900, 600);
        Frame->setGeometry(Window.rect());
        if (shown) {
            Window.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
        }
    }

    // Takes the caption from the tab object, since the text on the tab control is padded with
    // spaces. Without tabs the index is -1 and the result is empty.
    QString CurrentCaption() const
    {
        const int index = Frame->GetTabControl()->currentIndex();
        return index < 0 ? QString() : Frame->GetTabs()->GetItem(index)->GetCaption();
    }

    PureRef<TTestPresenter> Presenter;
    QWidget Window;
    TMessageFrame* Frame;
};

// The header height is a parameter because the row of tabs starts below the header. The default of
// 80 puts it at 120.
PureRef<TTestPresenter> Presenter(const QStringList& tabs, int headerHeight = 80)
{
    const PureRef<TTestPresenter> presenter = PureNew<TTestPresenter>();
    presenter->Tabs = tabs;
    presenter->HeaderHeight = headerHeight;
    presenter->PrimaryCommand = PureNew<TCountingCommand>(QStringLiteral("Vložit dokument"));
    return presenter;
}

} // namespace

TEST(TMessageFrame, WithoutTabsShowsTheEmptyTextAndThePrimaryButtonAtTheRowStart)
{
    TFrameHost host(Presenter({}));
    TMessageFrame* frame = host.Frame;
    // A margin of 15, the header of 80 and a gap of 25 place the row at 120.
    const int top = 15 + 80 + 25;
    EXPECT_EQ(frame->TabRowTop(), top);
    EXPECT_TRUE(frame->GetTabControl()->isHidden());
    EXPECT_EQ(frame->GetPrimaryButton()->pos(), QPoint(16, top));
    EXPECT_EQ(frame->GetPrimaryButton()->height(), 20);
    EXPECT_EQ(frame->GetCurrentPage(), nullptr);
    EXPECT_TRUE(frame->GetEmptyLabel()->isVisible());
    EXPECT_EQ(frame->GetEmptyLabel()->pos(), QPoint(30, 30));
    EXPECT_EQ(frame->GetEmptyLabel()->GetHtmlText(),
              QStringLiteral("<font color=\"clGray\"><b>Podání je zatím prázdné</b></font><br>Pro přidání PDF dokumentu "
                             "ze souboru klikněte na tlačítko <b>Vložit dokument</b>."));
    // The content starts 28 pixels below the top of the row and takes the rest: from 148 down, 452
    // high.
    EXPECT_EQ(frame->GetContentPanel()->geometry(), QRect(0, top + 28, 900, 600 - top - 28));
}

TEST(TMessageFrame, HeaderSitsBetweenTheButtonColumns)
{
    const PureRef<TTestPresenter> presenter = Presenter({QStringLiteral("A")});
    presenter->RightCommands = CommandList({QStringLiteral("do Archivu"), QStringLiteral("do Koše")});
    TFrameHost host(presenter);
    TMessageFrame* frame = host.Frame;
    EXPECT_EQ(frame->GetLeftButtons()->geometry(), QRect(15, 18, 100, 74));
    EXPECT_EQ(frame->GetRightButtons()->geometry(), QRect(900 - 15 - 100, 18, 100, 74));
    // The header keeps 30 pixels from each column. It starts at 15 + 100 + 30 = 145 and is 900 -
    // 200 - 90 = 610 wide, so it ends at 755, and the right column begins at 785.
    EXPECT_EQ(frame->GetHeaderControl()->geometry(), QRect(145, 16, 900 - 200 - 90, 80));
    EXPECT_TRUE(frame->GetTabControl()->isVisible());
    EXPECT_EQ(frame->GetTabControl()->geometry().topLeft(), QPoint(15, 120));
    EXPECT_EQ(frame->GetTabControl()->tabText(0), QStringLiteral("  A  "));
}

TEST(TMessageFrame, RemovingTabsSelectsTheTabNowAtTheIndexOrTheLast)
{
    TFrameHost host(Presenter({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    TMessageFrame* frame = host.Frame;
    EXPECT_EQ(host.CurrentCaption(), QStringLiteral("A"));
    // The tab passed is a new object with the same caption, so the frame has to find its tab by
    // what it stands for and not by its address.
    frame->SelectTab(PureNew<TTestTab>(QStringLiteral("B")).get());
    EXPECT_EQ(host.CurrentCaption(), QStringLiteral("B"));

    // Starts from B at index 1. Without B, index 1 holds C, which is selected. With A alone, index
    // 1 is past the end and the last tab is taken. With no tabs there is no selection.
    const struct {
        QStringList Tabs;
        QString Selected;
    } steps[] = {
        {{QStringLiteral("A"), QStringLiteral("C")}, QStringLiteral("C")},
        {{QStringLiteral("A")}, QStringLiteral("A")},
        {{}, QString()},
    };
    for (const auto& step : steps) {
        host.Presenter->Tabs = step.Tabs;
        frame->Refresh();
        EXPECT_EQ(host.CurrentCaption(), step.Selected);
        TMessageDocumentFrame* page = frame->GetCurrentPage();
        EXPECT_EQ(page == nullptr, step.Selected.isEmpty());
        if (page) {
            EXPECT_TRUE(page->ShowsTab(PureNew<TTestTab>(step.Selected).get()));
            EXPECT_TRUE(page->isVisible());
        }
        // Pages are made only when first shown, so there may be fewer pages than tabs but never
        // more.
        EXPECT_LE(frame->GetPages().Count(), step.Tabs.size()) << "pages of removed tabs are freed";
    }
    EXPECT_TRUE(frame->GetTabControl()->isHidden());
    EXPECT_TRUE(frame->GetEmptyLabel()->isVisible());
}

TEST(TMessageFrame, PagesAreCreatedOnFirstShowingActivatedWhenPaintedAndKeptByARefresh)
{
    QStringList tabs;
    for (int i = 1; i <= 20; ++i)
        tabs << QStringLiteral("Dokument %1").arg(i);
    TFrameHost host(Presenter(tabs));
    TMessageFrame* frame = host.Frame;
    const TTestPageJournal& journal = host.Presenter->Journal;
    // Of the 20 tabs only the one shown has a page, which keeps a message with many documents
    // quick to open.
    EXPECT_EQ(journal.Created, 1);
    EXPECT_EQ(journal.Activated, 0) << "the window activates its page after it was shown";

    frame->SelectTab(PureNew<TTestTab>(QStringLiteral("Dokument 7")).get());
    EXPECT_EQ(journal.Created, 2);
    EXPECT_EQ(journal.Activated, 0) << "the content loads after the page was painted";
    // Activation is deferred to the event loop, so the count changes only here.
    QCoreApplication::processEvents();
    EXPECT_EQ(journal.Activated, 1);

    TMessageDocumentFrame* page = frame->GetCurrentPage();
    frame->Refresh();
    QCoreApplication::processEvents();
    // The refresh keeps the very same page object and does not activate it again, so what it has
    // loaded stays.
    EXPECT_EQ(frame->GetCurrentPage(), page);
    EXPECT_EQ(journal.Created, 2);
    EXPECT_EQ(journal.Activated, 1);

    frame->SelectTab(PureNew<TTestTab>(QStringLiteral("Dokument 1")).get());
    QCoreApplication::processEvents();
    EXPECT_EQ(journal.Created, 2) << "switching back shows the page made before";
    // Returning to a tab makes no new page but does activate the old one once more.
    EXPECT_EQ(journal.Activated, 2);
}

TEST(TMessageFrame, PrimaryCommandRunsOrDropsItsSubCommands)
{
    const PureRef<TTestPresenter> presenter = Presenter({QStringLiteral("A")});
    const PureRef<TCountingCommand> plain = PureNew<TCountingCommand>(QStringLiteral("Vložit dokument"));
    presenter->PrimaryCommand = plain;
    TFrameHost host(presenter);
    EXPECT_EQ(DroppedMenuItems(host.Frame->GetPrimaryButton()), 0);
    // The command may run after the click has been handled, so the queue is emptied before the
    // runs are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(plain->Runs, 1);

    presenter->PrimaryCommand = MenuCommand(QStringLiteral("Vložit"));
    // Setting the command on the presenter changes nothing by itself. The refresh brings it to the
    // button, which then switches to dropping a menu.
    host.Frame->Refresh();
    EXPECT_EQ(host.Frame->GetPrimaryButton()->GetDropMenuMode(), TDropMenuMode::mmForced);
    EXPECT_EQ(DroppedMenuItems(host.Frame->GetPrimaryButton()), 2);
    // Still one run: opening the menu must not trigger the command that was replaced.
    EXPECT_EQ(plain->Runs, 1);
}

TEST(TMessageDocumentMenuFrame, CommandsRunOrDropAMenuAndTheRemoveImageTakesItsCommand)
{
    QWidget window;
    window.resize(400, 300);
    TTestPageJournal journal;
    // The reference is dropped at once and the page lives on as a child of the window.
    TMessageDocumentFrame* page =
        PureNew<TTestPage>(PureNew<TTestTab>(QStringLiteral("A")), &window, &journal).get();
    page->setGeometry(window.rect());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const PureRef<TCountingCommand> print = PureNew<TCountingCommand>(QStringLiteral("Tisknout"));
    const PureRef<YUserCommandList> commands = PureNew<TUserCommandList>();
    commands->Add(print.get());
    commands->Add(MenuCommand(QStringLiteral("Exportovat")).get());
    TMessageDocumentMenuFrame* strip = page->GetMenuFrame();
    strip->SetCommands(commands->FreezeCommands());
    // The strip takes the top 30 pixels and the content the other 270 of the 300.
    EXPECT_EQ(strip->geometry(), QRect(0, 0, 400, 30));
    EXPECT_EQ(page->GetContentFrame()->geometry(), QRect(0, 30, 400, 270));
    ASSERT_EQ(strip->GetButtons().size(), 2);
    EXPECT_EQ(strip->GetButtons()[0]->x(), 10);
    // The buttons stand side by side without a gap, the first one 10 pixels from the left.
    EXPECT_EQ(strip->GetButtons()[1]->x(), 10 + strip->GetButtons()[0]->width());
    EXPECT_EQ(strip->GetButtons()[0]->height(), 20);
    // Without a remove command there is nothing to offer, so the image is hidden until one is set
    // below.
    EXPECT_FALSE(strip->GetRemoveImage()->isVisible());

    EXPECT_EQ(DroppedMenuItems(strip->GetButtons()[0]), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(print->Runs, 1);
    EXPECT_EQ(DroppedMenuItems(strip->GetButtons()[1]), 2);

    const PureRef<TCountingCommand> remove = PureNew<TCountingCommand>(QStringLiteral("Odstranit dokument"));
    page->SetRemoveCommand(remove);
    TActiveImage* image = strip->GetRemoveImage();
    EXPECT_TRUE(image->isVisible());
    EXPECT_EQ(image->GetGlyphCount(), 3);
    EXPECT_EQ(image->size(), QSize(28, 28));
    // Its left edge is at 400 - 1 - 28 = 371.
    EXPECT_EQ(image->geometry(), QRect(400 - 1 - 28, 1, 28, 28)) << "as far from the right edge as from the top";
    QTest::mouseClick(image, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(remove->Runs, 1);

    page->SetMenuVisible(false);
    // A hidden strip gives its 30 pixels back to the content.
    EXPECT_EQ(page->GetContentFrame()->geometry(), QRect(0, 0, 400, 300));
}

TEST(TMessageButtonsFrame, WidthFollowsTheCaptionsAndTwoButtonsShareTheHeight)
{
    // The column has one width for all its buttons, and the longest caption decides: "Zrušit"
    // alone needs 90, but next to "do Rozpracovaných" the column is 140 wide.
    const struct {
        QStringList Captions;
        int Width;
    } cases[] = {
        {{QStringLiteral("Odeslat dnes")}, 126},
        {{QStringLiteral("Zrušit")}, 90},
        {{QStringLiteral("do Archivu"), QStringLiteral("do Koše")}, 100},
        {{QStringLiteral("do Rozpracovaných"), QStringLiteral("Zrušit")}, 140},
    };
    for (const auto& c : cases) {
        const PureRef<TMessageButtonsFrame> frame = PureNew<TMessageButtonsFrame>(ReferenceCountedOwner());
        frame->SetCommands(CommandList(c.Captions));
        EXPECT_EQ(frame->GetPreferredWidth(), c.Width) << c.Captions.join(u',').toStdString();
    }

    const PureRef<TMessageButtonsFrame> frame = PureNew<TMessageButtonsFrame>(ReferenceCountedOwner());
    frame->SetCommands(CommandList({QStringLiteral("do Archivu"), QStringLiteral("do Koše")}));
    // The 80 pixels are split into two buttons of 35 with a gap of 10, so the second one starts at
    // 45.
    frame->resize(100, 80);
    frame->show();
    ASSERT_EQ(frame->GetButtons().size(), 2);
    EXPECT_EQ(frame->GetButtons()[0]->geometry(), QRect(0, 0, 100, 35));
    EXPECT_EQ(frame->GetButtons()[1]->geometry(), QRect(0, 45, 100, 35));
    EXPECT_EQ(frame->GetButtons()[0]->font().pointSize(), 9);
    // Without a focus policy a click on these buttons does not take the keyboard focus from where
    // the user was working.
    EXPECT_EQ(frame->GetButtons()[0]->focusPolicy(), Qt::NoFocus);
}
