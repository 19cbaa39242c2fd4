/*
 * Makes numbers from plain values, other numbers, edit fields and texts below an XML node. The
 * makers share one course: refuse unusable input with the null number, split the description into
 * name and template, read the value, and let Made expand the derivation. An expression does not
 * change once built; WithDefault and WithNode answer new ones. A number keeps a weak reference to
 * its expression, through which its later operations read fields and paths.
 */
#include "formengine/numbers/TBlankExpression.h"

#include "foundation/xml/MsXml.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/numbers/BlankDerivation.h"

namespace {

// Numbers in the document are written with "." as the decimal separator,
// whatever the user's locale.
const QString DataDecimalPoint = QStringLiteral(".");

QString NameOr(const QString& name, const QString& fallback)
{
    return name.isEmpty() ? fallback : name;
}

} // namespace

TBlankExpression::TBlankExpression(TXmlNode node, std::optional<TDecimal> defaultValue)
    : FNode(std::move(node)), FDefault(std::move(defaultValue))
{
}

QString TBlankExpression::ToString()
{
    return QStringLiteral("<DefaultValue=%1, ParentNode=%2>")
        .arg(FDefault ? FDefault->ToText() : QStringLiteral("nil"), DescribePath(QString()));
}

// The node is carried over. The caller must hold the new expression while its numbers are
// calculated with: they refer to it weakly, and once it is gone they read through the root
// expression, without this default.
PureRef<YBlankExpression> TBlankExpression::WithDefault(const TDecimal& value)
{
    return PureNew<TBlankExpression>(FNode, value);
}

PureRef<YBlankExpression> TBlankExpression::WithNode(const TXmlNode& node)
{
    return PureNew<TBlankExpression>(node, FDefault);
}

// Fills operand 1 alone, so a template used here can cite "@n", "@v" and "@d", while "@o" gives
// nothing. Without a template the derivation is description1 itself.
TBlankNumberRef TBlankExpression::Made(const QString& name, const QString& pattern, const TDecimal& value,
                                       bool isDefault, const QString& description1)
{
    TBlankDerivationValues values;
    values.Name1 = name;
    values.Value1 = value;
    values.Description1 = description1;
    return PureNew<TBlankNumber>(value, isDefault, ExpandDerivation(pattern.isEmpty() ? QStringLiteral("@d") : pattern, values),
                                 GetWeakReference());
}

// "Řádek 1" with 1234.5 is described as "Řádek 1 (1 234,5)"; an empty description leaves the
// number text alone.
TBlankNumberRef TBlankExpression::NumberOfValue(const QString& description, bool isDefault, const TDecimal& value)
{
    const TBlankDescription argument = TBlankDescription::Split(description);
    return Made(argument.Name, argument.Template, value, isDefault, LabelledValue(argument.Name, value));
}

// The value and default flag are taken over, but the result belongs to this expression: later
// operations on it use this default and node, not those of the source number.
TBlankNumberRef TBlankExpression::NumberOfNumber(const PureRef<YBlankNumber>& number, const QString& description)
{
    if (!number || number->IsNull())
        return NullBlankNumber();
    const TBlankDescription argument = TBlankDescription::Split(description);
    const TDecimal value = number->GetValue();
    // Without a new name the number keeps its derivation.
    const QString description1 =
        argument.Name.isEmpty() ? number->GetDescription() : LabelledValue(argument.Name, value);
    return Made(argument.Name, argument.Template, value, number->IsDefault(), description1);
}

TBlankNumberRef TBlankExpression::NumberOfEdit(const TBlankNumberEdit& field, const QString& description)
{
    // A default turns an empty field from a null result into a flagged default value; invalid
    // content stays null in both cases.
    if (FDefault)
        return NumberOfEditDef(field, description, *FDefault);
    if (!field.IsFilledAndValid())
        return NullBlankNumber();
    const TBlankDescription argument = TBlankDescription::Split(description);
    const QString name = NameOr(argument.Name, field.FriendlyName());
    const TDecimal value = field.GetAsExtended();
    return Made(name, argument.Template, value, false, LabelledValue(name, value));
}

