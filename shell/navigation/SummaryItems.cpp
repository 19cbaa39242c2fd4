/*
 * Builds the upper navigation nodes and the command that empties a bin. The root takes the
 * companies from the subjects manager, makes fresh nodes for them and merges these into lists it
 * retains. Archive nodes leave their children to TArchiveLevels and create their dump on first
 * use, as the bin and the work in progress do. ShowsStorage tells which node stands for a given
 * storage and company. The bin node offers TEmptyTrashCommand, which counts, asks and then deletes
 * straight in the database.
 */
#include "shell/navigation/SummaryItems.h"

#include "database/TDbase.h"
#include "foundation/object/NullValues.h"
#include "foundation/text/PureFormat.h"
#include "shell/listing/TGeneralDump.h"
#include "shell/listing/TProcessingDump.h"
#include "shell/subjects/SubjectCommands.h"
#include "store/SubjectsManager.h"
#include "ui/commands/TContainerUserCommand.h"
#include "ui/commands/TUserCommandList.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

#include <typeinfo>

namespace {

// Passes 0 for flow and tag and NullInteger for the year, so the dump is given just a company and
// a storage, whereas a filter node passes its own values.
PureRef<YDump> StorageDump(const QString& caption, const QString& emptyTitle, const QString& emptyText,
                           YImmutableSubject* subject, TSubmissionStorage storage)
{
    return PureNew<TGeneralDump>(caption, PureNew<TDumpEmptyInfo>(emptyTitle, TDumpEmptyInfo::Plain, emptyText),
                                 subject->GetId(), std::uint8_t(storage), std::uint8_t(0), std::uint8_t(0),
                                 NullInteger);
}

// Compares with idOnly true, so another object for the same company matches too. An object that
// yields no company gives false.
bool SameSubject(YImmutableSubject* subject, YPureObject* other)
{
    const PureRef<YImmutableSubject> company = SubjectOf(other);
    return company && company->SameAs(subject, true);
}

} // namespace

TRootItem::TRootItem()
    : FProcessing(PureNew<TProcessingItem>())
    , FSubjectItems(PureNew<TSummaryItemList>())
    , FSingleSubjectItems(PureNew<TSummaryItemList>())
{
}

bool TRootItem::IsSameItem(YSummaryItem* other, bool)
{
    return other && other->IsInstanceOf<TRootItem>();
}

// The two shapes of the tree have a retained list each, so archive and bin nodes are never merged
// with company nodes. Without any company the second branch merges an empty list, and the work in
// progress is the only child.
void TRootItem::CreateChildren(YSummaryItemList* list, YDbaseTransaction* transaction)
{
    list->Add(FProcessing.get());
    const PureRef<YImmutableSubjectList> subjects = SubjectsManagerService.Get()->GetSubjects(transaction);
    const PureRef<TSummaryItemList> items = PureNew<TSummaryItemList>();
    if (subjects->GetCount() == 1) {
        const PureRef<YImmutableSubject> subject = subjects->GetItem(0);
        items->Add(PureNew<TArchiveItem>(subject).get());
        // True makes the bin general: its empty title goes without the company's name, and it does
        // not end a group.
        items->Add(PureNew<TTrashItem>(subject, true).get());
        FSingleSubjectItems->Merge(items.get());
        list->AddList(FSingleSubjectItems.get());
    } else {
        for (int i = 0; i < subjects->GetCount(); ++i)
            items->Add(PureNew<TSubjectItem>(subjects->GetItem(i)).get());
        FSubjectItems->Merge(items.get());
        list->AddList(FSubjectItems.get());
    }
}

QString TProcessingItem::GetCaption()
{
    return StorageName(TSubmissionStorage::WorkInProgress);
}

PureRef<YDump> TProcessingItem::GetDump()
{
    if (!FDump)
        FDump = PureNew<TProcessingDump>();
    return FDump;
}

// The root creates one such node and it has no company, so the class alone decides and idOnly
// plays no part.
bool TProcessingItem::IsSameItem(YSummaryItem* other, bool)
{
    return other && other->IsInstanceOf<TProcessingItem>();
}

bool TProcessingItem::ShowsStorage(TSubmissionStorage storage, YPureObject*, bool)
{
    return storage == TSubmissionStorage::WorkInProgress;
}

TArchiveNodeBase::TArchiveNodeBase(PureRef<YImmutableSubject> subject) : FSubject(std::move(subject)) {}

