/*
 * Checks the user manager without any window: automatic log-in, log-in and log-out events,
 * password storage, reading and writing the settings XML, merging of user lists and the order of
 * event handlers. Most tests fill a new manager through AddAccounts or from parsed XML, act on it,
 * and then look at the accounts or at the XML that Saved produces. Passwords are tested from
 * outside only, through CheckPassword and the stored text.
 */
#include "foundation/data/ScramblingKeys.h"
#include "foundation/data/VexCryptoUtils.h"
#include "foundation/object/Pure.h"
#include "foundation/xml/MsXml.h"
#include "shell/users/TUsersManager.h"

#include <gtest/gtest.h>

namespace {

struct TAccount
{
    // The constructor lets the tables write an account as a short braced list: a name alone gives
    // an open account without the automatic log-in mark.
    TAccount(QString name, QString password = QString(), bool autoLogin = false)
        : Name(std::move(name)), Password(std::move(password)), AutoLogin(autoLogin)
    {
    }

    QString Name;
    QString Password;
    bool AutoLogin;
};

void AddAccounts(TUsersManager& users, const std::vector<TAccount>& accounts)
{
    for (const TAccount& account : accounts) {
        TUser& user = users.Users().Add();
        user.SetName(account.Name);
        user.SetPassword(account.Password);
        user.SetAutoLogin(account.AutoLogin);
    }
}

TXmlDocument Parse(const QString& xml)
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    // A parse error fails the test and prints the XML, which points to a mistake in the test data
    // and not in the manager.
    EXPECT_TRUE(document.LoadXml(xml)) << xml.toStdString();
    return document;
}

// Saves the manager into a new settings root.
TXmlDocument Saved(TUsersManager& users)
{
    TXmlDocument document = Parse(QStringLiteral("<DokalisSetup/>"));
    // The manager writes its part below the root element it is given, so the document needs a root
    // before the call.
    users.SaveToXml(document.DocumentElement());
    return document;
}

// Records log-ins and log-outs together with the user who is logged in at that moment, which shows
// whether an event fires before or after the change. The manager holds methods bound to this
// object and they are not removed, so nobody may log in or out once the recorder is gone.
class TEventRecorder
{
public:
    explicit TEventRecorder(TUsersManager& users) : FUsers(users)
    {
        users.LoginEvents().Add(TMethodOf<void(YPureObject*)>(this, &TEventRecorder::LoggedIn));
        users.LogoutEvents().Add(TMethodOf<void(YPureObject*)>(this, &TEventRecorder::LoggingOut));
    }

    QStringList Events;

private:
    void LoggedIn(YPureObject*) { Events.append(QStringLiteral("in ") + FUsers.GetLoggedUser()->Name()); }
    // Reads the name through the manager, which works only because log-out handlers run while the
    // old user is still set.
    void LoggingOut(YPureObject*) { Events.append(QStringLiteral("out ") + FUsers.GetLoggedUser()->Name()); }

    TUsersManager& FUsers;
};

// A marked account is logged in even if it has a password. Without a mark only a single account
// with no password qualifies; two open accounts leave the choice to the user.
TEST(UsersManagerTest, AutoLoginTakesTheMarkedOrTheOnlyOpenAccount)
{
    const struct
    {
        const char* name;
        std::vector<TAccount> accounts;
        QString loggedIn;
    } cases[] = {
        {"one without password", {{QStringLiteral("A")}}, QStringLiteral("A")},
        {"one with password", {{QStringLiteral("A"), QStringLiteral("x")}}, QString()},
        {"marked one with password", {{QStringLiteral("A"), QStringLiteral("x"), true}}, QStringLiteral("A")},
        {"two, second marked", {{QStringLiteral("A")}, {QStringLiteral("B"), QStringLiteral("x"), true}},
         QStringLiteral("B")},
        {"two, none marked", {{QStringLiteral("A")}, {QStringLiteral("B")}}, QString()},
        {"none", {}, QString()},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const PureRef<TUsersManager> users = PureNew<TUsersManager>();
        AddAccounts(*users, item.accounts);
        // The return value and the manager's state must agree: false also means that nobody is
        // logged in.
        EXPECT_EQ(users->AutoLogin(), !item.loggedIn.isEmpty());
        EXPECT_EQ(users->IsLoggedIn(), !item.loggedIn.isEmpty());
        if (!item.loggedIn.isEmpty()) {
            EXPECT_EQ(users->GetLoggedUser()->Name(), item.loggedIn);
        }
    }
}

