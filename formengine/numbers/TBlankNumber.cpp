/*
 * Calculates with numbers that carry their own explanation. An operation answers a new number, or
 * the same one where nothing changes, and builds the new derivation from the derivations of its
 * operands. Null spreads: a null operand, an unreadable field or path, or a division by zero makes
 * the result null instead of raising an error. Apply first brings its operand, whatever its form,
 * to a TRightValue, then calls Operate and expands the template. Fields and paths are read at that
 * moment, through the expression the number refers to weakly.
 */
#include "formengine/numbers/TBlankNumber.h"

#include "foundation/text/NumberText.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/numbers/BlankDerivation.h"
#include "formengine/numbers/TBlankExpression.h"

namespace {

// The right operand once read: its value, default flag and the name it is
// cited by.
struct TRightValue
{
    TDecimal Value;
    // True when the value stands in for an empty field or text, or was handed over as a default.
    bool IsDefault = false;
    QString Name;
};

// The expression the number reads its fields and paths through: its context
// while that lives, else the root expression.
PureRef<YBlankValueSource> ValueSourceOf(const PureRef<YPureWeakReference>& context)
{
    // Three things can be missing: the reference itself, its target, which may be gone by now, and
    // the value source interface on that target. Each leads to the root expression, which has no
    // default and no node.
    if (context)
        if (const PureRef<YPureObject> target = context->GetTarget())
            if (PureRef<YBlankValueSource> source = target->TryAs<YBlankValueSource>())
                return source;
    return BlankExpression()->As<YBlankValueSource>();
}

// With a default, an empty field is accepted and flagged, while invalid content still gives
// nothing. Without one the field must be both filled and valid. The field's own name is cited when
// the description gives none.
std::optional<TRightValue> ReadField(const TBlankNumberEdit& field, const QString& name,
                                     const std::optional<TDecimal>& defaultValue)
{
    const QString cited = name.isEmpty() ? field.FriendlyName() : name;
    if (defaultValue) {
        if (!field.IsValid())
            return std::nullopt;
        return TRightValue{field.GetAsExtendedDef(*defaultValue), field.IsEmpty(), cited};
    }
    if (!field.IsFilledAndValid())
        return std::nullopt;
    return TRightValue{field.GetAsExtended(), false, cited};
}

std::optional<TRightValue> ReadPath(YBlankValueSource& source, const QString& path, const QString& name,
                                    const std::optional<TDecimal>& defaultValue)
{
    const QString cited = name.isEmpty() ? source.DescribePath(path) : name;
    if (!source.IsNumberAt(path))
        return std::nullopt;
    // IsNumberAt lets empty text through, so emptiness is decided separately: nothing without a
    // default, the flagged default with one.
    const bool empty = source.IsEmptyAt(path);
    if (!defaultValue) {
        if (empty)
            return std::nullopt;
        return TRightValue{source.ReadNumber(path, TDecimal()), false, cited};
    }
    return TRightValue{source.ReadNumber(path, *defaultValue), empty, cited};
}

bool IsTrue(const TDecimal& value)
{
    return !value.IsZero();
}

// Comparisons and logical operators answer 1 or 0 as ordinary numbers, so their results can be
// operands again; any value but zero counts as true.
TDecimal Truth(bool value)
{
    return value ? TDecimal(1) : TDecimal(0);
}

// The result of the operator; none for a division by zero.
std::optional<TDecimal> Operate(TBlankOperator op, const TDecimal& left, const TDecimal& right)
{
    switch (op) {
    case TBlankOperator::Plus:
        return left + right;
    case TBlankOperator::Minus:
        return left - right;
    case TBlankOperator::Times:
        return left * right;
    case TBlankOperator::DividedBy:
        if (right.IsZero())
            return std::nullopt;
        return left / right;
    case TBlankOperator::PercentOf:
        return left.PercentOf(right);
    case TBlankOperator::AtLeast:
        // The right operand is a lower bound, so the larger value wins: 5 AtLeast 8 gives 8, and 9
        // AtLeast 8 stays 9. AtMost below is the mirror image, where 9 AtMost 8 gives 8.
        return right > left ? right : left;
    case TBlankOperator::AtMost:
        return right < left ? right : left;
    case TBlankOperator::EqualTo:
        return Truth(left == right);
    case TBlankOperator::NotEqualTo:
        return Truth(left != right);
    case TBlankOperator::GreaterThan:
        return Truth(left > right);
    case TBlankOperator::GreaterOrEqual:
        return Truth(left >= right);
    case TBlankOperator::LessThan:
        return Truth(left < right);
    case TBlankOperator::LessOrEqual:
        return Truth(left <= right);
    case TBlankOperator::AndAlso:
        return Truth(IsTrue(left) && IsTrue(right));
    case TBlankOperator::OrElse:
        return Truth(IsTrue(left) || IsTrue(right));
    }
    // Reached just for a value outside the enumeration; the caller then gets null, as for a
    // division by zero.
    return std::nullopt;
}

// Positive digits count decimal places, negative ones count places left of the decimal point: 2
// means hundredths and -2 means hundreds. Counts without wording of their own are written as
// figures, so 5 gives "5 desetinných míst" and -4 gives "4 míst".
QString DigitsText(int digits)
{
    switch (digits) {
    case 0:
        return QStringLiteral("celé čísla");
    case 1:
        return QStringLiteral("jedno desetinné místo");
    case 2:
        return QStringLiteral("dvě desetinné místa");
    case 3:
        return QStringLiteral("tři desetinné místa");
    case -1:
        return QStringLiteral("desítky");
    case -2:
        return QStringLiteral("stovky");
    case -3:
        return QStringLiteral("tisíce");
    default:
        // Widened before negating, because the smallest int has no positive counterpart in int.
        return digits > 0 ? QStringLiteral("%1 desetinných míst").arg(digits)
                          : QStringLiteral("%1 míst").arg(-static_cast<qint64>(digits));
    }
}

QString ModeText(TDecimalRoundingCtrl mode)
{
    switch (mode) {
    case drHalfEven:
        return QStringLiteral("bankéřsky");
    case drHalfPos:
        return QStringLiteral("nahoru");
    case drHalfNeg:
        return QStringLiteral("dolů");
    case drHalfDown:
        return QStringLiteral("dolů k nule");
    case drHalfUp:
        return QStringLiteral("nahoru od nuly");
    case drRndNeg:
        return QStringLiteral("vždy dolů");
    case drRndPos:
        return QStringLiteral("vždy nahoru");
    case drRndDown:
        return QStringLiteral("vždy dolů k nule");
    case drRndUp:
        return QStringLiteral("vždy nahoru od nuly");
    // No rounding has no wording; Round returns before it would ask for one.
    case drNone:
        break;
    }
    return {};
}

QString PatternOr(const TBlankDescription& description, const QString& defaultPattern)
{
    return description.Template.isEmpty() ? defaultPattern : description.Template;
}

} // namespace

