/*
 * Opens the real setup dialog over a fresh setup, user list and connection, and works its pages as
 * a user would. A test hands Run an action, which runs once the dialog is up and has to end with
 * OK or Cancel, because Run returns only when the dialog has closed. Answers to boxes and inner
 * dialogs are queued before the click or call that brings them up, since that call blocks until
 * they close. Afterwards the tests compare the objects and the settings file: OK carries the
 * pages' changes over, Cancel drops them.
 */
#include "channels/inet/TInetConnection.h"
#include "shell/dialogs/TCsszOfficeSetupFrame.h"
#include "shell/dialogs/TInetSetupFrame.h"
#include "shell/dialogs/TOpenSetupFrame.h"
#include "shell/dialogs/TSetupDlg.h"
#include "shell/dialogs/TUserDlg.h"
#include "shell/dialogs/TUsersSetupFrame.h"
#include "shell/setup/TAppSetup.h"
#include "shell/users/TUsersManager.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class SetupDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings file is written into this folder, so the folder is made first. The setup
        // gets its users and its folder before LoadSetup runs.
        ASSERT_TRUE(QDir().mkpath(FFolders.File(QStringLiteral("data"))));
        FSetup.SetUsers(FUsers.get());
        FSetup.SetFolder(FFolders.File(QStringLiteral("data")));
        FSetup.LoadSetup();
        FConnection = PureNew<TInetConnection>();
    }

    // Shows the dialog, runs the action on it and answers whether it closed
    // with OK.
    bool Run(std::function<void(TSetupDlg&)> action)
    {
        // Queued before the dialog opens, because the next call does not return until the dialog
        // has closed.
        WhenWindowShown<TSetupDlg>(std::move(action));
        return ShowSetupDialog(*FUsers, FSetup, *FConnection);
    }

    // Selects the row in the dialog's list, so the page being left gets its usual check first. In
    // these tests row 1 is the page for opening documents, row 2 the proxy page and row 3 the
    // accounts.
    template <class T>
    static T& Page(TSetupDlg& dialog, int node)
    {
        dialog.VirtualTree->setCurrentRow(node);
        auto* page = dynamic_cast<T*>(dialog.ShownPage());
        EXPECT_TRUE(page);
        return *page;
    }

    // Answers the next in-house message box with its only button and keeps
    // its text.
    static void AnswerBox(QString& text)
    {
        // The text is captured by reference, so the caller's string must live until the box has
        // been answered.
        WhenWindowShown<QMessageBox>([&text](QMessageBox& box) {
            text = box.text();
            box.accept();
        });
    }

    QString SettingsFile() const { return FFolders.File(QStringLiteral("data/DokalisSetup.xml")); }

    // Declared first and therefore destroyed last, after the objects that were given paths inside
    // it.
    const TPrivateUserFolders FFolders;
    PureRef<TUsersManager> FUsers = PureNew<TUsersManager>();
    TAppSetup FSetup;
    PureRef<TInetConnection> FConnection;
};

} // namespace

TEST_F(SetupDialogTest, OkAtOnceAppliesOnlyTheFirstPageAndWritesTheSettings)
{
    ASSERT_FALSE(QFileInfo::exists(SettingsFile()));
    int pages = 0;
    EXPECT_TRUE(Run([&pages](TSetupDlg& dialog) {
        // The count is 1 although the list has further rows, so a page is created only when it is
        // first selected, and OK has just this one to apply.
        pages = dialog.Pages().Count();
        EXPECT_TRUE(dynamic_cast<TCsszOfficeSetupFrame*>(dialog.ShownPage()));
        dialog.btnOK->click();
    }));
    EXPECT_EQ(pages, 1);
    const QByteArray settings = ReadFile(SettingsFile());
    EXPECT_TRUE(settings.contains("<Office Id=\"CSSZ\"")) << settings.toStdString();
}

