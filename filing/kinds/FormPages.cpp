/*
 * Finds a form page by its class pointer or has the registered creator make it; a failed creation
 * raises before anything is stored, so the list holds no empty entry.
 */
#include "filing/kinds/FormPages.h"

#include "foundation/text/PureFormat.h"

YFormPage& TFormPageList::PageOf(const TPureObjectClass* pageClass)
{
    for (const auto& [existingClass, page] : FPages)
        if (existingClass == pageClass)
            return *page;
    PureRef<YFormPage> page = FormPageService.Get()(pageClass);
    if (!page)
        throw EPureError(PureFormat(QStringLiteral("No form page of class %s can be made."), pageClass->Name()));
    FPages.emplace_back(pageClass, page);
    return *page;
}
