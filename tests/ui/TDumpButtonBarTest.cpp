/*
 * Checks the bar that offers the commands common to a selection as buttons. A test hands a
 * TTestSelection to the bar in TBarWindow, which builds the buttons at once or after a delay and
 * reports through OnChanged; a chosen command comes back through OnCommand. Changes and Chosen
 * collect these reports, so the tests can tell how often the bar was rebuilt and what was picked.
 * Hidden commands, Ctrl, drop menus and the close image are covered as well.
 */
#include "ClickSuppression.h"
#include "UserCommandFixtures.h"

#include "ui/commands/TArtMessageFilter.h"
#include "ui/commands/TContainerUserCommand.h"
#include "ui/controls/TActiveImage.h"
#include "ui/controls/TArtButton.h"
#include "ui/listing/TDumpButtonBar.h"
#include "ui/listing/TDumpTitle.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A selection of count items whose common commands of kind 5 are fixed.
class TTestSelection : public TPureObject, public virtual YDumpSelection
{
    PURE_CLASS(TTestSelection, TPureObject, YDumpSelection)
public:
    TTestSelection(int count, PureRef<YImmutableUserCommandList> commands)
        : FCount(count), FCommands(std::move(commands))
    {
    }

    int GetCount() override { return FCount; }
    PureRef<YImmutableUserCommandList> GetCommands(int kind) override
    {
        // Any other kind gets an empty list, so buttons appear only if the bar asks with its own
        // kind.
        return kind == TDumpButtonBar::CommandKind ? FCommands : CommandList({});
    }

private:
    const int FCount;
    const PureRef<YImmutableUserCommandList> FCommands;
};

// The count of selected items is independent of the number of commands, so a selection of 0 items
// can still carry commands.
PureRef<YDumpSelection> Selection(std::initializer_list<PureRef<YUserCommand>> commands, int count = 2)
{
    return PureNew<TTestSelection>(count, CommandList(commands));
}

// The help text gets a fixed beginning by which the tooltip check recognises it.
PureRef<YUserCommand> Command(const QString& caption, const QString& group, bool hidden = false, bool enabled = true)
{
    return PureNew<TCustomUserCommand>(caption, QStringLiteral("Nápověda: ") + caption, group, enabled, hidden);
}

QStringList Captions(const TDumpButtonBar& bar)
{
    QStringList captions;
    for (const TArtButton* button : bar.GetButtons())
        captions.append(button->GetCaption());
    return captions;
}

// The bar as the listing places it, 34 pixels high over a listing.
struct TBarWindow
{
    // The body runs after the members below are initialised, so Bar already exists here. Window
    // owns it as its child.
    TBarWindow()
    {
        Window.resize(600, 200);
        Bar->setGeometry(0, 0, 600, 34);
        Bar->SetContentLeft(40);
        Bar->OnChanged = [this](QObject*) { ++Changes; };
        Bar->OnCommand = [this](QObject* sender, YUserCommand* command) {
            EXPECT_EQ(sender, Bar);
            Chosen.append(command->GetCaption());
        };
        Window.show();
        QApplication::setActiveWindow(&Window);
        // EXPECT and not ASSERT, because gtest's fatal assertions return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    // Declared first and therefore destroyed last, after Window and the bar in it.
    const TClickSuppressionCleanup Suppression;
    QWidget Window;
    TDumpButtonBar* Bar = new TDumpButtonBar(&Window);
    int Changes = 0;
    QStringList Chosen;
};

// Holds Ctrl down on a widget while it lives.
class TControlKeyHeld
{
public:
    explicit TControlKeyHeld(QWidget* widget) : FWidget(widget)
    {
        QTest::keyPress(FWidget, Qt::Key_Control, Qt::ControlModifier);
    }
    ~TControlKeyHeld() { QTest::keyRelease(FWidget, Qt::Key_Control, Qt::NoModifier); }

private:
    QWidget* FWidget;
};

} // namespace