// The wording stands between the two operands in a derivation, so it must read well there: "5 je
// větší než 3".
QString BlankOperatorText(TBlankOperator op)
{
    switch (op) {
    case TBlankOperator::Plus:
        return QStringLiteral("+");
    case TBlankOperator::Minus:
        return QStringLiteral("-");
    case TBlankOperator::Times:
        return QStringLiteral("x");
    case TBlankOperator::DividedBy:
        return QStringLiteral("/");
    case TBlankOperator::PercentOf:
        return QStringLiteral("z toho procentuelně");
    case TBlankOperator::AtLeast:
        return QStringLiteral("nejméně však");
    case TBlankOperator::AtMost:
        return QStringLiteral("nejvíce však");
    case TBlankOperator::EqualTo:
        return QStringLiteral("je rovno");
    case TBlankOperator::NotEqualTo:
        return QStringLiteral("není rovno");
    case TBlankOperator::GreaterThan:
        return QStringLiteral("je větší než");
    case TBlankOperator::GreaterOrEqual:
        return QStringLiteral("je větší nebo rovno");
    case TBlankOperator::LessThan:
        return QStringLiteral("je menší než");
    case TBlankOperator::LessOrEqual:
        return QStringLiteral("je menší nebo rovno");
    case TBlankOperator::AndAlso:
        return QStringLiteral("a zároveň");
    case TBlankOperator::OrElse:
        return QStringLiteral("nebo");
    }
    return {};
}

