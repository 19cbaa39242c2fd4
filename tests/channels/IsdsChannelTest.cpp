#include "channels/RegisterChannels.h"
#include "channels/certificates/TCertificateFolderStore.h"
#include "channels/cssz/TCsszResponse.h"
#include "channels/data/TRequest.h"
#include "channels/epo/TMfdsResponse.h"
#include "channels/isds/IsdsErrors.h"
#include "channels/isds/TIsdsCommunicator.h"
#include "database/TDbase.h"
#include "filing/cssz/TCsszOffice.h"
#include "filing/kinds/TKindList.h"
#include "filing/mfds/TMfdsOffice.h"
#include "store/TIsdsLogin.h"
#include "store/TPvsSubmission.h"
#include "tests/channels/IsdsTestKinds.h"
#include "tests/channels/IsdsTestSupport.h"
#include "tests/database/DbaseScriptFixture.h"
#include "tests/database/DbaseTestSupport.h"
#include "tests/store/TTestSubjectsManager.h"
#include "tests/store/TestStatistics.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestCsszGateway.h"
#include "tests/support/TestFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString SecretForm = QStringLiteral("Tajné příjmy 987654");
const QString FormXml = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?><Pisemnost><Veta "
                                       "c_ufo=\"451\" meta_x=\"1\" udaj=\"%1\"/></Pisemnost>")
                            .arg(SecretForm);

// A GovTalk answer of the ČSSZ gateway with the body as its answer message
// carries it.
QByteArray GovTalkAnswer(const QByteArray& body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><GovTalkMessage xmlns="
                          "\"http://www.govtalk.gov.uk/CM/envelope\"><EnvelopeVersion>2.0</EnvelopeVersion><Header>"
                          "<MessageDetails><Class>CSSZ_VPDPP</Class><Qualifier>response</Qualifier><Function>submit"
                          "</Function><CorrelationID>AB12</CorrelationID></MessageDetails><SenderDetails/></Header>"
                          "<GovTalkDetails/><Body>")
               .toUtf8()
           + body + QByteArrayLiteral("</Body></GovTalkMessage>");
}

QByteArray CsszAnswer(const QString& state)
{
    return GovTalkAnswer(
        QStringLiteral("<Protokol xmlns=\"http://schemas.cssz.cz/POJ/Protokol\"><Stav>%1</Stav></Protokol>")
            .arg(state)
            .toUtf8());
}

// The ČSSZ answering every message it receives, from the box given.
std::function<QList<TTestIsdsMessage>(const TTestIsdsMessage&)>
CsszReplies(const QString& senderBox, const QList<TTestIsdsFile>& files,
            const QString& annotation = QStringLiteral("Odpověď na e-Podání z DZ %1"))
{
    return [=](const TTestIsdsMessage& sent) {
        TTestIsdsMessage reply;
        reply.SenderId = senderBox;
        reply.RecipientId = sent.SenderId;
        reply.Annotation = annotation.arg(sent.Id);
        reply.Files = files;
        reply.DeliveryTime = QDateTime::currentDateTime();
        reply.Status = 4;
        return QList<TTestIsdsMessage>{reply};
    };
}

struct TStep
{
    QString Event;
    QString Text;
};

