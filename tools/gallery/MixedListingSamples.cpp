/*
 * Fills a new database with invented filings and builds the main window over it, once for employer
 * reports and once for free-form filings beside older form filings. Both entry functions go the
 * same way: register classes and commands, call UseNewDatabase, store the rows in one committed
 * transaction, then construct the window. The storing functions work on whatever connection is
 * current, so they have to follow UseNewDatabase. Sample rows name their company by position in
 * the subject list. A context object holds the settings and users the window is built on and
 * becomes its child.
 */
#include "tools/gallery/MixedListingSamples.h"

#include "database/TDbase.h"
#include "filing/FilingFramework.h"
#include "foundation/system/TCommandLineParams.h"
#include "foundation/text/DateTimeText.h"
#include "jmhz/JehlaHeader.h"
#include "jmhz/JehlaStorer.h"
#include "jmhz/widgets/RegisterJehlaWidgets.h"
#include "shell/listing/TDumpFrame.h"
#include "shell/listing/TDumpListModel.h"
#include "shell/listing/TDumpListView.h"
#include "shell/general/TGeneralSubmission.h"
#include "shell/listing/SubmissionCommands.h"
#include "shell/listing/TNewSubmissionItem.h"
#include "shell/main/TMainForm.h"
#include "shell/setup/TAppPaths.h"
#include "shell/setup/TAppSetup.h"
#include "shell/subjects/TSubjectsManager.h"
#include "shell/users/TUsersManager.h"
#include "tools/gallery/NavigationSamples.h"
#include "ui/commands/TArtPopupMenu.h"
#include "ui/commands/TMenuMapper.h"

#include <QTemporaryDir>

namespace {

// What the main window works with, freed with the window.
class TMainWindowContext : public QObject
{
public:
    TMainWindowContext()
    {
        // Setup gets a plain pointer here. Users is declared before Setup and is therefore
        // destroyed after it, so the pointer holds for Setup's whole life.
        Setup.SetUsers(Users.get());
        Setup.SetFolder(Folder.filePath(QStringLiteral("setup")));
        Users->CreateDefaultUser();
    }

    // Declared first, hence made before the constructor body derives the setup path from it and
    // removed from disk after the other members are gone.
    QTemporaryDir Folder;
    const PureRef<TUsersManager> Users = PureNew<TUsersManager>();
    TAppSetup Setup;
    TAppPaths Paths;
    const TCommandLineParams Params{QStringList{QStringLiteral("dokalis")}};
};

struct TFreeFormSample
{
    // Zero-based position in the list GetSubjects returns, not a database id. It must be below the
    // number of companies given to UseNewDatabase, so 0 or 1 here.
    int Company;
    const char* Annotation;
    const char* Note;
    const char* Recipient;
    const char* RecipientId;
    // Empty while not sent.
    const char* MessageId;
    // Its name is stored just for a row with a message id, but IsdsStatusAccepted adds the
    // acceptance time without looking at that id. An accepted row therefore needs a message id to
    // be consistent.
    TIsdsNullableMessageStatus Status;
};

struct TFormSample
{
    // Counted like TFreeFormSample::Company; StoreForm turns it into the SubjectId of the row.
    int Company;
    // The kind's identifier, the subtitle, the office, the phase.
    const char* BaseData;
    // Goes to the Description column, apart from the fields packed into BaseData.
    const char* Note;
};

// Goes through the filing object, unlike StoreForm: the plain properties are set directly, the
// sending details are loaded into the submitter as a state tree. The caller commits.
void StoreFreeForm(const TFreeFormSample& sample, YImmutableSubjectList* companies, YDbaseTransaction* transaction)
{
    const PureRef<TGeneralSubmission> filing = PureNew<TGeneralSubmission>();
    filing->SetSubject(companies->GetItem(sample.Company).get());
    filing->SetAnnotation(QString::fromUtf8(sample.Annotation));
    filing->SetDescription(QString::fromUtf8(sample.Note));
    const PureRef<TStringTreeNode> state = PureNew<TStringTreeNode>();
    // Looks at the first character, so an unsent row needs an empty string and not a null pointer.
    const bool sent = *sample.MessageId != 0;
    // The position carries the meaning: text i becomes child i of the state, so an entry that does
    // not apply stays as an empty string instead of being left out. Times count in days: 0.2
    // before now is 4 h 48 min ago for the sending, 0.1 is 2 h 24 min ago for the acceptance,
    // which keeps the acceptance later than the sending.
    const QStringList texts = {companies->GetItem(sample.Company)->GetName(),
                               QStringLiteral("q7ahbvk"),
                               QString::fromUtf8(sample.Recipient),
                               QString::fromUtf8(sample.RecipientId),
                               QString::fromUtf8(sample.MessageId),
                               sent ? IsdsMessageStatusName(sample.Status) : QString(),
                               sent ? DateTimeToTextOrEmpty(Now() - 0.2) : QString(),
                               sample.Status == IsdsStatusAccepted ? DateTimeToTextOrEmpty(Now() - 0.1) : QString()};
    for (int i = 0; i < texts.size(); ++i)
        state->GetChild(i)->SetText(texts[i]);
    // Has to come before Save, or the filing would be written without its sending details.
    filing->GetSubmitter()->LoadState(state.get());
    filing->Save(transaction);
}

// Inserts the row by SQL without building a filing object, so BaseData reaches the table exactly
// as the sample spells it. The id comes from the Relations generator, and Storage, Flow and Tag
// are fixed at 1 for these rows. The caller commits.
void StoreForm(const TFormSample& sample, YImmutableSubjectList* companies, YDbaseTransaction* transaction)
{
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QString());
    command->SetSql(TDbaseCommandKind::Change,
                    QStringLiteral("INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, MasterTime, "
                                   "Description, BaseData) VALUES (Gen_Id(Relations, 1), :SubjectId, 1, 1, 1, "
                                   "CURRENT_TIMESTAMP, :Description, :BaseData)"));
    // Bound as parameters, the values need no quoting whatever characters a note or an office name
    // contains.
    command->ParamByName(QStringLiteral("SubjectId"))->SetAsInteger(companies->GetItem(sample.Company)->GetId());
    command->ParamByName(QStringLiteral("Description"))->SetAsString(QString::fromUtf8(sample.Note));
    command->ParamByName(QStringLiteral("BaseData"))->SetAsString(QString::fromUtf8(sample.BaseData));
    command->Execute();
}

