#pragma once

#include "foundation/numbers/TDecimal.h"
#include "foundation/object/TPureObject.h"
#include "formengine/DecimalRounding.h"

#include <QString>
#include <cstdint>

class TBlankNumberEdit;
class YBlankExpressionOperand;

// A calculated number as its readers see it: the value, whether it is missing
// (null: the other answers are then meaningless), whether it was made only
// from default values, and its derivation.
class YBlankNumber : public virtual YPureObject
{
    PURE_INTERFACE("{B6BC8263-6A6E-4911-A86D-D3AF17392654}")
public:
    virtual bool IsNull() = 0;
    virtual bool IsDefault() = 0;
    // Not null and not 0: the truth of a comparison's result.
    virtual bool IsNonZero() = 0;
    virtual bool IsZero() = 0;
    virtual TDecimal GetValue() = 0;
    virtual QString GetDescription() = 0;
};

// The binary operations, in the order of their operator texts.
enum class TBlankOperator : std::uint8_t {
    Plus,
    Minus,
    Times,
    DividedBy, // missing when the right value is 0
    PercentOf, // left × right / 100
    AtLeast, // the greater; left when equal
    AtMost, // the smaller; left when equal
    EqualTo, // comparisons and logic give 1 or 0
    NotEqualTo,
    GreaterThan,
    GreaterOrEqual,
    LessThan,
    LessOrEqual,
    AndAlso,
    OrElse,
};

// The right operand of a binary operation in one of its six forms. A field or
// a path without a default takes the default of the left number's expression
// when that has one.
struct TBlankOperand
{
    enum class TForm : std::uint8_t { Constant, Number, Field, FieldWithDefault, Path, PathWithDefault };

    TForm Form = TForm::Constant;
    // The constant, or the default of the two forms with a default.
    TDecimal Value;
    // The constant's default flag.
    bool IsDefault = false;
    PureRef<YBlankNumber> Number;
    const TBlankNumberEdit* Field = nullptr;
    // Below the node of the left number's expression.
    QString Path;
};

// The six operand forms of one operator, as overloads that build the operand.
#define BLANK_NUMBER_OPERATOR(Name) \
    PureRef<YBlankExpressionOperand> Name(const TDecimal& value, bool isDefault, const QString& description = {}) \
    { \
        return Apply(TBlankOperator::Name, {TBlankOperand::TForm::Constant, value, isDefault, {}, nullptr, {}}, \
                     description); \
    } \
    PureRef<YBlankExpressionOperand> Name(const PureRef<YBlankNumber>& number, const QString& description = {}) \
    { \
        return Apply(TBlankOperator::Name, {TBlankOperand::TForm::Number, {}, false, number, nullptr, {}}, \
                     description); \
    } \
    PureRef<YBlankExpressionOperand> Name(const TBlankNumberEdit& field, const QString& description = {}) \
    { \
        return Apply(TBlankOperator::Name, {TBlankOperand::TForm::Field, {}, false, {}, &field, {}}, description); \
    } \
    PureRef<YBlankExpressionOperand> Name(const TBlankNumberEdit& field, const QString& description, \
                                          const TDecimal& defaultValue) \
    { \
        return Apply(TBlankOperator::Name, \
                     {TBlankOperand::TForm::FieldWithDefault, defaultValue, false, {}, &field, {}}, description); \
    } \
    PureRef<YBlankExpressionOperand> Name(const QString& path, const QString& description = {}) \
    { \
        return Apply(TBlankOperator::Name, {TBlankOperand::TForm::Path, {}, false, {}, nullptr, path}, description); \
    } \
    PureRef<YBlankExpressionOperand> Name(const QString& path, const QString& description, \
                                          const TDecimal& defaultValue) \
    { \
        return Apply(TBlankOperator::Name, \
                     {TBlankOperand::TForm::PathWithDefault, defaultValue, false, {}, nullptr, path}, description); \
    }

