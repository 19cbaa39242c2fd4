/*
 * Drives tax and social security submissions through saving, sending, replies and loading against
 * a real database. The usual path builds a submission from a test kind, changes it by replies or
 * setters, saves it in a committed transaction and opens it again from a freshly read header, so
 * that the checks see stored values and not what memory still holds. The current connection and
 * the subjects manager are shared global state: the fixture sets both before a test and clears
 * them after it. Tests of pure header rules and of request building skip the saving.
 */
#include "database/TDbase.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "store/TPvsSubmission.h"
#include "store/TSubject.h"
#include "tests/database/DbaseScriptFixture.h"
#include "tests/store/TestChannels.h"
#include "tests/store/TestKinds.h"
#include "tests/store/TTestSubjectsManager.h"

#include <QString>
#include <functional>
#include <vector>

namespace {


using Kind = TGovTalkMessageKind;

// Both test kinds answer with TTestResponse.
class TestServices
{
public:
    TestServices()
    {
        // The list copies references, not kinds, so the hooks land on the very objects that Filing
        // hands to the tests.
        for (const PureRef<TTestKind>& kind : {Filing.TaxKind, Filing.SocialKind})
            kind->CreateResponseHook = [] { return PureRef<YReceivedData>(PureNew<TTestResponse>()); };
    }

    TTestFilingServices Filing;
    TTestChannelServices Channels;
};

TXmlDocument FormXml(const QString& text)
{
    TXmlDocument document = TXmlDocument::Create();
    // The check does not stop the caller: on a parse error the test is marked failed with the text
    // shown, and the document is still returned. A fatal assertion cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(document.LoadXml(text)) << text.toStdString();
    return document;
}

// With the defaults this is a reply without errors. The error code decides the outcome of a
// SubmissionResponse: 0 leads to an accepted filing, 3 to a rejected one. The body text is fixed,
// and the resend test reads it back from storage.
PureRef<TTestGovTalkResponse> Reply(Kind kind, const QString& correlationId = QStringLiteral("C-1"),
                                    const QString& errorType = QString(), int errorCode = 0)
{
    return PureNew<TTestGovTalkResponse>(kind, correlationId, errorType, errorCode, QStringLiteral("odpověď"));
}

// A database of its own made by the carried update script, made the current
// one, with a saved subject.
class PvsSubmissionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The script goes first because saving the subject needs its tables. The subject is
        // committed here so that the separate transactions of the tests can see it and the
        // submission rows can carry its id.
        FDatabase.RunWholeScript();
        Dbase()->SetConnection(FDatabase.Connection.get());
        SubjectsManagerService.Set(PureNew<TTestSubjectsManager>());
        FSubject = PureNew<TSubject>();
        FSubject->SetName(QStringLiteral("Firma"));
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        FSubject->Save(transaction.get());
        transaction->Commit();
    }

    void TearDown() override
    {
        // Both globals are cleared while the fixture's members still live. The current connection
        // was passed as a raw pointer into FDatabase, which is destroyed only after TearDown.
        SubjectsManagerService.Set(nullptr);
        Dbase()->SetConnection(nullptr);
    }

    PureRef<YDbaseTransactionControl> NewTransaction() { return FDatabase.Connection->NewTransaction(); }

    QList<QStringList> Rows(const QString& sql)
    {
        return CommittedRows(FDatabase.Connection.get(), sql);
    }

    // Statements written straight into the tables, as another program would.
    void Execute(const QStringList& statements) { ExecuteDdl(FDatabase.Connection.get(), statements); }

    // A new tax submission with a form, not saved.
    PureRef<TPvsSubmission> NewSubmission()
    {
        // The attributes of the form are used by later checks: subtitle ends up in the stored
        // header, and id is the value of the "dic" key in a submission request. Loading the form
        // also leaves the document marked as modified.
        const PureRef<TPvsSubmission> submission = TPvsSubmission::CreateNew(Services.Filing.TaxKind.get());
        submission->GetDocument()->LoadXml(
            FormXml(QStringLiteral("<DPHDP3 period=\"2025\" subtitle=\"Řádné\" id=\"12345678\"><Veta/></DPHDP3>")));
        submission->SetSubject(FSubject.get());
        return submission;
    }

    void Save(YPvsSubmission* submission)
    {
        // The commit is part of the helper because a save alone is not final: without it the
        // submission loses its new id again and its document counts as modified.
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        submission->Save(transaction.get());
        transaction->Commit();
    }

    QStringList AttachmentNames(TPvsSubmission* submission)
    {
        // Sorting lets the expected lists be written in a fixed order. A name stored twice would
        // be listed twice, so a comparison with a single "Document" also shows that no second row
        // was added.
        QStringList names;
        for (const QStringList& row :
             Rows(QStringLiteral("SELECT Name FROM Attachments WHERE SubmissionId=%1 ORDER BY Name")
                      .arg(submission->GetHeader()->GetId())))
            names << row[0];
        return names;
    }

    // The submission as a listing would open it: from a header read in a
    // transaction of its own.
    PureRef<TPvsSubmission> Reloaded(TPvsSubmission* submission)
    {
        // The header and the rest of the submission are read in the same transaction. The result
        // is a new object that shares no unsaved changes with the one passed in, from which only
        // the id is taken.
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        const PureRef<TPvsSubmission> loaded = TPvsSubmission::Load(
            TOldSubmissionHeader::Load(submission->GetHeader()->GetId(), transaction.get()).get(), transaction.get());
        transaction->Commit();
        return loaded;
    }

    // Members are destroyed in reverse order, so the subject and the services go before the
    // database.
    TTestDatabase FDatabase;
    TestServices Services;
    PureRef<YSubject> FSubject;
};

