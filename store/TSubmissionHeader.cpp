/*
 * Reads and writes the Submissions row of a submission. Each setter marks its column as changed,
 * and Save writes only the marked columns of a stored row, or all of them for a new one. The
 * specific data can be edited in place, so Save finds its changes by comparing text with what was
 * last read or written. ReadFields fills the object from a row, and a rollback handler restores
 * the change marks and the Id.
 */
#include "store/TSubmissionHeader.h"

#include "foundation/collections/PureComparators.h"
#include "store/SubjectsManager.h"

#include <array>

namespace {

// Indexed by the numeric value of the enum, so the order must follow it. These texts are also what
// the GeneralState column stores: a row holding a text no longer listed here would read as
// Unsubmitted.
const std::array<QString, 4> GeneralStateNames = {QStringLiteral("Unsubmitted"), QStringLiteral("Uncompleted"),
                                                  QStringLiteral("Success"), QStringLiteral("Error")};

const QString LoadKey = QStringLiteral("{2404DC0E-A0AF-480B-B875-E39F48C9DCA8}");
const QString InsertKey = QStringLiteral("{3E79C8E7-1D28-4E42-8492-A7022837DBCC}");
// Followed by the changed columns: one pooled statement for each set.
const QString UpdateKey = QStringLiteral("{73D84D8A-1B2E-42B9-BB77-150A96D2FAB4}");

// The written columns in the order of the statements.
struct TColumn
{
    // A single bit of the change mask.
    TSubmissionHeader::TChange Change;
    QString Name;
};
// Name serves as both column and parameter name. A new column needs an entry here, a place in
// InsertSql and in GetFieldList, a parameter in Save and a read in ReadFields.
const std::array<TColumn, 11> Columns = {{
    {TSubmissionHeader::chSubjectId, QStringLiteral("SubjectId")},
    {TSubmissionHeader::chStorage, QStringLiteral("Storage")},
    {TSubmissionHeader::chFlow, QStringLiteral("Flow")},
    {TSubmissionHeader::chTag, QStringLiteral("Tag")},
    {TSubmissionHeader::chAnnotation, QStringLiteral("Annotation")},
    {TSubmissionHeader::chClassName, QStringLiteral("ClassName")},
    {TSubmissionHeader::chGeneralState, QStringLiteral("GeneralState")},
    {TSubmissionHeader::chChannel, QStringLiteral("Channel")},
    {TSubmissionHeader::chMasterTime, QStringLiteral("MasterTime")},
    {TSubmissionHeader::chSpecificData, QStringLiteral("SpecificData")},
    {TSubmissionHeader::chDescription, QStringLiteral("Description")},
}};

const QString InsertSql = QStringLiteral(
    "INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, Annotation, ClassName, GeneralState, Channel, "
    "MasterTime, SpecificData, Description) VALUES\n"
    "(Gen_Id(Relations, 1), :SubjectId, :Storage, :Flow, :Tag, :Annotation, :ClassName, :GeneralState, :Channel, "
    ":MasterTime, :SpecificData, :Description)\n"
    "RETURNING Id");

// With chFlow and chTag set, the result is "UPDATE Submissions SET Flow=:Flow, Tag=:Tag WHERE
// Id=:Id". The mask must not be 0, which would leave SET without a column; Save returns before
// that can happen.
QString UpdateSql(std::uint16_t changed)
{
    QStringList assignments;
    for (const TColumn& column : Columns)
        if (changed & column.Change)
            assignments << column.Name + QStringLiteral("=:") + column.Name;
    return QStringLiteral("UPDATE Submissions SET ") + assignments.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE Id=:Id");
}

bool SameObject(YPureObject* a, YPureObject* b)
{
    return DefaultComparator()->Equals(a, b);
}

} // namespace

QString GeneralStateName(TSubmissionGeneralState value)
{
    // at() throws std::out_of_range for a value beyond the four names.
    return GeneralStateNames.at(static_cast<std::size_t>(value));
}

TSubmissionGeneralState StrToGeneralState(const QString& text)
{
    // The match is exact, letter case included: "Success" gives index 2, while "success" falls
    // through to the exception.
    for (std::size_t i = 0; i < GeneralStateNames.size(); ++i)
        if (text == GeneralStateNames[i])
            return static_cast<TSubmissionGeneralState>(i);
    throw EConvertError(PureFormat(QStringLiteral("Can not convert \"%s\" to TSubmissionGeneralState."), text));
}

TSubmissionHeader::TSubmissionHeader() : FId(NullInteger), FSpecificData(PureNew<TStringTreeNodeList>()) {}

QString TSubmissionHeader::GetFieldList()
{
    return QStringLiteral("Id, SubjectId, Storage, Flow, Tag, Annotation, ClassName, GeneralState, Channel, "
                          "MasterTime, SpecificData, Description, BaseData");
}

