/*
 * Drives the certificate wizard through its real windows and checks the pages, the recommendations
 * and what the target certificate holds at the end. Each test lists the expected windows in a
 * TWizardScript, with an action for each, and then runs the wizard, which blocks until the last
 * action closes it. The fixture supplies test certificate stores and program folders, and replaces
 * the main window and the notice dialog with recorders. Targets start either empty or with a known
 * certificate, so a wizard that was cancelled can be shown to have changed nothing.
 */
#include "channels/certificates/CertificateNotice.h"
#include "channels/widgets/certwizard/TCertFromStoreDlg.h"
#include "channels/widgets/certwizard/TCertificateWizard.h"
#include "channels/widgets/certwizard/TPrivateKeyPasswordDlg.h"
#include "filing/editor/FilingDialogs.h"
#include "store/widgets/MainWindow.h"
#include "tests/channels/CertificateNoticeTestKind.h"
#include "tests/channels/ChannelsTestSupport.h"
#include "tests/store/TestAppPaths.h"
#include "tests/store/TestStatistics.h"
#include "tests/support/LogCapture.h"
#include "tests/support/gui/WizardScript.h"
#include "ui/dialogs/TMessageDialog.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The names by which the scripts state which window they expect next.
const char* const Welcome = "TWelcomeInfoDlg";
const char* const StoreType = "TSelectStoreTypeDlg";
const char* const Picker = "TCertFromStoreDlg";
const char* const FileDialog = "QFileDialog";
const char* const Password = "TPrivateKeyPasswordDlg";
const char* const Confirm = "TConfirmCertificateDlg";
const char* const Install = "TInstallCertificateDlg";
const char* const Register = "TRegisterCertificateDlg";
const char* const Message = "TMessageDialog";

using namespace WizardSteps;

// Picks the row of the certificate with the serial number and goes on.
TWizardScript::TAction PickRow(const QString& serialNumber)
{
    // Relies on the tree showing the rows in the same order as Certificates(), since the index is
    // used for both. When no serial number matches, the selection stays as it was and Next is
    // clicked all the same.
    return [serialNumber](QWidget* window) {
        auto* page = static_cast<TCertFromStoreDlg*>(window);
        auto* list = Child<QTreeWidget>(window, "vtCerts");
        for (int i = 0; i < page->Certificates().GetCount(); ++i)
            if (page->Certificates().GetItem(i)->GetSerialNumber() == serialNumber)
                list->setCurrentItem(list->topLevelItem(i));
        Click(window, "btnNext");
    };
}

// Closes a message box and keeps its text. The list is written through the pointer while the
// wizard runs, so it must outlive the script.
TWizardScript::TAction Acknowledge(QStringList* messages)
{
    return [messages](QWidget* window) {
        auto* dialog = static_cast<TMessageDialog*>(window);
        messages->append(dialog->Texts(TMessageDialogText::Message));
        dialog->done(mrOk);
    };
}

QString RadioText(QWidget* window, const char* name)
{
    return Child<QRadioButton>(window, name)->text();
}

bool Checked(QWidget* window, const char* name)
{
    return Child<QRadioButton>(window, name)->isChecked();
}

// The default password suits the PKCS#12 files. Callers pass an empty one for files that hold only
// a certificate.
PureRef<TStoredCertificate> FromFile(const QString& fileName, TCertificatePurpose purpose,
                                     const QString& password = TTestPki::Password())
{
    PureRef<TStoredCertificate> certificate = PureNew<TStoredCertificate>(purpose);
    certificate->LoadFromFile(fileName, password);
    return certificate;
}

// Issues a certificate for a person chosen by the test. Its validity starts today, which makes it
// the later one when compared with the user's certificate.
const TTestIdentity& Person(const QString& name, const QString& commonName)
{
    TTestCertificateSpec spec;
    spec.Subject = {{QStringLiteral("C"), QStringLiteral("CZ")}, {QStringLiteral("CN"), commonName}};
    spec.ValidFromDays = 0;
    return TTestPki::Instance().Issue(name, spec);
}

