#pragma once

#include "channels/certificates/TStoredCertificate.h"
#include "channels/data/TDeliveredCertificate.h"
#include "kinds/social/common/TSignCertificateFrame.h"
#include "tests/channels/ChannelsTestSupport.h"
#include "tests/kinds/social/FormsTestPage.h"

// A certificate of the test PKI from its file, opened with its password.
inline PureRef<TStoredCertificate> UsrCertFromFile(const QString& file)
{
    PureRef<TStoredCertificate> certificate = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    certificate->LoadFromFile(file, TTestPki::Password());
    return certificate;
}

// The previous certificate as the wizard leaves it: where it lives, and the
// copy the page shows.
template <class Page>
void ChoosePrevious(Page& page, TStoredCertificate* certificate)
{
    page.Page->SigningCertificateRef()->Assign(certificate);
    page.Page->SigningCertificate()->AssignFrom(certificate, 0);
    page.Page->ShowCertificates();
}

// The four lines of a certificate frame, joined by "|".
template <class Page>
QString FrameLines(Page& page, const QString& frame)
{
    const auto& item = page.template Field<TSignCertificateFrame>(frame);
    return QStringList{item.Line(QStringLiteral("lblSubject")), item.Line(QStringLiteral("lblIssuer")),
                       item.Line(QStringLiteral("lblValidity")), item.Line(QStringLiteral("lblSerial"))}
        .join(u'|');
}
