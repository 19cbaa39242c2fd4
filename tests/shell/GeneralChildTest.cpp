/*
 * Sends filings from a child process that works on this process's database file and talks to its
 * test peer, kills the child, and checks what the next send makes of what was left behind. A test
 * stores a filing, closes its own database connection, lets the child run and connects again
 * before reading the row. The peer lives in this process and outlasts the child, so its records of
 * operations and messages cover both the interrupted send and the one after it.
 */
#include "channels/RegisterChannels.h"
#include "channels/certificates/TCertificateFolderStore.h"
#include "channels/isds/TIsdsCommunicator.h"
#include "database/TDbaseConnection.h"
#include "database/TDbaseConnectionSetup.h"
#include "filing/cssz/TCsszOffice.h"
#include "filing/mfds/TMfdsOffice.h"
#include "shell/general/TGeneralSendCommand.h"
#include "shell/subjects/TSubjectsManager.h"
#include "store/TPvsSubmission.h"
#include "tests/channels/IsdsTestKinds.h"
#include "tests/database/DbaseScriptFixture.h"
#include "tests/shell/GeneralFixture.h"
#include "tests/store/StoredSubmissionRow.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <random>

namespace {

// A database file of its own, so that a child process can open it while
// this process is disconnected.
class GeneralChild : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path has to be set first, because both the schema creation and Connect work on
        // FPath.
        FPath = FFolder.File(QStringLiteral("Dokalis.fdb"));
        CreateSchemaDatabase(FPath);
        Connect();
        RegisterSubjectsManager();
        RegisterGeneralSubmissionClass();
        RegisterPdfDocumentClass();
    }

    void TearDown() override
    {
        CsszIsdsCommunicatorService.Set({});
        MfdsIsdsCommunicatorService.Set({});
        EpoCommunicatorService.Set({});
        MfdsOfficeSetupService.Set({});
        ChannelServices.Set({});
        CertificateStoresFolderService.Set({});
        FilingServices.Set({});
        SubjectsManagerService.Set(nullptr);
        Dbase()->SetConnection(nullptr);
        // The connection may already be closed here: a fatal assertion between Disconnect and
        // Connect leaves the test body early, as a failed measuring run would.
        if (FConnection->IsConnected())
            FConnection->Disconnect();
    }

    void Connect()
    {
        // The same FConnection object is opened again after each Disconnect, so pointers to it
        // stay valid through a test.
        FConnection->Connect(
            PureNew<TDbaseConnectionSetup>(QString(), 0, FPath, QStringLiteral("SYSDBA"), QString()).get());
        Dbase()->SetConnection(FConnection.get());
    }

    void Disconnect()
    {
        // The shared Dbase() lets go of the connection before it closes, so it does not keep
        // pointing at a closed one.
        Dbase()->SetConnection(nullptr);
        FConnection->Disconnect();
    }

    // The machine settings of the peer's bench as a file for the child.
    QString MachineSettingsFile()
    {
        // QSettings writes pending values to the file at the latest when it is destroyed at the
        // end of this method, so the file is complete before the caller starts the child.
        const QString file = FFolder.File(QStringLiteral("machine.ini"));
        QSettings settings(file, QSettings::IniFormat);
        // Both addresses lead to the peer, so the child ends there whichever of the two it reads.
        for (const char* name : {"ProductionUrl", "TestUrl"})
            settings.setValue(QStringLiteral("Software/Orbo/Dokalis/Isds/") + QLatin1String(name), FBench.Peer().BaseUrl());
        settings.setValue(QStringLiteral("Software/Orbo/Dokalis/Isds/Namespace"), TTestIsdsPeer::Namespace());
        settings.setValue(QStringLiteral("Software/Orbo/Dokalis/Isds/PortalUrl"), QStringLiteral("https://portal.test/"));
        return file;
    }

    // A tax form filing of a company that sends through its data box.
    int StoredFormFiling()
    {
        RegisterIsdsTestKinds();
        RegisterChannels(FFolder.Path());
        const PureRef<YDbaseTransactionControl> transaction = FConnection->NewTransaction();
        const PureRef<TSubject> company = PureNew<TSubject>();
        company->SetName(QStringLiteral("Nová a syn"));
        company->SetSendChannel2(TSendChannel::Isds);
        company->SetIsdsLogin(TIsdsLogin::Create(CompanyBox().UserName, CompanyBox().Password).get());
        // The company is saved before the filing that refers to it, and one commit makes both
        // visible to the child together.
        company->Save(transaction.get());
        const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(IsdsTaxTestKind().get());
        TXmlDocument document = TXmlDocument::Create();
        EXPECT_TRUE(document.LoadXml(QStringLiteral("<Pisemnost schranka=\"%1\"><Veta c_ufo=\"451\"/></Pisemnost>")
                                         .arg(TaxOfficeBox().Id)));
        filing->GetDocument()->LoadXml(document);
        filing->SetSubject(company.get());
        filing->Save(transaction.get());
        transaction->Commit();
        // Only the identifier leaves the method, so the tests have to read the filing back from
        // its row.
        return filing->GetHeader()->GetId();
    }

    PureRef<YPvsSubmission> FormFilingFromRow(int id)
    {
        const PureRef<YDbaseTransactionControl> transaction = FConnection->NewTransaction();
        // The header is loaded by the identifier first, and the filing is then built from that
        // header within the same transaction.
        const PureRef<TPvsSubmissionHeader> header =
            TOldSubmissionHeader::Load<TPvsSubmissionHeader>(id, transaction.get());
        const PureRef<YPvsSubmission> filing = TPvsSubmission::Load(header.get(), transaction.get());
        transaction->Commit();
        return filing;
    }

    // The child on the filing, started with the peer's settings.
    void StartChild(QProcess& process, int id, const QStringList& mode = {})
    {
        // The child inherits this process's environment and gets the additions on top. The
        // offscreen platform lets its Qt windows work without a display.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CHILD_MACHINE_SETTINGS"), MachineSettingsFile());
        environment.insert(QStringLiteral("CHILD_TRUSTED_ROOTS"), TTestPki::Instance().Ca().CertificateFile);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/general_child"),
                      QStringList{DatabaseFile(), QString::number(id)} + mode);
        EXPECT_TRUE(process.waitForStarted());
    }

    // Runs the child on the filing and kills it when the peer is asked
    // operation; answers whether it died so.
    bool KilledAtOperation(int id, const QStringList& mode, const QString& operation)
    {
        Disconnect();
        // Zero means that the child's identifier is not known yet. The callback must not pass it
        // to kill, because kill with process 0 signals the caller's whole process group, this test
        // included. The atomic lets the callback read the value while this method stores it.
        std::atomic<qint64> child{0};
        TTestIsdsScript script;
        // The signal goes out before the peer answers the named operation, so the child has the
        // answers to its earlier requests but not to this one.
        script.BeforeAnswer = [&child, operation](const QString& asked) {
            if (asked == operation && child.load() > 0)
                ::kill(static_cast<pid_t>(child.load()), SIGKILL);
        };
        FBench.Peer().SetScript(script);
        QProcess process;
        StartChild(process, id, mode);
        child.store(process.processId());
        const bool ended = process.waitForFinished(30000);
        // A child that outlived the time limit is ended here, so that it no longer holds the
        // database when Connect runs.
        if (!ended) {
            process.kill();
            process.waitForFinished(10000);
        }
        const QByteArray output = process.readAllStandardOutput() + process.readAllStandardError();
        EXPECT_TRUE(ended) << output.toStdString();
        // The installed callback refers to the local variable child, so an empty script has to
        // replace it before this method returns.
        FBench.Peer().SetScript(TTestIsdsScript());
        Connect();
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << output.toStdString();
        // A child ended after the time limit also counts as crashed, which is why ended is checked
        // separately above. A complete run prints "SENT", so that word in the output means the
        // kill came too late.
        return process.exitStatus() == QProcess::CrashExit && !output.contains("SENT");
    }

    PureRef<TGeneralSubmission> StoredFiling(const QString& annotation = QStringLiteral("Věc"))
    {
        const PureRef<YDbaseTransactionControl> transaction = FConnection->NewTransaction();
        // Each call stores a new company, but all of them log in to the same box, so messages of
        // different filings gather there.
        const PureRef<TSubject> company = PureNew<TSubject>();
        company->SetName(QStringLiteral("Nová a syn"));
        company->SetIsdsLogin(TIsdsLogin::Create(CompanyBox().UserName, CompanyBox().Password).get());
        company->Save(transaction.get());
        const PureRef<TGeneralSubmission> filing = PureNew<TGeneralSubmission>();
        filing->SetSubject(company.get());
        filing->SetAnnotation(annotation);
        filing->GetSubmitter()->SetRecipientId(TaxOfficeBox().Id);
        filing->GetSubmitter()->SetRecipientName(TaxOfficeBox().FirmName);
        filing->AddDocument(TestPdfDocument(QStringLiteral("a.pdf"), QStringLiteral("A")).get(), nullptr);
        filing->Save(transaction.get());
        transaction->Commit();
        return filing;
    }

    PureRef<YGeneralSubmission> FilingFromRow(int id)
    {
        return SubmissionFromRow(FConnection.get(), id)->As<YGeneralSubmission>();
    }

    TIsdsTestBench FBench;

