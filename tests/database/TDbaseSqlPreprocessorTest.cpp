/*
 * Checks how SQL templates are expanded from named literals, and how the literals produce their
 * text and announce changes. A template passes through PreprocessSql with a literal set and a
 * prefix character; references become SQL text, and blocks in braces are kept or dropped by what
 * their references give. The same expansion is then run through the object form, which holds its
 * own template, prefix and literals. The last tests follow one literal through its kinds and count
 * the notifications that reach a subscriber of the set.
 */
#include "database/TDbaseSqlLiteral.h"
#include "database/TDbaseSqlPreprocessor.h"
#include "tests/database/DbaseTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The literals every case may use: Filter holds a condition, Count an
// integer, Empty an empty raw text, Name a string with a quote.
PureRef<YDbaseSqlLiteralsByName> CaseLiterals()
{
    // GetLiteral adds a name that is not there yet, so each line both creates and fills a literal.
    // "Unknown" in the cases is deliberately left out.
    const PureRef<YDbaseSqlLiteralsByName> literals = PureNew<TDbaseSqlLiteralsByName>();
    literals->GetLiteral(QStringLiteral("Filter"))->SetRaw(QStringLiteral("SubjectId=5"));
    literals->GetLiteral(QStringLiteral("Count"))->SetInteger(20);
    literals->GetLiteral(QStringLiteral("Empty"))->Clear();
    literals->GetLiteral(QStringLiteral("Name"))->SetString(QStringLiteral("O'Neil"));
    return literals;
}

// Expected is the expanded SQL in one test and the bare error message in the other.
struct TPreprocessCase
{
    const char* Template;
    const char* Expected;
};

TEST(TDbaseSqlPreprocessorTest, ExpandsLiteralsAndOptionalBlocks)
{
    // A block survives if some reference in it, nested blocks included, gives text; otherwise it
    // goes, even when it holds no reference at all, as "{ORDER BY Id}". In "A{ #Unknown {B
    // #Filter}}" the inner block keeps the outer one, and #Unknown becomes nothing, which leaves
    // two spaces. A doubled prefix gives one prefix character and also keeps its block. Quoted
    // text is copied as it is, braces and references included.
    const TPreprocessCase cases[] = {
        {"SELECT * FROM T", "SELECT * FROM T"},
        {"SELECT * FROM T WHERE #Filter", "SELECT * FROM T WHERE SubjectId=5"},
        {"SELECT * FROM T WHERE #filter", "SELECT * FROM T WHERE SubjectId=5"},
        {"SELECT {FIRST #Count} * FROM T", "SELECT FIRST 20 * FROM T"},
        {"SELECT * FROM T {WHERE #Filter}", "SELECT * FROM T WHERE SubjectId=5"},
        {"SELECT * FROM T {WHERE #Empty}", "SELECT * FROM T "},
        {"SELECT * FROM T {WHERE #Unknown}", "SELECT * FROM T "},
        {"SELECT * FROM T {ORDER BY Id}", "SELECT * FROM T "},
        {"SELECT {##} X", "SELECT # X"},
        {"SELECT ## X", "SELECT # X"},
        {"A{ #Unknown {B #Filter}}", "A  B SubjectId=5"},
        {"A{ #Filter {B #Unknown}}", "A SubjectId=5 "},
        {"A{ #Unknown {B #Empty}}", "A"},
        {"A{{{#Count}}}", "A20"},
        {"SELECT '{#Filter}', \"#Count}\" FROM T", "SELECT '{#Filter}', \"#Count}\" FROM T"},
        {"WHERE Name=#Name", "WHERE Name='O''Neil'"},
        {"WHERE Id IN (#Count, #Count)", "WHERE Id IN (20, 20)"},
    };
    const PureRef<YDbaseSqlLiteralsByName> literals = CaseLiterals();
    for (const TPreprocessCase& c : cases)
        EXPECT_EQ(PreprocessSql(QString::fromUtf8(c.Template), literals.get(), u'#'), QString::fromUtf8(c.Expected))
            << c.Template;
}

TEST(TDbaseSqlPreprocessorTest, ReportsMalformedTemplatesWithTheWholeText)
{
    // An unknown name is an error only outside a block; inside one it merely counts as empty. A
    // prefix with no name after it is reported as a missing parameter with an empty name.
    const TPreprocessCase cases[] = {
        {"SELECT #Unknown FROM T", "Parameter \"#Unknown\" missing."},
        {"SELECT # FROM T", "Parameter \"#\" missing."},
        {"SELECT 'abc FROM T", "Unclosed string literal."},
        {"SELECT {FIRST #Count FROM T", "Unclosed conditional block."},
        {"SELECT FIRST #Count} FROM T", "Unexpected end of conditional block."},
    };
    const PureRef<YDbaseSqlLiteralsByName> literals = CaseLiterals();
    for (const TPreprocessCase& c : cases) {
        const QString text = QString::fromUtf8(c.Template);
        try {
            PreprocessSql(text, literals.get(), u'#');
            ADD_FAILURE() << c.Template;
        } catch (const EDbaseSqlPreprocessError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Preprocess SQL error: ") + QString::fromUtf8(c.Expected) +
                                       QStringLiteral("\r\n") + text);
        }
    }
}

