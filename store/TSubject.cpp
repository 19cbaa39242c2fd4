/*
 * Keeps a subject in step with its row of the Subjects table. ReadFields fills the fields from a
 * row, the setters note in FChanged which columns no longer match it, and Save writes just those
 * columns, or inserts the row when there is no Id yet. The two send channels share the Setup
 * column, and the login passes through EncodeIsdsLogin and DecodeIsdsLogin on its way to and from
 * the database. Save and DeleteFromDbase work inside the caller's transaction, and Save takes back
 * its bookkeeping if that transaction is rolled back.
 */
#include "store/TSubject.h"

#include "database/TDbaseCommand.h"
#include "foundation/data/ScramblingKeys.h"
#include "foundation/text/StringTree.h"

namespace {

// Positions in the Setup tree; items 0 and 1 stay empty.
constexpr int SetupSendChannel1 = 2;
constexpr int SetupSendChannel2 = 3;

// Positions in the login tree.
constexpr int LoginUserName = 0;
constexpr int LoginPassword = 1;

// Counted in QString units (UTF-16): a name of 50 passes CheckName, one of 51 is refused.
constexpr int SubjectNameMaxLength = 50;

// Start of the pool key of Save's statements. The column bits follow it, so an update of name and
// setup ends in 10 (2 + 8); the insert ends in 0, which no update can have.
const QString SaveKey = QStringLiteral("{6045D661-89A0-4065-B6B4-2B15F5913FA7}");

QString NodeText(YStringTreeNodeList* tree, int index)
{
    return tree->GetNode(index)->GetText();
}

} // namespace

// These names are what the Setup column stores, so after renaming one, rows already written with
// the old name would read as undecided.
QString SendChannelName(TSendChannel value)
{
    switch (value) {
    case TSendChannel::Isds:
        return QStringLiteral("ISDS");
    case TSendChannel::Direct:
        return QStringLiteral("Direct");
    case TSendChannel::Undecided:
        break;
    }
    return QString();
}

// Compares the text with the output of SendChannelName, so the two directions cannot drift apart.
// An empty text gives Undecided, while "isds" raises because letter case counts. A new channel
// must also be added to the list in the loop.
TSendChannel StrToSendChannel(const QString& text)
{
    for (const TSendChannel value : {TSendChannel::Undecided, TSendChannel::Isds, TSendChannel::Direct})
        if (text == SendChannelName(value))
            return value;
    throw EConvertError(PureFormat(QStringLiteral("Can not convert \"%s\" to TSendChannel."), text));
}

// NullInteger as the Id is what makes Save insert instead of update. The login starts as an empty
// object because SameAs and Save use it without a nil check.
TSubject::TSubject() : FId(NullInteger), FIsdsLogin(TIsdsLogin::Create(QString(), QString())) {}

QString TSubject::GetFieldList()
{
    return QStringLiteral("Id, Name, IsdsLogin, Setup");
}

QString TSubject::CheckName(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("Název firmy není vyplněn.<br><note>Před pokračováním zadejte název firmy.</note>");
    if (name.size() > SubjectNameMaxLength)
        return PureFormat(
            QStringLiteral("Název firmy je příliš dlouhý.|<note>Použíjte název který má maximálně %d písmen.</note>"),
            SubjectNameMaxLength);
    return QString();
}

void TSubject::DeleteFromDbase(YImmutableSubject* subject, YDbaseTransaction* transaction)
{
    // The submissions go first because they refer to the subject by SubjectId. Both statements run
    // in the one transaction, so a rollback undoes them together.
    const PureRef<YDbaseCommand> command = PureNew<TDbaseCommand>(
        transaction, QStringLiteral("DELETE FROM Submissions WHERE SubjectId=:SubjectId"), TDbaseCommandKind::Change);
    command->ParamByName(QStringLiteral("SubjectId"))->SetAsInteger(subject->GetId());
    command->Execute();
    command->SetSql(TDbaseCommandKind::Change, QStringLiteral("DELETE FROM Subjects WHERE Id=:Id"));
    command->ParamByName(QStringLiteral("Id"))->SetAsInteger(subject->GetId());
    command->Execute();
}

// The Id and the change bits are copied too, so saving a copy of a stored subject updates the same
// row, including changes still pending in the original. A copy of an unsaved subject inserts a row
// of its own. The login object is shared, and SetIsdsLogin replaces the reference, not the
// object's contents.
PureRef<YSubject> TSubject::CopyMutable()
{
    const PureRef<TSubject> copy = PureNew<TSubject>();
    copy->FId = FId;
    copy->FName = FName;
    copy->FIsdsLogin = FIsdsLogin;
    copy->FSendChannel1 = FSendChannel1;
    copy->FSendChannel2 = FSendChannel2;
    copy->FChanged = FChanged;
    return copy;
}