// The main window as far as the wizard uses it: it records the filings
// inserted into the work in progress.
class TRecordingMainWindow : public TPureObject, public virtual YMainWindow
{
    PURE_CLASS(TRecordingMainWindow, TPureObject, YMainWindow, YActivityDisplay)
public:
    void StartActivity(const QString&) override {}
    void ProcessActivityMessages(YPureObject*) override {}
    void StopActivity() override {}
    void ReloadSummary(YDbaseTransaction*) override {}
    void HighlightSummaryItems(TSubmissionStorage, YImmutableSubjectList*) override {}
    void HighlightSubject(YImmutableSubject*) override {}
    bool InsertNewSubmission(YPvsSubmission* submission, int statisticsEvent) override
    {
        // Takes a reference to the submission, so its kind can still be examined after the wizard
        // has finished.
        Inserted.append({PureRef<YPvsSubmission>(submission), statisticsEvent});
        return true;
    }

    QList<std::pair<PureRef<YPvsSubmission>, int>> Inserted;
};

class CertificateWizard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MainWindowService.Set(FMainWindow);
        // Stands in for the notice window. It records the serial numbers and flags it was opened
        // with and answers at once, so no window needs a script step.
        SubmissionDialogService.Set([this](YPvsSubmission* submission, std::uint8_t flags) {
            Opened.append({NoticeAttribute(submission, QStringLiteral("old")),
                           NoticeAttribute(submission, QStringLiteral("new")), QString::number(flags)});
            // Read at the moment of the call, so a test can change the answer between two runs of
            // the wizard.
            return FWindowResult;
        });
    }
    void TearDown() override
    {
        // The dialog service holds a lambda bound to this fixture, so it must be emptied before
        // the fixture is destroyed.
        SubmissionDialogService.Set({});
        MainWindowService.Set(nullptr);
    }

    // The user's certificate of the test PKI in the personal store.
    void PutUserIntoStore()
    {
        // Two files for one certificate, alone and with its key. The picker must show them as a
        // single row.
        FStores.Put(QStringLiteral("MY"), TTestPki::Instance().User().CertificateFile);
        FStores.Put(QStringLiteral("MY"), TTestPki::Instance().User().Pkcs12File);
    }

    TTestCertificateStores FStores;
    TestAppPaths FPaths;
    TTestNoticeKinds FKinds;
    TTestStatistics FStatistics;
    PureRef<TRecordingMainWindow> FMainWindow = PureNew<TRecordingMainWindow>();
    // By default the notice is kept, so tests that don't care about the answer get the successful
    // course.
    int FWindowResult = SubmissionDialogKeep;
    // Old and new serial number and the flags of each notice opened.
    QList<QStringList> Opened;
    QStringList Messages;
};

} // namespace

TEST_F(CertificateWizard, CancelOnAnyPageLeavesTheCertificateAlone)
{
    PutUserIntoStore();
    // nexts is how many pages are passed before the named one is cancelled. With 3 the script goes
    // through the welcome page, the store type and the picker, and cancels on the confirmation.
    const struct
    {
        const char* page;
        int nexts;
    } cases[] = {{Welcome, 0}, {StoreType, 1}, {Picker, 2}, {Confirm, 3}};
    for (const auto& c : cases) {
        // The target starts with a certificate from a file, so a change of store type or location
        // after cancelling would be visible.
        const PureRef<TStoredCertificate> target =
            FromFile(TTestPki::Instance().Expired().Pkcs12File, TCertificatePurpose::Signature);
        {
            TWizardScript script;
            const char* pages[] = {Welcome, StoreType, Picker, Confirm};
            // The picker is at index 2 and needs a selected row before it lets the user go on; the
            // other pages are passed by a plain click.
            for (int i = 0; i < c.nexts; ++i)
                script.Then(pages[i], i == 2 ? PickRow(QStringLiteral("00C3A1B2D4E5F60718")) : Press("btnNext"));
            script.Then(c.page, Press("btnCancel"));
            EXPECT_EQ(RunCertificateWizard(target.get(), cwoAll), mrCancel) << c.page;
        }
        EXPECT_EQ(target->StoreType(), TStoreType::File) << c.page;
        EXPECT_EQ(target->Location(), TTestPki::Instance().Expired().Pkcs12File) << c.page;
    }
}

// Presses the key where the page has put the focus.
TWizardScript::TAction Key(Qt::Key key)
{
    return [key](QWidget* window) {
        QWidget* focused = window->focusWidget();
        // Sends the key to the focused widget as a keyboard would, so a page that focuses the
        // wrong control fails here. Without any focus the window itself gets it.
        QTest::keyClick(focused ? focused : window, key);
    };
}

