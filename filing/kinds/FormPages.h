#pragma once

#include "foundation/object/PureStorage.h"
#include "foundation/object/TServiceSlot.h"

#include <functional>
#include <utility>
#include <vector>

class TDocumentReportList;
class YLocation;

// What a document's check needs of a form page: the form pages are windows,
// created by their page class for checking only.
class YFormPage : public virtual YPureObject
{
    PURE_INTERFACE("{412222DA-8FF5-4CC2-98FF-4D20C661B4C8}")
public:
    // Loads the page from the location's node.
    virtual void ShowLocation(YLocation* location) = 0;
    // Adds the reports of the page's controls; place names the page for the
    // user (empty when the document has one page).
    virtual void VerifyPage(TDocumentReportList& reports, const QString& place) = 0;
};

// The page-class registry: a new page of a form page class, owned by no
// window. The form pages register it at start.
using TFormPageCreator = std::function<PureRef<YFormPage>(const TPureObjectClass* pageClass)>;
inline TServiceSlot<TFormPageCreator> FormPageService("No form pages are registered.");

// The pages one check of a document has made, one per page class.
class TFormPageList
{
public:
    // The page of the class, made through the registry the first time.
    YFormPage& PageOf(const TPureObjectClass* pageClass);
    int GetCount() const { return static_cast<int>(FPages.size()); }

private:
    std::vector<std::pair<const TPureObjectClass*, PureRef<YFormPage>>> FPages;
};
