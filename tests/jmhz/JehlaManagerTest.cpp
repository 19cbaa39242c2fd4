/*
 * Exercises a JMHZ report manager from recognising a report file, through storing it under a
 * company, to giving it a channel submission or handing it to a newly started program. The fixture
 * plugs its own company choice and item maker into global services, and its members record what
 * the code under test asks for or announces. Tests build a manager from the generated report file,
 * store it, then compare the database rows with a second manager restored from the same row. The
 * services hold lambdas that point at the fixture, so SetUp and TearDown must stay paired.
 */
#include "database/TDbase.h"
#include "jmhz/JehlaChannels.h"
#include "jmhz/JehlaEntry.h"
#include "platform/TAppInstance.h"
#include "tests/jmhz/JehlaServeUntil.h"
#include "tests/jmhz/JehlaSubmissionFixture.h"
#include "tests/jmhz/JehlaSubmissionRow.h"
#include "tests/support/ArgumentRecorder.h"
#include "tests/support/JehlaReportGenerator.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

namespace {

// What the listing's maker gets: the manager it makes the item for.
class TRecordedItem : public TPureObject
{
    PURE_CLASS(TRecordedItem, TPureObject)
public:
    // Holding the manager by reference lets a test take it back out of the item once the listing
    // has returned it.
    explicit TRecordedItem(TJehlaManager* manager) : Manager(manager) {}
    const PureRef<TJehlaManager> Manager;
};

// Writes the report's row in the caller's transaction, then, the first time
// only, fails with a statement the engine refuses.
class TFailingDocumentLink : public TJehlaDocumentLink
{
    PURE_CLASS(TFailingDocumentLink, TJehlaDocumentLink, YJehlaDocumentLink)
public:
    // The base class writes first, so when the bad statement fails there is already a row in the
    // open transaction that a rollback has to remove. Swapping the two steps would let the tests
    // pass without any rollback taking place.
    void Store(int submissionId, YDbaseTransaction* transaction) override
    {
        TJehlaDocumentLink::Store(submissionId, transaction);
        // std::exchange returns the old value and clears the flag before the statement runs, so
        // the first call gets true and fails, while the second gets false and succeeds. Clearing
        // it after the statement would not work, because the failure leaves the method first.
        if (std::exchange(FFailing, false))
            transaction->ExecuteSql(QStringLiteral("UPDATE NoSuchTable SET Id=1"));
    }

private:
    bool FFailing = true;
};

class JehlaManagerTest : public ModelTest
{
protected:
    // The base fixture comes first because the database whose notifier is used below belongs to
    // its setup. The report file is written last and is the default input of NewManager.
    void SetUp() override
    {
        ModelTest::SetUp();
        RegisterJehlaStoredClasses();
        TJehlaEntry::Register([this](YPureObject* error) { ShownErrors.append(error->ToString()); });
        // The lambda reads Selected when it is called, so a test may set it after SetUp. Left
        // null, it stands for a user who cancelled the choice.
        JehlaSelectSubjectService.Set([this] {
            ++Selections;
            return Selected;
        });
        JehlaDumpItemMaker.Set(
            [](TJehlaManager* manager) -> PureRef<YPureObject> { return PureNew<TRecordedItem>(manager); });
        // TearDown has to build the event from the same object and method for the unsubscription
        // to match this one.
        Dbase()->GetNotifier()->Subscribe(TDbaseChangeEvent(this, &JehlaManagerTest::DbaseChanged));
        ReportFile = Folder.File(QStringLiteral("report.xml"));
        WriteJehlaReport(ReportFile, TJehlaTestReport());
    }

    // Undoes the setup while the database is still there: the unsubscription needs Dbase(), so
    // ModelTest::TearDown comes last. The services are emptied because lambdas that captured this
    // fixture would otherwise outlive it and reach the next test.
    void TearDown() override
    {
        Dbase()->GetNotifier()->Unsubscribe(TDbaseChangeEvent(this, &JehlaManagerTest::DbaseChanged));
        JehlaDumpItemMaker.Set({});
        JehlaSelectSubjectService.Set({});
        JehlaCreatorService.Set({});
        JehlaListingService.Set({});
        ModelTest::TearDown();
    }

