/*
 * Shows the login, user and proxy login dialogs as real windows and checks what they return and
 * what they write to the accounts. A handler for the dialog is registered first, then the blocking
 * Show or Execute call opens the window, and the handler types, clicks and closes it from inside
 * that call; the checks of the result follow. The two largest tests are tables of cases run by one
 * loop, which builds a new account manager from short strings for each case. Many controls are
 * found by object name and the expected messages are Czech interface texts, so changing either
 * breaks the tests.
 */
#include "shell/dialogs/TLoginDlg.h"
#include "shell/dialogs/TLoginFrame.h"
#include "shell/dialogs/TProxyLoginDlg.h"
#include "shell/dialogs/TUserDlg.h"
#include "shell/users/TUsersManager.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/store/TestAppPaths.h"
#include "tests/support/TestPki.h"
#include "tests/support/gui/WizardScript.h"
#include "tests/support/gui/WhenDialogShown.h"
#include "tests/support/gui/ClippedTexts.h"
#include "ui/theme/TAppVisage.h"
#include "ui/windows/TBaseForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Accounts by name; a name followed by ":" and a password has that password,
// one followed by "*" logs in automatically.
PureRef<TUsersManager> Accounts(const QStringList& accounts)
{
    const PureRef<TUsersManager> users = PureNew<TUsersManager>();
    // The loop variable is a copy because the automatic log-in mark is cut from it below.
    for (QString account : accounts) {
        TUser& user = users->Users().Add();
        // The mark has to be read and removed before the split, or it would end up in the name or
        // the password. "Jan*" gives the name "Jan", no password and automatic log-in.
        user.SetAutoLogin(account.endsWith(u'*'));
        if (user.AutoLogin())
            account.chop(1);
        user.SetName(account.section(u':', 0, 0));
        // Takes everything after the first colon, so "Jan:tajne" gives "tajne". Without a colon
        // the section is empty and the account has no password.
        user.SetPassword(account.section(u':', 1));
    }
    return users;
}

// Answers the next message dialog with OK and keeps its text.
void AnswerMessage(QString& text)
{
    // Only registers the handler and returns, so it must be called before the action that brings
    // up the message. The text is captured by reference and must still exist when the message
    // appears.
    WhenShown([&text](TMessageDialog& dialog) {
        text = dialog.Texts(TMessageDialogText::Message);
        dialog.done(mrOk);
    });
}

bool IsGreyedEdit(const QLineEdit* edit)
{
    // Being disabled is not enough: the edit's background must also equal the button colour that
    // the application palette gives to this kind of widget. Both colours come from the Active
    // group, so the check finds a colour set on the edit itself and not the usual look of the
    // disabled group.
    return !edit->isEnabled() &&
           edit->palette().color(QPalette::Active, QPalette::Base) ==
               QApplication::palette(edit).color(QPalette::Active, QPalette::Button);
}

// One row of the login test: the accounts to create, what is done in the shown dialog, and the
// outcome expected afterwards.
struct TLoginCase
{
    const char* Name;
    // Written in the notation that the Accounts function reads.
    QStringList Accounts;
    // Logged in and out before the dialog, so that it was the last.
    int LastLogged;
    // Has to leave the dialog closed, because the result is checked only after ShowLoginDialog
    // returns.
    std::function<void(TLoginDlg&)> Act;
    bool Result;
    // Index of the account logged in afterwards, or -1 when nobody is.
    int LoggedIndex;
};

} // namespace

