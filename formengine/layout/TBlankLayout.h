#pragma once

#include "formengine/BlankMisc.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>

// A page layout that cannot be read or built: the message names the layout
// resource, the component and the property.
PURE_EXCEPTION(EBlankLayoutError, EBlankException)

// "Layout "R", component "C", property "P": what." (parts left out when empty)
[[noreturn]] void RaiseLayoutError(const QString& resource, const QString& component, const QString& property,
                                   const QString& what);

struct TBlankLayoutProperty
{
    QString Name;
    QJsonValue Value;
    // The layout that wrote the value (a derived layout may change it).
    QString Resource;
};

// One component of a page layout with its properties and children, as read
// from the layout and its chain of base layouts.
struct TBlankLayoutComponent
{
    QString ClassName;
    QString Name;
    QString Resource;
    QList<TBlankLayoutProperty> Properties;
    QList<TBlankLayoutComponent> Children;

    TBlankLayoutComponent* Find(const QString& name);
};

// Reads a layout by name: its text, or EBlankLayoutError when there is none.
using TBlankLayoutSource = std::function<QByteArray(const QString& name)>;

// The layouts compiled into the program: ":/layouts/<name>.json".
QByteArray ResourceLayoutSource(const QString& name);
// The names of every layout compiled into the program.
QStringList ResourceLayoutNames();

// Reads the named layout into one component tree, applying a derived layout's
// removals, changes and additions over its base (and so on down the chain).
// A cycle of bases is refused.
TBlankLayoutComponent ReadBlankLayout(const QString& name, const TBlankLayoutSource& source = ResourceLayoutSource);
