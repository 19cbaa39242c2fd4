#include "jmhz/JehlaShipment.h"

#include "database/Dbase.h"
#include "foundation/text/PureFormat.h"
#include "jmhz/JehlaChannels.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaGuid.h"
#include "jmhz/JehlaIsds.h"
#include "jmhz/JehlaApep.h"
#include "jmhz/JehlaTexts.h"

int JehlaStoredInteger(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw EConvertError(PureFormat(QStringLiteral("'%s' is not a valid integer value"), text));
    return value;
}

QString JehlaStoredItem(YStringTreeNodeList* list, int index)
{
    return list && index < list->GetCount() ? list->GetNode(index)->GetText() : QString();
}

PureRef<YJehlaShipment> TJehlaShipment::Create(int packageIndex, YJehlaChannel* channel, YJehlaDocument* document,
                                               int capacity)
{
    const PureRef<TJehlaShipment> shipment = PureNew<TJehlaShipment>();
    shipment->FPackageIndex = packageIndex;
    shipment->FCapacity = capacity;
    shipment->FChannel = PureRef<YJehlaChannel>(channel);
    shipment->FDocument = PureRef<YJehlaDocument>(document);
    shipment->FHandling = channel->CreateHandling(JehlaShipmentExchange);
    return shipment;
}

TJehlaHandlingState TJehlaShipment::GetHandlingState()
{
    return FHandling->GetState();
}

TDateTime TJehlaShipment::GetSentTime()
{
    return FHandling->GetSentTime();
}

PureRef<YJehlaShipmentReport> TJehlaShipment::CreateReport(int shipmentCount)
{
    return PureNew<TJehlaShipmentReport>(FPackageIndex, shipmentCount, FHandling->GetReport(), FProtocol, FId);
}

QString TJehlaShipment::GetSubmissionIdentifier()
{
    if (const PureRef<YJehlaApepHandling> apep = FHandling->TryAs<YJehlaApepHandling>())
        return apep->GetCorrelationId();
    if (FHandling->TryAs<YJehlaIsdsHandling>())
        return FProtocol ? FProtocol->GetSubmissionId() : QString();
    return {};
}

void TJehlaShipment::PreparePayload(TJehlaHandlingPayload& payload)
{
    payload.FormCode = QStringLiteral("JMHZ25");
    payload.VariableSymbol = FDocument->GetVariableSymbol();
    payload.Title = FDocument->GetTitle(JehlaFormTypeNeuterWord(FDocument->GetSubmissionType()));
    payload.FileStem = QStringLiteral("Podani");
    // Every attempt differs from the one before, so that the authority never
    // takes a repeated send for a copy it has seen.
    payload.Document = FDocument->CloneXml();
    payload.Document.DocumentElement().AppendChild(payload.Document.CreateComment(NewUpperGuid()));
}

void TJehlaShipment::Execute(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing)
{
    TJehlaHandlingOutcome outcome;
    FHandling->Execute(JehlaText(TJehlaText::ShipmentSubject), callbacks, routing, outcome,
                       [this](TJehlaHandlingPayload& payload) { PreparePayload(payload); });
    if (outcome.Protocol)
        FProtocol = TJehlaShipmentProtocol::Create(outcome.Protocol);
    if (outcome.Error)
        throw EJehlaOperationError::Create(outcome.Error.get());
    if (FProtocol && FHandling->TryAs<YJehlaIsdsHandling>() && !FProtocol->HasOutcome()) {
        const QString program = JehlaText(TJehlaText::ProgramShortTitle);
        throw EJehlaOperationError::Create(
            TJehlaOperationError::Create(JehlaText(TJehlaText::UnexpectedProtocolTitle),
                                         PureFormat(JehlaText(TJehlaText::UnexpectedProtocolText), program, program),
                                         QString())
                .get());
    }
}

void TJehlaShipment::Store(int submissionId, const QString& category, int sortOrder, YDbaseTransaction* transaction)
{
    const PureRef<YStringTreeNodeList> metadata = PureNew<TStringTreeNodeList>();
    metadata->GetNode(0)->SetText(QString::number(FPackageIndex));
    metadata->GetNode(1)->SetText(QString::number(FCapacity));
    metadata->GetNode(2)->SetText(GetChannelName(FChannel.get()));
    metadata->GetNode(3)->SetChildren(FHandling->GetStoredState().get());
    const PureRef<YPureData> data = FProtocol ? FProtocol->GetXmlData() : DataOfByteArray(QByteArray());
    KeepStoredId(FId,
                 JehlaStorer()->Store(FId, submissionId, category, sortOrder, ClassName(), metadata.get(), data.get(),
                                      transaction),
                 transaction);
}