// For drHalfUp and 2 digits this gives "zaokrouhleno na dvě desetinné místa nahoru od nuly".
QString BlankRoundingText(TDecimalRoundingCtrl mode, int digits)
{
    return QStringLiteral("zaokrouhleno na %1 %2").arg(DigitsText(digits), ModeText(mode));
}

TBlankNumber::TBlankNumber(const TDecimal& value, bool isDefault, QString description,
                           PureRef<YPureWeakReference> context)
    : FValue(value), FDefault(isDefault), FDescription(std::move(description)), FContext(std::move(context))
{
}

// Sets nothing but the null flag, which is why the operations test FNull before they use the value
// or the derivation.
TBlankNumber::TBlankNumber(TNullTag) : FNull(true)
{
}

// One shared instance serves as the null result, so it carries no derivation or context telling
// where a calculation failed.
TBlankNumberRef TBlankNumber::Null()
{
    static const TBlankNumberRef null = PureNew<TBlankNumber>(TNullTag{});
    return null;
}

TBlankNumberRef NullBlankNumber()
{
    return TBlankNumber::Null();
}

QString TBlankNumber::ToString()
{
    if (FNull)
        return QStringLiteral("NULL");
    // The expression may be gone already; it is then shown as "nil".
    const PureRef<YPureObject> context = FContext ? FContext->GetTarget() : PureRef<YPureObject>();
    return QStringLiteral("<Value=%1, IsDefault=%2, Context=%3, Description=\"%4\">")
        .arg(GeneralNumberText(FValue.Digits(), 15), FDefault ? QStringLiteral("true") : QStringLiteral("false"),
             context ? context->ToString() : QStringLiteral("nil"), FDescription);
}

// Hands the context on, so a whole chain of operations reads its fields and paths through the
// expression of its first number.
TBlankNumberRef TBlankNumber::Derived(const TDecimal& value, bool isDefault, QString description) const
{
    return PureNew<TBlankNumber>(value, isDefault, std::move(description), FContext);
}

// Puts a copy aside in the middle of a chain: the copy gets the new derivation and the chain goes
// on with this number unchanged. The default template cites just the old derivation, so a name
// shows up only through a template: "A|@n = @d" on a number derived as "1 + 2" gives "A = 1 + 2".
TBlankNumberRef TBlankNumber::Keep(TBlankNumberRef& copy, const QString& description)
{
    if (FNull) {
        copy = Null();
        return Self();
    }
    const TBlankDescription argument = TBlankDescription::Split(description);
    TBlankDerivationValues values;
    values.Name1 = argument.Name;
    values.Value1 = FValue;
    values.Description1 = FDescription;
    copy = Derived(FValue, FDefault, ExpandDerivation(PatternOr(argument, QStringLiteral("@d")), values));
    return Self();
}

// The value stays as it is; the other number contributes its derivation, for templates that cite
// operand 2, and its default flag. The default template "@1d" does not mention it. A null reason
// still makes the result null.
TBlankNumberRef TBlankNumber::Because(const PureRef<YBlankNumber>& other, const QString& description)
{
    if (FNull || !other || other->IsNull())
        return Null();
    const TBlankDescription argument = TBlankDescription::Split(description);
    TBlankDerivationValues values;
    values.Value1 = FValue;
    values.Description1 = FDescription;
    values.Name2 = argument.Name;
    values.Value2 = other->GetValue();
    values.Description2 = other->GetDescription();
    return Derived(FValue, FDefault && other->IsDefault(),
                   ExpandDerivation(PatternOr(argument, QStringLiteral("@1d")), values));
}

// Operand 1 is the number as it was, operand 2 the same value under the new name. For 3 derived as
// "1 + 2", "Součet" gives "Součet (3)" and "Součet|@2d = @1d" gives "Součet (3) = 1 + 2". An empty
// description shortens the derivation to "3".
TBlankNumberRef TBlankNumber::Named(const QString& description)
{
    if (FNull)
        return Null();
    const TBlankDescription argument = TBlankDescription::Split(description);
    TBlankDerivationValues values;
    values.Value1 = FValue;
    values.Description1 = FDescription;
    values.Name2 = argument.Name;
    values.Value2 = FValue;
    values.Description2 = LabelledValue(argument.Name, FValue);
    return Derived(FValue, FDefault, ExpandDerivation(PatternOr(argument, QStringLiteral("@2d")), values));
}

