/*
 * Reads a layout from JSON into a tree of components, following its chain of base layouts. A
 * layout either holds a whole tree under "root" or names a base, whose finished tree it then
 * alters by "remove", "change" and "add", in that order. Property values stay raw JSON, each
 * marked with the layout that last set it, and are not checked against a class here. Names are
 * unique across the tree, which is what lets those three entries address a component by name
 * alone. Trees read from the program's own resources are cached.
 */
#include "formengine/layout/TBlankLayout.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSet>

// Empty component or property parts are left out, and the closing full stop is added here, so
// callers pass what without one. It must always throw: callers go on as if the failed check had
// passed, and TBlankBuildContext::Fail is declared noreturn on the strength of it.
void RaiseLayoutError(const QString& resource, const QString& component, const QString& property, const QString& what)
{
    QString text = QStringLiteral("Layout \"%1\"").arg(resource);
    if (!component.isEmpty())
        text += QStringLiteral(", component \"%1\"").arg(component);
    if (!property.isEmpty())
        text += QStringLiteral(", property \"%1\"").arg(property);
    throw EBlankLayoutError(text + QStringLiteral(": ") + what + u'.');
}

// Searches depth first, the component itself before its children. The pointer leads into a
// Children list and holds only until that list, or one above it, is changed.
TBlankLayoutComponent* TBlankLayoutComponent::Find(const QString& name)
{
    if (Name == name)
        return this;
    for (TBlankLayoutComponent& child : Children)
        if (TBlankLayoutComponent* found = child.Find(name))
            return found;
    return nullptr;
}

