#pragma once

#include "foundation/numbers/TDecimal.h"
#include "formengine/drawing/BlankDrawingMisc.h"
#include "formengine/layout/TBlankHandlers.h"
#include "formengine/layout/TBlankLayout.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>

class TBlankClassInfo;
class TBlankClassRegistry;

// The names of an enumeration's values as layouts write them.
template <typename E>
using TEnumNames = QList<std::pair<QString, E>>;

// Where a property is being set, for error messages, and what references wait
// until every component of the layout exists.
class TBlankBuildContext
{
public:
    TBlankBuildContext(const TBlankClassRegistry& registry, const TBlankHandlers& handlers)
        : Registry(registry), Handlers(handlers)
    {
    }

    const TBlankClassRegistry& Registry;
    const TBlankHandlers& Handlers;
    QString Resource;
    QString Component;
    // "Font.Height" inside nested objects.
    QString Property;

    [[noreturn]] void Fail(const QString& what) const { RaiseLayoutError(Resource, Component, Property, what); }

    // Called with the referenced component once the whole layout is built.
    void Defer(const QString& name, std::function<void(QObject*)> resolve);
    void ResolveReferences(const QHash<QString, QObject*>& components);

private:
    struct TPending
    {
        QString Resource;
        QString Component;
        QString Property;
        QString Name;
        std::function<void(QObject*)> Resolve;
    };
    QList<TPending> FPending;
};

// One published property: applies a JSON value to an object of its class.
struct TBlankPropertyInfo
{
    QString Name;
    std::function<void(void* target, const QJsonValue& value, TBlankBuildContext& context)> Apply;
};

// A class that layouts name: its factory (none for nested property objects)
// and its published properties, inherited from its base class.
class TBlankClassInfo
{
public:
    TBlankClassInfo(QString name, const TBlankClassInfo* base) : FName(std::move(name)), FBase(base) {}

    QString Name() const { return FName; }
    const TBlankClassInfo* Base() const { return FBase; }
    const TBlankPropertyInfo* FindProperty(const QString& name) const;
    void AddProperty(TBlankPropertyInfo property) { FProperties.insert(property.Name, std::move(property)); }
    // Creates a component under parent; nil for nested property objects.
    std::function<QObject*(QObject* parent)> Factory;

    // Applies the properties of a JSON object to target (nested objects).
    void ApplyObject(void* target, const QJsonObject& object, TBlankBuildContext& context) const;

private:
    QString FName;
    const TBlankClassInfo* FBase;
    QHash<QString, TBlankPropertyInfo> FProperties;
};

namespace BlankLayoutValues {

QString ToText(const QJsonValue& value, TBlankBuildContext& context);
int ToInt(const QJsonValue& value, TBlankBuildContext& context);
bool ToBool(const QJsonValue& value, TBlankBuildContext& context);
TColor ToColor(const QJsonValue& value, TBlankBuildContext& context);
// A JSON number (the decimal of its shortest text), or a text in "." notation
// for more digits than a JSON number keeps.
TDecimal ToDecimal(const QJsonValue& value, TBlankBuildContext& context);

template <typename E>
E ToEnum(const QJsonValue& value, const TEnumNames<E>& names, TBlankBuildContext& context)
{
    const QString text = ToText(value, context);
    for (const auto& [name, member] : names)
        if (name == text)
            return member;
    context.Fail(QStringLiteral("unknown value \"%1\"").arg(text));
}

template <typename E>
QList<E> ToSet(const QJsonValue& value, const TEnumNames<E>& names, TBlankBuildContext& context)
{
    if (!value.isArray())
        context.Fail(QStringLiteral("a set is written as a JSON array"));
    QList<E> members;
    for (const QJsonValue& item : value.toArray())
        members.append(ToEnum(item, names, context));
    return members;
}

} // namespace BlankLayoutValues