TEST_F(SetupDialogTest, ProxyPageChecksBeforeLeavingAndApplies)
{
    // Both references point into the connection's own setup, so they show directly what the dialog
    // has applied.
    TProxySetup& proxy = FConnection->Setup().Proxy;
    TProxyProtocol& http = proxy.GetProtocol(TProxyProtocolKind::Http);
    // Act edits the page, and Refusal is the message expected on leaving it; an empty Refusal
    // means that OK must be accepted. Check runs after the dialog has closed. Ports 0 and 65536
    // lie just outside the range 1 to 65535, and "80 80" must not pass as 8080 or as 80.
    const struct
    {
        const char* Name;
        std::function<void(TInetSetupFrame&)> Act;
        QString Refusal;
        std::function<void()> Check;
    } cases[] = {
        {"an empty address is refused when leaving the page",
         [](TInetSetupFrame& page) {
             page.rbtnUserSetup->click();
             page.edtProxyHost->clear();
         },
         QStringLiteral("Nezadali jste adresu serveru proxy."), [] {}},
        {"an empty port", [](TInetSetupFrame& page) { page.edtProxyPort->clear(); },
         QStringLiteral("Nezadali jste port serveru proxy."), [] {}},
        {"a blank between digits", [](TInetSetupFrame& page) { page.edtProxyPort->setText(QStringLiteral("80 80")); },
         QStringLiteral("Port serveru proxy musí být číslo od 1 do 65535."), [] {}},
        {"port 0", [](TInetSetupFrame& page) { page.edtProxyPort->setText(QStringLiteral("0")); },
         QStringLiteral("Port serveru proxy musí být číslo od 1 do 65535."), [] {}},
        {"port 65536", [](TInetSetupFrame& page) { page.edtProxyPort->setText(QStringLiteral("65536")); },
         QStringLiteral("Port serveru proxy musí být číslo od 1 do 65535."), [] {}},
        {"port 8080", [](TInetSetupFrame& page) { page.edtProxyPort->setText(QStringLiteral("8080")); }, QString(),
         [&http] { EXPECT_EQ(http.Port, 8080); }},
        {"the desktop's settings keep the address and port",
         [](TInetSetupFrame& page) { page.rbtnWindowsSetup->click(); }, QString(),
         [&] {
             // Only the flag changes; the address and port entered by hand stay stored beside it.
             EXPECT_TRUE(proxy.FromWindows);
             EXPECT_EQ(http.Host, QStringLiteral("cache.example"));
             EXPECT_EQ(http.Port, 3128);
         }},
        {"unticking the authentication empties the credentials",
         [](TInetSetupFrame& page) { page.chboxProxyUseAuthorization->click(); }, QString(),
         [&http] {
             // The box starts ticked, since each case begins with authentication on, so a single
             // click clears it.
             EXPECT_FALSE(http.Authentication);
             EXPECT_TRUE(http.UserName.isEmpty());
             EXPECT_TRUE(http.Password.isEmpty());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case starts from the same values, because an accepted one changes the shared
        // setup: the port 8080 case, for instance, leaves 8080 where the next expects 3128.
        proxy.FromWindows = false;
        http.Used = true;
        http.Host = QStringLiteral("cache.example");
        http.Port = 3128;
        http.Authentication = true;
        http.UserName = QStringLiteral("jan");
        http.Password = QStringLiteral("tajne");
        // Connects first, so that the check after an accepted change can see the connection
        // dropped.
        FConnection->ConnectToInternet();
        QString refusal;
        int rowAfterRefusal = -1;
        const bool confirmed = Run([&](TSetupDlg& dialog) {
            c.Act(Page<TInetSetupFrame>(dialog, 2));
            if (c.Refusal.isEmpty()) {
                dialog.btnOK->click();
                return;
            }
            // The box opens inside setCurrentRow, so its answer must be waiting before the row
            // changes.
            AnswerBox(refusal);
            dialog.VirtualTree->setCurrentRow(3);
            // The refused change puts the list back on row 2. Cancel then closes the dialog even
            // though the page still holds the bad input.
            rowAfterRefusal = dialog.VirtualTree->currentRow();
            dialog.btnCancel->click();
        });
        EXPECT_EQ(confirmed, c.Refusal.isEmpty());
        EXPECT_EQ(refusal, c.Refusal);
        if (c.Refusal.isEmpty()) {
            EXPECT_FALSE(FConnection->IsConnected());
        } else {
            EXPECT_EQ(rowAfterRefusal, 2);
            // In the first case the address field was emptied, yet the setup keeps the old
            // address: a refusal applies nothing.
            EXPECT_EQ(http.Host, QStringLiteral("cache.example"));
        }
        c.Check();
    }
}

TEST_F(SetupDialogTest, ChangingTheDeleteSourceBoxAsksTheQuestionAgain)
{
    const QString key = QStringLiteral("DeleteSourceFile");
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change);
        // Stores a remembered No for the question. Clicking the box must remove it, which reads
        // back as mrNone, while OK without a change must keep it.
        MessageDialog().Answers().SetResult(key, mrNo);
        FSetup.OpenSetup().DeleteSourceFile = false;
        EXPECT_TRUE(Run([change](TSetupDlg& dialog) {
            TOpenSetupFrame& page = Page<TOpenSetupFrame>(dialog, 1);
            if (change)
                page.chboxDeleteSourceFile->click();
            dialog.btnOK->click();
        }));
        EXPECT_EQ(MessageDialog().Answers().GetResult(key), change ? mrNone : mrNo);
        EXPECT_EQ(FSetup.OpenSetup().DeleteSourceFile, change);
    }
    // The remembered answers belong to the shared message dialog and would otherwise carry over
    // into later tests.
    MessageDialog().Answers().Clear();
}

