/*
 * Tests arithmetic on numbers that carry a value, a flag for values made of defaults and a
 * description of how they came about. A number starts from a constant, a field or an XML path;
 * each operation returns a result whose description is put together from both operands. Anything
 * missing or unreadable leads to one shared null number, which then passes through all later
 * operations, so the tests compare pointers to recognise it. Expressions supply the node for paths
 * and the default for empty input, and the last test fixes how long a number may rely on its
 * expression.
 */
#include "foundation/xml/MsXml.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/numbers/BlankDerivation.h"
#include "formengine/numbers/TBlankExpression.h"
#include "tests/support/DecimalPrinter.h"

#include <QString>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

TDecimal D(const char* text)
{
    return TDecimal::FromText(QString::fromUtf8(text));
}

// A number field holding text, as a page has it.
std::unique_ptr<TBlankNumberEdit> Field(const QString& friendlyName, const QString& text)
{
    // Decimals are switched on because the texts given here include fractions. The caller must
    // keep the field alive while operations read it, as they take it by reference.
    auto field = std::make_unique<TBlankNumberEdit>();
    field->SetFriendlyName(friendlyName);
    field->SetRealEnabled(true);
    field->SetText(text);
    return field;
}

TXmlDocument Document(const char* xml)
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    document.LoadXml(QString::fromUtf8(xml));
    return document;
}

} // namespace