TEST_F(PvsSubmissionTest, NewSubmissionSavedOnceHasItsHeaderAndDocumentOnly)
{
    const PureRef<TPvsSubmission> submission = NewSubmission();
    EXPECT_EQ(submission->GetPhase(), TSubmissionPhase::ReadyToSend);
    // Times count in days, so 1.0 / 24 / 60 is one minute, the tolerance for the time that passes
    // between creating the submission and this check.
    EXPECT_NEAR(submission->GetMasterTime(), Now(), 1.0 / 24 / 60);
    Save(submission.get());

    const QString id = QString::number(submission->GetHeader()->GetId());
    // BaseData packs several items into one column, divided by "|": the kind, the subtitle, the
    // office, the phase, the acceptance and the correlation id. The last is still empty, hence the
    // bar at the end.
    EXPECT_EQ(Rows(QStringLiteral("SELECT SubjectId, Storage, Flow, Tag, Description, BaseData FROM Submissions "
                                  "WHERE Id=") +
                   id),
              (QList<QStringList>{{QString::number(FSubject->GetId()), QStringLiteral("1"), QStringLiteral("1"),
                                   QStringLiteral("1"), QString(),
                                   QStringLiteral("DPH|Řádné|Finanční úřad|ReadyToSend|no|")}}));
    EXPECT_EQ(AttachmentNames(submission.get()), QStringList{QStringLiteral("Document")});

    const PureRef<TPvsSubmission> loaded = Reloaded(submission.get());
    const TTestFormDocument* document = loaded->GetDocument()->AsObject<TTestFormDocument>();
    const TXmlNode root = document->Xml().DocumentElement();
    EXPECT_EQ(root.GetAttribute(QStringLiteral("subtitle")), QStringLiteral("Řádné"));
    EXPECT_TRUE(root.SelectSingleNode(QStringLiteral("Veta")));
    // Filling the document from storage must not count as an edit, or a filing that was merely
    // opened would ask to be saved.
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(loaded->GetRequest()->IsAssigned());
    EXPECT_FALSE(loaded->GetResponse()->HasContent());
    EXPECT_EQ(loaded->GetKind(), Services.Filing.TaxKind);

    // Saving again updates the one document row.
    loaded->GetDocument()->LoadXml(FormXml(QStringLiteral("<DPHDP3 period=\"2025\" subtitle=\"Opravné\"/>")));
    // The reloaded object is saved, not the first one. Both carry the same id, so the queries
    // through the first still find the row, and the header's subtitle must follow the new form.
    Save(loaded.get());
    EXPECT_EQ(AttachmentNames(submission.get()), QStringList{QStringLiteral("Document")});
    EXPECT_EQ(Reloaded(submission.get())->GetHeader()->GetSubtitle(), QStringLiteral("Opravné"));
}