TEST(LoginDialog, ChoosesTheAccountAndChecksItsPassword)
{
    // Returns a handler instead of logging in at once, so a row can use it directly as its Act or
    // call it in the middle of a longer one. The password is captured by value because the handler
    // runs after this call has ended.
    const auto login = [](const QString& password) {
        return [password](TLoginDlg& dialog) {
            dialog.Frame()->PasswordEdit()->setText(password);
            dialog.Login();
        };
    };
    const TLoginCase cases[] = {
        {"one account without a password", {QStringLiteral("Jan")}, -1,
         [](TLoginDlg& dialog) {
             // Jan has no password, so there is nothing to type and Login succeeds with the edit
             // left alone.
             EXPECT_TRUE(IsGreyedEdit(dialog.Frame()->PasswordEdit()));
             dialog.Login();
         },
         true, 0},
        {"the last logged-in account is preselected",
         {QStringLiteral("Jan:prvni"), QStringLiteral("Eva:druha")}, 1,
         [login](TLoginDlg& dialog) {
             EXPECT_EQ(dialog.Frame()->SelectedIndex(), 1);
             // A preselected last account leaves only the password to type, so the focus starts
             // there. In the next row there is no last account and the focus starts in the list of
             // users.
             EXPECT_EQ(dialog.focusWidget(), dialog.Frame()->PasswordEdit());
             EXPECT_TRUE(dialog.Frame()->PasswordEdit()->isEnabled());
             login(QStringLiteral("druha"))(dialog);
         },
         true, 1},
        {"without a last account the first is chosen in the list",
         {QStringLiteral("Jan:prvni"), QStringLiteral("Eva")}, -1,
         [login](TLoginDlg& dialog) {
             EXPECT_EQ(dialog.Frame()->SelectedIndex(), 0);
             EXPECT_EQ(dialog.focusWidget(), dialog.Frame()->UsersCombo());
             login(QStringLiteral("prvni"))(dialog);
         },
         true, 0},
        {"a wrong password warns and stays with the text selected", {QStringLiteral("Jan:tajne")}, -1,
         [login](TLoginDlg& dialog) {
             QString warning;
             // Registered before the wrong password is tried, since the warning comes up during
             // that Login call and has to be answered there.
             AnswerMessage(warning);
             login(QStringLiteral("spatne"))(dialog);
             EXPECT_TRUE(warning.contains(QStringLiteral("Špatné heslo"))) << warning.toStdString();
             EXPECT_TRUE(warning.contains(QStringLiteral("<b>Jan</b>"))) << warning.toStdString();
             // A refused password must not end the dialog. The rejected text stays selected so
             // that typing replaces it, and the second attempt with the right password closes the
             // window.
             EXPECT_TRUE(dialog.isVisible());
             EXPECT_EQ(dialog.Frame()->PasswordEdit()->selectedText(), QStringLiteral("spatne"));
             login(QStringLiteral("tajne"))(dialog);
         },
         true, 0},
        {"capitals match a password of small letters", {QStringLiteral("Jan:tajne")}, -1,
         login(QStringLiteral("TAJNE")), true, 0},
        {"changing the account empties the password",
         {QStringLiteral("Jan:prvni"), QStringLiteral("Eva:druha")}, 0,
         [login](TLoginDlg& dialog) {
             // Account 0 is preselected as the last one logged in, so moving to index 1 is a real
             // change and must drop the text typed for Jan.
             dialog.Frame()->PasswordEdit()->setText(QStringLiteral("prvni"));
             dialog.Frame()->UsersCombo()->setCurrentIndex(1);
             EXPECT_TRUE(dialog.Frame()->PasswordEdit()->text().isEmpty());
             login(QStringLiteral("druha"))(dialog);
         },
         true, 1},
        {"Konec logs nobody in", {QStringLiteral("Jan:tajne"), QStringLiteral("Eva")}, -1,
         [](TLoginDlg& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("btnExit"))->click(); }, false, -1},
    };
    for (const TLoginCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const PureRef<TUsersManager> users = Accounts(c.Accounts);
        if (c.LastLogged >= 0) {
            // Logging out again leaves nobody logged in but keeps the account remembered as the
            // last one, which is what the dialog preselects.
            users->Login(c.LastLogged);
            users->Logout();
        }
        // The handler must be in place before ShowLoginDialog, which does not return until the
        // dialog closes. Holding the case by reference is fine because the call ends within the
        // same pass of the loop.
        WhenWindowShown<TLoginDlg>([&c](TLoginDlg& dialog) {
            EXPECT_FALSE(dialog.BorderCloseEnabled());
            c.Act(dialog);
        });
        EXPECT_EQ(ShowLoginDialog(*users), c.Result);
        EXPECT_EQ(users->GetLoggedUserIndex(), c.LoggedIndex);
    }
}