TEST(BlankDerivation, ExpandsPlaceholdersOfBothOperands)
{
    TBlankDerivationValues values;
    values.Name1 = u"Základ"_qs;
    values.Value1 = D("1234.5");
    values.Description1 = u"Základ (1 234,5)"_qs;
    values.OperatorText = u"+"_qs;
    values.Name2 = u"Sleva"_qs;
    values.Value2 = D("-100");
    values.Description2 = u"Sleva (-100)"_qs;
    // A placeholder is @, an optional operand number and a letter in either case: d for
    // description, n for name, v for value, o for the operator. Without a number the first operand
    // is meant, so @v gives 1 234,5 and @2v gives -100. An unknown letter or operand, or a pattern
    // that ends too soon, expands to nothing while the text around it stays.
    const struct
    {
        const char16_t* Pattern;
        const char16_t* Expected;
    } cases[] = {
        {u"@d", u"Základ (1 234,5)"},
        {u"@1d @o @2d", u"Základ (1 234,5) + Sleva (-100)"},
        {u"@n/@2N = @v, @2v", u"Základ/Sleva = 1 234,5, -100"},
        {u"@@", u"@"},
        {u"e@@mail @1@", u"e@mail @"},
        {u"@3d|@1x|@2o|@x", u"|||"},
        {u"@12d", u""},
        {u"Text @1", u"Text "},
        {u"Text @", u"Text "},
        {u"bez zástupců", u"bez zástupců"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandDerivation(QStringView(c.Pattern), values), QString::fromUtf16(c.Expected))
            << QString::fromUtf16(c.Pattern).toStdString();
}

TEST(BlankDerivation, SplitsNameAndTemplateAndWritesNumberTexts)
{
    // Without a bar the whole text is the name. With bars the first part is the name, the second
    // the template, and the rest is dropped, so a template alone has to start with a bar.
    const TBlankDescription named = TBlankDescription::Split(u"Součet ř.1 až ř.13"_qs);
    EXPECT_EQ(named.Name, u"Součet ř.1 až ř.13");
    EXPECT_TRUE(named.Template.isEmpty());
    const TBlankDescription both = TBlankDescription::Split(u"Daň|@1d + @2n|ignored"_qs);
    EXPECT_EQ(both.Name, u"Daň");
    EXPECT_EQ(both.Template, u"@1d + @2n");
    EXPECT_EQ(TBlankDescription::Split(u"|@n"_qs).Name, u"");
    EXPECT_EQ(BlankNumberText(D("1234.5")), u"1 234,5");
    // Number texts keep all decimals given and group the digits before the comma only.
    EXPECT_EQ(BlankNumberText(D("-1234567.125")), u"-1 234 567,125");
    EXPECT_EQ(LabelledValue(u"Základ"_qs, D("1234.5")), u"Základ (1 234,5)");
    EXPECT_EQ(LabelledValue(QString(), D("100")), u"100");
}

TEST(TBlankNumber, DerivationsOfFieldsChainAsTheyRead)
{
    const auto row1 = Field(u"Řádek 1"_qs, u"1 234,5"_qs);
    const auto row2 = Field(u"Řádek 2"_qs, u"100"_qs);
    // A field enters with its friendly name and current value, and the sum is described by joining
    // the two labelled operands with the operator.
    const TBlankNumberRef sum = BlankNumberOfEdit(*row1, QString())->Plus(*row2);
    EXPECT_EQ(sum->GetValue(), D("1334.5"));
    EXPECT_EQ(sum->GetDescription(), u"Řádek 1 (1 234,5) + Řádek 2 (100)");
    // The leading bar leaves the result unnamed and sets a template, in which @2n leaves out the
    // value of the second row.
    EXPECT_EQ(BlankNumberOfEdit(*row1, QString())->Plus(*row2, u"|@1d + @2n"_qs)->GetDescription(),
              u"Řádek 1 (1 234,5) + Řádek 2");
    EXPECT_EQ(MakeBlankNumber(QString(), false, 2500)->Named(u"Součet ř.1 až ř.13"_qs)->GetDescription(),
              u"Součet ř.1 až ř.13 (2 500)");
    EXPECT_EQ(MakeBlankNumber(u"Základ"_qs, false, 100)->GetDescription(), u"Základ (100)");
    EXPECT_EQ(MakeBlankNumber(QString(), false, 100)->GetDescription(), u"100");

    const TBlankNumberRef a = MakeBlankNumber(u"A"_qs, false, 1);
    // B times 3 makes 6. Its description is a derivation and not a name, and the lines below show
    // the ways in which another number can quote it.
    const TBlankNumberRef b = MakeBlankNumber(u"B"_qs, false, 2)->Times(3, false, u"Sazba"_qs);
    EXPECT_EQ(a->Plus(b)->GetDescription(), u"A (1) + (B (2) x Sazba (3))") << "a nested derivation is bracketed";
    // A plain text names the second operand, so its derivation gives way to the name and the value
    // 6.
    EXPECT_EQ(a->Plus(b, u"Mezisoučet"_qs)->GetDescription(), u"A (1) + Mezisoučet (6)");
    // In a template the description is inserted as it is, without the brackets that the standard
    // form puts around a nested derivation.
    EXPECT_EQ(a->Because(b, u"|Částka z @1d protože @2d"_qs)->GetDescription(),
              u"Částka z A (1) protože B (2) x Sazba (3)");
    // An empty name means no renaming and keeps the derivation; a real name replaces it with name
    // and value.
    EXPECT_EQ(RenameBlankNumber(b, QString())->GetDescription(), b->GetDescription());
    EXPECT_EQ(RenameBlankNumber(b, u"Daň"_qs)->GetDescription(), u"Daň (6)");
}

TEST(TBlankNumber, RoundsByTheDecimalRulesAndSaysHow)
{
    // This mode goes up on any remainder, so 10.01 becomes 11. The description keeps the value
    // before rounding, followed by the words for the rounding.
    const TBlankNumberRef up = MakeBlankNumber(u"Daň"_qs, false, D("10.01"))->Round(drRndPos, 0);
    EXPECT_EQ(up->GetValue(), TDecimal(11));
    EXPECT_EQ(up->GetDescription(), u"Daň (10,01) zaokrouhleno na celé čísla vždy nahoru");
    const TBlankNumberRef cents = MakeBlankNumber(QString(), false, D("1234.567"))->Round(drHalfUp, 2);
    EXPECT_EQ(cents->GetValue(), D("1234.57"));
    EXPECT_EQ(cents->GetDescription(), u"1 234,567 zaokrouhleno na dvě desetinné místa nahoru od nuly");
    EXPECT_EQ(MakeBlankNumber(QString(), false, D("2.675"))->Round(drHalfEven, 2)->GetValue(), D("2.68"))
        << "the decimal 2.675 is a tie, not the double below it";
    const TBlankNumberRef same = MakeBlankNumber(QString(), false, D("1.5"));
    // No rounding gives back the very same object, so the description gains no remark about a
    // rounding that did not take place.
    EXPECT_EQ(same->Round(drNone, 0).get(), same.get());

    // Up to three places on either side of the point have words of their own, and beyond that the
    // count is written as a figure without its sign: -4 gives "4 míst". The modes that round on
    // any remainder add "vždy", the ones that look at the half do not.
    const struct
    {
        int Digits;
        TDecimalRoundingCtrl Mode;
        const char16_t* Text;
    } texts[] = {
        {0, drHalfEven, u"celé čísla bankéřsky"},        {1, drHalfPos, u"jedno desetinné místo nahoru"},
        {2, drHalfNeg, u"dvě desetinné místa dolů"},     {3, drHalfDown, u"tři desetinné místa dolů k nule"},
        {4, drRndNeg, u"4 desetinných míst vždy dolů"},  {-1, drRndDown, u"desítky vždy dolů k nule"},
        {-2, drRndUp, u"stovky vždy nahoru od nuly"},    {-3, drHalfUp, u"tisíce nahoru od nuly"},
        {-4, drRndPos, u"4 míst vždy nahoru"},
    };
    for (const auto& t : texts)
        EXPECT_EQ(BlankRoundingText(t.Mode, t.Digits), u"zaokrouhleno na "_qs + QString::fromUtf16(t.Text));
}

TEST(TBlankNumber, EveryOperatorComputesExactly)
{
    // Comparisons and logical operators give 1 or 0, and any value other than zero counts as true,
    // so 2 and -1 together give 1. The percentage takes the right side as the rate: 21 of 2000 is
    // 420. The limits pick the larger or the smaller operand, which is why each is tried in both
    // orders.
    const struct
    {
        TBlankOperator Op;
        const char* Left;
        const char* Right;
        const char* Expected;
        const char16_t* Text;
    } cases[] = {
        {TBlankOperator::Plus, "0.1", "0.2", "0.3", u"+"},
        {TBlankOperator::Minus, "3", "5", "-2", u"-"},
        {TBlankOperator::Times, "1234.5", "0.15", "185.175", u"x"},
        {TBlankOperator::DividedBy, "10", "4", "2.5", u"/"},
        {TBlankOperator::PercentOf, "2000", "21", "420", u"z toho procentuelně"},
        {TBlankOperator::AtLeast, "3", "5", "5", u"nejméně však"},
        {TBlankOperator::AtLeast, "5", "3", "5", u"nejméně však"},
        {TBlankOperator::AtMost, "3", "5", "3", u"nejvíce však"},
        {TBlankOperator::AtMost, "5", "3", "3", u"nejvíce však"},
        {TBlankOperator::EqualTo, "2.5", "2.50", "1", u"je rovno"},
        {TBlankOperator::EqualTo, "2.5", "2.6", "0", u"je rovno"},
        {TBlankOperator::NotEqualTo, "2.5", "2.6", "1", u"není rovno"},
        {TBlankOperator::GreaterThan, "5", "3", "1", u"je větší než"},
        {TBlankOperator::GreaterThan, "3", "3", "0", u"je větší než"},
        {TBlankOperator::GreaterOrEqual, "3", "3", "1", u"je větší nebo rovno"},
        {TBlankOperator::LessThan, "3", "3", "0", u"je menší než"},
        {TBlankOperator::LessThan, "-3", "3", "1", u"je menší než"},
        {TBlankOperator::LessOrEqual, "3", "3", "1", u"je menší nebo rovno"},
        {TBlankOperator::AndAlso, "2", "0", "0", u"a zároveň"},
        {TBlankOperator::AndAlso, "2", "-1", "1", u"a zároveň"},
        {TBlankOperator::OrElse, "0", "0", "0", u"nebo"},
        {TBlankOperator::OrElse, "0", "0.01", "1", u"nebo"},
    };
    for (const auto& c : cases) {
        // The right side is built directly as a constant operand, so that a single call can run
        // every operator in the table.
        const TBlankOperand right{TBlankOperand::TForm::Constant, D(c.Right), false, {}, nullptr, {}};
        const TBlankNumberRef result = MakeBlankNumber(u"L"_qs, false, D(c.Left))->Apply(c.Op, right, u"R"_qs);
        EXPECT_EQ(result->GetValue(), D(c.Expected)) << c.Left << " " << c.Right;
        // The numbers in the expected text come from BlankNumberText, so this row checks the
        // layout of the sentence and leaves number formatting to the test above.
        EXPECT_EQ(result->GetDescription(),
                  QStringLiteral("L (%1) %2 R (%3)")
                      .arg(BlankNumberText(D(c.Left)), QString::fromUtf16(c.Text), BlankNumberText(D(c.Right))));
    }
    // Since a comparison returns a number, its outcome is read with IsNonZero and IsZero.
    const TBlankNumberRef eight = MakeBlankNumber(QString(), false, 8);
    EXPECT_TRUE(eight->GreaterThan(3, false)->IsNonZero());
    EXPECT_TRUE(eight->LessThan(3, false)->IsZero());
}

TEST(TBlankNumber, DivisionByZeroIsMissing)
{
    const auto zero = Field(u"Nula"_qs, u"0"_qs);
    const TBlankNumberRef ten = MakeBlankNumber(QString(), false, 10);
    // Zero is recognised by value, whether it comes as an integer, from a field or as 0.00, and
    // the result is the shared null number instead of an exception.
    EXPECT_EQ(ten->DividedBy(0, false).get(), NullBlankNumber().get());
    EXPECT_EQ(ten->DividedBy(*zero).get(), NullBlankNumber().get());
    EXPECT_EQ(ten->DividedBy(D("0.00"), false).get(), NullBlankNumber().get());
}

// Every operand form, missing on the right: the one null number comes back;
// and from a null number every operation gives it too.
TEST(TBlankNumber, AMissingOperandMakesTheResultMissing)
{
    const auto empty = Field(u"Prázdné"_qs, QString());
    const auto invalid = Field(u"Chybné"_qs, u"12x"_qs);
    const auto filled = Field(u"Plné"_qs, u"7"_qs);
    // One attribute for each state a path can be in: empty, not a number, and readable. The name z
    // used below is left out to stand for a missing node.
    TXmlDocument document = Document(R"(<Veta a="" b="x" c="5"/>)");
    // Kept in a local until the end, because numbers do not keep their expression alive and the
    // path operands are looked up below its node.
    const PureRef<YBlankExpression> expression = BlankExpression()->WithNode(document.DocumentElement());
    const TBlankNumberRef left = expression->NumberOfValue({}, false, 1);
    const TBlankNumberRef null = NullBlankNumber();
    // A default helps against empty input but not against wrong input: the empty field and the
    // empty path become 0, while 12x and x stay missing even with a default at hand.
    const struct
    {
        const char* Form;
        std::function<TBlankNumberRef(const TBlankNumberRef&)> Operation;
        bool Missing;
    } cases[] = {
        {"null number", [&](const TBlankNumberRef& n) { return n->Plus(null); }, true},
        {"empty field", [&](const TBlankNumberRef& n) { return n->Plus(*empty); }, true},
        {"invalid field", [&](const TBlankNumberRef& n) { return n->Plus(*invalid); }, true},
        {"invalid field with default", [&](const TBlankNumberRef& n) { return n->Plus(*invalid, {}, 0); }, true},
        {"empty field with default", [&](const TBlankNumberRef& n) { return n->Plus(*empty, {}, 0); }, false},
        {"empty path", [&](const TBlankNumberRef& n) { return n->Plus(u"@a"_qs); }, true},
        {"missing path", [&](const TBlankNumberRef& n) { return n->Plus(u"@z"_qs); }, true},
        {"text path", [&](const TBlankNumberRef& n) { return n->Plus(u"@b"_qs); }, true},
        {"text path with default", [&](const TBlankNumberRef& n) { return n->Plus(u"@b"_qs, {}, 0); }, true},
        {"empty path with default", [&](const TBlankNumberRef& n) { return n->Plus(u"@a"_qs, {}, 0); }, false},
        {"number", [&](const TBlankNumberRef& n) { return n->Plus(MakeBlankNumber({}, false, 2)); }, false},
        {"field", [&](const TBlankNumberRef& n) { return n->Plus(*filled); }, false},
        {"path", [&](const TBlankNumberRef& n) { return n->Plus(u"@c"_qs); }, false},
        {"constant", [&](const TBlankNumberRef& n) { return n->Plus(2, false); }, false},
        {"keep", [&](const TBlankNumberRef& n) {
             // Keep hands its result back through the argument, so the copy is returned to show
             // that keeping a null number gives the null number again.
             TBlankNumberRef copy;
             n->Keep(copy);
             return copy;
         }, false},
        {"because of null", [&](const TBlankNumberRef& n) { return n->Because(null); }, true},
        {"named", [&](const TBlankNumberRef& n) { return n->Named(u"N"_qs); }, false},
        {"rounded", [&](const TBlankNumberRef& n) { return n->Round(drHalfUp, 0); }, false},
        {"explicit", [&](const TBlankNumberRef& n) { return n->ExplicitOnly(); }, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Operation(left).get() == null.get(), c.Missing) << c.Form;
        // Run again from null, the rows that succeeded above must fail as well; neither a filled
        // right side nor a default can bring a value back.
        EXPECT_EQ(c.Operation(null).get(), null.get()) << c.Form << " of the null number";
    }
    EXPECT_TRUE(null->IsNull());
    // A null number is neither zero nor non-zero, so a condition must not take the negation of one
    // test for the other.
    EXPECT_FALSE(null->IsNonZero());
    EXPECT_FALSE(null->IsZero());
    EXPECT_EQ(null->ToString(), u"NULL");
}

TEST(TBlankNumber, DefaultsOfEmptyFieldsKeepTheirFlagUntilAFieldIsFilled)
{
    const auto first = Field(u"První"_qs, QString());
    const auto second = Field(u"Druhé"_qs, QString());
    TBlankNumberEdit target;
    // Locking is needed for the target to take computed values. The 99 set after it does not end
    // that, as the results below replace it.
    target.SetLocking(true);
    target.SetText(u"99"_qs);

    // Held in a local because the sums below look up the default in this expression while they
    // read the second field.
    const PureRef<YBlankExpression> withZero = BlankExpression()->WithDefault(0);
    const TBlankNumberRef start = withZero->NumberOfEdit(*first, QString());
    EXPECT_EQ(start->GetValue(), TDecimal(0));
    EXPECT_TRUE(start->IsDefault());
    // The default 0 is used for both fields, and a result counts as default as long as both of its
    // operands do.
    const TBlankNumberRef bothEmpty = start->Plus(*second);
    EXPECT_FALSE(bothEmpty->IsNull()) << "the field form takes the expression's default";
    EXPECT_TRUE(bothEmpty->IsDefault());
    // ExplicitOnly turns such a result into the null number, for callers that must not treat a
    // default as an entry.
    EXPECT_EQ(bothEmpty->ExplicitOnly().get(), NullBlankNumber().get());
    target.SetComputed(bothEmpty);
    EXPECT_EQ(target.Text(), u"") << "a result made only of defaults clears the target";

    second->SetText(u"250"_qs);
    // One real entry is enough to drop the flag: 0 by default plus 250 gives an ordinary 250,
    // which the target then shows.
    const TBlankNumberRef oneFilled = withZero->NumberOfEdit(*first, QString())->Plus(*second);
    EXPECT_FALSE(oneFilled->IsDefault());
    target.SetComputed(oneFilled);
    EXPECT_EQ(target.Text(), u"250");

    EXPECT_EQ(BlankNumberOfEdit(*first, QString())->Plus(*second).get(), NullBlankNumber().get())
        << "from the root expression an empty field is missing";
    // The default replaces the value and not the name, and a template without @v leaves the 5 out
    // of the text.
    EXPECT_EQ(BlankNumberOfEditDef(*first, u"|@n"_qs, 5)->GetDescription(), u"První");
    EXPECT_EQ(BlankNumberOfEditDef(*first, QString(), 5)->GetValue(), TDecimal(5));
}

TEST(TBlankNumber, KeepReturnsItselfAndARedescribedCopy)
{
    const TBlankNumberRef number = MakeBlankNumber(u"Základ"_qs, true, D("1234.5"));
    TBlankNumberRef copy;
    // Keep returns the number itself so that a chain can go on, and puts a separate object into
    // the argument, with the value, description and default flag carried over.
    EXPECT_EQ(number->Keep(copy).get(), number.get());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), number.get());
    EXPECT_EQ(copy->GetDescription(), number->GetDescription());
    EXPECT_EQ(copy->GetValue(), number->GetValue());
    EXPECT_TRUE(copy->IsDefault());
    // A description passed along applies to the stored copy: its name fills @n and the value fills
    // @v.
    number->Keep(copy, u"Uložený|@n = @v"_qs);
    EXPECT_EQ(copy->GetDescription(), u"Uložený = 1 234,5");
    // A number that is not a default comes through ExplicitOnly with its value.
    EXPECT_EQ(MakeBlankNumber({}, false, 1)->ExplicitOnly()->GetValue(), TDecimal(1));
}