TEST_F(CertificateWizard, EnterGoesOnAndEscapeCancelsOnEveryPage)
{
    PutUserIntoStore();
    const char* pages[] = {Welcome, StoreType, Picker, Confirm};
    // Each round cancels one page later than the one before, and the pages in front of it have to
    // be passed first.
    for (int escapeAt = 0; escapeAt < 4; ++escapeAt) {
        SCOPED_TRACE(pages[escapeAt]);
        const PureRef<TStoredCertificate> target =
            FromFile(TTestPki::Instance().Expired().Pkcs12File, TCertificatePurpose::Signature);
        {
            TWizardScript script;
            for (int i = 0; i < escapeAt; ++i)
                script.Then(pages[i], i == 2 ? PickRow(QStringLiteral("00C3A1B2D4E5F60718")) : Key(Qt::Key_Return));
            script.Then(pages[escapeAt], Key(Qt::Key_Escape));
            EXPECT_EQ(RunCertificateWizard(target.get(), cwoAll), mrCancel);
        }
        EXPECT_EQ(target->Location(), TTestPki::Instance().Expired().Pkcs12File);
    }
}

TEST_F(CertificateWizard, EveryPageOpensWhereTheLastOneWasLeft)
{
    const PureRef<TStoredCertificate> target = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    QList<QPoint> centres;
    // Gives a step that notes the window's centre and then clicks. The list is captured by
    // reference and the button's name by value, because the step runs long after this call has
    // returned.
    const auto noteAndPress = [&centres](const char* button) {
        return [&centres, button](QWidget* window) {
            centres << window->geometry().center();
            Click(window, button);
        };
    };
    TWizardScript script;
    script
        .Then(Welcome,
              [&](QWidget* window) {
                  // The user drags the first page aside.
                  window->setGeometry(window->geometry().translated(40, 60));
                  noteAndPress("btnNext")(window);
              })
        .Then(StoreType, noteAndPress("btnBack"))
        .Then(Welcome, noteAndPress("btnNext"))
        .Then(StoreType, noteAndPress("btnBack"))
        .Then(Welcome, noteAndPress("btnCancel"));
    EXPECT_EQ(RunCertificateWizard(target.get(), cwoAll), mrCancel);
    // One entry for each of the five steps: the welcome page three times and the store type twice.
    ASSERT_EQ(centres.size(), 5);
    // Centres are compared instead of corners, which allows pages of different sizes.
    for (const QPoint& centre : centres)
        EXPECT_EQ(centre, centres.first());
}

TEST_F(CertificateWizard, ThePasswordDialogTakesEnterAndEscape)
{
    // The same text is typed in both rounds, so only the key decides. Enter must return it, and
    // Escape must leave the caller's string empty.
    for (const auto& [key, result] : {std::pair{Qt::Key_Return, mrOk}, std::pair{Qt::Key_Escape, mrCancel}}) {
        TWizardScript script;
        script.Then(Password, [key](QWidget* window) {
            Child<QLineEdit>(window, "edtPassword")->setText(QStringLiteral("heslo"));
            Key(key)(window);
        });
        QString password;
        EXPECT_EQ(AskCertificatePassword(password), result == mrOk);
        EXPECT_EQ(password, result == mrOk ? QStringLiteral("heslo") : QString());
    }
}

TEST_F(CertificateWizard, BackLeadsFromThePickerToTheStoreTypeAndTheWelcomePage)
{
    const PureRef<TStoredCertificate> target = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    TWizardScript script;
    script.Then(Welcome,
                [](QWidget* window) {
                    // The welcome page is the first one, so there is nothing to go back to.
                    EXPECT_FALSE(Child<QPushButton>(window, "btnBack")->isEnabled());
                    Click(window, "btnNext");
                })
        .Then(StoreType, Press("btnNext"))
        .Then(Picker, Press("btnBack"))
        .Then(StoreType, Press("btnBack"))
        .Then(Welcome, Press("btnCancel"));
    EXPECT_EQ(RunCertificateWizard(target.get(), cwoAll), mrCancel);
    // Walking through the pages without finishing must leave an empty target empty.
    EXPECT_TRUE(target->IsEmpty());
}

