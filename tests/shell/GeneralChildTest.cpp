#include "database/TDbaseConnection.h"
#include "database/TDbaseConnectionSetup.h"
#include "shell/general/TGeneralSendCommand.h"
#include "shell/subjects/TSubjectsManager.h"
#include "tests/database/DbaseScriptFixture.h"
#include "tests/shell/GeneralFixture.h"

#include <QProcess>
#include <QSettings>
#include <atomic>
#include <csignal>

namespace {

// A database file of its own, so that a child process can open it while
// this process is disconnected.
class GeneralChild : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FPath = FFolder.File(QStringLiteral("Dokalis.fdb"));
        CreateSchemaDatabase(FPath);
        Connect();
        RegisterSubjectsManager();
        RegisterGeneralSubmissionClass();
        RegisterPdfDocumentClass();
    }

    void TearDown() override
    {
        SubjectsManagerService.Set(nullptr);
        Dbase()->SetConnection(nullptr);
        if (FConnection->IsConnected())
            FConnection->Disconnect();
    }

    void Connect()
    {
        FConnection->Connect(
            PureNew<TDbaseConnectionSetup>(QString(), 0, FPath, QStringLiteral("SYSDBA"), QString()).get());
        Dbase()->SetConnection(FConnection.get());
    }

    void Disconnect()
    {
        Dbase()->SetConnection(nullptr);
        FConnection->Disconnect();
    }

    // The machine settings of the peer's bench as a file for the child.
    QString MachineSettingsFile()
    {
        const QString file = FFolder.File(QStringLiteral("machine.ini"));
        QSettings settings(file, QSettings::IniFormat);
        for (const char* name : {"ProductionUrl", "TestUrl"})
            settings.setValue(QStringLiteral("Software/Orbo/Dokalis/Isds/") + QLatin1String(name), FBench.Peer().BaseUrl());
        settings.setValue(QStringLiteral("Software/Orbo/Dokalis/Isds/Namespace"), TTestIsdsPeer::Namespace());
        settings.setValue(QStringLiteral("Software/Orbo/Dokalis/Isds/PortalUrl"), QStringLiteral("https://portal.test/"));
        return file;
    }

    PureRef<TGeneralSubmission> StoredFiling()
    {
        const PureRef<YDbaseTransactionControl> transaction = FConnection->NewTransaction();
        const PureRef<TSubject> company = PureNew<TSubject>();
        company->SetName(QStringLiteral("Nová a syn"));
        company->SetIsdsLogin(TIsdsLogin::Create(CompanyBox().UserName, CompanyBox().Password).get());
        company->Save(transaction.get());
        const PureRef<TGeneralSubmission> filing = PureNew<TGeneralSubmission>();
        filing->InitNew(transaction.get());
        filing->SetAnnotation(QStringLiteral("Věc"));
        filing->GetSubmitter()->SetRecipientId(TaxOfficeBox().Id);
        filing->GetSubmitter()->SetRecipientName(TaxOfficeBox().FirmName);
        filing->AddDocument(TestPdfDocument(QStringLiteral("a.pdf"), QStringLiteral("A")).get(), nullptr);
        filing->Save(transaction.get());
        transaction->Commit();
        return filing;
    }

    PureRef<YGeneralSubmission> FilingFromRow(int id)
    {
        const PureRef<YDbaseTransactionControl> transaction = FConnection->NewTransaction();
        const PureRef<YDbaseCommand> row = transaction->NewCachedCommand(QString());
        row->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT #Fields FROM Submissions WHERE Id=#Id"));
        row->GetLiteral(QStringLiteral("Fields"))->SetRaw(TSubmissionHeader::GetFieldList());
        row->GetLiteral(QStringLiteral("Id"))->SetRaw(QString::number(id));
        row->Execute();
        const PureRef<YSubmission> filing = TSubmission::CreateFromRow(row.get(), transaction.get());
        transaction->Commit();
        return filing->As<YGeneralSubmission>();
    }

    TIsdsTestBench FBench;

private:
    TestFolder FFolder;
    QString FPath;
    const PureRef<TDbaseConnection> FConnection = PureNew<TDbaseConnection>();

protected:
    const QString& DatabaseFile() const { return FPath; }
};

// The program killed right after the data-box service took the message: the
// next start finds the message identifier and only asks for the state.
TEST_F(GeneralChild, KilledAfterCreateMessageLeavesTheIdentifierForTheNextStart)
{
    const int id = StoredFiling()->GetId();
    const QString settings = MachineSettingsFile();
    Disconnect();

    std::atomic<qint64> child{0};
    TTestIsdsScript script;
    script.BeforeAnswer = [&child](const QString& operation) {
        if (operation == QLatin1String("GetDeliveryInfo") && child.load() > 0)
            ::kill(static_cast<pid_t>(child.load()), SIGKILL);
    };
    FBench.Peer().SetScript(script);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CHILD_MACHINE_SETTINGS"), settings);
    environment.insert(QStringLiteral("CHILD_TRUSTED_ROOTS"), TTestPki::Instance().Ca().CertificateFile);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/general_child"),
                  {DatabaseFile(), QString::number(id)});
    ASSERT_TRUE(process.waitForStarted());
    child.store(process.processId());
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(process.readAllStandardOutput().contains("SENT"));
    ASSERT_EQ(FBench.Peer().Sent().size(), 1);

    FBench.Peer().SetScript(TTestIsdsScript());
    Connect();
    const PureRef<YGeneralSubmission> next = FilingFromRow(id);
    EXPECT_EQ(next->GetSubmitter()->GetMessageId(), FBench.Peer().Sent().first().Id);
    EXPECT_EQ(next->GetSendCaption(), QStringLiteral("Zjistit stav"));
    PureNew<TGeneralSendCommand>(next)->Execute();
    EXPECT_EQ(FBench.Peer().Operations().count(QStringLiteral("CreateMessage")), 1);
    TSubmissionStatus status;
    FilingFromRow(id)->GetStatus(status);
    EXPECT_EQ(status.Status, 1);
}

} // namespace
