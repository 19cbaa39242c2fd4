/*
 * Drives the report preview window and its presenter through buttons, menu items and save
 * commands, and checks what the user sees and what reaches the manager, the main window, the
 * statistics and the disk. The fixture builds a source and a set of seams from its own fields,
 * makes a presenter of them and opens a form on it; tests change those fields to steer the next
 * window. Actions may finish after the click has returned, so tests wait with ServeUntil before
 * they judge the outcome. One group replaces the online check with a double, another runs the real
 * check against a local peer. The remaining tests cover the save dialog and the window placement
 * on their own.
 */
#include "channels/Endpoints.h"
#include "channels/http/TrustedRoots.h"
#include "foundation/data/TPureData.h"
#include "jmhz/JehlaOperationError.h"
#include "jmhz/JehlaShellDialogs.h"
#include "jmhz/JehlaSubmissionReport.h"
#include "jmhz/JehlaWorker.h"
#include "jmhz/widgets/JehlaPreviewForm.h"
#include "tests/jmhz/JehlaServeUntil.h"
#include "tests/jmhz/widgets/JehlaPreviewDoubles.h"
#include "tests/store/ModelFixture.h"
#include "tests/store/TestStatistics.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/JehlaReportGenerator.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestJehlaValidationPeer.h"
#include "tests/support/TestPki.h"
#include "ui/controls/TArtButton.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A protocol without findings: the list getters return new empty lists and not null, so the window
// can walk them without a special case.
class TEmptyValidationProtocol : public TPureObject, public virtual YJehlaValidationProtocol
{
    PURE_CLASS(TEmptyValidationProtocol, TPureObject, YJehlaValidationProtocol)
public:
    PureRef<YJehlaProcessingErrorList> GetErrors() override { return PureNew<TJehlaProcessingErrorList>(); }
    PureRef<YJehlaComponentReportList> GetComponentReports() override { return PureNew<TJehlaComponentReportList>(); }
    QString GetXmlText() override { return QString(); }
};

// Numbers the bodies from 0, so a saved file can be traced back to its shipment: a count of 2
// gives bodies 0 and 1, which the window captions 1/2 and 2/2.
PureRef<YJehlaShipmentReportList> ProtocolShipments(int count)
{
    const PureRef<TJehlaShipmentReportList> list = PureNew<TJehlaShipmentReportList>();
    for (int i = 0; i < count; ++i) {
        const PureRef<YJehlaShipmentProtocol> protocol = TJehlaShipmentProtocol::CreateFromData(
            DataOfByteArray(QByteArrayLiteral("<GovTalkMessage><Body>") + QByteArray::number(i) +
                            QByteArrayLiteral("</Body></GovTalkMessage>"))
                .get());
        list->Add(PureNew<TJehlaShipmentReport>(i, count, PureRef<YJehlaHandlingReport>(), protocol, NullInteger).get());
    }
    return list;
}

// A finished query that carries a processing status but no handling report, which is enough to
// make the processing protocol available.
PureRef<YJehlaQueryReport> QueryWithStatus()
{
    return PureNew<TJehlaQueryReport>(
        TJehlaQueryState::Done, PureRef<YJehlaHandlingReport>(),
        TJehlaProcessingStatus::CreateFromData(QByteArrayLiteral("<DZMHOdpoved><Stav>1</Stav></DZMHOdpoved>")),
        NullInteger);
}

// Hidden pages remain in the page control, so they are filtered by isTabVisible; the captions come
// out in tab order, which lets tests compare order as well as presence.
QStringList VisibleTabs(TJehlaPreviewForm* form)
{
    QStringList tabs;
    for (int i = 0; i < form->PageControl()->count(); ++i)
        if (form->PageControl()->isTabVisible(i))
            tabs << form->PageControl()->tabText(i);
    return tabs;
}

// "caption" of a shown button, "caption (disabled)", or "-" for a hidden one.
QString ButtonText(QPushButton* button)
{
    // isHidden tells whether the button itself was hidden. isVisible would be false for every
    // button of a form that was never shown, and many tests do not show it.
    if (button->isHidden())
        return QStringLiteral("-");
    return button->isEnabled() ? button->text() : button->text() + QStringLiteral(" (disabled)");
}

// Writes each entry as one string, so a whole menu compares in one step: "--" for a separator, a
// tick mark in front of checkable items and a suffix for disabled ones, as in "[ ] Zobrazit
// protokoly (disabled)".
QStringList MenuItems(QMenu* menu)
{
    QStringList items;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            items << QStringLiteral("--");
            continue;
        }
        QString item = action->text();
        if (action->isCheckable())
            item = (action->isChecked() ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + item;
        if (!action->isEnabled())
            item += QStringLiteral(" (disabled)");
        items << item;
    }
    return items;
}