    // Each notification with what its transaction sees of the report's rows
    // then, and whether it was still open.
    void DbaseChanged(YPureObject*, YDbaseTransaction* transaction)
    {
        // Counting through the notifying transaction itself shows rows that are not yet committed.
        // One stored report seen before the commit gives "1 submissions, 1 documents, open".
        const auto count = [&](const QString& sql) { return transaction->ExecuteSql(sql)->GetAsInteger(); };
        Notifications.append(QStringLiteral("%1 submissions, %2 documents, %3")
                                 .arg(count(QStringLiteral("SELECT COUNT(*) FROM Submissions")))
                                 .arg(count(QStringLiteral("SELECT COUNT(*) FROM Files WHERE Category='Document'")))
                                 .arg(transaction->InTransaction() ? QStringLiteral("open") : QStringLiteral("closed")));
    }

    PureRef<TJehlaManager> NewManager(TJehlaManagerMode mode = TJehlaManagerMode::StoredSubmission)
    {
        return TJehlaManager::CreateForFile(ReportFile, mode);
    }

    // Saves the subject a second time, since the channel is set after SavedSubject has already
    // written it. The commit makes the setting visible to later transactions, and the caller
    // receives the same object that was saved.
    PureRef<YSubject> Company(const QString& name, TSendChannel channel)
    {
        const PureRef<YSubject> subject = SavedSubject(name);
        subject->SetSendChannel1(channel);
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        subject->Save(transaction.get());
        transaction->Commit();
        return subject;
    }

    // A report stored under the company, as "Zařadit k odeslání" does.
    PureRef<TJehlaManager> StoredManager(YImmutableSubject* company)
    {
        // The company is set before Keep so that the stored row names it and no choice of company
        // is needed.
        const PureRef<TJehlaManager> manager = NewManager();
        manager->GetHeader()->SetSubject(company);
        manager->Keep();
        return manager;
    }

    // The manager the listing restores from the report's Submissions row.
    PureRef<TJehlaManager> Restored(int id)
    {
        // The subjects are read in the same transaction as the row. The temporary list lives until
        // the RestoreManager call ends, which is as long as the raw pointer is needed here.
        return FromSubmissionRow(Connection(), id, [this](YDbaseCommand* row, YDbaseTransaction* transaction) {
            const PureRef<YPureObject> item = JehlaListingService.Get().RestoreManager(
                row, Subjects->GetSubjects(transaction).get(), transaction);
            // The cast relies on the item maker set in SetUp. Returning the reference by value
            // keeps the manager alive after the item goes away.
            return item->AsObject<TRecordedItem>()->Manager;
        });
    }

    // A manager of a new report under a company, whose first store fails.
    PureRef<TJehlaManager> FailingOnceManager()
    {
        // The manager is assembled by hand so that the failing link can take the place of the
        // usual document link. It still carries the real document read from the report file, so a
        // retry has something genuine to write.
        const PureRef<YJehlaDocumentLink> failing = PureNew<TFailingDocumentLink>();
        failing->SetDocument(TJehlaDocument::CreateFromFile(ReportFile).get());
        const PureRef<YJehlaHeader> header = TJehlaHeader::CreateNew(
            TJehlaManager::StaticClassName(), TJehlaSeason::Create(3, 2025).get(), TJehlaFormType::Regular);
        header->SetSubject(SavedSubject(QStringLiteral("Firma s.r.o.")).get());
        return PureNew<TJehlaManager>(TJehlaManagerMode::StoredSubmission, header, failing, ReportFile,
                                      PureNew<TJehlaSubmissionLink>());
    }

    // The left join keeps a submission that has no file, so an empty result proves there are no
    // submissions at all. A file without a submission would not show up here, which is why tests
    // for nothing stored also query Files by itself.
    QList<QStringList> ReportRows()
    {
        return Rows(QStringLiteral("SELECT s.ClassName, f.Category, f.SortOrder FROM Submissions s "
                                   "LEFT JOIN Files f ON f.SubmissionId=s.Id ORDER BY f.Id"));
    }

