/*
 * Checks a path of name:value steps separated by slashes, which can be handled as text or as a
 * list of steps. Comparison and mask matching are tested through tables of rows, and the rest
 * follows edits from one form to the other: text is split when the steps are asked for, and
 * changed steps show when the text is read again.
 */
#include "filing/document/TParametrizedPath.h"

#include <gtest/gtest.h>

namespace {

TParametrizedPath Path(const QString& text)
{
    TParametrizedPath path;
    path.SetText(text);
    return path;
}

QString StepsOf(const QString& text)
{
    // Writes the parsed steps as name=value joined by a bar, so an empty name or value stays
    // visible in the expected text.
    TParametrizedPath path = Path(text);
    QStringList steps;
    const TNamedValueList& list = path.GetSteps();
    for (int i = 0; i < list.GetCount(); ++i)
        steps << list.GetItem(i).Name() + u'=' + list.GetItem(i).Value();
    return steps.join(u'|');
}

TEST(TParametrizedPath, ComparesAndMatchesAsTheContentsAndChecksNeedIt)
{
    // The rows fit one rule: the longer text must begin with the shorter one and go on with a
    // slash. So Root/AB is not below Root/A, /A is below the empty path, and Root is not, as its
    // next character is R. Case counts.
    const struct
    {
        const char* A;
        const char* B;
        TPathRelation Relation;
    } relations[] = {
        {"Root/A", "Root", prBelow},
        {"Root", "Root/A", prAbove},
        {"Root/A", "Root/A", prEqual},
        {"Root/AB", "Root/A", prUnrelated},
        {"Root/A", "Root/AB", prUnrelated},
        {"Root/A", "Root/B", prUnrelated},
        {"Root/TDphBlank2005", "root/TDphBlank2005", prUnrelated},
        {"", "Root", prUnrelated},
        {"", "", prEqual},
        {"/A", "", prBelow},
    };
    for (const auto& r : relations) {
        SCOPED_TRACE(std::string(r.A) + " ~ " + r.B);
        EXPECT_EQ(Path(QString::fromLatin1(r.A)).Compare(Path(QString::fromLatin1(r.B))), r.Relation);
    }

    // Mode 0 needs the whole path to match, while modes 1 and 2 here also accept a path that goes
    // on after the mask, but not a mask longer than the path. Matching ignores case, unlike
    // Compare. A step without a value matches the mask value *, yet a step with a value does not
    // match a mask step without one.
    const struct
    {
        const char* Path;
        const char* Mask;
        int Mode;
        bool Matches;
    } masks[] = {
        {"Root/TDphBlank2011:{G}/Page1", "Root/TDphBlank2011:*/Page1", 0, true},
        {"Root/TDphBlank2011:{G}/Page1", "Root/TDphBlank2011:*", 0, false},
        {"Root/TDphBlank2011:{G}/Page1", "Root/TDphBlank2011:*", 1, true},
        {"Root/TDphBlank2011:{G}/Page1", "Root/TDphBlank2011:*", 2, true},
        {"Root/TDphBlank2011:{G}", "Root/TDphBlank2011:*/Page1", 1, false},
        {"Root/TDphBlank2011:{G}", "Root/TDphBlank2011:*/Page1", 2, false},
        {"Root/TDphBlank2005:{G}/Page2", "Root/TDphBlank2005:*/Page?", 0, true},
        {"root/tdphblank2005:{g}/page2", "Root/TDphBlank2005:*/Page?", 0, true},
        {"Root/TDphBlank2005:{G}/Page12", "Root/TDphBlank2005:*/Page?", 0, false},
        {"Root/TDphBlank2005:{G}/Page3", "Root/TDphBlank2005:*/Page[12]", 0, false},
        {"Root/TDphBlank2005:{G}/Page2", "Root/TDphBlank2005:*/Page[1-3]", 0, true},
        {"Root/TDphBlank2011/Page1", "Root/TDphBlank2011:*/Page1", 0, true},
        {"Root/TDphBlank2011:x/Page1", "Root/TDphBlank2011/Page1", 0, false},
        {"Root/A:{G}", "Root/A:{G}", 0, true},
    };
    for (const auto& m : masks) {
        SCOPED_TRACE(std::string(m.Path) + " ~ " + m.Mask + " mode " + std::to_string(m.Mode));
        EXPECT_EQ(Path(QString::fromLatin1(m.Path)).Matches(QString::fromLatin1(m.Mask), m.Mode), m.Matches);
    }
}

TEST(TParametrizedPath, StepsAndTextFollowEachOther)
{
    EXPECT_EQ(StepsOf("Root/TDphBlank2011:{G}/Page1"), QStringLiteral("Root=|TDphBlank2011={G}|Page1="));
    // A slash at the end opens one more step with neither name nor value, whereas the empty text
    // below has no steps at all.
    EXPECT_EQ(StepsOf("a/"), QStringLiteral("a=|="));
    EXPECT_EQ(StepsOf("a:"), QStringLiteral("a="));
    EXPECT_EQ(StepsOf(":b"), QStringLiteral("=b"));
    EXPECT_EQ(StepsOf("a:b:c"), QStringLiteral("b=c")) << "a second colon starts the step anew";
    EXPECT_EQ(StepsOf(""), QString());

    TParametrizedPath path;
    path.AppendStep(QStringLiteral("Ziruz"), QString());
    EXPECT_EQ(path.GetText(), QStringLiteral("Ziruz:"));
    // Called for its effect: the text is split into steps and from then on rebuilt from them, and
    // a step with an empty value is written as its name alone.
    path.GetSteps();
    EXPECT_EQ(path.GetText(), QStringLiteral("Ziruz")) << "an empty value loses its colon when written back";

    path.SetText(QStringLiteral("Root/Table:1"));
    // GetSteps hands out the path's own list, so the edit changes the path. AppendStep must take
    // it into account before adding, or Table would still read 1.
    path.GetSteps().GetItem(1).SetValue(QStringLiteral("2"));
    path.AppendStep(QStringLiteral("Line"), QStringLiteral("{G}"));
    EXPECT_EQ(path.GetText(), QStringLiteral("Root/Table:2/Line:{G}")) << "changed steps show in the text";
    path.AppendName(QStringLiteral("Field"));
    EXPECT_EQ(path.GetText(), QStringLiteral("Root/Table:2/Line:{G}/Field"));

    TParametrizedPath other;
    path.AppendPath(other);
    EXPECT_EQ(path.GetText(), QStringLiteral("Root/Table:2/Line:{G}/Field")) << "an empty path adds nothing";
    // No slash is put in front when the receiving path is empty.
    other.AppendPath(path);
    EXPECT_EQ(other.GetText(), path.GetText()) << "an empty path takes the other unchanged";
    other.Clear();
    other.AppendName(QStringLiteral("Root"));
    other.AppendPath(Path(QStringLiteral("A/B")));
    EXPECT_EQ(other.GetText(), QStringLiteral("Root/A/B"));
    // Taken before the steps are cleared, to show that the copy does not share its step list with
    // the original.
    TParametrizedPath copy = other;
    other.GetSteps().Clear();
    EXPECT_EQ(copy.GetText(), QStringLiteral("Root/A/B"));
    EXPECT_EQ(other.GetText(), QString());
}

} // namespace