TEST_F(SetupDialogTest, FolderChoiceRepeatsUntilAnExistingFolderOrCancel)
{
    const QString existing = FFolders.File(QStringLiteral("documents"));
    ASSERT_TRUE(QDir().mkpath(existing));
    const struct
    {
        // Answers are the folders the replaced query returns in turn, an empty one standing for
        // cancel. In the first case the missing folder brings one warning and a second query,
        // whose existing folder ends up in the edit: two queries, one warning.
        QStringList Answers;
        QString Result;
        int Warnings;
    } cases[] = {
        {{FFolders.File(QStringLiteral("missing")), existing}, existing, 1},
        {{FFolders.File(QStringLiteral("missing")), QString()}, QStringLiteral("/before"), 1},
        {{QString()}, QStringLiteral("/before"), 0},
    };
    for (const auto& c : cases) {
        QStringList answers = c.Answers;
        int asked = 0;
        // The query is static and shared by all frames of this type, so it is reset at the end of
        // the test. It captures locals of this loop pass and is replaced in the next.
        TOpenSetupFrame::SetFolderQuery([&](QWidget*, const QString& title, const QString&) {
            EXPECT_EQ(title, QStringLiteral("Vyberte výchozí složku pro načítání dokumentů"));
            ++asked;
            return answers.takeFirst();
        });
        int warnings = 0;
        QString edit;
        Run([&](TSetupDlg& dialog) {
            TOpenSetupFrame& page = Page<TOpenSetupFrame>(dialog, 1);
            page.rbtnExplicitFolder->click();
            // A recognizable old value, which has to survive when the choice ends with cancel.
            page.edtExplicitFolder->setText(QStringLiteral("/before"));
            // One handler is queued for each expected warning, all before the browse click, which
            // returns only when the repeated asking is over.
            for (int i = 0; i < c.Warnings; ++i)
                WhenWindowShown<QMessageBox>([&warnings](QMessageBox& box) {
                    EXPECT_EQ(box.text(), QStringLiteral("Vybraná složka nelze použít jako výchozí složka pro "
                                                         "načítaní dokumentů."));
                    ++warnings;
                    box.accept();
                });
            page.btnBrowse->click();
            edit = page.edtExplicitFolder->text();
            dialog.btnCancel->click();
        });
        EXPECT_EQ(asked, c.Answers.size());
        EXPECT_EQ(warnings, c.Warnings);
        EXPECT_EQ(edit, c.Result);
    }
    TOpenSetupFrame::SetFolderQuery(nullptr);
}