// Companies are read in the same transaction that takes the inserts, and both groups of filings
// are committed together: an exception on the way leaves none of them behind.
void StoreSamples()
{
    static const TFormSample forms[] = {
        {0, "DPH|Přiznání k DPH za duben 2025|Finanční úřad pro Středočeský kraj|ReadyToSend|no|", ""},
        {1, "PVPOJ|Přehled o pojistném za duben 2025|OSSZ Brno-město|Processing|no||MSG-7|", "za pobočku"},
        {1, "KOHLA|Kontrolní hlášení za duben 2025|Finanční úřad pro Jihomoravský kraj|Finished|yes||MSG-8|",
         ""},
    };
    // Covers an unsent filing, a delivered one, one with all its texts empty and an accepted one.
    // The two with a message id are those that get a sending time.
    static const TFreeFormSample freeForms[] = {
        {0, "Žádost o prodloužení lhůty k podání přiznání", "", "Finanční úřad pro Středočeský kraj", "vfkaaw5",
         "", IsdsStatusNone},
        {1, "Odvolání proti platebnímu výměru <č. 123/2025>", "termín 30. 6.", "Městský úřad Brno", "a6bbrwq",
         "4711321", IsdsStatusDelivered},
        {0, "", "", "", "", "", IsdsStatusNone},
        {1, "Oznámení o změně sídla", "", "Živnostenský úřad Brno", "k3ubrz8", "4711002", IsdsStatusAccepted},
    };
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    const PureRef<YImmutableSubjectList> companies = SubjectsManager().GetSubjects(transaction.get());
    for (const TFormSample& sample : forms)
        StoreForm(sample, companies.get(), transaction.get());
    for (const TFreeFormSample& sample : freeForms)
        StoreFreeForm(sample, companies.get(), transaction.get());
    transaction->Commit();
}

struct TJehlaSample
{
    int Company;
    // Month of 2025, from 1; the year is fixed where the season is created.
    int Month;
    TJehlaFormType Type;
    TJehlaSubmissionState State;
    const char* Note;
};

