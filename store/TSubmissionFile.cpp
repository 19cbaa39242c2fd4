/*
 * Maps a file object to its Files row. CreateFromRow makes an object of the class the row names
 * and fills it without the content, which LoadData fetches separately. Save inserts or updates
 * depending on whether FId is set, and a rollback handler puts the bookkeeping fields back if the
 * transaction fails. Subclasses take part through the virtual metadata and data methods.
 */
#include "store/TSubmissionFile.h"

#include "database/TDbase.h"
#include "foundation/object/TKnownClasses.h"

namespace {

const QString InsertKey = QStringLiteral("{6D6C7C96-FE26-4D61-ACE2-3AB9583ABA96}");
const QString UpdateKey = QStringLiteral("{7E331498-9F67-44FD-87D7-2C2A435638F6}");
const QString LoadDataKey = QStringLiteral("{1A93ACB5-3785-4DC4-94EC-95EB8C13B8C9}");

} // namespace

TSubmissionFile::TSubmissionFile() : FId(NullInteger), FSubmissionId(NullInteger) {}

QString TSubmissionFile::GetFieldList()
{
    // Data is left out on purpose: listing files stays cheap, and ReadData selects the content by
    // itself.
    return QStringLiteral("Id, SubmissionId, Category, ClassName, SortOrder, Metadata");
}

PureRef<YSubmissionFile> TSubmissionFile::CreateFromRow(YDbaseCommand* row)
{
    const QString className = row->FieldByName(QStringLiteral("ClassName"))->GetAsString();
    const int id = row->FieldByName(QStringLiteral("Id"))->GetAsInteger();
    const TPureObjectClass* fileClass = KnownClasses()->Find(className);
    // An unknown class gives a warning and nil instead of an exception, so a caller looping over
    // rows can go on with the next one.
    if (!fileClass) {
        DbaseLog()->WarningFmt(QStringLiteral("File %d is left out: no class \"%s\" is known."), id, className);
        return nullptr;
    }
    try {
        // This reference keeps the new object alive while the raw pointer below is in use; the
        // returned reference then takes its own hold.
        const PureRef<YPureObject> instance = fileClass->CreateInstance();
        TSubmissionFile* file = instance->AsObject<TSubmissionFile>();
        file->ReadRow(row);
        return PureRef<YSubmissionFile>(file);
    } catch (const std::exception& error) {
        DbaseLog()->WarningFmt(QStringLiteral("File %d of class \"%s\" is left out: %s"), id, className,
                               ExceptionMessage(error));
        return nullptr;
    }
}

void TSubmissionFile::ReadRow(YDbaseCommand* row)
{
    // The fields are assigned directly, not through the setters, so a file just read does not
    // count as changed.
    FId = row->FieldByName(QStringLiteral("Id"))->GetAsInteger();
    FSubmissionId = row->FieldByName(QStringLiteral("SubmissionId"))->GetAsInteger();
    FCategory = row->FieldByName(QStringLiteral("Category"))->GetAsString();
    FSortOrder = row->FieldByName(QStringLiteral("SortOrder"))->GetAsInteger();
    const PureRef<YStringTreeNodeList> metadata =
        PureNew<TStringTreeNodeList>(row->FieldByName(QStringLiteral("Metadata"))->GetAsString());
    // Comes last, so an override of SetMetadata already finds the other columns in place. An
    // exception it throws ends in the handler of CreateFromRow, which leaves the file out.
    SetMetadata(metadata.get());
}

void TSubmissionFile::SetCategory(const QString& value)
{
    if (value == FCategory)
        return;
    FCategory = value;
    FChanged = true;
}

void TSubmissionFile::SetSortOrder(int value)
{
    if (value == FSortOrder)
        return;
    FSortOrder = value;
    FChanged = true;
}

