#pragma once

#include "channels/certificates/CertificateNotice.h"
#include "tests/store/TestChannels.h"
#include "tests/store/TestKinds.h"

// The certificate notice until the social-security kinds come: a kind
// "CSSZ_USRCERT_2020" whose document, a root "usrcert", keeps the serial
// numbers of the old and the new certificate in its attributes "old" and "new".
class TTestNoticeDocument : public TTestFormDocument, public virtual YCertificateNoticeDocument
{
    PURE_CLASS(TTestNoticeDocument, TTestFormDocument, YCertificateNoticeDocument)
public:
    explicit TTestNoticeDocument(PureRef<YKind> kind) : TTestFormDocument(std::move(kind), QStringLiteral("ČSSZ"))
    {
        TXmlDocument xml = TXmlDocument::Create();
        xml.AsNode().AppendChild(xml.CreateElement(QStringLiteral("usrcert")));
        LoadXml(xml);
    }

    void SetOldCertificate(TStoredCertificate* certificate) override
    {
        Xml().DocumentElement().SetAttribute(QStringLiteral("old"), certificate->GetSerialNumber());
    }
    void SetNewCertificate(TStoredCertificate* certificate) override
    {
        Xml().DocumentElement().SetAttribute(QStringLiteral("new"), certificate->GetSerialNumber());
    }
};

class TTestNoticeKind : public TTestKind
{
    PURE_CLASS(TTestNoticeKind, TTestKind)
public:
    explicit TTestNoticeKind(PureRef<YOffice> office)
        : TTestKind(CertificateNoticeKindId, QStringLiteral("usrcert"), QStringLiteral("2015"), std::move(office),
                    QStringLiteral("ČSSZ"))
    {
    }
    PureRef<YDocument> CreateDocument() override { return PureNew<TTestNoticeDocument>(PureRef<YKind>(this)); }
};

// The test kinds with the notice's kind among them, and the stored request
// and answer a new filing holds, for the life of a test.
class TTestNoticeKinds
{
public:
    TTestNoticeKinds()
    {
        Kind->CreateResponseHook = [] { return PureRef<YReceivedData>(PureNew<TTestResponse>()); };
        Services.List->Kinds.push_back(Kind);
    }

    const TTestChannelServices Channels;
    TTestFilingServices Services;
    PureRef<TTestNoticeKind> Kind = PureNew<TTestNoticeKind>(Services.Cssz);
};

// The notice's attribute ("old", "new") as the filing's document holds it.
inline QString NoticeAttribute(YPvsSubmission* notice, const QString& name)
{
    TTestFormDocument* document = nullptr;
    if (!notice->GetDocument()->TryAsObject(document) || !document->Xml())
        return QString();
    return document->Xml().DocumentElement().GetAttribute(name);
}
