/*
 * Stages the main window in several scenes over a database made for each one.
 * CreateMainWindowSample picks the companies and filings by scene, saves them, then creates the
 * form and lets Stage bring it into the wanted state with selections, key presses or a database
 * change. Settings, users and folders come from a single TSampleShell shared by the windows.
 * RegisterMainWindowSampleKind has to run before a scene with filings, because these are created
 * for the kind it registers.
 */
#include "tools/gallery/MainWindowSamples.h"

#include "database/TDbase.h"
#include "filing/FilingFramework.h"
#include "filing/cssz/TCsszKind.h"
#include "filing/kinds/TKindFactory.h"
#include "filing/kinds/TKindList.h"
#include "foundation/system/TCommandLineParams.h"
#include "foundation/text/DateTime.h"
#include "shell/listing/TDumpFrame.h"
#include "shell/listing/TDumpListView.h"
#include "shell/main/TMainForm.h"
#include "shell/navigation/TSummaryFrame.h"
#include "shell/navigation/TSummaryModel.h"
#include "shell/navigation/TSummaryTree.h"
#include "shell/setup/TAppPaths.h"
#include "shell/setup/TAppSetup.h"
#include "shell/users/TUsersManager.h"
#include "store/FilingServices.h"
#include "store/SubjectsManager.h"
#include "store/TPvsSubmissionHeader.h"
#include "tests/support/kinds/SupportKinds.h"
#include "tools/gallery/NavigationSamples.h"
#include "ui/commands/TArtPopupMenu.h"
#include "ui/commands/TMenuMapper.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

namespace {

// Shared by the registration and by the lookup in AddFilings, so the two cannot drift apart.
const QString SampleKindId = QStringLiteral("CSSZ_PVPOJ_2025");

// What the main window stands on: settings, users, folders and the command
// line, for every sample of the gallery's run.
struct TSampleShell
{
    // Setup receives a raw pointer to Users and a path inside Folder. Both are declared before it,
    // and since members are destroyed in reverse order they outlive it. The slash is added because
    // QTemporaryDir returns its path without one.
    TSampleShell()
    {
        Setup.SetUsers(Users.get());
        Setup.SetFolder(Folder.path() + u'/');
        Users->CreateDefaultUser();
    }

