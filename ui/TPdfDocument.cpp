/*
 * Creates the viewer frame for a PDF document, passing it a reference to the document, and
 * registers the document class.
 */
#include "ui/TPdfDocument.h"

#include "foundation/TKnownClasses.h"
#include "ui/TPdfDocumentFrame.h"

QWidget* TPdfDocument::CreateViewer(QWidget* owner)
{
    return PureNew<TPdfDocumentFrame>(PureRef<YPdfDocument>(this), owner).get();
}

void RegisterPdfDocumentClass()
{
    KnownClasses()->Register(PureClassOf<TPdfDocument>());
}