TEST(UsersManagerTest, LogOutHandlersSeeTheOldUserAndLogInHandlersTheNew)
{
    const PureRef<TUsersManager> users = PureNew<TUsersManager>();
    AddAccounts(*users, {{QStringLiteral("A")}, {QStringLiteral("B")}});
    TEventRecorder recorder(*users);
    users->Login(0);
    // Logging in the same user again raises no event. Switching to B in the next line first logs
    // out A, so four calls give exactly four events.
    users->Login(0);
    users->Login(1);
    users->Logout();
    EXPECT_EQ(recorder.Events,
              (QStringList{QStringLiteral("in A"), QStringLiteral("out A"), QStringLiteral("in B"),
                           QStringLiteral("out B")}));
    // The last user is remembered beyond the log-out, while the logged user itself becomes null.
    EXPECT_EQ(users->LastLoggedUserGuid(), users->Users().Items(1).Guid());
    EXPECT_EQ(users->GetLastLoggedUserIndex(), 1);
    EXPECT_FALSE(users->GetLoggedUser());
}

TEST(UsersManagerTest, PasswordsAreCheckedIgnoringCaseAndStoredAsSaltedHashes)
{
    const PureRef<TUsersManager> users = PureNew<TUsersManager>();
    AddAccounts(*users, {{QStringLiteral("A"), QStringLiteral("tajnéHeslo")}, {QStringLiteral("B")}});
    const TUser& user = users->Users().Items(0);
    // Case is ignored for accented letters too, so É matches é. The accent itself counts, and
    // "tajneheslo" is refused.
    EXPECT_TRUE(user.CheckPassword(QStringLiteral("TAJNÉHESLO")));
    EXPECT_FALSE(user.CheckPassword(QStringLiteral("tajneheslo")));
    EXPECT_FALSE(user.CheckPassword(QString()));
    // An account without a password accepts the empty one and nothing else.
    EXPECT_TRUE(users->Users().Items(1).CheckPassword(QString()));
    EXPECT_FALSE(users->Users().Items(1).CheckPassword(QStringLiteral("x")));

    const TXmlDocument saved = Saved(*users);
    const QList<TXmlNode> passwords = saved.AsNode().SelectNodes(QStringLiteral("//User/Password"));
    ASSERT_EQ(passwords.size(), 2);
    EXPECT_EQ(passwords[0].GetAttribute(QStringLiteral("EncryptionMethod")), QStringLiteral("PBKDF2"));
    EXPECT_TRUE(passwords[0].Text().startsWith(QStringLiteral("SHA256$")));
    // Searches for the part of the password before its first accented letter, in any case, so
    // neither the typed form nor a case-folded one may appear anywhere in the XML.
    EXPECT_FALSE(saved.Xml().contains(QStringLiteral("tajn"), Qt::CaseInsensitive));
    EXPECT_TRUE(passwords[1].Text().isEmpty());

    // The same password gets another salt in another account.
    TUser other;
    other.SetPassword(QStringLiteral("tajnéHeslo"));
    TXmlDocument otherSaved = Parse(QStringLiteral("<Users/>"));
    other.SaveToXml(otherSaved.DocumentElement());
    // Equal passwords give different stored texts, so accounts sharing a password cannot be
    // recognised from the settings.
    EXPECT_NE(XmlGetText(otherSaved.DocumentElement(), QStringLiteral("User/Password")), passwords[0].Text());

    const PureRef<TUsersManager> loaded = PureNew<TUsersManager>();
    loaded->LoadFromXml(saved.DocumentElement());
    // Capitals differ from those typed at first, so the case rule must survive saving and loading.
    // The account without a password must also come back without one.
    EXPECT_TRUE(loaded->Users().Items(0).CheckPassword(QStringLiteral("TajnéHeslo")));
    EXPECT_FALSE(loaded->Users().Items(1).HasPassword());
}

