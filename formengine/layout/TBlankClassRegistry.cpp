/*
 * Turns the JSON values of a layout into typed values and sets them on objects through per-class
 * property tables. The converters raise an error that names the layout, component and property the
 * build context holds at that moment, so the context must be kept up to date as the build moves
 * on. References to other components are queued while values are applied and resolved later
 * against a map of the finished components.
 */
#include "formengine/layout/TBlankClassRegistry.h"

#include <climits>
#include <cmath>

void TBlankBuildContext::Defer(const QString& name, std::function<void(QObject*)> resolve)
{
    // Copies the current place, because Resource, Component and Property will have moved on by the
    // time the reference is resolved.
    FPending.append({Resource, Component, Property, name, std::move(resolve)});
}

void TBlankBuildContext::ResolveReferences(const QHash<QString, QObject*>& components)
{
    for (const TPending& pending : std::as_const(FPending)) {
        // Restores the recorded place first, so that an error here or inside Resolve names the
        // property that wrote the reference. Resolve must not call Defer: appending could move the
        // list being walked.
        Resource = pending.Resource;
        Component = pending.Component;
        Property = pending.Property;
        QObject* component = components.value(pending.Name);
        if (!component)
            Fail(QStringLiteral("no component \"%1\" to refer to").arg(pending.Name));
        pending.Resolve(component);
    }
    FPending.clear();
}

const TBlankPropertyInfo* TBlankClassInfo::FindProperty(const QString& name) const
{
    // The nearest class wins, so a property registered again in a descendant hides the inherited
    // one.
    for (const TBlankClassInfo* info = this; info; info = info->FBase) {
        const auto it = info->FProperties.constFind(name);
        if (it != info->FProperties.constEnd())
            return &it.value();
    }
    return nullptr;
}

void TBlankClassInfo::ApplyObject(void* target, const QJsonObject& object, TBlankBuildContext& context) const
{
    const QString outer = context.Property;
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Outer "Font" and key "Height" give "Font.Height"; a nested call extends that path
        // further.
        context.Property = outer + u'.' + it.key();
        const TBlankPropertyInfo* property = FindProperty(it.key());
        if (!property)
            context.Fail(QStringLiteral("%1 has no such property").arg(FName));
        property->Apply(target, it.value(), context);
    }
    context.Property = outer;
}

const TBlankClassInfo* TBlankClassRegistry::Find(const QString& name) const
{
    const auto it = FClasses.constFind(name);
    return it == FClasses.constEnd() ? nullptr : it.value().get();
}

TBlankClassInfo& TBlankClassRegistry::Insert(const QString& name, const QString& base)
{
    if (FClasses.contains(name))
        throw EBlankException(QStringLiteral("Class %1 is registered twice.").arg(name));
    const TBlankClassInfo* baseInfo = nullptr;
    if (!base.isEmpty()) {
        baseInfo = Find(base);
        if (!baseInfo)
            throw EBlankException(QStringLiteral("Base class %1 of %2 is not registered.").arg(base, name));
    }
    // Held by shared pointer so that its address stays the same when the hash grows: descendants
    // and builders keep plain pointers and references to it.
    auto info = std::make_shared<TBlankClassInfo>(name, baseInfo);
    FClasses.insert(name, info);
    return *info;
}

namespace BlankLayoutValues {

QString ToText(const QJsonValue& value, TBlankBuildContext& context)
{
    if (!value.isString())
        context.Fail(QStringLiteral("a text is written as a JSON string"));
    return value.toString();
}

int ToInt(const QJsonValue& value, TBlankBuildContext& context)
{
    const double number = value.toDouble();
    // The range is tested before the cast, which is undefined for a double outside int. 3.0 passes
    // as 3, while 2.5 and 3000000000 fail.
    if (!value.isDouble() || number < INT_MIN || number > INT_MAX || number != std::trunc(number))
        context.Fail(QStringLiteral("an integer is written as a JSON number without fraction"));
    return static_cast<int>(number);
}

TDecimal ToDecimal(const QJsonValue& value, TBlankBuildContext& context)
{
    if (value.isDouble()) {
        try {
            return TDecimal::FromDouble(value.toDouble());
        } catch (const EMathError&) {
            context.Fail(QStringLiteral("the number is beyond the range of a decimal"));
        }
    }
    if (value.isString())
        if (const std::optional<TDecimal> read = TDecimal::Parse(value.toString(), u"."); read && read->IsFinite())
            return *read;
    context.Fail(QStringLiteral("a decimal is written as a JSON number or a text with \".\" as the decimal point"));
}

bool ToBool(const QJsonValue& value, TBlankBuildContext& context)
{
    if (!value.isBool())
        context.Fail(QStringLiteral("a Boolean is written as true or false"));
    return value.toBool();
}

TColor ToColor(const QJsonValue& value, TBlankBuildContext& context)
{
    TColor color = clBlack;
    if (!ColorFromText(ToText(value, context), color))
        context.Fail(QStringLiteral("a colour is written as \"#RRGGBB\", \"clNone\" or \"clDefault\""));
    return color;
}

} // namespace BlankLayoutValues
