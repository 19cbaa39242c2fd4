#pragma once

#include "store/TGeneralDocument.h"

class YPdfDocument : public virtual YGeneralDocument
{
    PURE_INTERFACE("{D5723988-D705-4F36-B9CE-48E15909EA31}")
};

// A PDF file of a general data-box submission, shown in its tab by the PDF
// viewer frame.
class TPdfDocument : public TGeneralDocument, public virtual YPdfDocument
{
    PURE_CLASS(TPdfDocument, TGeneralDocument, YPdfDocument)
public:
    using TGeneralDocument::TGeneralDocument;
};

// Lets stored files of this class be recreated as PDF documents; app/ calls
// it at start, before anything is loaded.
void RegisterPdfDocumentClass();