TEST(TDbaseSqlPreprocessorTest, WithoutLiteralsOnlyBlocksWithoutReferencesCanBeUsed)
{
    // With no literal set each reference is unknown: the block drops out quietly, while the bare
    // reference below raises.
    EXPECT_EQ(PreprocessSql(QStringLiteral("SELECT 1 {WHERE #X}"), nullptr, u'#'), QStringLiteral("SELECT 1 "));
    EXPECT_THROW(PreprocessSql(QStringLiteral("SELECT #X"), nullptr, u'#'), EDbaseSqlPreprocessError);
}

TEST(TDbaseSqlPreprocessorTest, PreprocessorObjectUsesItsPrefixAndLiterals)
{
    const PureRef<YDbaseSqlPreprocessor> preprocessor =
        PureNew<TDbaseSqlPreprocessor>(QStringLiteral("SELECT * FROM T {WHERE @Condition} ## @@"));
    // Under the default prefix "#", "@Condition" is plain text, so the block has no reference and
    // is dropped; "##" shrinks to "#" and "@@" stays.
    EXPECT_EQ(preprocessor->Process(), QStringLiteral("SELECT * FROM T  # @@"));
    preprocessor->SetPrefix(u'@');
    // Now "@@" shrinks and "##" stays. The block is still dropped, this time because Condition has
    // no value yet.
    EXPECT_EQ(preprocessor->Process(), QStringLiteral("SELECT * FROM T  ## @"));
    preprocessor->GetLiteral(QStringLiteral("Condition"))->SetRaw(QStringLiteral("SubjectId=#SubjectId"));
    // The "#SubjectId" brought in by the raw literal stays as written, since "#" is not the prefix
    // here.
    EXPECT_EQ(preprocessor->Process(), QStringLiteral("SELECT * FROM T WHERE SubjectId=#SubjectId ## @"));
}

TEST(TDbaseSqlPreprocessorTest, LiteralKindsGiveTheirSqlText)
{
    const PureRef<TDbaseSqlLiteral> literal = PureNew<TDbaseSqlLiteral>();
    // A new literal is raw and empty, which is also the state that Clear leads to.
    EXPECT_EQ(literal->GetKind(), lkRaw);
    EXPECT_EQ(literal->GetSqlText(), QString());
    literal->SetString(QStringLiteral("it's"));
    EXPECT_EQ(literal->GetSqlText(), QStringLiteral("'it''s'"));
    literal->SetInteger(-17);
    EXPECT_EQ(literal->GetSqlText(), QStringLiteral("-17"));
    // Each setter replaces kind and value together. The fraction of a second has four digits, so 7
    // milliseconds are written as ".0070".
    literal->SetDateTime(EncodeDateTime(2024, 1, 1, 12, 0));
    EXPECT_EQ(literal->GetSqlText(), QStringLiteral("'2024-01-01 12:00:00.0000'"));
    literal->SetDateTime(EncodeDateTime(1999, 12, 31, 23, 59, 58, 7));
    EXPECT_EQ(literal->GetSqlText(), QStringLiteral("'1999-12-31 23:59:58.0070'"));
    EXPECT_EQ(literal->ToString(), QStringLiteral("\"'1999-12-31 23:59:58.0070'\""));
    literal->SetRaw(QStringLiteral("Id > 3"));
    EXPECT_EQ(literal->GetSqlText(), QStringLiteral("Id > 3"));
}

// Counts the change notifications it receives.
class TChangeCounter : public TPureObject
{
public:
    void Changed(YPureObject* sender)
    {
        ++Count;
        LastSender = sender;
    }
    int Count = 0;
    // Used only to compare identity; it does not keep the sender alive.
    YPureObject* LastSender = nullptr;
};

TEST(TDbaseSqlPreprocessorTest, LiteralsTellChangesOnlyWhenKindOrValueDiffers)
{
    const PureRef<TDbaseSqlLiteralsByName> literals = PureNew<TDbaseSqlLiteralsByName>();
    const PureRef<TChangeCounter> counter = PureNew<TChangeCounter>();
    // The subscription is on the set, not on a literal, so the counts below show that the set
    // passes on the changes of its literals.
    literals->GetChangeEmitter()->Subscribe(TPureNotifyMethod(counter.get(), &TChangeCounter::Changed));

    const PureRef<YDbaseSqlLiteral> literal = literals->GetLiteral(QStringLiteral("Id"));
    // Asking for a new name adds it and counts as a change. Asking again as "ID" finds the same
    // literal and adds nothing, or the count of 2 below would be off.
    EXPECT_EQ(counter->Count, 1);
    EXPECT_EQ(counter->LastSender, static_cast<YPureObject*>(literals.get()));
    EXPECT_TRUE(literals->Contains(QStringLiteral("ID")));
    EXPECT_EQ(literals->GetLiteral(QStringLiteral("ID")), literal);

    // From raw and empty to integer 0 is a change of kind (2), and the same 0 again is none. The
    // string "0" differs in kind (3), empty raw text differs again (4), and Clear then finds
    // nothing left to change.
    literal->SetInteger(0);
    EXPECT_EQ(counter->Count, 2);
    literal->SetInteger(0);
    EXPECT_EQ(counter->Count, 2);
    literal->SetString(QStringLiteral("0"));
    EXPECT_EQ(counter->Count, 3);
    literal->SetRaw(QString());
    literal->Clear();
    EXPECT_EQ(counter->Count, 4);

    literals->Remove(QStringLiteral("id"));
    EXPECT_EQ(counter->Count, 5);
    // The local reference keeps the removed literal usable, but its changes no longer reach
    // subscribers of the set.
    literal->SetInteger(1);
    EXPECT_EQ(counter->Count, 5);
}

} // namespace
