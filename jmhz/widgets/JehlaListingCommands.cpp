/*
 * Runs the open, move and note commands of listed reports. The move and note commands hold a list
 * of headers and share one pattern: set the new value on each header, save it in a common
 * transaction, notify the database layer and commit. Merge joins two such commands into a new one
 * over both header lists, so that several rows are handled by a single Execute.
 */
#include "jmhz/widgets/JehlaListingCommands.h"

#include "database/TDbase.h"
#include "jmhz/JehlaShellDialogs.h"
#include "store/StorageMoveNames.h"
#include "store/widgets/MainWindow.h"

namespace {

// The headers of the first list, then those of the second.
PureRef<YJehlaHeaderList> JoinedHeaders(YJehlaHeaderList* first, YJehlaHeaderList* second)
{
    // Collected in a new list, so that the lists held by the two merged commands stay as they are.
    const PureRef<TJehlaHeaderList> headers = TPureList::CreateFromList<TJehlaHeaderList>(first);
    headers->AddList(second);
    return headers;
}

} // namespace

PureRef<YJehlaHeaderList> JehlaHeaderListOf(YJehlaHeader* header)
{
    return TPureList::CreateWithItem<TJehlaHeaderList>(header);
}

TJehlaOpenCommand::TJehlaOpenCommand(PureRef<YJehlaManager> manager, QString group)
    : TCustomUserCommand(QStringLiteral("Otevřít"), QString(), std::move(group), true, false)
    , FManager(std::move(manager))
{
}

void TJehlaOpenCommand::Execute()
{
    FManager->ShowPreview();
}

TJehlaMoveCommand::TJehlaMoveCommand(PureRef<YJehlaHeaderList> headers, TSubmissionStorage target, QString group)
    : TCustomUserCommand(StorageMoveCaption(target), QString(), std::move(group), true, false)
    , FHeaders(std::move(headers))
    , FTarget(target)
{
}

QString TJehlaMoveCommand::GetHint()
{
    // Any count other than one, zero included, takes the wording for marked reports.
    const QString pattern = FHeaders->GetCount() == 1 ? QStringLiteral("Přesunout podání %s")
                                                      : QStringLiteral("Přesunout označené podání %s");
    return PureFormat(pattern, {StorageMovePhrase(FTarget)});
}

void TJehlaMoveCommand::Execute()
{
    // Commit comes after the loop, so it is reached only when every header has been saved without
    // an exception.
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    const int count = FHeaders->GetCount();
    for (int i = 0; i < count; ++i) {
        const PureRef<YJehlaHeader> header = FHeaders->GetHeader(i);
        header->SetStorage(FTarget);
        header->Save(transaction.get());
    }
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
    // The move is committed by now; without a main window there is just nothing to highlight.
    const PureRef<YMainWindow>& window = MainWindowService.Find();
    if (!window)
        return;
    // Three reports of two companies give two subjects here.
    const PureRef<TSubjectList> subjects = PureNew<TSubjectList>();
    for (int i = 0; i < count; ++i) {
        const PureRef<YImmutableSubject> subject = FHeaders->GetHeader(i)->GetSubject();
        if (!subjects->Contains(subject.get()))
            subjects->Add(subject.get());
    }
    window->HighlightSummaryItems(FTarget, subjects->ToImmutable().get());
}

// Null means the two cannot be joined: no other command, one of another class, or one with another
// target. The merged command takes its group from this one.
PureRef<YUserCommand> TJehlaMoveCommand::Merge(YUserCommand* other)
{
    TJehlaMoveCommand* partner = nullptr;
    if (!other || !other->TryAsObject(partner) || partner->FTarget != FTarget)
        return nullptr;
    return PureNew<TJehlaMoveCommand>(JoinedHeaders(FHeaders.get(), partner->FHeaders.get()), FTarget, GetGroup());
}

QString TJehlaMoveCommand::GetDescription()
{
    return PureFormat(QStringLiteral("%s, Headers=%d"), {TCustomUserCommand::GetDescription(), FHeaders->GetCount()});
}

TJehlaDescriptionCommand::TJehlaDescriptionCommand(PureRef<YJehlaHeaderList> headers, QString group)
    : TCustomUserCommand(QStringLiteral("Poznámka"), QStringLiteral("Přidat poznámku k formuláři"), std::move(group),
                         true, false)
    , FHeaders(std::move(headers))
{
}

void TJehlaDescriptionCommand::Execute()
{
    // The count is checked too, as an empty list has no header 0 to read a note from.
    QString note = FHeaders->HasCommonDescription() && FHeaders->GetCount() > 0
                       ? FHeaders->GetHeader(0)->GetDescription()
                       : QString();
    // The dialog edits note in place. The transaction is opened after it, so none is held while
    // the user types.
    if (!JehlaNoteDialogService.Get()(QStringLiteral("Nastavit poznámku"), note))
        return;
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    const int count = FHeaders->GetCount();
    for (int i = 0; i < count; ++i) {
        const PureRef<YJehlaHeader> header = FHeaders->GetHeader(i);
        header->SetDescription(note);
        header->Save(transaction.get());
    }
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
}

// The class is all that has to match: the note is asked for in Execute and is no part of the
// command.
PureRef<YUserCommand> TJehlaDescriptionCommand::Merge(YUserCommand* other)
{
    TJehlaDescriptionCommand* partner = nullptr;
    if (!other || !other->TryAsObject(partner))
        return nullptr;
    return PureNew<TJehlaDescriptionCommand>(JoinedHeaders(FHeaders.get(), partner->FHeaders.get()), GetGroup());
}