class IsdsChannel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FDatabase.RunWholeScript();
        Dbase()->SetConnection(FDatabase.Connection.get());
        SubjectsManagerService.Set(PureNew<TTestSubjectsManager>());
        RegisterIsdsTestKinds();
        RegisterChannels(FData.Path());
        IsdsLoginDialogService.Set([this](YIsdsLogin* current) {
            DialogShownWith = current->GetUserName();
            return DialogAnswer;
        });
        SetDisplayableExceptionPresenter(
            [this](const TDisplayableExceptionView& view) { Shown.append(view.Message); });
        FSubject = SavedSubject(QStringLiteral("Nová a syn"), TIsdsLogin::Create(CompanyBox().UserName, CompanyBox().Password));
    }
    void TearDown() override
    {
        SetDisplayableExceptionPresenter({});
        IsdsLoginDialogService.Set({});
        CsszIsdsCommunicatorService.Set({});
        MfdsIsdsCommunicatorService.Set({});
        EpoCommunicatorService.Set({});
        MfdsResponseService.Set({});
        ChannelServices.Set({});
        CertificateStoresFolderService.Set({});
        FilingServices.Set({});
        SubjectsManagerService.Set(nullptr);
        Dbase()->SetConnection(nullptr);
    }

    PureRef<YSubject> SavedSubject(const QString& name, const PureRef<YIsdsLogin>& login)
    {
        const PureRef<YSubject> subject = PureNew<TSubject>();
        subject->SetName(name);
        subject->SetIsdsLogin(login.get());
        subject->SetSendChannel1(TSendChannel::Isds);
        subject->SetSendChannel2(TSendChannel::Isds);
        const PureRef<YDbaseTransactionControl> transaction = FDatabase.Connection->NewTransaction();
        subject->Save(transaction.get());
        transaction->Commit();
        return subject;
    }

    PureRef<TPvsSubmission> NewFiling(bool tax)
    {
        const PureRef<YKind> kind = tax ? PureRef<YKind>(IsdsTaxTestKind())
                                        : PureRef<YKind>(IsdsSocialTestKind());
        const PureRef<TPvsSubmission> submission = TPvsSubmission::CreateNew(kind.get());
        TXmlDocument document = TXmlDocument::Create();
        EXPECT_TRUE(document.LoadXml(FormXml));
        submission->GetDocument()->LoadXml(document);
        submission->GetDocument()->AsObject<TIsdsTestDocument>()->RecipientDataBox = TaxOfficeBox().Id;
        submission->SetSubject(FSubject.get());
        return submission;
    }

    // The office's channel, its events recorded and its waits taking no time.
    std::unique_ptr<TCommunicator> Channel(bool tax)
    {
        std::unique_ptr<TCommunicator> channel =
            tax ? MfdsIsdsCommunicatorService.Get()() : CsszIsdsCommunicatorService.Get()();
        auto* isds = dynamic_cast<TIsdsCommunicator*>(channel.get());
        isds->Clock = {[this] { return FClockMs; }, [this](int ms) { FClockMs += ms; }};
        channel->OnStepBegin = [this](TCommunicator*, const QString& text, TStepImage, bool) {
            Steps.append({QStringLiteral("begin"), text});
        };
        channel->OnProgress = [this](TCommunicator*, const QString& text, int, int, bool) {
            if (Steps.isEmpty() || Steps.last().Text != text)
                Steps.append({QStringLiteral("progress"), text});
        };
        channel->OnStepEnd = [this](TCommunicator*, const QString& text, bool) {
            Steps.append({QStringLiteral("end"), text});
        };
        return channel;
    }

    QStringList StepTexts(const QString& event) const
    {
        QStringList texts;
        for (const TStep& step : Steps)
            if (step.Event == event)
                texts.append(step.Text);
        return texts;
    }

    void Script(const QList<int>& states, std::function<QList<TTestIsdsMessage>(const TTestIsdsMessage&)> reply = {})
    {
        TTestIsdsScript script;
        script.DeliveryStates = states;
        script.Reply = std::move(reply);
        FBench.Peer().SetScript(script);
    }

    TTestIsdsFile AnswerFile() const { return {QStringLiteral("odpoved.XML"), CsszAnswer(QStringLiteral("přijato"))}; }

    TIsdsTestBench FBench;
    TTestDatabase FDatabase;
    TestFolder FData;
    TTestStatistics FStatistics;
    PureRef<YSubject> FSubject;
    QList<TStep> Steps;
    QStringList Shown;
    std::optional<QString> DialogShownWith;
    PureRef<YIsdsLogin> DialogAnswer;
    qint64 FClockMs = 0;
};

} // namespace