// Looks for the bare caption, without the marks that MenuItems adds. It returns null when the
// entry is absent, and callers trigger the result directly, so the menu must have been built with
// the wanted entry first.
QAction* MenuItem(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Holds the doubles and the knobs that a test turns. Source, Seams and Presenter read these
// fields, so a field generally has to be set before the presenter is made.
class JehlaPreviewTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        RegisterJehlaStoredClasses();
        TJehlaCreator creator;
        // Errors are collected in a list and not displayed; a modal dialog would halt the test,
        // and the list lets it check title, text and details.
        creator.ShowOperationError = [this](YPureObject* error) {
            Errors << PureRef<YJehlaOperationError>(error->As<YJehlaOperationError>());
        };
        JehlaCreatorService.Set(std::move(creator));
        // The report is written to disk and read back, because the source hands over both the file
        // name and the parsed document and the two must agree.
        WriteJehlaReport(FFolder.File(QStringLiteral("report.xml")), FReport);
        FDocument = TJehlaDocument::CreateFromFile(FFolder.File(QStringLiteral("report.xml")));
    }

    void TearDown() override
    {
        // The window is let go first, while the services it may still reach are registered.
        FForm = nullptr;
        // These services are process-wide and some tests install callbacks that capture their own
        // local variables by reference; left in place, such a callback would refer to variables
        // that no longer exist.
        MainWindowService.Set(nullptr);
        ApplicationStatisticsService.Set(nullptr);
        JehlaAskDeleteSourceFileService.Set({});
        JehlaCreatorService.Set({});
        ModelTest::TearDown();
    }

    TJehlaPreviewSource Source(TJehlaManagerMode mode, const PureRef<YJehlaHeader>& header = nullptr)
    {
        TJehlaPreviewSource source;
        source.Mode = mode;
        source.Manager = FManager;
        // A function and not a value: it reads FSubmission at the moment of the call, so it
        // follows a later change of the field.
        source.Submission = [this] { return FSubmission; };
        source.FileName = FFolder.File(QStringLiteral("report.xml"));
        source.Document = FDocument;
        source.Header = header;
        return source;
    }

    TJehlaPreviewSeams Seams()
    {
        TJehlaPreviewSeams seams;
        // Hands out the double held by the fixture, so the test can set the state of the very
        // check that the window watches.
        seams.NewValidation = [this] { return PureRef<YJehlaValidation>(FValidation); };
        // Takes the place of the save dialog: it notes the suggested name and answers with
        // FSaveFileName, where an empty answer plays the cancelled dialog.
        seams.AskSaveFileName = [this](const QString& defaultName) {
            DefaultNames << defaultName;
            return FSaveFileName;
        };
        return seams;
    }

    PureRef<TJehlaPreviewPresenter> Presenter(TJehlaManagerMode mode, const PureRef<YJehlaHeader>& header = nullptr)
    {
        return PureNew<TJehlaPreviewPresenter>(Source(mode, header), Seams());
    }

    // Opens a form on the presenter and keeps it in FForm, dropping the form held there before.
    // The returned pointer is borrowed: use it until the next Open or until FForm is cleared.
    TJehlaPreviewForm* Open(const PureRef<YJehlaPreviewPresenter>& presenter)
    {
        // The form is owned by its references and has no parent widget, so clearing FForm is how a
        // test makes the window go away.
        FForm = PureNew<TJehlaPreviewForm>(ReferenceCountedOwner());
        FForm->SetPresenter(presenter);
        return FForm.get();
    }

    // Makes a header for period 3/2025 with a saved company. With stored false the header itself
    // exists in memory alone, which is how the window tells a report to be queued from one to be
    // sent.
    PureRef<YJehlaHeader> Header(bool stored, TJehlaSubmissionState state = TJehlaSubmissionState::ReadyToSubmit)
    {
        const PureRef<YJehlaHeader> header = TJehlaHeader::CreateNew(
            QStringLiteral("TJehlaManager"), TJehlaSeason::Create(3, 2025).get(), TJehlaFormType::Regular);
        // The state is set before the save, so that the stored row and the object agree.
        header->SetSubmissionState(state);
        header->SetSubject(SavedSubject(QStringLiteral("Vzorová firma")).get());
        if (stored) {
            const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
            header->Save(transaction.get());
            transaction->Commit();
        }
        return header;
    }

    // A submission with a receipt, its shipment protocols and a processing
    // status when asked for.
    void GiveSubmission(int protocols, bool status)
    {
        const PureRef<TTestJehlaSubmission> submission = PureNew<TTestJehlaSubmission>();
        TJehlaSubmissionReportFields fields;
        fields.State = TJehlaSituationState::PollingForStatus;
        fields.Headline = QStringLiteral("Podání bylo doručeno");
        submission->Report = PureNew<TJehlaAvailableSubmissionReport>(fields);
        submission->Shipments = ProtocolShipments(protocols);
        // The status is placed in the previous query while the current one stays null, so the
        // window has to look at the previous query to find it.
        if (status)
            submission->PreviousQuery = QueryWithStatus();
        FSubmission = submission;
    }

    TestFolder FFolder;
    TJehlaTestReport FReport;
    PureRef<YJehlaDocument> FDocument;
    const PureRef<TTestJehlaManager> FManager = PureNew<TTestJehlaManager>();
    // Not const, unlike the manager: the table-driven test puts in a new double for each case.
    PureRef<TTestJehlaValidation> FValidation = PureNew<TTestJehlaValidation>();
    PureRef<YJehlaSubmission> FSubmission;
    // Registers the send command's double for the life of the fixture; its journal is separate
    // from the journals that tests keep themselves.
    TTestSendCommandRegistration FSend;
    QString FSaveFileName;
    QStringList DefaultNames;
    QList<PureRef<YJehlaOperationError>> Errors;
    PureRef<TJehlaPreviewForm> FForm;
};