bool TArchiveNodeBase::IsSameItem(YSummaryItem* other, bool idOnly)
{
    TArchiveNodeBase* node = nullptr;
    // TryAsObject accepts any archive node, so typeid is what keeps a TSubjectItem and a
    // TArchiveItem of the same company apart.
    return other && other->TryAsObject(node) && typeid(*node) == typeid(*this)
        && node->FSubject->SameAs(FSubject.get(), idOnly);
}

bool TArchiveNodeBase::IsThisSubject(YPureObject* subject)
{
    return SameSubject(FSubject.get(), subject);
}

// The caption and emptyTitle are used by the first call alone; later calls return the dump made
// then, whatever title they pass.
PureRef<YDump> TArchiveNodeBase::ArchiveDump(const QString& emptyTitle)
{
    if (!FDump)
        FDump = StorageDump(GetCaption(), emptyTitle, DumpEmptyTexts::ArchiveText, FSubject.get(),
                            TSubmissionStorage::Archive);
    return FDump;
}

// Can add nothing: without filings, or with one flow, one tag and at most one year, the archive
// has no filter levels to show.
void TArchiveNodeBase::CreateChildren(YSummaryItemList* list, YDbaseTransaction* transaction)
{
    FLevels.AppendFromFlows(list, FSubject.get(), TSubmissionStorage::Archive, transaction);
}

TSubjectItem::TSubjectItem(PureRef<YImmutableSubject> subject) : TArchiveNodeBase(std::move(subject)) {}

QString TSubjectItem::GetCaption()
{
    return GetSubject()->GetName();
}

PureRef<YDump> TSubjectItem::GetDump()
{
    return ArchiveDump(PureFormat(DumpEmptyTexts::SubjectArchiveTitle, {GetSubject()->GetName()}));
}

// A new options command is made per call. Kind 0 unpacks it into its subcommands, kind 1 gives the
// command itself as a list of one, and higher kinds give an empty list.
PureRef<YImmutableUserCommandList> TSubjectItem::GetCommands(std::uint8_t kind)
{
    if (kind > 1)
        return EmptyUserCommandList();
    const PureRef<YUserCommand> options = PureNew<TSubjectOptionsCommand>(GetSubject());
    if (kind == 0)
        return options->GetSubCommands();
    return TUserCommandList::CreateSingle(options.get())->FreezeCommands();
}

bool TSubjectItem::BelongsToSubject(YPureObject* subject)
{
    return IsThisSubject(subject);
}

bool TSubjectItem::ShowsStorage(TSubmissionStorage storage, YPureObject* subject, bool expanded)
{
    // Once expanded, the node has a TTrashItem child that answers for the bin itself; claiming the
    // bin here as well would leave two nodes for one storage.
    return IsThisSubject(subject)
        && (storage == TSubmissionStorage::Archive || (storage == TSubmissionStorage::Bin && !expanded));
}

void TSubjectItem::CreateChildren(YSummaryItemList* list, YDbaseTransaction* transaction)
{
    TArchiveNodeBase::CreateChildren(list, transaction);
    // Added last, behind the filter levels, because this bin reports IsGroupEnd. It is added even
    // if there are no filter levels.
    list->Add(PureNew<TTrashItem>(GetSubject(), false).get());
}

TArchiveItem::TArchiveItem(PureRef<YImmutableSubject> subject) : TArchiveNodeBase(std::move(subject)) {}

QString TArchiveItem::GetCaption()
{
    return StorageName(TSubmissionStorage::Archive);
}

PureRef<YDump> TArchiveItem::GetDump()
{
    return ArchiveDump(DumpEmptyTexts::ArchiveTitle);
}

bool TArchiveItem::ShowsStorage(TSubmissionStorage storage, YPureObject* subject, bool)
{
    return storage == TSubmissionStorage::Archive && IsThisSubject(subject);
}

TTrashItem::TTrashItem(PureRef<YImmutableSubject> subject, bool isGeneral)
    : FSubject(std::move(subject))
    , FIsGeneral(isGeneral)
{
}

QString TTrashItem::GetCaption()
{
    return StorageName(TSubmissionStorage::Bin);
}