// Turns a default into null, so that the calculations after it come out null unless a value was
// really given.
TBlankNumberRef TBlankNumber::ExplicitOnly()
{
    if (FNull || FDefault)
        return Null();
    return Self();
}

TBlankNumberRef TBlankNumber::Round(TDecimalRoundingCtrl mode, int digits, const QString& description)
{
    if (FNull)
        return Null();
    // Without rounding the number comes back with its old derivation, and the description is
    // ignored.
    if (mode == drNone)
        return Self();
    const TBlankDescription argument = TBlankDescription::Split(description);
    TBlankDerivationValues values;
    values.Value1 = FValue;
    values.Description1 = FDescription;
    values.Name2 = argument.Name;
    // For a rounding, operand 2 is the number of digits and its description is the wording of the
    // rounding, so "@2v" cites the digits. A rounded default stays a default.
    values.Value2 = digits;
    values.Description2 = BlankRoundingText(mode, digits);
    return Derived(DecimalRoundDouble(FValue, digits, mode), FDefault,
                   ExpandDerivation(PatternOr(argument, QStringLiteral("@1d @2d")), values));
}

TBlankNumberRef TBlankNumber::Apply(TBlankOperator op, const TBlankOperand& operand, const QString& description)
{
    if (FNull)
        return Null();
    const TBlankDescription argument = TBlankDescription::Split(description);
    // Stays empty when the operand cannot be used; the switch below fills it and the test after it
    // turns a missing value into null.
    std::optional<TRightValue> right;
    // A number cited without a name shows its own derivation, bracketed.
    bool citesDerivation = false;
    switch (operand.Form) {
    case TBlankOperand::TForm::Constant:
        right = TRightValue{operand.Value, operand.IsDefault, argument.Name};
        break;
    case TBlankOperand::TForm::Number:
        // A missing or null number leaves right empty, so the method returns before operand.Number
        // is used again for its derivation.
        if (operand.Number && !operand.Number->IsNull())
            right = TRightValue{operand.Number->GetValue(), operand.Number->IsDefault(), argument.Name};
        citesDerivation = argument.Name.isEmpty();
        break;
    case TBlankOperand::TForm::Field:
        // This form takes the default of the expression, which may be none; the form with a
        // default uses the operand's own value and ignores that of the expression.
        right = ReadField(*operand.Field, argument.Name, ValueSourceOf(FContext)->GetDefaultValue());
        break;
    case TBlankOperand::TForm::FieldWithDefault:
        right = ReadField(*operand.Field, argument.Name, operand.Value);
        break;
    case TBlankOperand::TForm::Path: {
        // Held in a variable so that the default and the text come from one and the same
        // expression, kept alive during the read.
        const PureRef<YBlankValueSource> source = ValueSourceOf(FContext);
        right = ReadPath(*source, operand.Path, argument.Name, source->GetDefaultValue());
        break;
    }
    case TBlankOperand::TForm::PathWithDefault:
        right = ReadPath(*ValueSourceOf(FContext), operand.Path, argument.Name, operand.Value);
        break;
    }
    if (!right)
        return Null();
    const std::optional<TDecimal> result = Operate(op, FValue, right->Value);
    if (!result)
        return Null();
    TBlankDerivationValues values;
    values.Value1 = FValue;
    values.Description1 = FDescription;
    values.OperatorText = BlankOperatorText(op);
    values.Name2 = right->Name;
    values.Value2 = right->Value;
    // Take 1234.5 derived as "Řádek 1 (1 234,5)" plus the number 100 derived as "Řádek 2 (100)".
    // Without a name the result reads "Řádek 1 (1 234,5) + (Řádek 2 (100))"; with the name "Sleva"
    // it reads "Řádek 1 (1 234,5) + Sleva (100)". The value is 1334.5 either way.
    values.Description2 = citesDerivation ? operand.Number->GetDescription() : LabelledValue(right->Name, right->Value);
    const QString pattern = citesDerivation ? QStringLiteral("@1d @o (@2d)") : QStringLiteral("@1d @o @2d");
    // One explicit operand is enough to make the result explicit; it counts as a default just when
    // both sides do. A template in the description replaces the pattern, brackets included.
    return Derived(*result, FDefault && right->IsDefault, ExpandDerivation(PatternOr(argument, pattern), values));
}
