/*
 * Enters the PDF document class in the list of known classes.
 */
#include "store/TPdfDocument.h"

#include "foundation/object/TKnownClasses.h"

void RegisterPdfDocumentClass()
{
    KnownClasses()->Register(PureClassOf<TPdfDocument>());
}
