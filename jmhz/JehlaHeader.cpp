/*
 * Keeps a report's period, form type and state as texts in the general submission header, so they
 * are stored with its row. The getters turn the node texts back into values and the setters write
 * them as names, both through NodeText and SetNodeText. Nothing is cached here: each read parses
 * the stored text again.
 */
#include "jmhz/JehlaHeader.h"

namespace {

// Positions in the stored SpecificData: changing a number would make rows saved earlier read
// wrongly.
enum THeaderNode : std::uint8_t { SeasonNode = 0, FormTypeNode = 1, StateNode = 2 };

} // namespace

TJehlaHeader::TJehlaHeader(PureRef<YSubmissionHeader> header) : FHeader(std::move(header)) {}

PureRef<YJehlaHeader> TJehlaHeader::CreateNew(const QString& className, YJehlaSeason* season,
                                              TJehlaFormType formType)
{
    // The general fields are filled first, then wrapped, so that the report's own three values go
    // through the same setters as later changes. Nothing is saved here; the caller does that with
    // Save.
    const PureRef<YSubmissionHeader> general = PureNew<TSubmissionHeader>();
    general->SetStorage(TSubmissionStorage::WorkInProgress);
    general->SetFlow(TSubmissionFlow::Outgoing);
    general->SetTag(TSubmissionTag::Forms);
    general->SetMasterTime(Now());
    general->SetClassName(className);
    const PureRef<YJehlaHeader> header = PureNew<TJehlaHeader>(general);
    header->SetSeason(season);
    header->SetFormType(formType);
    header->SetSubmissionState(TJehlaSubmissionState::ReadyToSubmit);
    return header;
}

QString TJehlaHeader::NodeText(int index)
{
    return FHeader->GetSpecificData()->GetNode(index)->GetText();
}

// The general header writes SpecificData when its text changed, so a change
// made in place is saved too.
void TJehlaHeader::SetNodeText(int index, const QString& text)
{
    FHeader->GetSpecificData()->GetNode(index)->SetText(text);
}

PureRef<YJehlaSeason> TJehlaHeader::GetSeason()
{
    return TJehlaSeason::CreateFromText(NodeText(SeasonNode));
}

void TJehlaHeader::SetSeason(YJehlaSeason* value)
{
    SetNodeText(SeasonNode, value->GetText());
}

TJehlaFormType TJehlaHeader::GetFormType()
{
    return JehlaFormTypeFromName(NodeText(FormTypeNode));
}

void TJehlaHeader::SetFormType(TJehlaFormType value)
{
    SetNodeText(FormTypeNode, JehlaName(value));
}

TJehlaSubmissionState TJehlaHeader::GetSubmissionState()
{
    return JehlaSubmissionStateFromName(NodeText(StateNode));
}

void TJehlaHeader::SetSubmissionState(TJehlaSubmissionState value)
{
    SetNodeText(StateNode, JehlaName(value));
}

PureRef<YJehlaHeader> TJehlaHeaderList::GetHeader(int index)
{
    return JehlaItemAs<YJehlaHeader>(GetItem(index));
}

bool TJehlaHeaderList::HasCommonDescription()
{
    // Without this return GetHeader(0) would be asked for an item that an empty list does not
    // have.
    if (GetCount() == 0)
        return true;
    const QString first = GetHeader(0)->GetDescription();
    for (int index = 1; index < GetCount(); ++index)
        if (GetHeader(index)->GetDescription() != first)
            return false;
    return true;
}

// Gives a list of this class, so that the new list has GetHeader and HasCommonDescription too.
PureRef<TPureList> TJehlaHeaderList::CreateSized(int capacity)
{
    return PureNew<TJehlaHeaderList>(capacity);
}