private:
    TestFolder FFolder;
    QString FPath;
    // Declared after FFolder and therefore destroyed before it, so the connection is gone before
    // the folder with its file.
    const PureRef<TDbaseConnection> FConnection = PureNew<TDbaseConnection>();

protected:
    const QString& DatabaseFile() const { return FPath; }
};

// The program killed right after the data-box service took the message: the
// next start finds the message identifier and only asks for the state.
TEST_F(GeneralChild, KilledAfterCreateMessageLeavesTheIdentifierForTheNextStart)
{
    const int id = StoredFiling()->GetId();
    // GetDeliveryInfo follows CreateMessage in a send, so a kill at this request leaves the
    // message in the box and its state unknown to the child.
    ASSERT_TRUE(KilledAtOperation(id, {}, QStringLiteral("GetDeliveryInfo")));
    ASSERT_EQ(FBench.Peer().Sent().size(), 1);

    const PureRef<YGeneralSubmission> next = FilingFromRow(id);
    EXPECT_EQ(next->GetSubmitter()->GetMessageId(), FBench.Peer().Sent().first().Id);
    EXPECT_EQ(next->GetSendCaption(), QStringLiteral("Zjistit stav"));
    PureNew<TGeneralSendCommand>(next)->Execute();
    // The count covers the child and this process together; the single CreateMessage is the
    // child's.
    EXPECT_EQ(FBench.Peer().Operations().count(QStringLiteral("CreateMessage")), 1);
    TSubmissionStatus status;
    // The filing is loaded once more, so the status comes from what the command stored and not
    // from the object it worked on.
    FilingFromRow(id)->GetStatus(status);
    EXPECT_EQ(status.Status, 1);
}