namespace {

// One row of the user dialog test. A row with a Refusal expects the confirmation to be rejected
// and the dialog to stay open; a row without one expects it to close and return true.
struct TUserDlgCase
{
    const char* Name;
    QStringList Accounts;
    // The account edited; Accounts.size() for a new one.
    int Edited;
    TUserDlgMode Mode;
    // Zero, or UserDlgValidCertificate to refuse confirmation while no certificate is set.
    int Options;
    std::function<void(TUserDlg&)> Act;
    // The warning shown when the dialog is confirmed, and the control that
    // then has the focus; empty when it closes.
    QString Refusal;
    QString Focused;
    // Runs after the dialog has closed, in refused rows too, with the manager's list and the
    // edited account. A new account is not in that list.
    std::function<void(TUserList&, TUser&)> Check;
};

template <class T>
T* Child(QWidget& dialog, const char* name)
{
    // A missing control is reported by name here. EXPECT is used because the ASSERT macros return
    // without a value and cannot stand in a function that returns one.
    T* child = dialog.findChild<T*>(QLatin1StringView(name));
    EXPECT_TRUE(child) << name;
    return child;
}

void Type(TUserDlg& dialog, const char* edit, const QString& text)
{
    // QLineEdit::setText replaces the whole content and emits textChanged but not textEdited, so a
    // dialog reacting only to the latter would not notice it.
    Child<QLineEdit>(dialog, edit)->setText(text);
}

void Click(TUserDlg& dialog, const char* button)
{
    // QAbstractButton is the common base of push buttons, radio buttons and check boxes, so one
    // helper serves them all.
    Child<QAbstractButton>(dialog, button)->click();
}

} // namespace

// Goes through the pages of the user dialog under the program's own visage and expects no clipped
// text on any of them. The visage is global, so it is set before the dialog is built and reset at
// the end for the tests that follow.
TEST(UserDialog, EveryTextFitsInTheProgramFont)
{
    SetApplicationVisage(PureNew<TAppVisage>());
    TUserList users;
    TUser& user = users.Add();
    user.SetName(QStringLiteral("Jan"));
    {
        // The inner block destroys the dialog before the visage is taken away again.
        TUserDlg dialog(user, users, TUserDlgMode::AccountSetup, 0);
        dialog.show();
        auto* pages = dialog.findChild<QTabWidget*>(QStringLiteral("pageControl"));
        for (int page = 0; page < pages->count(); ++page) {
            // Each page is made current and pending events are processed first, so that its layout
            // is done before the texts are measured.
            pages->setCurrentIndex(page);
            QCoreApplication::processEvents();
            EXPECT_EQ(ClippedTexts(pages->currentWidget()), QStringList()) << pages->tabText(page).toStdString();
        }
    }
    SetApplicationVisage(nullptr);
}