    TestFolder Folder;
    QString ReportFile;
    PureRef<YImmutableSubject> Selected;
    // GoogleTest makes a new fixture object for each test, so this count and the lists below start
    // empty every time.
    int Selections = 0;
    QStringList Notifications;
    QStringList ShownErrors;
};

TEST_F(JehlaManagerTest, TheShellsDoorTellsReportsRefusedReportsAndOtherFiles)
{
    const QString other = Folder.File(QStringLiteral("other.xml"));
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?><Podani><Data/></Podani>");
    }
    // Being a report and being refused are separate answers: a report with two packages must still
    // be recognised as one, but come back with an error.
    TJehlaTestReport twoPackages;
    twoPackages.Packages = QStringLiteral("2");
    const QString refused = Folder.File(QStringLiteral("refused.xml"));
    WriteJehlaReport(refused, twoPackages);
    struct TCase
    {
        const char* Name;
        QString File;
        bool IsReport;
        bool Refused;
    };
    for (const TCase& c : {TCase{"no report", other, false, false}, TCase{"two packages", refused, true, true},
                           TCase{"a report", ReportFile, true, false}}) {
        SCOPED_TRACE(c.Name);
        // Declared inside the loop so that the error from the refused report cannot carry over
        // into the case after it.
        PureRef<YPureObject> error;
        EXPECT_EQ(IsJehlaFile(c.File, error), c.IsReport);
        EXPECT_EQ(static_cast<bool>(error), c.Refused);
        if (error) {
            EXPECT_TRUE(error->Supports(YJehlaOperationError::IID));
        }
    }

    // In preview mode the manager has the document and the file name but no header, so code that
    // handles previews must not reach for the header.
    const PureRef<YJehlaManager> previewManager = CreateJehlaManager(ReportFile, TJehlaManagerMode::FilePreview);
    TJehlaManager* preview = previewManager->AsObject<TJehlaManager>();
    EXPECT_EQ(preview->GetMode(), TJehlaManagerMode::FilePreview);
    EXPECT_FALSE(preview->GetHeader());
    EXPECT_EQ(preview->GetFileName(), ReportFile);
    EXPECT_EQ(preview->GetDocument()->GetVariableSymbol(), QStringLiteral("1234567890"));

    // In stored mode a header exists at once, filled from the report, but it has no row until the
    // manager is stored. Its submission link is likewise empty at this point.
    const PureRef<YJehlaManager> storedManager = CreateJehlaManager(ReportFile, TJehlaManagerMode::StoredSubmission);
    TJehlaManager* stored = storedManager->AsObject<TJehlaManager>();
    ASSERT_TRUE(stored->GetHeader());
    EXPECT_FALSE(stored->GetHeader()->IsStored());
    EXPECT_EQ(stored->GetHeader()->GetSeason()->GetText(), QStringLiteral("3/2025"));
    EXPECT_EQ(stored->GetHeader()->GetSubmissionState(), TJehlaSubmissionState::ReadyToSubmit);
    EXPECT_FALSE(stored->GetSubmissionLink()->GetSubmission(nullptr));

    const TJehlaListing& listing = JehlaListingService.Get();
    // Class names must match exactly: a change of case, a trailing space and an empty name are all
    // turned down.
    for (const QString& name : {QStringLiteral("tjehlamanager"), QStringLiteral("TJehlaManager "), QString()})
        EXPECT_FALSE(listing.IsManagerClassName(name)) << name.toStdString();
    EXPECT_TRUE(listing.IsManagerClassName(QStringLiteral("TJehlaManager")));
    EXPECT_TRUE(ShownErrors.isEmpty()) << "the door only tells; the shell shows";
}