// Opens one window per row and compares buttons, progress label, tabs and the page in front. An
// unstored report offers queueing, which is disabled while a check runs or after it found errors;
// a stored one offers sending or a status query, and an accepted one offers neither.
TEST_F(JehlaPreviewTest, WindowFollowsTheCheckAndTheSubmissionsState)
{
    using Check = TJehlaValidationState;
    using State = TJehlaSubmissionState;
    const QColor red(204, 25, 46);
    const struct
    {
        // Validate and Default use the notation of ButtonText, with "-" for a hidden button. In
        // Progress, nullptr means the label is hidden, while "" means it is shown with empty text,
        // as in the invalid row. Colour is compared only when Progress is not null.
        const char* Name;
        Check CheckState;
        bool Stored;
        State SubmissionState;
        bool WithSubmission;
        const char* Validate;
        const char* Default;
        const char* Progress;
        QColor Colour;
        QStringList Tabs;
    } cases[] = {
        {"unchecked", Check::NotValidated, false, State::ReadyToSubmit, false, "Zkontrolovat", "Zařadit k odeslání",
         nullptr, QColor(), {"Podání"}},
        {"checking", Check::Validating, false, State::ReadyToSubmit, false, "-", "Zařadit k odeslání (disabled)",
         "Probíhá kontrola...", QColor(0, 0, 255), {"Podání"}},
        {"valid", Check::Valid, false, State::ReadyToSubmit, false, "-", "Zařadit k odeslání",
         "Nebyly nalezeny chyby", QColor(0, 128, 0), {"Podání"}},
        {"invalid", Check::Invalid, false, State::ReadyToSubmit, false, "-", "Zařadit k odeslání (disabled)", "",
         red, {"Podání", "Výsledky kontroly"}},
        {"stored, ready", Check::NotValidated, true, State::ReadyToSubmit, false, "-", "Odeslat", nullptr, QColor(),
         {"Podání"}},
        {"stored, checked", Check::Valid, true, State::ReadyToSubmit, false, "-", "Odeslat", "Nebyly nalezeny chyby",
         QColor(0, 128, 0), {"Podání"}},
        {"stored, processed", Check::NotValidated, true, State::ProcessingOngoing, true, "-", "Zjistit stav", nullptr,
         QColor(), {"Podání", "Doručenka"}},
        {"stored, accepted", Check::NotValidated, true, State::CompletelyAccepted, true, "-", "-", nullptr, QColor(),
         {"Podání", "Doručenka"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // State and submission are renewed for each row; without that, a row without a submission
        // would inherit the one from the row before.
        FValidation = PureNew<TTestJehlaValidation>();
        FValidation->State = c.CheckState;
        FValidation->Protocol = PureNew<TEmptyValidationProtocol>();
        FSubmission = nullptr;
        if (c.WithSubmission)
            GiveSubmission(1, false);
        TJehlaPreviewForm* form =
            Open(Presenter(TJehlaManagerMode::StoredSubmission, Header(c.Stored, c.SubmissionState)));
        EXPECT_EQ(ButtonText(form->ValidateButton()), QString::fromUtf8(c.Validate));
        EXPECT_EQ(ButtonText(form->DefaultButton()), QString::fromUtf8(c.Default));
        EXPECT_EQ(!form->ProgressLabel()->isHidden(), c.Progress != nullptr);
        if (c.Progress) {
            EXPECT_EQ(form->ProgressLabel()->text(), QString::fromUtf8(c.Progress));
            EXPECT_EQ(form->ProgressLabel()->palette().color(QPalette::WindowText), c.Colour);
        }
        EXPECT_EQ(VisibleTabs(form), c.Tabs);
        // A report that has a submission opens on the receipt page, one without opens on the
        // report itself, even when the check found errors.
        EXPECT_EQ(form->PageControl()->currentWidget(),
                  c.WithSubmission ? form->SubmissionReportSheet() : form->DocumentSheet());
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Jednotné hlášení 3/2025 - Vzorová firma s.r.o."));
    }
}

TEST_F(JehlaPreviewTest, CheckResultsRefreshTheWindow)
{
    TJehlaPreviewForm* form = Open(Presenter(TJehlaManagerMode::FilePreview));
    form->ValidateButton()->click();
    // The wait comes before the expectations because the click need not start the check at once.
    ASSERT_TRUE(ServeUntil([&] { return FValidation->Started == 1; }));
    EXPECT_EQ(form->ProgressLabel()->text(), QStringLiteral("Probíhá kontrola..."));
    EXPECT_EQ(ButtonText(form->ValidateButton()), QStringLiteral("-"));

    // The protocol has to be in place before Complete, which tells the observer immediately.
    FValidation->Protocol = PureNew<TEmptyValidationProtocol>();
    FValidation->Complete(TJehlaValidationState::Invalid);
    EXPECT_EQ(form->PageControl()->currentWidget(), form->ValidationProtocolSheet());
    EXPECT_EQ(ButtonText(form->DefaultButton()), QStringLiteral("Zařadit k odeslání (disabled)"));
    // Checking alone must not queue the report.
    EXPECT_TRUE(FManager->Calls.isEmpty());

    // A failed check may be started again and shows why it failed.
    FValidation->State = TJehlaValidationState::NotValidated;
    // The double has no way to report a failure, so the test resets the state by hand and calls
    // the presenter through its observer interface. The state goes first, because the window
    // refreshes from it when it is told.
    dynamic_cast<YJehlaValidationObserver*>(form->GetPresenter().get())
        ->ValidationFailed(TJehlaOperationError::Create(QStringLiteral("Chyba"), QStringLiteral("text"), QString()).get());
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0]->GetTitle(), QStringLiteral("Chyba"));
    EXPECT_EQ(ButtonText(form->ValidateButton()), QStringLiteral("Zkontrolovat"));
    EXPECT_TRUE(form->ProgressLabel()->isHidden());
}

