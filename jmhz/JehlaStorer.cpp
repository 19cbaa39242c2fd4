/*
 * Keeps the objects of an employer report as rows of the table Files and builds them again from
 * there. Store writes a row with the class name, the metadata as text and the content as bytes;
 * the loading methods select rows and pass each through ObjectOfRow, which finds the class by its
 * stored name and lets CreateFromDbase create an instance that reads itself from the row. A stored
 * class therefore has to be registered before anything of it is loaded, which
 * RegisterJehlaStoredClasses does. The work runs in the caller's transaction, which is neither
 * committed nor rolled back here.
 */
#include "jmhz/JehlaStorer.h"

#include "database/TDbase.h"
#include "foundation/object/NullValues.h"
#include "foundation/object/TKnownClasses.h"
#include "foundation/text/PureFormat.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaQuery.h"
#include "jmhz/JehlaShipment.h"
#include "jmhz/JehlaSubmission.h"

namespace {

// The keys of the cached commands, one for each of the four SQL statements below. A new statement
// needs a key of its own, so that it is not confused with another one's command.
const QString InsertKey = QStringLiteral("{0B7D6E21-4F3A-49C8-8E15-A6D2C97B3F40}");
const QString UpdateKey = QStringLiteral("{9C41E8F2-7D06-4A5B-B3E9-15F7A28C6D93}");
const QString LoadAllKey = QStringLiteral("{E6A39D57-2B81-4C0F-9A74-C8D15E6B20F3}");
const QString LoadEarlierKey = QStringLiteral("{47F2C0B8-95E3-4D16-8B2A-3E7D96A1C54F}");

} // namespace

PureRef<YPureObject> TJehlaDbaseStorable::CreateFromDbase(const TPureObjectClass& storableClass,
                                                         const TJehlaDbaseRow& row)
{
    const PureRef<YPureObject> instance = storableClass.CreateInstance();
    // A plain pointer to the same object as instance, which holds the reference and keeps it
    // alive. The class name comes from the database, so a known class that is no storable is
    // possible and is refused with the row's Id.
    TJehlaDbaseStorable* storable = nullptr;
    if (!instance->TryAsObject(storable))
        throw EDbaseError(PureFormat(QStringLiteral("File %d names the class \"%s\", which is no stored object of an "
                                                    "employer report."),
                                     row.Id, storableClass.Name()));
    storable->ReadFromDbase(row);
    return instance;
}

// Sets the field to the Id of the stored row, but only for as long as the transaction holds. If an
// insert gave 57 and is rolled back, the field returns to NullInteger, and the next Store inserts
// again instead of updating a row that is gone.
void TJehlaDbaseStorable::KeepStoredId(int& field, int id, YDbaseTransaction* transaction)
{
    // The handler keeps a reference to the field, so it also holds the object itself; field has to
    // be a member of this object for that to be enough. The earlier value is copied here, before
    // the assignment below. An unchanged Id needs no handler.
    if (field != id)
        transaction->OnRollback(
            [self = PureRef<TJehlaDbaseStorable>(this), &field, earlier = field] { field = earlier; });
    field = id;
}

// Writes one row and returns its Id: NullInteger as id inserts a new row, any other value updates
// the row of that Id. The caller has to keep the returned Id, or the next call would insert a
// second row.
int TJehlaDbaseStorer::Store(int id, int submissionId, const QString& category, int sortOrder,
                             const QString& className, YStringTreeNodeList* metadata, YPureImmutableData* data,
                             YDbaseTransaction* transaction)
{
    const QString metadataText = metadata->ToText(true);
    // The engine would refuse the row with a truncation error that names
    // neither the object nor its size.
    if (metadataText.size() > JehlaMaxMetadataLength)
        throw EDbaseError(PureFormat(QStringLiteral("The metadata of %s in the category \"%s\" has %d characters; the "
                                                    "database keeps at most %d."),
                                     className, category, static_cast<int>(metadataText.size()),
                                     JehlaMaxMetadataLength));
    const bool insert = id == NullInteger;
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(insert ? InsertKey : UpdateKey);
    if (insert) {
        // The Id is drawn from the generator inside the statement and comes back through
        // RETURNING, so no second query is needed to learn it.
        command->SetSql(TDbaseCommandKind::Change,
                        QStringLiteral("INSERT INTO Files (Id, SubmissionId, Category, ClassName, SortOrder, Metadata, "
                                       "Data)\r\n"
                                       "VALUES (Gen_Id(Relations, 1), :SubmissionId, :Category, :ClassName, "
                                       ":SortOrder, :Metadata, :Data)\r\n"
                                       "RETURNING Id"));
    } else {
        command->SetSql(TDbaseCommandKind::Change,
                        QStringLiteral("UPDATE Files\r\n"
                                       "SET SubmissionId=:SubmissionId, Category=:Category, ClassName=:ClassName, "
                                       "SortOrder=:SortOrder, Metadata=:Metadata, Data=:Data\r\n"
                                       "WHERE Id=:Id"));
        // Set in this branch only, since the insert has no parameter of that name.
        command->ParamByName(QStringLiteral("Id"))->SetAsInteger(id);
    }
    command->ParamByName(QStringLiteral("SubmissionId"))->SetAsInteger(submissionId);
    command->ParamByName(QStringLiteral("Category"))->SetAsString(category);
    command->ParamByName(QStringLiteral("ClassName"))->SetAsString(className);
    command->ParamByName(QStringLiteral("SortOrder"))->SetAsInteger(sortOrder);
    command->ParamByName(QStringLiteral("Metadata"))->SetAsString(metadataText);
    // The column takes no NULL: an object without content stores no bytes.
    command->ParamByName(QStringLiteral("Data"))->SetAsData(data ? data : PureNew<TPureData>().get());
    command->Execute();
    return insert ? command->FieldByName(QStringLiteral("Id"))->GetAsInteger() : id;
}

