/*
 * Plays one report's whole life in a single test, with the stored Submissions row as the link
 * between the stages. The fixture points the program's global services at recording lambdas and
 * doubles, and TearDown empties them again once the workers are idle. The test then acts as the
 * user: timers click in the windows that open, and after sending and archiving the item is
 * restored from its row instead of being kept in memory. Journal, Errors and the statistics double
 * collect what the program does, so that order and unwanted extras show up in plain list
 * comparisons.
 */
#include "channels/Endpoints.h"
#include "jmhz/JehlaEntry.h"
#include "jmhz/JehlaOperationError.h"
#include "jmhz/JehlaShellDialogs.h"
#include "jmhz/JehlaWorker.h"
#include "jmhz/widgets/JehlaPreviewForm.h"
#include "jmhz/widgets/RegisterJehlaWidgets.h"
#include "jmhz/widgets/TJehlaSubmissionForm.h"
#include "store/widgets/SubmissionItem.h"
#include "tests/jmhz/JehlaExchangeTestSupport.h"
#include "tests/jmhz/JehlaServeUntil.h"
#include "tests/jmhz/JehlaSubmissionFixture.h"
#include "tests/jmhz/JehlaSubmissionRow.h"
#include "tests/jmhz/widgets/JehlaPreviewDoubles.h"
#include "tests/store/TestStatistics.h"
#include "tests/support/JehlaReportGenerator.h"
#include "tests/support/TestJehlaValidationPeer.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Both the accepted protocol and the status answer scripted in SetUp carry this identifier, so
// they speak of the same submission.
const QString AuthorityGuid = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");

// The program opens its windows itself and the test holds no pointer to them, so they are looked
// up by type. Hidden forms are skipped, because a closed window can stay among the top-level
// widgets; null means that none is shown now.
template <class TForm>
TForm* VisibleWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TForm*>(widget); form && form->isVisible())
            return form;
    return nullptr;
}

// The way of one report through the program: opened from its file, checked
// by the validation peer, queued under one of two companies, sent through
// the data-box peer pass by pass as the listing offers it, and moved to the
// archive and the bin. Only the shell's main window is a stand-in.
class JehlaRoadTest : public JehlaSubmissionTest
{
protected:
    static void SetUpTestSuite() { JehlaWorkers::Start(); }

    void SetUp() override
    {
        JehlaSubmissionTest::SetUp();
        RegisterJehlaWidgets();
        TJehlaEntry::Register([this](YPureObject* error) {
            Errors << error->As<YJehlaOperationError>()->GetTitle();
        });
        // The peer has to exist before SetValidationHost, which writes the host that the peer
        // reports.
        FValidationPeer = std::make_unique<TTestJehlaValidationPeer>(TTestPki::Instance().TlsServer());
        FValidationPeer->SetScript(TTestValidationScript());
        SetValidationHost(FValidationPeer->Host());
        FBench.Isds().SetScript(JehlaAuthorityAnswers(JehlaAcceptedProtocol(AuthorityGuid, QByteArray()),
                                                      JehlaTestStatusAnswer({{AuthorityGuid}}, QStringLiteral("1"))));

        // A second company that is never chosen. The last check of the test counts the rows under
        // it, so a report filed under the wrong company would be noticed.
        FOther = SavedSubject(QStringLiteral("Alfa s.r.o."));
        FCompany = SavedSubject(JehlaCompanyBox().FirmName);
        FCompany->SetSendChannel1(TSendChannel::Isds);
        FCompany->SetIsdsLogin(TIsdsLogin::Create(JehlaCompanyBox().UserName, JehlaCompanyBox().Password).get());
        // SavedSubject has stored the company already, so the channel and login set after it need
        // a second save and commit to reach the database.
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        FCompany->Save(transaction.get());
        transaction->Commit();

        JehlaSelectSubjectService.Set([this] {
            Journal << QStringLiteral("Výběr firmy");
            return PureRef<YImmutableSubject>(FCompany);
        });
        // Notes the question and deletes nothing. The folder is cut off the name, so the expected
        // entry is the same wherever the test folder lies.
        JehlaAskDeleteSourceFileService.Set([this](const QString& fileName) {
            Journal << QStringLiteral("Ask ") + QFileInfo(fileName).fileName();
        });
        MainWindowService.Set(FWindow);
        ApplicationStatisticsService.Set(FStatistics);

        FReportFile = FFolder.File(QStringLiteral("jmhz.xml"));
        WriteJehlaReport(FReportFile, TJehlaTestReport());
    }