// Loads an account whose password is stored with the "Simple" method and saves it again. The
// password must still be accepted after loading, and the next save must replace it with a hash.
TEST(UsersManagerTest, PasswordsOfEarlierSettingsReadAndAreHashedAtTheNextSave)
{
    // Has to be the key that loading uses for the "Simple" method, or the password check below
    // would fail.
    const QByteArray key = AnsiEncode(QStringLiteral("918qmř&žv7xa#b4"));
    const QString scrambled =
        QString::fromLatin1(SimpleEncrypt(key, AnsiEncode(QStringLiteral("Žluťoučký")), stfHex));
    // The account also carries an AutoLogin value with blanks and capitals, a line feed in the
    // description and two extra elements, Sending and Own, each with its own rule at load or save.
    const TXmlDocument settings = Parse(
        QStringLiteral("<DokalisSetup><UsersSetup LastLoggedUserGuid=\"\"><Users>"
                       "<User Name=\"A\" Guid=\"{A}\" AutoLogin=\" YES \"><Password EncryptionMethod=\"Simple\">%1"
                       "</Password><Description>one\ntwo</Description><Sending a=\"1\"/><Own x=\"y\"><In/></Own>"
                       "</User></Users></UsersSetup></DokalisSetup>")
            .arg(scrambled));
    const PureRef<TUsersManager> users = PureNew<TUsersManager>();
    users->LoadFromXml(settings.DocumentElement());
    const TUser& user = users->Users().Items(0);
    EXPECT_TRUE(user.AutoLogin());
    EXPECT_TRUE(user.CheckPassword(QStringLiteral("žluťoučký")));
    // A single line feed in the XML is read as a carriage return and line feed.
    EXPECT_EQ(user.Description(), QStringLiteral("one\r\ntwo"));

    const TXmlDocument saved = Saved(*users);
    const TXmlNode element = saved.AsNode().SelectSingleNode(QStringLiteral("//User"));
    EXPECT_EQ(XmlGetText(element, QStringLiteral("Password/@EncryptionMethod")), QStringLiteral("PBKDF2"));
    EXPECT_NE(XmlGetText(element, QStringLiteral("Password")), scrambled);
    // Sending is dropped on saving, while the unknown element Own is kept with its attribute and
    // its child.
    EXPECT_FALSE(element.SelectSingleNode(QStringLiteral("Sending")));
    EXPECT_EQ(XmlGetText(element, QStringLiteral("Own/@x")), QStringLiteral("y"));
    EXPECT_TRUE(element.SelectSingleNode(QStringLiteral("Own/In")));
    // The loose " YES " accepted on loading is written back in its plain form.
    EXPECT_EQ(XmlGetText(element, QStringLiteral("@AutoLogin")), QStringLiteral("yes"));
}

// Bad account data must throw on load and not be replaced by a default. The password XYZ has no
// EncryptionMethod and is still expected to be hexadecimal; the PBKDF2 one has the right prefix
// but not a complete hash.
TEST(UsersManagerTest, UnreadableAccountsFailTheLoad)
{
    const struct
    {
        const char* name;
        QString user;
    } cases[] = {
        {"AutoLogin neither yes nor no", QStringLiteral("<User Name=\"A\" Guid=\"{A}\" AutoLogin=\"1\"/>")},
        {"password not hexadecimal",
         QStringLiteral("<User Name=\"A\" Guid=\"{A}\" AutoLogin=\"no\"><Password>XYZ</Password></User>")},
        {"malformed hash", QStringLiteral("<User Name=\"A\" Guid=\"{A}\" AutoLogin=\"no\"><Password "
                                          "EncryptionMethod=\"PBKDF2\">SHA256$1$x</Password></User>")},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const TXmlDocument settings =
            Parse(QStringLiteral("<DokalisSetup><UsersSetup><Users>%1</Users></UsersSetup></DokalisSetup>").arg(item.user));
        const PureRef<TUsersManager> users = PureNew<TUsersManager>();
        EXPECT_ANY_THROW(users->LoadFromXml(settings.DocumentElement()));
    }
}

