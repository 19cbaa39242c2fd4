/*
 * Moves one Submissions row between the database and memory, packing its list of texts into the
 * single BaseData column. ReadById runs the query and passes the row to ReadRow, which also
 * records the change state that IsCurrent compares with. Save updates or inserts depending on
 * whether FId is NullInteger. JoinBaseData and SplitBaseData mirror each other, so a change to the
 * stored form must be made in both.
 */
#include "store/TOldSubmissionHeader.h"

#include "store/SubjectsManager.h"

#include <array>

namespace {

// Indexed by the enum's numeric value in both directions, so the order must follow
// TSubmissionPhase.
const std::array<QString, 5> PhaseNames = {QStringLiteral("ReadyToSend"), QStringLiteral("Processing"),
                                           QStringLiteral("Processed"), QStringLiteral("Erasing"),
                                           QStringLiteral("Finished")};

const QString LoadKey = QStringLiteral("{3FA2F8B0-883C-4538-B0B8-922BF192D143}");
const QString SaveKey = QStringLiteral("{CBE2A260-7A66-4CB4-86BB-476EB3B14A78}");

constexpr QChar BaseDataSeparator = u'|';
// Makes the character after it literal. No form document can hold it (XML
// 1.0 excludes it from text), so rows written before items were escaped read
// exactly as they always did.
constexpr QChar BaseDataEscape = QChar(0x1B);

} // namespace

QString SubmissionPhaseName(TSubmissionPhase value)
{
    // A value beyond the table makes at() throw std::out_of_range.
    return PhaseNames.at(static_cast<std::size_t>(value));
}

TSubmissionPhase StrToSubmissionPhase(const QString& name)
{
    for (std::size_t i = 0; i < PhaseNames.size(); ++i)
        if (name.compare(PhaseNames[i], Qt::CaseInsensitive) == 0)
            return static_cast<TSubmissionPhase>(i);
    throw EConvertError(PureFormat(QStringLiteral("Unknow string identifier \"%s\" for TSubmissionPhase."), name));
}

// The list exists from the start, so base items can be read and set before any row is loaded.
TOldSubmissionHeader::TOldSubmissionHeader() : FId(NullInteger), FBaseData(PureNew<TPureStringList>()) {}

QString TOldSubmissionHeader::GetFieldList()
{
    // ReadRow fetches each of these columns by name; a new column is needed here, in ReadRow and
    // in both statements of Save.
    return QStringLiteral("Id, SubjectId, Storage, Flow, Tag, MasterTime, Description, BaseData");
}

void TOldSubmissionHeader::SetSubject(YImmutableSubject* value)
{
    FSubject = PureRef<YImmutableSubject>(value);
}

void TOldSubmissionHeader::ReadRow(YDbaseCommand* row, YImmutableSubjectList* subjects,
                                   YDbaseTransaction* transaction)
{
    FId = row->FieldByName(QStringLiteral("Id"))->GetAsInteger();
    // When the subject is not found the header still loads, but Save refuses it until SetSubject
    // supplies one.
    FSubject = subjects->FindById(row->FieldByName(QStringLiteral("SubjectId"))->GetAsInteger());
    FStorage = static_cast<TSubmissionStorage>(row->FieldByName(QStringLiteral("Storage"))->GetAsInteger());
    FFlow = static_cast<TSubmissionFlow>(row->FieldByName(QStringLiteral("Flow"))->GetAsInteger());
    FTag = static_cast<TSubmissionTag>(row->FieldByName(QStringLiteral("Tag"))->GetAsInteger());
    FMasterTime = row->FieldByName(QStringLiteral("MasterTime"))->GetAsDateTime();
    FDescription = row->FieldByName(QStringLiteral("Description"))->GetAsString();
    FBaseData = SplitBaseData(row->FieldByName(QStringLiteral("BaseData"))->GetAsString());
    FReadState = transaction->GetMonitor()->GetState(TDbaseTopic::SubmissionsTable);
}

void TOldSubmissionHeader::CopyFrom(YOldSubmissionHeader* other)
{
    TOldSubmissionHeader* source = other->AsObject<TOldSubmissionHeader>();
    // The id is taken over too, so saving the copy updates the same row instead of inserting a new
    // one.
    FId = source->FId;
    FSubject = source->FSubject;
    FStorage = source->FStorage;
    FFlow = source->FFlow;
    FTag = source->FTag;
    FMasterTime = source->FMasterTime;
    FDescription = source->FDescription;
    // SetBaseItem changes the list in place, so the copy needs its own; the subject is immutable
    // and can be shared.
    FBaseData = source->FBaseData ? source->FBaseData->As<YPureCopyable>()->Copy()->As<YPureStringList>() : nullptr;
    FReadState = source->FReadState;
}

void TOldSubmissionHeader::ReadById(int id, YDbaseTransaction* transaction)
{
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(LoadKey);
    command->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT #Fields FROM Submissions WHERE Id=:Id"));
    command->GetLiteral(QStringLiteral("Fields"))->SetRaw(GetFieldList());
    command->ParamByName(QStringLiteral("Id"))->SetAsInteger(id);
    command->Execute();
    if (command->Eof())
        throw EDbaseError(PureFormat(QStringLiteral("Submission %d does not exist."), id));
    // Asked through the same transaction, so the subject matches what that transaction sees.
    const PureRef<YImmutableSubjectList> subjects = SubjectsManagerService.Get()->GetSubjects(transaction);
    ReadRow(command.get(), subjects.get(), transaction);
}

