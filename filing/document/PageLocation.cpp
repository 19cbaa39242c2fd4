/*
 * Builds the locations through which a document lists its pages. PageLocation makes a single one
 * from a description, and AddFixedPages calls it for each described page whose node is found.
 */
#include "filing/document/PageLocation.h"

#include "filing/document/TDocument.h"
#include "filing/document/TLocationList.h"

PureRef<TLocation> PageLocation(TDocument* document, YLocation* parent, const TPageOf& page)
{
    PureRef<TLocation> location = PureNew<TLocation>(document);
    // The parent's steps must be in place before the page's own are appended after them.
    if (parent)
        location->GetDocumentPath().Assign(parent->GetDocumentPath());
    if (page.DocumentPath.isEmpty()) {
        // A node name is a single step, whereas a given document path may hold several and is
        // parsed first.
        location->GetDocumentPath().AppendName(page.Node.NodeName());
    } else {
        TParametrizedPath steps;
        steps.SetText(page.DocumentPath);
        location->GetDocumentPath().AppendPath(steps);
    }
    location->SetNode(page.Node);
    location->SetPageClass(page.PageClass);
    location->SetCaption(page.Caption);
    if (!page.PagePath.isEmpty())
        location->GetPagePath().SetText(page.PagePath);
    location->SetFlags(page.Flags);
    return location;
}

void AddFixedPages(TDocument* document, YLocation* parent, std::span<const TFixedPage> pages, YLocationList* list)
{
    const TXmlNode root = document->Xml().DocumentElement();
    if (!root)
        return;
    for (const TFixedPage& page : pages) {
        // One node is taken for a path. For "prehled/obdobi" the location gains just the step
        // "obdobi", because no document path is passed and the node's name is used.
        const TXmlNode node = page.NodePath.isEmpty() ? root : root.SelectSingleNode(page.NodePath);
        if (node)
            list->Add(
                PageLocation(document, parent, {.Node = node, .PageClass = page.PageClass, .Caption = page.Caption})
                    .get());
    }
}
