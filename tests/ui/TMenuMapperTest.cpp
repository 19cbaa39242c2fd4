/*
 * Checks how a mapper turns a list of commands into the items of a QMenu. Commands are built by
 * small helpers, mapped either at once or by a builder that runs when the menu opens, and the menu
 * is read back as one line of text. Each item carries an index into the mapper's own command list,
 * which is how a triggered item leads back to its command. The mapper then passes that command to
 * OnCommand and leaves running it to the receiver.
 */
#include "UserCommandFixtures.h"

#include "ui/commands/TContainerUserCommand.h"
#include "ui/commands/TMenuMapper.h"

#include <QMenu>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Makes an enabled command; the second constructor argument becomes the item's tooltip and the
// third is the group that decides about separators.
PureRef<YUserCommand> Command(const QString& caption, const QString& group, bool hidden = false)
{
    return PureNew<TCustomUserCommand>(caption, QStringLiteral("Nápověda k ") + caption, group, true, hidden);
}

PureRef<YUserCommand> Container(const QString& caption, const PureRef<YImmutableUserCommandList>& subCommands)
{
    return PureNew<TContainerUserCommand>(caption, subCommands, QString(), QString(), true);
}

// The menu as text: captions, "-" for separators, "caption>" and the
// submenu's items in brackets.
QString Layout(const QMenu* menu)
{
    QStringList items;
    // Visibility is not looked at, so a hidden command has to be absent from the menu, not merely
    // invisible, for a layout to match.
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            items.append(QStringLiteral("-"));
        else if (const QMenu* subMenu = action->menu())
            items.append(action->text() + QStringLiteral(">[") + Layout(subMenu) + u']');
        else
            items.append(action->text());
    }
    return items.join(u' ');
}

// Searches this menu level without entering submenus and gives the first match, or null if there
// is none.
QAction* ItemByText(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Holds Ctrl down on a widget while it lives.
class TControlKeyHeld
{
public:
    // The key goes down here and up in the destructor, so leaving the scope releases Ctrl even
    // when a check returns early.
    explicit TControlKeyHeld(QWidget* widget) : FWidget(widget)
    {
        QTest::keyPress(FWidget, Qt::Key_Control, Qt::ControlModifier);
    }
    ~TControlKeyHeld() { QTest::keyRelease(FWidget, Qt::Key_Control, Qt::NoModifier); }

private:
    // Not owned; it must outlive this object because the destructor still sends it the release.
    QWidget* FWidget;
};

} // namespace

TEST(TMenuMapper, SeparatorsFollowTheGroupsOfNeighbours)
{
    QWidget owner;
    TMenuMapper mapper(&owner);
    QMenu menu(&owner);
    struct TCase
    {
        const char* Name;
        PureRef<YImmutableUserCommandList> Commands;
        QString Expected;
    };
    // A separator stands before a shown command whose group differs from that of the command
    // directly before it in the list, hidden ones included. With A in g, hidden H in h and B in g,
    // B is compared with H, which gives "A - B" although A and B share a group. The first command
    // has no predecessor and gets no separator.
    const TCase cases[] = {
        {"a group change", CommandList({Command("A", ""), Command("B", "g"), Command("C", "g")}), "A - B C"},
        {"a skipped hidden command of another group still separates",
         CommandList({Command("A", "g"), Command("H", "h", true), Command("B", "g")}), "A - B"},
        {"a hidden first command of another group leaves a separator at the top",
         CommandList({Command("H", "h", true), Command("A", "g")}), "- A"},
        {"groups compare case-sensitively", CommandList({Command("A", "g"), Command("B", "G")}), "A - B"},
        {"separators never cross submenu levels",
         CommandList({Command("A", "g"), Container("Více", CommandList({Command("B", "x"), Command("C", "x")}))}),
         "A - Více>[B C]"},
        {"an empty container is a plain item", CommandList({Container("Prázdné", EmptyUserCommandList())}), "Prázdné"},
    };
    for (const TCase& c : cases) {
        // The same menu serves all cases, so each mapping has to replace the items of the one
        // before.
        mapper.MapCommands(&menu, c.Commands.get());
        EXPECT_EQ(Layout(&menu), c.Expected) << c.Name;
    }
}