// Runs each row through ShowUserDialog and checks the return value, the warning, the control left
// with the focus and the resulting account.
TEST(UserDialog, ChecksAndWritesTheAccount)
{
    const auto none = [](TUserDlg&) {};
    const auto nothingToCheck = [](TUserList&, TUser&) {};
    const TUserDlgCase cases[] = {
        {"an empty name", {QStringLiteral("Jan")}, 0, TUserDlgMode::AccountSetup, 0,
         [](TUserDlg& dialog) { Type(dialog, "edtUserName", QStringLiteral("   ")); },
         QStringLiteral("Hodnota musí být vyplněna."), QStringLiteral("edtUserName"), nothingToCheck},
        {"a name of another account in other letter case", {QStringLiteral("Jan"), QStringLiteral("Eva")}, 2,
         TUserDlgMode::AccountSetup, 0,
         [](TUserDlg& dialog) { Type(dialog, "edtUserName", QStringLiteral("EVA")); },
         QStringLiteral("<font color=\"#0000A4\">EVA</font> již existuje"), QStringLiteral("edtUserName"),
         nothingToCheck},
        {"a password of blanks", {QStringLiteral("Jan"), QStringLiteral("Eva")}, 1, TUserDlgMode::AccountSetup, 0,
         [](TUserDlg& dialog) {
             // Eva has no stored password. Three blanks count as an empty value and are refused
             // just like a missing password.
             Click(dialog, "rbtnUsePassword");
             Type(dialog, "edtUserPassword", QStringLiteral("   "));
         },
         QStringLiteral("Hodnota musí být vyplněna."), QStringLiteral("edtUserPassword"), nothingToCheck},
        {"a new account needs its password", {QStringLiteral("Jan")}, 1, TUserDlgMode::AccountSetup, 0,
         [](TUserDlg& dialog) {
             // Edited is 1 with one account in the list, so this is a new account. It has no
             // stored password to fall back on, and choosing a password without typing one is
             // refused.
             Type(dialog, "edtUserName", QStringLiteral("Eva"));
             Click(dialog, "rbtnUsePassword");
         },
         QStringLiteral("Hodnota musí být vyplněna."), QStringLiteral("edtUserPassword"), nothingToCheck},
        {"an empty edit keeps the stored password", {QStringLiteral("Jan:tajne"), QStringLiteral("Eva")}, 0,
         TUserDlgMode::AccountSetup, 0,
         [](TUserDlg& dialog) {
             // The dialog shows that a password exists by the radio button alone and leaves the
             // edit empty. Confirming with the empty edit must therefore mean "unchanged" and not
             // "remove".
             EXPECT_TRUE(Child<QRadioButton>(dialog, "rbtnUsePassword")->isChecked());
             EXPECT_TRUE(Child<QLineEdit>(dialog, "edtUserPassword")->text().isEmpty());
             Type(dialog, "edtUserName", QStringLiteral("Jan Novák"));
         },
         QString(), QString(),
         [](TUserList&, TUser& user) {
             EXPECT_EQ(user.Name(), QStringLiteral("Jan Novák"));
             EXPECT_TRUE(user.CheckPassword(QStringLiteral("tajne")));
         }},
        {"a typed password replaces the stored one", {QStringLiteral("Jan:tajne"), QStringLiteral("Eva")}, 0,
         TUserDlgMode::AccountSetup, 0,
         [](TUserDlg& dialog) { Type(dialog, "edtUserPassword", QStringLiteral(" nove ")); }, QString(), QString(),
         [](TUserList&, TUser& user) {
             // The text was typed as " nove " with blanks around it, so this also shows that they
             // are trimmed before the password is stored.
             EXPECT_TRUE(user.CheckPassword(QStringLiteral("nove")));
             EXPECT_FALSE(user.CheckPassword(QStringLiteral("tajne")));
         }},
        {"automatic log-in is cleared on the other accounts", {QStringLiteral("Jan*"), QStringLiteral("Eva")}, 1,
         TUserDlgMode::AccountSetup, 0,
         [](TUserDlg& dialog) {
             // Jan starts with the mark and Eva takes it over. At most one account may log in
             // automatically, so confirming Eva has to change Jan as well.
             EXPECT_TRUE(Child<QCheckBox>(dialog, "chboxAutoLogin")->isEnabled());
             Click(dialog, "chboxAutoLogin");
         },
         QString(), QString(),
         [](TUserList& users, TUser& user) {
             EXPECT_TRUE(user.AutoLogin());
             EXPECT_FALSE(users.Items(0).AutoLogin());
         }},
        {"the only account's box follows the password choice", {QStringLiteral("Jan")}, 0,
         TUserDlgMode::AccountSetup, 0,
         [](TUserDlg& dialog) {
             // With a single account the box is disabled and only mirrors the password choice:
             // checked without a password, unchecked with one. The steps end with it checked, yet
             // the account's AutoLogin must stay false, so the displayed state is not written.
             auto* box = Child<QCheckBox>(dialog, "chboxAutoLogin");
             EXPECT_FALSE(box->isEnabled());
             EXPECT_TRUE(box->isChecked());
             Click(dialog, "rbtnUsePassword");
             EXPECT_FALSE(box->isChecked());
             Click(dialog, "rbtnNoPassword");
             EXPECT_TRUE(box->isChecked());
         },
         QString(), QString(), [](TUserList&, TUser& user) { EXPECT_FALSE(user.AutoLogin()); }},
        {"mode 1 of the only account", {QStringLiteral("Jan")}, 0, TUserDlgMode::CertificateSetup, 0,
         [](TUserDlg& dialog) {
             auto* pages = Child<QTabWidget>(dialog, "pageControl");
             // The page still exists as a child of the dialog, which is why Child finds it, but it
             // is not among the tabs, so indexOf gives -1.
             EXPECT_EQ(pages->indexOf(Child<QWidget>(dialog, "tabUserSetup")), -1);
             EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Nastavení certifikátu"));
             EXPECT_EQ(dialog.focusWidget(), Child<QWidget>(dialog, "btnSetup"));
         },
         QString(), QString(), nothingToCheck},
        {"mode 1 among several accounts names the user", {QStringLiteral("Jan"), QStringLiteral("Eva")}, 1,
         TUserDlgMode::CertificateSetup, 0,
         [](TUserDlg& dialog) {
             // The name is added only when there are several accounts; the row above has one
             // account and expects the plain title.
             EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Nastavení certifikátu pro uživatele Eva"));
         },
         QString(), QString(), nothingToCheck},
        {"a valid certificate is required", {QStringLiteral("Jan")}, 0, TUserDlgMode::CertificateSetup,
         UserDlgValidCertificate, none, QStringLiteral("Certifikát není nastaven."), QStringLiteral("btnSetup"),
         nothingToCheck},
    };
    for (const TUserDlgCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const PureRef<TUsersManager> users = Accounts(c.Accounts);
        TUserList single;
        // An index past the end means a new account, created in a list of its own. With Jan and
        // Eva, Edited 2 equals the count, so the user comes from single and the manager's list
        // still has two accounts.
        TUser& user = c.Edited < users->Users().Count() ? users->Users().Items(c.Edited) : single.Add();
        QString refusal;
        QString focused;
        WhenWindowShown<TUserDlg>([&](TUserDlg& dialog) {
            c.Act(dialog);
            if (c.Refusal.isEmpty()) {
                dialog.Accept();
                return;
            }
            // Accept shows the warning before it returns, so the answer has to be registered
            // first.
            AnswerMessage(refusal);
            dialog.Accept();
            EXPECT_TRUE(dialog.isVisible());
            focused = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
            // The refused dialog is still open; cancelling closes it so that ShowUserDialog can
            // return false.
            Click(dialog, "btnCancel");
        });
        const bool result = ShowUserDialog(user, users->Users(), c.Mode, c.Options);
        EXPECT_EQ(result, c.Refusal.isEmpty());
        // In accepted rows both strings are empty, and any string contains an empty one, so this
        // says something only about refused rows. The focus check below does compare empty with
        // empty.
        EXPECT_TRUE(refusal.contains(c.Refusal)) << refusal.toStdString();
        EXPECT_EQ(focused, c.Focused);
        c.Check(users->Users(), user);
    }
}

