#pragma once

#include "channels/cssz/TCsszResponse.h"
#include "channels/govtalk/TGovTalkRequest.h"
#include "filing/FilingFramework.h"
#include "filing/TCsszKind.h"
#include "filing/TDocument.h"
#include "filing/TKindList.h"
#include "tests/support/TestCsszGateway.h"
#include "tests/support/TestPki.h"

// A social-security document of the GovTalk channel's suite: its gateway
// message is envelope 1.2 around its sentence, signed by the test user and
// encrypted for the test ČSSZ certificate with OpenSSL.
class TCsszGatewayTestDocument : public TDocument
{
    PURE_CLASS(TCsszGatewayTestDocument, TDocument)
public:
    explicit TCsszGatewayTestDocument(TKindFactory* kind) : TDocument(kind) { FMessageClass = QStringLiteral("CSSZ_NEMPRI"); }

    void CollectLocations(TLocationListMode, YLocation*, YLocationList*) override {}
    QString GetSubjectName() override { return QStringLiteral("Firma"); }
    QString GetSubjectId() override { return QStringLiteral("12345678"); }
    QString GetSubjectIdLabel() override { return QStringLiteral("IČ"); }
    QString GetSubtitle() override { return QString(); }
    QString GetOfficeName() override { return QStringLiteral("OSSZ Praha 1"); }
    void PrepareOfficeMessage(YGovTalkRequest* request, YRequest*) override
    {
        TXmlDocument envelope = TXmlDocument::Create();
        envelope.LoadBytes(TestCsszEnvelope(GetSentence().SaveToBytes(), TTestPki::Instance().User()));
        request->AsObject<TGovTalkRequest>()->SetBody(envelope.DocumentElement());
    }
    void GetSubjectKey(QString& name, QString& value) override
    {
        name = QStringLiteral("vs");
        value = QStringLiteral("1234567890");
    }
    TXmlDocument GetDataBoxContent() override { return GetSentence(); }
};

class TCsszGatewayTestKind : public TCsszKind
{
    PURE_CLASS(TCsszGatewayTestKind, TCsszKind)
public:
    TCsszGatewayTestKind()
    {
        FId = QStringLiteral("CSSZ_NEMPRI_2020");
        FFamily = TKindFamily::Nempri;
        FTitle = QStringLiteral("Příloha k žádosti o nemocenské");
        FLongTitle = FTitle;
        FShortTitle = QStringLiteral("NEMPRI");
    }

    TKindRecognition Recognise(const TXmlDocument&) override { return TKindRecognition::ThisKind; }
    PureRef<YDocument> CreateDocument() override { return PureNew<TCsszGatewayTestDocument>(this); }
    PureRef<YReceivedData> CreateResponse() override
    {
        const PureRef<TCsszResponse2009> response = PureNew<TCsszResponse2009>(QStringLiteral("NEMPRI:"));
        response->ReportsErrorCode = true;
        return response;
    }
};

// Registers the kind once per process and the kind list as the filing
// services (again for each caller, since tests may replace them).
inline void RegisterCsszGatewayTestKind()
{
    static const bool registered = [] {
        RegisterKind(QStringLiteral("CSSZ_NEMPRI_2020"), [] { return PureRef<TKind>(GetOrCreateKind<TCsszGatewayTestKind>()); });
        return true;
    }();
    (void)registered;
    RegisterFilingFramework();
}
