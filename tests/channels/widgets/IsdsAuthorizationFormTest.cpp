/*
 * Drives the data box login dialog against a local test peer, both by calling it directly and by
 * running it modally. Entered credentials go to the peer, or first through a test proxy. A failure
 * leaves the dialog open with an emptied password and reports a message, which the fixture
 * collects in place of showing it. Settings, trusted roots, the message presenter and the proxy
 * services are shared by the process, so they are set before a login and reset afterwards.
 */
#include "channels/http/TrustedRoots.h"
#include "channels/inet/TInetConnection.h"
#include "channels/widgets/TIsdsAuthorizationForm.h"
#include "filing/offices/ProxyLoginDialog.h"
#include "foundation/object/EDisplaingException.h"
#include "tests/support/MachineSettingsOverride.h"
#include "tests/support/TestIsdsPeer.h"
#include "tests/support/TestPki.h"
#include "tests/support/TestProxyPeer.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

const TTestIsdsBox Box{QStringLiteral("f7kx9ab"), QStringLiteral("Nová a syn s.r.o."), QStringLiteral("12345678"),
                       QStringLiteral("nova01"), QStringLiteral("Heslo 7"), 31};

// Runs the action on the login dialog once it is up; a dialog that does not
// come up is a failure.
void WhenFormShown(std::function<void(TIsdsAuthorizationForm&)> action, int attempts = 200)
{
    // The timer fires inside the modal dialog's own event loop, so this must be called before the
    // dialog is run. The action is captured by value because the caller has returned by then. With
    // 200 attempts left at the start there are 201 polls 10 ms apart, about two seconds, before
    // the failure is reported.
    QTimer::singleShot(10, [action, attempts] {
        auto* form = qobject_cast<TIsdsAuthorizationForm*>(QApplication::activeModalWidget());
        if (!form || !form->isVisible()) {
            if (attempts > 0)
                WhenFormShown(action, attempts - 1);
            else
                ADD_FAILURE() << "the login dialog was not shown";
            return;
        }
        action(*form);
    });
}

class IsdsAuthorizationForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile);
        FPeer.AddBox(Box);
        // The callback holds this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        SetDisplayableExceptionPresenter(
            [this](const TDisplayableExceptionView& view) { Shown.append(view.Message); });
    }
    void TearDown() override
    {
        SetDisplayableExceptionPresenter({});
        SetTrustedRootsFile(QString());
    }

    static void Enter(TIsdsAuthorizationForm& form, const QString& userName, const QString& password)
    {
        form.findChild<QLineEdit*>(QStringLiteral("edtUserName"))->setText(userName);
        form.findChild<QLineEdit*>(QStringLiteral("edtPassword"))->setText(password);
    }
    static QString PasswordField(TIsdsAuthorizationForm& form)
    {
        return form.findChild<QLineEdit*>(QStringLiteral("edtPassword"))->text();
    }

    TTestIsdsPeer FPeer{TTestPki::Instance().TlsServer()};
    // Members are initialised in declaration order. FPeer must stay above this one, since its
    // address is read here.
    MachineSettingsOverride FSettings{{{QStringLiteral("Software/Orbo/Dokalis/Isds/ProductionUrl"), FPeer.BaseUrl()},
                                       {QStringLiteral("Software/Orbo/Dokalis/Isds/TestUrl"), FPeer.BaseUrl()},
                                       {QStringLiteral("Software/Orbo/Dokalis/Isds/Namespace"), TTestIsdsPeer::Namespace()},
                                       {QStringLiteral("Software/Orbo/Dokalis/Isds/PortalUrl"),
                                        QStringLiteral("https://portal.test/")}}};
    QStringList Shown;
};

} // namespace

TEST_F(IsdsAuthorizationForm, StartsWithTheUserNameAndAnswersTrimmedEntries)
{
    TIsdsAuthorizationForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Přihlášení do datové schránky"));
    EXPECT_EQ(form.size(), QSize(288, 176));
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("edtPassword"))->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(form.findChild<QPushButton*>(QStringLiteral("btnOK"))->isDefault());
    // Both fields are filled first, so the checks below prove that SetLogin replaces the user name
    // and empties the password, even though the login passed in carries one.
    Enter(form, QStringLiteral("x"), QStringLiteral("old"));
    form.SetLogin(TIsdsLogin::Create(Box.UserName, QStringLiteral("stare")).get());
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("edtUserName"))->text(), Box.UserName);
    EXPECT_TRUE(PasswordField(form).isEmpty());

    // Spaces, the tab and the control character are dropped at the ends only: " Heslo 7 \x01"
    // becomes "Heslo 7" and keeps its inner space.
    Enter(form, QStringLiteral("  nova01\t"), QStringLiteral(" Heslo 7 \x01"));
    EXPECT_TRUE(form.GetLogin()->Equals(TIsdsLogin::Create(Box.UserName, Box.Password).get()));
}

