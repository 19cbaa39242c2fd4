/*
 * Presents one stored report as a listing row and builds the commands offered for it. What is
 * offered depends on two things read from the header at each call: whether the report is still
 * active, and which storage it lies in. GetCommands picks the set for the requested kind; the
 * options menu and the full lists are put together by OptionsCommands and FullList, and the single
 * commands by SendCommand and MoveCommand. The lists are filled while mutable and handed out
 * frozen.
 */
#include "jmhz/widgets/JehlaDumpItemPresenter.h"

#include "jmhz/widgets/JehlaListingCommands.h"
#include "ui/commands/TContainerUserCommand.h"
#include "ui/commands/TUserCommandList.h"

namespace {

// One submission state with its shown text, held as UTF-8, and the class the listing files it
// under.
struct TStateRow
{
    TJehlaSubmissionState State;
    const char* Text;
    TSubmissionStateClass StateClass;
};

// Several states may share a class: a partly accepted report counts as rejected, and an accepted
// cancellation as accepted. A state without a row here is shown with an empty state, so a new one
// needs its own row.
constexpr TStateRow StateRows[] = {
    {TJehlaSubmissionState::ReadyToSubmit, "připraveno k odeslání", TSubmissionStateClass::ReadyToSend},
    {TJehlaSubmissionState::ProcessingOngoing, "probíhá zpracování", TSubmissionStateClass::InProgress},
    {TJehlaSubmissionState::CompletelyRejected, "zamítnuto", TSubmissionStateClass::Rejected},
    {TJehlaSubmissionState::PartiallyAccepted, "částečně přijato", TSubmissionStateClass::Rejected},
    {TJehlaSubmissionState::CompletelyAccepted, "plně přijato", TSubmissionStateClass::Accepted},
    {TJehlaSubmissionState::CompletelyCanceled, "storno přijato", TSubmissionStateClass::Accepted},
};

// Base names of the groups in the full lists; CommandGroupName combines them with the requested
// kind. Commands made for the other kinds get an empty group.
const QString SendGroup = QStringLiteral("Send");
const QString MovingGroup = QStringLiteral("Moving");
const QString DescriptionGroup = QStringLiteral("Description");
const QString OpenGroup = QStringLiteral("Open");

// Takes the reference itself, so a command created in the call's argument stays alive until it has
// been added.
void AddCommand(YUserCommandList* list, const PureRef<YUserCommand>& command)
{
    list->Add(command.get());
}

} // namespace

TJehlaDumpItemPresenter::TJehlaDumpItemPresenter(PureRef<YJehlaHeader> header, PureRef<YJehlaManager> manager)
    : FHeader(std::move(header)), FManager(std::move(manager))
{
}

TSubmissionState TJehlaDumpItemPresenter::GetState()
{
    const TJehlaSubmissionState state = FHeader->GetSubmissionState();
    for (const TStateRow& row : StateRows)
        if (row.State == state)
            return TSubmissionState{QString::fromUtf8(row.Text), row.StateClass};
    return TSubmissionState();
}

QString TJehlaDumpItemPresenter::GetTitle()
{
    // A season text of "3/2025" gives "Jednotné hlášení 3/2025"; any type but the regular one then
    // adds its word in brackets.
    QString title = PureFormat(QStringLiteral("Jednotné hlášení %s"), {FHeader->GetSeason()->GetText()});
    const TJehlaFormType type = FHeader->GetFormType();
    if (type != TJehlaFormType::Regular)
        title += PureFormat(QStringLiteral(" (%s)"), {JehlaFormTypeNeuterWord(type)});
    return title;
}

bool TJehlaDumpItemPresenter::IsActive()
{
    // The four accepted, rejected and cancelled states all count as inactive. This answer decides
    // whether sending is offered at all.
    const TJehlaSubmissionState state = FHeader->GetSubmissionState();
    return state == TJehlaSubmissionState::ReadyToSubmit || state == TJehlaSubmissionState::ProcessingOngoing;
}

PureRef<YUserCommand> TJehlaDumpItemPresenter::SendCommand(const QString& group)
{
    // Unlike the other commands, this one is made by the function held in JehlaSendCommandService,
    // not constructed here.
    return JehlaSendCommandService.Get()(FHeader.get(), FManager.get(), group, nullptr);
}