TEST(TDumpButtonBar, ButtonsOfOneGroupOverlapByOnePixelAndGroupsKeepSevenApart)
{
    TBarWindow w;
    w.Bar->SetSelection(Selection({Command(QStringLiteral("Odeslat"), QStringLiteral("Send")),
                                   Command(QStringLiteral("Ověřit"), QStringLiteral("Send")),
                                   Command(QStringLiteral("Smazat"), QStringLiteral("Bin"))}),
                        false);
    ASSERT_TRUE(w.Bar->isVisible());
    const std::vector<TArtButton*>& buttons = w.Bar->GetButtons();
    ASSERT_EQ(Captions(*w.Bar), QStringList({QStringLiteral("Odeslat"), QStringLiteral("Ověřit"), QStringLiteral("Smazat")}));
    EXPECT_EQ(buttons[0]->x(), 40);
    // QRect::right() is x + width - 1, so an equal x means that the two buttons share one pixel
    // column and their borders coincide.
    EXPECT_EQ(buttons[1]->x(), buttons[0]->geometry().right());
    // x + width is the first free column after the button, so 7 columns stay empty between the
    // groups.
    EXPECT_EQ(buttons[2]->x(), buttons[1]->x() + buttons[1]->width() + 7);
    for (TArtButton* button : buttons) {
        EXPECT_EQ(button->height(), 20);
        // Centred in the bar: (34 - 20) / 2 = 7.
        EXPECT_EQ(button->y(), 7);
        EXPECT_EQ(button->width(), button->GetPreferredWidth() + 30);
        EXPECT_EQ(button->GetDropMenuMode(), TDropMenuMode::mmDisabled);
        EXPECT_TRUE(button->toolTip().startsWith(QStringLiteral("Nápověda: ")));
    }
    EXPECT_FALSE(w.Bar->GetNothingInCommonLabel()->isVisible());
    EXPECT_EQ(w.Changes, 1);
}

TEST(TDumpButtonBar, NothingInCommonShowsTheGreyLabelUnlessCtrlIsHeld)
{
    TBarWindow w;
    // The only command is hidden, so without Ctrl no button is left to show.
    const PureRef<YDumpSelection> selection = Selection({Command(QStringLiteral("Export"), QString(), true)});
    w.Bar->SetSelection(selection, false);
    QLabel* label = w.Bar->GetNothingInCommonLabel();
    EXPECT_TRUE(w.Bar->isVisible());
    EXPECT_TRUE(w.Bar->GetButtons().empty());
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("Vybrané zprávy neumožňují udělat nic společného"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(label->x(), 40);

    {
        // The key is held just for this block: the rebuild sees Ctrl down, and the checks after it
        // run with the key released.
        TControlKeyHeld ctrl(&w.Window);
        w.Bar->Rebuild();
    }
    EXPECT_EQ(Captions(*w.Bar), QStringList{QStringLiteral("Export")});
    EXPECT_FALSE(label->isVisible());
    // Sticky while the bar stays visible.
    w.Bar->SetSelection(selection, false);
    EXPECT_EQ(Captions(*w.Bar), QStringList{QStringLiteral("Export")});

    // Hiding the bar ends the state in which hidden commands are shown, so the same selection set
    // again brings back the label.
    w.Bar->SetSelection(nullptr, false);
    EXPECT_FALSE(w.Bar->isVisible());
    EXPECT_TRUE(w.Bar->GetButtons().empty());
    w.Bar->SetSelection(selection, false);
    EXPECT_TRUE(w.Bar->GetButtons().empty());
    EXPECT_TRUE(label->isVisible());
}

TEST(TDumpButtonBar, EmptySelectionHidesTheBar)
{
    TBarWindow w;
    // A count of 0 decides alone: the bar hides although a command is on offer, and this is still
    // reported as one change.
    w.Bar->SetSelection(Selection({Command(QStringLiteral("Odeslat"), QString())}, 0), false);
    EXPECT_FALSE(w.Bar->isVisible());
    EXPECT_EQ(w.Changes, 1);
}

TEST(TDumpButtonBar, ClickingAButtonHandsItsCommandOn)
{
    TBarWindow w;
    w.Bar->SetSelection(Selection({Command(QStringLiteral("Odeslat"), QString()),
                                   Command(QStringLiteral("Smazat"), QString(), false, false)}),
                        false);
    TArtButton* send = w.Bar->GetButtons()[0];
    TArtButton* remove = w.Bar->GetButtons()[1];
    EXPECT_FALSE(remove->isEnabled());
    // The disabled command has a button too, but a click on it must leave nothing in Chosen. It is
    // clicked first, so a wrong entry would come before the expected one.
    QTest::mouseClick(remove, Qt::LeftButton, Qt::NoModifier, remove->rect().center());
    QTest::mouseClick(send, Qt::LeftButton, Qt::NoModifier, send->rect().center());
    EXPECT_EQ(w.Chosen, QStringList{QStringLiteral("Odeslat")});
}

TEST(TDumpButtonBar, CommandWithSubCommandsOpensThemAsADropMenu)
{
    TBarWindow w;
    const PureRef<YUserCommand> move = PureNew<TContainerUserCommand>(
        QStringLiteral("Přesunout"),
        CommandList({Command(QStringLiteral("Do archivu"), QString()), Command(QStringLiteral("Do koše"), QString())}),
        QString(), QString(), true);
    w.Bar->SetSelection(Selection({move}), false);
    TArtButton* button = w.Bar->GetButtons()[0];
    // A command with sub-commands forces the menu, where an ordinary one has it disabled.
    EXPECT_EQ(button->GetDropMenuMode(), TDropMenuMode::mmForced);
    EXPECT_TRUE(button->ShowsDropArrow());

    // Set up before the click, because mouseClick returns only once the menu has closed. The
    // choice therefore has to be made from inside, by a timer that fires while the menu is open.
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Inside a lambda ASSERT leaves only the lambda; the test goes on after it.
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu, button->GetDropMenuItems());
        ASSERT_EQ(menu->actions().size(), 2);
        menu->actions()[1]->trigger();
        // trigger() runs the action but does not close the menu, so closing it is what lets the
        // click return.
        menu->close();
    });
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    EXPECT_EQ(w.Chosen, QStringList{QStringLiteral("Do koše")});
}