// The same for a form filing sent from the listing through the company's
// data box: the filing is stored as sent before the state query, not when
// the whole road has ended.
TEST_F(GeneralChild, FormFilingKilledAfterCreateMessageIsOnlyAskedForItsStateNextTime)
{
    const int id = StoredFormFiling();
    ASSERT_TRUE(KilledAtOperation(id, {QStringLiteral("form")}, QStringLiteral("GetDeliveryInfo")));
    ASSERT_EQ(FBench.Peer().Sent().size(), 1);

    const PureRef<YPvsSubmission> next = FormFilingFromRow(id);
    EXPECT_EQ(next->GetIsdsMessageId(), FBench.Peer().Sent().first().Id);
    EXPECT_EQ(next->GetPhase(), TSubmissionPhase::Processing);
    // The peer's list still holds the child's requests, so the position is remembered and mid()
    // later leaves just those of the second send.
    const qsizetype operationsBefore = FBench.Peer().Operations().size();
    TMfdsIsdsCommunicator channel;
    qint64 now = 0;
    // The clock runs on a plain number: a wait of 2000 milliseconds moves now from 0 to 2000 and
    // takes no real time.
    channel.Clock = {[&now] { return now; }, [&now](int milliseconds) { now += milliseconds; }};
    channel.Send(next.get());
    const QStringList asked = FBench.Peer().Operations().mid(operationsBefore);
    EXPECT_TRUE(asked.contains(QStringLiteral("GetDeliveryInfo"))) << asked.join(u',').toStdString();
    EXPECT_FALSE(asked.contains(QStringLiteral("CreateMessage"))) << asked.join(u',').toStdString();
    EXPECT_EQ(FBench.Peer().Sent().size(), 1);
}