// A save whose transaction never commits leaves the document changed, so
// that closing it still asks to save, and the next save writes it.
TEST_F(PvsSubmissionTest, ADocumentSavedInATransactionThatDoesNotCommitStaysModified)
{
    // The trigger refuses a commit only in a transaction that has set the context variable to '1'.
    // Elsewhere RDB$GET_CONTEXT gives null, the condition does not hold and the commit goes
    // through. The variable belongs to one transaction, so the normal saves later in this test are
    // not affected.
    Execute({QStringLiteral("CREATE EXCEPTION COMMIT_REFUSED 'The commit was refused.'"),
             QStringLiteral("CREATE TRIGGER REFUSE_COMMIT ACTIVE ON TRANSACTION COMMIT POSITION 1 AS BEGIN "
                            "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'REFUSE_COMMIT') = '1') THEN "
                            "EXCEPTION COMMIT_REFUSED; END")});
    const struct {
        const char* Name;
        // Ends the transaction in the manner of the case. The empty function of "dropped" leaves
        // that to the release of the reference at the end of the block below.
        std::function<void(YDbaseTransactionControl*)> End;
    } cases[] = {
        {"commit refused",
         [](YDbaseTransactionControl* transaction) {
             transaction->ExecuteSql(
                 QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'REFUSE_COMMIT', '1') FROM RDB$DATABASE"));
             EXPECT_ANY_THROW(transaction->Commit());
         }},
        {"rolled back", [](YDbaseTransactionControl* transaction) { transaction->Rollback(); }},
        {"dropped", [](YDbaseTransactionControl*) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const PureRef<TPvsSubmission> submission = NewSubmission();
        ASSERT_TRUE(submission->GetDocument()->IsModified());
        {
            // The inner block bounds the life of the transaction. The checks after it must run
            // when the transaction is gone, since in the dropped case nothing else ends it.
            const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
            submission->Save(transaction.get());
            // The flag is already cleared by Save, before any commit. That is why losing the
            // transaction has to set it again.
            EXPECT_FALSE(submission->GetDocument()->IsModified()) << "not taken for storage";
            c.End(transaction.get());
        }
        EXPECT_TRUE(submission->GetDocument()->IsModified());
        // The id given during the lost save is taken back too, so the next save does not rely on a
        // row that was never committed.
        EXPECT_EQ(submission->GetHeader()->GetId(), NullInteger);

        // The same object is saved again, now with a commit. One "Document" row and the right
        // subtitle show that the lost attempt left nothing behind and that the content was written
        // in full.
        Save(submission.get());
        EXPECT_FALSE(submission->GetDocument()->IsModified());
        EXPECT_EQ(AttachmentNames(submission.get()), QStringList{QStringLiteral("Document")});
        EXPECT_EQ(Reloaded(submission.get())->GetDocument()->GetSubtitle(), QStringLiteral("Řádné"));
    }

    // A document saved unchanged stays unchanged after a lost save.
    const PureRef<TPvsSubmission> saved = NewSubmission();
    Save(saved.get());
    {
        // The flag has to return to its value before the save, not simply to true: this document
        // was already stored, so losing the second save leaves nothing unsaved.
        const PureRef<YDbaseTransactionControl> dropped = NewTransaction();
        saved->Save(dropped.get());
    }
    EXPECT_FALSE(saved->GetDocument()->IsModified());
}

TEST_F(PvsSubmissionTest, SentSubmissionKeepsRequestAndAnswerUntilResetForResend)
{
    // The certificate must be in place before PrepareRequest, which puts a copy of it into the
    // stored request.
    Services.Channels.SigningCertificate = PureNew<TTestCertificate>(QStringLiteral("Jan Novák"));
    const PureRef<TPvsSubmission> submission = NewSubmission();
    submission->SetDescription(QStringLiteral("Poznámka"));
    const PureRef<TTestGovTalkRequest> request = PureNew<TTestGovTalkRequest>();
    // One call fills two objects: the outgoing request with class, kind and keys, and the
    // submission's own stored request with the program version and the certificate.
    submission->PrepareRequest(request.get());
    EXPECT_EQ(request->Class, QStringLiteral("TEST_CLASS"));
    EXPECT_EQ(request->MessageKind, Kind::SubmissionRequest);
    EXPECT_EQ(request->Keys, (std::vector<std::pair<QString, QString>>{{QStringLiteral("dic"), QStringLiteral("12345678")}}));
    const TTestRequest* stored = submission->GetRequest()->AsObject<TTestRequest>();
    EXPECT_TRUE(stored->Version->Equals(ApplicationVersionInfo()->GetFileVersion().get()));
    ASSERT_TRUE(stored->Certificate);
    // Compares addresses: the holder must match, but the object must be another one, so that the
    // stored request does not depend on the channel's certificate.
    EXPECT_NE(stored->Certificate.get(), Services.Channels.SigningCertificate.get()) << "the request got no copy";
    EXPECT_EQ(stored->Certificate->Holder, QStringLiteral("Jan Novák"));

    submission->ProcessResponse(Reply(Kind::SubmissionAcknowledgement).get());
    // The error code 7 marks this answer so that it can be recognised after loading. The filing
    // stays at Processed because no delete replies follow.
    submission->ProcessResponse(Reply(Kind::SubmissionResponse, QStringLiteral("C-1"), QString(), 7).get());
    Save(submission.get());
    EXPECT_EQ(AttachmentNames(submission.get()),
              (QStringList{QStringLiteral("Document"), QStringLiteral("Request"), QStringLiteral("Response")}));

    const PureRef<TPvsSubmission> loaded = Reloaded(submission.get());
    EXPECT_TRUE(loaded->GetRequest()->IsAssigned());
    EXPECT_EQ(loaded->GetRequest()->AsObject<TTestRequest>()->Child(QStringLiteral("Certificate")),
              QStringLiteral("Jan Novák"));
    EXPECT_EQ(loaded->GetResponse()->AsObject<TTestResponse>()->Body(), QStringLiteral("odpověď"));
    EXPECT_EQ(loaded->GetResponse()->AsObject<TTestResponse>()->GetErrorCode(), 7);
    EXPECT_EQ(loaded->GetPhase(), TSubmissionPhase::Processed);
    EXPECT_EQ(loaded->GetCorrelationId(), QStringLiteral("C-1"));

    // A message id is set here so that there is one for the reset to clear, next to the
    // correlation id from the replies.
    loaded->SetIsdsMessageId(QStringLiteral("987"));
    const TDateTime masterTime = loaded->GetMasterTime();
    loaded->ResetForResend();
    // The reset becomes visible in storage with this save: the Request and Response rows disappear
    // and only the document remains.
    Save(loaded.get());
    EXPECT_EQ(AttachmentNames(submission.get()), QStringList{QStringLiteral("Document")});
    const PureRef<TPvsSubmission> reset = Reloaded(submission.get());
    EXPECT_EQ(reset->GetPhase(), TSubmissionPhase::ReadyToSend);
    EXPECT_FALSE(reset->GetAccepted());
    EXPECT_EQ(reset->GetCorrelationId(), QString());
    EXPECT_EQ(reset->GetIsdsMessageId(), QString());
    // What the user entered or chose survives the reset: description, subject and master time.
    // What came from the sending is gone: phase, acceptance, correlation id and message id.
    EXPECT_EQ(reset->GetDescription(), QStringLiteral("Poznámka"));
    EXPECT_EQ(reset->GetStorage(), TSubmissionStorage::WorkInProgress);
    EXPECT_EQ(reset->GetMasterTime(), masterTime);
    EXPECT_TRUE(reset->GetSubject()->SameAs(FSubject.get(), true));
}

TEST_F(PvsSubmissionTest, ReplySequencesLeadThroughThePhases)
{
    // Without errors the phases run from ReadyToSend through Processing, Processed and Erasing to
    // Finished, one step for each reply. A fatal error jumps straight to Finished, even with no
    // acknowledgement before it, while a business error stops at Processed and still shows as in
    // progress. Acceptance is already true at Erasing, but the state reports it only at Finished.
    // A reply of a kind that is not expected changes nothing.
    const struct {
        const char* Name;
        std::vector<PureRef<TTestGovTalkResponse>> Replies;
        TSubmissionPhase Phase;
        bool Accepted;
        QString StateText;
        TSubmissionStateClass StateClass;
    } cases[] = {
        {"accepted",
         {Reply(Kind::SubmissionAcknowledgement), Reply(Kind::SubmissionResponse), Reply(Kind::DeleteAcknowledgement),
          Reply(Kind::DeleteResponse)},
         TSubmissionPhase::Finished, true, QStringLiteral("doručeno a přijato"), TSubmissionStateClass::Accepted},
        {"answer with errors",
         {Reply(Kind::SubmissionAcknowledgement), Reply(Kind::SubmissionResponse, QStringLiteral("C-1"), QString(), 3),
          Reply(Kind::DeleteAcknowledgement), Reply(Kind::DeleteResponse)},
         TSubmissionPhase::Finished, false, QStringLiteral("zamítnuto pro chyby"), TSubmissionStateClass::Rejected},
        {"business error",
         {Reply(Kind::SubmissionAcknowledgement),
          Reply(Kind::SubmissionError, QStringLiteral("C-1"), QStringLiteral("business"), 1)},
         TSubmissionPhase::Processed, false, QStringLiteral("probíhá doručování"), TSubmissionStateClass::InProgress},
        {"fatal error",
         {Reply(Kind::SubmissionAcknowledgement),
          Reply(Kind::SubmissionError, QStringLiteral("C-1"), QStringLiteral("fatal"), 1)},
         TSubmissionPhase::Finished, false, QStringLiteral("zamítnuto pro chyby"), TSubmissionStateClass::Rejected},
        {"error without acknowledgement",
         {Reply(Kind::SubmissionError, QStringLiteral("C-1"), QStringLiteral("fatal"), 1)},
         TSubmissionPhase::Finished, false, QStringLiteral("zamítnuto pro chyby"), TSubmissionStateClass::Rejected},
        {"acknowledged",
         {Reply(Kind::SubmissionAcknowledgement)},
         TSubmissionPhase::Processing, false, QStringLiteral("probíhá doručování"), TSubmissionStateClass::InProgress},
        {"delete acknowledged",
         {Reply(Kind::SubmissionAcknowledgement), Reply(Kind::SubmissionResponse), Reply(Kind::DeleteAcknowledgement)},
         TSubmissionPhase::Erasing, true, QStringLiteral("probíhá doručování"), TSubmissionStateClass::InProgress},
        {"a reply of no known kind",
         {Reply(Kind::SubmissionPoll)},
         TSubmissionPhase::ReadyToSend, false, QStringLiteral("připraveno k odeslání"),
         TSubmissionStateClass::ReadyToSend},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const PureRef<TPvsSubmission> submission = NewSubmission();
        for (const PureRef<TTestGovTalkResponse>& reply : c.Replies)
            submission->ProcessResponse(reply.get());
        // Saved only after the last reply, then read back, so the phase and the acceptance are
        // checked as stored.
        Save(submission.get());
        const PureRef<TPvsSubmission> loaded = Reloaded(submission.get());
        EXPECT_EQ(loaded->GetPhase(), c.Phase);
        EXPECT_EQ(loaded->GetAccepted(), c.Accepted);
        const TSubmissionState state = loaded->GetState();
        EXPECT_EQ(state.Text, c.StateText);
        EXPECT_EQ(state.StateClass, c.StateClass);
    }
}

TEST_F(PvsSubmissionTest, RequestFollowsThePhase)
{
    // ReadyToSend is left out because the resend test covers its request. Processed and Erasing
    // both ask for deletion, so an unanswered delete request is simply repeated. Finished has
    // nothing more to ask and gives neither a kind nor a correlation id.
    const struct {
        TSubmissionPhase Phase;
        Kind MessageKind;
        QString CorrelationId;
    } cases[] = {
        {TSubmissionPhase::Processing, Kind::SubmissionPoll, QStringLiteral("C-7")},
        {TSubmissionPhase::Processed, Kind::DeleteRequest, QStringLiteral("C-7")},
        {TSubmissionPhase::Erasing, Kind::DeleteRequest, QStringLiteral("C-7")},
        {TSubmissionPhase::Finished, Kind::None, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SubmissionPhaseName(c.Phase).toStdString());
        const PureRef<TPvsSubmission> submission = NewSubmission();
        // The acknowledgement is here to bring in the correlation id "C-7". It also moves the
        // phase to Processing, so the phase of the case has to be set after it.
        submission->ProcessResponse(Reply(Kind::SubmissionAcknowledgement, QStringLiteral("C-7")).get());
        submission->SetPhase(c.Phase);
        const PureRef<TTestGovTalkRequest> request = PureNew<TTestGovTalkRequest>();
        submission->PrepareRequest(request.get());
        EXPECT_EQ(request->Class, QStringLiteral("TEST_CLASS"));
        EXPECT_EQ(request->MessageKind, c.MessageKind);
        EXPECT_EQ(request->CorrelationId, c.CorrelationId);
        EXPECT_TRUE(request->Keys.empty());
        EXPECT_FALSE(submission->GetRequest()->IsAssigned()) << "only a submission request fills the stored request";
    }
}

TEST_F(PvsSubmissionTest, MasterTimeBecomesTheTimeOfTheFirstReply)
{
    // A full day back lies far outside the one-minute tolerance below, so an unchanged time cannot
    // pass for the current one.
    const TDateTime yesterday = Now() - 1;
    const PureRef<TPvsSubmission> submission = NewSubmission();
    submission->SetMasterTime(yesterday);
    submission->ProcessResponse(Reply(Kind::SubmissionAcknowledgement).get());
    EXPECT_NEAR(submission->GetMasterTime(), Now(), 1.0 / 24 / 60);

    // The phase has already left ReadyToSend, so putting the old time back lets the loop show that
    // the later replies leave it alone. The comparison is exact.
    submission->SetMasterTime(yesterday);
    for (const Kind kind : {Kind::SubmissionResponse, Kind::DeleteAcknowledgement, Kind::DeleteResponse}) {
        submission->ProcessResponse(Reply(kind).get());
        EXPECT_EQ(submission->GetMasterTime(), yesterday) << "changed at a later reply";
    }
}

TEST_F(PvsSubmissionTest, StateAndCommandsByStorageOfficeAndDeliveryTime)
{
    const TDateTime delivered = EncodeDateTime(2025, 4, 1, 8, 0, 0, 0);
    // Three rules run through the table. Sending is possible only in WorkInProgress and not once
    // the filing is finished and accepted. Editing is possible before sending and after a
    // rejection, whatever the storage. The delivery time changes the text only for social security
    // in progress: with it the text speaks of processing, without it of delivery, and the tax
    // office stays at delivery even when a time is known.
    const struct {
        const char* Name;
        // A borrowed pointer: the kinds belong to Services, which outlives the table.
        YKind* Kind;
        TSubmissionPhase Phase;
        TSubmissionStorage Storage;
        bool Accepted;
        QString IsdsMessageId;
        // Zero stands for no known delivery.
        TDateTime DeliveryTime;
        QString Text;
        TSubmissionStateClass StateClass;
        bool Editable;
        bool CanSend;
    } cases[] = {
        {"new", Services.Filing.TaxKind.get(), TSubmissionPhase::ReadyToSend, TSubmissionStorage::WorkInProgress, false,
         {}, 0, QStringLiteral("připraveno k odeslání"), TSubmissionStateClass::ReadyToSend, true, true},
        {"new archived", Services.Filing.TaxKind.get(), TSubmissionPhase::ReadyToSend, TSubmissionStorage::Archive,
         false, {}, 0, QStringLiteral("neodesláno"), TSubmissionStateClass::ReadyToSend, true, false},
        {"new in the bin", Services.Filing.TaxKind.get(), TSubmissionPhase::ReadyToSend, TSubmissionStorage::Bin, false,
         {}, 0, QStringLiteral("neodesláno"), TSubmissionStateClass::ReadyToSend, true, false},
        {"social security delivered", Services.Filing.SocialKind.get(), TSubmissionPhase::Processing,
         TSubmissionStorage::WorkInProgress, false, {}, delivered, QStringLiteral("probíhá zpracování"),
         TSubmissionStateClass::InProgress, false, true},
        {"social security not delivered", Services.Filing.SocialKind.get(), TSubmissionPhase::Processed,
         TSubmissionStorage::WorkInProgress, false, {}, 0, QStringLiteral("probíhá doručování"),
         TSubmissionStateClass::InProgress, false, true},
        {"tax office delivered", Services.Filing.TaxKind.get(), TSubmissionPhase::Erasing,
         TSubmissionStorage::WorkInProgress, false, {}, delivered, QStringLiteral("probíhá doručování"),
         TSubmissionStateClass::InProgress, false, true},
        {"archived in processing", Services.Filing.SocialKind.get(), TSubmissionPhase::Processing,
         TSubmissionStorage::Archive, false, {}, delivered, QStringLiteral("přijetí nepotvrzeno"),
         TSubmissionStateClass::InProgress, false, false},
        {"tax office through a data box", Services.Filing.TaxKind.get(), TSubmissionPhase::Finished,
         TSubmissionStorage::WorkInProgress, true, QStringLiteral("987"), 0, QStringLiteral("doručeno"),
         TSubmissionStateClass::Accepted, false, false},
        {"tax office through GovTalk", Services.Filing.TaxKind.get(), TSubmissionPhase::Finished,
         TSubmissionStorage::Archive, true, {}, 0, QStringLiteral("doručeno a přijato"),
         TSubmissionStateClass::Accepted, false, false},
        {"social security through a data box", Services.Filing.SocialKind.get(), TSubmissionPhase::Finished,
         TSubmissionStorage::WorkInProgress, true, QStringLiteral("987"), delivered,
         QStringLiteral("doručeno a přijato"), TSubmissionStateClass::Accepted, false, false},
        {"rejected", Services.Filing.SocialKind.get(), TSubmissionPhase::Finished, TSubmissionStorage::WorkInProgress,
         false, QStringLiteral("987"), 0, QStringLiteral("zamítnuto pro chyby"), TSubmissionStateClass::Rejected, true,
         true},
        {"rejected archived", Services.Filing.TaxKind.get(), TSubmissionPhase::Finished, TSubmissionStorage::Archive,
         false, {}, 0, QStringLiteral("zamítnuto pro chyby"), TSubmissionStateClass::Rejected, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A bare header is enough, with no document and no save, since state, editing and sending
        // are worked out from the header's own fields.
        const PureRef<TPvsSubmissionHeader> header = TPvsSubmissionHeader::CreateNew(c.Kind);
        header->SetPhase(c.Phase);
        header->SetStorage(c.Storage);
        header->SetAccepted(c.Accepted);
        header->SetIsdsMessageId(c.IsdsMessageId);
        header->SetDeliveryTime(c.DeliveryTime);
        const TSubmissionState state = header->GetState();
        EXPECT_EQ(state.Text, c.Text);
        EXPECT_EQ(state.StateClass, c.StateClass);
        EXPECT_EQ(header->IsEditable(), c.Editable);
        EXPECT_EQ(header->CanSend(), c.CanSend);
    }
}

TEST_F(PvsSubmissionTest, StoredItemsReadBack)
{
    const PureRef<TPvsSubmission> submission = NewSubmission();
    submission->SetIsdsMessageId(QStringLiteral("987"));
    submission->SetIsdsMessageStatus(10);
    // The 250 milliseconds are there to show that the stored time keeps them, as the comparison
    // after loading is exact.
    submission->SetDeliveryTime(EncodeDateTime(2025, 4, 1, 8, 30, 15, 250));
    Save(submission.get());

    const PureRef<TPvsSubmission> loaded = Reloaded(submission.get());
    EXPECT_EQ(loaded->GetIsdsMessageId(), QStringLiteral("987"));
    EXPECT_EQ(loaded->GetIsdsMessageStatus(), 10);
    EXPECT_EQ(loaded->GetDeliveryTime(), EncodeDateTime(2025, 4, 1, 8, 30, 15, 250));

    // Rows the data-box channels never touched, or wrote oddly.
    const QString id = QString::number(submission->GetHeader()->GetId());
    // After the correlation id "C" come the message id "987", the message status "x" and the
    // delivery time "none". The last two cannot be read as a number and a time, and both must come
    // back as 0 without stopping the load.
    Execute({QStringLiteral("UPDATE Submissions SET BaseData='DPH|||Processing|no|C|987|x|none' WHERE Id=") + id});
    const PureRef<TPvsSubmission> odd = Reloaded(submission.get());
    EXPECT_EQ(odd->GetIsdsMessageStatus(), 0);
    EXPECT_EQ(odd->GetDeliveryTime(), 0);

    // Unlike an odd status or time, an unknown kind stops the load with an error that names the
    // identifier.
    Execute({QStringLiteral("UPDATE Submissions SET BaseData='DPH-old|||Processing|no' WHERE Id=") + id});
    try {
        Reloaded(submission.get());
        // Reached only when no exception came. An exception of another type is not caught here and
        // fails the test as well.
        FAIL() << "a row of an unknown kind was opened";
    } catch (const EDocumentError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unknown kind identifier \"DPH-old\"."));
    }
}