TEST(TDumpButtonBar, DelayedSelectionsRebuildOnce)
{
    TBarWindow w;
    // With true the selection only schedules a rebuild. The second call replaces the first
    // selection without adding another rebuild, so only its command appears.
    w.Bar->SetSelection(Selection({Command(QStringLiteral("Odeslat"), QString())}), true);
    w.Bar->SetSelection(Selection({Command(QStringLiteral("Smazat"), QString())}), true);
    EXPECT_TRUE(w.Bar->IsRebuildPending());
    EXPECT_EQ(w.Changes, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.Changes > 0; }));
    // Gives a second rebuild, had one been queued, the chance to run before the count is checked.
    QApplication::processEvents();
    EXPECT_EQ(w.Changes, 1);
    EXPECT_EQ(Captions(*w.Bar), QStringList{QStringLiteral("Smazat")});

    // An immediate selection cancels a pending one.
    w.Bar->SetSelection(Selection({Command(QStringLiteral("Odeslat"), QString())}), true);
    w.Bar->SetSelection(nullptr, false);
    EXPECT_FALSE(w.Bar->IsRebuildPending());
    EXPECT_FALSE(w.Bar->isVisible());
}

TEST(TDumpButtonBar, CloseImageSitsTopRightAndReportsItsClick)
{
    TBarWindow w;
    int closes = 0;
    w.Bar->OnCloseClick = [&](QObject* sender) {
        EXPECT_EQ(sender, w.Bar);
        ++closes;
    };
    w.Bar->SetSelection(Selection({Command(QStringLiteral("Odeslat"), QString())}), false);
    TActiveImage* close = w.Bar->GetCloseImage();
    EXPECT_EQ(close->toolTip(), QStringLiteral("Zrušit výběr (Esc)"));
    // Centred vertically in the bar's 34 pixels.
    EXPECT_EQ(close->y(), (34 - close->height()) / 2);
    // right() is the image's last column, so width - right - 1 is the free space beside it, equal
    // to the space above.
    EXPECT_EQ(w.Bar->width() - close->geometry().right() - 1, close->y());
    // Placed relative to the content left of 40 set in TBarWindow: 40 - 21 = 19.
    EXPECT_EQ(w.Bar->GetArrowImage()->x(), 40 - 21);

    // Only the width changes and no selection is set, so the bar must move the image in response
    // to the resize itself.
    w.Bar->resize(500, 34);
    EXPECT_EQ(w.Bar->width() - close->geometry().right() - 1, close->y());
    QTest::mouseClick(close, Qt::LeftButton, Qt::NoModifier, close->rect().center());
    EXPECT_EQ(closes, 1);
}

TEST(TDumpTitle, KeepsCaptionAndLevel)
{
    // Held through the root interface, so the title's own interface has to be found by TryAs, as
    // for any listed object of unknown type.
    const PureRef<YPureObject> title = PureNew<TDumpTitle>(QStringLiteral("2025"), 1);
    const PureRef<YDumpTitle> heading = title->TryAs<YDumpTitle>();
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->GetCaption(), QStringLiteral("2025"));
    EXPECT_EQ(heading->GetLevel(), 1);
}