// Runs the real check over TLS against a peer within the test, with scripted answers. Workers and
// trusted roots are set up once for the suite; peer and endpoint host are set for each test.
class JehlaPreviewPeerTest : public JehlaPreviewTest
{
protected:
    static void SetUpTestSuite()
    {
        // The peer's certificate comes from the test's own authority, which has to be trusted
        // before the first check connects.
        SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile);
        JehlaWorkers::Start();
    }
    static void TearDownTestSuite() { SetTrustedRootsFile(QString()); }

    void SetUp() override
    {
        JehlaPreviewTest::SetUp();
        FPeer = std::make_unique<TTestJehlaValidationPeer>(TTestPki::Instance().TlsServer());
        // The real check takes its address from the endpoint settings, so they are pointed at this
        // peer before a presenter is made.
        SetHost(FPeer->Host());
    }

    void TearDown() override
    {
        // The order matters: an answer still held is let go first, otherwise its worker could not
        // end; then the running workers are waited for, and only after that are the host and the
        // fixture's objects taken away.
        FPeer->Release();
        EXPECT_TRUE(ServeUntil([] { return JehlaWorkers::RunningCount() == 0; }));
        SetHost(QString());
        JehlaPreviewTest::TearDown();
    }

    void SetHost(const QString& host)
    {
        const QString fileName = FFolder.File(QStringLiteral("machine.ini"));
        {
            // The inner block ends the life of this object, and its destructor writes the value to
            // the file before the next line reads it.
            QSettings settings(fileName, QSettings::IniFormat);
            settings.setValue(EndpointHostSetting(TEndpointHost::CsszValidation), host);
        }
        LoadEndpointHosts(QSettings(fileName, QSettings::IniFormat));
    }

    // The real check against the peer.
    PureRef<TJehlaPreviewPresenter> CheckingPresenter()
    {
        TJehlaPreviewSeams seams = Seams();
        seams.NewValidation = [] { return PureRef<YJehlaValidation>(PureNew<TJehlaValidation>()); };
        return PureNew<TJehlaPreviewPresenter>(Source(TJehlaManagerMode::FilePreview), seams);
    }

    // Makes the peer answer with a single error, enough for the check to end as invalid.
    static TTestValidationScript ErrorsScript()
    {
        TTestValidationScript script;
        script.Answer = TTestValidationAnswer::Errors;
        script.Errors = {{QStringLiteral("401"), QStringLiteral("Chybný variabilní symbol"), QStringLiteral("Podani"),
                          QString()}};
        return script;
    }

    std::unique_ptr<TTestJehlaValidationPeer> FPeer;
};

TEST_F(JehlaPreviewPeerTest, QueueingAnUncheckedReportChecksItFirst)
{
    // Found valid: the report is queued and the window closes.
    FPeer->SetScript(TTestValidationScript());
    const PureRef<TJehlaPreviewPresenter> valid = CheckingPresenter();
    TJehlaPreviewForm* form = Open(valid);
    form->show();
    // The queue button is pressed without a check beforehand, so the presenter has to check,
    // remember the wish to queue, and store once the answer is valid.
    form->DefaultButton()->click();
    ASSERT_TRUE(ServeUntil([&] { return !FManager->Calls.isEmpty(); }));
    EXPECT_EQ(FManager->Calls, QStringList{QStringLiteral("Store")});
    EXPECT_FALSE(form->isVisible());
    // The wish to queue must be gone once it has been fulfilled, or a later check would queue
    // again.
    EXPECT_FALSE(valid->GetQueueAfterCheck());

    // Found invalid: nothing is queued, and a later valid check does not
    // queue by itself.
    FManager->Calls.clear();
    FPeer->SetScript(ErrorsScript());
    const PureRef<TJehlaPreviewPresenter> invalid = CheckingPresenter();
    form = Open(invalid);
    form->DefaultButton()->click();
    ASSERT_TRUE(ServeUntil([&] { return invalid->GetValidation()->GetState() == TJehlaValidationState::Invalid; }));
    EXPECT_FALSE(invalid->GetQueueAfterCheck());
    EXPECT_EQ(form->PageControl()->currentWidget(), form->ValidationProtocolSheet());
    FPeer->SetScript(TTestValidationScript());
    // The check is started directly and not with the queue button, so a Store after this valid
    // answer could come only from a wish left over from the failed attempt.
    invalid->GetValidation()->Start(FDocument.get());
    ASSERT_TRUE(ServeUntil([&] { return invalid->GetValidation()->GetState() == TJehlaValidationState::Valid; }));
    EXPECT_TRUE(FManager->Calls.isEmpty());
    EXPECT_EQ(form->ProgressLabel()->text(), QStringLiteral("Nebyly nalezeny chyby"));
    EXPECT_EQ(ButtonText(form->DefaultButton()), QStringLiteral("Zařadit k odeslání"));
}