TEST_F(PvsSubmissionTest, UnknownAcceptanceReadsAsNotAcceptedWithAWarning)
{
    const PureRef<TPvsSubmission> submission = NewSubmission();
    Save(submission.get());
    const int id = submission->GetHeader()->GetId();
    // "ano" is neither of the two written values, "yes" and "no", while the phase is already
    // Finished.
    Execute({QStringLiteral("UPDATE Submissions SET BaseData='DPH|||Finished|ano|C' WHERE Id=%1").arg(id)});

    // The recorder starts after the save and the update, so it holds only what reading the header
    // logs.
    TDbaseLogRecorder log(TPureLogLevel::Warning);
    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    const PureRef<TPvsSubmissionHeader> header = TOldSubmissionHeader::Load<TPvsSubmissionHeader>(id, transaction.get());
    transaction->Commit();
    TSubmissionState state;
    ASSERT_NO_THROW(state = header->GetState());
    // An unknown answer must not look like a rejection: the text says that acceptance is
    // unconfirmed and the class stays InProgress. Editing and sending are nevertheless open, as
    // for a filing that was not accepted.
    EXPECT_EQ(state.Text, QStringLiteral("přijetí nepotvrzeno"));
    EXPECT_EQ(state.StateClass, TSubmissionStateClass::InProgress);
    EXPECT_FALSE(header->GetAccepted());
    EXPECT_TRUE(header->IsEditable());
    EXPECT_TRUE(header->CanSend());
    // Several calls above depend on the acceptance, yet a single line may appear.
    EXPECT_EQ(log.LinesStartingWith(QString()),
              QStringList{PureFormat(QStringLiteral("Submission %d has the unknown acceptance \"ano\"; read as not "
                                                    "accepted."),
                                     id)})
        << "logged once per header";
    EXPECT_TRUE(log.Lines().at(0).startsWith(PureLogLevelName(TPureLogLevel::Warning)));

    // Spaces around the value and its letter case do not matter: " YES " reads as accepted and
    // logs no warning.
    Execute({QStringLiteral("UPDATE Submissions SET BaseData='DPH|||Finished| YES |C' WHERE Id=%1").arg(id)});
    log.Clear();
    const PureRef<TPvsSubmission> accepted = Reloaded(submission.get());
    EXPECT_TRUE(accepted->GetAccepted());
    EXPECT_EQ(accepted->GetState().Text, QStringLiteral("doručeno a přijato"));
    EXPECT_EQ(log.Lines(), QStringList());
}

