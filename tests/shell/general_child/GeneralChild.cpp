// Sends a stored filing through the company's data box as "Odeslat" does:
//
//     general_child <database file> <filing Id> [form]
//
// a free-form filing after its window closed, or with "form" a form filing
// of the data-box test kinds from the listing (the data-box channel's waits
// pass at once). CHILD_MACHINE_SETTINGS names the machine-wide settings (the
// data-box service's addresses), CHILD_TRUSTED_ROOTS the authorities trusted
// for TLS. Prints "SENT" once the sending has returned, and each error of a
// form filing's sending as "ERROR <message>".
#include "channels/RegisterChannels.h"
#include "channels/http/TrustedRoots.h"
#include "channels/isds/TIsdsCommunicator.h"
#include "channels/widgets/RegisterChannelWidgets.h"
#include "database/TDbase.h"
#include "database/TDbaseConnection.h"
#include "database/TDbaseConnectionSetup.h"
#include "filing/editor/FilingWindows.h"
#include "filing/editor/StoredSubmissionSending.h"
#include "filing/mfds/TMfdsOffice.h"
#include "foundation/object/EDisplaingException.h"
#include "foundation/system/MachineSettings.h"
#include "shell/general/TGeneralSendCommand.h"
#include "shell/subjects/TSubjectsManager.h"
#include "store/TPdfDocument.h"
#include "store/TPvsSubmissionHeader.h"
#include "tests/channels/IsdsTestKinds.h"
#include "tests/database/DbaseTestSupport.h"
#include "tests/store/StoredSubmissionRow.h"
#include "ui/dialogs/TMessageDialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

void SendGeneralFiling(int id)
{
    RegisterGeneralSubmissionClass();
    RegisterPdfDocumentClass();
    const PureRef<YSubmission> filing = SubmissionFromRow(Dbase()->GetConnection().get(), id);
    PureNew<TGeneralSendCommand>(filing->As<YGeneralSubmission>())->Execute();
}

void SendFormFiling(int id, const QString& dataFolder)
{
    // Nobody answers a window here: an error is printed instead.
    SetDisplayableExceptionPresenter([](const TDisplayableExceptionView& view) {
        std::printf("ERROR %s\n", view.Message.toUtf8().constData());
        std::fflush(stdout);
    });
    auto* watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, [] {
        TMessageDialog& dialog = MessageDialog();
        if (!dialog.isVisible())
            return;
        std::printf("MESSAGE %s\n", dialog.Texts(TMessageDialogText::Message).toUtf8().constData());
        std::fflush(stdout);
        dialog.done(mrCancel);
    });
    watch->start(50);
    RegisterIsdsTestKinds();
    RegisterChannels(dataFolder);
    RegisterChannelWidgets();
    RegisterFilingWindows();
    // The channel's waits between sending and the state query pass at once.
    MfdsIsdsCommunicatorService.Set([] {
        auto channel = std::make_unique<TMfdsIsdsCommunicator>();
        const auto now = std::make_shared<qint64>(0);
        channel->Clock = {[now] { return *now; }, [now](int milliseconds) { *now += milliseconds; }};
        return std::unique_ptr<TCommunicator>(std::move(channel));
    });
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    const PureRef<TPvsSubmissionHeader> header = TOldSubmissionHeader::Load<TPvsSubmissionHeader>(id, transaction.get());
    transaction->Commit();
    SendStoredSubmission(LoadStoredSubmission(header.get()).get(), false);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 3)
        return 2;
    SetMachineSettingsFile(qEnvironmentVariable("CHILD_MACHINE_SETTINGS"));
    SetTrustedRootsFile(qEnvironmentVariable("CHILD_TRUSTED_ROOTS"));
    UseDbaseTestEnvironment();
    const PureRef<TDbaseConnection> connection = PureNew<TDbaseConnection>();
    connection->Connect(PureNew<TDbaseConnectionSetup>(QString(), 0, QString::fromLocal8Bit(argv[1]),
                                                       QStringLiteral("SYSDBA"), QString())
                            .get());
    Dbase()->SetConnection(connection.get());
    RegisterSubjectsManager();
    const int id = QByteArray(argv[2]).toInt();
    if (argc > 3 && QByteArray(argv[3]) == "form")
        SendFormFiling(id, QFileInfo(QString::fromLocal8Bit(argv[1])).absolutePath());
    else
        SendGeneralFiling(id);
    std::printf("SENT\n");
    std::fflush(stdout);
    Dbase()->SetConnection(nullptr);
    return 0;
}
