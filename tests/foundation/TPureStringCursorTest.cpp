/*
 * Pins down the contract of a cursor that walks a QString by one-based position: 0 lies before the
 * first character, 1 to the length lie on a character, and length + 1 lies after the end. The
 * tests build their cursors through one helper and compare moves, clamped jumps, copies, matches
 * and the printed form with literal results. Off the text the character accessors are expected to
 * give QChar(), which therefore doubles as the answer for "no character".
 */
#include "foundation/text/TPureStringCursor.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

PureRef<YPureStringCursor> Cursor(const QString& text, bool ignoreCase = false)
{
    return PureNew<TPureStringCursor>(text, ignoreCase);
}

} // namespace

TEST(TPureStringCursorTest, WalksForwardAndStopsAfterTheEnd)
{
    const auto cursor = Cursor(QStringLiteral("abc"));
    EXPECT_TRUE(cursor->IsBeforeStart());
    EXPECT_EQ(cursor->CurrentChar(), QChar());
    EXPECT_EQ(cursor->NextChar(), u'a');
    QString seen;
    // The first call steps from 0 onto 1, so each character is read once; the fourth call returns
    // false but still moves to 4.
    while (cursor->MoveNext())
        seen += cursor->CurrentChar();
    EXPECT_EQ(seen, QStringLiteral("abc"));
    EXPECT_EQ(cursor->GetPosition(), 4);
    EXPECT_TRUE(cursor->IsAfterEnd());
    EXPECT_FALSE(cursor->MoveNext());
    EXPECT_EQ(cursor->GetPosition(), 4);
    EXPECT_EQ(cursor->PreviousChar(), u'c');
    EXPECT_EQ(cursor->NextChar(), QChar());

    EXPECT_TRUE(cursor->MovePrevious());
    EXPECT_EQ(cursor->CurrentChar(), u'c');
    // From 3 this lands exactly on 0. False means that the cursor no longer stands on a character,
    // not that the move was refused.
    EXPECT_FALSE(cursor->Move(-3));
    EXPECT_TRUE(cursor->IsBeforeStart());
    EXPECT_EQ(cursor->PreviousChar(), QChar());
    // Extreme distances end at the same two stops as small ones, 4 and 0, and must not wrap
    // around.
    EXPECT_FALSE(cursor->Move(INT_MAX));
    EXPECT_EQ(cursor->GetPosition(), 4);
    EXPECT_FALSE(cursor->Move(INT_MIN));
    EXPECT_EQ(cursor->GetPosition(), 0);
    EXPECT_EQ(cursor->GetText(), QStringLiteral("abc"));
}

TEST(TPureStringCursorTest, EmptyTextEndsAtOnce)
{
    const auto cursor = Cursor(QString());
    EXPECT_FALSE(cursor->MoveNext());
    EXPECT_EQ(cursor->GetPosition(), 1);
    EXPECT_TRUE(cursor->IsAfterEnd());
    EXPECT_EQ(cursor->CurrentChar(), QChar());
    EXPECT_EQ(cursor->CopyFromCurrent(5), QString());
}

TEST(TPureStringCursorTest, PositionsAreClamped)
{
    const auto cursor = Cursor(QStringLiteral("abc"));
    const struct
    {
        int set;
        int expected;
    } cases[] = {{10, 4}, {-5, 0}, {0, 0}, {2, 2}, {4, 4}};
    for (const auto& item : cases) {
        cursor->SetPosition(item.set);
        EXPECT_EQ(cursor->GetPosition(), item.expected) << item.set;
    }
}

TEST(TPureStringCursorTest, CopiesFromThePosition)
{
    const auto cursor = Cursor(QStringLiteral("abc"));
    EXPECT_EQ(cursor->CopyFromCurrent(2), QStringLiteral("ab"));
    cursor->SetPosition(2);
    // Only two characters are left from position 2, so the count of 5 is cut instead of failing.
    EXPECT_EQ(cursor->CopyFromCurrent(5), QStringLiteral("bc"));
    EXPECT_EQ(cursor->CopyFromCurrent(0), QString());
    EXPECT_EQ(cursor->CopyFromCurrent(-1), QString());
    cursor->SetPosition(4);
    EXPECT_EQ(cursor->CopyFromCurrent(2), QString());
}

TEST(TPureStringCursorTest, CaseRuleGovernsMatching)
{
    for (const bool ignoreCase : {true, false}) {
        const auto cursor = Cursor(QStringLiteral("Ab"), ignoreCase);
        cursor->MoveNext();
        EXPECT_EQ(cursor->IsCurrentIn(QStringLiteral("abc")), ignoreCase);
        EXPECT_EQ(cursor->IsAt(QStringLiteral("ab")), ignoreCase);
        EXPECT_TRUE(cursor->IsAt(QStringLiteral("Ab")));
        EXPECT_TRUE(cursor->IsCurrentIn(QStringLiteral("xA")));
        // Three characters cannot fit into a text of two, so the match has to fail at the end of
        // the text.
        EXPECT_FALSE(cursor->IsAt(QStringLiteral("Abc")));
    }
}

TEST(TPureStringCursorTest, NulCharacterIsNeverInASet)
{
    const auto cursor = Cursor(QString(QChar()) + u'a');
    // Position 1 holds a real U+0000, which equals the QChar() given off the text, so it must not
    // match even a set that contains it.
    cursor->MoveNext();
    EXPECT_FALSE(cursor->IsCurrentIn(QString(QChar()) + u'a'));
    cursor->MoveNext();
    EXPECT_TRUE(cursor->IsCurrentIn(QStringLiteral("a")));
    cursor->MoveNext();
    EXPECT_FALSE(cursor->IsCurrentIn(QString(QChar())));
}

TEST(TPureStringCursorTest, PrintsPositionCharacterAndText)
{
    const auto cursor = Cursor(QStringLiteral("abc"));
    cursor->SetPosition(2);
    EXPECT_EQ(cursor->ToString(),
              QStringLiteral("<TPureStringCursor: Position=2, CurrentChar=\"b\", AnalyzedString=\"abc\">"));
}
