#include "store/TSubmissionFiles.h"

namespace {

const QString LoadKey = QStringLiteral("{4CC84AAD-8DB3-43CC-8E24-E3FFD9F58038}");
const QString DeleteKey = QStringLiteral("{7B3E1850-C880-47AB-B8F1-1FB7A5829DCE}");

} // namespace

TSubmissionFiles::TSubmissionFiles()
    : FStoredIds(PureNew<TPureIntegerList>())
    , FFiles(PureNew<TSubmissionFileList>())
{
}

PureRef<YImmutableSubmissionFileList> TSubmissionFiles::GetFiles()
{
    return TPureList::CreateFromList<TSubmissionFileList>(FFiles.get())->ToImmutable();
}

PureRef<YImmutableSubmissionFileList> TSubmissionFiles::GetFilesOfCategory(const QString& category)
{
    const PureRef<TSubmissionFileList> files = PureNew<TSubmissionFileList>();
    for (int i = 0; i < FFiles->GetCount(); ++i) {
        const PureRef<YSubmissionFile> file = FFiles->GetItem(i);
        if (file->GetCategory() == category)
            files->Add(file.get());
    }
    return files->ToImmutable();
}

void TSubmissionFiles::Insert(YSubmissionFile* file, YSubmissionFile* before)
{
    if (before)
        FFiles->Insert(FFiles->IndexOf(before), file);
    else
        FFiles->Add(file);
}

void TSubmissionFiles::Remove(YSubmissionFile* file)
{
    FFiles->Remove(file);
}

void TSubmissionFiles::Save(int submissionId, YDbaseTransaction* transaction)
{
    // Should the transaction not commit, the rows deleted below are still
    // there: the next save deletes them again.
    transaction->OnRollback([self = PureRef<TSubmissionFiles>(this), storedIds = FStoredIds->CloneIntegers()] {
        self->FStoredIds->Clear();
        for (int i = 0; i < storedIds->GetCount(); ++i)
            self->FStoredIds->AddInteger(storedIds->GetInteger(i));
    });
    NumberInListOrder();
    for (int i = 0; i < FFiles->GetCount(); ++i) {
        const PureRef<YSubmissionFile> file = FFiles->GetItem(i);
        file->Save(submissionId, transaction);
        FStoredIds->RemoveInteger(file->GetId());
    }
    DeleteRemoved(transaction);
    // A file saved now and removed before the next save is deleted by that save.
    for (int i = 0; i < FFiles->GetCount(); ++i)
        FStoredIds->AddInteger(FFiles->GetItem(i)->GetId());
}

// The stored order is the list's: files are renumbered 0, 1, 2, ... unless
// their numbers already rise strictly along the list. Equal numbers (files
// added since the last save all start at 0) would leave the order to chance.
void TSubmissionFiles::NumberInListOrder()
{
    bool ordered = true;
    for (int i = 1; i < FFiles->GetCount() && ordered; ++i)
        ordered = FFiles->GetItem(i - 1)->GetSortOrder() < FFiles->GetItem(i)->GetSortOrder();
    if (ordered)
        return;
    for (int i = 0; i < FFiles->GetCount(); ++i)
        FFiles->GetItem(i)->SetSortOrder(i);
}

void TSubmissionFiles::DeleteRemoved(YDbaseTransaction* transaction)
{
    if (FStoredIds->IsEmpty())
        return;
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(DeleteKey);
    command->SetSql(TDbaseCommandKind::Change, QStringLiteral("DELETE FROM Files WHERE Id=:Id"));
    while (!FStoredIds->IsEmpty()) {
        command->ParamByName(QStringLiteral("Id"))->SetAsInteger(FStoredIds->GetInteger(0));
        command->Execute();
        FStoredIds->Delete(0);
    }
}

void TSubmissionFiles::Load(int submissionId, YDbaseTransaction* transaction)
{
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(LoadKey);
    command->SetSql(TDbaseCommandKind::Query,
                    QStringLiteral("SELECT #Fields FROM Files WHERE SubmissionId=:SubmissionId"));
    command->GetLiteral(QStringLiteral("Fields"))->SetRaw(TSubmissionFile::GetFieldList());
    command->ParamByName(QStringLiteral("SubmissionId"))->SetAsInteger(submissionId);
    command->Execute();
    FStoredIds->Clear();
    FFiles->Clear();
    while (!command->Eof()) {
        // A row left out here is not among the stored Ids, so no save deletes it.
        if (const PureRef<YSubmissionFile> file = TSubmissionFile::CreateFromRow(command.get())) {
            FStoredIds->AddInteger(file->GetId());
            FFiles->Add(file.get());
        }
        command->Next();
    }
    FFiles->SortByFunction(CompareFileSortOrder);
}

QString TSubmissionFiles::ToString()
{
    return PureFormat(QStringLiteral("<%s: CurrentFiles=%s, StoredFiles=%s>"), ClassName(), FFiles->ToString(),
                      FStoredIds->ToString());
}