TEST_F(CertificateWizard, AStoreCertificateWithoutOffersFinishesOnTheConfirmationPage)
{
    PutUserIntoStore();
    const PureRef<TStoredCertificate> target = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    {
        TWizardScript script;
        script.Then(Welcome, Press("btnNext"))
            .Then(StoreType, Press("btnNext"))
            .Then(Picker, PickRow(QStringLiteral("00C3A1B2D4E5F60718")))
            .Then(Confirm, [](QWidget* window) {
                // With the options 0 neither installing nor registering is offered, so the
                // confirmation is the last page and its button has to say that it finishes.
                EXPECT_EQ(Child<QPushButton>(window, "btnNext")->text(), QStringLiteral("&Dokončit"));
                EXPECT_TRUE(Child<QLabel>(window, "lblInstruction")
                                ->text()
                                .contains(QStringLiteral("jako podpisový certifikát zvolte tlačítko Dokončit.")));
                Click(window, "btnNext");
            });
        EXPECT_EQ(RunCertificateWizard(target.get(), 0), mrOk);
    }
    // The target refers to the certificate by store and serial number and does not keep a file of
    // its own.
    EXPECT_EQ(target->StoreType(), TStoreType::System);
    EXPECT_EQ(target->Location(), QStringLiteral("MY"));
    EXPECT_EQ(target->GetSerialNumber(), QStringLiteral("00C3A1B2D4E5F60718"));
    EXPECT_TRUE(target->IsAvailable());
}

TEST_F(CertificateWizard, ThePickerWantsARowWithAKeyForSigning)
{
    PutUserIntoStore();
    FStores.Put(QStringLiteral("MY"), TTestPki::Instance().NoKey().CertificateFile);
    const QString noKey =
        FromFile(TTestPki::Instance().NoKey().CertificateFile, TCertificatePurpose::Signature, QString())
            ->GetSerialNumber();
    const PureRef<TStoredCertificate> target = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    TWizardScript script;
    script.Then(Welcome, Press("btnNext"))
        .Then(StoreType, Press("btnNext"))
        .Then(Picker,
              [noKey](QWidget* window) {
                  // Three files were put into the store but two rows are expected, because the
                  // user's two files are the same certificate.
                  EXPECT_EQ(Child<QTreeWidget>(window, "vtCerts")->topLevelItemCount(), 2);
                  // The first click has no row selected and the second has one without a key. Each
                  // brings up a message, handled by the Message steps below while this action is
                  // still running.
                  Click(window, "btnNext");
                  PickRow(noKey)(window);
                  // After both refusals the page must still be open, so that the user can choose
                  // another row.
                  EXPECT_TRUE(window->isVisible());
                  Click(window, "btnCancel");
              })
        .Then(Message, Acknowledge(&Messages))
        .Then(Message, Acknowledge(&Messages));
    EXPECT_EQ(RunCertificateWizard(target.get(), 0), mrCancel);
    // The order matters: the missing selection is reported first, then the missing key.
    EXPECT_EQ(Messages, QStringList({QStringLiteral("<b>Není vybrán certifikát.</b><br>Musíte vybrat certifikát který "
                                                    "chcete nastavit jako podpisový."),
                                     QStringLiteral("<b>Vybraný certifikát nemá soukromý klíč.</b><br>Certifikát bez "
                                                    "soukromého klíče nelze použít jako podpisový certifikát.")}));
    EXPECT_TRUE(target->IsEmpty());
}

TEST_F(CertificateWizard, TheEncryptionPickerListsTheAddressBookAndTakesCertificatesWithoutKey)
{
    PutUserIntoStore();
    // Put into the address book while the user's own certificate lies in the personal store, which
    // lets the test tell which of the two the picker reads.
    FStores.Put(QStringLiteral("ADDRESSBOOK"), TTestPki::Instance().AuthorityEncryption().CertificateFile);
    const QString serial =
        FromFile(TTestPki::Instance().AuthorityEncryption().CertificateFile, TCertificatePurpose::Encryption, QString())
            ->GetSerialNumber();
    const PureRef<TStoredCertificate> target = PureNew<TStoredCertificate>(TCertificatePurpose::Encryption);
    {
        TWizardScript script;
        script.Then(Welcome, Press("btnNext"))
            .Then(StoreType, Press("btnNext"))
            .Then(Picker,
                  [serial](QWidget* window) {
                      EXPECT_EQ(Child<QLabel>(window, "lblStore")->text(),
                                QStringLiteral("Certifikáty ostatních uživatelů"));
                      // Only the address book's certificate is listed. Two rows would mean that
                      // the personal store was read as well.
                      EXPECT_EQ(Child<QTreeWidget>(window, "vtCerts")->topLevelItemCount(), 1);
                      PickRow(serial)(window);
                  })
            .Then(Confirm, Press("btnNext"));
        // All offers are allowed, yet the script ends with the confirmation: a certificate picked
        // from a store for encryption gets neither the install nor the register page.
        EXPECT_EQ(RunCertificateWizard(target.get(), cwoAll), mrOk);
    }
    EXPECT_EQ(target->Location(), QStringLiteral("ADDRESSBOOK"));
    EXPECT_EQ(target->GetSerialNumber(), serial);
}