    void TearDown() override
    {
        FValidationPeer->Release();
        // The services may be emptied only when no worker runs: their lambdas capture this
        // fixture, and a task still under way could reach one of them.
        EXPECT_TRUE(ServeUntil([] { return JehlaWorkers::RunningCount() == 0; }));
        SetValidationHost(QString());
        ApplicationStatisticsService.Set(nullptr);
        MainWindowService.Set(nullptr);
        JehlaAskDeleteSourceFileService.Set({});
        JehlaSelectSubjectService.Set({});
        // SetUp does not set the services from here on by itself. They are emptied too, so that
        // nothing registered during one test is left for the next.
        JehlaPreviewWindowService.Set({});
        JehlaPreviewPresenterMaker.Set({});
        JehlaDumpItemMaker.Set({});
        JehlaSubmissionPresenterMaker.Set({});
        JehlaSendCommandService.Set({});
        JehlaCreatorService.Set({});
        JehlaListingService.Set({});
        JehlaSubmissionTest::TearDown();
    }

    // Each call overwrites the same machine.ini in the test folder, so the call in TearDown
    // replaces the host written in SetUp.
    void SetValidationHost(const QString& host)
    {
        const QString fileName = FFolder.File(QStringLiteral("machine.ini"));
        {
            // QSettings writes its pending changes at the latest when it is destroyed. The inner
            // block ends its life, so the value is in the file before LoadEndpointHosts reads it
            // through a second object.
            QSettings settings(fileName, QSettings::IniFormat);
            settings.setValue(EndpointHostSetting(TEndpointHost::CsszValidation), host);
        }
        LoadEndpointHosts(QSettings(fileName, QSettings::IniFormat));
    }

    // The listing's item of the stored row, made as the main window makes it.
    PureRef<YSubmissionItem> Listed(int id)
    {
        // Builds a new item from the database alone. What the test reads from it was therefore
        // really stored, and did not just survive in an object used earlier.
        return FromSubmissionRow(Connection(), id, [this](YDbaseCommand* row, YDbaseTransaction* transaction) {
            EXPECT_TRUE(JehlaListingService.Get().IsManagerClassName(row->FieldByName(QStringLiteral("ClassName"))->GetAsString()));
            return JehlaListingService.Get()
                .RestoreManager(row, Subjects->GetSubjects(transaction).get(), transaction)
                ->As<YSubmissionItem>();
        });
    }

    // Compares the visible captions and returns the first match, or null if the item does not
    // offer such a command. The test executes the result at once, so the caption must be one that
    // the item offers in its present state.
    static PureRef<YUserCommand> Command(YSubmissionItem* item, const QString& caption)
    {
        const PureRef<YImmutableUserCommandList> commands = item->GetCommands(GroupedCommands);
        for (int i = 0; i < commands->GetCount(); ++i)
            if (commands->GetItem(i)->GetCaption() == caption)
                return commands->GetItem(i);
        return nullptr;
    }

    // Reads the column past all objects. In this test the value goes from 1 after queueing to 2 in
    // the archive and 3 in the bin; a missing row gives an empty string, which fails the
    // comparison.
    QString Storage(int id)
    {
        return Rows(QStringLiteral("SELECT Storage FROM Submissions WHERE Id=%1").arg(id)).value(0).value(0);
    }