bool TSubject::SameAs(YImmutableSubject* other, bool idSuffices)
{
    TSubject* subject = nullptr;
    if (!other || !other->TryAsObject(subject) || subject->FId != FId)
        return false;
    // Unsaved subjects all carry NullInteger, so for them a matching Id proves nothing and the
    // values decide.
    if (idSuffices && FId != NullInteger)
        return true;
    return subject->FName == FName && subject->FIsdsLogin->Equals(FIsdsLogin.get())
        && subject->FSendChannel1 == FSendChannel1 && subject->FSendChannel2 == FSendChannel2;
}

void TSubject::SetName(const QString& value)
{
    if (value == FName)
        return;
    // The bit stays set even if the name is later changed back, so going from A to B and back to A
    // still writes the column.
    FName = value;
    FChanged |= chName;
}

void TSubject::SetIsdsLogin(YIsdsLogin* value)
{
    // Nil stands for no login and becomes an empty one, which keeps the field from ever being nil.
    const PureRef<YIsdsLogin> login = value ? PureRef<YIsdsLogin>(value) : TIsdsLogin::Create(QString(), QString());
    if (login->Equals(FIsdsLogin.get()))
        return;
    FIsdsLogin = login;
    FChanged |= chIsdsLogin;
}

void TSubject::SetSendChannel1(TSendChannel value)
{
    if (value == FSendChannel1)
        return;
    FSendChannel1 = value;
    // Both channels set the same bit, since SetupText writes them together into one column.
    FChanged |= chSetup;
}

void TSubject::SetSendChannel2(TSendChannel value)
{
    if (value == FSendChannel2)
        return;
    FSendChannel2 = value;
    FChanged |= chSetup;
}

void TSubject::ReadFields(YDbaseCommand* row)
{
    FId = row->FieldByName(QStringLiteral("Id"))->GetAsInteger();
    FName = row->FieldByName(QStringLiteral("Name"))->GetAsString();
    FIsdsLogin = DecodeIsdsLogin(row->FieldByName(QStringLiteral("IsdsLogin"))->GetAsString());
    const PureRef<YStringTreeNodeList> setup =
        PureNew<TStringTreeNodeList>(row->FieldByName(QStringLiteral("Setup"))->GetAsString());
    FSendChannel1 = ReadSendChannel(NodeText(setup.get(), SetupSendChannel1));
    FSendChannel2 = ReadSendChannel(NodeText(setup.get(), SetupSendChannel2));
    // The fields now match the row. A bit left over from before would make the next Save write a
    // column that has not changed.
    FChanged = 0;
}

// A setting this version does not know (a newer program may have written it)
// must not make the subject, and with it every listing, unreadable: it reads
// as not decided, so sending asks again. The column keeps the text until the
// user changes a setting.
TSendChannel TSubject::ReadSendChannel(const QString& text)
{
    try {
        return StrToSendChannel(text);
    } catch (const EConvertError& error) {
        DbaseLog()->WarningFromFmt(this, QStringLiteral("%s The setting reads as not decided."), error.Message());
        return TSendChannel::Undecided;
    }
}

// Must use the same tree positions as ReadFields. Both channels are written whichever of them
// changed.
QString TSubject::SetupText() const
{
    const PureRef<YStringTreeNodeList> setup = PureNew<TStringTreeNodeList>();
    setup->GetNode(SetupSendChannel1)->SetText(SendChannelName(FSendChannel1));
    setup->GetNode(SetupSendChannel2)->SetText(SendChannelName(FSendChannel2));
    return setup->ToText(true);
}