void TJehlaShipment::ReadFromDbase(const TJehlaDbaseRow& row)
{
    YStringTreeNodeList* metadata = row.Metadata.get();
    FId = row.Id;
    FPackageIndex = JehlaStoredInteger(JehlaStoredItem(metadata, 0));
    FCapacity = JehlaStoredInteger(JehlaStoredItem(metadata, 1));
    const QString channelName = JehlaStoredItem(metadata, 2);
    FChannel = GetChannelByName(channelName);
    if (!FChannel)
        throw EDbaseError(PureFormat(QStringLiteral("Stored shipment %d names no channel: \"%s\"."), row.Id,
                                     channelName));
    const PureRef<YStringTreeNodeList> handlingState =
        metadata->GetCount() > 3 ? metadata->GetNode(3)->GetChildren() : PureNew<TStringTreeNodeList>();
    FHandling = FChannel->RestoreHandling(JehlaShipmentExchange, handlingState.get());
    const QByteArray data = BytesOfData(row.Data.get());
    FProtocol = data.isEmpty() ? PureRef<YJehlaShipmentProtocol>()
                               : TJehlaShipmentProtocol::CreateFromData(row.Data.get());
}

void TJehlaShipment::SetDocument(YJehlaDocument* document)
{
    FDocument = PureRef<YJehlaDocument>(document);
}

PureRef<YJehlaShipmentList> TJehlaShipmentList::Create(int submissionId, const QString& category,
                                                       YDbaseTransaction* transaction)
{
    const PureRef<YPureObjectList> rows = JehlaStorer()->LoadAll(submissionId, category, transaction);
    const PureRef<TJehlaShipmentList> list = PureNew<TJehlaShipmentList>();
    for (int i = 0; i < rows->GetCount(); ++i)
        list->Add(rows->GetItem(i)->As<YJehlaShipment>().get());
    return list;
}

PureRef<YJehlaShipment> TJehlaShipmentList::GetShipment(int index)
{
    const PureRef<YPureObject> item = GetItem(index);
    return item ? item->As<YJehlaShipment>() : PureRef<YJehlaShipment>();
}

bool TJehlaShipmentList::AnyReached(TJehlaHandlingState state)
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetShipment(i)->GetHandlingState() >= state)
            return true;
    return false;
}

bool TJehlaShipmentList::AllReached(TJehlaHandlingState state)
{
    if (GetCount() == 0)
        return false;
    for (int i = 0; i < GetCount(); ++i)
        if (GetShipment(i)->GetHandlingState() < state)
            return false;
    return true;
}

bool TJehlaShipmentList::AllHaveProtocol()
{
    if (GetCount() == 0)
        return false;
    for (int i = 0; i < GetCount(); ++i)
        if (!GetShipment(i)->GetProtocol())
            return false;
    return true;
}

bool TJehlaShipmentList::AnyProtocolRejected(bool value)
{
    for (int i = 0; i < GetCount(); ++i)
        if (const PureRef<YJehlaShipmentProtocol> protocol = GetShipment(i)->GetProtocol())
            if (protocol->IsRejected() == value)
                return true;
    return false;
}

PureRef<YJehlaProcessingErrorList> TJehlaShipmentList::GetProcessingErrors()
{
    const PureRef<YJehlaProcessingErrorList> errors = PureNew<TJehlaProcessingErrorList>();
    for (int i = 0; i < GetCount(); ++i)
        if (const PureRef<YJehlaShipmentProtocol> protocol = GetShipment(i)->GetProtocol())
            errors->AddList(protocol->GetErrors().get());
    return errors;
}

PureRef<YJehlaComponentReportList> TJehlaShipmentList::GetComponentReports()
{
    const PureRef<YJehlaComponentReportList> reports = PureNew<TJehlaComponentReportList>();
    for (int i = 0; i < GetCount(); ++i)
        if (const PureRef<YJehlaShipmentProtocol> protocol = GetShipment(i)->GetProtocol())
            reports->AddList(protocol->GetComponentReports().get());
    return reports;
}

PureRef<YJehlaEmploymentIdentificationList> TJehlaShipmentList::GetEmploymentIdentifications()
{
    const PureRef<YJehlaEmploymentIdentificationList> identifications =
        PureNew<TJehlaEmploymentIdentificationList>();
    for (int i = 0; i < GetCount(); ++i)
        if (const PureRef<YJehlaShipmentProtocol> protocol = GetShipment(i)->GetProtocol())
            identifications->AddList(protocol->GetEmploymentIdentifications().get());
    return identifications;
}

void TJehlaShipmentList::SendAll(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing)
{
    for (int i = 0; i < GetCount(); ++i)
        GetShipment(i)->Execute(callbacks, routing);
}

void TJehlaShipmentList::StoreAll(int submissionId, const QString& category, YDbaseTransaction* transaction)
{
    for (int i = 0; i < GetCount(); ++i)
        GetShipment(i)->Store(submissionId, category, i, transaction);
}

void TJehlaShipmentList::SetDocument(YJehlaDocument* document)
{
    for (int i = 0; i < GetCount(); ++i)
        GetShipment(i)->SetDocument(document);
}

PureRef<TPureList> TJehlaShipmentList::CreateSized(int capacity)
{
    return PureNew<TJehlaShipmentList>(capacity);
}
