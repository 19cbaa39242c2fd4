/*
 * Checks that comparing two listings takes their empty-listing information into account, missing
 * information included. The two listings of a case are built with the same other values, so the
 * expected answer rests on that information alone.
 */
#include "foundation/object/NullValues.h"
#include "shell/listing/TGeneralDump.h"

#include <gtest/gtest.h>

namespace {

PureRef<YDumpEmptyInfo> Info(const char* title, std::uint8_t kind = TDumpEmptyInfo::Plain)
{
    return PureNew<TDumpEmptyInfo>(QString::fromUtf8(title), kind, QStringLiteral("Text"));
}

PureRef<TGeneralDump> Archive(PureRef<YDumpEmptyInfo> info)
{
    return PureNew<TGeneralDump>(QStringLiteral("Archiv"), std::move(info), 7, std::uint8_t(2), std::uint8_t(0),
                                 std::uint8_t(0), NullInteger);
}

// A listing may be made without empty-listing texts; comparing it with
// another listing answers instead of failing.
TEST(GeneralDumpIdentityTest, TheEmptyListingTextsTakePartInTheComparisonEvenWhenMissing)
{
    // Missing information is tried on either side, because the comparison is asked of the left
    // listing. The last two cases differ in the title alone and in the kind alone.
    const struct
    {
        PureRef<YDumpEmptyInfo> Left;
        PureRef<YDumpEmptyInfo> Right;
        bool Same;
    } cases[] = {
        {nullptr, nullptr, true},
        {nullptr, Info("Prázdno"), false},
        {Info("Prázdno"), nullptr, false},
        {Info("Prázdno"), Info("Prázdno"), true},
        {Info("Prázdno"), Info("Jinak"), false},
        {Info("Prázdno"), Info("Prázdno", TDumpEmptyInfo::Finished), false},
    };
    for (const auto& c : cases) {
        // Missing information has no title to ask for, so the trace says "none".
        SCOPED_TRACE((c.Left ? c.Left->GetTitle() : QStringLiteral("none")).toStdString() + " / " +
                     (c.Right ? c.Right->GetTitle() : QStringLiteral("none")).toStdString());
        EXPECT_EQ(Archive(c.Left)->IsSameAs(Archive(c.Right).get()), c.Same);
    }
}

} // namespace