// Runs the certificate wizard from the user dialog with a PKCS #12 file and checks that the
// certificate reaches the account.
TEST(UserDialog, SetsTheCertificateChosenFromAFile)
{
    const PureRef<TUsersManager> users = Accounts({QStringLiteral("Jan")});
    const TestAppPaths paths;
    TWizardScript wizard;
    // The steps are named by window class and listed in the order in which the windows appear.
    // They must be scripted before btnSetup is clicked, because that click starts the wizard.
    wizard.Then("TWelcomeInfoDlg", WizardSteps::Press("btnNext"))
        .Then("TSelectStoreTypeDlg", WizardSteps::Choose("rbFile"))
        .Then("QFileDialog", WizardSteps::OpenFile(TTestPki::Instance().User().Pkcs12File))
        .Then("TPrivateKeyPasswordDlg", WizardSteps::EnterPassword(TTestPki::Password()))
        .Then("TConfirmCertificateDlg", WizardSteps::Press("btnNext"))
        .Then("TInstallCertificateDlg", WizardSteps::Choose("rbNotInstall"));
    WhenWindowShown<TUserDlg>([](TUserDlg& dialog) {
        Click(dialog, "btnSetup");
        // Accept comes after the wizard has finished. With UserDlgValidCertificate it would be
        // refused if no certificate had been set, as the last row of the table above shows.
        dialog.Accept();
    });
    EXPECT_TRUE(ShowUserDialog(users->Users().Items(0), users->Users(), TUserDlgMode::CertificateSetup,
                               UserDlgValidCertificate));
    TStoredCertificate* certificate = users->Users().Items(0).SigningCertificate();
    EXPECT_TRUE(certificate->GetStatus().Ok) << certificate->GetStatus().Text.toStdString();
    // This is the name in the certificate's subject; the account itself is called just "Jan".
    EXPECT_EQ(certificate->GetSubjectName().GetCommonName(), QStringLiteral("Jan Novák"));
}

// Passes values in through the reference arguments, changes them in the dialog and expects the
// changes back after both OK and Cancel. Only the return value tells the caller which button was
// used.
TEST(ProxyLoginDialog, GivesTheTypedValuesBackWhicheverButtonClosesIt)
{
    for (const bool confirm : {true, false}) {
        QString userName = QStringLiteral("stary");
        QString password;
        bool save = true;
        WhenWindowShown<TProxyLoginDlg>([confirm](TProxyLoginDlg& dialog) {
            QString shownName;
            QString shownPassword;
            // Starts as false so that the true expected below can only have come from the dialog.
            bool shownSave = false;
            dialog.GetValues(shownName, shownPassword, shownSave);
            EXPECT_EQ(shownName, QStringLiteral("stary"));
            EXPECT_TRUE(shownSave);
            dialog.SetValues(QStringLiteral("novy"), QStringLiteral("heslo"), false);
            dialog.findChild<QPushButton*>(confirm ? QStringLiteral("btnOK") : QStringLiteral("btnCancel"))->click();
        });
        EXPECT_EQ(ExecuteProxyLogin(userName, password, save), confirm ? mrOk : mrCancel);
        EXPECT_EQ(userName, QStringLiteral("novy"));
        EXPECT_EQ(password, QStringLiteral("heslo"));
        EXPECT_FALSE(save);
    }
}