// The suite's kinds must not take a real kind's identifier: they would
// shadow the real kind, and a suite that also registers its family would
// refuse the second registration. A filing read back finds them through the
// filing services.
TEST_F(IsdsChannel, TheTestKindsAreFoundUnderIdentifiersNoRealKindHas)
{
    const struct {
        const QString& Id;
        bool Tax;
        const PureRef<TKindFactory>& Kind;
        // The real kind it was made from.
        QString Origin;
    } cases[] = {
        {IsdsTaxTestKindId, true, IsdsTaxTestKind(), QStringLiteral("MFDS_DPH_2026")},
        {IsdsSocialTestKindId, false, IsdsSocialTestKind(), QStringLiteral("CSSZ_PVPOJ_2025")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id.toStdString());
        EXPECT_TRUE(std::none_of(KindTable().begin(), KindTable().end(),
                                 [&](const TKindTableRow& row) { return c.Id == QLatin1String(row.Id); }));
        EXPECT_EQ(KindById(GetKindList().get(), c.Id).get(), static_cast<YKind*>(c.Kind.get()));
        EXPECT_NE(FindKind(GetKindList().get(), c.Origin).get(), static_cast<YKind*>(c.Kind.get()))
            << "the real kind is shadowed";
        EXPECT_EQ(NewFiling(c.Tax)->GetHeader()->GetKind().get(), static_cast<YKind*>(c.Kind.get()));
    }
}

TEST_F(IsdsChannel, TaxFilingGoesToTheOfficesBoxAndIsAcceptedOnDelivery)
{
    Script({4});
    const PureRef<TPvsSubmission> filing = NewFiling(true);
    Channel(true)->Send(filing.get());

    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
    EXPECT_TRUE(filing->GetAccepted());
    EXPECT_EQ(filing->GetIsdsMessageStatus(), IsdsStatusDelivered);
    EXPECT_GT(filing->GetDeliveryTime(), 0);
    EXPECT_GT(filing->GetMasterTime(), 0);
    ASSERT_EQ(FBench.Peer().Sent().size(), 1);
    const TTestIsdsMessage sent = FBench.Peer().Sent().first();
    EXPECT_EQ(filing->GetIsdsMessageId(), sent.Id);
    EXPECT_EQ(sent.RecipientId, TaxOfficeBox().Id);
    EXPECT_EQ(sent.Annotation, QStringLiteral("DPH - řádné"));
    ASSERT_EQ(sent.Files.size(), 1);
    EXPECT_EQ(sent.Files.first().Name, QStringLiteral("Formular.xml"));
    // The sentence without the program's marks, declared as plain version 1.0, in UTF-8.
    const QByteArray form = sent.Files.first().Content;
    EXPECT_TRUE(form.startsWith("<?xml version=\"1.0\"?>")) << form.toStdString();
    EXPECT_TRUE(form.contains(SecretForm.toUtf8()));
    EXPECT_FALSE(form.contains("meta_x"));

    TRequest* request = filing->GetRequest()->AsObject<TRequest>();
    EXPECT_TRUE(request->IsAssigned());
    EXPECT_EQ(request->IsdsParties().SenderId, CompanyBox().Id);
    EXPECT_EQ(request->IsdsParties().SenderName, CompanyBox().FirmName);
    EXPECT_EQ(request->IsdsParties().RecipientId, TaxOfficeBox().Id);
    EXPECT_EQ(request->IsdsParties().RecipientName, TaxOfficeBox().FirmName);
    EXPECT_EQ(filing->GetResponse()->AsObject<TMfdsResponse>()->Kind(), TResponseKind::Isds);
    EXPECT_EQ(FStatistics.Recorder->Events, QList<int>{StatisticsEvent::DataBoxSending});
    EXPECT_EQ(StepTexts(QStringLiteral("begin")),
              (QStringList{"Připojení k serveru Datových schránek", "Odesílání formuláře", "Zjišťování stavu"}));
    EXPECT_TRUE(StepTexts(QStringLiteral("progress")).contains(QStringLiteral("Prodleva 10 sekund")));
    EXPECT_EQ(StepTexts(QStringLiteral("end")), (QStringList{"OK", "OK", "dokončeno"}));
    EXPECT_EQ(FClockMs, 10000);
    EXPECT_EQ(FBench.Peer().Operations(),
              (QStringList{"GetUserInfoFromLogin", "GetOwnerInfoFromLogin", "FindDataBox", "CreateMessage",
                           "GetDeliveryInfo"}));
}

