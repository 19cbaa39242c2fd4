/*
 * Gives listing tests an item built straight from a database row, and a guard that installs the
 * function making such items. The row is read once, in the item's constructor; the getters then
 * answer from constant fields. The guard registers the model test classes first and then sets the
 * maker, which stays in force until the guard is destroyed.
 */
#pragma once

#include "foundation/object/TKnownClasses.h"
#include "shell/listing/SubmissionItem.h"
#include "tests/store/ModelTestClasses.h"

// The listing item of the model tests' own submission class
// ("TTestSubmission"): its state class is the number in GeneralState.
class TTestListingItem : public TSubmissionItem
{
    PURE_CLASS(TTestListingItem, TSubmissionItem)
public:
    // Copies what it needs out of the row, so later moves of the row do not change the item.
    // GeneralState is read as text and converted; text that is no number gives state 0.
    TTestListingItem(YDbaseCommand* row, YImmutableSubjectList* subjects, YDbaseTransaction* transaction)
        : TSubmissionItem(row, subjects, transaction)
        , FId(row->FieldByName(QStringLiteral("Id"))->GetAsInteger())
        , FSubject(subjects->FindById(row->FieldByName(QStringLiteral("SubjectId"))->GetAsInteger()))
        , FMasterTime(row->FieldByName(QStringLiteral("MasterTime"))->GetAsDateTime())
        , FFlow(TSubmissionFlow(row->FieldByName(QStringLiteral("Flow"))->GetAsInteger()))
        , FState(row->FieldByName(QStringLiteral("GeneralState"))->GetAsString().toInt())
        , FDescription(row->FieldByName(QStringLiteral("Description"))->GetAsString())
    {
    }

    int GetId() override { return FId; }
    PureRef<YImmutableSubject> GetSubject() override { return FSubject; }
    TDateTime GetMasterTime() override { return FMasterTime; }
    TSubmissionFlow GetFlow() override { return FFlow; }
    TSubmissionState GetState() override
    {
        TSubmissionState state;
        SetSubmissionStateOf(state);
        return state;
    }
    QString GetTitle() override { return QStringLiteral("Test %1").arg(FId); }
    QString GetContact() override { return QString(); }
    QString GetDescription() override { return FDescription; }
    PureRef<YImmutableUserCommandList> GetCommands(std::uint8_t) override { return EmptyUserCommandList(); }

private:
    // One number feeds both fields: a stored "3" gives the text "3" and the state class with value
    // 3.
    void SetSubmissionStateOf(TSubmissionState& state) const
    {
        state.Text = QString::number(FState);
        // The cast does no range check, so a test row should store the number of an existing state
        // class.
        state.StateClass = TSubmissionStateClass(FState);
    }

    const int FId;
    const PureRef<YImmutableSubject> FSubject;
    const TDateTime FMasterTime;
    const TSubmissionFlow FFlow;
    const int FState;
    const QString FDescription;
};

// Lets the listings make TTestListingItem for rows of "TTestSubmission"
// while it lives.
class TTestListingItemRegistration
{
public:
    TTestListingItemRegistration()
    {
        RegisterModelTestClasses();
        NewSubmissionItemMakerService.Set([](YDbaseCommand* row, YImmutableSubjectList* subjects,
                                             YDbaseTransaction* transaction) -> PureRef<YSubmissionItem> {
            return PureNew<TTestListingItem>(row, subjects, transaction);
        });
    }
    // Clears the maker rather than restoring an earlier one, so two of these guards must not
    // overlap.
    ~TTestListingItemRegistration() { NewSubmissionItemMakerService.Set(nullptr); }
    TTestListingItemRegistration(const TTestListingItemRegistration&) = delete;
    TTestListingItemRegistration& operator=(const TTestListingItemRegistration&) = delete;
};