TEST_F(CertificateWizard, SwitchingTheStoreTypeForgetsTheCandidate)
{
    PutUserIntoStore();
    const PureRef<TStoredCertificate> target = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    TWizardScript script;
    script.Then(Welcome, Press("btnNext"))
        .Then(StoreType, Press("btnNext"))
        .Then(Picker, PickRow(QStringLiteral("00C3A1B2D4E5F60718")))
        .Then(Confirm, Press("btnBack"))
        .Then(Picker,
              [](QWidget* window) {
                  // Coming back from the confirmation, the picker must find the candidate's row
                  // again.
                  EXPECT_EQ(Child<QTreeWidget>(window, "vtCerts")->currentIndex().row(), 0)
                      << "the candidate's row is selected again";
                  Click(window, "btnBack");
              })
        .Then(StoreType, Choose("rbFile"))
        .Then(FileDialog,
              [](QWidget* window) { static_cast<QFileDialog*>(window)->reject(); })
        .Then(StoreType, Choose("rbSystem"))
        .Then(Picker, [](QWidget* window) {
            // Choosing a file in between dropped the candidate, even though the file dialog was
            // cancelled. The picker must then open without a selection.
            EXPECT_EQ(Child<QTreeWidget>(window, "vtCerts")->currentItem(), nullptr)
                << "no candidate is left to select";
            Click(window, "btnCancel");
        });
    EXPECT_EQ(RunCertificateWizard(target.get(), cwoAll), mrCancel);
}

TEST_F(CertificateWizard, AFileAsksForItsPasswordAndWarnsFromTheSecondWrongOne)
{
    // Started before the wizard and at the Debug level, so that the detailed lines are searched
    // for passwords as well.
    const TLogCapture log(AppLog(), TPureLogLevel::Debug);
    const PureRef<TStoredCertificate> target = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    const QString file = TTestPki::Instance().User().Pkcs12File;
    {
        TWizardScript script;
        script.Then(Welcome, Press("btnNext"))
            .Then(StoreType, Choose("rbFile"))
            .Then(FileDialog, OpenFile(file))
            .Then(Password, EnterPassword(QStringLiteral("spatne-heslo")))
            .Then(Message, Acknowledge(&Messages))
            .Then(Password, EnterPassword(TTestPki::Password()))
            .Then(Confirm, Press("btnNext"));
        EXPECT_EQ(RunCertificateWizard(target.get(), 0), mrOk);
    }
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().startsWith(QStringLiteral("<b>Zadané heslo není správné.</b>")));
    EXPECT_EQ(target->StoreType(), TStoreType::File);
    EXPECT_EQ(target->Location(), file);
    EXPECT_EQ(target->GetSerialNumber(), QStringLiteral("00C3A1B2D4E5F60718"));
    // Looks for both passwords, since a mistyped one may be nearly the right one and must not be
    // logged either.
    for (const QString& line : log.Lines()) {
        EXPECT_FALSE(line.contains(TTestPki::Password())) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("spatne-heslo"))) << line.toStdString();
    }
}