TEST_F(IsdsChannel, DeliveryStatesDecideTheTaxFiling)
{
    struct TCase
    {
        int State;
        TSubmissionPhase Phase;
        bool Accepted;
        QString StepEnd;
    };
    for (const TCase& c : {TCase{1, TSubmissionPhase::Processing, false, QStringLiteral("probíhá doručování")},
                           TCase{3, TSubmissionPhase::Finished, false, QStringLiteral("dokončeno")},
                           TCase{7, TSubmissionPhase::Finished, true, QStringLiteral("dokončeno")},
                           TCase{8, TSubmissionPhase::Finished, false, QStringLiteral("dokončeno")}}) {
        SCOPED_TRACE(c.State);
        Steps.clear();
        Script({c.State});
        const PureRef<TPvsSubmission> filing = NewFiling(true);
        Channel(true)->Send(filing.get());
        EXPECT_EQ(filing->GetPhase(), c.Phase);
        EXPECT_EQ(filing->GetAccepted(), c.Accepted);
        EXPECT_EQ(filing->GetIsdsMessageStatus(), c.State);
        EXPECT_EQ(StepTexts(QStringLiteral("end")).last(), c.StepEnd);
    }
}

TEST_F(IsdsChannel, SocialFilingWaitsFindsTheAnswerAndAppliesIt)
{
    Script({1, 6}, CsszReplies(CsszBox().Id, {AnswerFile()}));
    const PureRef<TPvsSubmission> filing = NewFiling(false);
    std::unique_ptr<TCommunicator> channel = Channel(false);
    channel->Send(filing.get());
    // The first query finds it submitted; the filing waits in phase 1.
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Processing);
    EXPECT_EQ(FClockMs, 30000);
    EXPECT_TRUE(StepTexts(QStringLiteral("progress")).contains(QStringLiteral("Prodleva 30 sekund")));
    EXPECT_EQ(FBench.Peer().Sent().first().RecipientId, CsszBox().Id);

    // A later send only queries: accepted now, the answer is downloaded.
    const int before = static_cast<int>(FBench.Peer().Operations().size());
    Channel(false)->Send(filing.get());
    EXPECT_EQ(FBench.Peer().Operations().mid(before),
              (QStringList{"GetUserInfoFromLogin", "GetDeliveryInfo", "GetListOfReceivedMessages", "MessageDownload"}));
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
    EXPECT_TRUE(filing->GetAccepted());
    EXPECT_EQ(filing->GetIsdsMessageStatus(), IsdsStatusAccepted);
    EXPECT_GT(filing->GetDeliveryTime(), 0);
    const QString stored = filing->GetResponse()->GetDocument().Xml();
    EXPECT_TRUE(stored.contains(QStringLiteral("přijato"))) << stored.toStdString();
}

TEST_F(IsdsChannel, AnswerDeliveredAsXmlContentIsReadAndApplied)
{
    // The service's other form of a file: the answer's markup itself inside
    // "dmXMLContent", without a declaration.
    QByteArray markup = CsszAnswer(QStringLiteral("přijato"));
    markup.remove(0, markup.indexOf("?>") + 2);
    Script({6}, CsszReplies(CsszBox().Id, {{QStringLiteral("odpoved.xml"), markup, QStringLiteral("application/xml"),
                                            true}}));
    const PureRef<TPvsSubmission> filing = NewFiling(false);
    Channel(false)->Send(filing.get());
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
    EXPECT_TRUE(filing->GetAccepted());
    const QString stored = filing->GetResponse()->GetDocument().Xml();
    EXPECT_TRUE(stored.contains(QStringLiteral("přijato"))) << stored.toStdString();
    EXPECT_TRUE(FBench.Peer().SchemaFaults().isEmpty());
}