PureRef<YUserCommand> TJehlaDumpItemPresenter::MoveCommand(TSubmissionStorage target, const QString& group)
{
    // The command works on a list of headers, so the row's single header is wrapped in one.
    return PureNew<TJehlaMoveCommand>(JehlaHeaderListOf(FHeader.get()), target, group);
}

// A kind that matches no case gets an empty list, not nil.
PureRef<YImmutableUserCommandList> TJehlaDumpItemPresenter::GetCommands(std::uint8_t kind)
{
    const PureRef<TUserCommandList> list = PureNew<TUserCommandList>();
    switch (kind) {
    case DefaultActionCommands:
        AddCommand(list.get(), PureNew<TJehlaOpenCommand>(FManager, QString()));
        break;
    case PrimaryButtonCommands:
        // The button carries the likely next step: sending while the report is active, archiving
        // once it is settled.
        AddCommand(list.get(), IsActive() ? SendCommand(QString()) : MoveCommand(TSubmissionStorage::Archive, QString()));
        break;
    case OptionsMenuCommands: {
        const QString hint = FHeader->GetStorage() == TSubmissionStorage::WorkInProgress
                                 ? QStringLiteral("Další možnosti formuláře")
                                 : QStringLiteral("Možnosti formuláře");
        // The options form a single container command that holds the whole submenu.
        AddCommand(list.get(),
                   PureNew<TContainerUserCommand>(QStringLiteral("Možnosti"), OptionsCommands(), hint, QString(), true));
        break;
    }
    case ContextMenuCommands:
    case GroupedCommands:
        return FullList(kind);
    default:
        break;
    }
    return list->FreezeCommands();
}

PureRef<YImmutableUserCommandList> TJehlaDumpItemPresenter::OptionsCommands()
{
    const TSubmissionStorage storage = FHeader->GetStorage();
    const PureRef<TUserCommandList> list = PureNew<TUserCommandList>();
    // For settled work in progress the primary button already archives, so the menu leaves that
    // move out. From the bin it is offered in either state.
    if (storage == TSubmissionStorage::Bin || (storage == TSubmissionStorage::WorkInProgress && IsActive()))
        AddCommand(list.get(), MoveCommand(TSubmissionStorage::Archive, QString()));
    // An active report in progress thus gets archive, bin, description and open; an archived one
    // gets work in progress, bin, description and open.
    if (storage != TSubmissionStorage::WorkInProgress)
        AddCommand(list.get(), MoveCommand(TSubmissionStorage::WorkInProgress, QString()));
    if (storage != TSubmissionStorage::Bin)
        AddCommand(list.get(), MoveCommand(TSubmissionStorage::Bin, QString()));
    AddCommand(list.get(), PureNew<TJehlaDescriptionCommand>(JehlaHeaderListOf(FHeader.get()), QString()));
    AddCommand(list.get(), PureNew<TJehlaOpenCommand>(FManager, QString()));
    return list->FreezeCommands();
}

PureRef<YImmutableUserCommandList> TJehlaDumpItemPresenter::FullList(std::uint8_t kind)
{
    const TSubmissionStorage storage = FHeader->GetStorage();
    const PureRef<TUserCommandList> list = PureNew<TUserCommandList>();
    // Sending comes first, and only for an active report, whatever its storage.
    if (IsActive())
        AddCommand(list.get(), SendCommand(CommandGroupName(kind, SendGroup)));
    const QString moving = CommandGroupName(kind, MovingGroup);
    // The report's own storage is skipped, so one lying in the archive gets the moves to work in
    // progress and to the bin, in that order. Unlike in the options menu, its state plays no part.
    for (const TSubmissionStorage target :
         {TSubmissionStorage::Archive, TSubmissionStorage::WorkInProgress, TSubmissionStorage::Bin})
        if (storage != target)
            AddCommand(list.get(), MoveCommand(target, moving));
    AddCommand(list.get(), PureNew<TJehlaDescriptionCommand>(JehlaHeaderListOf(FHeader.get()),
                                                             CommandGroupName(kind, DescriptionGroup)));
    AddCommand(list.get(), PureNew<TJehlaOpenCommand>(FManager, CommandGroupName(kind, OpenGroup)));
    return list->FreezeCommands();
}