// Gives the object with the lowest SortOrder, or nil when the category has none. All rows of the
// category are built on the way, so one that cannot be read fails the call even if it is not the
// first.
PureRef<YPureObject> TJehlaDbaseStorer::LoadFirst(int submissionId, const QString& category,
                                                  YDbaseTransaction* transaction)
{
    const PureRef<YPureObjectList> objects = LoadAll(submissionId, category, transaction);
    return objects->GetCount() > 0 ? objects->GetItem(0) : PureRef<YPureObject>();
}

// The order of the list is that of SortOrder; rows with equal values come in no defined order. No
// rows give an empty list, not nil.
PureRef<YPureObjectList> TJehlaDbaseStorer::LoadAll(int submissionId, const QString& category,
                                                    YDbaseTransaction* transaction)
{
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(LoadAllKey);
    command->SetSql(TDbaseCommandKind::Query,
                    QStringLiteral("SELECT Id, Category, ClassName, Metadata, Data FROM Files WHERE "
                                   "SubmissionId=:SubmissionId and Category=:Category ORDER BY SortOrder"));
    command->ParamByName(QStringLiteral("SubmissionId"))->SetAsInteger(submissionId);
    command->ParamByName(QStringLiteral("Category"))->SetAsString(category);
    command->Execute();
    const PureRef<TPureObjectList> objects = PureNew<TPureObjectList>();
    for (; !command->Eof(); command->Next())
        objects->Add(ObjectOfRow(command.get(), submissionId, transaction).get());
    return objects;
}

// Finds the documents stored before the given Id whose metadata is the same, those of the latest
// submission first. The comparison is strict, so the document with that Id is not among them.
PureRef<YJehlaDocumentList> TJehlaDbaseStorer::LoadEarlierDocuments(int id, YStringTreeNodeList* metadata,
                                                                    YDbaseTransaction* transaction)
{
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(LoadEarlierKey);
    command->SetSql(TDbaseCommandKind::Query,
                    QStringLiteral("SELECT Id, Category, SubmissionId, ClassName, Metadata, Data FROM Files WHERE "
                                   "Category=:Category and Id<:Id and Metadata=:Metadata ORDER BY SubmissionId DESC"));
    command->ParamByName(QStringLiteral("Category"))->SetAsString(JehlaDocumentCategory);
    command->ParamByName(QStringLiteral("Id"))->SetAsInteger(id);
    // The match is one of whole texts, so the metadata has to be written out just as in Store,
    // with the same argument to ToText; another form would find nothing.
    command->ParamByName(QStringLiteral("Metadata"))->SetAsString(metadata->ToText(true));
    command->Execute();
    const PureRef<TJehlaDocumentList> documents = PureNew<TJehlaDocumentList>();
    for (; !command->Eof(); command->Next()) {
        // Read from each row, because the documents found can belong to different submissions.
        const int submissionId = command->FieldByName(QStringLiteral("SubmissionId"))->GetAsInteger();
        documents->Add(ObjectOfRow(command.get(), submissionId, transaction).get());
    }
    return documents;
}

// The submission's Id is passed in because the query of LoadAll does not select that column.
PureRef<YPureObject> TJehlaDbaseStorer::ObjectOfRow(YDbaseCommand* row, int submissionId,
                                                    YDbaseTransaction* transaction)
{
    TJehlaDbaseRow values;
    values.Id = row->FieldByName(QStringLiteral("Id"))->GetAsInteger();
    values.SubmissionId = submissionId;
    values.Category = row->FieldByName(QStringLiteral("Category"))->GetAsString();
    values.Metadata = PureNew<TStringTreeNodeList>(row->FieldByName(QStringLiteral("Metadata"))->GetAsString());
    values.Data = row->FieldByName(QStringLiteral("Data"))->GetAsData();
    values.Transaction = transaction;
    const QString className = row->FieldByName(QStringLiteral("ClassName"))->GetAsString();
    // The stored name is the only link from a row to its class. After a class is renamed, rows
    // with the former name raise the error below unless that name is still known.
    const TPureObjectClass* storableClass = KnownClasses()->Find(className);
    if (!storableClass)
        throw EDbaseError(PureFormat(QStringLiteral("File %d cannot be read: no class \"%s\" is known."), values.Id,
                                     className));
    return TJehlaDbaseStorable::CreateFromDbase(*storableClass, values);
}

const PureRef<YJehlaDbaseStorer>& JehlaStorer()
{
    // Created on the first call and shared from then on; the language makes this initialization
    // happen once even when threads call at the same time.
    static const PureRef<YJehlaDbaseStorer> storer = PureNew<TJehlaDbaseStorer>();
    return storer;
}

// Has to run before the first load. A further class whose objects go into Files needs to be
// registered as well, or its rows can be written but not read back.
void RegisterJehlaStoredClasses()
{
    KnownClasses()->Register(PureClassOf<TJehlaDocument>());
    KnownClasses()->Register(PureClassOf<TJehlaShipment>());
    KnownClasses()->Register(PureClassOf<TJehlaQuery>());
    KnownClasses()->Register(PureClassOf<TJehlaSubmission>());
}
