#pragma once

#include "foundation/collections/TPureList.h"
#include "foundation/data/TPureData.h"
#include "foundation/object/NullValues.h"
#include "foundation/text/DateTime.h"
#include "foundation/xml/TXmlDocument.h"

#include <QString>
#include <cstdint>

// The messages of the data-box service ("datové zprávy"): envelopes, files,
// delivery states and records, and the filter of the list operations. Each
// record reads itself from a node of an answer (the prefix "isds" bound to
// the service's namespace) and writes what a request carries under a parent
// element, in the parent's namespace and with its prefix.

// The state the service reports in "dmMessageStatus"; 0 is none.
using TIsdsNullableMessageStatus = std::uint8_t;
inline constexpr TIsdsNullableMessageStatus IsdsStatusNone = 0;
inline constexpr TIsdsNullableMessageStatus IsdsStatusSubmitted = 1;
inline constexpr TIsdsNullableMessageStatus IsdsStatusSigned = 2;
inline constexpr TIsdsNullableMessageStatus IsdsStatusInfected = 3;
inline constexpr TIsdsNullableMessageStatus IsdsStatusDelivered = 4;
inline constexpr TIsdsNullableMessageStatus IsdsStatusForced = 5;
inline constexpr TIsdsNullableMessageStatus IsdsStatusAccepted = 6;
inline constexpr TIsdsNullableMessageStatus IsdsStatusReaded = 7;
inline constexpr TIsdsNullableMessageStatus IsdsStatusUnacceptable = 8;
inline constexpr TIsdsNullableMessageStatus IsdsStatusDeleted = 9;
inline constexpr TIsdsNullableMessageStatus IsdsStatusStored = 10;

// "Submitted" ... "Stored", "" for 0; a number out of range gives "".
QString IsdsMessageStatusName(int value);
// The exact text (letter case counts); EConvertError for any other.
TIsdsNullableMessageStatus StrToIsdsMessageStatus(const QString& text);

// A set of states: bit n for the state n.
using TIsdsMessageStates = std::uint16_t;
inline constexpr TIsdsMessageStates IsdsAllMessageStates = 0x7FE;

class YIsdsMessageEnvelope : public virtual YPureObject
{
    PURE_INTERFACE("{7BC13167-CC8B-441D-A588-2D1A3F1064FE}")
public:
    virtual QString GetAnnotation() = 0;
    virtual void SetAnnotation(const QString& value) = 0;
    virtual QString GetMessageId() = 0;
    virtual QString GetRecipient() = 0;
    virtual QString GetRecipientId() = 0;
    virtual void SetRecipientId(const QString& value) = 0;
    virtual QString GetRecipientAddress() = 0;
    virtual QString GetRecipientRefNumber() = 0;
    virtual void SetRecipientRefNumber(const QString& value) = 0;
    virtual QString GetRecipientIdent() = 0;
    virtual void SetRecipientIdent(const QString& value) = 0;
    virtual TNullBoolean GetPersonalDelivery() = 0;
    virtual void SetPersonalDelivery(TNullBoolean value) = 0;
    virtual QString GetToHands() = 0;
    virtual void SetToHands(const QString& value) = 0;
    virtual QString GetSender() = 0;
    virtual QString GetSenderId() = 0;
    virtual QString GetSenderAddress() = 0;
    virtual QString GetSenderRefNumber() = 0;
    virtual void SetSenderRefNumber(const QString& value) = 0;
    virtual QString GetSenderIdent() = 0;
    virtual void SetSenderIdent(const QString& value) = 0;
    virtual int GetLegalTitleLaw() = 0;
    virtual void SetLegalTitleLaw(int value) = 0;
    virtual int GetLegalTitleYear() = 0;
    virtual void SetLegalTitleYear(int value) = 0;
    virtual QString GetLegalTitleSect() = 0;
    virtual void SetLegalTitleSect(const QString& value) = 0;
    virtual QString GetLegalTitlePar() = 0;
    virtual void SetLegalTitlePar(const QString& value) = 0;
    virtual QString GetLegalTitlePoint() = 0;
    virtual void SetLegalTitlePoint(const QString& value) = 0;
    // The thirteen settable elements, each also when empty, under parent.
    virtual void WriteToXml(const TXmlNode& parent) = 0;
};