QString TSubmissionHeader::GetClassNameField()
{
    return QStringLiteral("ClassName");
}

// Like the other setters, it does nothing for an equal value, so the column is not marked. A mark
// is not taken back: a value changed and then restored before the save is still written.
void TSubmissionHeader::SetSubject(YImmutableSubject* value)
{
    if (SameObject(value, FSubject.get()))
        return;
    FSubject = PureRef<YImmutableSubject>(value);
    Mark(chSubjectId);
}

void TSubmissionHeader::SetStorage(TSubmissionStorage value)
{
    if (value == FStorage)
        return;
    FStorage = value;
    Mark(chStorage);
}

void TSubmissionHeader::SetFlow(TSubmissionFlow value)
{
    if (value == FFlow)
        return;
    FFlow = value;
    Mark(chFlow);
}

void TSubmissionHeader::SetTag(TSubmissionTag value)
{
    if (value == FTag)
        return;
    FTag = value;
    Mark(chTag);
}

void TSubmissionHeader::SetAnnotation(const QString& value)
{
    if (value == FAnnotation)
        return;
    FAnnotation = value;
    Mark(chAnnotation);
}

void TSubmissionHeader::SetDescription(const QString& value)
{
    if (value == FDescription)
        return;
    FDescription = value;
    Mark(chDescription);
}

void TSubmissionHeader::SetChannel(YSubmissionChannel* value)
{
    if (SameObject(value, FChannel.get()))
        return;
    FChannel = PureRef<YSubmissionChannel>(value);
    Mark(chChannel);
}

void TSubmissionHeader::SetMasterTime(TDateTime value)
{
    if (value == FMasterTime)
        return;
    FMasterTime = value;
    Mark(chMasterTime);
}

void TSubmissionHeader::SetGeneralState(TSubmissionGeneralState value)
{
    if (value == FGeneralState)
        return;
    FGeneralState = value;
    Mark(chGeneralState);
}

void TSubmissionHeader::SetClassName(const QString& value)
{
    if (value == FClassName)
        return;
    FClassName = value;
    Mark(chClassName);
}

// Assigns the fields directly instead of calling the setters, so reading a row marks no column as
// changed.
void TSubmissionHeader::ReadFields(YDbaseCommand* row, YDbaseTransaction* transaction)
{
    // Must come before the general state is read, because the warning in ReadGeneralState names
    // this Id.
    FId = row->FieldByName(QStringLiteral("Id"))->GetAsInteger();
    const int subjectId = row->FieldByName(QStringLiteral("SubjectId"))->GetAsInteger();
    // Should the lookup give nil, Save refuses to write the header until a subject is set.
    FSubject = SubjectsManagerService.Get()->GetSubjects(transaction)->FindById(subjectId);
    // Storage, Flow and Tag are stored as the numbers of their enums, so renumbering an enum would
    // change the meaning of existing rows.
    FStorage = static_cast<TSubmissionStorage>(row->FieldByName(QStringLiteral("Storage"))->GetAsInteger());
    FFlow = static_cast<TSubmissionFlow>(row->FieldByName(QStringLiteral("Flow"))->GetAsInteger());
    FTag = static_cast<TSubmissionTag>(row->FieldByName(QStringLiteral("Tag"))->GetAsInteger());
    FAnnotation = row->FieldByName(QStringLiteral("Annotation"))->GetAsString();
    FClassName = row->FieldByName(QStringLiteral("ClassName"))->GetAsString();
    FGeneralState = ReadGeneralState(row->FieldByName(QStringLiteral("GeneralState"))->GetAsString());
    // Both NULL and an identifier no channel has read as nil. The column is not marked, so an
    // unknown identifier stays in the row until the channel is changed.
    FChannel = TSubmissionChannel::FromId(row->FieldByName(QStringLiteral("Channel"))->GetAsNullString());
    FMasterTime = row->FieldByName(QStringLiteral("MasterTime"))->GetAsDateTime();
    FDescription = row->FieldByName(QStringLiteral("Description"))->GetAsString();
    // Kept as the text Save compares with, to find out whether the tree was edited.
    FSpecificDataText = row->FieldByName(QStringLiteral("SpecificData"))->GetAsString();
    FSpecificData->Parse(FSpecificDataText);
}

// A state this version does not know (a newer program may have written it)
// must not make the row, and with it every listing, unreadable. The column
// keeps its text until the state is set again.
TSubmissionGeneralState TSubmissionHeader::ReadGeneralState(const QString& text)
{
    try {
        return StrToGeneralState(text);
    } catch (const EConvertError& error) {
        DbaseLog()->WarningFromFmt(this, QStringLiteral("Submission %d: %s It reads as Unsubmitted."), FId,
                                   error.Message());
        return TSubmissionGeneralState::Unsubmitted;
    }
}