bool TOldSubmissionHeader::IsCurrent(YDbaseTransaction* transaction)
{
    // Judges the whole table, not this row: a change to another submission may also make the
    // header count as outdated.
    return !transaction->GetMonitor()->HasChanged(FReadState.get());
}

void TOldSubmissionHeader::Save(YDbaseTransaction* transaction)
{
    if (!FSubject)
        throw EPureError(PureFormat(QStringLiteral("Submission %d cannot be saved without a subject."), FId));
    // Decided once, before the insert assigns FId, and used for the statement, the Id parameter
    // and the early return.
    const bool stored = FId != NullInteger;
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(SaveKey);
    if (stored)
        command->SetSql(TDbaseCommandKind::Change,
                        QStringLiteral("UPDATE Submissions\n"
                                       "SET SubjectId=:SubjectId, Storage=:Storage, Flow=:Flow, Tag=:Tag, "
                                       "MasterTime=:MasterTime, Description=:Description, BaseData=:BaseData\n"
                                       "WHERE Id=:Id"));
    else
        command->SetSql(TDbaseCommandKind::Change,
                        QStringLiteral("INSERT INTO Submissions (Id,                    SubjectId,  Storage,  Flow,  "
                                       "Tag,  MasterTime,  Description,  BaseData)\n"
                                       "VALUES                  (Gen_Id(Relations, 1), :SubjectId, :Storage, :Flow, "
                                       ":Tag, :MasterTime, :Description, :BaseData)\n"
                                       "RETURNING Id"));
    command->ParamByName(QStringLiteral("SubjectId"))->SetAsInteger(FSubject->GetId());
    command->ParamByName(QStringLiteral("Storage"))->SetAsInteger(static_cast<int>(FStorage));
    command->ParamByName(QStringLiteral("Flow"))->SetAsInteger(static_cast<int>(FFlow));
    command->ParamByName(QStringLiteral("Tag"))->SetAsInteger(static_cast<int>(FTag));
    command->ParamByName(QStringLiteral("MasterTime"))->SetAsDateTime(FMasterTime);
    command->ParamByName(QStringLiteral("Description"))->SetAsString(FDescription);
    command->ParamByName(QStringLiteral("BaseData"))->SetAsString(JoinBaseData(FBaseData.get()));
    // The insert has no :Id parameter, as its id comes from the generator.
    if (stored)
        command->ParamByName(QStringLiteral("Id"))->SetAsInteger(FId);
    command->Execute();
    if (stored)
        return;
    // Until the transaction commits the new row may still be lost: then the
    // next save inserts it again.
    transaction->OnRollback([self = PureRef<TOldSubmissionHeader>(this)] { self->FId = NullInteger; });
    // The generated id comes back through RETURNING; from here on Save takes the update path.
    FId = command->FieldByName(QStringLiteral("Id"))->GetAsInteger();
}

QString TOldSubmissionHeader::GetBaseItem(int index)
{
    // Items past the end read as empty, so a row stored with fewer items needs no special
    // handling.
    return index < FBaseData->GetCount() ? FBaseData->GetString(index) : QString();
}

void TOldSubmissionHeader::SetBaseItem(int index, const QString& text)
{
    // Fills the gap with empty texts: setting index 2 on an empty list adds three, then replaces
    // the last.
    while (FBaseData->GetCount() <= index)
        FBaseData->AddString(QString());
    FBaseData->SetString(index, text);
}

// Separators stand only between items. The items "a|b" and "c" become a, escape, |, b, |, c, where
// only the second bar divides.
QString TOldSubmissionHeader::JoinBaseData(YPureImmutableStringList* items)
{
    QString text;
    for (int i = 0; i < items->GetCount(); ++i) {
        if (i > 0)
            text += BaseDataSeparator;
        for (const QChar c : items->GetString(i)) {
            // The escape character is escaped as well; otherwise SplitBaseData would drop it and
            // take the next character literally.
            if (c == BaseDataSeparator || c == BaseDataEscape)
                text += BaseDataEscape;
            text += c;
        }
    }
    return text;
}

PureRef<YPureStringList> TOldSubmissionHeader::SplitBaseData(const QString& text)
{
    const PureRef<TPureStringList> items = PureNew<TPureStringList>();
    // Empty text gives no items. A list holding one empty item is also stored as empty text and
    // comes back without items, yet GetBaseItem answers an empty text for either.
    if (text.isEmpty())
        return items;
    QString item;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Skips the escape and takes the next character unexamined, so an escaped bar stays in its
        // item. An escape at the very end has nothing to protect and is kept as an ordinary
        // character.
        if (c == BaseDataEscape && i + 1 < text.size()) {
            item += text[++i];
        } else if (c == BaseDataSeparator) {
            items->AddString(item);
            item.clear();
        } else {
            item += c;
        }
    }
    // No separator follows the last item, so it is added here; "a|" therefore gives "a" and an
    // empty item.
    items->AddString(item);
    return items;
}