// The peer answers with HTTP status 500, so the check ends without any verdict on the report, and
// the user may try again.
TEST_F(JehlaPreviewPeerTest, AFailedCheckClearsTheQueueing)
{
    TTestValidationScript script;
    script.Answer = TTestValidationAnswer::Status;
    script.Status = 500;
    script.Reason = "Internal Server Error";
    FPeer->SetScript(script);
    const PureRef<TJehlaPreviewPresenter> presenter = CheckingPresenter();
    TJehlaPreviewForm* form = Open(presenter);
    form->DefaultButton()->click();
    // Waits for the error and not for the state: NotValidated is also the state before the start,
    // so waiting for it would succeed at once and prove nothing.
    ASSERT_TRUE(ServeUntil([&] { return !Errors.isEmpty(); }));
    EXPECT_FALSE(presenter->GetQueueAfterCheck());
    EXPECT_EQ(presenter->GetValidation()->GetState(), TJehlaValidationState::NotValidated);
    EXPECT_EQ(ButtonText(form->ValidateButton()), QStringLiteral("Zkontrolovat"));
    EXPECT_TRUE(FManager->Calls.isEmpty());
}

TEST_F(JehlaPreviewPeerTest, ClosingTheWindowDuringTheCheckCancelsIt)
{
    FPeer->SetScript(TTestValidationScript());
    // The hold is set before the click, so the answer cannot arrive before the window is closed.
    FPeer->HoldNext();
    const PureRef<TJehlaPreviewPresenter> presenter = CheckingPresenter();
    Open(presenter)->ValidateButton()->click();
    ASSERT_TRUE(ServeUntil([&] { return presenter->GetValidation()->GetState() == TJehlaValidationState::Validating; }));
    // Makes sure the request has reached the peer; closing earlier would test a check that had not
    // yet got that far.
    ASSERT_TRUE(FPeer->WaitUntilHolding(20000));
    // The window goes while the peer holds the answer.
    FForm = nullptr;
    // The presenter is held by the test and outlives the window, so its state can still be read.
    // It is back to NotValidated at once, before any further event is served.
    EXPECT_EQ(presenter->GetValidation()->GetState(), TJehlaValidationState::NotValidated);
    FPeer->Release();
    ASSERT_TRUE(ServeUntil([] { return JehlaWorkers::RunningCount() == 0; }));
    // Serves what the worker may have posted before it ended; without this a late delivery would
    // go unnoticed by the expectations below.
    QCoreApplication::processEvents();
    // The answer was dropped: nobody was told of it.
    EXPECT_EQ(presenter->GetValidation()->GetState(), TJehlaValidationState::NotValidated);
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_TRUE(FManager->Calls.isEmpty());
}

// Compares the menu built with and without Ctrl. Ctrl adds the two protocol saves and the queueing
// without a check; the protocol items are disabled here because there is no submission.
TEST_F(JehlaPreviewTest, OptionsMenuOffersTheCtrlItemsOnlyWithCtrl)
{
    TJehlaPreviewForm* form = Open(Presenter(TJehlaManagerMode::StoredSubmission, Header(false)));
    // The same menu object is filled anew by BuildOptionsMenu, so this pointer stays good, while
    // the single actions are looked up again after each build.
    QMenu* menu = form->OptionsButton()->GetDropMenuItems();
    form->BuildOptionsMenu(false);
    EXPECT_EQ(MenuItems(menu), (QStringList{"Uložit podání do XML souboru...", "--", "[ ] Zobrazit datovou větu",
                                            "[ ] Zobrazit protokoly (disabled)", "--"}));
    form->BuildOptionsMenu(true);
    EXPECT_EQ(MenuItems(menu),
              (QStringList{"Uložit podání do XML souboru...", "Uložit protokol podání... (disabled)",
                           "Uložit protokol zpracování... (disabled)", "--", "[ ] Zobrazit datovou větu",
                           "[ ] Zobrazit protokoly (disabled)", "--", "Zařadit k odeslání bez kontroly"}));

    // The data sentence comes and goes with its item.
    MenuItem(menu, QStringLiteral("Zobrazit datovou větu"))->trigger();
    EXPECT_EQ(form->PageControl()->currentWidget(), form->DataSentenceSheet());
    EXPECT_EQ(VisibleTabs(form), (QStringList{"Podání", "Datová věta"}));
    // The menu is built again because the tick is read from the new entries; index 2 is the first
    // item after the save item and the separator.
    form->BuildOptionsMenu(false);
    EXPECT_EQ(MenuItems(menu)[2], QStringLiteral("[x] Zobrazit datovou větu"));
    MenuItem(menu, QStringLiteral("Zobrazit datovou větu"))->trigger();
    EXPECT_EQ(VisibleTabs(form), QStringList{"Podání"});

    // Ctrl held while the button is clicked.
    QTest::keyPress(form, Qt::Key_Control, Qt::ControlModifier);
    form->OptionsButton()->OnClick(form->OptionsButton());
    QTest::keyRelease(form, Qt::Key_Control, Qt::NoModifier);
    // Eight entries are the Ctrl form of the menu: three saves, a separator, two view items, a
    // separator and the unchecked queueing. Without Ctrl there would be five.
    EXPECT_EQ(MenuItems(menu).size(), 8);

    // The unchecked queueing is the chosen item's command.
    MenuItem(menu, QStringLiteral("Zařadit k odeslání bez kontroly"))->trigger();
    // The check was never started, so a call to the manager shows that the item went past it.
    ASSERT_TRUE(ServeUntil([&] { return !FManager->Calls.isEmpty(); }));
    EXPECT_FALSE(form->isVisible());
}

