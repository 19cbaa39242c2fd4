/*
 * Gathers what the filings say about one subject: a set of comparison keys, a set of
 * identification numbers and the newest name. Keys serve only to recognise the same subject under
 * differing spellings, while the stored name is made from the newest name as it was written.
 * Adding names and merging must be finished before StoreToDbase, which writes the name as it is
 * then.
 */
#include "store/archive/TArchiveSubject.h"

#include "database/DbaseInterfaces.h"
#include "foundation/object/Pure.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/NameKeys.h"
#include "store/SubjectNames.h"

#include <QLocale>

namespace {

const QString InsertKey = QStringLiteral("{1278AB8A-7DFF-4F23-A0E0-2E570FD63C75}");
constexpr qsizetype MaxNameLength = 50;

// The name as the WIN1250 database holds it: "?" for each character it lacks.
QString StorableName(QString name)
{
    // Each QChar is replaced by exactly one "?", so the length does not change and GetName may cut
    // the name before calling this.
    for (QChar& c : name)
        if (AnsiDecode(AnsiEncode(QString(c))) != c)
            c = u'?';
    return name;
}

} // namespace

TArchiveSubject::TArchiveSubject(const QString& idNumber) : FId(NullInteger)
{
    AddIdNumber(idNumber);
}

// For example "Dvořák, Jan" becomes "dvorak, jan", then "dvorak  jan" once the comma is a space,
// and the last collapse makes it "dvorak jan".
QString TArchiveSubject::NameKey(const QString& name)
{
    QString key = StripCzechDiacritics(CollapseSpaces(name)).toLower();
    key = StripAcademicTitles(StripLegalForms(key));
    // Punctuation separates words like a space does: "a.s." and "a s" meet.
    key = TranslateChars(key, QStringLiteral(",.:;\"'+-"), QStringLiteral("        "));
    return CollapseSpaces(key);
}

QString TArchiveSubject::GetName()
{
    // Just the text before the first comma is kept, so "Novák, Praha" gives "Novák".
    QString name = StripAcademicTitles(StripLegalForms(TrimText(FBestName.section(u',', 0, 0))));
    name.truncate(MaxNameLength);
    return StorableName(name);
}

void TArchiveSubject::AddName(const QString& name, TDateTime time)
{
    const QString key = NameKey(name);
    if (key.isEmpty())
        return;
    AddKey(key);
    // Both word orders are kept as keys, so "jan novak" and "novak jan" meet.
    const QString swapped = SwapTwoWords(key);
    if (!swapped.isEmpty())
        AddKey(swapped);
    // On equal times the name added first stays. Older names still leave their keys behind.
    if (time > FBestTime) {
        FBestName = name;
        FBestTime = time;
    }
}

// One common key is enough, whatever the other keys or the numbers say.
bool TArchiveSubject::SharesNameWith(YArchiveSubject* other)
{
    const PureRef<TPureStringList>& otherKeys = other->AsObject<TArchiveSubject>()->FNameKeys;
    for (int i = 0; i < otherKeys->GetCount(); ++i)
        if (FNameKeys->ContainsString(otherKeys->GetString(i)))
            return true;
    return false;
}

bool TArchiveSubject::HasIdNumber(const QString& idNumber)
{
    return FIdNumbers->ContainsString(idNumber);
}

// The numbers come over too, so that filings of the absorbed subject still find this one by
// HasIdNumber. The other subject is left unchanged, and Ids are not touched.
void TArchiveSubject::MergeFrom(YArchiveSubject* other)
{
    const TArchiveSubject* source = other->AsObject<TArchiveSubject>();
    for (int i = 0; i < source->FNameKeys->GetCount(); ++i)
        AddKey(source->FNameKeys->GetString(i));
    for (int i = 0; i < source->FIdNumbers->GetCount(); ++i)
        AddIdNumber(source->FIdNumbers->GetString(i));
    if (!source->FBestName.isEmpty() && source->FBestTime > FBestTime) {
        FBestName = source->FBestName;
        FBestTime = source->FBestTime;
    }
}

int TArchiveSubject::GetId()
{
    return FId;
}

// Each call inserts a new row and replaces FId, so a subject is to be stored once.
void TArchiveSubject::StoreToDbase(YDbaseTransaction* transaction)
{
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(InsertKey);
    command->SetSql(TDbaseCommandKind::Change, QStringLiteral("INSERT INTO Subjects (Id, Name) "
                                                              "VALUES (Gen_Id(Relations, 1), :Name) RETURNING Id"));
    command->ParamByName(QStringLiteral("Name"))->SetAsString(GetName());
    command->Execute();
    FId = command->FieldByName(QStringLiteral("Id"))->GetAsInteger();
}

QString TArchiveSubject::ToString()
{
    static const QString Indent = QStringLiteral("\r\n    ");
    const QString time = QLocale().toString(DateTimeToQDateTime(FBestTime), QLocale::ShortFormat);
    return GetName() + QStringLiteral(" - ") + time + Indent + FNameKeys->ToString() + Indent + FIdNumbers->ToString();
}

void TArchiveSubject::AddKey(const QString& key)
{
    if (!FNameKeys->ContainsString(key))
        FNameKeys->AddString(key);
}

void TArchiveSubject::AddIdNumber(const QString& idNumber)
{
    if (!FIdNumbers->ContainsString(idNumber))
        FIdNumbers->AddString(idNumber);
}
