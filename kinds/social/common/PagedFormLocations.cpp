/*
 * Fills the contents list one level per call: the parent's place in the tree decides whether
 * forms, one form's pages or nothing is added. Forms are left to the document to add, while pages
 * are made here as altered copies of their form's location.
 */
#include "kinds/social/common/PagedFormLocations.h"

#include "filing/cssz/TCsszMultiDocument.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"

void CollectPagedFormLocations(TCsszMultiDocument& document, const QString& formPath, int pageCount,
                               const std::function<bool(YLocation*)>& isForm, TLocationListMode mode,
                               YLocation* parent, YLocationList* list)
{
    const TXmlNode root = document.Xml().DocumentElement();
    if (!root)
        return;
    // Locations are compared by the text of their paths, so another object pointing at the root
    // counts as the root too.
    if (parent->GetFullPath().GetText() == RootLocation()->GetFullPath().GetText()) {
        const bool single = root.SelectNodes(formPath).size() == 1;
        document.AddFormLocations(formPath, single ? LocationHasChildren | LocationExpanded : LocationHasChildren,
                                  list);
        return;
    }
    // A page's location already has a page path, so it gets no children and the descent ends
    // there.
    if (!isForm(parent) || !parent->GetPagePath().GetText().isEmpty())
        return;
    QList<std::pair<QString, QString>> pages;
    for (int page = 1; page <= pageCount; ++page)
        pages.append({QStringLiteral("Page%1").arg(page), QStringLiteral("Strana %1").arg(page)});
    if (mode != lmPrinting)
        pages.append({QStringLiteral("PageAttachments"), QStringLiteral("Přílohy")});
    for (const auto& [path, caption] : pages) {
        // The copy still points at the parent's form, and its empty page path becomes "Page1" and
        // so on. Clearing the flags drops any taken over from the form, such as having children.
        const PureRef<TLocation> location = TLocation::CreateCopy(parent);
        location->GetPagePath().AppendName(path);
        location->SetCaption(caption);
        location->SetFlags(0);
        list->Add(location.get());
    }
}