// What the compute and check code of a page chains: every operation gives a
// new number (or this one or the null number where said), a missing operand
// makes the result missing, and the derivation grows with each step.
// Description arguments are "name|template" (see BlankDerivation.h).
class YBlankExpressionOperand : public virtual YBlankNumber
{
    PURE_INTERFACE("{7ED40AC3-8D18-4A70-A85B-58DC7EBE39D4}")
public:
    // This number; copy gets a re-described copy to keep for later.
    virtual PureRef<YBlankExpressionOperand> Keep(PureRef<YBlankExpressionOperand>& copy,
                                                  const QString& description = {}) = 0;
    // This value, with a derivation that can cite other as its reason.
    virtual PureRef<YBlankExpressionOperand> Because(const PureRef<YBlankNumber>& other,
                                                     const QString& description = {}) = 0;
    // This value under a new name: "Součet ř.1 až ř.13 (2 500)".
    virtual PureRef<YBlankExpressionOperand> Named(const QString& description) = 0;
    // This number, or the null number when it is null or made only from defaults.
    virtual PureRef<YBlankExpressionOperand> ExplicitOnly() = 0;
    // Rounded by the decimal rounding rules; drNone gives this number.
    virtual PureRef<YBlankExpressionOperand> Round(TDecimalRoundingCtrl mode, int digits,
                                                   const QString& description = {}) = 0;
    virtual PureRef<YBlankExpressionOperand> Apply(TBlankOperator op, const TBlankOperand& operand,
                                                   const QString& description) = 0;

    BLANK_NUMBER_OPERATOR(Plus)
    BLANK_NUMBER_OPERATOR(Minus)
    BLANK_NUMBER_OPERATOR(Times)
    BLANK_NUMBER_OPERATOR(DividedBy)
    BLANK_NUMBER_OPERATOR(PercentOf)
    BLANK_NUMBER_OPERATOR(AtLeast)
    BLANK_NUMBER_OPERATOR(AtMost)
    BLANK_NUMBER_OPERATOR(EqualTo)
    BLANK_NUMBER_OPERATOR(NotEqualTo)
    BLANK_NUMBER_OPERATOR(GreaterThan)
    BLANK_NUMBER_OPERATOR(GreaterOrEqual)
    BLANK_NUMBER_OPERATOR(LessThan)
    BLANK_NUMBER_OPERATOR(LessOrEqual)
    BLANK_NUMBER_OPERATOR(AndAlso)
    BLANK_NUMBER_OPERATOR(OrElse)
};

#undef BLANK_NUMBER_OPERATOR

using TBlankNumberRef = PureRef<YBlankExpressionOperand>;

// The immutable calculated number. Its context is the expression that made it
// (or the left operand's), held weakly: a number never keeps its expression
// alive, and once that is gone the field and path forms read as from the root
// expression.
class TBlankNumber : public TPureObject, public virtual YBlankExpressionOperand
{
    PURE_CLASS(TBlankNumber, TPureObject, YBlankNumber, YBlankExpressionOperand)
public:
    TBlankNumber(const TDecimal& value, bool isDefault, QString description, PureRef<YPureWeakReference> context);
    // Only Null makes one.
    struct TNullTag
    {
    };
    explicit TBlankNumber(TNullTag);

    bool IsNull() override { return FNull; }
    bool IsDefault() override { return FDefault; }
    bool IsNonZero() override { return !FNull && !FValue.IsZero(); }
    bool IsZero() override { return !FNull && FValue.IsZero(); }
    TDecimal GetValue() override { return FValue; }
    QString GetDescription() override { return FDescription; }
    QString ToString() override;

    TBlankNumberRef Keep(TBlankNumberRef& copy, const QString& description) override;
    TBlankNumberRef Because(const PureRef<YBlankNumber>& other, const QString& description) override;
    TBlankNumberRef Named(const QString& description) override;
    TBlankNumberRef ExplicitOnly() override;
    TBlankNumberRef Round(TDecimalRoundingCtrl mode, int digits, const QString& description) override;
    TBlankNumberRef Apply(TBlankOperator op, const TBlankOperand& operand, const QString& description) override;

    // The one null number that every operation with a missing value gives.
    static TBlankNumberRef Null();

private:
    TBlankNumberRef Self() { return TBlankNumberRef(this); }
    TBlankNumberRef Derived(const TDecimal& value, bool isDefault, QString description) const;

    TDecimal FValue;
    bool FNull = false;
    bool FDefault = false;
    QString FDescription;
    PureRef<YPureWeakReference> FContext;
};

// The null number.
TBlankNumberRef NullBlankNumber();
// The operator's text in derivations ("+", "nejméně však" ...).
QString BlankOperatorText(TBlankOperator op);
// "zaokrouhleno na dvě desetinné místa nahoru od nuly".
QString BlankRoundingText(TDecimalRoundingCtrl mode, int digits);
