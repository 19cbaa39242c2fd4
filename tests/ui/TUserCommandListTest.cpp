/*
 * Checks how the commands of several selected items are reduced to the ones they share, and when a
 * list may be changed. Intersect pairs each command of the first list with one of the second that
 * it can merge with, and keeps the merged commands. The results are compared as texts of the form
 * "target:items", which also show which commands went into a merge and in which order.
 */
#include "UserCommandFixtures.h"

#include <gtest/gtest.h>

namespace {

// The items are written with plus signs, as in the descriptions: "a+b" becomes a command over the
// two items a and b.
PureRef<YUserCommand> Move(const QString& items, const QString& target)
{
    return PureNew<TMoveCommand>(items.split(u'+'), target);
}

} // namespace

TEST(TUserCommandList, IntersectionKeepsMergedCommandsInTheFirstListsOrder)
{
    // The same object goes into both lists of one case below; the base class does not merge, so it
    // drops out even where both lists hold it.
    const PureRef<YUserCommand> plain =
        PureNew<TCustomUserCommand>(QStringLiteral("Tisk"), QString(), QString(), true, false);
    struct TCase
    {
        const char* Name;
        PureRef<YImmutableUserCommandList> A;
        PureRef<YImmutableUserCommandList> B;
        QStringList Expected;
    };
    // In the third case x1 merges with y1 and uses it up, so x2 finds no partner and disappears,
    // although its target is the same.
    const TCase cases[] = {
        {"empty first list", CommandList({}), CommandList({Move("a", "P")}), {}},
        {"empty second list", CommandList({Move("a", "P")}), CommandList({}), {}},
        {"a partner is used up by the first command that merges with it",
         CommandList({Move("x1", "T"), Move("x2", "T")}), CommandList({Move("y1", "T")}), {"T:x1+y1"}},
        {"each command finds its own partner, the result in A's order",
         CommandList({Move("p", "P"), Move("q", "Q")}), CommandList({Move("q2", "Q"), Move("p2", "P")}),
         {"P:p+p2", "Q:q+q2"}},
        {"a command that merges with nothing never survives, not even with itself",
         CommandList({plain, Move("a", "P")}), CommandList({Move("b", "P"), plain}), {"P:a+b"}},
        {"a parameter that tells commands apart keeps them apart", CommandList({Move("a", "P")}),
         CommandList({Move("b", "Q")}), {}},
    };
    for (const TCase& c : cases) {
        // Partners are used up during the search, so the count is taken first to show that this
        // does not happen in the caller's second list.
        const int countOfB = c.B->GetCount();
        const PureRef<YImmutableUserCommandList> result = c.A->Intersect(c.B.get());
        EXPECT_EQ(Descriptions(result.get()), c.Expected) << c.Name;
        EXPECT_TRUE(result->IsFrozen()) << c.Name;
        EXPECT_EQ(c.B->GetCount(), countOfB) << c.Name << ": the second list is not changed";
    }
}

TEST(TUserCommandList, SelectionOfThreeItemsIntersectsStepByStep)
{
    const PureRef<YImmutableUserCommandList> first = CommandList({Move("1", "Archive"), Move("1", "Bin")});
    const PureRef<YImmutableUserCommandList> second = CommandList({Move("2", "Bin"), Move("2", "Archive")});
    const PureRef<YImmutableUserCommandList> third = CommandList({Move("3", "Archive")});
    // The first step leaves Archive:1+2 and Bin:1+2, in the order of the first list. The third
    // list has no command for Bin, so Archive:1+2+3 remains. A merged command therefore has to be
    // able to merge again.
    const PureRef<YImmutableUserCommandList> shared = first->Intersect(second.get())->Intersect(third.get());
    EXPECT_EQ(Descriptions(shared.get()), QStringList{QStringLiteral("Archive:1+2+3")});
}

TEST(TUserCommandList, FrozenListsRefuseChanges)
{
    const PureRef<YImmutableUserCommandList>& empty = EmptyUserCommandList();
    // Every call returns the same shared list, which is why it has to be frozen: a command added
    // to it would turn up wherever an empty list is used.
    EXPECT_EQ(empty, EmptyUserCommandList());
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_FALSE(empty->GetFirstItem());
    const PureRef<YUserCommand> command = Move("a", "P");
    EXPECT_THROW(empty->As<YUserCommandList>()->Add(command.get()), EPureError);

    // The result of an intersection is frozen even when nothing was left to merge.
    const PureRef<YImmutableUserCommandList> intersection = CommandList({command})->Intersect(empty.get());
    EXPECT_THROW(intersection->As<YUserCommandList>()->Add(command.get()), EPureError);

    const PureRef<YUserCommandList> single = TUserCommandList::CreateSingle(command.get());
    EXPECT_EQ(single->GetFirstItem(), command);
    // The clone is a new list that can be changed without touching the first one, but the commands
    // in it are shared, so a change to a command would show in both.
    const PureRef<YUserCommandList> clone = single->ShallowCloneCommands();
    EXPECT_FALSE(clone->IsFrozen());
    EXPECT_EQ(clone->GetItem(0), command) << "a shallow clone holds the same command objects";
    EXPECT_TRUE(clone->IsInstanceOf<TUserCommandList>());
    single->FreezeCommands();
    // Freezing blocks removal as well as adding.
    EXPECT_THROW(single->Delete(0), EPureError);
}