TEST_F(IsdsChannel, AnAnswerThroughTheDataBoxIsJudgedByItsErrors)
{
    // The kind's answer does not report error codes on the gateway's road;
    // through the data box its errors decide all the same.
    const struct
    {
        const char* Name;
        QList<TTestResultItem> Items;
        bool Accepted;
        int ErrorCode;
    } cases[] = {
        {"accepted", {{QStringLiteral("1"), QStringLiteral("OK"), QString(), QString(), QString()}}, true, 0},
        {"an error of the form",
         {{QStringLiteral("1"), QStringLiteral("ERROR"), QStringLiteral("7"), QStringLiteral("PVPOJ: Chybné datum"),
           QString()}},
         false, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Script({6}, CsszReplies(CsszBox().Id, {{QStringLiteral("odpoved.xml"), GovTalkAnswer(TestCsszResultBody(c.Items))}}));
        const PureRef<TPvsSubmission> filing = NewFiling(false);
        Channel(false)->Send(filing.get());
        EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
        EXPECT_EQ(filing->GetAccepted(), c.Accepted);
        TCsszResponse2009* answer = filing->GetResponse()->AsObject<TCsszResponse2009>();
        EXPECT_TRUE(answer->ReportsErrorCode);
        EXPECT_EQ(answer->GetErrorCode(), c.ErrorCode);
    }
}

TEST_F(IsdsChannel, AcceptedWithoutAnAnswerYetStaysWaiting)
{
    Script({6});
    const PureRef<TPvsSubmission> filing = NewFiling(false);
    Channel(false)->Send(filing.get());
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Processing);
    EXPECT_EQ(filing->GetIsdsMessageStatus(), IsdsStatusAccepted);
    EXPECT_GT(filing->GetDeliveryTime(), 0);
    EXPECT_EQ(StepTexts(QStringLiteral("end")).last(), QStringLiteral("dokončeno"));

    // Delivered (4) keeps a social-security filing waiting too.
    Script({4});
    const PureRef<TPvsSubmission> delivered = NewFiling(false);
    Channel(false)->Send(delivered.get());
    EXPECT_EQ(delivered->GetPhase(), TSubmissionPhase::Processing);
}

TEST_F(IsdsChannel, FinishedFilingSentAgainIsSentAnew)
{
    Script({4});
    const PureRef<TPvsSubmission> filing = NewFiling(true);
    Channel(true)->Send(filing.get());
    const QString first = filing->GetIsdsMessageId();
    ASSERT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
    Channel(true)->Send(filing.get());
    EXPECT_EQ(FBench.Peer().Sent().size(), 2);
    EXPECT_NE(filing->GetIsdsMessageId(), first);
    EXPECT_EQ(filing->GetIsdsMessageId(), FBench.Peer().Sent().last().Id);
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
}

TEST_F(IsdsChannel, SeveralCompaniesOnOneLoginNameTheCompany)
{
    Script({4});
    const PureRef<TPvsSubmission> filing = NewFiling(true);
    Channel(true)->Send(filing.get());
    SavedSubject(QStringLiteral("Druhá firma"),
                 TIsdsLogin::Create(CompanyBox().UserName.toUpper(), CompanyBox().Password));
    const PureRef<TPvsSubmission> second = NewFiling(true);
    Channel(true)->Send(second.get());
    EXPECT_EQ(FBench.Peer().Sent().at(0).Annotation, QStringLiteral("DPH - řádné"));
    EXPECT_EQ(FBench.Peer().Sent().at(1).Annotation, QStringLiteral("DPH - řádné - [Nová a syn, IČ:12345678]"))
        << FBench.Peer().Sent().at(1).Annotation.toStdString();
}

