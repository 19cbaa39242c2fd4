/*
 * Keeps the certificate notice as XML and gives the page, the contents and the sending their views
 * of it. The page's setters write the new certificate as Base64 text and the signing one as a
 * public copy beside a reference to its place; the loaders read the same paths back. Those two
 * paths are fixed at construction, which lets a derived notice reuse the code with another tree.
 * The XML is held without a namespace from loading on, and the sentences put the authority's one
 * in.
 */
#include "kinds/social/usrcert/TUsrCertDocument2009.h"

#include "channels/certificates/TStoredCertificate.h"
#include "channels/data/TDeliveredCertificate.h"
#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/system/VexCommon.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/SocialNamespace.h"
#include "kinds/social/usrcert/TUsrCertBlank2009.h"
#include "store/ChannelServices.h"

namespace {

const QString RootName = QStringLiteral("usrcert");
const QString NamespaceName2009 = QStringLiteral("USRCERT 2009 (UsrCert) = certificate notice");
const QString CertPath = QStringLiteral("usrcert/cert");
const QString PagePath = QStringLiteral("Page");

} // namespace

// The paths come out as "usrcert/cert/data" and "usrcert/cert/meta_SignCert", so here the signing
// certificate lies inside the notice element.
TUsrCertDocument2009::TUsrCertDocument2009(TKindFactory* kind)
    : TUsrCertDocument2009(kind, CertPath + QStringLiteral("/data"), CertPath + QStringLiteral("/meta_SignCert"))
{
}

TUsrCertDocument2009::TUsrCertDocument2009(TKindFactory* kind, QString certificateDataPath,
                                           QString signingCertificatePath)
    : TCsszDocument(kind), FCertificateDataPath(std::move(certificateDataPath)),
      FSigningCertificatePath(std::move(signingCertificatePath))
{
    FFormType = QStringLiteral("USRCERT");
    FSenderMode = smNone;
}

TXmlNode TUsrCertDocument2009::GetCertNode(bool create)
{
    return XmlSelectNode(Xml().AsNode(), CertPath, create ? TXmlSelectMode::Create : TXmlSelectMode::Find);
}

// A null certificate writes an empty text instead of removing the node, and LoadCertificate reads
// that back as a cleared certificate.
void TUsrCertDocument2009::SetCertificate(TEnvelopedCertificate* certificate)
{
    XmlSelectNode(Xml().AsNode(), FCertificateDataPath, TXmlSelectMode::Create)
        .SetText(certificate ? certificate->ExportBase64() : QString());
    Changed(0);
}

// An ECryptoApiError from a damaged text is left to the caller; the page and the 2015 subtitle
// each catch it in their own way.
void TUsrCertDocument2009::LoadCertificate(TDeliveredCertificate* certificate)
{
    certificate->ImportBase64(ReadValue(FCertificateDataPath));
}

// With "Public" the 2009 notice gives "usrcert/cert/meta_SignCert/Public". Loading asks without
// creating, so that reading a notice adds no nodes to it.
TXmlNode TUsrCertDocument2009::SigningCertificateNode(const QString& child, bool create)
{
    return XmlSelectNode(Xml().AsNode(), FSigningCertificatePath + u'/' + child,
                         create ? TXmlSelectMode::Create : TXmlSelectMode::Find);
}

// Three cases: an available certificate replaces the public copy; an empty reference writes an
// empty copy and so clears it; a reference that names a certificate which cannot be had leaves the
// copy alone. The reference itself is written in all three.
void TUsrCertDocument2009::SetSigningCertificate(TStoredCertificate* certificate)
{
    const PureRef<TDeliveredCertificate> copy = PureNew<TDeliveredCertificate>(certificate->Purpose());
    copy->AssignFrom(certificate, 0);
    // A certificate gone from its store, or a file that opens only with the
    // password, leaves the copy the document carries: it is what the page
    // shows of the previous certificate.
    if (copy->IsAvailable() || certificate->IsEmpty())
        copy->SaveToXml(SigningCertificateNode(QStringLiteral("Public"), true));
    // The file's password stays with the user: every saved or exported
    // document would carry it.
    certificate->SaveReferenceToXml(SigningCertificateNode(QStringLiteral("Private"), true));
    Changed(0);
}

void TUsrCertDocument2009::LoadSigningCertificate(TDeliveredCertificate* certificate)
{
    certificate->LoadFromXml(SigningCertificateNode(QStringLiteral("Public"), false));
}

void TUsrCertDocument2009::LoadSigningCertificateRef(TStoredCertificate* certificate)
{
    certificate->LoadFromXml(SigningCertificateNode(QStringLiteral("Private"), false));
    // A notice of an older version may carry the file's password: a file the
    // document names opens only with the user's consent, so it is forgotten
    // here and the user is asked when the certificate is used.
    certificate->ForgetFilePassword();
}

QString TUsrCertDocument2009::GetMessageClass()
{
    return ReadValue(CertPath + QStringLiteral("/@meta_ClassId"));
}

// Reads the reference afresh from the document, so the message is signed by what was last saved,
// not by what an open page holds. The envelope gets a new GUID on each call. The stored request is
// optional and may be null.
void TUsrCertDocument2009::PrepareOfficeMessage(YGovTalkRequest* request, YRequest* storedRequest)
{
    const PureRef<TStoredCertificate> signing = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    LoadSigningCertificateRef(signing.get());
    request->SetBody(BuildEnvelope(signing.get(), NewGuidText()).DocumentElement());
    if (storedRequest)
        storedRequest->AssignSigningCertificate(signing.get());
}