TEST_F(IsdsAuthorizationForm, WrongPasswordKeepsTheDialogOpenWithThePasswordEmptied)
{
    TIsdsAuthorizationForm form;
    Enter(form, Box.UserName, QStringLiteral("spatne"));
    form.Accept();
    // mrNone means the dialog has no result yet, so a modal run would go on and the user could try
    // again.
    EXPECT_EQ(form.ModalResult(), mrNone);
    EXPECT_TRUE(PasswordField(form).isEmpty());
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown.first().startsWith(QStringLiteral("<b>Přihlášení k datové schránce se nezdařilo.</b>")));
    // Qt returns null when no override cursor is set, so a busy cursor must not be left behind
    // after the failed login.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    Enter(form, Box.UserName, Box.Password);
    form.Accept();
    EXPECT_EQ(form.ModalResult(), mrOk);
    // Still the one message from the first attempt: a successful login reports nothing.
    EXPECT_EQ(Shown.size(), 1);
    // Each Accept costs one request, the refused one included.
    EXPECT_EQ(FPeer.Operations(), (QStringList{"GetOwnerInfoFromLogin", "GetOwnerInfoFromLogin"}));
}

TEST_F(IsdsAuthorizationForm, ShownModallyItAnswersTheConfirmedLoginOrNothing)
{
    WhenFormShown([](TIsdsAuthorizationForm& form) { form.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click(); });
    EXPECT_FALSE(ExecuteIsdsAuthorizationForm(TIsdsLogin::Create(Box.UserName, QString()).get()));
    // Cancel must end the dialog without contacting the peer.
    EXPECT_TRUE(FPeer.Operations().isEmpty());

    WhenFormShown([](TIsdsAuthorizationForm& form) {
        Enter(form, Box.UserName, Box.Password);
        form.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    // The login passed in has an empty password, so the one in the answer can only come from what
    // was typed into the dialog.
    const PureRef<YIsdsLogin> login = ExecuteIsdsAuthorizationForm(TIsdsLogin::Create(Box.UserName, QString()).get());
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->Equals(TIsdsLogin::Create(Box.UserName, Box.Password).get()));
}

TEST_F(IsdsAuthorizationForm, AProxyAsksThroughTheShellsProxyLoginDialog)
{
    const QString proxyUser = QStringLiteral("proxy-uživatel");
    const QString proxyPassword = QStringLiteral("Proxy-heslo-9");
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        // The fixture lives through both rounds, so messages of the first must not count in the
        // second.
        Shown.clear();
        TTestProxyPeer proxy(proxyUser, proxyPassword);
        const PureRef<TInetConnection> connection = PureNew<TInetConnection>();
        connection->Setup().Proxy.FromWindows = false;
        TProxyProtocol& http = connection->Setup().Proxy.GetProtocol(TProxyProtocolKind::Http);
        http.Used = true;
        http.Host = QStringLiteral("127.0.0.1");
        http.Port = proxy.Port();
        // The connection has to be in the service before Accept, which is what starts the login
        // through the proxy.
        InetConnectionService.Set(connection);
        QStringList asked;
        // The credentials are filled in even in the Cancel round, so the returned value alone
        // decides whether they are used.
        ProxyLoginDialogService.Set([&](QString& userName, QString& password, bool& remember) {
            asked << userName;
            userName = proxyUser;
            password = proxyPassword;
            remember = false;
            return accept;
        });

        // The peer keeps its operations across rounds, so only the growth is compared: from 0 to 1
        // after OK, and from 1 to 1 after Cancel, where the request never gets past the proxy.
        const qsizetype before = FPeer.Operations().size();
        TIsdsAuthorizationForm form;
        Enter(form, Box.UserName, Box.Password);
        form.Accept();

        // One entry means the proxy dialog was opened once in the round, with no second question
        // after Cancel.
        EXPECT_EQ(asked, QStringList{QString()});
        EXPECT_EQ(form.ModalResult(), accept ? mrOk : mrNone);
        // A cancelled proxy login ends like a wrong password: no result, an emptied password field
        // and one message.
        EXPECT_EQ(PasswordField(form).isEmpty(), !accept);
        EXPECT_EQ(FPeer.Operations().size() - before, accept ? 1 : 0);
        ASSERT_EQ(Shown.size(), accept ? 0 : 1);
        if (!accept) {
            EXPECT_TRUE(Shown.first().startsWith(QStringLiteral("<b>Přihlášení k proxy serveru se nezdařilo.</b>")))
                << Shown.first().toStdString();
        }
        // The callback refers to variables of this round, so it is removed before they go out of
        // scope.
        ProxyLoginDialogService.Set({});
        InetConnectionService.Set(nullptr);
    }
}
