#pragma once

#include "jmhz/JehlaCreator.h"
#include "jmhz/JehlaHeader.h"
#include "store/widgets/SubmissionItem.h"

// A stored report as a row of the main window's listing: its period and type
// as the title, its state, and the commands of its storage and state.
class TJehlaDumpItemPresenter : public TSubmissionItem
{
    PURE_CLASS(TJehlaDumpItemPresenter, TSubmissionItem)
public:
    TJehlaDumpItemPresenter(PureRef<YJehlaHeader> header, PureRef<YJehlaManager> manager);

    int GetId() override { return FHeader->GetId(); }
    PureRef<YImmutableSubject> GetSubject() override { return FHeader->GetSubject(); }
    TDateTime GetMasterTime() override { return FHeader->GetMasterTime(); }
    TSubmissionFlow GetFlow() override { return TSubmissionFlow::Outgoing; }
    // Empty for a state the program does not know.
    TSubmissionState GetState() override;
    // "Jednotné hlášení 3/2025", and the type in brackets unless the report
    // is a regular one.
    QString GetTitle() override;
    QString GetContact() override { return QString(); }
    QString GetDescription() override { return FHeader->GetDescription(); }
    PureRef<YImmutableUserCommandList> GetCommands(std::uint8_t kind) override;

private:
    // Ready to submit or being processed: the report can still be sent or
    // asked about.
    bool IsActive();
    PureRef<YUserCommand> SendCommand(const QString& group);
    PureRef<YUserCommand> MoveCommand(TSubmissionStorage target, const QString& group);
    PureRef<YImmutableUserCommandList> OptionsCommands();
    PureRef<YImmutableUserCommandList> FullList(std::uint8_t kind);

    const PureRef<YJehlaHeader> FHeader;
    const PureRef<YJehlaManager> FManager;
};