// Registers the published properties of class T, typed.
template <typename T>
class TBlankClassBuilder
{
public:
    TBlankClassBuilder(TBlankClassInfo& info, TBlankClassRegistry& registry) : FInfo(info), FRegistry(registry) {}

    template <typename Setter>
    TBlankClassBuilder& String(const QString& name, Setter setter)
    {
        return Add(name, [setter](T& target, const QJsonValue& value, TBlankBuildContext& context) {
            std::invoke(setter, target, BlankLayoutValues::ToText(value, context));
        });
    }
    template <typename Setter>
    TBlankClassBuilder& Int(const QString& name, Setter setter)
    {
        return Add(name, [setter](T& target, const QJsonValue& value, TBlankBuildContext& context) {
            std::invoke(setter, target, BlankLayoutValues::ToInt(value, context));
        });
    }
    template <typename Setter>
    TBlankClassBuilder& Decimal(const QString& name, Setter setter)
    {
        return Add(name, [setter](T& target, const QJsonValue& value, TBlankBuildContext& context) {
            std::invoke(setter, target, BlankLayoutValues::ToDecimal(value, context));
        });
    }
    template <typename Setter>
    TBlankClassBuilder& Bool(const QString& name, Setter setter)
    {
        return Add(name, [setter](T& target, const QJsonValue& value, TBlankBuildContext& context) {
            std::invoke(setter, target, BlankLayoutValues::ToBool(value, context));
        });
    }
    template <typename Setter>
    TBlankClassBuilder& Color(const QString& name, Setter setter)
    {
        return Add(name, [setter](T& target, const QJsonValue& value, TBlankBuildContext& context) {
            std::invoke(setter, target, BlankLayoutValues::ToColor(value, context));
        });
    }
    template <typename E, typename Setter>
    TBlankClassBuilder& Enum(const QString& name, const TEnumNames<E>& names, Setter setter)
    {
        return Add(name, [names, setter](T& target, const QJsonValue& value, TBlankBuildContext& context) {
            std::invoke(setter, target, BlankLayoutValues::ToEnum(value, names, context));
        });
    }
    // The setter gets the list of members named.
    template <typename E, typename Setter>
    TBlankClassBuilder& Set(const QString& name, const TEnumNames<E>& names, Setter setter)
    {
        return Add(name, [names, setter](T& target, const QJsonValue& value, TBlankBuildContext& context) {
            std::invoke(setter, target, BlankLayoutValues::ToSet(value, names, context));
        });
    }
    // A nested property object (Font, Colors ...) of the registered class
    // objectClass, reached through getter.
    template <typename Getter>
    TBlankClassBuilder& Object(const QString& name, const QString& objectClass, Getter getter);
    // Items of a collection (a drawn table's rows): each JSON object of the
    // array becomes a new item made by add and set by itemClass's properties.
    template <typename Adder>
    TBlankClassBuilder& Collection(const QString& name, const QString& itemClass, Adder add);
    // Another component of the layout by name, resolved once all exist; R is
    // the class or contract it must offer, what its name in messages.
    template <typename R, typename Setter>
    TBlankClassBuilder& Reference(const QString& name, const QString& what, Setter setter)
    {
        return Add(name, [what, setter](T& target, const QJsonValue& value, TBlankBuildContext& context) {
            const QString referenced = BlankLayoutValues::ToText(value, context);
            context.Defer(referenced, [&target, what, setter, &context](QObject* component) {
                R* typed = dynamic_cast<R*>(component);
                if (!typed)
                    context.Fail(QStringLiteral("component \"%1\" is no %2").arg(component->objectName(), what));
                std::invoke(setter, target, typed);
            });
        });
    }
    // An event bound to the page's handler of that name.
    template <typename Event>
    TBlankClassBuilder& Handler(const QString& name, Event T::*event)
    {
        return Add(name, [event](T& target, const QJsonValue& value, TBlankBuildContext& context) {
            const QString handlerName = BlankLayoutValues::ToText(value, context);
            bool wrongType = false;
            const Event* handler = context.Handlers.Find<Event>(handlerName, wrongType);
            if (wrongType)
                context.Fail(QStringLiteral("handler \"%1\" has another signature").arg(handlerName));
            if (!handler)
                context.Fail(QStringLiteral("no handler \"%1\"").arg(handlerName));
            target.*event = *handler;
        });
    }

private:
    template <typename Apply>
    TBlankClassBuilder& Add(const QString& name, Apply apply)
    {
        FInfo.AddProperty({name, [apply](void* target, const QJsonValue& value, TBlankBuildContext& context) {
                               apply(*Cast(target), value, context);
                           }});
        return *this;
    }
    // Components travel as QObject*, nested objects as pointers to their own class.
    static T* Cast(void* target)
    {
        if constexpr (std::is_base_of_v<QObject, T>)
            return dynamic_cast<T*>(static_cast<QObject*>(target));
        else
            return static_cast<T*>(target);
    }

