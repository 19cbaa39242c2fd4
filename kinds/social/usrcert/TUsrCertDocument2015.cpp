/*
 * Adapts the 2009 notice to the 2015 tree: the constructor hands the base the new paths, and the
 * inherited setters and loaders then work unchanged. What differs is the skeleton of a new
 * document, the namespace, the single page without sections and the texts naming the notice, which
 * now come from the certificate instead of the worker.
 */
#include "kinds/social/usrcert/TUsrCertDocument2015.h"

#include "channels/crypto/OpenSsl.h"
#include "channels/data/TDeliveredCertificate.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/text/DateTime.h"
#include "kinds/social/common/SocialNamespace.h"
#include "kinds/social/usrcert/TUsrCertBlank2015.h"
#include "kinds/social/usrcert/UsrCertKinds.h"

namespace {

const QString NamespaceName2015 = QStringLiteral("USRCERT 2015 (UsrCert15) = certificate notice");

} // namespace

// The signing certificate moves up to the root's level, beside "certs", while the new one lies a
// level deeper than in 2009.
TUsrCertDocument2015::TUsrCertDocument2015(TKindFactory* kind)
    : TUsrCertDocument2009(kind, QStringLiteral("usrcert/certs/cert/data"), QStringLiteral("usrcert/meta_SignCert"))
{
    // Replaces the form type that the base constructor has just set, so it has to stand in the
    // body.
    FFormType = QStringLiteral("USRCERT15");
    FMarksVerifySuccess = false;
}

PureRef<TUsrCertDocument2015> TUsrCertDocument2015::Create()
{
    return PureNew<TUsrCertDocument2015>(dynamic_cast<TKindFactory*>(UsrCertKind2015Instance().get()));
}

QString TUsrCertDocument2015::GetMessageClass()
{
    return QStringLiteral("CSSZ_USRCERT");
}

// Calls TCsszDocument directly and skips the 2009 version, which would already have appended its
// own "usrcert" root. The "data" node is not made here; SetCertificate creates it when needed.
void TUsrCertDocument2015::InitNew()
{
    TCsszDocument::InitNew();
    TXmlDocument xml = Xml();
    TXmlNode root = xml.AsNode().AppendChild(xml.CreateElement(QStringLiteral("usrcert")));
    root.SetAttribute(QStringLiteral("version"), QStringLiteral("2015.1"));
    root.AppendChild(xml.CreateElement(QStringLiteral("client")));
    TXmlNode cert = root.AppendChild(xml.CreateElement(QStringLiteral("certs")))
                        .AppendChild(xml.CreateElement(QStringLiteral("cert")));
    cert.SetAttribute(QStringLiteral("sqnr"), QStringLiteral("1"));
    Changed(ChangeKeepsEdited);
}

TXmlDocument TUsrCertDocument2015::GetSentence()
{
    return SocialSentence(Xml(), KnownSocialFormNamespace(NamespaceName2015));
}

TXmlDocument TUsrCertDocument2015::GetOfficeSentence()
{
    return SocialSentence(Xml(), SocialFormNamespace(NamespaceName2015));
}

void TUsrCertDocument2015::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    // The result is not needed: no level lies below the page, so there is nothing to add when the
    // parent is not the root.
    AddPageLocation(mode, parent, list, PureClassOf<TUsrCertBlank2015>(), false);
}

void TUsrCertDocument2015::GetSubjectKey(QString& name, QString& value)
{
    name = QStringLiteral("vars");
    // Cleared explicitly, so the caller's earlier content is not taken for this notice's key.
    value.clear();
}

QString TUsrCertDocument2015::GetOfficeName()
{
    return QStringLiteral("ČSSZ");
}

// A certificate valid from 2015 to 2016 gives its common name followed by " - 2015-2016". A
// damaged text and a missing certificate both give an empty subtitle, so listing such a notice
// does not fail.
QString TUsrCertDocument2015::GetSubtitle()
{
    const PureRef<TDeliveredCertificate> certificate = PureNew<TDeliveredCertificate>(TCertificatePurpose::Signature);
    try {
        LoadCertificate(certificate.get());
    } catch (const ECryptoApiError&) {
        return QString();
    }
    if (!certificate->IsAvailable())
        return QString();
    return QStringLiteral("%1 - %2-%3")
        .arg(certificate->GetSubjectName().GetCommonName())
        .arg(DateTimeToQDateTime(certificate->GetValidFrom()).date().year())
        .arg(DateTimeToQDateTime(certificate->GetValidTo()).date().year());
}