class TIsdsMessageEnvelope : public TPureObject, public virtual YIsdsMessageEnvelope
{
    PURE_CLASS(TIsdsMessageEnvelope, TPureObject, YIsdsMessageEnvelope)
public:
    static PureRef<YIsdsMessageEnvelope> Create();
    // From "dmDm" or "dmRecord"; a nil node reads as all empty.
    static PureRef<YIsdsMessageEnvelope> CreateFromXml(const TXmlNode& node);

    QString GetAnnotation() override { return FAnnotation; }
    void SetAnnotation(const QString& value) override { FAnnotation = value; }
    QString GetMessageId() override { return FMessageId; }
    QString GetRecipient() override { return FRecipient; }
    QString GetRecipientId() override { return FRecipientId; }
    void SetRecipientId(const QString& value) override { FRecipientId = value; }
    QString GetRecipientAddress() override { return FRecipientAddress; }
    QString GetRecipientRefNumber() override { return FRecipientRefNumber; }
    void SetRecipientRefNumber(const QString& value) override { FRecipientRefNumber = value; }
    QString GetRecipientIdent() override { return FRecipientIdent; }
    void SetRecipientIdent(const QString& value) override { FRecipientIdent = value; }
    TNullBoolean GetPersonalDelivery() override { return FPersonalDelivery; }
    void SetPersonalDelivery(TNullBoolean value) override { FPersonalDelivery = value; }
    QString GetToHands() override { return FToHands; }
    void SetToHands(const QString& value) override { FToHands = value; }
    QString GetSender() override { return FSender; }
    QString GetSenderId() override { return FSenderId; }
    QString GetSenderAddress() override { return FSenderAddress; }
    QString GetSenderRefNumber() override { return FSenderRefNumber; }
    void SetSenderRefNumber(const QString& value) override { FSenderRefNumber = value; }
    QString GetSenderIdent() override { return FSenderIdent; }
    void SetSenderIdent(const QString& value) override { FSenderIdent = value; }
    int GetLegalTitleLaw() override { return FLegalTitleLaw; }
    void SetLegalTitleLaw(int value) override { FLegalTitleLaw = value; }
    int GetLegalTitleYear() override { return FLegalTitleYear; }
    void SetLegalTitleYear(int value) override { FLegalTitleYear = value; }
    QString GetLegalTitleSect() override { return FLegalTitleSect; }
    void SetLegalTitleSect(const QString& value) override { FLegalTitleSect = value; }
    QString GetLegalTitlePar() override { return FLegalTitlePar; }
    void SetLegalTitlePar(const QString& value) override { FLegalTitlePar = value; }
    QString GetLegalTitlePoint() override { return FLegalTitlePoint; }
    void SetLegalTitlePoint(const QString& value) override { FLegalTitlePoint = value; }
    void WriteToXml(const TXmlNode& parent) override;

    QString ToString() override;

private:
    QString FMessageId;
    QString FSender;
    QString FSenderId;
    QString FSenderAddress;
    QString FRecipient;
    QString FRecipientAddress;
    QString FRecipientId;
    QString FAnnotation;
    QString FToHands;
    QString FRecipientRefNumber;
    QString FSenderRefNumber;
    QString FRecipientIdent;
    QString FSenderIdent;
    int FLegalTitleLaw = NullInteger;
    int FLegalTitleYear = NullInteger;
    QString FLegalTitleSect;
    QString FLegalTitlePar;
    QString FLegalTitlePoint;
    TNullBoolean FPersonalDelivery = nbNull;
};

class YIsdsMessageStatusInfo : public virtual YPureObject
{
    PURE_INTERFACE("{6DF17D3A-F78A-4A2C-AD51-8B7050BE6173}")
public:
    virtual TIsdsNullableMessageStatus GetStatus() = 0;
    virtual TDateTime GetDeliveryTime() = 0;
    virtual TDateTime GetAcceptanceTime() = 0;
};

class TIsdsMessageStatusInfo : public TPureObject, public virtual YIsdsMessageStatusInfo
{
    PURE_CLASS(TIsdsMessageStatusInfo, TPureObject, YIsdsMessageStatusInfo)
public:
    // From "dmRecord", "dmReturnedMessage" or "dmDelivery". A missing or
    // non-numeric state raises the integer parser's EConvertError.
    static PureRef<YIsdsMessageStatusInfo> CreateFromXml(const TXmlNode& node);

    TIsdsNullableMessageStatus GetStatus() override { return FStatus; }
    TDateTime GetDeliveryTime() override { return FDeliveryTime; }
    TDateTime GetAcceptanceTime() override { return FAcceptanceTime; }

