#pragma once

#include "shell/listing/SubmissionItem.h"
#include "store/TPvsSubmissionHeader.h"

#include <optional>

// The listing item of an older, form-based submission.
class TPvsSubmissionItem : public TSubmissionItem
{
    PURE_CLASS(TPvsSubmissionItem, TSubmissionItem)
public:
    // row: a command positioned on a record of TOldSubmissionHeader::GetFieldList.
    TPvsSubmissionItem(YDbaseCommand* row, YImmutableSubjectList* subjects, YDbaseTransaction* transaction);

    int GetId() override;
    PureRef<YImmutableSubject> GetSubject() override;
    TDateTime GetMasterTime() override;
    TSubmissionFlow GetFlow() override;
    // Empty when the stored phase does not read.
    TSubmissionState GetState() override;
    // The kind's short title, and " - " and the subtitle when there is one;
    // read once.
    QString GetTitle() override;
    // The office name.
    QString GetContact() override;
    QString GetDescription() override;
    PureRef<YImmutableUserCommandList> GetCommands(std::uint8_t kind) override;

private:
    QString ReadTitle();
    bool HasKnownKind();
    bool HasReadablePhase();
    bool CanSend();
    PureRef<YUserCommand> DefaultCommand();
    PureRef<YUserCommand> SendCommand(const QString& group);
    PureRef<YUserCommand> MoveCommand(TSubmissionStorage target, const QString& group);
    PureRef<YUserCommand> OptionsCommand();
    PureRef<YImmutableUserCommandList> FullList(std::uint8_t kind);

    const PureRef<YPvsSubmissionHeader> FHeader;
    std::optional<QString> FTitle;
    // Unread, empty when the value reads, else the reading's error.
    std::optional<QString> FKindError;
    std::optional<QString> FPhaseError;
};
