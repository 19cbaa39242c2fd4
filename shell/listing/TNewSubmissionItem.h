#pragma once

#include "shell/listing/SubmissionItem.h"
#include "shell/listing/TSubmissionDumpPresenter.h"

// The listing row of a submission stored as a TSubmission: every question
// goes to the row's presenter.
class TNewSubmissionItem : public TSubmissionItem
{
    PURE_CLASS(TNewSubmissionItem, TSubmissionItem)
public:
    // row: a command positioned on a record of TSubmissionItem::SubmissionFields
    // whose ClassName names a submission class.
    TNewSubmissionItem(YDbaseCommand* row, YImmutableSubjectList* subjects, YDbaseTransaction* transaction);

    int GetId() override { return FPresenter->GetId(); }
    PureRef<YImmutableSubject> GetSubject() override { return FPresenter->GetSubject(); }
    TDateTime GetMasterTime() override { return FPresenter->GetMasterTime(); }
    TSubmissionFlow GetFlow() override { return FPresenter->GetFlow(); }
    TSubmissionState GetState() override { return FPresenter->GetState(); }
    QString GetTitle() override { return FPresenter->GetTitle(); }
    QString GetContact() override { return FPresenter->GetContact(); }
    QString GetDescription() override { return FPresenter->GetDescription(); }
    PureRef<YImmutableUserCommandList> GetCommands(std::uint8_t kind) override;

    const PureRef<YSubmissionDumpPresenter>& GetPresenter() const { return FPresenter; }

private:
    const PureRef<YSubmissionDumpPresenter> FPresenter;
};

// Makes TNewSubmissionItem the listings' item of rows that name a class.
void RegisterNewSubmissionItem();