TEST_F(IsdsChannel, SubjectLongerThanTheServiceTakesStopsTheFilingBeforeAnythingIsSent)
{
    // The kind's title composed with the document's subtitle: "DPH - " and
    // the subtitle.
    Script({4});
    const PureRef<TPvsSubmission> tooLong = NewFiling(true);
    tooLong->GetDocument()->AsObject<TIsdsTestDocument>()->Subtitle = QString(250, QChar(u'š'));
    try {
        Channel(true)->Send(tooLong.get());
        FAIL() << "a subject of 256 characters went out";
    } catch (const EDisplaingException& e) {
        EXPECT_EQ(e.FriendlyText(), QStringLiteral("<b>Věc datové zprávy je příliš dlouhá.</b><br>Datová schránka "
                                                   "přijme věc o nejvýše 255 znacích, tato má 256 znaků. Nic nebylo "
                                                   "odesláno."));
    }
    EXPECT_TRUE(FBench.Peer().Operations().isEmpty());
    EXPECT_EQ(tooLong->GetPhase(), TSubmissionPhase::ReadyToSend);

    const PureRef<TPvsSubmission> longest = NewFiling(true);
    longest->GetDocument()->AsObject<TIsdsTestDocument>()->Subtitle = QString(249, QChar(u'š'));
    Channel(true)->Send(longest.get());
    EXPECT_EQ(FBench.Peer().Sent().last().Annotation.size(), 255);
    EXPECT_TRUE(longest->GetAccepted());
}

TEST_F(IsdsChannel, AmbiguousRecipientSearchLeavesItsNameEmpty)
{
    // Two owners listed, or a list the service cut (0003): the message still
    // goes to the recipient's id.
    for (const QString& code : {QStringLiteral("0000"), QStringLiteral("0003")}) {
        SCOPED_TRACE(code.toStdString());
        TTestIsdsScript script;
        script.DeliveryStates = {4};
        script.FindResults = 2;
        script.Statuses.insert(QStringLiteral("FindDataBox"), {code, QStringLiteral("Seznam je zkrácen.")});
        FBench.Peer().SetScript(script);
        const PureRef<TPvsSubmission> filing = NewFiling(true);
        Channel(true)->Send(filing.get());
        const TIsdsParties parties = filing->GetRequest()->AsObject<TRequest>()->IsdsParties();
        EXPECT_EQ(parties.RecipientId, TaxOfficeBox().Id);
        EXPECT_TRUE(parties.RecipientName.isEmpty());
        EXPECT_EQ(FBench.Peer().Sent().last().RecipientId, TaxOfficeBox().Id);
    }
}

TEST_F(IsdsChannel, RecipientBoxNotFoundStopsWithAClearMessage)
{
    struct TCase
    {
        QString Code;
        bool Scripted;
    };
    // The service's "no such box" (0002, the peer's own answer to a search
    // without a hit) and its empty search (5001).
    for (const TCase& c : {TCase{QStringLiteral("0002"), false}, TCase{QStringLiteral("5001"), true}}) {
        SCOPED_TRACE(c.Code.toStdString());
        TTestIsdsScript script;
        script.FindResults = 0;
        if (c.Scripted)
            script.Statuses.insert(QStringLiteral("FindDataBox"), {c.Code, QStringLiteral("Nic nenalezeno.")});
        FBench.Peer().SetScript(script);
        const PureRef<TPvsSubmission> filing = NewFiling(true);
        try {
            Channel(true)->Send(filing.get());
            FAIL() << "sent to a box the service does not know";
        } catch (const EDisplaingException& e) {
            EXPECT_TRUE(e.FriendlyText().startsWith(QStringLiteral("<b>Datová schránka příjemce nebyla nalezena.</b>")))
                << e.FriendlyText().toStdString();
            EXPECT_TRUE(e.FriendlyText().contains(TaxOfficeBox().Id));
            EXPECT_TRUE(e.Details().contains(QString::number(c.Code.toInt())));
        }
        EXPECT_TRUE(FBench.Peer().Sent().isEmpty());
        EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::ReadyToSend);
    }
}