    QString ToString() override;

private:
    TIsdsNullableMessageStatus FStatus = IsdsStatusNone;
    TDateTime FDeliveryTime = 0;
    TDateTime FAcceptanceTime = 0;
};

class YIsdsMessageDescriptor : public virtual YPureObject
{
    PURE_INTERFACE("{BC3DF9A4-40AB-495B-A520-79F65A5F32D7}")
public:
    virtual PureRef<YIsdsMessageEnvelope> GetEnvelope() = 0;
    virtual PureRef<YIsdsMessageStatusInfo> GetStatusInfo() = 0;
};

class TIsdsMessageDescriptor : public TPureObject, public virtual YIsdsMessageDescriptor
{
    PURE_CLASS(TIsdsMessageDescriptor, TPureObject, YIsdsMessageDescriptor)
public:
    TIsdsMessageDescriptor(PureRef<YIsdsMessageEnvelope> envelope, PureRef<YIsdsMessageStatusInfo> statusInfo)
        : FEnvelope(std::move(envelope)), FStatusInfo(std::move(statusInfo))
    {
    }

    PureRef<YIsdsMessageEnvelope> GetEnvelope() override { return FEnvelope; }
    PureRef<YIsdsMessageStatusInfo> GetStatusInfo() override { return FStatusInfo; }

    QString ToString() override;

private:
    PureRef<YIsdsMessageEnvelope> FEnvelope;
    PureRef<YIsdsMessageStatusInfo> FStatusInfo;
};

class YIsdsMessageDescriptorList : public virtual YPureList
{
    PURE_INTERFACE("{97277CC6-8C28-4E4E-A94B-2508265B22AF}")
public:
    virtual PureRef<YIsdsMessageDescriptor> GetItem(int index) = 0;
};

class TIsdsMessageDescriptorList : public TPureList, public virtual YIsdsMessageDescriptorList
{
    PURE_CLASS(TIsdsMessageDescriptorList, TPureList, YIsdsMessageDescriptorList)
public:
    using TPureList::TPureList;
    // One descriptor per "isds:dmRecord" of the "dmRecords" node; a nil
    // node gives an empty list.
    static PureRef<YIsdsMessageDescriptorList> CreateFromXml(const TXmlNode& node);

    PureRef<YIsdsMessageDescriptor> GetItem(int index) override;
    PureRef<TPureList> CreateSized(int capacity) override;
};

class YIsdsFile : public virtual YPureObject
{
    PURE_INTERFACE("{337B6D06-9BC9-44CE-B7AA-60AF5EBF04B3}")
public:
    virtual QString GetName() = 0;
    virtual void SetName(const QString& value) = 0;
    virtual PureRef<YPureData> GetContent() = 0;
    virtual void SetContent(YPureData* value) = 0;
    // "dmFile" with its attributes (the MIME type by the name's extension)
    // and the content in Base64 on one line.
    virtual void WriteToXml(const TXmlNode& parent, const QString& metaType) = 0;
};

// The longest subject ("dmAnnotation") the service takes, in characters.
constexpr int IsdsAnnotationMaxLength = 255;
// The subject's length as the service counts it: in characters.
int IsdsAnnotationLength(const QString& annotation);
// EDisplaingException naming the limit when the service would refuse the
// subject for its length; the subject is never cut.
void IsdsCheckAnnotation(const QString& annotation);

// The MIME type of a file by its name's extension; "application/octet-stream"
// for one nobody knows.
QString IsdsMimeType(const QString& fileName);

class TIsdsFile : public TPureObject, public virtual YIsdsFile
{
    PURE_CLASS(TIsdsFile, TPureObject, YIsdsFile)
public:
    static PureRef<YIsdsFile> Create();
    // From "dmFile": the name from "@dmFileDescr", the content from the
    // Base64 text of "isds:dmEncodedContent" or, when the file came as XML,
    // the markup of the element inside "isds:dmXMLContent" in UTF-8.
    static PureRef<YIsdsFile> CreateFromXml(const TXmlNode& node);

    QString GetName() override { return FName; }
    void SetName(const QString& value) override { FName = value; }
    PureRef<YPureData> GetContent() override { return FContent; }
    void SetContent(YPureData* value) override { FContent = PureRef<YPureData>(value); }
    void WriteToXml(const TXmlNode& parent, const QString& metaType) override;

