/*
 * Gives typed access to the positional texts that the base class keeps in BaseData, and derives
 * from them what may be done with a filing and which state is shown. The setters turn a value into
 * text in memory, and the inherited Save writes it. Damaged values are treated differently: an
 * unknown phase name raises, while an unreadable acceptance or message status falls back to a
 * default. GetState, IsEditable and CanSend combine the phase with the storage or acceptance and
 * store nothing themselves.
 */
#include "store/TPvsSubmissionHeader.h"

#include "foundation/system/VexCommon.h"
#include "foundation/text/DateTimeText.h"
#include "store/FilingServices.h"

namespace {

// The positions of the values in BaseData.
enum TBaseItem : int {
    // Stored rows depend on these numbers, so existing positions must stay and a new value goes at
    // the end. A row with fewer items reads the missing ones as empty.
    KindItem = 0,
    SubtitleItem = 1,
    OfficeNameItem = 2,
    PhaseItem = 3,
    AcceptedItem = 4,
    CorrelationIdItem = 5,
    IsdsMessageIdItem = 6,
    IsdsMessageStatusItem = 7,
    DeliveryTimeItem = 8,
};

// No length is passed, so the text must end with a null character, as a literal does.
TSubmissionState State(const char16_t* text, TSubmissionStateClass stateClass)
{
    return {QString::fromUtf16(text), stateClass};
}

} // namespace

// Fills items 0 to 5; the message Id, status and delivery time stay absent and read as empty. The
// phase must be set, because GetPhase cannot convert an empty name.
PureRef<TPvsSubmissionHeader> TPvsSubmissionHeader::CreateNew(YKind* kind)
{
    const PureRef<TPvsSubmissionHeader> header = PureNew<TPvsSubmissionHeader>();
    header->SetKind(kind);
    header->SetBaseItem(SubtitleItem, QString());
    header->SetBaseItem(OfficeNameItem, QString());
    header->SetPhase(TSubmissionPhase::ReadyToSend);
    header->SetAccepted(false);
    header->SetCorrelationId(QString());
    header->SetStorage(TSubmissionStorage::WorkInProgress);
    header->SetFlow(TSubmissionFlow::Outgoing);
    header->SetTag(TSubmissionTag::Forms);
    header->SetMasterTime(Now());
    return header;
}

PureRef<YKind> TPvsSubmissionHeader::GetKind()
{
    return KindById(GetKindList().get(), GetBaseItem(KindItem));
}

void TPvsSubmissionHeader::SetKind(YKind* kind)
{
    SetBaseItem(KindItem, kind->GetIdentifier());
}

QString TPvsSubmissionHeader::GetSubtitle()
{
    return GetBaseItem(SubtitleItem);
}

void TPvsSubmissionHeader::SetSubtitle(const QString& value)
{
    SetBaseItem(SubtitleItem, value);
}

QString TPvsSubmissionHeader::GetOfficeName()
{
    return GetBaseItem(OfficeNameItem);
}

void TPvsSubmissionHeader::SetOfficeName(const QString& value)
{
    SetBaseItem(OfficeNameItem, value);
}

TSubmissionPhase TPvsSubmissionHeader::GetPhase()
{
    // An unknown name raises EConvertError, which also passes through the methods that ask for the
    // phase.
    return StrToSubmissionPhase(GetBaseItem(PhaseItem));
}

void TPvsSubmissionHeader::SetPhase(TSubmissionPhase value)
{
    SetBaseItem(PhaseItem, SubmissionPhaseName(value));
}

std::optional<bool> TPvsSubmissionHeader::ReadAccepted()
{
    const QString text = GetBaseItem(AcceptedItem);
    // The text is converted with both defaults. A recognised text gives the same result twice,
    // while an unknown one such as "abc" gives true and then false, and the difference reveals it.
    const bool accepted = YesNoToBoolDef(text, true);
    if (accepted == YesNoToBoolDef(text, false))
        return accepted;
    // A damaged row must not break the listing it is in; it reads as a filing
    // whose acceptance nobody confirmed.
    if (!FUnknownAcceptanceLogged) {
        // One warning for each header object, since a listing may ask for the acceptance
        // repeatedly.
        FUnknownAcceptanceLogged = true;
        DbaseLog()->WarningFmt(QStringLiteral("Submission %d has the unknown acceptance \"%s\"; read as not accepted."),
                               GetId(), text);
    }
    return std::nullopt;
}

bool TPvsSubmissionHeader::GetAccepted()
{
    // Unknown counts as not accepted here, whereas GetState keeps the two apart.
    return ReadAccepted().value_or(false);
}