TEST_F(CertificateWizard, TheCarriedEncryptionCertificateIsBestLeftUninstalled)
{
    // The file lies in the program's own certificate folder, and that is what the recommendation
    // on the install page depends on here.
    const QString carried = FPaths.GetCertificatesFolder() + QStringLiteral("CsszEncrypt.cer");
    ASSERT_TRUE(QFile::copy(TTestPki::Instance().AuthorityEncryption().CertificateFile, carried));
    const PureRef<TStoredCertificate> target = PureNew<TStoredCertificate>(TCertificatePurpose::Encryption);
    {
        TWizardScript script;
        script.Then(Welcome, Press("btnNext"))
            .Then(StoreType, Choose("rbFile"))
            .Then(FileDialog,
                  [carried, folder = FPaths.GetCertificatesFolder()](QWidget* window) {
                      // absolutePath gives no slash at the end while the folder has one, so it is
                      // added for the comparison.
                      EXPECT_EQ(static_cast<QFileDialog*>(window)->directory().absolutePath() + u'/', folder)
                          << "encryption certificates are looked for among the program's";
                      OpenFile(carried)(window);
                  })
            .Then(Confirm, Press("btnNext"))
            .Then(Install, [](QWidget* window) {
                // The recommended choice is preselected and marked in its text. For the user's own
                // file in the next test it is the other one.
                EXPECT_TRUE(Checked(window, "rbNotInstall"));
                EXPECT_EQ(RadioText(window, "rbNotInstall"),
                          QStringLiteral("Neinstalovat certifikát do uložiště  (doporučeno)"));
                EXPECT_EQ(RadioText(window, "rbInstall"), QStringLiteral("Instalovat certifikát do uložiště"));
                EXPECT_EQ(Child<QPushButton>(window, "btnNext")->text(), QStringLiteral("&Dokončit"));
                Click(window, "btnNext");
            });
        EXPECT_EQ(RunCertificateWizard(target.get(), cwoAll), mrOk);
    }
    EXPECT_EQ(target->StoreType(), TStoreType::File);
    // Without installing, the target keeps pointing to the file, and the address book must stay
    // empty.
    EXPECT_EQ(target->Location(), carried);
    EXPECT_TRUE(TCertificateFolderStore(QStringLiteral("ADDRESSBOOK")).Certificates().empty());
}