TEST_F(IsdsChannel, PrivilegesDecideWhatTheUserMaySend)
{
    TTestIsdsBox box = CompanyBox();
    box.UserName = QStringLiteral("ucetni02");
    box.Id = QStringLiteral("acc2box");
    box.Privileges = 28;
    FBench.Peer().AddBox(box);
    FSubject = SavedSubject(QStringLiteral("Účetní"), TIsdsLogin::Create(box.UserName, box.Password));
    Script({4});
    const PureRef<TPvsSubmission> tax = NewFiling(true);
    Channel(true)->Send(tax.get());
    EXPECT_TRUE(tax->GetAccepted());

    const PureRef<TPvsSubmission> social = NewFiling(false);
    try {
        Channel(false)->Send(social.get());
        FAIL() << "sent without the right to read";
    } catch (const EDisplaingException& e) {
        EXPECT_TRUE(e.FriendlyText().startsWith(QStringLiteral("<b>Nemáte dostatečná oprávnění k datové schránce.</b>"
                                                               "<br>Pro odesílání sociálních formulářů musíte mít "
                                                               "oprávnění posílat zprávy, číst zprávy,")))
            << e.FriendlyText().toStdString();
        EXPECT_TRUE(e.FriendlyText().endsWith(QStringLiteral("<a href=\"https://portal.test/\">datových schránek</a>.")));
    }
    EXPECT_EQ(social->GetPhase(), TSubmissionPhase::ReadyToSend);
    EXPECT_EQ(FBench.Peer().Sent().size(), 1);
}

TEST_F(IsdsChannel, RefusedLoginAsksTheDialogAndKeepsWhatItConfirms)
{
    FSubject = SavedSubject(QStringLiteral("Nová a syn"),
                            TIsdsLogin::Create(CompanyBox().UserName, QStringLiteral("stare-heslo")));
    Script({4});
    // Cancel: nothing sent, nothing changed.
    const PureRef<TPvsSubmission> cancelled = NewFiling(true);
    Channel(true)->Send(cancelled.get());
    EXPECT_EQ(DialogShownWith, CompanyBox().UserName);
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown.first().startsWith(QStringLiteral("<b>Přihlášení k datové schránce se nezdařilo.</b>")));
    EXPECT_EQ(cancelled->GetPhase(), TSubmissionPhase::ReadyToSend);
    EXPECT_TRUE(FBench.Peer().Sent().isEmpty());

    // OK: sent with the new login, which the company keeps, scrambled in its row.
    DialogAnswer = TIsdsLogin::Create(CompanyBox().UserName, CompanyBox().Password);
    const PureRef<TPvsSubmission> filing = NewFiling(true);
    Channel(true)->Send(filing.get());
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
    const QList<QStringList> rows = CommittedRows(FDatabase.Connection.get(),
                                                  QStringLiteral("SELECT IsdsLogin FROM Subjects WHERE Id = %1")
                                                      .arg(FSubject->GetId()));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(rows.first().first().contains(CompanyBox().Password));
    EXPECT_TRUE(DecodeIsdsLogin(rows.first().first())->Equals(DialogAnswer.get()));
    // The rights check is not repeated after the dialog.
    EXPECT_EQ(FBench.Peer().Operations().count(QStringLiteral("GetUserInfoFromLogin")), 2);
}

TEST_F(IsdsChannel, OnlyTheCsszBoxAnswersAFiling)
{
    Script({6}, CsszReplies(QStringLiteral("fake999"), {AnswerFile()}));
    TLogCapture log(AppLog(), TPureLogLevel::Warning);
    const PureRef<TPvsSubmission> filing = NewFiling(false);
    Channel(false)->Send(filing.get());
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Processing);
    EXPECT_FALSE(FBench.Peer().Operations().contains(QStringLiteral("MessageDownload")));
    EXPECT_TRUE(log.Lines().join(u'\n').contains(QStringLiteral("fake999"))) << log.Lines().join(u'\n').toStdString();
}

TEST_F(IsdsChannel, AnswerWithoutXmlFileIsAnIsdsError)
{
    Script({6}, CsszReplies(CsszBox().Id, {{QStringLiteral("odpoved.pdf"), "%PDF"}},
                            QStringLiteral("ČSSZ - Odpověď na e-Podání [VPDPP-2025-07-%1] ze dne")));
    const PureRef<TPvsSubmission> filing = NewFiling(false);
    try {
        Channel(false)->Send(filing.get());
        FAIL() << "an answer without XML was taken";
    } catch (const EIsdsError& e) {
        EXPECT_EQ(e.FriendlyText(),
                  QStringLiteral("<b>Odpověď ČSSZ nelze přečíst.</b><br>Zpráva s odpovědí neobsahuje soubor XML."));
        EXPECT_EQ(e.Details(), QStringLiteral("The data-box message %1 holds no XML file.")
                                   .arg(filing->GetIsdsMessageId().toInt() + 1));
    }
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Processing);
}