// The protocol pages are available but stay out of sight until the menu item asks for them, and
// the shipment pages are put in front of the processing page and not at the end.
TEST_F(JehlaPreviewTest, ProtocolTabsStandBeforeTheProcessingStatus)
{
    GiveSubmission(2, true);
    TJehlaPreviewForm* form = Open(
        Presenter(TJehlaManagerMode::StoredSubmission, Header(true, TJehlaSubmissionState::ProcessingOngoing)));
    EXPECT_EQ(VisibleTabs(form), (QStringList{"Podání", "Doručenka"}));
    QMenu* menu = form->OptionsButton()->GetDropMenuItems();
    form->BuildOptionsMenu(true);
    EXPECT_EQ(MenuItems(menu),
              (QStringList{"Uložit podání do XML souboru...", "Uložit protokol podání...", "Uložit protokol zpracování...",
                           "--", "[ ] Zobrazit datovou větu", "[ ] Zobrazit protokoly", "--",
                           "Zařadit k odeslání bez kontroly (disabled)"}));
    MenuItem(menu, QStringLiteral("Zobrazit protokoly"))->trigger();
    EXPECT_EQ(VisibleTabs(form),
              (QStringList{"Podání", "Doručenka", "Protokol podání 1/2", "Protokol podání 2/2", "Protokol zpracování"}));
    // The index is looked up after the shipment pages were added, as they move the processing page
    // to the right.
    const int processing = form->PageControl()->indexOf(form->ProcessingStatusSheet());
    EXPECT_EQ(form->PageControl()->tabText(processing - 1), QStringLiteral("Protokol podání 2/2"));
    form->BuildOptionsMenu(false);
    MenuItem(menu, QStringLiteral("Zobrazit protokoly"))->trigger();
    EXPECT_EQ(VisibleTabs(form), (QStringList{"Podání", "Doručenka"}));
    // Five pages remain: report, data sentence, check results, receipt and processing status.
    // Shipment pages that were merely hidden would make it seven, so they have to be removed.
    EXPECT_EQ(form->PageControl()->count(), 5);
}

// Suggested names are made fit for a file name: "Jednotné hlášení 3/2025" with "Vzorová firma
// s.r.o." becomes "Vzorova firma - Jednotne hlaseni 3-2025", without accents, slash or legal form.
TEST_F(JehlaPreviewTest, SavesOfferNamesOfTheEmployerAndPeriod)
{
    GiveSubmission(1, true);
    // Made before FDocument is replaced, so this presenter goes on with the report that has a
    // name.
    const PureRef<TJehlaPreviewPresenter> named =
        Presenter(TJehlaManagerMode::StoredSubmission, Header(true, TJehlaSubmissionState::ProcessingOngoing));
    // Without the employer comment the number from the report takes the place of the name,
    // although the header still has a company with a name.
    FReport.EmployerComment.reset();
    WriteJehlaReport(FFolder.File(QStringLiteral("nameless.xml")), FReport);
    FDocument = TJehlaDocument::CreateFromFile(FFolder.File(QStringLiteral("nameless.xml")));
    const PureRef<TJehlaPreviewPresenter> nameless =
        Presenter(TJehlaManagerMode::StoredSubmission, Header(true, TJehlaSubmissionState::ProcessingOngoing));
    EXPECT_EQ(nameless->GetCaption(), QStringLiteral("Jednotné hlášení 3/2025 - 1234567890"));

    // FSaveFileName is empty here, so each command asks for a name, records its suggestion and
    // writes nothing.
    for (const auto& presenter : {named, nameless})
        for (const PureRef<YUserCommand>& command :
             {presenter->GetSaveDocumentCommand(), presenter->GetSaveShipmentProtocolCommand(),
              presenter->GetSaveProcessingProtocolCommand()})
            command->Execute();
    EXPECT_EQ(DefaultNames, (QStringList{"Vzorova firma - Jednotne hlaseni 3-2025",
                                         "Vzorova firma - Protokol podani 3-2025",
                                         "Vzorova firma - Protokol zpracovani 3-2025",
                                         "1234567890 - Jednotne hlaseni 3-2025", "1234567890 - Protokol podani 3-2025",
                                         "1234567890 - Protokol zpracovani 3-2025"}));
}