void TSubmissionHeader::Load(YDbaseTransaction* transaction)
{
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(LoadKey);
    command->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT #Fields FROM Submissions WHERE Id=:Id"));
    // The same list ReadFields depends on: a column it reads must be selected here.
    command->GetLiteral(QStringLiteral("Fields"))->SetRaw(GetFieldList());
    command->ParamByName(QStringLiteral("Id"))->SetAsInteger(FId);
    command->Execute();
    if (command->Eof())
        throw EDbaseError(PureFormat(QStringLiteral("Submission %d does not exist."), FId));
    ReadFields(command.get(), transaction);
}

void TSubmissionHeader::Save(YDbaseTransaction* transaction)
{
    const bool stored = IsStored();
    // Taken once, so that the comparison, the parameter and the text remembered at the end all
    // agree.
    const QString specificDataText = FSpecificData->ToText(true);
    if (stored) {
        if (specificDataText != FSpecificDataText)
            Mark(chSpecificData);
        if (FChanged == 0)
            return;
    }
    // Stands after the early return, so an unchanged stored header passes without a subject.
    // Otherwise one is required even when its column is not marked.
    if (!FSubject)
        throw EPureError(PureFormat(QStringLiteral("Submission %d cannot be saved without a subject."), FId));
    // 0xFFFF has all 16 bits set, so an insert passes each column test below whatever was marked,
    // and fills each parameter InsertSql names.
    const std::uint16_t columns = stored ? FChanged : 0xFFFF;
    // The SQL text differs with the set of columns, so the mask becomes part of the key: a mask of
    // 6 gives UpdateKey followed by "6". Under one common key, a cached command could be shared by
    // different statements.
    const PureRef<YDbaseCommand> command =
        transaction->NewCachedCommand(stored ? UpdateKey + QString::number(columns) : InsertKey);
    command->SetSql(TDbaseCommandKind::Change, stored ? UpdateSql(columns) : InsertSql);
    const auto param = [&command](const QString& name) { return command->ParamByName(name); };
    // These tests use the same mask as UpdateSql, so a parameter is set only when the statement
    // contains it.
    if (columns & chSubjectId)
        param(QStringLiteral("SubjectId"))->SetAsInteger(FSubject->GetId());
    if (columns & chStorage)
        param(QStringLiteral("Storage"))->SetAsInteger(static_cast<int>(FStorage));
    if (columns & chFlow)
        param(QStringLiteral("Flow"))->SetAsInteger(static_cast<int>(FFlow));
    if (columns & chTag)
        param(QStringLiteral("Tag"))->SetAsInteger(static_cast<int>(FTag));
    if (columns & chAnnotation)
        param(QStringLiteral("Annotation"))->SetAsString(FAnnotation);
    if (columns & chClassName)
        param(QStringLiteral("ClassName"))->SetAsString(FClassName);
    if (columns & chGeneralState)
        param(QStringLiteral("GeneralState"))->SetAsString(GeneralStateName(FGeneralState));
    // Without a channel the parameter becomes NULL, which ReadFields turns back into nil.
    if (columns & chChannel)
        param(QStringLiteral("Channel"))->SetAsNullString(TSubmissionChannel::ToId(FChannel.get()));
    if (columns & chMasterTime)
        param(QStringLiteral("MasterTime"))->SetAsDateTime(FMasterTime);
    if (columns & chSpecificData)
        param(QStringLiteral("SpecificData"))->SetAsString(specificDataText);
    if (columns & chDescription)
        param(QStringLiteral("Description"))->SetAsString(FDescription);
    // The insert has no Id parameter, as the generator supplies the value.
    if (stored)
        param(QStringLiteral("Id"))->SetAsInteger(FId);
    // The object's Id and marks are updated only after this succeeds; if it throws, the marks
    // remain and the next save tries again.
    command->Execute();
    // Until the transaction commits, the row and its changes may still be
    // lost: then the next save inserts the row, or writes the columns, again.
    transaction->OnRollback([self = PureRef<TSubmissionHeader>(this), id = FId, changed = FChanged,
                             text = FSpecificDataText] {
        // The captured values predate the assignments below. A new header that received Id 12
        // returns to NullInteger, and a stored one gets back its marks, including the one for
        // specific data set above.
        self->FId = id;
        self->FChanged = changed;
        self->FSpecificDataText = text;
    });
    if (!stored)
        FId = command->FieldByName(QStringLiteral("Id"))->GetAsInteger();
    // The text just written becomes the base for the next comparison, so a second save without
    // edits writes nothing.
    FSpecificDataText = specificDataText;
    FChanged = 0;
}