namespace {

// Starts each test with three accounts: Jan and Eva with passwords, and Petr without one. Jan is
// logged in.
class UsersPageTest : public SetupDialogTest
{
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        FUsers->Users().Clear();
        for (const QString& account : {QStringLiteral("Jan:prvni"), QStringLiteral("Eva:druha"), QStringLiteral("Petr")}) {
            TUser& user = FUsers->Users().Add();
            // The part before the colon is the name and the part after it the password. "Petr" has
            // no colon, so its second section is empty and the account gets no password.
            user.SetName(account.section(u':', 0, 0));
            user.SetPassword(account.section(u':', 1));
        }
        FUsers->Login(0);
    }

    // Reads the manager's own list and not the page's working list, so it shows only what OK has
    // merged back.
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < FUsers->Users().Count(); ++i)
            names.append(FUsers->Users().Items(i).Name());
        return names;
    }

    // The page keeps the picture's number in the user role of the row's first column.
    static int Picture(TUsersSetupFrame& page, int row)
    {
        return page.VirtualTree->topLevelItem(row)->data(0, Qt::UserRole).toInt();
    }
};

// Answers the next account dialog by renaming the account.
void RenameInUserDialog(const QString& name)
{
    // Serves both adding and editing, which open the same dialog; it must be queued before AddUser
    // or EditUser is called.
    WhenWindowShown<TUserDlg>([name](TUserDlg& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("edtUserName"))->setText(name);
        dialog.Accept();
    });
}

// Types the password into the next password query; then runs next, which
// may wait for what the answer brings up.
void AnswerPasswordQuery(const QString& password, bool& asked, std::function<void()> next)
{
    WhenWindowShown<QDialog>([password, &asked, next](QDialog& query) {
        // EditUser goes on only after this handler has returned, so whatever next queues is ready
        // before the following window can appear. The asked flag is a reference and must outlive
        // the query.
        asked = true;
        query.findChild<QLineEdit*>()->setText(password);
        query.accept();
        next();
    });
}

} // namespace

TEST_F(UsersPageTest, CancelLeavesTheAccountsAsTheyWere)
{
    EXPECT_FALSE(Run([](TSetupDlg& dialog) {
        TUsersSetupFrame& page = Page<TUsersSetupFrame>(dialog, 3);
        RenameInUserDialog(QStringLiteral("Nový"));
        page.AddUser();
        page.VirtualTree->setCurrentItem(page.VirtualTree->topLevelItem(2));
        RenameInUserDialog(QStringLiteral("Pavel"));
        page.EditUser();
        WhenShown([](TMessageDialog& question) { question.done(mrYes); });
        page.DeleteUser();
        // Three accounts, one added and one deleted, make three again in the working list.
        EXPECT_EQ(page.WorkingList().Count(), 3);
        dialog.btnCancel->click();
    }));
    // The manager's list still has its old names, so the add, the rename and the delete touched
    // only the working list.
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Jan"), QStringLiteral("Eva"), QStringLiteral("Petr")}));
}

TEST_F(UsersPageTest, OkMergesTheWorkingListBack)
{
    EXPECT_TRUE(Run([](TSetupDlg& dialog) {
        TUsersSetupFrame& page = Page<TUsersSetupFrame>(dialog, 3);
        RenameInUserDialog(QStringLiteral("Nový"));
        page.AddUser();
        dialog.btnOK->click();
    }));
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Jan"), QStringLiteral("Eva"), QStringLiteral("Petr"),
                                    QStringLiteral("Nový")}));
    // The new account must reach the settings file as well as the list in memory.
    EXPECT_TRUE(ReadFile(SettingsFile()).contains("Name=\"Nový\""));
}