    QString ToString() override;

private:
    static PureRef<YPureData> XmlContent(const TXmlNode& node);

    QString FName;
    PureRef<YPureData> FContent;
};

class YIsdsFileList : public virtual YPureList
{
    PURE_INTERFACE("{6026B690-EC8F-4E69-BF7D-5C720AFD8AE2}")
public:
    virtual PureRef<YIsdsFile> GetItem(int index) = 0;
    // The files whose name matches the mask ("*", "?", "[...]", letter case
    // ignored), in list order, in a new list.
    virtual PureRef<YIsdsFileList> Filter(const QString& mask) = 0;
    // "dmFiles" with the first file "main" and every further one "enclosure".
    virtual void WriteToXml(const TXmlNode& parent) = 0;
};

class TIsdsFileList : public TPureList, public virtual YIsdsFileList
{
    PURE_CLASS(TIsdsFileList, TPureList, YIsdsFileList)
public:
    using TPureList::TPureList;
    // One file per "isds:dmFiles/isds:dmFile" of a message node.
    static PureRef<YIsdsFileList> CreateFromXml(const TXmlNode& node);

    PureRef<YIsdsFile> GetItem(int index) override;
    PureRef<YIsdsFileList> Filter(const QString& mask) override;
    void WriteToXml(const TXmlNode& parent) override;
    PureRef<TPureList> CreateSized(int capacity) override;
};

class YIsdsMessage : public virtual YPureObject
{
    PURE_INTERFACE("{5C99AA94-7800-496A-8542-970E2686557C}")
public:
    virtual PureRef<YIsdsMessageEnvelope> GetEnvelope() = 0;
    virtual PureRef<YIsdsFileList> GetFiles() = 0;
    // Nil for a message being composed.
    virtual PureRef<YIsdsMessageStatusInfo> GetStatusInfo() = 0;
    // "dmEnvelope" and "dmFiles" as siblings under parent.
    virtual void WriteToXml(const TXmlNode& parent) = 0;
};

class TIsdsMessage : public TPureObject, public virtual YIsdsMessage
{
    PURE_CLASS(TIsdsMessage, TPureObject, YIsdsMessage)
public:
    TIsdsMessage(PureRef<YIsdsMessageEnvelope> envelope, PureRef<YIsdsFileList> files,
                 PureRef<YIsdsMessageStatusInfo> statusInfo)
        : FEnvelope(std::move(envelope)), FFiles(std::move(files)), FStatusInfo(std::move(statusInfo))
    {
    }

    // A message to send: an empty envelope, no files, no state.
    static PureRef<YIsdsMessage> Create();
    // From "dmReturnedMessage".
    static PureRef<YIsdsMessage> CreateFromXml(const TXmlNode& node);

    PureRef<YIsdsMessageEnvelope> GetEnvelope() override { return FEnvelope; }
    PureRef<YIsdsFileList> GetFiles() override { return FFiles; }
    PureRef<YIsdsMessageStatusInfo> GetStatusInfo() override { return FStatusInfo; }
    void WriteToXml(const TXmlNode& parent) override;

    QString ToString() override;

private:
    PureRef<YIsdsMessageEnvelope> FEnvelope;
    PureRef<YIsdsFileList> FFiles;
    PureRef<YIsdsMessageStatusInfo> FStatusInfo;
};

class YIsdsDeliveryEvent : public virtual YPureObject
{
    PURE_INTERFACE("{CB589116-A5CA-41DF-B861-AFB1AE524CE0}")
public:
    virtual TDateTime GetEventTime() = 0;
    virtual QString GetEventDescription() = 0;
};

class TIsdsDeliveryEvent : public TPureObject, public virtual YIsdsDeliveryEvent
{
    PURE_CLASS(TIsdsDeliveryEvent, TPureObject, YIsdsDeliveryEvent)
public:
    static PureRef<YIsdsDeliveryEvent> CreateFromXml(const TXmlNode& node);

    TDateTime GetEventTime() override { return FTime; }
    QString GetEventDescription() override { return FDescription; }

    QString ToString() override;

private:
    TDateTime FTime = 0;
    QString FDescription;
};

class YIsdsDeliveryEventList : public virtual YPureList
{
    PURE_INTERFACE("{ADF3E50C-99A4-4394-984E-CE302B46C1B7}")
public:
    virtual PureRef<YIsdsDeliveryEvent> GetItem(int index) = 0;
};