    QTemporaryDir Folder;
    const PureRef<TUsersManager> Users = PureNew<TUsersManager>();
    TAppSetup Setup;
    TAppPaths Paths;
    TCommandLineParams Params{QStringList{QStringLiteral("dokalis")}};
};

TSampleShell& Shell()
{
    // Created on first use and kept until the program ends, so a window can go on using these
    // objects for its whole life.
    static TSampleShell shell;
    return shell;
}

struct TSampleFiling
{
    // An index into the list of subjects, so it has to be lower than the number of companies in
    // the database.
    int Company;
    TSubmissionStorage Storage;
    TSubmissionPhase Phase;
    bool Accepted;
    int MonthsAgo;
    const char* Note;
};

// Filings of the companies, a few in progress and two years of archive
// with some in the bin.
QList<TSampleFiling> SampleFilings(int companies)
{
    QList<TSampleFiling> filings;
    for (int company = 0; company < companies; ++company) {
        filings << TSampleFiling{company, TSubmissionStorage::WorkInProgress, TSubmissionPhase::ReadyToSend, false, 0,
                                 company == 0 ? "opravný" : ""}
                << TSampleFiling{company, TSubmissionStorage::WorkInProgress, TSubmissionPhase::Processing, false, 1, ""};
        // Months 2 to 25 give 24 finished filings for a company. Months 7, 14 and 21 go to the bin
        // and the other 21 to the archive; the five months divisible by 5 are not accepted, and
        // the six divisible by 4 carry a note. With the two in progress, a company has 26 filings.
        for (int month = 2; month < 26; ++month)
            filings << TSampleFiling{company,
                                     month % 7 == 0 ? TSubmissionStorage::Bin : TSubmissionStorage::Archive,
                                     TSubmissionPhase::Finished, month % 5 != 0, month,
                                     month % 4 == 0 ? "zkontrolováno" : ""};
    }
    return filings;
}

void AddFilings(const QList<TSampleFiling>& filings)
{
    // One transaction covers the whole batch, so the filings become visible together at the
    // commit.
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    const PureRef<YImmutableSubjectList> subjects = SubjectsManagerService.Get()->GetSubjects(transaction.get());
    const PureRef<YKind> kind = KindById(GetKindList().get(), SampleKindId);
    const QDate today = QDate::currentDate();
    for (const TSampleFiling& filing : filings) {
        const PureRef<TPvsSubmissionHeader> header = TPvsSubmissionHeader::CreateNew(kind.get());
        header->SetSubject(subjects->GetItem(filing.Company).get());
        header->SetStorage(filing.Storage);
        header->SetPhase(filing.Phase);
        header->SetAccepted(filing.Accepted);
        // The period is the month before the filing's own: with MonthsAgo 0 in May 2025 the
        // subtitle is "za 4/2025".
        header->SetSubtitle(QStringLiteral("za %1").arg(today.addMonths(-filing.MonthsAgo - 1).toString(
            QStringLiteral("M/yyyy"))));
        header->SetOfficeName(QStringLiteral("OSSZ Praha 4"));
        header->SetDescription(QString::fromUtf8(filing.Note));
        // Filings of the same month lie an hour apart by company: company 0 is set back one hour
        // and company 2 three hours, so their times do not coincide.
        header->SetMasterTime(QDateTimeToDateTime(QDateTime::currentDateTime().addMonths(-filing.MonthsAgo)
                                                      .addSecs(-3600 * (filing.Company + 1))));
        header->Save(transaction.get());
    }
    transaction->Commit();
}

// The main window, able to open its options menu when the gallery takes its
// picture; closed before it is freed, so that it logs out and leaves the
// database's notifications.
class TMainFormSample : public TMainForm
{
    Q_OBJECT
    PURE_CLASS(TMainFormSample, TMainForm)
public:
    explicit TMainFormSample(TMainWindowScene scene)
        : TMainForm(nullptr, Shell().Setup, *Shell().Users, Shell().Paths, Shell().Params), FScene(scene)
    {
        resize(1008, 664);
    }
    ~TMainFormSample() override
    {
        if (isVisible())
            close();
    }

    // Prepares what the scene shows once the window is up.
    void Stage()
    {
        // The window is shown and its pending events are handled first, since the selection and
        // the keys below need a tree and a list that are already laid out.
        show();
        QCoreApplication::processEvents();
        switch (FScene) {
        case TMainWindowScene::MarkedRows:
            // Row 1 at the top level is the node that ShowPopups treats as a company, so both this
            // scene and the next need a database with companies.
            SummaryFrame()->SelectNode(SummaryFrame()->Model()->index(1, 0), false);
            for (const int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Space, Qt::Key_Down, Qt::Key_Space,
                                  Qt::Key_Down, Qt::Key_Space})
                SendKey(key);
            break;
        case TMainWindowScene::OptionsMenu:
            SummaryFrame()->SelectNode(SummaryFrame()->Model()->index(1, 0), false);
            break;
        case TMainWindowScene::EmptyPanel:
            // Done while the window is already open, so the panel empties through the change
            // notification and not by starting empty.
            MoveEverythingToTheArchive();
            break;
        default:
            break;
        }
        QCoreApplication::processEvents();
    }