TEST_F(UsersPageTest, TheLoggedInAccountIsRedAndStays)
{
    EXPECT_FALSE(Run([](TSetupDlg& dialog) {
        TUsersSetupFrame& page = Page<TUsersSetupFrame>(dialog, 3);
        // The page opens with the logged-in account selected, so DeleteUser below acts on Jan
        // without a row being chosen.
        EXPECT_EQ(page.VirtualTree->currentItem(), page.VirtualTree->topLevelItem(0));
        EXPECT_EQ(Picture(page, 0), 1);
        EXPECT_EQ(Picture(page, 2), 0);
        QString information;
        // Deleting the logged-in account brings up a message in place of the yes or no question,
        // and the account stays in the list.
        WhenShown([&information](TMessageDialog& message) {
            information = message.Texts(TMessageDialogText::Message);
            message.done(mrOk);
        });
        page.DeleteUser();
        EXPECT_TRUE(information.contains(QStringLiteral("odsranit uživatelský účet <b>Jan</b>")))
            << information.toStdString();
        EXPECT_EQ(page.WorkingList().Count(), 3);
        dialog.btnCancel->click();
    }));
}

TEST_F(UsersPageTest, TheOnlyAccountWithoutPasswordShowsTheDot)
{
    // Deletes from the higher index down, so that index 0 still means Jan at the second call. Petr
    // is left at index 0 and is logged in again, as the earlier login was Jan's.
    FUsers->Users().Delete(1);
    FUsers->Users().Delete(0);
    FUsers->Login(0);
    // Automatic login is off, so it cannot be the reason for the picture checked below. That
    // picture is 3 and not 1, although this account is the logged-in one.
    EXPECT_FALSE(FUsers->Users().Items(0).AutoLogin());
    EXPECT_FALSE(Run([](TSetupDlg& dialog) {
        TUsersSetupFrame& page = Page<TUsersSetupFrame>(dialog, 3);
        EXPECT_EQ(Picture(page, 0), 3);
        dialog.btnCancel->click();
    }));
}

TEST_F(UsersPageTest, AnotherProtectedAccountAsksItsPasswordToEditNotToDelete)
{
    const struct
    {
        const char* Name;
        QString Password;
        QString Result;
    } cases[] = {
        {"right password", QStringLiteral("DRUHA"), QStringLiteral("Eva Veselá")},
        {"wrong password", QStringLiteral("spatne"), QStringLiteral("Eva")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QString name;
        Run([&](TSetupDlg& dialog) {
            TUsersSetupFrame& page = Page<TUsersSetupFrame>(dialog, 3);
            page.VirtualTree->setCurrentItem(page.VirtualTree->topLevelItem(1));
            bool asked = false;
            // An unchanged name means the password was refused. This decides which window to
            // expect next: the warning, or the account dialog that does the renaming.
            const bool refused = c.Result == QStringLiteral("Eva");
            AnswerPasswordQuery(c.Password, asked, [refused] {
                if (refused)
                    WhenShown([](TMessageDialog& warning) {
                        EXPECT_TRUE(
                            warning.Texts(TMessageDialogText::Message).contains(QStringLiteral("Špatné heslo")));
                        warning.done(mrOk);
                    });
                else
                    RenameInUserDialog(QStringLiteral("Eva Veselá"));
            });
            page.EditUser();
            EXPECT_TRUE(asked);
            // Read inside the action, because Cancel discards the working list; the second case
            // therefore finds Eva under her old name again.
            name = page.WorkingList().Items(1).Name();
            dialog.btnCancel->click();
        });
        EXPECT_EQ(name, c.Result);
    }
    EXPECT_TRUE(Run([](TSetupDlg& dialog) {
        TUsersSetupFrame& page = Page<TUsersSetupFrame>(dialog, 3);
        page.VirtualTree->setCurrentItem(page.VirtualTree->topLevelItem(1));
        // Only the yes or no question is answered here; no password query is prepared, because
        // deleting must not ask for one.
        WhenShown([](TMessageDialog& question) { question.done(mrYes); });
        page.DeleteUser();
        dialog.btnOK->click();
    }));
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Jan"), QStringLiteral("Petr")}));
}