TEST_F(IsdsChannel, DeletedCompanyStopsTheSending)
{
    const PureRef<TPvsSubmission> filing = NewFiling(true);
    ExecuteDdl(FDatabase.Connection.get(), {QStringLiteral("DELETE FROM Subjects")});
    try {
        Channel(true)->Send(filing.get());
        FAIL() << "sent for a company that is gone";
    } catch (const EDisplaingException& e) {
        EXPECT_EQ(e.FriendlyText(), QStringLiteral("<b>Podání nelze odeslat.</b><br>Firma tohoto podání již v databázi není."));
    }
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::ReadyToSend);
    EXPECT_TRUE(FBench.Peer().Operations().isEmpty());
}

TEST_F(IsdsChannel, NonZeroStatusStopsWithTheServicesMessage)
{
    TTestIsdsScript script;
    script.Statuses.insert(QStringLiteral("CreateMessage"), {QStringLiteral("1214"), QStringLiteral("Zpráva odmítnuta.")});
    FBench.Peer().SetScript(script);
    const PureRef<TPvsSubmission> filing = NewFiling(true);
    try {
        Channel(true)->Send(filing.get());
        FAIL() << "a refused message went through";
    } catch (const EDisplaingException& e) {
        EXPECT_EQ(e.Details(), QStringLiteral("Zpráva odmítnuta. Číslo chyby: 1214"));
    }
    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::ReadyToSend);
    EXPECT_TRUE(filing->GetIsdsMessageId().isEmpty());
}

TEST_F(IsdsChannel, LogHoldsNoPasswordAndNoContent)
{
    Script({1, 6}, CsszReplies(CsszBox().Id, {AnswerFile()}));
    TLogCapture log(AppLog(), TPureLogLevel::Trace);
    const PureRef<TPvsSubmission> filing = NewFiling(false);
    Channel(false)->Send(filing.get());
    Channel(false)->Send(filing.get());
    ASSERT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
    const QString all = FBench.LogText() + log.Lines().join(u'\n');
    EXPECT_TRUE(all.contains(QStringLiteral("DS/dz")));
    for (const QString& secret : {CompanyBox().Password, SecretForm, QString::fromLatin1(FormXml.toUtf8().toBase64().left(40)),
                                  QString::fromLatin1(CsszAnswer(QStringLiteral("přijato")).toBase64().left(40))})
        EXPECT_FALSE(all.contains(secret)) << secret.toStdString();
}

TEST(IsdsAnswerAnnotation, MatchesOnlyTheSentMessage)
{
    struct TCase
    {
        QString Annotation;
        bool Matches;
    };
    for (const TCase& c : {TCase{QStringLiteral("Odpověď na e-Podání z DZ 4711"), true},
                           TCase{QStringLiteral("Odpověď na e-Podání z DZ 4711 ze dne"), true},
                           TCase{QStringLiteral("Odpověď na e-Podání z DZ 47110"), false},
                           TCase{QStringLiteral("odpověď na e-Podání z DZ 4711"), false},
                           TCase{QStringLiteral("ČSSZ - Odpověď na e-Podání [PVPOJ-2025-07-4711] ze dne"), true},
                           TCase{QStringLiteral("ČSSZ - Odpověď na e-Podání [PVPOJ-2025-4711]"), false},
                           TCase{QStringLiteral("ČSSZ - Odpověď na e-Podání []"), false},
                           TCase{QStringLiteral("Jiná zpráva 4711"), false}})
        EXPECT_EQ(IsCsszAnswerAnnotation(c.Annotation, QStringLiteral("4711")), c.Matches) << c.Annotation.toStdString();
}
