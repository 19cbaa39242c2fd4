#pragma once

#include "formengine/layout/TBlankClassRegistry.h"

#include <QHash>
#include <QObject>

// Builds the components of a page layout, without any widget: creates each
// component by its class, sets its properties, binds its events to the
// page's handlers and, once all exist, resolves the references between them.
// Nothing is guessed: anything the registry or the handlers do not know is
// an EBlankLayoutError naming the layout, the component and the property.
class TBlankLayoutBuilder
{
public:
    TBlankLayoutBuilder(const TBlankClassRegistry& registry, const TBlankHandlers& handlers)
        : FRegistry(registry), FHandlers(handlers)
    {
    }

    // Answers the root component, created under parent. On failure nothing
    // built is left behind.
    QObject* Build(const TBlankLayoutComponent& root, QObject* parent);

    // The components built by the last Build, by name.
    const QHash<QString, QObject*>& Components() const { return FComponents; }

private:
    QObject* Instantiate(const TBlankLayoutComponent& component, QObject* parent, TBlankBuildContext& context);
    // Sets the properties and builds the children.
    void Fill(const TBlankLayoutComponent& component, QObject* object, TBlankBuildContext& context);

    const TBlankClassRegistry& FRegistry;
    const TBlankHandlers& FHandlers;
    QHash<QString, QObject*> FComponents;
    QList<QObject*> FOrder;
};

// Builds a layout read before (a page class reads its layout once and builds
// it for every page it makes); the root must be of class T.
template <typename T>
T* BuildBlankLayout(const TBlankLayoutComponent& root, const TBlankClassRegistry& registry,
                    const TBlankHandlers& handlers, QObject* parent)
{
    TBlankLayoutBuilder builder(registry, handlers);
    QObject* built = builder.Build(root, parent);
    T* typed = dynamic_cast<T*>(built);
    if (!typed) {
        delete built;
        RaiseLayoutError(root.Resource, root.Name, {}, QStringLiteral("the root is of another class than the page expects"));
    }
    return typed;
}

// Reads the named layout and builds it; the root must be of class T.
template <typename T>
T* BuildBlankLayout(const QString& name, const TBlankClassRegistry& registry, const TBlankHandlers& handlers,
                    QObject* parent, const TBlankLayoutSource& source = ResourceLayoutSource)
{
    return BuildBlankLayout<T>(ReadBlankLayout(name, source), registry, handlers, parent);
}
