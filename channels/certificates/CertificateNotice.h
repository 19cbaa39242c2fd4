#pragma once

#include "channels/certificates/TStoredCertificate.h"
#include "store/TPvsSubmission.h"

// The social-security kind of the notice of a renewed signing certificate
// ("Oznámení kvalifikovaného certifikátu"); its document implements
// YCertificateNoticeDocument.
inline const QString CertificateNoticeKindId = QStringLiteral("CSSZ_USRCERT_2020");
inline const QString CertificateNoticeTitle = QStringLiteral("Oznámení kvalifikovaného certifikátu");

// The notice's document: it announces the new certificate and is signed with
// the old one, which the authority already knows.
class YCertificateNoticeDocument : public virtual YPureObject
{
    PURE_INTERFACE("{A9E2E528-09D8-4D35-8C36-50504D755EFF}")
public:
    virtual void SetOldCertificate(TStoredCertificate* certificate) = 0;
    virtual void SetNewCertificate(TStoredCertificate* certificate) = 0;
};

// A new unsent filing of the notice, its document initialised as a new form
// and holding both certificates. EDocumentError when the kind list lacks the
// kind.
PureRef<YPvsSubmission> CreateCertificateNotice(TStoredCertificate* oldCertificate,
                                                TStoredCertificate* newCertificate);
