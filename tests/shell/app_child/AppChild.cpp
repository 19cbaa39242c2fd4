// The program's start-up as the road tests run it: the real application
// object over the test kinds and channels, in a build whose version and
// test flag the environment gives, with every message answered and printed
// and the main window closed once it has shown (or once the file
// CHILD_STAY_FILE names exists), its picture saved when CHILD_SCREENSHOT
// names a file.
#include "database/TDbase.h"
#include "filing/editor/FilingDialogs.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "shell/RegisterShell.h"
#include "shell/TApp.h"
#include "shell/main/TMainForm.h"
#include "tests/store/TestChannels.h"
#include "tests/store/TestKinds.h"
#include "ui/dialogs/TMessageDialog.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

namespace {

void Print(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void StandInVersion()
{
    const PureRef<YPureVersion> version =
        TPureVersion::TryFromText(qEnvironmentVariable("CHILD_VERSION", QStringLiteral("6.11.201.5")), QStringLiteral("."));
    TFileVersionFlags flags;
    flags.set(vfDebug, qEnvironmentVariable("CHILD_TEST_BUILD", QStringLiteral("1")) == QStringLiteral("1"));
    SetApplicationVersionInfo(PureNew<TApplicationVersionInfo>(version, flags));
}

QString SubmissionCount()
{
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    const QString count =
        transaction->ExecuteSql(QStringLiteral("SELECT COUNT(*) FROM Submissions"))->GetAsString();
    transaction->Commit();
    return count;
}

// Answers the message dialog and watches the main window.
void StartAnswering()
{
    auto* timer = new QTimer(qApp);
    auto shownAt = std::make_shared<qint64>(-1);
    QObject::connect(timer, &QTimer::timeout, [shownAt] {
        TMessageDialog& dialog = MessageDialog();
        if (dialog.isVisible()) {
            Print(QStringLiteral("MESSAGE %1 %2")
                      .arg(static_cast<int>(dialog.Kind()))
                      .arg(dialog.Texts(TMessageDialogText::Message) + u' ' +
                           dialog.Texts(TMessageDialogText::Details)));
            dialog.done(qEnvironmentVariableIntValue("CHILD_ANSWER") == 0 ? mrOk
                                                                           : qEnvironmentVariableIntValue("CHILD_ANSWER"));
            return;
        }
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* mainForm = qobject_cast<TMainForm*>(widget);
            if (!mainForm || !mainForm->isVisible())
                continue;
            if (*shownAt < 0) {
                *shownAt = QDateTime::currentMSecsSinceEpoch();
                QStringList names;
                for (int i = 0; i < mainForm->Subjects()->GetCount(); ++i)
                    names.append(mainForm->Subjects()->GetItem(i)->GetName());
                Print(QStringLiteral("MAINWINDOW %1|%2").arg(mainForm->windowTitle(), names.join(u',')));
                // For a look at the window: CHILD_SCREENSHOT names the picture to write.
                if (const QString screenshot = qEnvironmentVariable("CHILD_SCREENSHOT"); !screenshot.isEmpty())
                    mainForm->grab().save(screenshot);
            }
            const QString stayFile = qEnvironmentVariable("CHILD_STAY_FILE");
            const bool done = stayFile.isEmpty() ? QDateTime::currentMSecsSinceEpoch() - *shownAt > 300
                                                 : QFileInfo::exists(stayFile);
            if (done) {
                Print(QStringLiteral("SUBMISSIONS %1").arg(SubmissionCount()));
                mainForm->close();
            }
        }
    });
    timer->start(20);
}

void RegisterServices(const QString&)
{
    static TTestFilingServices filing;
    for (const PureRef<TTestKind>& kind : {filing.TaxKind, filing.SocialKind})
        kind->CreateResponseHook = [] { return PureRef<YReceivedData>(PureNew<TTestResponse>()); };
    static const TTestChannelServices channels;
    RegisterShell();
    SubmissionDialogService.Set([](YPvsSubmission* submission, std::uint8_t flags) {
        Print(QStringLiteral("SUBMISSIONDIALOG %1 %2").arg(flags).arg(submission->GetKind()->GetIdentifier()));
        return qEnvironmentVariableIntValue("CHILD_SUBMISSION_RESULT");
    });
    StartAnswering();
}

} // namespace

int main(int argc, char** argv)
{
    StandInVersion();
    TApp application(argc, argv, RegisterServices);
    App = &application;
    const int exitCode = application.Run();
    App = nullptr;
    return exitCode;
}