    TJehlaExchangeBench FBench;
    TestFolder FFolder;
    std::unique_ptr<TTestJehlaValidationPeer> FValidationPeer;
    QString FReportFile;
    PureRef<YSubject> FOther;
    PureRef<YSubject> FCompany;
    // FWindow is built with a pointer to this list, so the list has to be declared before it.
    // Entries of the window and of the service lambdas thus share one order.
    QStringList Journal;
    QStringList Errors;
    const PureRef<TTestMainWindow> FWindow = PureNew<TTestMainWindow>(&Journal);
    const PureRef<TRecordingStatistics> FStatistics = PureNew<TRecordingStatistics>();
};

TEST_F(JehlaRoadTest, AReportGoesFromItsFileThroughCheckQueueAndPassesToTheBin)
{
    // "Načíst ze souboru...": the shell asks the channel about the file and
    // shows the preview of its manager.
    PureRef<YPureObject> refusal;
    // The answer has two parts: true for a file of this channel, and a refusal object that must
    // stay null for the file to be usable.
    ASSERT_TRUE(IsJehlaFile(FReportFile, refusal));
    ASSERT_FALSE(refusal);
    const PureRef<YJehlaManager> opened = CreateJehlaManager(FReportFile, TJehlaManagerMode::StoredSubmission);

    QString checked;
    // ShowPreview returns only after the preview has closed, so the clicks are queued beforehand
    // and run inside its event loop.
    QTimer::singleShot(0, [&] {
        TJehlaPreviewForm* form = VisibleWindow<TJehlaPreviewForm>();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->ValidateButton()->text(), QStringLiteral("Zkontrolovat"));
        form->ValidateButton()->click();
        ASSERT_TRUE(ServeUntil([&] { return form->ProgressLabel()->text() == QStringLiteral("Nebyly nalezeny chyby"); }))
            << form->ProgressLabel()->text().toStdString();
        checked = form->ProgressLabel()->text();
        EXPECT_EQ(form->DefaultButton()->text(), QStringLiteral("Zařadit k odeslání"));
        form->DefaultButton()->click();
    });
    opened->ShowPreview();
    // Still empty if the timer's function stopped early, so this also proves that the clicks were
    // reached.
    EXPECT_EQ(checked, QStringLiteral("Nebyly nalezeny chyby"));
    EXPECT_EQ(FValidationPeer->Requests().size(), 1) << FValidationPeer->LastRefusal().toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    // Filing may go on after the preview has closed. The second event is awaited before the
    // journal is compared.
    ASSERT_TRUE(ServeUntil([&] { return FStatistics->Events.size() == 2; }));
    EXPECT_EQ(Journal, (QStringList{"Výběr firmy", "ReloadSummary", "Ask jmhz.xml"}));
    EXPECT_EQ(FStatistics->Events, (QList<int>{StatisticsEvent::FormLoaded, StatisticsEvent::JmhzFiled}));

    // One new Submissions row under the chosen company, with its report.
    const QList<QStringList> rows = Rows(QStringLiteral(
        "SELECT Id, SubjectId, Storage, ClassName FROM Submissions WHERE Id<>%1").arg(FSubmissionId));
    // The query leaves out the fixture's own row, so exactly one row means that the filing neither
    // got lost nor ran twice.
    ASSERT_EQ(rows.size(), 1);
    const int id = rows[0][0].toInt();
    EXPECT_EQ(rows[0].mid(1), (QStringList{QString::number(FCompany->GetId()), "1", "TJehlaManager"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Category FROM Files WHERE SubmissionId=%1").arg(id)),
              QList<QStringList>{{JehlaDocumentCategory}});

    PureRef<YSubmissionItem> item = Listed(id);
    EXPECT_EQ(item->GetTitle(), QStringLiteral("Jednotné hlášení 3/2025"));
    EXPECT_EQ(item->GetState().Text, QStringLiteral("připraveno k odeslání"));
    EXPECT_EQ(item->GetSubject()->GetId(), FCompany->GetId());

    // Each pass shows its steps, then the preview opens on the receipt; the
    // listing offers the next pass until the report is accepted.
    QStringList steps;
    QStringList previews;
    QTimer watcher;
    // Looks at the last line every 20 ms and keeps each text once, so a step can appear twice:
    // first as "Odesílání podání ..." and then with "hotovo" added. A quick step may fall between
    // two ticks, which is why only one finished step is asserted below.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* progress = VisibleWindow<TJehlaSubmissionForm>()) {
            const int count = progress->ListView()->topLevelItemCount();
            if (count > 0 && !steps.contains(progress->ListView()->topLevelItem(count - 1)->text(0)))
                steps << progress->ListView()->topLevelItem(count - 1)->text(0);
        }
        // If the progress window is still open at this moment, an extra entry is added, and the
        // comparison of previews with the passes fails.
        if (auto* preview = VisibleWindow<TJehlaPreviewForm>()) {
            if (VisibleWindow<TJehlaSubmissionForm>())
                previews << QStringLiteral("over the progress window");
            previews << preview->PageControl()->tabText(preview->PageControl()->currentIndex());
            preview->CloseButton()->click();
        }
    });
    watcher.start(20);
    QStringList buttons;
    // The limit of ten turns a report that is never accepted into a failed state check instead of
    // an endless loop.
    for (int pass = 1; pass <= 10 && item->GetState().Text != QStringLiteral("plně přijato"); ++pass) {
        SCOPED_TRACE(pass);
        const PureRef<YUserCommand> button = item->GetCommands(PrimaryButtonCommands)->GetFirstItem();
        buttons << button->GetCaption();
        button->Execute();
        // Every pass adds one preview, so the third pass waits until there are three. The workers
        // must then be idle before the row is read again.
        ASSERT_TRUE(ServeUntil([&] { return previews.size() >= pass; }, 60000)) << Errors.join(u'\n').toStdString();
        ASSERT_TRUE(ServeUntil([] { return JehlaWorkers::RunningCount() == 0; }));
        item = Listed(id);
    }
    watcher.stop();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    EXPECT_EQ(item->GetState().Text, QStringLiteral("plně přijato"));
    EXPECT_EQ(item->GetState().StateClass, TSubmissionStateClass::Accepted);
    ASSERT_GE(buttons.size(), 2) << "the acceptance comes with a later pass";
    EXPECT_EQ(buttons.first(), QStringLiteral("Odeslat"));
    // With three passes the captions are "Odeslat", "Zjistit stav", "Zjistit stav": the first is
    // checked alone and the remaining two against a list of that length.
    EXPECT_EQ(buttons.mid(1), QStringList(buttons.size() - 1, QStringLiteral("Zjistit stav")));
    EXPECT_EQ(previews, QStringList(buttons.size(), QStringLiteral("Doručenka")));
    EXPECT_TRUE(steps.contains(QStringLiteral("Odesílání podání ... hotovo"))) << steps.join(u'\n').toStdString();
    EXPECT_EQ(item->GetCommands(PrimaryButtonCommands)->GetFirstItem()->GetCaption(), QStringLiteral("do Archivu"));

    // The finished report moves to the archive, then to the bin.
    Journal.clear();
    Command(item.get(), QStringLiteral("do Archivu"))->Execute();
    EXPECT_EQ(Storage(id), QStringLiteral("2"));
    // Restored again, so that the state and the offered commands are those of the archived row;
    // "do Koše" is looked up in this new item.
    item = Listed(id);
    EXPECT_EQ(item->GetState().Text, QStringLiteral("plně přijato"));
    Command(item.get(), QStringLiteral("do Koše"))->Execute();
    EXPECT_EQ(Storage(id), QStringLiteral("3"));
    // Each entry joins the new Storage value and the company's name, in the order of the two
    // moves.
    EXPECT_EQ(FWindow->Highlights, (QStringList{QStringLiteral("2:") + JehlaCompanyBox().FirmName,
                                                QStringLiteral("3:") + JehlaCompanyBox().FirmName}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM Submissions WHERE SubjectId=%1").arg(FOther->GetId())),
              QList<QStringList>{{"0"}});
}

} // namespace
