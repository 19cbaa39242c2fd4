/*
 * Keeps the process-wide list of form page classes and makes pages from it. Registration, lookup
 * and listing take the same lock, and creation goes through the lookup.
 */
#include "formengine/BlankPageClasses.h"

#include <QMutex>

namespace {

struct TPageClasses
{
    QMutex Lock;
    QList<const TPureObjectClass*> Classes;
};

TPageClasses& PageClasses()
{
    // Created on first use, so classes may register during static initialization, whatever the
    // order of the source files.
    static TPageClasses classes;
    return classes;
}

} // namespace

void RegisterBlankClass(const TPureObjectClass* pageClass)
{
    TPageClasses& registry = PageClasses();
    const QMutexLocker locker(&registry.Lock);
    for (const TPureObjectClass* known : std::as_const(registry.Classes)) {
        if (known == pageClass)
            return;
        if (known->Name() == pageClass->Name())
            throw EPureError(PureFormat(QStringLiteral("Form page class %s (%s) cannot be registered: "
                                                       "the name is taken by %s."),
                                        pageClass->Name(), pageClass->TypeName(), known->TypeName()));
    }
    registry.Classes.append(pageClass);
}

const TPureObjectClass* FindBlankClass(const QString& name)
{
    TPageClasses& registry = PageClasses();
    const QMutexLocker locker(&registry.Lock);
    for (const TPureObjectClass* known : std::as_const(registry.Classes))
        if (known->Name() == name)
            return known;
    return nullptr;
}

QList<const TPureObjectClass*> BlankPageClasses()
{
    TPageClasses& registry = PageClasses();
    const QMutexLocker locker(&registry.Lock);
    // The copy is made under the lock, so callers can walk it without holding one.
    return registry.Classes;
}

PureRef<TBlank> CreateBlank(const TPureObjectClass* pageClass)
{
    // Comparing the pointer also rejects an unregistered class that merely shares a registered
    // name. The lookup has released the lock by the time the instance is made, so a page's
    // constructor may use the registry.
    if (!pageClass || FindBlankClass(pageClass->Name()) != pageClass)
        throw EPureError(PureFormat(QStringLiteral("No form page class %s is registered."),
                                    pageClass ? pageClass->Name() : QStringLiteral("(none)")));
    PureRef<TBlank> page(pageClass->CreateInstance()->AsObject<TBlank>());
    // Builds the box now, so a layout that fails to build raises here and not at the page's first
    // use.
    page->Box();
    return page;
}

void RegisterFormPages()
{
    FormPageService.Set([](const TPureObjectClass* pageClass) { return PureRef<YFormPage>(CreateBlank(pageClass)); });
}