TEST_F(PvsSubmissionTest, LoadReusesACurrentHeaderAndRereadsAStaleOne)
{
    const PureRef<TPvsSubmission> submission = NewSubmission();
    submission->SetDescription(QStringLiteral("uloženo"));
    Save(submission.get());
    const int id = submission->GetHeader()->GetId();

    const PureRef<YDbaseTransactionControl> listing = NewTransaction();
    const PureRef<TOldSubmissionHeader> listed = TOldSubmissionHeader::Load(id, listing.get());
    listing->Commit();
    // Only a reused header shows what the listing holds in memory.
    listed->SetDescription(QStringLiteral("v seznamu"));

    // The row has not changed since the listing read it, so the header in memory is used, along
    // with its unsaved description.
    const PureRef<YDbaseTransactionControl> opening = NewTransaction();
    const PureRef<TPvsSubmission> reused = TPvsSubmission::Load(listed.get(), opening.get());
    opening->Commit();
    EXPECT_EQ(reused->GetDescription(), QStringLiteral("v seznamu"));
    // The opened submission works on its own copy of the header, so editing it leaves the listing
    // untouched.
    reused->SetDescription(QStringLiteral("změněno"));
    EXPECT_EQ(listed->GetDescription(), QStringLiteral("v seznamu")) << "the listed header was changed";
    EXPECT_EQ(reused->GetDocument()->GetSubtitle(), QStringLiteral("Řádné"));

    Execute({QStringLiteral("UPDATE Submissions SET Description='jinde' WHERE Id=%1").arg(id)});
    // Begun after the update, so it sees the changed row. The listed header is now out of date,
    // and the description from the table wins over the one in memory.
    const PureRef<YDbaseTransactionControl> again = NewTransaction();
    const PureRef<TPvsSubmission> reread = TPvsSubmission::Load(listed.get(), again.get());
    again->Commit();
    EXPECT_EQ(reread->GetDescription(), QStringLiteral("jinde"));
}

} // namespace