TEST_F(CertificateWizard, AnotherCertificateRestartsTheRecommendations)
{
    const PureRef<TStoredCertificate> target =
        FromFile(TTestPki::Instance().User().Pkcs12File, TCertificatePurpose::Signature);
    // The same name as the user's but without accents and in capitals. The wizard must still take
    // it for the same person, while "Jana Nováková" counts as somebody else.
    const QString renewed = Person(QStringLiteral("renewed"), QStringLiteral("JAN NOVAK")).Pkcs12File;
    const QString other = Person(QStringLiteral("another"), QStringLiteral("Jana Nováková")).Pkcs12File;
    const QString otherSerial = FromFile(other, TCertificatePurpose::Signature)->GetSerialNumber();
    {
        TWizardScript script;
        script.Then(Welcome, Press("btnNext"))
            .Then(StoreType, Choose("rbFile"))
            .Then(FileDialog, OpenFile(renewed))
            .Then(Password, EnterPassword(TTestPki::Password()))
            .Then(Confirm, Press("btnNext"))
            .Then(Install,
                  [](QWidget* window) {
                      EXPECT_TRUE(Checked(window, "rbInstall")) << "a file of the user's is best installed";
                      EXPECT_TRUE(RadioText(window, "rbInstall").endsWith(QStringLiteral("  (doporučeno)")));
                      // Goes against the recommendation on purpose, so that a kept answer can be
                      // told from a recomputed one further on.
                      Choose("rbNotInstall")(window);
                  })
            .Then(Register,
                  [](QWidget* window) {
                      // The target already holds the user's certificate, and the new one starts
                      // later and belongs to the same person, so registering the renewal is
                      // recommended.
                      EXPECT_TRUE(Checked(window, "rbRegister")) << "the same person's later certificate";
                      EXPECT_EQ(RadioText(window, "rbRegister"),
                                QStringLiteral("Registrovat obnovený certifikát pro podání ČSSZ (doporučeno)"));
                      Choose("rbNotRegister", "btnBack")(window);
                  })
            .Then(Install,
                  [](QWidget* window) {
                      // The certificate has not changed yet, so the user's own answer must win
                      // over the recommendation.
                      EXPECT_TRUE(Checked(window, "rbNotInstall")) << "the answer is kept while going back";
                      Click(window, "btnBack");
                  })
            .Then(Confirm, Press("btnBack"))
            .Then(FileDialog, OpenFile(other))
            .Then(Password, EnterPassword(TTestPki::Password()))
            .Then(Confirm, Press("btnNext"))
            .Then(Install,
                  [](QWidget* window) {
                      // With another file chosen, the earlier "do not install" must be forgotten.
                      EXPECT_TRUE(Checked(window, "rbInstall")) << "another certificate starts from the recommendation";
                      Click(window, "btnNext");
                  })
            .Then(Register, [](QWidget* window) {
                EXPECT_TRUE(Checked(window, "rbNotRegister")) << "another person's certificate is no renewal";
                EXPECT_TRUE(RadioText(window, "rbNotRegister").endsWith(QStringLiteral(" (doporučeno)")));
                // Without registering, no notice follows, so this page is the last one and the
                // button says so.
                EXPECT_EQ(Child<QPushButton>(window, "btnNext")->text(), QStringLiteral("&Dokončit"));
                Click(window, "btnNext");
            });
        EXPECT_EQ(RunCertificateWizard(target.get(), cwoAll), mrOk);
    }
    // Installing moves the certificate into the store, so the target points to the personal store
    // and no longer to the file.
    EXPECT_EQ(target->StoreType(), TStoreType::System) << "installed into the store";
    EXPECT_EQ(target->Location(), QStringLiteral("MY"));
    EXPECT_EQ(target->GetSerialNumber(), otherSerial);
    // Nothing was registered, so the notice window must not have been opened.
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(CertificateWizard, RegisteringOpensTheNoticeAndFilesIt)
{
    const QString renewed = Person(QStringLiteral("renewed"), QStringLiteral("JAN NOVAK")).Pkcs12File;
    const QString renewedSerial = FromFile(renewed, TCertificatePurpose::Signature)->GetSerialNumber();
    // The answer of the notice window decides the whole wizard: a kept notice ends it with mrOk, a
    // cancelled one with mrCancel.
    const struct
    {
        int windowResult;
        TModalResult wizardResult;
    } cases[] = {{SubmissionDialogKeep, mrOk}, {mrCancel, mrCancel}};
    for (const auto& c : cases) {
        FWindowResult = c.windowResult;
        // Both rounds share one fixture, so the records of the first would otherwise be counted in
        // the second.
        Opened.clear();
        FMainWindow->Inserted.clear();
        const PureRef<TStoredCertificate> target =
            FromFile(TTestPki::Instance().User().Pkcs12File, TCertificatePurpose::Signature);
        {
            TWizardScript script;
            script.Then(Welcome, Press("btnNext"))
                .Then(StoreType, Choose("rbFile"))
                .Then(FileDialog, OpenFile(renewed))
                .Then(Password, EnterPassword(TTestPki::Password()))
                .Then(Confirm, Press("btnNext"))
                .Then(Install, Choose("rbNotInstall"))
                .Then(Register, [](QWidget* window) {
                    // Registering is preselected and the notice is still to come, so the button
                    // offers to go on and not to finish.
                    EXPECT_EQ(Child<QPushButton>(window, "btnNext")->text(), QStringLiteral("&Další >"));
                    Click(window, "btnNext");
                });
            EXPECT_EQ(RunCertificateWizard(target.get(), cwoAll), c.wizardResult) << c.windowResult;
        }
        ASSERT_EQ(Opened.size(), 1) << c.windowResult;
        // The old serial number comes from the certificate the target held before, and the new one
        // from the chosen file. The flags were recorded as text, so they are compared as text.
        EXPECT_EQ(Opened.first(),
                  QStringList({QStringLiteral("00C3A1B2D4E5F60718"), renewedSerial, QStringLiteral("17")}));
        // The target takes the new certificate only together with a filed notice. After a
        // cancelled one nothing is inserted and the old serial number stays, although all pages
        // were passed.
        if (c.wizardResult == mrOk) {
            ASSERT_EQ(FMainWindow->Inserted.size(), 1);
            EXPECT_EQ(FMainWindow->Inserted.first().second, StatisticsEvent::NewFormFiled);
            EXPECT_EQ(FMainWindow->Inserted.first().first->GetKind()->GetIdentifier(), CertificateNoticeKindId);
            EXPECT_EQ(target->GetSerialNumber(), renewedSerial);
        } else {
            EXPECT_TRUE(FMainWindow->Inserted.isEmpty());
            EXPECT_EQ(target->GetSerialNumber(), QStringLiteral("00C3A1B2D4E5F60718"));
        }
    }
}
