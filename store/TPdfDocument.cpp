#include "store/TPdfDocument.h"

#include "foundation/object/TKnownClasses.h"
#include "store/widgets/TPdfDocumentFrame.h"

QWidget* TPdfDocument::CreateViewer(QWidget* owner)
{
    return PureNew<TPdfDocumentFrame>(PureRef<YPdfDocument>(this), owner).get();
}

void RegisterPdfDocumentClass()
{
    KnownClasses()->Register(PureClassOf<TPdfDocument>());
}