TBlankNumberRef TBlankExpression::NumberOfEditDef(const TBlankNumberEdit& field, const QString& description,
                                                  const TDecimal& defaultValue)
{
    if (!field.IsValid())
        return NullBlankNumber();
    const TBlankDescription argument = TBlankDescription::Split(description);
    const QString name = NameOr(argument.Name, field.FriendlyName());
    const TDecimal value = field.GetAsExtendedDef(defaultValue);
    // The flag comes from the field being empty, not from the value: a user who types the same
    // value as the default gets an unflagged number.
    return Made(name, argument.Template, value, field.IsEmpty(), LabelledValue(name, value));
}

TBlankNumberRef TBlankExpression::NumberAt(const QString& path, const QString& description)
{
    if (FDefault)
        return NumberAtDef(path, description, *FDefault);
    // Both tests are needed, because IsNumberAt also accepts empty text. After them the text is
    // known to parse, so the zero argument given to ReadNumber below is not used.
    if (IsEmptyAt(path) || !IsNumberAt(path))
        return NullBlankNumber();
    const TBlankDescription argument = TBlankDescription::Split(description);
    const QString name = NameOr(argument.Name, DescribePath(path));
    const TDecimal value = ReadNumber(path, TDecimal());
    return Made(name, argument.Template, value, false, LabelledValue(name, value));
}

// Empty text passes IsNumberAt and is replaced by the default. Without a node the text at "a/b" is
// empty, so a default of 5 gives the value 5, flagged, described as "nil/a/b (5)". Text that is
// not a number gives null, not the default.
TBlankNumberRef TBlankExpression::NumberAtDef(const QString& path, const QString& description,
                                              const TDecimal& defaultValue)
{
    if (!IsNumberAt(path))
        return NullBlankNumber();
    const TBlankDescription argument = TBlankDescription::Split(description);
    const QString name = NameOr(argument.Name, DescribePath(path));
    const TDecimal value = ReadNumber(path, defaultValue);
    return Made(name, argument.Template, value, IsEmptyAt(path), LabelledValue(name, value));
}

QString TBlankExpression::TextAt(const QString& path) const
{
    // A missing node reads as empty text, which lets the root expression answer path questions
    // too.
    if (!FNode)
        return {};
    return XmlGetText(FNode, path);
}

bool TBlankExpression::IsNumberAt(const QString& path)
{
    const QString text = TextAt(path);
    return text.trimmed().isEmpty() || TDecimal::Parse(text, DataDecimalPoint).has_value();
}

bool TBlankExpression::IsEmptyAt(const QString& path)
{
    return TextAt(path).trimmed().isEmpty();
}

QString TBlankExpression::DescribePath(const QString& path)
{
    const QString name = FNode ? FNode.NodeName() : QStringLiteral("nil");
    return path.isEmpty() ? name : name + u'/' + path;
}

TDecimal TBlankExpression::ReadNumber(const QString& path, const TDecimal& defaultValue)
{
    return TDecimal::Parse(TextAt(path), DataDecimalPoint).value_or(defaultValue);
}

// One shared instance held until the program ends, so weak references to it stay valid while
// numbers are in use.
PureRef<YBlankExpression> BlankExpression()
{
    static const PureRef<YBlankExpression> root = PureNew<TBlankExpression>(TXmlNode(), std::nullopt);
    return root;
}

TBlankNumberRef MakeBlankNumber(const QString& description, bool isDefault, const TDecimal& value)
{
    return BlankExpression()->NumberOfValue(description, isDefault, value);
}

// The result is tied to the root expression, so a default or node that the source number read
// through no longer applies to it.
TBlankNumberRef RenameBlankNumber(const PureRef<YBlankNumber>& number, const QString& description)
{
    return BlankExpression()->NumberOfNumber(number, description);
}

TBlankNumberRef BlankNumberOfEdit(const TBlankNumberEdit& field, const QString& description)
{
    return BlankExpression()->NumberOfEdit(field, description);
}

TBlankNumberRef BlankNumberOfEditDef(const TBlankNumberEdit& field, const QString& description,
                                     const TDecimal& defaultValue)
{
    return BlankExpression()->NumberOfEditDef(field, description, defaultValue);
}