PureRef<YDump> TTrashItem::GetDump()
{
    // The name of the company goes into the empty title only where several companies have bins to
    // tell apart. Caption and title stay as they were on first use.
    if (!FDump)
        FDump = StorageDump(GetCaption(),
                            FIsGeneral ? DumpEmptyTexts::BinTitle
                                       : PureFormat(DumpEmptyTexts::SubjectBinTitle, {FSubject->GetName()}),
                            DumpEmptyTexts::BinText, FSubject.get(), TSubmissionStorage::Bin);
    return FDump;
}

PureRef<YImmutableUserCommandList> TTrashItem::GetCommands(std::uint8_t kind)
{
    if (kind > 1)
        return EmptyUserCommandList();
    // Both kinds rest on this one-command list: kind 0 returns it as it is, kind 1 puts it into a
    // container command.
    const PureRef<YImmutableUserCommandList> commands =
        TUserCommandList::CreateSingle(PureNew<TEmptyTrashCommand>(FSubject).get())->FreezeCommands();
    if (kind == 0)
        return commands;
    return TUserCommandList::CreateSingle(
               PureNew<TContainerUserCommand>(QString(), commands, QStringLiteral("Možnosti koše"), QString(), true)
                   .get())
        ->FreezeCommands();
}

// FIsGeneral is not compared. The two sorts do not share a parent list: general bins stand below
// the root, the others below their company.
bool TTrashItem::IsSameItem(YSummaryItem* other, bool idOnly)
{
    TTrashItem* trash = nullptr;
    return other && other->TryAsObject(trash) && trash->FSubject->SameAs(FSubject.get(), idOnly);
}

bool TTrashItem::ShowsStorage(TSubmissionStorage storage, YPureObject* subject, bool)
{
    return storage == TSubmissionStorage::Bin && SameSubject(FSubject.get(), subject);
}

TEmptyTrashCommand::TEmptyTrashCommand(PureRef<YImmutableSubject> subject)
    : TCustomUserCommand(QStringLiteral("Vysypat koš"), QString(), QString(), true, false)
    , FSubject(std::move(subject))
{
}

// Counts the bin's filings, asks, and deletes on mrYes alone. An empty bin ends with a message and
// any other answer with a plain return, both before a deletion is prepared.
void TEmptyTrashCommand::Execute()
{
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    // Shared by the count and the deletion, so that both address the same company and storage;
    // their statements must keep these two parameter names.
    const auto bindBin = [this](YDbaseCommand* command) {
        command->ParamByName(QStringLiteral("SubjectId"))->SetAsInteger(FSubject->GetId());
        command->ParamByName(QStringLiteral("Storage"))->SetAsInteger(int(TSubmissionStorage::Bin));
    };
    const PureRef<YDbaseCommand> count = transaction->NewCachedCommand(QString());
    count->SetSql(TDbaseCommandKind::Query,
                  QStringLiteral("SELECT Count(*) FROM Submissions WHERE SubjectId=:SubjectId AND Storage=:Storage"));
    bindBin(count.get());
    count->Execute();
    // Count(*) without grouping gives exactly one row, so the field is read without an Eof test.
    const int rows = count->FieldByIndex(0)->GetAsInteger();
    // Ends the count's transaction before a dialog opens, so that none stays open while the user
    // decides.
    transaction->Commit();

    TMessageDialog& dialog = MessageDialog();
    if (rows == 0) {
        dialog.Execute(TAppVisage::ExpandMarkup(QStringLiteral(
                           "Koš je právě teď prazdný.|<note>Nejsou v něm žádné formuláře které byste mohli smazat.</note>")),
                       TMessageDialogKind::Information, mbOK);
        return;
    }
    dialog.Reset();
    dialog.SetText(TMessageDialogText::Message, QStringLiteral("Opravdu chcete trvale smazat všechny formuláře v koši ?"));
    dialog.SetKind(TMessageDialogKind::Question);
    dialog.SetButtons(mbYes | mbCancel);
    // Changes the text alone; the button remains mbYes, and its result is tested as mrYes.
    dialog.SetButtonCaption(mbYes, QStringLiteral("S&mazat"));
    if (dialog.ShowModal() != mrYes)
        return;
    const PureRef<YDbaseCommand> deletion = transaction->NewCachedCommand(QString());
    deletion->SetSql(TDbaseCommandKind::Change,
                     QStringLiteral("DELETE FROM Submissions WHERE SubjectId=:SubjectId AND Storage=:Storage"));
    bindBin(deletion.get());
    deletion->Execute();
    // Gets the transaction that holds the deletion, so it stays ahead of the Commit that ends it.
    // An exception from the deletion skips both calls.
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
}
