/*
 * Creates the dialogs of users and settings over one shared set of sample objects: accounts,
 * settings and a connection. The set is made at the first call that needs it and lives until the
 * program ends, so a change made in one dialog is seen by those opened later.
 */
#include "tools/gallery/UserSamples.h"

#include "channels/inet/TInetConnection.h"
#include "shell/dialogs/TAboutDlg.h"
#include "shell/dialogs/THistoryListDlg.h"
#include "shell/dialogs/TLoginDlg.h"
#include "shell/dialogs/TProxyLoginDlg.h"
#include "shell/dialogs/TSetupDlg.h"
#include "shell/dialogs/TUserDlg.h"
#include "shell/setup/TAppSetup.h"
#include "shell/users/TUsersManager.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Two accounts, the second protected and logged in, with settings of their
// own in a scratch folder.
struct TUserSamples
{
    TUserSamples()
    {
        for (const QString& name : {QStringLiteral("Jan Novák"), QStringLiteral("Eva Veselá")})
            Users->Users().Add().SetName(name);
        // Index 1 is "Eva Veselá", the second account. The account dialogs below show the same
        // one.
        Users->Users().Items(1).SetPassword(QStringLiteral("heslo"));
        Users->Login(1);
        // The folder is set before loading, so the settings are read from the scratch folder and
        // not from another place.
        Setup.SetFolder(Folder.path());
        Setup.LoadSetup();
        Connection->Setup().Proxy.FromWindows = false;
    }

    // Declared first and so destroyed last: the directory is deleted after the objects that use it
    // are gone.
    QTemporaryDir Folder;
    PureRef<TUsersManager> Users = PureNew<TUsersManager>();
    TAppSetup Setup;
    PureRef<TInetConnection> Connection = PureNew<TInetConnection>();
};

TUserSamples& Samples()
{
    static TUserSamples samples;
    return samples;
}

} // namespace

QWidget* CreateLoginSample()
{
    return new TLoginDlg(*Samples().Users);
}

QWidget* CreateUserAccountSample()
{
    TUserList& users = Samples().Users->Users();
    return new TUserDlg(users.Items(1), users, TUserDlgMode::AccountSetup, 0);
}

QWidget* CreateUserCertificateSample()
{
    TUserList& users = Samples().Users->Users();
    return new TUserDlg(users.Items(1), users, TUserDlgMode::CertificateSetup, UserDlgValidCertificate);
}

QWidget* CreateProxyLoginSample()
{
    auto* dialog = new TProxyLoginDlg;
    dialog->SetValues(QStringLiteral("novak"), QString(), true);
    return dialog;
}

// The dialog gets the shared objects themselves, not copies made for this sample.
QWidget* CreateSetupSample(int node)
{
    auto* dialog = new TSetupDlg(*Samples().Users, Samples().Setup, *Samples().Connection);
    dialog->SelectPage(node);
    return dialog;
}

QWidget* CreateAboutSample()
{
    return new TAboutDlg;
}

QWidget* CreateReleaseNotesSample()
{
    // The file lies in the scratch folder and goes away with it. Opening it for writing empties
    // it, so repeated calls do not add to the text.
    const QString fileName = Samples().Folder.filePath(QStringLiteral("History.html"));
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral("<html><body><h2>Novinky ve verzi 6.11</h2><ul><li>Přihlášení uživatelů "
                                  "heslem.</li><li>Technické nastavení.</li></ul></body></html>")
                       .toUtf8());
    auto* dialog = new THistoryListDlg(fileName);
    dialog->setWindowTitle(QStringLiteral("Novinky"));
    return dialog;
}