// The base class starts the document first, then the tree is appended to it. The three children
// are created empty and in this order, so values filled in later by path do not change their
// sequence.
void TUsrCertDocument2009::InitNew()
{
    TCsszDocument::InitNew();
    TXmlDocument xml = Xml();
    TXmlNode root = xml.AsNode().AppendChild(xml.CreateElement(RootName));
    root.SetAttribute(QStringLiteral("version"), QStringLiteral("2009.1"));
    TXmlNode cert = root.AppendChild(xml.CreateElement(QStringLiteral("cert")));
    cert.SetAttribute(QStringLiteral("sqnr"), QStringLiteral("1"));
    for (const char* child : {"emp", "comp", "data"})
        cert.AppendChild(xml.CreateElement(QLatin1String(child)));
    // Unlike the setters, which pass 0, a fresh document reports its change with this flag.
    Changed(ChangeKeepsEdited);
}

void TUsrCertDocument2009::LoadXml(const TXmlDocument& document)
{
    TCsszDocument::LoadXml(DocumentInNamespace(document, QString()));
}

// Differs from GetOfficeSentence only in the function that finds the namespace; both work from the
// same XML.
TXmlDocument TUsrCertDocument2009::GetSentence()
{
    return SocialSentence(Xml(), KnownSocialFormNamespace(NamespaceName2009));
}

TXmlDocument TUsrCertDocument2009::GetOfficeSentence()
{
    return SocialSentence(Xml(), SocialFormNamespace(NamespaceName2009));
}

// Positions are compared by the text of their full paths, so an equal location in another object
// also counts as the root. An empty document adds nothing and returns false. The page is marked as
// having children only in the contents and only when the caller has sections to offer.
bool TUsrCertDocument2009::AddPageLocation(TLocationListMode mode, YLocation* parent, YLocationList* list,
                                           const TPureObjectClass* pageClass, bool withSections)
{
    const TXmlNode root = Xml().DocumentElement();
    if (!root || parent->GetFullPath().GetText() != RootLocation()->GetFullPath().GetText())
        return false;
    const PureRef<TLocation> page = PureNew<TLocation>(this);
    page->GetDocumentPath().Assign(RootLocation()->GetDocumentPath());
    page->SetPageClass(pageClass);
    page->SetNode(root);
    page->GetPagePath().AppendName(PagePath);
    page->SetCaption(Kind()->Title());
    page->SetFlags(mode == lmContents && withSections ? LocationHasChildren | LocationExpanded : 0);
    list->Add(page.get());
    return true;
}

// Called once per level: with the root as parent it adds the page and stops, with that page as
// parent it adds the sections. The page class and path are both checked, so a section asked for
// its own children gets none.
void TUsrCertDocument2009::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    if (!Xml().DocumentElement() || AddPageLocation(mode, parent, list, PureClassOf<TUsrCertBlank2009>(), true))
        return;
    // The sections are places of the contents only: the page is checked and
    // printed once.
    if (mode != lmContents || parent->GetPageClass() != PureClassOf<TUsrCertBlank2009>() ||
        parent->GetPagePath().GetText() != PagePath)
        return;
    const std::pair<const char*, const char*> sections[] = {
        {"Section1", "Identifikace pověřeného pracovníka a organizace"},
        {"Section2", "Nový podpisový certifikát"},
        {"Section3", "Předchozí podpisový certifikát"},
        {"Section4", "Obálka dokumentu"},
    };
    // The step names repeat the section names of the page's layout, of which the page itself looks
    // up "Section2" and "Section3".
    for (const auto& [step, caption] : sections) {
        PureRef<TLocation> location = TLocation::CreateCopy(parent);
        location->GetPagePath().AppendName(QLatin1String(step));
        location->SetCaption(QString::fromUtf8(caption));
        // The location starts as a copy of the page's, whose flags announce children; a section
        // has none.
        location->SetFlags(0);
        list->Add(location.get());
    }
}

QString TUsrCertDocument2009::GetSubjectId()
{
    return ReadValue(CertPath + QStringLiteral("/comp/@vs"));
}

// The key's value is trimmed while GetSubjectId returns the text as stored, so blanks around the
// symbol do not make a different subject.
void TUsrCertDocument2009::GetSubjectKey(QString& name, QString& value)
{
    name = QStringLiteral("vars");
    value = GetSubjectId().trimmed();
}

QString TUsrCertDocument2009::GetOfficeName()
{
    const QString office = ReadValue(CertPath + QStringLiteral("/comp/@dep"));
    return CsszDictionary().FormatEntry(QStringLiteral("Okresy2009"), office, QString(), QStringLiteral("OSSZ %1:s"));
}

// Turns "NOVÁK " into "Novák". The test for emptiness guards the access to the first character; a
// double surname gets only its first letter raised.
QString TUsrCertDocument2009::GetSubtitle()
{
    QString surname = ReadValue(CertPath + QStringLiteral("/emp/@sur")).trimmed().toLower();
    if (!surname.isEmpty())
        surname[0] = surname[0].toUpper();
    return surname;
}