TEST_F(JehlaPreviewTest, SavesWriteTheWholeFileOrKeepTheOldOne)
{
    GiveSubmission(1, true);
    const PureRef<TJehlaPreviewPresenter> presenter =
        Presenter(TJehlaManagerMode::StoredSubmission, Header(true, TJehlaSubmissionState::ProcessingOngoing));
    // The accented name checks that the path itself is handled, beyond the text in the file.
    FSaveFileName = FFolder.File(QStringLiteral("uložené.xml"));
    // The same path serves all three saves, so each must replace the file of the one before.
    const struct
    {
        PureRef<YUserCommand> Command;
        QString Text;
    } cases[] = {
        {presenter->GetSaveDocumentCommand(), FDocument->GetXmlText()},
        {presenter->GetSaveShipmentProtocolCommand(), QStringLiteral("<GovTalkMessage><Body>0</Body></GovTalkMessage>")},
        {presenter->GetSaveProcessingProtocolCommand(), QStringLiteral("<DZMHOdpoved><Stav>1</Stav></DZMHOdpoved>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command->GetCaption().toStdString());
        c.Command->Execute();
        QFile saved(FSaveFileName);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        // The file has to be UTF-8 without a byte order mark.
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
        // Compares the last 30 characters of the text, so a difference at the start does not
        // matter. For the processing protocol of 41 characters that leaves out the first 11 and
        // still covers the whole Stav element.
        EXPECT_TRUE(QString::fromUtf8(bytes).contains(c.Text.right(30))) << bytes.left(200).toStdString();
    }

    // A disk that fills up: the error is shown and the old file stays whole.
    const QByteArray old = [&] {
        QFile file(FSaveFileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    {
        // The limit holds within these braces, so that it affects the save and not the reading
        // afterwards.
        const TFileSizeLimit full(16);
        presenter->GetSaveDocumentCommand()->Execute();
    }
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0]->GetTitle(), QStringLiteral("Při ukládání do souboru došlo k chybě"));
    EXPECT_EQ(Errors[0]->GetText(), QStringLiteral("Soubor pravděpodobně nelze uložit do vybraného umístění."));
    ASSERT_EQ(Errors[0]->GetDetails()->GetCount(), 1);
    QFile kept(FSaveFileName);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);
    // Hidden files are listed too, so a temporary file left beside the target by the failed save
    // would show up here.
    EXPECT_EQ(QDir(FFolder.Path()).entryList({QStringLiteral("uložené*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("uložené.xml")});

    // Storno writes nothing.
    FSaveFileName.clear();
    presenter->GetSaveDocumentCommand()->Execute();
    // The count is still the one from the full disk: cancelling is not an error.
    EXPECT_EQ(Errors.size(), 1);
}

// Follows queueing in three rounds: a new report that gets stored, one that the manager does not
// store, and a stored one that is sent. What follows the Store depends on whether the header
// became stored through it.
TEST_F(JehlaPreviewTest, QueueingStoresAfterTheWindowHasGone)
{
    // One journal is shared by the manager, the main window and the question about the source
    // file, so it shows the order between them and not just that each was called.
    QStringList journal;
    const PureRef<TRecordingStatistics> statistics = PureNew<TRecordingStatistics>();
    ApplicationStatisticsService.Set(statistics);
    const PureRef<TTestMainWindow> window = PureNew<TTestMainWindow>(&journal);
    MainWindowService.Set(window);
    JehlaAskDeleteSourceFileService.Set([&](const QString& fileName) { journal << QStringLiteral("Ask ") + fileName; });
    const PureRef<YJehlaHeader> header = Header(false);
    // Plays the manager's part: saving the header here is what turns the report into a stored one,
    // and the presenter sees that afterwards.
    FManager->OnStore = [&] {
        journal << QStringLiteral("Store, window %1").arg(FForm->isVisible() ? "shown" : "gone");
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        header->Save(transaction.get());
        transaction->Commit();
    };
    // A valid check is already there, so the button queues straight away.
    FValidation->State = TJehlaValidationState::Valid;
    TJehlaPreviewForm* form = Open(Presenter(TJehlaManagerMode::StoredSubmission, header));
    form->show();
    form->DefaultButton()->click();
    ASSERT_TRUE(ServeUntil([&] { return statistics->Events.size() == 2; }));
    // The window is hidden before Store runs, and the tree is reloaded before the question is
    // asked. The plain "ReloadSummary" also shows that a transaction was passed; without one the
    // double would write "ReloadSummary without".
    EXPECT_EQ(journal, (QStringList{"Store, window gone", "ReloadSummary",
                                    QStringLiteral("Ask ") + FFolder.File(QStringLiteral("report.xml"))}));
    EXPECT_EQ(statistics->Events, (QList<int>{StatisticsEvent::FormLoaded, StatisticsEvent::JmhzFiled}));

    // Without a company chosen nothing is stored, and the imported file is
    // not offered for deletion.
    journal.clear();
    const PureRef<YJehlaHeader> unstored = Header(false);
    // This callback leaves the header unsaved, which is how the presenter learns that the user
    // chose no company.
    FManager->OnStore = [&] { journal << QStringLiteral("Store, no company chosen"); };
    form = Open(Presenter(TJehlaManagerMode::StoredSubmission, unstored));
    form->show();
    form->DefaultButton()->click();
    ASSERT_TRUE(ServeUntil([&] { return !journal.isEmpty(); }));
    // Gives steps that might follow the Store a chance to run, so that their absence means
    // something.
    QCoreApplication::processEvents();
    EXPECT_EQ(journal, QStringList{"Store, no company chosen"});
    EXPECT_EQ(statistics->Events.size(), 2);

    // Sending a stored report queues it again, which stores nothing more.
    journal.clear();
    FManager->OnStore = [&] { journal << QStringLiteral("Store, window %1").arg(FForm->isVisible() ? "shown" : "gone"); };
    FValidation->State = TJehlaValidationState::NotValidated;
    // The header was saved in the first round, so the button now sends. The check is back to
    // NotValidated, which does not hinder a stored report.
    form = Open(Presenter(TJehlaManagerMode::StoredSubmission, header));
    form->show();
    form->DefaultButton()->click();
    // The send double runs the presenter's callback and then notes "Send"; the Store may come
    // later, so it is waited for separately.
    ASSERT_TRUE(ServeUntil([&] { return FSend.Journal.size() == 1; }));
    ASSERT_TRUE(ServeUntil([&] { return journal.size() == 1; }));
    QCoreApplication::processEvents();
    // Neither a reload nor a question follows, and no event is counted, because the report was
    // stored before the window opened.
    EXPECT_EQ(journal, QStringList{"Store, window gone"});
    EXPECT_EQ(statistics->Events.size(), 2);
}

// In this mode the order is reversed: the manager gets the report while the window is still shown,
// and the window closes afterwards. No statistics are recorded here.
TEST_F(JehlaPreviewTest, FilePreviewHandsTheReportOverAndCloses)
{
    const PureRef<TRecordingStatistics> statistics = PureNew<TRecordingStatistics>();
    ApplicationStatisticsService.Set(statistics);
    QStringList journal;
    FManager->OnStore = [&] { journal << QStringLiteral("Store, window %1").arg(FForm->isVisible() ? "shown" : "gone"); };
    TJehlaPreviewForm* form = Open(Presenter(TJehlaManagerMode::FilePreview));
    form->show();
    form->BuildOptionsMenu(true);
    // Uses the unchecked queueing, so no result of a check is needed before the report is handed
    // over.
    MenuItem(form->OptionsButton()->GetDropMenuItems(), QStringLiteral("Zařadit k odeslání bez kontroly"))->trigger();
    ASSERT_TRUE(ServeUntil([&] { return !journal.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(journal, QStringList{"Store, window shown"});
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(statistics->Events.isEmpty());
}

// Runs the real save dialog and answers it from a timer, since the call does not return before the
// dialog is closed.
TEST(JehlaSaveDialogTest, StartsOnTheDesktopWithTheDefaultName)
{
    // A home of the test's own, whose desktop exists.
    const TestFolder home;
    const QByteArray savedHome = qgetenv("HOME");
    // The desktop folder is derived from HOME, so pointing it at a test folder keeps the result
    // independent of the user's account; the Desktop folder is created because the dialog can
    // start only in a folder that exists.
    qputenv("HOME", home.Path().toLocal8Bit());
    ASSERT_TRUE(QDir().mkpath(home.File(QStringLiteral("Desktop"))));
    QString folder;
    QString chosen;
    QString title;
    QStringList filters;
    // Kept in a named variable so that it can arm itself again: until the file dialog is the
    // active modal window it retries every 10 milliseconds. The timers refer to it by reference or
    // copy, and its captures must live until the dialog has been answered.
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, answer);
            return;
        }
        // Everything is read before reject, because the dialog is not available once the call has
        // returned.
        folder = dialog->directory().absolutePath();
        chosen = dialog->selectedFiles().value(0);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        dialog->reject();
    };
    // Armed before the blocking call; the timer then fires inside the dialog's own event loop.
    QTimer::singleShot(0, answer);
    EXPECT_TRUE(AskJehlaSaveFileName(QStringLiteral("Vzorova firma - Jednotne hlaseni 3-2025")).isEmpty());
    qputenv("HOME", savedHome);
    EXPECT_EQ(folder, QDir(home.File(QStringLiteral("Desktop"))).absolutePath());
    // The suggested name comes without an extension, and the dialog adds .xml.
    EXPECT_EQ(QFileInfo(chosen).fileName(), QStringLiteral("Vzorova firma - Jednotne hlaseni 3-2025.xml"));
    EXPECT_EQ(title, QStringLiteral("Uložit jako"));
    EXPECT_EQ(filters.value(0), QStringLiteral("Soubory XML (*.xml)"));
}

// Width and height are each cut to the limit and the rest is split evenly. For 1920 by 1040 that
// is (1920 - 1040) / 2 = 440 and (1040 - 800) / 2 = 120.
TEST(JehlaPreviewPlacementTest, WindowIsAtMost1040By800AndCentred)
{
    EXPECT_EQ(JehlaPreviewPlacement(QRect(0, 0, 1920, 1040)), QRect(440, 120, 1040, 800));
    // An area smaller than both limits is filled completely, with its own origin kept.
    EXPECT_EQ(JehlaPreviewPlacement(QRect(100, 20, 1001, 701)), QRect(100, 20, 1001, 701));
    // A screen to the left of the main one has a negative origin, which must be added: -1280 + 120
    // = -1160. The spare height of 223 is odd and halves to 111, rounded down.
    EXPECT_EQ(JehlaPreviewPlacement(QRect(-1280, 0, 1280, 1023)), QRect(-1160, 111, 1040, 800));
}

} // namespace
