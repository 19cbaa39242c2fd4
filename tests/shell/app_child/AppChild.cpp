// The program's start-up as the road tests run it: the real application
// object over the test kinds and channels, in a build whose version and
// test flag the environment gives, with every message answered and printed
// and the main window closed once it has shown (or once the file
// CHILD_STAY_FILE names exists), its picture saved when CHILD_SCREENSHOT
// names a file. CHILD_REAL_FILING puts the filing framework itself in place
// of the test kinds, with a kind that prints "KIND BUILT" when it is built;
// CHILD_MACHINE_SETTINGS names the machine-wide settings file;
// CHILD_LOAD_FILE names a form file loaded through "Načíst" once the window
// has shown (the file dialog answered with it); CHILD_RESTORE_FILE answers
// the file dialog of a restore instead; CHILD_WALK walks the listing
// of a large data folder (ListingWalk.h) once the window has shown;
// CHILD_NEW_FORM puts the filing framework itself in place of the test kinds
// and opens "Vyplnit ručně..." once the window has shown, whose dialog prints
// each group ("NEWFORM heading: entry|entry") and is cancelled. The login
// dialog is answered with the attempts of CHILD_LOGIN ("index:password",
// separated by ";") in turn, then with "&Konec"; the in-house message box is
// printed and confirmed.
#include "channels/Endpoints.h"
#include "channels/TMfdsOfficeSetup.h"
#include "channels/cssz/TCsszOfficeSetup.h"
#include "channels/http/TrustedRoots.h"
#include "database/TDbase.h"
#include "filing/FilingFramework.h"
#include "filing/cssz/TCsszOffice.h"
#include "filing/editor/FilingDialogs.h"
#include "filing/kinds/TKindList.h"
#include "filing/mfds/TMfdsOffice.h"
#include "filing/offices/TOfficeList.h"
#include "foundation/system/MachineSettings.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "shell/RegisterShell.h"
#include "shell/TApp.h"
#include "shell/dialogs/TLoginDlg.h"
#include "shell/dialogs/TLoginFrame.h"
#include "shell/dialogs/TSelectKindDlg.h"
#include "shell/dialogs/TSelectKindTree.h"
#include "shell/main/HelpLinks.h"
#include "shell/main/TMainForm.h"
#include "shell/main/TPromptsFrame.h"
#include "shell/setup/TAppSetup.h"
#include "tests/shell/app_child/ListingWalk.h"
#include "tests/store/TestChannels.h"
#include "tests/store/TestKinds.h"
#include "tests/support/gui/ChooseFile.h"
#include "ui/dialogs/TMessageDialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QDateTime>
#include <QFileDialog>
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

// Prints the accounts offered and tries the next attempt of CHILD_LOGIN, or
// ends. The attempt runs after the watching step, so that a warning it
// shows is answered like any other message.
void AnswerLogin(TLoginDlg& dialog)
{
    static int attempt = 0;
    static bool pending = false;
    if (pending)
        return;
    QStringList names;
    for (int i = 0; i < dialog.Frame()->UsersCombo()->count(); ++i)
        names.append(dialog.Frame()->UsersCombo()->itemText(i));
    Print(QStringLiteral("LOGIN %1").arg(names.join(u',')));
    const QStringList attempts = qEnvironmentVariable("CHILD_LOGIN").split(u';', Qt::SkipEmptyParts);
    if (attempt >= attempts.size()) {
        dialog.SetModalResult(mrCancel);
        return;
    }
    const QString answer = attempts[attempt++];
    pending = true;
    QTimer::singleShot(0, &dialog, [&dialog, answer] {
        dialog.Frame()->SelectUser(answer.section(u':', 0, 0).toInt());
        dialog.Frame()->PasswordEdit()->setText(answer.section(u':', 1));
        dialog.Login();
        pending = false;
    });
}

// Prints the groups of the new-form dialog and cancels it.
void AnswerNewForm(TSelectKindDlg& dialog)
{
    const QAbstractItemModel* model = dialog.findChild<TSelectKindTree*>(QStringLiteral("TreeView"))->model();
    for (int group = 0; group < model->rowCount(); ++group) {
        const QModelIndex heading = model->index(group, 0);
        QStringList entries;
        for (int row = 0; row < model->rowCount(heading); ++row)
            entries.append(model->index(row, 0, heading).data().toString());
        Print(QStringLiteral("NEWFORM %1: %2").arg(heading.data().toString(), entries.join(u'|')));
    }
    dialog.SetModalResult(mrCancel);
}