void TSubject::Save(YDbaseTransaction* transaction)
{
    const bool stored = FId != NullInteger;
    if (stored && FChanged == 0)
        return;
    // An insert fills the three columns whatever the bits say: 2 + 4 + 8 = 14.
    const std::uint8_t columns = stored ? FChanged : chName | chIsdsLogin | chSetup;
    QString sql;
    if (stored) {
        QStringList assignments;
        if (columns & chName)
            assignments << QStringLiteral("Name=:Name");
        if (columns & chIsdsLogin)
            assignments << QStringLiteral("IsdsLogin=:IsdsLogin");
        if (columns & chSetup)
            assignments << QStringLiteral("Setup=:Setup");
        // The list of assignments cannot be empty here, as a stored subject without changes has
        // already returned.
        sql = QStringLiteral("UPDATE Subjects SET ") + assignments.join(QStringLiteral(", "))
            + QStringLiteral(" WHERE Id=:Id");
    } else {
        // The database draws the new Id from the Relations generator and hands it back through
        // RETURNING, from where it is read after the statement has run.
        sql = QStringLiteral("INSERT INTO Subjects (Id, Name, IsdsLogin, Setup) "
                             "VALUES (Gen_Id(Relations, 1), :Name, :IsdsLogin, :Setup) RETURNING Id");
    }
    // One pooled statement for the insert and for each set of updated columns.
    const PureRef<YDbaseCommand> command =
        transaction->NewCachedCommand(SaveKey + QString::number(stored ? columns : 0));
    command->SetSql(TDbaseCommandKind::Change, sql);
    command->MarkSecret(QStringLiteral("IsdsLogin"));
    // Parameters are set under the same conditions that put them into the SQL, so a column added
    // to one place must be added to the other.
    if (columns & chName)
        command->ParamByName(QStringLiteral("Name"))->SetAsString(FName);
    if (columns & chIsdsLogin)
        command->ParamByName(QStringLiteral("IsdsLogin"))->SetAsString(EncodeIsdsLogin(FIsdsLogin.get()));
    if (columns & chSetup)
        command->ParamByName(QStringLiteral("Setup"))->SetAsString(SetupText());
    if (stored)
        command->ParamByName(QStringLiteral("Id"))->SetAsInteger(FId);
    command->Execute();
    // Until the transaction commits the row and its changes may still be
    // lost: then the next save inserts the row, or writes the columns, again.
    transaction->OnRollback([self = PureRef<TSubject>(this), id = FId, changed = FChanged] {
        // The captured values are those from before this save, NullInteger for a new subject, and
        // the captured reference keeps the subject alive for the handler.
        self->FId = id;
        self->FChanged = changed;
    });
    // The Id and the bits may change only after the rollback handler has captured them, and after
    // Execute, so that an exception there leaves the subject still marked as unsaved or changed.
    if (!stored)
        FId = command->FieldByName(QStringLiteral("Id"))->GetAsInteger();
    FChanged = 0;
}

QString TSubject::ToString()
{
    return PureFormat(QStringLiteral("<%s Id=%d Name=\"%s\">"), ClassName(), FId, FName);
}

// Compares the values even when the Ids match, so a renamed copy does not equal its original.
bool TSubject::Equals(YPureObject* other)
{
    const PureRef<YImmutableSubject> subject = other ? other->TryAs<YImmutableSubject>() : nullptr;
    return SameAs(subject.get(), false);
}

// DecodeIsdsLogin undoes these steps in reverse order. The tree positions, encoding and key must
// stay the same in both, or logins already stored can no longer be read.
QString EncodeIsdsLogin(YIsdsLogin* login)
{
    const PureRef<YStringTreeNodeList> tree = PureNew<TStringTreeNodeList>();
    tree->GetNode(LoginUserName)->SetText(login->GetUserName());
    tree->GetNode(LoginPassword)->SetText(login->GetPassword());
    const PureRef<YPureData> plain = TPureData::FromString(Utf8Encoding(), pmNone, tree->ToText(true));
    return plain->Encrypt(IsdsLoginKey().get())->EncodeToBase64(NullInteger, QString());
}

PureRef<YIsdsLogin> DecodeIsdsLogin(const QString& text)
{
    QString plain;
    try {
        // Nothing writes a preamble here, so leading UTF-8 BOM bytes belong to
        // the user name and stay with it.
        plain = TPureData::FromBase64(text)->Decrypt(IsdsLoginKey().get())->ToText(Utf8Encoding(), pmIfPresent);
    } catch (const EPureEncryptionError& error) {
        DbaseLog()->WarningFmt(QStringLiteral("A data-box login could not be read: %s"), error.Message());
    } catch (const EPureConversionError& error) {
        DbaseLog()->WarningFmt(QStringLiteral("A data-box login could not be read: %s"), error.Message());
    }
    // After a failure plain is still empty, because it is assigned only once the whole chain has
    // succeeded. Exceptions of other kinds pass on to the caller.
    const PureRef<YStringTreeNodeList> tree = PureNew<TStringTreeNodeList>(plain);
    return TIsdsLogin::Create(NodeText(tree.get(), LoginUserName), NodeText(tree.get(), LoginPassword));
}

PureRef<YPureImmutableData> IsdsLoginKey()
{
    return DataOfByteArray(ScramblingKey(TScramblingKey::IsdsLogin));
}

// Zero means equal names, not equal subjects: "Alfa" and "ALFA" compare as 0 although Equals tells
// them apart.
int CompareSubjectNames(YPureObject* a, YPureObject* b)
{
    return CompareLocaleStrings(a->As<YImmutableSubject>()->GetName(), b->As<YImmutableSubject>()->GetName(), true);
}
