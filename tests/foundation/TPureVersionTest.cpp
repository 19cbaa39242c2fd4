/*
 * Checks how version texts become four numeric parts, how those parts are compared, printed and
 * hashed, and how the program-wide version info is obtained and replaced. The V helper parses
 * dotted text, so most version tests also run through CreateFromText. Tables pair inputs with
 * expected results, and one expected order drives all the comparison methods. The last two tests
 * share process-wide state, so the one that installs another object has to remove it again.
 */
#include "foundation/system/TApplicationVersionInfo.h"
#include "foundation/system/TPureVersion.h"

#include "DokalisVersion.h"

#include <gtest/gtest.h>

namespace {

PureRef<YPureVersion> V(const char* text)
{
    return TPureVersion::CreateFromText(QString::fromUtf8(text), QStringLiteral("."));
}

} // namespace

TEST(PureVersion, ParsesPartsAndFillsMissingOnesWithZero)
{
    struct Case
    {
        const char* text;
        int parts[4];
    };
    // Blanks around a part are dropped, a sign is accepted, and whatever follows the fourth part
    // is ignored even if it is no number: "1.2.3.4.x" gives 1, 2, 3, 4.
    const Case cases[] = {
        {"6.10.200", {6, 10, 200, 0}}, {"6.10.200.0", {6, 10, 200, 0}}, {"6.10", {6, 10, 0, 0}},
        {"7", {7, 0, 0, 0}},           {" 6 . 11 .201", {6, 11, 201, 0}}, {"1.2.3.4.x", {1, 2, 3, 4}},
        {"-1.+2", {-1, 2, 0, 0}},
    };
    for (const Case& c : cases) {
        const PureRef<YPureVersion> v = V(c.text);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(v->GetPart(i), c.parts[i]) << c.text << " part " << i;
    }
    EXPECT_EQ(V("6.10.200")->GetRelease(), 200);
    EXPECT_TRUE(V("6.10.200")->Equals(V("6.10.200.0").get()));
    // Each character of the second argument is a separator of its own: "6-10/3" splits into 6, 10
    // and 3, and the release is the part at index 2.
    EXPECT_EQ(TPureVersion::CreateFromText(QStringLiteral("6-10/3"), QStringLiteral("-/"))->GetRelease(), 3);
}

TEST(PureVersion, RejectsTextsThatAreNoVersion)
{
    // An empty part is an error, unlike a missing one: "6." fails although "6.10" is filled up
    // with zeros. "6.10.2O0" contains the letter O, and the last number does not fit a 32-bit int.
    for (const char* text : {"", "6.x", "6.", ".6", "6..1", " ", "6.10.2O0", "99999999999"}) {
        try {
            V(text);
            ADD_FAILURE() << "no error for \"" << text << "\"";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Text \"%1\" can not convert to TPureVersion.").arg(text));
        }
        EXPECT_FALSE(TPureVersion::TryFromText(QString::fromUtf8(text), QStringLiteral(".")));
    }
    EXPECT_TRUE(TPureVersion::TryFromText(QStringLiteral("5.0.92"), QStringLiteral(".")));
}