QByteArray ResourceLayoutSource(const QString& name)
{
    QFile file(QStringLiteral(":/layouts/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        RaiseLayoutError(name, {}, {}, QStringLiteral("no such layout"));
    return file.readAll();
}

QStringList ResourceLayoutNames()
{
    QStringList names;
    for (const QString& file : QDir(QStringLiteral(":/layouts")).entryList({QStringLiteral("*.json")}, QDir::Files))
        names.append(file.chopped(5));
    return names;
}

namespace {

// These three keys describe the tree itself; any other key of a component is taken as a property.
const QString ClassKey = QStringLiteral("class");
const QString NameKey = QStringLiteral("name");
const QString ChildrenKey = QStringLiteral("children");

struct TLayoutReader
{
    const TBlankLayoutSource& Source;
    // The layouts entered on the way to the current one, used to detect a base that leads back to
    // itself.
    QStringList Chain;
    // Names taken in the tree being built; ReadComponent refuses a second use.
    QSet<QString> Names;

    QJsonObject Parse(const QString& resource) const
    {
        const QByteArray text = Source(resource);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text, &error);
        if (error.error != QJsonParseError::NoError)
            RaiseLayoutError(resource, {}, {},
                             QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset));
        if (!document.isObject())
            RaiseLayoutError(resource, {}, {}, QStringLiteral("the layout is no JSON object"));
        return document.object();
    }

    // Reads a component and, by recursion, everything below it. The where argument serves only the
    // messages, for components that have no usable name to report.
    TBlankLayoutComponent ReadComponent(const QJsonValue& value, const QString& resource, const QString& where)
    {
        if (!value.isObject())
            RaiseLayoutError(resource, {}, {}, QStringLiteral("a component in %1 is no JSON object").arg(where));
        const QJsonObject object = value.toObject();
        TBlankLayoutComponent component;
        component.Resource = resource;
        // A value that is no string reads as empty, so a name or class written as a number is
        // reported as missing.
        component.Name = object.value(NameKey).toString();
        component.ClassName = object.value(ClassKey).toString();
        if (component.Name.isEmpty())
            RaiseLayoutError(resource, {}, {}, QStringLiteral("a component in %1 has no name").arg(where));
        if (component.ClassName.isEmpty())
            RaiseLayoutError(resource, component.Name, {}, QStringLiteral("the component has no class"));
        if (Names.contains(component.Name))
            RaiseLayoutError(resource, component.Name, {}, QStringLiteral("a second component of this name"));
        // Entered before the children are read, so a descendant cannot repeat the name of a
        // component above it.
        Names.insert(component.Name);
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() == NameKey || it.key() == ClassKey)
                continue;
            if (it.key() == ChildrenKey) {
                if (!it.value().isArray())
                    RaiseLayoutError(resource, component.Name, ChildrenKey, QStringLiteral("no JSON array"));
                for (const QJsonValue& child : it.value().toArray())
                    component.Children.append(ReadComponent(child, resource, component.Name));
                continue;
            }
            // The layout is stored with each property because one component can collect properties
            // from several layouts of a chain.
            component.Properties.append({it.key(), it.value(), resource});
        }
        return component;
    }

    static void MergeProperty(TBlankLayoutComponent& component, const QString& name, const QJsonValue& value,
                              const QString& resource)
    {
        for (TBlankLayoutProperty& property : component.Properties) {
            if (property.Name != name)
                continue;
            // Two objects are merged, anything else is replaced whole, arrays included. Font
            // {"Height": 10, "Bold": true} changed by {"Height": 12} becomes {"Height": 12,
            // "Bold": true}. The property keeps its place in the list.
            property.Value = value.isObject() && property.Value.isObject()
                                 ? QJsonValue(Merged(property.Value.toObject(), value.toObject()))
                                 : value;
            property.Resource = resource;
            return;
        }
        component.Properties.append({name, value, resource});
    }

    // A nested property object changed key by key.
    static QJsonObject Merged(QJsonObject base, const QJsonObject& change)
    {
        // Works on its own copy of base. Keys missing from change stay as they were, and a null in
        // change is stored as a value; it does not delete the key.
        for (auto it = change.begin(); it != change.end(); ++it)
            base[it.key()] = it.value().isObject() && base.value(it.key()).isObject()
                                 ? QJsonValue(Merged(base.value(it.key()).toObject(), it.value().toObject()))
                                 : it.value();
        return base;
    }

    // Removes the named component with its whole subtree. The parent passed in is not compared
    // itself, so the caller must deal with the root. Stopping at the first match is enough because
    // names are unique, and it also means the shifted indexes are never used.
    static bool RemoveFrom(TBlankLayoutComponent& parent, const QString& name)
    {
        for (qsizetype i = 0; i < parent.Children.size(); ++i) {
            if (parent.Children[i].Name == name) {
                parent.Children.removeAt(i);
                return true;
            }
            if (RemoveFrom(parent.Children[i], name))
                return true;
        }
        return false;
    }

    void CollectNames(const TBlankLayoutComponent& component)
    {
        Names.insert(component.Name);
        for (const TBlankLayoutComponent& child : component.Children)
            CollectNames(child);
    }

    TBlankLayoutComponent Read(const QString& resource)
    {
        // Without this check a base that leads back to itself would recurse without end. If A is
        // based on B and B on A, the message shows "A -> B -> A".
        if (Chain.contains(resource))
            RaiseLayoutError(resource, {}, {},
                             QStringLiteral("the chain of base layouts %1 is a cycle")
                                 .arg((Chain + QStringList{resource}).join(QStringLiteral(" -> "))));
        Chain.append(resource);
        const QJsonObject layout = Parse(resource);
        for (auto it = layout.begin(); it != layout.end(); ++it)
            if (!QStringList{QStringLiteral("root"), QStringLiteral("base"), QStringLiteral("remove"),
                             QStringLiteral("change"), QStringLiteral("add")}
                     .contains(it.key()))
                RaiseLayoutError(resource, {}, it.key(), QStringLiteral("unknown entry of a layout"));
        if (layout.contains(QStringLiteral("root"))) {
            if (layout.size() != 1)
                RaiseLayoutError(resource, {}, {}, QStringLiteral("a layout with a root has no other entries"));
            return ReadComponent(layout.value(QStringLiteral("root")), resource, QStringLiteral("the root"));
        }
        const QString base = layout.value(QStringLiteral("base")).toString();
        if (base.isEmpty())
            RaiseLayoutError(resource, {}, QStringLiteral("base"), QStringLiteral("a layout needs a root or a base"));
        // The base comes back complete, with its own bases and alterations already applied.
        TBlankLayoutComponent root = Read(base);
        // Names now mirrors the inherited tree, so that added components are checked against it.
        Names.clear();
        CollectNames(root);
        for (const QJsonValue& removed : layout.value(QStringLiteral("remove")).toArray()) {
            const QString name = removed.toString();
            if (name == root.Name || !RemoveFrom(root, name))
                RaiseLayoutError(resource, name, QStringLiteral("remove"),
                                 QStringLiteral("no component of this name below the root"));
            // Descendants went with the removed component, so the names are gathered anew, which
            // frees all of theirs for "add". Removing a panel and then an edit inside it fails at
            // the edit, which is already gone; the reverse order works.
            Names.clear();
            CollectNames(root);
        }
        const QJsonObject changes = layout.value(QStringLiteral("change")).toObject();
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            // Looks in the tree after removals and before additions, so a layout cannot change a
            // component that it adds itself.
            TBlankLayoutComponent* component = root.Find(it.key());
            if (!component)
                RaiseLayoutError(resource, it.key(), QStringLiteral("change"), QStringLiteral("no such component"));
            const QJsonObject properties = it.value().toObject();
            for (auto p = properties.begin(); p != properties.end(); ++p) {
                // The name is what the change is addressed by, and children may be altered only
                // through "remove" and "add", which keep Names in step.
                if (p.key() == NameKey || p.key() == ClassKey || p.key() == ChildrenKey)
                    RaiseLayoutError(resource, it.key(), p.key(), QStringLiteral("cannot be changed"));
                MergeProperty(*component, p.key(), p.value(), resource);
            }
        }
        const QJsonObject additions = layout.value(QStringLiteral("add")).toObject();
        for (auto it = additions.begin(); it != additions.end(); ++it) {
            // Searched afresh for each entry, since earlier additions may have moved components in
            // memory. QJsonObject keeps its keys sorted, so a parent added by this same layout is
            // found only if its own entry sorts later.
            TBlankLayoutComponent* parent = root.Find(it.key());
            if (!parent)
                RaiseLayoutError(resource, it.key(), QStringLiteral("add"), QStringLiteral("no such parent component"));
            // New children follow the inherited ones, in the order of the array.
            for (const QJsonValue& added : it.value().toArray())
                parent->Children.append(ReadComponent(added, resource, it.key()));
        }
        Chain.removeLast();
        return root;
    }
};

} // namespace

TBlankLayoutComponent ReadBlankLayout(const QString& name, const TBlankLayoutSource& source)
{
    // The program's own layouts never change while it runs: each is read
    // once, and a page made again copies its tree (shared until changed).
    const auto* function = source.target<QByteArray (*)(const QString&)>();
    // Only the plain function counts. With a lambda, even one that calls ResourceLayoutSource,
    // target gives null and the layout is read anew each time.
    const bool carried = function && *function == &ResourceLayoutSource;
    static QMutex mutex;
    static QHash<QString, TBlankLayoutComponent> read;
    if (carried) {
        const QMutexLocker lock(&mutex);
        if (const auto found = read.constFind(name); found != read.cend())
            return *found;
    }
    // The lock is not held while reading, so two threads may both read the same layout; the later
    // insert then replaces an equal tree. A failed read throws before the insert and leaves
    // nothing in the cache.
    TLayoutReader reader{source, {}, {}};
    TBlankLayoutComponent root = reader.Read(name);
    if (carried) {
        const QMutexLocker lock(&mutex);
        read.insert(name, root);
    }
    return root;
}
