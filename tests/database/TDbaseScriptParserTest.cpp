/*
 * Checks how an update script is cut into command and label tokens, and that the script carried by
 * the program is in order. The first tests feed small scripts to ParseScript and compare the
 * tokens, the error text or the label lookups. The last test loads the real script and walks its
 * tokens once, tying each label to the UPDATE and COMMIT before it. The checks depend on token
 * order, since a label closes the step that stands in front of it.
 */
#include "database/TDbaseScriptParser.h"
#include "foundation/system/TPureVersion.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Each token as "C:<name>|<text>" or "L:<name>".
std::vector<std::string> Parse(const QString& text)
{
    const PureRef<YDbaseScriptTokenList> tokens = ParseScript(text);
    std::vector<std::string> result;
    // A script with nothing but comments gives a list of zero tokens, not null, so the loop yields
    // an empty vector.
    for (int i = 0; i < tokens->GetCount(); ++i) {
        const PureRef<YPureObject> token = tokens->GetItem(i);
        // A token is either a command or a label; whatever fails the command cast is taken as a
        // label.
        if (const auto command = token->TryAs<YDbaseScriptCommand>())
            result.push_back(QString(QStringLiteral("C:") + command->GetName() + u'|' + command->GetText()).toStdString());
        else
            result.push_back(QString(QStringLiteral("L:") + token->As<YDbaseScriptLabel>()->GetName()).toStdString());
    }
    return result;
}

} // namespace