TEST_F(JehlaManagerTest, StoringWritesHeaderAndReportInOneTransactionUnderTheChosenCompany)
{
    // Must be set before Store, which asks the selection service because the new header has no
    // company.
    Selected = SavedSubject(QStringLiteral("Vybraná s.r.o."));
    const PureRef<TJehlaManager> manager = NewManager();
    manager->Store();
    EXPECT_EQ(Selections, 1);
    // Comparing the whole list checks three things: there was a single notification, both rows
    // were already visible to it, and the transaction had not yet ended. It also means that saving
    // the company must add no entry.
    EXPECT_EQ(Notifications, QStringList{QStringLiteral("1 submissions, 1 documents, open")});
    EXPECT_EQ(ReportRows(), (QList<QStringList>{{QStringLiteral("TJehlaManager"), QStringLiteral("Document"),
                                                 QStringLiteral("0")}}));
    EXPECT_TRUE(Rows(QStringLiteral("SELECT Id FROM Files WHERE Category='Submission'")).isEmpty())
        << "the submission is made at the first sending";

    // Restoring builds a separate manager from the row, so these checks compare what was written
    // and not what the first manager holds in memory. The file name is empty because the report
    // now comes from the database.
    const PureRef<TJehlaManager> restored = Restored(manager->GetHeader()->GetId());
    EXPECT_EQ(restored->GetMode(), TJehlaManagerMode::StoredSubmission);
    EXPECT_TRUE(restored->GetFileName().isEmpty());
    EXPECT_EQ(restored->GetHeader()->GetSubject()->GetId(), Selected->GetId());
    EXPECT_EQ(restored->GetHeader()->GetSeason()->GetText(), QStringLiteral("3/2025"));
    EXPECT_EQ(restored->GetDocument()->GetSubmissionGuid(), manager->GetDocument()->GetSubmissionGuid());

    // A header that has its company is stored without asking.
    const PureRef<TJehlaManager> second = NewManager();
    second->GetHeader()->SetSubject(Selected.get());
    second->Store();
    EXPECT_EQ(Selections, 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM Submissions")), (QList<QStringList>{{QStringLiteral("2")}}));
}

TEST_F(JehlaManagerTest, ACancelledChoiceOrAFailingStatementStoresNothing)
{
    // Selected is still null, so the choice counts as cancelled. The count of 1 shows that the
    // question was really asked and that Store did not stop earlier.
    NewManager()->Store();
    EXPECT_EQ(Selections, 1);
    EXPECT_TRUE(ReportRows().isEmpty());
    EXPECT_TRUE(Rows(QStringLiteral("SELECT Id FROM Files")).isEmpty());

    // The document row was written before the failure, so the empty tables show that it was rolled
    // back together with the header. No notification may go out for a store that failed.
    EXPECT_ANY_THROW(FailingOnceManager()->Keep());
    EXPECT_TRUE(Notifications.isEmpty());
    EXPECT_TRUE(ReportRows().isEmpty());
    EXPECT_TRUE(Rows(QStringLiteral("SELECT Id FROM Files")).isEmpty());
}

TEST_F(JehlaManagerTest, AStoreRetriedAfterAFailedOneWritesTheHeaderAndTheReport)
{
    const PureRef<TJehlaManager> manager = FailingOnceManager();
    EXPECT_ANY_THROW(manager->Keep());
    // The header in memory has to fall back to unstored along with its row, or it would claim an
    // id that the database does not have.
    EXPECT_FALSE(manager->GetHeader()->IsStored());

    // The same manager is used again, now with a link that no longer fails. Exactly one row may
    // result, with nothing left over from the first attempt.
    manager->Keep();
    EXPECT_EQ(ReportRows(), (QList<QStringList>{{QStringLiteral("TJehlaManager"), QStringLiteral("Document"),
                                                 QStringLiteral("0")}}));
    // The file must point to the id the header got on the retry, not to one handed out in the
    // transaction that was rolled back.
    EXPECT_EQ(Rows(QStringLiteral("SELECT SubmissionId FROM Files")),
              (QList<QStringList>{{QString::number(manager->GetHeader()->GetId())}}));
    EXPECT_EQ(Restored(manager->GetHeader()->GetId())->GetDocument()->GetSubmissionGuid(),
              manager->GetDocument()->GetSubmissionGuid());
}

TEST_F(JehlaManagerTest, TheChannelSubmissionComesFromTheStoredOneOrTheCompanysSetting)
{
    // A null channel for the cases that create no submission, where the channel is not compared.
    const PureRef<YJehlaChannel> none;
    struct TCase
    {
        const char* Name;
        // Builds the manager; nil company for a header without one.
        std::function<PureRef<TJehlaManager>()> Make;
        // When false, an empty chooser is passed, which is how a caller says that nobody can be
        // asked.
        bool WithChooser;
        bool Created;
        PureRef<YJehlaChannel> Channel;
        int ChooserCalls;
    };
    // Each Make runs inside the loop, so companies of earlier cases are already stored when a
    // later one starts; the names A to D keep them apart. The chooser is expected to be called
    // just once in the whole table, for the stored report whose company has no setting. A preview
    // and a header without a company give up before asking.
    const TCase cases[] = {
        {"file preview", [&] { return NewManager(TJehlaManagerMode::FilePreview); }, true, false, none, 0},
        {"data box", [&] { return StoredManager(Company(QStringLiteral("A"), TSendChannel::Isds).get()); }, true, true,
         JehlaIsdsChannel(), 0},
        {"gateway", [&] { return StoredManager(Company(QStringLiteral("B"), TSendChannel::Direct).get()); }, true, true,
         JehlaApepChannel(), 0},
        {"no setting, chooser",
         [&] { return StoredManager(Company(QStringLiteral("C"), TSendChannel::Undecided).get()); }, true, true,
         JehlaApepChannel(), 1},
        {"no setting, no chooser",
         [&] { return StoredManager(Company(QStringLiteral("D"), TSendChannel::Undecided).get()); }, false, false,
         none, 0},
        {"no company", [&] { return NewManager(); }, true, false, none, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const PureRef<TJehlaManager> manager = c.Make();
        int chooserCalls = 0;
        // Answers with the gateway channel and counts its calls, so a case that takes its channel
        // from the company's setting can be seen not to ask.
        const TJehlaChannelChooser chooser = [&] {
            ++chooserCalls;
            return JehlaApepChannel();
        };
        // The return value and the link must agree: false leaves the link without a submission,
        // true leaves it with one on the expected channel.
        EXPECT_EQ(manager->CreateChannelSubmission(c.WithChooser ? chooser : TJehlaChannelChooser()), c.Created);
        EXPECT_EQ(chooserCalls, c.ChooserCalls);
        const PureRef<YJehlaSubmission> submission = manager->GetSubmissionLink()->GetSubmission(nullptr);
        EXPECT_EQ(static_cast<bool>(submission), c.Created);
        if (submission) {
            EXPECT_EQ(submission->AsObject<TJehlaSubmission>()->GetSituation()->GetChannel(), c.Channel);
        }
    }
    EXPECT_TRUE(Rows(QStringLiteral("SELECT Id FROM Files WHERE Category='Submission'")).isEmpty())
        << "a new submission is stored at the end of its first pass";
    // B was saved with the Direct setting and proves that the pattern finds such a row. C got the
    // same channel from the chooser, so it would be listed too if the answer had been saved.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM Subjects WHERE Name IN ('B', 'C') AND Setup LIKE '%Direct%'")),
              (QList<QStringList>{{QStringLiteral("B")}}))
        << "the chooser's answer is not written to the company";
}

TEST_F(JehlaManagerTest, AStoredSubmissionIsLoadedOnceAndAttached)
{
    // With no channel set on the company, a channel found later in this test can come only from
    // the stored submission.
    const PureRef<YSubject> company = Company(QStringLiteral("Firma s.r.o."), TSendChannel::Undecided);
    const PureRef<TJehlaManager> manager = StoredManager(company.get());
    const int id = manager->GetHeader()->GetId();

    // Never sent: the one load finds nothing, and the link asks no more.
    const PureRef<TJehlaManager> unsent = Restored(id);
    {
        // This first capture must contain a statement; otherwise the empty log in the next block
        // would prove nothing. Each capture has its own block so that the two calls are logged
        // apart.
        const TLogCapture log(DbaseLog(), TPureLogLevel::Info);
        EXPECT_FALSE(unsent->GetSubmissionLink()->GetSubmission(nullptr));
        EXPECT_FALSE(log.Lines().filter(QStringLiteral("Execute")).isEmpty());
    }
    {
        const TLogCapture log(DbaseLog(), TPureLogLevel::Info);
        EXPECT_FALSE(unsent->GetSubmissionLink()->GetSubmission(nullptr));
        EXPECT_TRUE(log.Lines().filter(QStringLiteral("Execute")).isEmpty()) << log.Lines().join(u'\n').toStdString();
    }
    EXPECT_FALSE(unsent->CreateSubmissionPresenter()) << "no setting and no chooser";

    // Once stored, a restored manager finds it, attached to its header and
    // report, and asks no chooser.
    const PureRef<YJehlaSubmission> sent =
        TJehlaSubmission::Create(JehlaIsdsChannel().get(), manager->GetHeader().get(), manager->GetDocument().get());
    {
        // Committed before the next restore, so that the new manager's transaction can find the
        // submission.
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        sent->AsObject<TJehlaSubmission>()->Store(transaction.get());
        transaction->Commit();
    }
    const PureRef<TJehlaManager> restored = Restored(id);
    // The return type is spelled out because a bare nullptr would not be deduced as a channel
    // reference. ADD_FAILURE marks the test as failed but lets it run on to the checks below.
    EXPECT_TRUE(restored->CreateChannelSubmission([]() -> PureRef<YJehlaChannel> {
        ADD_FAILURE() << "the stored submission needs no chooser";
        return nullptr;
    }));
    const PureRef<YJehlaSubmission> loaded = restored->GetSubmissionLink()->GetSubmission(nullptr);
    // Stops the test here if nothing was loaded, since the lines below dereference the result.
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->AsObject<TJehlaSubmission>()->GetId(), sent->AsObject<TJehlaSubmission>()->GetId());
    EXPECT_EQ(loaded->AsObject<TJehlaSubmission>()->GetSituation()->GetChannel(), JehlaIsdsChannel());
    EXPECT_EQ(loaded->AsObject<TJehlaSubmission>()->GetHeader()->GetId(), id);
    EXPECT_TRUE(loaded->GetSubmissionReport()) << "attached to its report";
}