TEST(TMenuMapper, ItemsCarryTextsStateAndTheirCommandsIndex)
{
    QWidget owner;
    TMenuMapper mapper(&owner);
    QMenu menu(&owner);
    const PureRef<YUserCommand> disabled =
        PureNew<TCustomUserCommand>(QStringLiteral("Odeslat"), QStringLiteral("Odešle podání"), QString(), false, false);
    const PureRef<YUserCommand> inner = Command("Vnitřní", "");
    const PureRef<YUserCommand> container = Container("Více", CommandList({inner}));
    mapper.MapCommands(&menu, CommandList({disabled, container}).get());

    QAction* send = ItemByText(&menu, QStringLiteral("Odeslat"));
    ASSERT_TRUE(send);
    EXPECT_FALSE(send->isEnabled()) << "a disabled command is shown greyed";
    EXPECT_EQ(send->toolTip(), QStringLiteral("Odešle podání"));
    // A submenu's commands come before the submenu's own command.
    const PureRef<YUserCommandList>& commands = mapper.GetCommands();
    // The numbering runs disabled 0, inner 1, container 2. An index is therefore not a position in
    // the menu: the container is the second item but carries 2.
    ASSERT_EQ(commands->GetCount(), 3);
    EXPECT_EQ(commands->GetItem(send->data().toInt()), disabled);
    EXPECT_EQ(commands->GetItem(1), inner);
    EXPECT_EQ(commands->GetItem(2), container);
    EXPECT_EQ(ItemByText(&menu, QStringLiteral("Více"))->data().toInt(), 2);
}

TEST(TMenuMapper, HiddenCommandsAppearOnlyWhileCtrlIsHeldWhenTheMenuOpens)
{
    QWidget owner;
    owner.show();
    TMenuMapper mapper(&owner);
    QMenu menu(&owner);
    int builds = 0;
    // This call only registers the builder; the three openings below account for all three builds.
    mapper.MapOnShow(&menu, [&builds] {
        ++builds;
        return CommandList({Command("Otevřít", ""), Command("Ladit", "", true),
                            Container("Nástroje", CommandList({Command("Opravit", ""), Command("Smazat", "", true)}))});
    });
    const QString plain = QStringLiteral("Otevřít Nástroje>[Opravit]");
    const QString withHidden = QStringLiteral("Otevřít Ladit Nástroje>[Opravit Smazat]");

    // popup returns at once, unlike exec, so the test can inspect the open menu.
    menu.popup(owner.mapToGlobal(QPoint(5, 5)));
    EXPECT_FALSE(IsControlKeyDown());
    EXPECT_EQ(Layout(&menu), plain);
    menu.hide();

    {
        // The scope ends while the menu is still open. The layout checked afterwards shows that
        // Ctrl is read at the moment of opening, and for the submenu as well.
        TControlKeyHeld control(&owner);
        EXPECT_TRUE(IsControlKeyDown());
        menu.popup(owner.mapToGlobal(QPoint(5, 5)));
    }
    EXPECT_FALSE(IsControlKeyDown());
    EXPECT_EQ(Layout(&menu), withHidden) << "releasing Ctrl afterwards keeps what the menu shows";
    menu.hide();

    // Opening again without Ctrl drops the hidden commands, so nothing is carried over from the
    // previous opening.
    menu.popup(owner.mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(Layout(&menu), plain);
    menu.hide();
    EXPECT_EQ(builds, 3) << "every opening builds fresh commands";
}

TEST(TMenuMapper, ClickedItemHandsItsCommandToTheOwner)
{
    QWidget owner;
    TMenuMapper mapper(&owner);
    QMenu first(&owner);
    QMenu second(&owner);
    QStringList journal;
    const PureRef<YUserCommand> old = PureNew<TJournalCommand>(QStringLiteral("Starý"), &journal);
    const PureRef<YUserCommand> fresh = PureNew<TJournalCommand>(QStringLiteral("Nový"), &journal);

    mapper.MapCommands(&first, CommandList({old}).get());
    EXPECT_NO_THROW(ItemByText(&first, QStringLiteral("Starý"))->trigger()) << "no OnCommand: nothing happens";

    QList<QPair<QObject*, YUserCommand*>> chosen;
    mapper.OnCommand = [&chosen](QObject* sender, YUserCommand* command) { chosen.append({sender, command}); };
    // Each list has a single command, so both items carry index 0. The click must be resolved
    // against the list mapped last, or it would yield the old command.
    mapper.MapCommands(&second, CommandList({fresh}).get());
    ItemByText(&second, QStringLiteral("Nový"))->trigger();
    ASSERT_EQ(chosen.size(), 1);
    // The sender is the mapper itself, not the QAction that was triggered.
    EXPECT_EQ(chosen[0].first, &mapper);
    EXPECT_EQ(chosen[0].second, fresh.get()) << "the command of the menu mapped last";
    EXPECT_TRUE(journal.isEmpty()) << "the owner decides when the command runs";
}