    TBlankClassInfo& FInfo;
    TBlankClassRegistry& FRegistry;
};

// Class names to factories and property tables. The engine's own classes are
// in BlankClasses(); a kind adds its own components to it at start.
class TBlankClassRegistry
{
public:
    // A component class; base names an already registered class (empty for none).
    template <typename T>
    TBlankClassBuilder<T> AddClass(const QString& name, const QString& base)
    {
        TBlankClassInfo& info = Insert(name, base);
        info.Factory = [](QObject* parent) -> QObject* { return new T(parent); };
        return TBlankClassBuilder<T>(info, *this);
    }
    // A class whose properties its descendants share but that no layout creates.
    template <typename T>
    TBlankClassBuilder<T> AddBaseClass(const QString& name, const QString& base)
    {
        return TBlankClassBuilder<T>(Insert(name, base), *this);
    }
    // A nested property object class (no factory).
    template <typename T>
    TBlankClassBuilder<T> AddObjectClass(const QString& name)
    {
        return TBlankClassBuilder<T>(Insert(name, QString()), *this);
    }

    const TBlankClassInfo* Find(const QString& name) const;

private:
    TBlankClassInfo& Insert(const QString& name, const QString& base);

    QHash<QString, std::shared_ptr<TBlankClassInfo>> FClasses;
};

template <typename T>
template <typename Getter>
TBlankClassBuilder<T>& TBlankClassBuilder<T>::Object(const QString& name, const QString& objectClass, Getter getter)
{
    const TBlankClassInfo* info = FRegistry.Find(objectClass);
    if (!info)
        throw EBlankException(QStringLiteral("Nested class %1 is not registered.").arg(objectClass));
    return Add(name, [info, getter](T& target, const QJsonValue& value, TBlankBuildContext& context) {
        if (!value.isObject())
            context.Fail(QStringLiteral("a nested object is written as a JSON object"));
        info->ApplyObject(&std::invoke(getter, target), value.toObject(), context);
    });
}

template <typename T>
template <typename Adder>
TBlankClassBuilder<T>& TBlankClassBuilder<T>::Collection(const QString& name, const QString& itemClass, Adder add)
{
    const TBlankClassInfo* info = FRegistry.Find(itemClass);
    if (!info)
        throw EBlankException(QStringLiteral("Collection item class %1 is not registered.").arg(itemClass));
    return Add(name, [info, add](T& target, const QJsonValue& value, TBlankBuildContext& context) {
        if (!value.isArray())
            context.Fail(QStringLiteral("a collection is written as a JSON array"));
        const QString property = context.Property;
        int index = 0;
        for (const QJsonValue& item : value.toArray()) {
            context.Property = QStringLiteral("%1[%2]").arg(property).arg(index++);
            if (!item.isObject())
                context.Fail(QStringLiteral("a collection item is written as a JSON object"));
            info->ApplyObject(&std::invoke(add, target), item.toObject(), context);
        }
        context.Property = property;
    });
}