TEST(DbaseScriptParserTest, CutsStatementsLabelsAndTerminators)
{
    struct Case {
        const char* script;
        std::vector<std::string> tokens;
    };
    // SET TERM yields no token but changes what ends a statement. After "SET TERM ^ ;" the ";" in
    // "EXIT;" stays inside the procedure and "END^" ends it; "SET TERM ; ^" is itself ended by "^"
    // and brings ";" back. Comments before a statement are dropped, those inside it stay in its
    // text, and a terminator within a comment cuts nothing. Terminators that follow one another
    // directly, as in "A;;;B;;", add no tokens, and a last command may lack its terminator.
    const Case cases[] = {
        {"UPDATE INFO SET DbaseVersion='5.22.113'; COMMIT;",
         {"C:UPDATE|UPDATE INFO SET DbaseVersion='5.22.113'", "C:COMMIT|COMMIT"}},
        {"ConvertArchiveToDbase; -- import; the old archive\r\nCOMMIT;",
         {"C:ConvertArchiveToDbase|ConvertArchiveToDbase", "C:COMMIT|COMMIT"}},
        {"SET TERM ^ ;\r\nCREATE PROCEDURE P AS BEGIN EXIT; END^\r\nSET TERM ; ^\r\nCOMMIT;",
         {"C:CREATE|CREATE PROCEDURE P AS BEGIN EXIT; END", "C:COMMIT|COMMIT"}},
        {"set /* x */ term\t# -- old ;\r\n ; A#B#\r\nSET TERM ; #C;",
         {"C:A|A", "C:B|B", "C:C|C"}},
        {"SET GENERATOR RELATIONS TO 5;", {"C:SET|SET GENERATOR RELATIONS TO 5"}},
        {"LABEL 4.90.000;label/**/5.00.092 ;\r\nLaBeL 6.10.200-- last\r\n;",
         {"L:4.90.000", "L:5.00.092", "L:6.10.200"}},
        {"A;;;B;;", {"C:A|A", "C:B|B"}},
        {"  SELECT 1 -- one; two\r\n FROM X /* ; */ ; ", {"C:SELECT|SELECT 1 -- one; two\r\n FROM X /* ; */"}},
        {"COMMIT// done\r\n;", {"C:COMMIT|COMMIT// done"}},
        {"SELECT 1 FROM RDB$DATABASE", {"C:SELECT|SELECT 1 FROM RDB$DATABASE"}},
        {"/* only a comment */\r\n-- and another", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(QString::fromUtf8(c.script)), c.tokens) << c.script;
}

TEST(DbaseScriptParserTest, MalformedDirectivesRaiseWithContext)
{
    struct Case {
        QString script;
        const char* message;
    };
    // Longer than the 100 characters of context kept before an error, so the last check below has
    // text to cut on both sides.
    const QString filler(150, u'x');
    // Unlike a command, a LABEL without its terminator is an error. "LABELX;" is reported as a bad
    // label and is not passed on as an unknown command. "A; ;" fails where "A;;" would not,
    // because the space starts a new statement that turns out empty.
    const Case cases[] = {
        {QStringLiteral("SET TERM ^;"), "Incorrect SET TERM definition"},
        {QStringLiteral("SET TERM ^ ^"), "Incorrect SET TERM definition"},
        {QStringLiteral("SET TERM^ ;"), "Incorrect SET TERM definition"},
        {QStringLiteral("SET TERM "), "Incorrect SET TERM definition"},
        {QStringLiteral("LABEL;"), "Incorrect LABEL definition"},
        {QStringLiteral("LABEL 5.00.092"), "Incorrect LABEL definition"},
        {QStringLiteral("LABEL 5.00 092;"), "Incorrect LABEL definition"},
        {QStringLiteral("LABELX;"), "Incorrect LABEL definition"},
        {QStringLiteral("A; ;"), "Incorrect command definition"},
        {QStringLiteral(";"), "Incorrect command definition"},
    };
    for (const Case& c : cases) {
        try {
            ParseScript(c.script);
            ADD_FAILURE() << c.script.toStdString();
        } catch (const EDbaseScriptParseError& e) {
            // These scripts are far shorter than the context window, so the message carries each
            // of them whole.
            EXPECT_EQ(e.Message(),
                      QStringLiteral("\r\nDbase script parse error: ") + QString::fromUtf8(c.message) + QStringLiteral("\r\n")
                          + c.script + QStringLiteral("\r\n"));
        }
    }

    // The context is 200 characters starting 100 before the error.
    const QString script = filler + QStringLiteral(";LABEL;") + filler;
    try {
        ParseScript(script);
        ADD_FAILURE();
    } catch (const EDbaseScriptParseError& e) {
        // The filler fills positions 0 to 149 and the first ";" is at 150, so the bad LABEL begins
        // at 151. The context starts at 151 - 100 = 51 and runs for 200 characters.
        EXPECT_EQ(e.Message(), QStringLiteral("\r\nDbase script parse error: Incorrect LABEL definition\r\n")
                                   + script.mid(51, 200) + QStringLiteral("\r\n"));
    }
}

TEST(DbaseScriptParserTest, LabelsAreFoundByName)
{
    // The tokens are A=0, LABEL 5.22.112=1, B=2, LABEL 5.22.113=3, C=4, LABEL 5.22.113=5, D=6. The
    // repeated label is found at 5, not 3, so the last of equal labels wins.
    const PureRef<YDbaseScriptTokenList> tokens
        = ParseScript(QStringLiteral("A; LABEL 5.22.112; B; LABEL 5.22.113; C; LABEL 5.22.113; D;"));
    EXPECT_EQ(tokens->IndexOfLabel(QStringLiteral("5.22.112")), 1);
    EXPECT_EQ(tokens->IndexOfLabel(QStringLiteral("5.22.113")), 5);
    EXPECT_EQ(tokens->IndexOfLabel(QStringLiteral("5.22.114")), -1);
    EXPECT_EQ(tokens->GetLastLabel()->GetName(), QStringLiteral("5.22.113"));
    EXPECT_EQ(tokens->GetItem(5)->ToString(), QStringLiteral("LABEL 5.22.113"));
    EXPECT_EQ(tokens->GetItem(6)->ToString(), QStringLiteral("D"));

    // Without labels the last label is a null reference, so callers have to test it before use.
    EXPECT_FALSE(ParseScript(QStringLiteral("A; B;"))->GetLastLabel());

    // Labels compare without regard to case, so their hashes must agree as well. A command with
    // the same text is still a different token.
    const auto lower = PureNew<TDbaseScriptLabel>(QStringLiteral("v1.a"));
    const auto upper = PureNew<TDbaseScriptLabel>(QStringLiteral("V1.A"));
    EXPECT_TRUE(lower->Equals(upper.get()));
    EXPECT_EQ(lower->Hash(), upper->Hash());
    EXPECT_FALSE(lower->Equals(PureNew<TDbaseScriptCommand>(QStringLiteral("v1.a"), QStringLiteral("v1.a")).get()));
}

TEST(DbaseScriptParserTest, CarriedScriptStepsUpToTheProgramVersion)
{
    const QString text = LoadDbaseUpdateScript();
    ASSERT_FALSE(text.isEmpty());
    // Finds a line feed that follows anything but a carriage return, so a script saved with bare
    // line feeds fails here.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    const PureRef<YDbaseScriptTokenList> tokens = ParseScript(text);

    ASSERT_TRUE(tokens->GetLastLabel());
    EXPECT_EQ(tokens->GetLastLabel()->GetName(), QStringLiteral("6.12.203"));
    // Nothing may follow the last label; a step added at the end needs a closing label of its own.
    EXPECT_TRUE(tokens->GetItem(tokens->HighIndex())->Supports(YDbaseScriptLabel::IID));

    // Labels rise, and the step before each stores its version and commits.
    QStringList labels;
    PureRef<YDbaseScriptCommand> lastUpdate;
    PureRef<YDbaseScriptCommand> previous;
    for (int i = 0; i < tokens->GetCount(); ++i) {
        const PureRef<YPureObject> token = tokens->GetItem(i);
        if (const auto command = token->TryAs<YDbaseScriptCommand>()) {
            // The match is case-sensitive and expects single spaces, so an UPDATE written in
            // another way is not seen as storing the version.
            if (command->GetText().startsWith(QStringLiteral("UPDATE INFO SET DBASEVERSION")))
                lastUpdate = command;
            previous = command;
            continue;
        }
        const QString name = token->As<YDbaseScriptLabel>()->GetName();
        SCOPED_TRACE(name.toStdString());
        // The tools look a stored version up in this form.
        const PureRef<YPureVersion> version = TPureVersion::CreateFromText(name, QStringLiteral("."));
        // The name has to survive parsing and formatting: "5.00.092" becomes 5, 0, 92 and is
        // padded back to "5.00.092", while "5.0.92" would come back different and fail.
        EXPECT_EQ(version->FormatVersion(QStringLiteral("%d.%.2d.%.3d")), name);
        if (!labels.isEmpty()) {
            EXPECT_TRUE(TPureVersion::CreateFromText(labels.last(), QStringLiteral("."))->IsLessThan(version.get(), 3));
        }
        // The first label is only a starting point, so no UPDATE is asked for in front of it.
        if (!labels.isEmpty()) {
            ASSERT_TRUE(lastUpdate);
            EXPECT_EQ(lastUpdate->GetText(), QStringLiteral("UPDATE INFO SET DBASEVERSION = '%1'").arg(name));
        }
        // At least one command must precede the first label, as previous is null until a command
        // has been met.
        EXPECT_EQ(previous->GetName().toUpper(), QStringLiteral("COMMIT"));
        labels << name;
        // Cleared so that an UPDATE found for one label cannot also serve the next one, whose step
        // may have none.
        lastUpdate = nullptr;
    }
    // A new step in the script changes this count and the last label name expected above.
    EXPECT_EQ(labels.size(), 54);
    EXPECT_EQ(labels.first(), QStringLiteral("4.90.000"));
    // IndexOf gets a newly made label, so it has to find the token by equality and not by address.
    // The rising order checked above makes the name unique, so both searches must agree.
    EXPECT_EQ(tokens->IndexOfLabel(QStringLiteral("5.22.113")), tokens->IndexOf(PureNew<TDbaseScriptLabel>(QStringLiteral("5.22.113")).get()));
}