// Saves one header per table row, in table order, with a type and a state for each. Needs the same
// preparation as StoreSamples: a current connection and a registered subjects manager.
void StoreJehlaSamples()
{
    static const TJehlaSample reports[] = {
        {0, 4, TJehlaFormType::Regular, TJehlaSubmissionState::ReadyToSubmit, ""},
        {1, 4, TJehlaFormType::Regular, TJehlaSubmissionState::ProcessingOngoing, "pobočka Brno"},
        {0, 3, TJehlaFormType::Corrective, TJehlaSubmissionState::PartiallyAccepted, "chybné RČ"},
        {1, 3, TJehlaFormType::Regular, TJehlaSubmissionState::CompletelyAccepted, ""},
        {0, 2, TJehlaFormType::Cancellation, TJehlaSubmissionState::CompletelyRejected, ""},
    };
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    const PureRef<YImmutableSubjectList> companies = SubjectsManager().GetSubjects(transaction.get());
    int minutes = 0;
    for (const TJehlaSample& sample : reports) {
        const PureRef<YJehlaHeader> header = TJehlaHeader::CreateNew(
            QStringLiteral("TJehlaManager"), TJehlaSeason::Create(sample.Month, 2025).get(), sample.Type);
        header->SetSubject(companies->GetItem(sample.Company).get());
        header->SetSubmissionState(sample.State);
        header->SetDescription(QString::fromUtf8(sample.Note));
        // A day has 1440 minutes, so the first report is dated one minute ago and the fifth five
        // minutes ago. The distinct times give the reports a definite order, which equal ones
        // would not.
        header->SetMasterTime(Now() - (++minutes) / 1440.0);
        header->Save(transaction.get());
    }
    transaction->Commit();
}

// The main window listing the reports, with the menu of the first row open
// when the gallery takes its picture.
class TJehlaListingWindow : public TMainForm
{
    Q_OBJECT
    PURE_CLASS(TJehlaListingWindow, TMainForm)
public:
    // The base class is built from the context's members first; the window then adopts the
    // context. As a child it is deleted by the widget's base destructor, after TMainForm's own
    // destructor has run, so the references stay valid until then.
    explicit TJehlaListingWindow(TMainWindowContext* context)
        : TMainForm(nullptr, context->Setup, *context->Users, context->Paths, context->Params)
    {
        context->setParent(this);
        resize(1200, 520);
    }

    // As a right click opens it, without the click's modal loop, which
    // would hold the gallery until the menu closed.
    Q_INVOKABLE void ShowPopups()
    {
        TDumpFrame* frame = DumpFrame();
        // Walks up from the bottom past rows that are not items and stops at the lowest item row.
        // With seven rows of which row 6 is no item and row 5 is one, the result is 5. The listing
        // must hold an item.
        int row = frame->GetModel()->rowCount() - 1;
        while (row > 0 && !frame->GetModel()->IsItem(row))
            --row;
        TDumpListView* listing = frame->GetListing();
        // The cell's rectangle is in viewport coordinates, which is why the point is mapped to the
        // screen through the viewport and not through the list view itself.
        const QPoint point = listing->visualRect(listing->model()->index(row, 1)).center();
        // The menu takes its entries from the commands of this row, so it is filled before it pops
        // up.
        FMenuMapper->MapCommands(FMenu, frame->ContextCommands(row).get());
        FMenu->popup(listing->viewport()->mapToGlobal(point));
    }

private:
    TArtPopupMenu* const FMenu = new TArtPopupMenu(this);
    TMenuMapper* const FMenuMapper = new TMenuMapper(this);
};

} // namespace

#include "MixedListingSamples.moc"

// The order matters: the stored classes are registered before reports are created, and the
// database exists before they are saved. The two names give the companies that positions 0 and 1
// of the sample table refer to.
QWidget* CreateMainWindowJehlaListingSample()
{
    RegisterJehlaStoredClasses();
    RegisterJehlaWidgets();
    RegisterSubmissionShellCommands();
    UseNewDatabase({QStringLiteral("Novák a syn"), QStringLiteral("Pekárna Křupka")});
    StoreJehlaSamples();
    return PureNew<TJehlaListingWindow>(new TMainWindowContext).get();
}

QWidget* CreateMainWindowListingSample()
{
    RegisterFilingFramework();
    RegisterGeneralSubmissionClass();
    RegisterNewSubmissionItem();
    RegisterSubmissionShellCommands();
    UseNewDatabase({QStringLiteral("Novák a syn"), QStringLiteral("Pekárna Křupka")});
    StoreSamples();
    // Made before the form because the form's constructor takes references into it; the form
    // becomes its owner right afterwards.
    auto* context = new TMainWindowContext;
    TMainForm* form =
        PureNew<TMainForm>(nullptr, context->Setup, *context->Users, context->Paths, context->Params).get();
    context->setParent(form);
    form->resize(1200, 520);
    return form;
}
