// Sends a stored free-form filing as "Odeslat" does after its window closed:
//
//     general_child <database file> <filing Id>
//
// CHILD_MACHINE_SETTINGS names the machine-wide settings (the data-box
// service's addresses), CHILD_TRUSTED_ROOTS the authorities trusted for TLS.
// Prints "SENT" once the sending has returned.
#include "channels/http/TSnHttpClient.h"
#include "channels/http/TrustedRoots.h"
#include "database/TDbase.h"
#include "database/TDbaseConnection.h"
#include "database/TDbaseConnectionSetup.h"
#include "foundation/system/MachineSettings.h"
#include "shell/general/TGeneralSendCommand.h"
#include "shell/subjects/TSubjectsManager.h"
#include "store/TPdfDocument.h"
#include "tests/database/DbaseTestSupport.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 3)
        return 2;
    SetMachineSettingsFile(qEnvironmentVariable("CHILD_MACHINE_SETTINGS"));
    SetTrustedRootsFile(qEnvironmentVariable("CHILD_TRUSTED_ROOTS"));
    TSnHttpClient::GlobalInit();
    UseDbaseTestEnvironment();
    const PureRef<TDbaseConnection> connection = PureNew<TDbaseConnection>();
    connection->Connect(PureNew<TDbaseConnectionSetup>(QString(), 0, QString::fromLocal8Bit(argv[1]),
                                                       QStringLiteral("SYSDBA"), QString())
                            .get());
    Dbase()->SetConnection(connection.get());
    RegisterSubjectsManager();
    RegisterGeneralSubmissionClass();
    RegisterPdfDocumentClass();

    const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
    const PureRef<YDbaseCommand> row = transaction->NewCachedCommand(QString());
    row->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT #Fields FROM Submissions WHERE Id=#Id"));
    row->GetLiteral(QStringLiteral("Fields"))->SetRaw(TSubmissionHeader::GetFieldList());
    row->GetLiteral(QStringLiteral("Id"))->SetRaw(QString::number(QByteArray(argv[2]).toInt()));
    row->Execute();
    const PureRef<YSubmission> filing = TSubmission::CreateFromRow(row.get(), transaction.get());
    transaction->Commit();

    PureNew<TGeneralSendCommand>(filing->As<YGeneralSubmission>())->Execute();
    std::printf("SENT\n");
    std::fflush(stdout);
    Dbase()->SetConnection(nullptr);
    return 0;
}
