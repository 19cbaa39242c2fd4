#pragma once

#include "channels/cssz/TCsszResponse.h"
#include "channels/govtalk/TGovTalkRequest.h"
#include "filing/FilingFramework.h"
#include "filing/cssz/TCsszKind.h"
#include "filing/document/TDocument.h"
#include "tests/support/TestCsszGateway.h"
#include "tests/support/TestPki.h"
#include "tests/support/kinds/AppendedKindList.h"
#include "tests/support/kinds/SupportKinds.h"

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

// The test kind's identifier, which no kind of the kind table has: the kind
// stays out of the master list, so a suite may register the real families.
inline const QString CsszGatewayTestKindId = QStringLiteral("TEST_CSSZ_GATEWAY");

// The support family's premium report as a sickness-benefit attachment,
// whose answers' error code decides.
inline const PureRef<TKindFactory>& CsszGatewayTestKind()
{
    static const PureRef<TKindFactory> kind = AdaptedSupportKind(QStringLiteral("CSSZ_PVPOJ_2025"), [](TKindRow& row) {
        row.Id = CsszGatewayTestKindId;
        row.Family = TKindFamily::Nempri;
        RetitleRow(row, QStringLiteral("Příloha k žádosti o nemocenské"), QStringLiteral("NEMPRI"));
        row.AnswerPrefixes = QStringLiteral("NEMPRI:");
        row.AnswerReportsErrorCode = true;
        row.DocumentMaker = [](TKindFactory* kind) {
            return PureRef<YDocument>(PureNew<TCsszGatewayTestDocument>(kind));
        };
    });
    return kind;
}

// Registers the filing services with the test kind in their kind list (again
// for each caller, since tests may replace them).
inline void RegisterCsszGatewayTestKind()
{
    RegisterCsszResponse();
    RegisterFilingFramework();
    AppendTestKinds({PureRef<YKind>(CsszGatewayTestKind())});
}