TEST(PureVersion, PrintsTheShortForm)
{
    struct Case
    {
        const char* text;
        const char* printed;
    };
    const Case cases[] = {
        {"6.11.201.0", "6.11.201"}, {"5.0.92", "5.00.092"},     {"4.90.0.0", "4.90"},
        {"6.10.0.5", "6.10.000.0005"}, {"6.10.200.12", "6.10.200.0012"}, {"12.345.6789.12345", "12.345.6789.12345"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(V(c.text)->ToString(), QString::fromUtf8(c.printed)) << c.text;
    // The object placeholder prints the same short form as ToString.
    EXPECT_EQ(PureFormat(QStringLiteral("Verze %o"), V("5.0.92")), "Verze 5.00.092");
    EXPECT_EQ(V("6.10.200")->FormatVersion(QStringLiteral("%d.%.2d.%.3d.%.4d")), "6.10.200.0000");
    // A pattern may name fewer than four parts, and "%0.2d" pads like "%.2d".
    EXPECT_EQ(V("6.1.2")->FormatVersion(QStringLiteral("Verze: %d.%0.2d.%0.3d")), "Verze: 6.01.002");
}

TEST(PureVersion, ComparesPartsZeroToN)
{
    struct Case
    {
        const char* a;
        const char* b;
        int n;
        int order; // -1: a < b, 0: equal up to n, 1: a > b
    };
    const Case cases[] = {
        {"6.11.201.0", "6.10.200.0", 3, 1},  {"6.11.201.0", "6.10.200.0", 1, 1},
        {"6.10.201.0", "6.10.200.5", 1, 0},  {"6.10.201.0", "6.10.200.5", 3, 1},
        {"6.10.200.0", "6.10.200.5", 3, -1}, {"6.10.200.5", "6.10.200.9", 2, 0},
        {"5.99.999", "6.0", 3, -1},          {"6.99", "6.0", 0, 0},
        {"10.0", "9.99", 3, 1},              {"6.10.200", "6.10.200.0", 3, 0},
    };
    for (const Case& c : cases) {
        const PureRef<YPureVersion> a = V(c.a);
        const PureRef<YPureVersion> b = V(c.b);
        const auto where = QStringLiteral("%1 vs %2 up to %3").arg(c.a, c.b).arg(c.n).toStdString();
        // The newer and older methods must agree with greater and less, so the single expected
        // order decides all nine answers.
        EXPECT_EQ(a->IsEqualUpTo(b.get(), c.n), c.order == 0) << where;
        EXPECT_EQ(a->IsGreaterThan(b.get(), c.n), c.order > 0) << where;
        EXPECT_EQ(a->IsGreaterOrEqual(b.get(), c.n), c.order >= 0) << where;
        EXPECT_EQ(a->IsLessThan(b.get(), c.n), c.order < 0) << where;
        EXPECT_EQ(a->IsLessOrEqual(b.get(), c.n), c.order <= 0) << where;
        EXPECT_EQ(a->IsNewerThan(b.get(), c.n), c.order > 0) << where;
        EXPECT_EQ(a->IsNewerOrEqual(b.get(), c.n), c.order >= 0) << where;
        EXPECT_EQ(a->IsOlderThan(b.get(), c.n), c.order < 0) << where;
        EXPECT_EQ(a->IsOlderOrEqual(b.get(), c.n), c.order <= 0) << where;
    }
}

TEST(PureVersion, NilAndBadPartIndex)
{
    const PureRef<YPureVersion> v = V("6.10");
    for (int n : {0, 3}) {
        // Null is no version, so every comparison with it is false, even greater-or-equal and
        // less-or-equal together. Negating one method therefore does not give its opposite when
        // null can occur.
        EXPECT_FALSE(v->IsEqualUpTo(nullptr, n));
        EXPECT_FALSE(v->IsGreaterThan(nullptr, n));
        EXPECT_FALSE(v->IsGreaterOrEqual(nullptr, n));
        EXPECT_FALSE(v->IsLessThan(nullptr, n));
        EXPECT_FALSE(v->IsLessOrEqual(nullptr, n));
    }
    EXPECT_FALSE(v->Equals(nullptr));
    EXPECT_THROW(v->GetPart(4), EPureError);
    EXPECT_THROW(v->GetPart(-1), EPureError);
}

TEST(PureVersion, EqualsHashAndCopy)
{
    const PureRef<YPureVersion> v = V("6.10.200.3");
    EXPECT_TRUE(v->Equals(V("6.10.200.3").get()));
    EXPECT_FALSE(v->Equals(V("6.10.200.4").get()));
    // An object of another class is simply unequal and raises no error.
    EXPECT_FALSE(v->Equals(PureNew<TPureCriticalSection>().get()));
    // The hash is the plain sum of the parts, here 219, so versions with the same sum share it.
    EXPECT_EQ(v->Hash(), 6 + 10 + 200 + 3);
    EXPECT_EQ(V("6.10.200.3")->Hash(), v->Hash());
    // The sum 0x7FFFFFFF + 1 leaves the range of a 32-bit int; the expected hash is then 0, not a
    // negative number or an exception.
    EXPECT_EQ(PureNew<TPureVersion>(0x7FFFFFFF, 1, 0, 0)->Hash(), 0);
    // Copy hands back the very same object, so whoever holds a "copy" shares it with the original
    // holder.
    EXPECT_EQ(v->As<YPureCopyable>()->Copy().get(), v->As<YPureCopyable>().get());
}

TEST(ApplicationVersionInfo, IsTheBuildsVersionWithItsTestBuildFlag)
{
    const PureRef<YApplicationVersionInfo>& info = ApplicationVersionInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info.get(), ApplicationVersionInfo().get());
    EXPECT_TRUE(info->GetFileVersion()->Equals(V(DOKALIS_VERSION_TEXT).get()));
    EXPECT_EQ(info->GetFlags().test(vfDebug), DOKALIS_TEST_BUILD != 0);
    // No flag besides vfDebug may be set.
    EXPECT_EQ(info->GetFlags().count(), info->GetFlags().test(vfDebug) ? 1u : 0u);
}

TEST(ApplicationVersionInfo, AStandInReplacesTheBuildsOwnUntilRemoved)
{
    // Held by value on purpose: a reference to the shared variable could name the other object
    // after the swap below.
    const PureRef<YApplicationVersionInfo> own = ApplicationVersionInfo();
    TFileVersionFlags flags;
    flags.set(vfDebug, !own->GetFlags().test(vfDebug));
    const PureRef<YApplicationVersionInfo> other = PureNew<TApplicationVersionInfo>(V("7.1.2.3"), flags);
    SetApplicationVersionInfo(other);
    EXPECT_EQ(ApplicationVersionInfo().get(), other.get());
    // Null brings back the same object as before, not a new one, and ends the process-wide change
    // for tests that run later.
    SetApplicationVersionInfo(nullptr);
    EXPECT_EQ(ApplicationVersionInfo().get(), own.get());
}