// A sending stays recorded until a save stores the authority's answer, so
// that a filing whose answer was lost is not taken for one never sent; a
// deleted filing takes its record along.
TEST_F(PvsSubmissionTest, TheSendingIsKeptUntilTheAnswerIsSaved)
{
    const PureRef<TPvsSubmission> submission = NewSubmission();
    EXPECT_FALSE(submission->GetSending().IsOpen());
    const TDateTime before = Now();
    submission->MarkSending(EpoSendingChannel);
    // Read only after MarkSending, which gave the new filing its id by storing it.
    const int id = submission->GetHeader()->GetId();
    ASSERT_NE(id, NullInteger) << "a filing never stored is stored with its sending";
    TSubmissionSending sending = submission->GetSending();
    EXPECT_TRUE(sending.IsOpen());
    // One day has 86400 seconds, so the recorded time may lie up to one second before the time
    // taken above.
    EXPECT_GE(sending.Since, before - 1.0 / 86400);
    EXPECT_EQ(sending.Channel, EpoSendingChannel);

    // The phase is still ReadyToSend, so this save carries no answer and must not close the
    // record.
    Save(submission.get());
    EXPECT_TRUE(submission->GetSending().IsOpen()) << "saved without an answer";
    submission->MarkSending(GatewaySendingChannel);
    EXPECT_EQ(submission->GetSending().Channel, GatewaySendingChannel) << "a new sending replaces the open one";

    // The changed phase plays the part of the authority's answer. The record closes with the save
    // that stores it.
    submission->SetPhase(TSubmissionPhase::Processing);
    Save(submission.get());
    EXPECT_FALSE(submission->GetSending().IsOpen());

    submission->MarkSending(IsdsSendingChannel);
    // The row is deleted by plain SQL, with no submission object involved, so the record in
    // Sendings has to be removed by the database itself.
    Execute({QStringLiteral("DELETE FROM Submissions WHERE Id=%1").arg(id)});
    EXPECT_TRUE(Rows(QStringLiteral("SELECT SubmissionId FROM Sendings")).isEmpty());

    // The document editor's filing has no company and is stored nowhere.
    const PureRef<TPvsSubmission> alone = TPvsSubmission::CreateNew(Services.Filing.TaxKind.get());
    // Without a subject the call neither fails nor stores anything: no sending is open afterwards
    // and no row is made.
    alone->MarkSending(EpoSendingChannel);
    EXPECT_FALSE(alone->GetSending().IsOpen());
    // An empty table proves this only because the earlier filing was deleted above.
    EXPECT_TRUE(Rows(QStringLiteral("SELECT Id FROM Submissions")).isEmpty());
}