void TPvsSubmissionHeader::SetAccepted(bool value)
{
    SetBaseItem(AcceptedItem, BoolToYesNo(value));
}

QString TPvsSubmissionHeader::GetCorrelationId()
{
    return GetBaseItem(CorrelationIdItem);
}

void TPvsSubmissionHeader::SetCorrelationId(const QString& value)
{
    SetBaseItem(CorrelationIdItem, value);
}

QString TPvsSubmissionHeader::GetIsdsMessageId()
{
    return GetBaseItem(IsdsMessageIdItem);
}

void TPvsSubmissionHeader::SetIsdsMessageId(const QString& value)
{
    SetBaseItem(IsdsMessageIdItem, value);
}

int TPvsSubmissionHeader::GetIsdsMessageStatus()
{
    bool ok = false;
    const int status = GetBaseItem(IsdsMessageStatusItem).toInt(&ok);
    // An empty or non-numeric item gives 0, the same as a stored zero.
    return ok ? status : 0;
}

void TPvsSubmissionHeader::SetIsdsMessageStatus(int value)
{
    SetBaseItem(IsdsMessageStatusItem, QString::number(value));
}

TDateTime TPvsSubmissionHeader::GetDeliveryTime()
{
    return TextToDateTimeOrZero(GetBaseItem(DeliveryTimeItem), true);
}

void TPvsSubmissionHeader::SetDeliveryTime(TDateTime value)
{
    SetBaseItem(DeliveryTimeItem, DateTimeToText(value));
}

// The phase decides first, and acceptance matters once the exchange is finished. For example,
// Processing in WorkInProgress without a delivery time shows "probíhá doručování", and the same
// phase in another storage shows "přijetí nepotvrzeno".
TSubmissionState TPvsSubmissionHeader::GetState()
{
    const bool workInProgress = GetStorage() == TSubmissionStorage::WorkInProgress;
    switch (GetPhase()) {
    case TSubmissionPhase::ReadyToSend:
        return workInProgress ? State(u"připraveno k odeslání", TSubmissionStateClass::ReadyToSend)
                              : State(u"neodesláno", TSubmissionStateClass::ReadyToSend);
    case TSubmissionPhase::Processing:
    case TSubmissionPhase::Processed:
    case TSubmissionPhase::Erasing:
        if (!workInProgress)
            return State(u"přijetí nepotvrzeno", TSubmissionStateClass::InProgress);
        // A known delivery time moves the text from delivery to processing, for this one office.
        if (GetDeliveryTime() != 0 && KindOffice() == CsszOffice())
            return State(u"probíhá zpracování", TSubmissionStateClass::InProgress);
        return State(u"probíhá doručování", TSubmissionStateClass::InProgress);
    case TSubmissionPhase::Finished:
        break;
    }
    // Reached in the Finished phase, as the other cases have returned. Unknown acceptance is shown
    // as unconfirmed, not as a rejection.
    const std::optional<bool> accepted = ReadAccepted();
    if (!accepted)
        return State(u"přijetí nepotvrzeno", TSubmissionStateClass::InProgress);
    if (!*accepted)
        return State(u"zamítnuto pro chyby", TSubmissionStateClass::Rejected);
    // For this office a filing with a message Id is shown as delivered, without saying that it was
    // accepted.
    if (!GetIsdsMessageId().isEmpty() && KindOffice() == MfdsOffice())
        return State(u"doručeno", TSubmissionStateClass::Accepted);
    return State(u"doručeno a přijato", TSubmissionStateClass::Accepted);
}

// Uses FindKind and checks for null, so a kind missing from the list gives a null office that
// GetState can still compare.
PureRef<YOffice> TPvsSubmissionHeader::KindOffice()
{
    const PureRef<YKind> kind = FindKind(GetKindList().get(), GetBaseItem(KindItem));
    return kind ? kind->GetOffice() : nullptr;
}

// Locked while an exchange is running and after acceptance; a finished filing that was not
// accepted can be corrected.
bool TPvsSubmissionHeader::IsEditable()
{
    const TSubmissionPhase phase = GetPhase();
    return phase == TSubmissionPhase::ReadyToSend || (phase == TSubmissionPhase::Finished && !GetAccepted());
}

bool TPvsSubmissionHeader::CanSend()
{
    if (GetStorage() != TSubmissionStorage::WorkInProgress)
        return false;
    // Unlike IsEditable, this allows the phases between, which still have a poll or a delete
    // request to send.
    return GetPhase() != TSubmissionPhase::Finished || !GetAccepted();
}
