/*
 * Turns a read component tree into live objects. Build creates the root, then Fill applies a
 * component's properties and creates and fills its children one after another, going down the
 * tree. References wait until the last component exists, since a property may name one created
 * later. One context travels through the calls and carries the place to be named in an error.
 */
#include "formengine/layout/TBlankLayoutBuilder.h"

#include "formengine/TBlankItem.h"

#include <memory>

QObject* TBlankLayoutBuilder::Instantiate(const TBlankLayoutComponent& component, QObject* parent,
                                          TBlankBuildContext& context)
{
    // Set before the lookups so that a failure names this component; the property is cleared
    // because a class error concerns none.
    context.Resource = component.Resource;
    context.Component = component.Name;
    context.Property.clear();
    const TBlankClassInfo* info = FRegistry.Find(component.ClassName);
    if (!info)
        context.Fail(QStringLiteral("unknown class \"%1\"").arg(component.ClassName));
    if (!info->Factory)
        context.Fail(QStringLiteral("class \"%1\" is no component").arg(component.ClassName));
    QObject* object = info->Factory(parent);
    object->setObjectName(component.Name);
    FComponents.insert(component.Name, object);
    FOrder.append(object);
    if (auto* item = qobject_cast<TBlankItem*>(object))
        item->BeginLayoutLoading();
    return object;
}

void TBlankLayoutBuilder::Fill(const TBlankLayoutComponent& component, QObject* object, TBlankBuildContext& context)
{
    // Instantiate has already found this class and raised an error otherwise, so info is not null
    // here.
    const TBlankClassInfo* info = FRegistry.Find(component.ClassName);
    for (const TBlankLayoutProperty& property : component.Properties) {
        context.Resource = property.Resource;
        context.Component = component.Name;
        context.Property = property.Name;
        const TBlankPropertyInfo* propertyInfo = info->FindProperty(property.Name);
        if (!propertyInfo)
            context.Fail(QStringLiteral("class \"%1\" has no such property").arg(component.ClassName));
        propertyInfo->Apply(object, property.Value, context);
    }
    for (const TBlankLayoutComponent& child : component.Children)
        Fill(child, Instantiate(child, object, context), context);
}

QObject* TBlankLayoutBuilder::Build(const TBlankLayoutComponent& root, QObject* parent)
{
    FComponents.clear();
    FOrder.clear();
    TBlankBuildContext context(FRegistry, FHandlers);
    // Until the whole layout stands, the tree belongs to this guard.
    std::unique_ptr<QObject> built;
    try {
        built.reset(Instantiate(root, nullptr, context));
        Fill(root, built.get(), context);
        context.ResolveReferences(FComponents);
    } catch (...) {
        // These hold plain pointers into the tree that the guard deletes during unwinding, so they
        // must not outlive it.
        FComponents.clear();
        FOrder.clear();
        throw;
    }
    // Runs in creation order, a parent before its children, and after the references are resolved.
    for (QObject* object : std::as_const(FOrder))
        if (auto* item = qobject_cast<TBlankItem*>(object))
            item->EndLayoutLoading();
    built->setParent(parent);
    return built.release();
}
