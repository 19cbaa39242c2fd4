#pragma once

#include "formengine/TBlank.h"

#include <QList>

// The page-class registry: every form page class under its class name, which
// locations carry. Registering a class again changes nothing; another class
// under a taken name raises EPureError naming both.
void RegisterBlankClass(const TPureObjectClass* pageClass);
template <class T>
void RegisterBlankClass()
{
    RegisterBlankClass(PureClassOf<T>());
}
// Nil when no page class has the name.
const TPureObjectClass* FindBlankClass(const QString& name);
QList<const TPureObjectClass*> BlankPageClasses();
// A new page of a registered class with its box built.
PureRef<TBlank> CreateBlank(const TPureObjectClass* pageClass);
// Makes the pages of a document's check through the registry.
void RegisterFormPages();