TEST(TBlankExpression, ReadsPathsBelowItsNodeWithADecimalPoint)
{
    // The data uses a decimal point, and the second attribute holds a single blank, which must
    // count as empty and not as text that is no number.
    TXmlDocument document = Document(R"(<Pisemnost><VetaA prijmy="1200.50" ostatni=" "/></Pisemnost>)");
    const PureRef<YBlankExpression> expression = BlankExpression()->WithNode(document.DocumentElement());
    const TBlankNumberRef income = expression->NumberAt(u"VetaA/@prijmy"_qs, QString());
    EXPECT_EQ(income->GetValue(), D("1200.5"));
    // With no name given, the path serves as the label, preceded by the name of the node it starts
    // from.
    EXPECT_EQ(income->GetDescription(), u"Pisemnost/VetaA/@prijmy (1 200,5)");
    EXPECT_EQ(expression->NumberAt(u"VetaA/@ostatni"_qs, QString()).get(), NullBlankNumber().get());
    const TBlankNumberRef blank = expression->NumberAtDef(u"VetaA/@ostatni"_qs, u"Ostatní"_qs, 0);
    EXPECT_TRUE(blank->IsDefault());
    EXPECT_EQ(blank->GetDescription(), u"Ostatní (0)");
    // The operand path is resolved below the same node as the first number; it is blank there, so
    // the default 7 is added to 1200.5.
    EXPECT_EQ(income->Plus(u"VetaA/@ostatni"_qs, QString(), 7)->GetValue(), D("1207.5"));

    // The root expression has no node. Paths under it are described from nil and read as empty, so
    // a number asked for there is missing and nothing is thrown.
    const PureRef<YBlankValueSource> root = BlankExpression()->As<YBlankValueSource>();
    EXPECT_EQ(root->DescribePath(u"VetaA/@prijmy"_qs), u"nil/VetaA/@prijmy");
    EXPECT_TRUE(root->IsEmptyAt(u"VetaA/@prijmy"_qs));
    EXPECT_EQ(BlankExpression()->NumberAt(u"VetaA/@prijmy"_qs, QString()).get(), NullBlankNumber().get());
    EXPECT_EQ(BlankExpression()->ToString(), u"<DefaultValue=nil, ParentNode=nil>");
    // WithDefault keeps the node of the expression it is called on, so the two settings can be
    // combined.
    EXPECT_EQ(expression->WithDefault(D("0.5"))->ToString(), u"<DefaultValue=0.5, ParentNode=Pisemnost>");
}

TEST(TBlankExpression, ANumberDoesNotKeepItsExpressionAlive)
{
    const auto empty = Field(u"Prázdné"_qs, QString());
    // Not const, unlike in the other tests, so that the reference can be dropped halfway.
    PureRef<YBlankExpression> expression = BlankExpression()->WithDefault(0);
    const TBlankNumberRef number = expression->NumberOfValue(u"A"_qs, false, 1);
    // The number itself was given no default; it finds the 0 through its expression when the empty
    // field is read.
    EXPECT_FALSE(number->Plus(*empty)->IsNull()) << "while it lives, its default applies";
    EXPECT_TRUE(number->ToString().startsWith(u"<Value=1, IsDefault=false, Context=<DefaultValue=0"_qs))
        << number->ToString().toStdString();
    // This was the last reference, so the expression goes away. The number keeps its own value and
    // description and loses just the default and the node.
    expression = nullptr;
    EXPECT_TRUE(number->Plus(*empty)->IsNull()) << "then the number reads as from the root expression";
    EXPECT_EQ(number->ToString(), u"<Value=1, IsDefault=false, Context=nil, Description=\"A (1)\">");
}
