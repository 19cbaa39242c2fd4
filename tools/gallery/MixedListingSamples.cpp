#include "tools/gallery/MixedListingSamples.h"

#include "database/TDbase.h"
#include "filing/FilingFramework.h"
#include "foundation/system/TCommandLineParams.h"
#include "foundation/text/DateTimeText.h"
#include "shell/general/TGeneralSubmission.h"
#include "shell/listing/SubmissionCommands.h"
#include "shell/listing/TNewSubmissionItem.h"
#include "shell/main/TMainForm.h"
#include "shell/setup/TAppPaths.h"
#include "shell/setup/TAppSetup.h"
#include "shell/subjects/TSubjectsManager.h"
#include "shell/users/TUsersManager.h"
#include "tools/gallery/NavigationSamples.h"

#include <QTemporaryDir>

namespace {

// What the main window works with, freed with the window.
class TMainWindowContext : public QObject
{
public:
    TMainWindowContext()
    {
        Setup.SetUsers(Users.get());
        Setup.SetFolder(Folder.filePath(QStringLiteral("setup")));
        Users->CreateDefaultUser();
    }

    QTemporaryDir Folder;
    const PureRef<TUsersManager> Users = PureNew<TUsersManager>();
    TAppSetup Setup;
    TAppPaths Paths;
    const TCommandLineParams Params{QStringList{QStringLiteral("dokalis")}};
};

struct TFreeFormSample
{
    int Company;
    const char* Annotation;
    const char* Note;
    const char* Recipient;
    const char* RecipientId;
    // Empty while not sent.
    const char* MessageId;
    TIsdsNullableMessageStatus Status;
};

struct TFormSample
{
    int Company;
    // The kind's identifier, the subtitle, the office, the phase.
    const char* BaseData;
    const char* Note;
};

void StoreFreeForm(const TFreeFormSample& sample, YImmutableSubjectList* companies, YDbaseTransaction* transaction)
{
    const PureRef<TGeneralSubmission> filing = PureNew<TGeneralSubmission>();
    filing->SetSubject(companies->GetItem(sample.Company).get());
    filing->SetAnnotation(QString::fromUtf8(sample.Annotation));
    filing->SetDescription(QString::fromUtf8(sample.Note));
    const PureRef<TStringTreeNode> state = PureNew<TStringTreeNode>();
    const bool sent = *sample.MessageId != 0;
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
    filing->GetSubmitter()->LoadState(state.get());
    filing->Save(transaction);
}

void StoreForm(const TFormSample& sample, YImmutableSubjectList* companies, YDbaseTransaction* transaction)
{
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QString());
    command->SetSql(TDbaseCommandKind::Change,
                    QStringLiteral("INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, MasterTime, "
                                   "Description, BaseData) VALUES (Gen_Id(Relations, 1), :SubjectId, 1, 1, 1, "
                                   "CURRENT_TIMESTAMP, :Description, :BaseData)"));
    command->ParamByName(QStringLiteral("SubjectId"))->SetAsInteger(companies->GetItem(sample.Company)->GetId());
    command->ParamByName(QStringLiteral("Description"))->SetAsString(QString::fromUtf8(sample.Note));
    command->ParamByName(QStringLiteral("BaseData"))->SetAsString(QString::fromUtf8(sample.BaseData));
    command->Execute();
}

void StoreSamples()
{
    static const TFormSample forms[] = {
        {0, "DPH|Přiznání k DPH za duben 2025|Finanční úřad pro Středočeský kraj|ReadyToSend|no|", ""},
        {1, "PVPOJ|Přehled o pojistném za duben 2025|OSSZ Brno-město|Processing|no||MSG-7|", "za pobočku"},
        {1, "KOHLA|Kontrolní hlášení za duben 2025|Finanční úřad pro Jihomoravský kraj|Finished|yes||MSG-8|",
         ""},
    };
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

} // namespace

QWidget* CreateMainWindowListingSample()
{
    RegisterFilingFramework();
    RegisterGeneralSubmissionClass();
    RegisterNewSubmissionItem();
    RegisterSubmissionShellCommands();
    UseNewDatabase({QStringLiteral("Novák a syn"), QStringLiteral("Pekárna Křupka")});
    StoreSamples();
    auto* context = new TMainWindowContext;
    TMainForm* form =
        PureNew<TMainForm>(nullptr, context->Setup, *context->Users, context->Paths, context->Params).get();
    context->setParent(form);
    form->resize(1200, 520);
    return form;
}