TEST(UsersManagerTest, SettingsWithoutAccountsGiveTheDefaultAccount)
{
    // Covers settings with no UsersSetup at all and with one that has no accounts but names a last
    // user. That GUID belongs to no account, so it must be empty after loading.
    for (const QString& xml : {QStringLiteral("<DokalisSetup/>"),
                               QStringLiteral("<DokalisSetup><UsersSetup LastLoggedUserGuid=\"{X}\"/></DokalisSetup>")}) {
        SCOPED_TRACE(xml.toStdString());
        const PureRef<TUsersManager> users = PureNew<TUsersManager>();
        users->LoadFromXml(Parse(xml).DocumentElement());
        ASSERT_EQ(users->Users().Count(), 1);
        EXPECT_EQ(users->Users().Items(0).Name(), QStringLiteral("Výchozí uživatel"));
        EXPECT_TRUE(users->LastLoggedUserGuid().isEmpty());
        // The default account is the only one and has no password, so it logs in by itself.
        EXPECT_TRUE(users->AutoLogin());
    }
}

// Merge makes the target match the source: accounts absent from the source are deleted, matching
// ones are updated in place and new ones are appended.
TEST(UserListTest, MergeDeletesRenamesAndAddsKeepingTheObjects)
{
    TUserList target;
    target.Add().SetName(QStringLiteral("Stays"));
    target.Add().SetName(QStringLiteral("Goes"));
    target.Add().SetName(QStringLiteral("Renamed"));
    TUserList source;
    source.Add().Assign(target.Items(0));
    // Assign also carries over the account's identity. That is how the entry is still matched
    // after its name is changed in the next line.
    source.Add().Assign(target.Items(2));
    source.Items(1).SetName(QStringLiteral("New name"));
    source.Add().SetName(QStringLiteral("Added"));
    // Pointers to accounts that remain must stay valid. "Goes" is deleted, so this account moves
    // from index 2 to 1 but must be the same object.
    const TUser* renamed = &target.Items(2);

    target.Merge(source);
    ASSERT_EQ(target.Count(), 3);
    EXPECT_EQ(target.Items(0).Name(), QStringLiteral("Stays"));
    EXPECT_EQ(target.Items(1).Name(), QStringLiteral("New name"));
    EXPECT_EQ(&target.Items(1), renamed);
    EXPECT_EQ(target.Items(2).Name(), QStringLiteral("Added"));
    EXPECT_EQ(target.Items(2).Guid(), source.Items(2).Guid());
    // Names are found in any letter case, but a GUID must match exactly, so its lower-case form is
    // not found.
    EXPECT_EQ(target.IndexOfName(QStringLiteral("ADDED")), 2);
    EXPECT_EQ(target.IndexOfGuid(source.Items(2).Guid().toLower()), -1);
}

// Appends its name to a list shared by several recorders, so the list shows the order of calls
// across them.
class TCallRecorder
{
public:
    explicit TCallRecorder(QStringList& calls, QString name) : FCalls(calls), FName(std::move(name)) {}
    void Called(YPureObject*) { FCalls.append(FName); }

private:
    QStringList& FCalls;
    QString FName;
};

TEST(NotifyEventListTest, HandlersRunInOrderAndRemoveTakesTheFirstEqualEntry)
{
    QStringList calls;
    TCallRecorder first(calls, QStringLiteral("first"));
    TCallRecorder second(calls, QStringLiteral("second"));
    TNotifyEventList list;
    // One method value is added twice below, which makes two equal entries in the list; duplicates
    // are kept and each is called.
    const TMethodOf<void(YPureObject*)> firstMethod(&first, &TCallRecorder::Called);
    list.Add(firstMethod);
    list.Add(TMethodOf<void(YPureObject*)>(&second, &TCallRecorder::Called));
    list.Add(firstMethod);
    list.Notify(nullptr);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("first")}));
    calls.clear();
    // Removes only the first of the two equal entries. The order left is second, first; removing
    // the last one would have left first, second.
    list.Remove(firstMethod);
    EXPECT_EQ(list.Count(), 2);
    list.Notify(nullptr);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("second"), QStringLiteral("first")}));
}

} // namespace