// Killed at any moment of its sending, the program never leaves a second
// message in the box: the next "Odeslat" finds the message of the
// interrupted sending, or sends the only one. The moments are spread over
// the length of a whole sending, measured first.
TEST_F(GeneralChild, KilledAtRandomMomentsTheBoxNeverHoldsASecondMessage)
{
    constexpr int Kills = 30;
    const int measured = StoredFiling(QStringLiteral("Věc celá"))->GetId();
    Disconnect();
    QElapsedTimer whole;
    // The timer starts before the child does, so the measured length includes the start of the
    // process and kills can fall into that part too.
    whole.start();
    {
        QProcess process;
        StartChild(process, measured);
        ASSERT_TRUE(process.waitForFinished(30000));
        ASSERT_TRUE(process.readAllStandardOutput().contains("SENT"));
    }
    const int length = static_cast<int>(whole.elapsed());
    Connect();

    const unsigned seed = std::random_device()();
    // The seed is printed with a failure; together with the same length it gives the same kill
    // moments again.
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(0, length);
    QElapsedTimer all;
    all.start();
    // The loop stops taking new rounds after 300000 milliseconds, which is five minutes, so a slow
    // machine may do fewer than 30 kills.
    for (int kill = 0; kill < Kills && all.elapsed() < 300000; ++kill) {
        // The annotation is unique to the round and serves as the key for counting its messages,
        // since the box keeps those of earlier rounds.
        const QString annotation = QStringLiteral("Věc %1").arg(kill);
        SCOPED_TRACE(annotation.toStdString());
        const int id = StoredFiling(annotation)->GetId();
        Disconnect();
        {
            QProcess process;
            StartChild(process, id);
            // With a measured length of 1200 the wait is between 0 and 1200 milliseconds. A child
            // that finishes sooner is not killed, and the round then checks that sending again
            // adds nothing.
            if (!process.waitForFinished(moment(random))) {
                process.kill();
                process.waitForFinished(10000);
            }
        }
        Connect();
        // A failure is recorded without leaving the test, so the message count below is still
        // checked and the following rounds still run.
        try {
            PureNew<TGeneralSendCommand>(FilingFromRow(id))->Execute();
        } catch (const EDisplaingException& error) {
            ADD_FAILURE() << error.Message().toStdString();
        }
        const QList<TTestIsdsMessage> sent = FBench.Peer().Sent();
        // Zero would mean that the filing was lost, two that it was sent twice.
        EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                                [&annotation](const TTestIsdsMessage& message) {
                                    return message.Annotation == annotation;
                                }),
                  1);
        EXPECT_FALSE(FilingFromRow(id)->GetSubmitter()->GetMessageId().isEmpty());
    }
}

} // namespace