// Answers the message dialog and watches the main window.
void StartAnswering()
{
    auto* timer = new QTimer(qApp);
    auto shownAt = std::make_shared<qint64>(-1);
    auto loading = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, [shownAt, loading] {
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
            if (auto* login = qobject_cast<TLoginDlg*>(widget); login && login->isVisible()) {
                AnswerLogin(*login);
                return;
            }
            if (auto* files = qobject_cast<QFileDialog*>(widget); files && files->isVisible()) {
                ChooseFile(*files, qEnvironmentVariable(qEnvironmentVariableIsSet("CHILD_RESTORE_FILE")
                                                            ? "CHILD_RESTORE_FILE"
                                                            : "CHILD_LOAD_FILE"));
                return;
            }
            if (auto* newForm = qobject_cast<TSelectKindDlg*>(widget); newForm && newForm->isVisible()) {
                AnswerNewForm(*newForm);
                return;
            }
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                Print(QStringLiteral("SYSTEMBOX %1").arg(box->text()));
                box->accept();
                return;
            }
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
                Print(QStringLiteral("BAND %1").arg(mainForm->PromptsFrame()->UserName()));
                Print(QStringLiteral("MACHINE %1|%2|%3")
                          .arg(HelpLinks().FaqUrl, ConfiguredEndpointHost(TEndpointHost::Epo), TrustedRootsFile()));
                // For a look at the window: CHILD_SCREENSHOT names the picture to write.
                if (const QString screenshot = qEnvironmentVariable("CHILD_SCREENSHOT"); !screenshot.isEmpty())
                    mainForm->grab().save(screenshot);
                if (qEnvironmentVariableIsSet("CHILD_WALK")) {
                    *loading = true;
                    QTimer::singleShot(0, mainForm, [mainForm, loading, shownAt] {
                        WalkLargeListing(*mainForm, Print);
                        *shownAt = QDateTime::currentMSecsSinceEpoch();
                        *loading = false;
                    });
                }
                if (qEnvironmentVariableIsSet("CHILD_NEW_FORM")) {
                    *loading = true;
                    QTimer::singleShot(0, mainForm, [mainForm, loading, shownAt] {
                        mainForm->NewAction()->trigger();
                        *shownAt = QDateTime::currentMSecsSinceEpoch();
                        *loading = false;
                    });
                }
                if (qEnvironmentVariableIsSet("CHILD_LOAD_FILE")) {
                    *loading = true;
                    QTimer::singleShot(0, mainForm, [mainForm, loading, shownAt] {
                        mainForm->LoadSubmission();
                        *shownAt = QDateTime::currentMSecsSinceEpoch();
                        *loading = false;
                    });
                }
            }
            if (*loading)
                continue;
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

// The filing framework itself, with a kind that says when it is built.
void RegisterWatchedFilingFramework()
{
    const QString identifier = QString::fromLatin1(KindTable().front().Id);
    RegisterKind(identifier, [identifier]() -> PureRef<TKind> {
        Print(QStringLiteral("KIND BUILT ") + identifier);
        throw EPureError(QStringLiteral("The watched kind is not built here."));
    });
    RegisterFilingFramework();
}

void RegisterTestKinds()
{
    static TTestFilingServices filing;
    for (const PureRef<TTestKind>& kind : {filing.TaxKind, filing.SocialKind})
        kind->CreateResponseHook = [] { return PureRef<YReceivedData>(PureNew<TTestResponse>()); };
    filing.TaxKind->FamilyCode = 501;
}

void RegisterServices(const QString&)
{
    if (qEnvironmentVariableIsSet("CHILD_REAL_FILING"))
        RegisterWatchedFilingFramework();
    else if (qEnvironmentVariableIsSet("CHILD_NEW_FORM"))
        RegisterFilingFramework();
    else
        RegisterTestKinds();
    static const TTestChannelServices channels;
    // The offices' settings as the program keeps them, refreshed on the first
    // run of a version.
    CsszOfficeSetupService.Set([] { return std::unique_ptr<TOfficeSetup>(std::make_unique<TCsszOfficeSetup>()); });
    MfdsOfficeSetupService.Set([] { return std::unique_ptr<TOfficeSetup>(std::make_unique<TMfdsOfficeSetup>()); });
    RegisterShell();
    OfficeSetupsRefreshService.Set(RefreshOfficeSetups);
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
    if (const QString machineSettings = qEnvironmentVariable("CHILD_MACHINE_SETTINGS"); !machineSettings.isEmpty())
        SetMachineSettingsFile(machineSettings);
    TApp application(argc, argv, RegisterServices);
    App = &application;
    const int exitCode = application.Run();
    App = nullptr;
    return exitCode;
}