    // Q_INVOKABLE lets code that knows the window only as a QWidget call this by name. In scenes
    // other than OptionsMenu it returns without doing anything.
    Q_INVOKABLE void ShowPopups()
    {
        if (FScene != TMainWindowScene::OptionsMenu)
            return;
        TSummaryFrame* frame = SummaryFrame();
        TSummaryModel* model = frame->Model();
        const QModelIndex company = model->index(1, 0);
        // The bin is taken to be the last child of the company, so a node added after it would
        // receive the menu instead.
        const QModelIndex bin = model->index(model->rowCount(company) - 1, 0, company);
        // As the bin's options button opens it: right of the button, at the
        // top of the node's box.
        const QRect button = frame->Tree()->visualRect(model->index(bin.row(), 1, company));
        // Column 1 gives the horizontal place and column 0 the vertical one. QRect::right() is the
        // last pixel inside, so a button at 200 with a width of 20 gives 219 and the menu starts
        // at 226. TopSpace skips the gap above the node's box.
        const QPoint point(button.right() + 7, frame->Tree()->visualRect(bin).top() + 2 + model->LookOf(bin).TopSpace);
        FMenuMapper->MapCommands(frame->PopupMenu(), model->OptionsCommandOf(bin)->GetSubCommands().get());
        // visualRect counts from the viewport and not from the tree's outer edge, so the viewport
        // has to do the mapping. popup returns at once, which leaves the menu open while the
        // caller goes on.
        frame->PopupMenu()->popup(frame->Tree()->viewport()->mapToGlobal(point));
    }

private:
    void SendKey(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(DumpFrame()->GetListing(), &press);
    }

    // As the user's archiving does: change, notification, commit.
    static void MoveEverythingToTheArchive()
    {
        const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
        // The statement has no condition, so it moves every filing in the database. The listeners
        // are notified within the same transaction, before it is committed.
        transaction->NewCommandOfKind(TDbaseCommandKind::Change, QStringLiteral("UPDATE Submissions SET Storage=2"));
        Dbase()->NotifyChanges(transaction.get());
        transaction->Commit();
    }

    const TMainWindowScene FScene;
    TMenuMapper* const FMenuMapper = new TMenuMapper(this);
};

} // namespace

void RegisterMainWindowSampleKind()
{
    // The static variable makes its initialiser run once, however many times the function is
    // called, so the kind is not registered twice.
    static const bool registered = [] {
        RegisterKind(SampleKindId, [] {
            return PureRef<TKind>(AdaptedSupportKind(SampleKindId, [](TKindRow& row) { row.Period.clear(); }));
        });
        RegisterFilingFramework();
        return true;
    }();
    (void)registered;
}

#include "MainWindowSamples.moc"

QWidget* CreateMainWindowSample(TMainWindowScene scene)
{
    const QStringList names{QStringLiteral("Novák a syn s.r.o."), QStringLiteral("Pekárna Křupka"),
                            QStringLiteral("Účetnictví Dvořáková")};
    // Every branch starts from a new database, so filings of an earlier sample do not show up in
    // this one. The default branch serves the scenes with three companies, which come to 78
    // filings.
    switch (scene) {
    case TMainWindowScene::NoCompany:
        UseNewDatabase({});
        break;
    case TMainWindowScene::OneCompany:
        UseNewDatabase(names.mid(0, 1));
        AddFilings(SampleFilings(1));
        break;
    case TMainWindowScene::EmptyPanel:
        UseNewDatabase(names.mid(0, 1));
        // Two filings still in progress give the panel something to lose when Stage moves them to
        // the archive.
        AddFilings({{0, TSubmissionStorage::WorkInProgress, TSubmissionPhase::Finished, true, 0, ""},
                    {0, TSubmissionStorage::WorkInProgress, TSubmissionPhase::Finished, true, 1, ""}});
        break;
    default:
        UseNewDatabase(names);
        AddFilings(SampleFilings(3));
        break;
    }
    // The database is filled before the window is constructed, and Stage comes last because it
    // works with a finished form.
    TMainFormSample* form = PureNew<TMainFormSample>(scene).get();
    form->Stage();
    return form;
}
