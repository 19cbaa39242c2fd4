/*
 * Builds a rejected social-security filing for tests that trace an error in an answer back to the
 * form it concerns. RejectedCsszFiling writes the given forms as XML into the filing's document,
 * wraps the body in a GovTalk error envelope and has the filing's own response read it. The
 * document then turns a birth number or a sequence number from the answer into locations by
 * searching those same forms. The two format flags sit on the kind and are read when a response is
 * created, so a test sets them before it builds the filing.
 */
#pragma once

#include "channels/cssz/TCsszResponse2005.h"
#include "channels/govtalk/TGovTalkResponse.h"
#include "filing/FilingFramework.h"
#include "filing/cssz/TCsszDocument.h"
#include "filing/cssz/TCsszKind.h"
#include "filing/kinds/TKindList.h"
#include "store/TPvsSubmission.h"
#include "tests/support/kinds/SupportKinds.h"

#include <QStringList>
#include <gtest/gtest.h>

// A social-security document of forms ("Form" with "caption", the birth
// number "rc" and the sequence number "sqnr"), each form one place of its
// contents.
class TOutcomeTestDocument : public TCsszDocument
{
    PURE_CLASS(TOutcomeTestDocument, TCsszDocument)
public:
    explicit TOutcomeTestDocument(TKindFactory* kind) : TCsszDocument(kind) {}

    void CollectLocations(TLocationListMode, YLocation*, YLocationList* list) override
    {
        for (const TXmlNode& form : Forms())
            list->Add(FormLocation(form).get());
    }
    // The reference is compared exactly with the birth number, without trimming. Two forms of one
    // person both match, and both places are added.
    void LocateErrorLocations(const QString& reference, YLocationList* locations) override
    {
        for (const TXmlNode& form : Forms())
            if (form.GetAttribute(QStringLiteral("rc")) == reference)
                locations->Add(FormLocation(form).get());
    }
    void LocateFormBySequence(const QString& sequence, YLocation* location) override
    {
        // Clearing first leaves the location empty when no form has the number. The loop doesn't
        // stop at a match, so of two forms with the same number the last one wins.
        location->Clear();
        for (const TXmlNode& form : Forms())
            if (form.GetAttribute(QStringLiteral("sqnr")) == sequence)
                location->Assign(FormLocation(form).get());
    }
    QString GetSubjectName() override { return QStringLiteral("Firma"); }
    QString GetSubjectId() override { return QStringLiteral("1234567890"); }
    QString GetSubtitle() override { return QString(); }
    QString GetOfficeName() override { return QStringLiteral("ČSSZ"); }
    void GetSubjectKey(QString& name, QString& value) override
    {
        name = QStringLiteral("vs");
        value = GetSubjectId();
    }

private:
    QList<TXmlNode> Forms() { return Xml().DocumentElement().SelectNodes(QStringLiteral("Form")); }
    // The path step carries the sequence number, so two forms with the same caption still get
    // different paths. The callers hold the returned reference just until the end of their
    // statement.
    PureRef<TLocation> FormLocation(const TXmlNode& form)
    {
        const PureRef<TLocation> location = PureNew<TLocation>(this);
        location->GetDocumentPath().AppendStep(QStringLiteral("Form"), form.GetAttribute(QStringLiteral("sqnr")));
        location->SetNode(form);
        location->SetCaption(form.GetAttribute(QStringLiteral("caption")));
        return location;
    }
};

// Its answers in the format of 2005 or of 2009, whose error code is read.
class TOutcomeTestKind : public TCsszKind
{
    PURE_CLASS(TOutcomeTestKind, TCsszKind)
public:
    TOutcomeTestKind() : TCsszKind(OutcomeRow()) {}

    bool Format2005 = false;
    PureRef<YReceivedData> CreateResponse() override
    {
        if (Format2005)
            return PureNew<TCsszResponse2005>();
        const PureRef<TCsszResponse2009> response = PureNew<TCsszResponse2009>(QStringLiteral("PVPOJ:"));
        response->ReportsErrorCode = ReportsErrorCode;
        return response;
    }
    // Copied into a response when it is created, so a later change doesn't reach a response that
    // already exists. The 2005 format takes no notice of it.
    bool ReportsErrorCode = true;

private:
    static TKindRow OutcomeRow()
    {
        TKindRow row = SupportKindRow(QStringLiteral("CSSZ_PVPOJ_2023"));
        RetitleRow(row, QStringLiteral("Přehled o vyměřovacích základech"), QStringLiteral("PVPOJ"));
        row.DocumentMaker = [](TKindFactory* kind) { return PureRef<YDocument>(PureNew<TOutcomeTestDocument>(kind)); };
        return row;
    }
};

// Registers the kind once per process and the kind list as the filing
// services (again for each caller, since tests may replace them).
inline void RegisterCsszOutcomeTestKind()
{
    static const bool registered = [] {
        RegisterKind(QStringLiteral("CSSZ_PVPOJ_2023"), [] { return PureRef<TKind>(GetOrCreateKind<TOutcomeTestKind>()); });
        return true;
    }();
    (void)registered;
    RegisterFilingFramework();
}

// A finished filing of the forms (caption, birth number, sequence number)
// rejected by an answer that carries the body and the GovTalk errors given.
inline PureRef<TPvsSubmission> RejectedCsszFiling(const QList<QStringList>& forms, const QByteArray& body,
                                                  const QString& govTalkErrors = QString())
{
    const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(GetOrCreateKind<TOutcomeTestKind>().get());
    QString xml = QStringLiteral("<PVPOJ>");
    // A form with fewer than three entries gets empty attributes. Just the caption is escaped, so
    // the two numbers must be plain text. One arg call fills all three places, so a "%2" inside a
    // caption stays as it is.
    for (const QStringList& form : forms)
        xml += QStringLiteral("<Form caption=\"%1\" rc=\"%2\" sqnr=\"%3\"/>")
                   .arg(form.value(0).toHtmlEscaped(), form.value(1), form.value(2));
    TXmlDocument document = TXmlDocument::Create();
    EXPECT_TRUE(document.LoadXml(xml + QStringLiteral("</PVPOJ>")));
    filing->GetDocument()->LoadXml(document);
    const PureRef<TGovTalkResponse> reply = PureNew<TGovTalkResponse>();
    // The errors and the body go in unescaped because they are XML themselves. Without errors the
    // GovTalkErrors element is there but empty.
    reply->LoadFromText(QStringLiteral("<GovTalkMessage><Header><MessageDetails><Qualifier>error</Qualifier>"
                                       "<Function>submit</Function></MessageDetails></Header><GovTalkDetails>"
                                       "<GovTalkErrors>%1</GovTalkErrors></GovTalkDetails><Body>%2</Body>"
                                       "</GovTalkMessage>")
                            .arg(govTalkErrors, QString::fromUtf8(body)));
    // The response is loaded directly and not through the filing's processing of a reply, so the
    // phase and the refusal are set by hand below.
    PureRef<YReceivedData>(filing->GetResponse())->AsObject<TResponse>()->LoadFromGovTalk(reply.get());
    filing->GetHeader()->SetPhase(TSubmissionPhase::Finished);
    filing->GetHeader()->SetAccepted(false);
    return filing;
}