class TIsdsDeliveryEventList : public TPureList, public virtual YIsdsDeliveryEventList
{
    PURE_CLASS(TIsdsDeliveryEventList, TPureList, YIsdsDeliveryEventList)
public:
    using TPureList::TPureList;
    // One event per "isds:dmEvents/isds:dmEvent" of the delivery node.
    static PureRef<YIsdsDeliveryEventList> CreateFromXml(const TXmlNode& node);

    PureRef<YIsdsDeliveryEvent> GetItem(int index) override;
    PureRef<TPureList> CreateSized(int capacity) override;
};

class YIsdsDelivery : public virtual YPureObject
{
    PURE_INTERFACE("{B0C350AE-1A91-4E4B-82FD-E9954208A427}")
public:
    virtual PureRef<YIsdsMessageEnvelope> GetEnvelope() = 0;
    virtual PureRef<YIsdsMessageStatusInfo> GetStatusInfo() = 0;
    virtual PureRef<YIsdsDeliveryEventList> GetEvents() = 0;
};

class TIsdsDelivery : public TPureObject, public virtual YIsdsDelivery
{
    PURE_CLASS(TIsdsDelivery, TPureObject, YIsdsDelivery)
public:
    // From "dmDelivery".
    static PureRef<YIsdsDelivery> CreateFromXml(const TXmlNode& node);

    PureRef<YIsdsMessageEnvelope> GetEnvelope() override { return FEnvelope; }
    PureRef<YIsdsMessageStatusInfo> GetStatusInfo() override { return FStatusInfo; }
    PureRef<YIsdsDeliveryEventList> GetEvents() override { return FEvents; }

    QString ToString() override;

private:
    PureRef<YIsdsMessageEnvelope> FEnvelope;
    PureRef<YIsdsMessageStatusInfo> FStatusInfo;
    PureRef<YIsdsDeliveryEventList> FEvents;
};

class YIsdsMessagesFilter : public virtual YPureObject
{
    PURE_INTERFACE("{7230B600-C805-45E8-AADE-623D1D10EE9A}")
public:
    virtual TDateTime GetFromTime() = 0;
    virtual void SetFromTime(TDateTime value) = 0;
    virtual TDateTime GetToTime() = 0;
    virtual void SetToTime(TDateTime value) = 0;
    virtual TIsdsMessageStates GetStates() = 0;
    virtual void SetStates(TIsdsMessageStates value) = 0;
    virtual int GetOffset() = 0;
    virtual void SetOffset(int value) = 0;
    virtual int GetLimit() = 0;
    virtual void SetLimit(int value) = 0;
    // "dmFromTime", "dmToTime", the org unit's number element
    // orgUnitNumName (nil: every unit), "dmStatusFilter", "dmOffset",
    // "dmLimit"; the times with their zone.
    virtual void WriteToXml(const TXmlNode& parent, const QString& orgUnitNumName) = 0;
};

// By default every state, no times, no offset or limit.
class TIsdsMessagesFilter : public TPureObject, public virtual YIsdsMessagesFilter
{
    PURE_CLASS(TIsdsMessagesFilter, TPureObject, YIsdsMessagesFilter)
public:
    static PureRef<YIsdsMessagesFilter> Create();

    TDateTime GetFromTime() override { return FFromTime; }
    void SetFromTime(TDateTime value) override { FFromTime = value; }
    TDateTime GetToTime() override { return FToTime; }
    void SetToTime(TDateTime value) override { FToTime = value; }
    TIsdsMessageStates GetStates() override { return FStates; }
    void SetStates(TIsdsMessageStates value) override { FStates = value; }
    int GetOffset() override { return FOffset; }
    void SetOffset(int value) override { FOffset = value; }
    int GetLimit() override { return FLimit; }
    void SetLimit(int value) override { FLimit = value; }
    void WriteToXml(const TXmlNode& parent, const QString& orgUnitNumName) override;

private:
    TDateTime FFromTime = 0;
    TDateTime FToTime = 0;
    TIsdsMessageStates FStates = IsdsAllMessageStates;
    int FOffset = NullInteger;
    int FLimit = NullInteger;
};

// Whether a received message's annotation names it the authority's answer to
// a message sent from a data box: "Odpověď na e-Podání z DZ" (letter case as
// written) with the sent message's id as its sixth word.
bool IsDataBoxSubmissionAnswer(const QString& annotation, const QString& sentMessageId);