void TSubmissionFile::Save(int submissionId, YDbaseTransaction* transaction)
{
    // Kept in a local because an insert sets FId further down, after which IsStored() would answer
    // differently.
    const bool stored = IsStored();
    // A file stored under submission 5 and not changed is skipped by Save(5) but written by
    // Save(6). Metadata is not compared here, so a subclass whose values change must call
    // MarkChanged to get them written.
    if (stored && !FChanged && submissionId == FSubmissionId)
        return;
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(stored ? UpdateKey : InsertKey);
    if (stored) {
        command->SetSql(TDbaseCommandKind::Change,
                        QStringLiteral("UPDATE Files\n"
                                       "SET SubmissionId=:SubmissionId, Category=:Category, ClassName=:ClassName, "
                                       "SortOrder=:SortOrder, Metadata=:Metadata\n"
                                       "WHERE Id=:Id"));
        command->ParamByName(QStringLiteral("Id"))->SetAsInteger(FId);
    } else {
        // The database draws the Id from the generator, and RETURNING hands it back to be read
        // after Execute.
        command->SetSql(TDbaseCommandKind::Change,
                        QStringLiteral("INSERT INTO Files (Id, SubmissionId, Category, ClassName, SortOrder, Metadata, "
                                       "Data)\n"
                                       "VALUES (Gen_Id(Relations, 1), :SubmissionId, :Category, :ClassName, "
                                       ":SortOrder, :Metadata, :Data)\n"
                                       "RETURNING Id"));
        // The column takes no NULL: a file without content stores no bytes.
        const PureRef<YPureData> data = GetData();
        // The temporary empty object lives until the end of this statement, so the pointer is
        // valid throughout the call.
        command->ParamByName(QStringLiteral("Data"))->SetAsData(data ? data.get() : PureNew<TPureData>().get());
    }
    command->ParamByName(QStringLiteral("SubmissionId"))->SetAsInteger(submissionId);
    command->ParamByName(QStringLiteral("Category"))->SetAsString(FCategory);
    command->ParamByName(QStringLiteral("SortOrder"))->SetAsInteger(FSortOrder);
    // CreateFromRow looks this name up among the known classes, so a class missing there has its
    // rows left out on loading.
    command->ParamByName(QStringLiteral("ClassName"))->SetAsString(ClassName());
    command->ParamByName(QStringLiteral("Metadata"))->SetAsString(GetMetadata()->ToText(true));
    command->Execute();
    // Until the transaction commits the row and its changes may still be
    // lost: then the next save inserts the row, or writes the columns, again.
    transaction->OnRollback([self = PureRef<TSubmissionFile>(this), id = FId, submissionId = FSubmissionId,
                             changed = FChanged, dataPresent = FDataPresent] {
        // The captured values are those from before this save, as the handler is registered ahead
        // of the assignments below. A new file that received Id 41 goes back to NullInteger and is
        // inserted again.
        self->FId = id;
        self->FSubmissionId = submissionId;
        self->FChanged = changed;
        self->FDataPresent = dataPresent;
    });
    if (!stored)
        FId = command->FieldByName(QStringLiteral("Id"))->GetAsInteger();
    FSubmissionId = submissionId;
    FChanged = false;
    // Only an insert wrote the content from this object; an update leaves a
    // content never read still to be read.
    if (!stored)
        FDataPresent = true;
}

void TSubmissionFile::SetMetadata(YStringTreeNodeList*) {}

PureRef<YStringTreeNodeList> TSubmissionFile::GetMetadata()
{
    // An empty tree, never nil, because Save calls ToText on the result unchecked.
    return PureNew<TStringTreeNodeList>();
}

void TSubmissionFile::SetData(YPureData*) {}

PureRef<YPureData> TSubmissionFile::GetData()
{
    return PureNew<TPureData>();
}

void TSubmissionFile::LoadData(YDbaseTransaction* transaction)
{
    // An unsaved file has no row to read from.
    if (FDataPresent || !IsStored())
        return;
    // Set only when the caller passed no transaction. It keeps the new one alive and tells the end
    // of the method whether to commit; a caller's transaction is left for the caller to finish.
    PureRef<YDbaseTransactionControl> own;
    if (!transaction) {
        const PureRef<YDbaseConnection> connection = Dbase()->GetConnection();
        if (!connection)
            throw EDbaseError(PureFormat(QStringLiteral("File %d cannot be read: no database is open."), FId));
        own = connection->NewTransaction();
        transaction = own.get();
    }
    ReadData(transaction);
    if (own)
        own->Commit();
}

void TSubmissionFile::ReadData(YDbaseTransaction* transaction)
{
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(LoadDataKey);
    command->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT Data FROM Files WHERE Id=:Id"));
    command->ParamByName(QStringLiteral("Id"))->SetAsInteger(FId);
    command->Execute();
    // The row may have been deleted since this object was created from it.
    if (command->Eof())
        throw EDbaseError(PureFormat(QStringLiteral("File %d does not exist."), FId));
    SetData(command->FieldByName(QStringLiteral("Data"))->GetAsData().get());
}

QString TSubmissionFile::ToString()
{
    return PureFormat(QStringLiteral("<%s:%p Category=%s>"), ClassName(), static_cast<const void*>(this), FCategory);
}

int CompareFileSortOrder(YPureObject* a, YPureObject* b)
{
    const int left = a->As<YSubmissionFile>()->GetSortOrder();
    const int right = b->As<YSubmissionFile>()->GetSortOrder();
    // Compared, not subtracted: a difference such as -2147483648 - 1 would overflow int. Equal
    // numbers give 0.
    return left < right ? -1 : (left > right ? 1 : 0);
}
