/*
 * Builds an unsent notice filing by filling a separate document of the notice's kind and copying
 * its XML into a new submission.
 */
#include "channels/certificates/CertificateNotice.h"

#include "filing/document/TDocument.h"

PureRef<YPvsSubmission> CreateCertificateNotice(TStoredCertificate* oldCertificate,
                                                TStoredCertificate* newCertificate)
{
    const PureRef<YKind> kind = KindById(GetKindList().get(), CertificateNoticeKindId);
    const PureRef<YDocument> document = kind->CreateDocument();
    TDocument* formDocument = nullptr;
    // Initialising comes before the certificates are set, so that they are put into an already
    // prepared form.
    if (document->TryAsObject(formDocument))
        formDocument->InitNew();
    const PureRef<YCertificateNoticeDocument> notice = document->As<YCertificateNoticeDocument>();
    notice->SetOldCertificate(oldCertificate);
    notice->SetNewCertificate(newCertificate);
    const PureRef<TPvsSubmission> submission = TPvsSubmission::CreateNew(kind.get());
    // The submission has a document of its own, so the filled one reaches it only through this
    // XML.
    submission->GetDocument()->LoadXml(document->TakeXmlForStorage().Clone());
    return submission;
}
