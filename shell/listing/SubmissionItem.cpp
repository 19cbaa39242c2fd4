/*
 * Turns the rows of a database command into listing items and keeps account of what was read. Load
 * walks the command, MakeItem picks the maker by the stored class name, and TSubmissionRowsRead
 * collects the keys, with CompareInListing deciding which is newest or oldest. The remaining list
 * methods answer questions about the loaded items by scanning them.
 */
#include "shell/listing/SubmissionItem.h"

#include "database/Dbase.h"
#include "foundation/object/TKnownClasses.h"
#include "jmhz/JehlaCreator.h"
#include "shell/listing/TPvsSubmissionItem.h"
#include "store/TSubmissionHeader.h"

int TSubmissionRowKey::CompareInListing(const TSubmissionRowKey& other) const
{
    if (MasterTime != other.MasterTime)
        return MasterTime > other.MasterTime ? -1 : 1;
    if (Id != other.Id)
        return Id > other.Id ? -1 : 1;
    return 0;
}

void TSubmissionRowsRead::Include(const TSubmissionRowKey& key)
{
    ++Count;
    if (!Newest || key.CompareInListing(*Newest) < 0)
        Newest = key;
    if (!Oldest || key.CompareInListing(*Oldest) > 0)
        Oldest = key;
    Last = key;
}

// Merge loads in the order they were read, because Last is taken from the later one. A load that
// read nothing leaves all values as they were.
void TSubmissionRowsRead::Include(const TSubmissionRowsRead& other)
{
    Count += other.Count;
    if (other.Newest && (!Newest || other.Newest->CompareInListing(*Newest) < 0))
        Newest = other.Newest;
    if (other.Oldest && (!Oldest || other.Oldest->CompareInListing(*Oldest) > 0))
        Oldest = other.Oldest;
    if (other.Last)
        Last = other.Last;
}

bool TSubmissionItemList::HasFlow(TSubmissionFlow flow)
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetItem(i)->GetFlow() == flow)
            return true;
    return false;
}

bool TSubmissionItemList::AllNotesEmpty()
{
    for (int i = 0; i < GetCount(); ++i)
        if (!GetItem(i)->GetDescription().isEmpty())
            return false;
    return true;
}

bool TSubmissionItemList::AllNotesSame()
{
    // Comparing neighbours is enough, since equality carries along the list.
    for (int i = 1; i < GetCount(); ++i)
        if (GetItem(i - 1)->GetDescription().compare(GetItem(i)->GetDescription(), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

namespace {

// The listing item of a row, or nil for a class nobody knows.
PureRef<YSubmissionItem> MakeItem(YDbaseCommand* row, YImmutableSubjectList* subjects,
                                  YDbaseTransaction* transaction)
{
    const PureRef<YDbaseVariable> className = row->FieldByName(TSubmissionHeader::GetClassNameField());
    if (className->GetIsNull())
        return PureNew<TPvsSubmissionItem>(row, subjects, transaction);
    const QString name = className->GetAsString();
    // The manager check comes before KnownClasses, so a manager's class name is restored by its
    // own service even if it is also a known class.
    const TJehlaListing& jehla = JehlaListingService.Find();
    if (jehla && jehla.IsManagerClassName(name))
        return jehla.RestoreManager(row, subjects, transaction)->As<YSubmissionItem>();
    if (KnownClasses()->Find(name))
        return NewSubmissionItemMakerService.Get()(row, subjects, transaction);
    DbaseLog()->WarningFmt(QStringLiteral("Submission %d is not listed: its class \"%s\" is unknown."),
                           row->FieldByName(QStringLiteral("Id"))->GetAsInteger(), name);
    return nullptr;
}

} // namespace

TSubmissionRowsRead TSubmissionItemList::Load(YDbaseCommand* command, bool stopAtSeparator,
                                              YImmutableSubjectList* subjects, YDbaseTransaction* transaction)
{
    TSubmissionRowsRead read;
    // A command already at its end answers zero rows before any field is looked up.
    if (command->Eof())
        return read;
    // Both fields are looked up once and read again on each row, so they must follow the command's
    // present row.
    const PureRef<YDbaseVariable> id = command->FieldByName(QStringLiteral("Id"));
    const PureRef<YDbaseVariable> masterTime = command->FieldByName(QStringLiteral("MasterTime"));
    for (; !command->Eof(); command->Next()) {
        // The separator is neither made into an item nor counted. Stepping past it leaves the
        // command on the first row of the next block, ready for another Load.
        if (stopAtSeparator && id->GetIsNull()) {
            command->Next();
            break;
        }
        if (const PureRef<YSubmissionItem> item = MakeItem(command, subjects, transaction))
            Add(item.get());
        // Runs for skipped rows as well, so Count can exceed the number of items added.
        read.Include({masterTime->GetAsDateTime(), id->GetAsInteger()});
    }
    return read;
}