TEST_F(JehlaManagerTest, KeepingAPreviewedFileHandsTheNormalisedReportToANewStart)
{
    // Gives the report two things that normalising must change: a sender, which is dropped, and a
    // lower-case id on the first form, which is restored to its usual case.
    TJehlaTestReport report;
    report.Sender = true;
    report.EditForm = [](int index, TJehlaTestForm& form) {
        if (index == 0)
            form.Id = form.Id.toLower();
    };
    // Overwrites the file made in SetUp, so it has to happen before the manager reads it. The
    // bytes read back below are the reference for the check that the file is left alone.
    WriteJehlaReport(ReportFile, report);
    QFile opened(ReportFile);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    const QByteArray original = opened.readAll();
    opened.close();

    const TArgumentRecorder recorder(Folder.Path());
    const PureRef<TJehlaManager> manager = NewManager(TJehlaManagerMode::FilePreview);
    // Puts the recorder in place of the program the manager would start, so the test can read the
    // arguments it was given. It must be set before Store, which does the starting.
    manager->HandOverProgram = recorder.Program;
    manager->Store();
    // The started program runs on its own, so its arguments can be read only after it has reported
    // that it ran.
    ASSERT_TRUE(ServeUntil([&] { return recorder.HasRun(); }, 10000));
    const QStringList lines = recorder.Arguments();
    // An assertion and not an expectation, because the three entries are then read by index.
    ASSERT_EQ(lines.size(), 3) << lines.join(u'|').toStdString();
    EXPECT_TRUE(IsHandOverFile(lines[0])) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("/InsertDocumentToSend"));
    EXPECT_EQ(lines[2], QStringLiteral("/DeleteSourceFile"));

    // The recorder does not act on the delete switch, so the file is still there to examine.
    // Content and permissions are read before the test removes it.
    QFile handedOver(lines[0]);
    ASSERT_TRUE(handedOver.open(QIODevice::ReadOnly));
    const QByteArray content = handedOver.readAll();
    // Masks out all but the read bits for group and others and expects none of them to be set.
    EXPECT_EQ(handedOver.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    handedOver.remove();
    EXPECT_FALSE(content.contains("SENDER"));
    // QByteArray::contains is case-sensitive, so finding the usual form of the id and missing the
    // lower-case one are two separate checks.
    EXPECT_TRUE(content.contains(JehlaTestFormId(0).toUtf8()));
    EXPECT_FALSE(content.contains(JehlaTestFormId(0).toLower().toUtf8()));
    EXPECT_TRUE(original.contains("SENDER")) << "the generator wrote what the normalising drops";
    EXPECT_TRUE(original.contains(JehlaTestFormId(0).toLower().toUtf8()));
    // The file was closed after the first read, so opening it again starts from the beginning and
    // compares every byte.
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll(), original) << "the opened file stays untouched";
    EXPECT_TRUE(Rows(QStringLiteral("SELECT Id FROM Submissions")).isEmpty()) << "a preview stores nothing itself";
}

} // namespace
