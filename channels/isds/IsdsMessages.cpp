/*
 * Converts data-box messages between the service's XML and objects. Reading runs top down through
 * the CreateFromXml functions: a message or delivery builds its envelope, status and files or
 * events from parts of one answer node, and a list builds one object per matching child. Writing
 * goes the other way, each object adding its elements under the parent it is given, so the order
 * of the calls is the order in the request. Missing values are kept as empty strings, null numbers
 * or zero times, and the ToString methods print the same fields for diagnostics.
 */
#include "channels/isds/IsdsMessages.h"

#include "channels/isds/IsdsRecord.h"
#include "foundation/object/EDisplaingException.h"
#include "foundation/object/Exception.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"

#include <QMimeDatabase>
#include <QRegularExpression>
#include <array>

namespace {

// The position is the state's number, so the order must follow the IsdsStatus constants:
// "Delivered" stands at 4, as IsdsStatusDelivered does. A new state needs its name here and a
// larger array size.
constexpr std::array<const char*, 11> StatusNames{"",          "Submitted", "Signed",  "Infected",
                                                  "Delivered", "Forced",    "Accepted", "Readed",
                                                  "Unacceptable", "Deleted", "Stored"};

// Fixes the text for null as "", which suits both the printout and the nillable element in the
// request.
QString NullBooleanText(TNullBoolean value)
{
    return NullBooleanToText(value, QString());
}

} // namespace

QString IsdsMessageStatusName(int value)
{
    // The check must precede the cast, since a negative number would turn into a huge index.
    if (value < 0 || value >= static_cast<int>(StatusNames.size()))
        return QString();
    return QString::fromLatin1(StatusNames.at(static_cast<std::size_t>(value)));
}

TIsdsNullableMessageStatus StrToIsdsMessageStatus(const QString& text)
{
    // The position of the match is the state, so "Signed" gives 2. The empty text matches entry 0
    // and gives IsdsStatusNone instead of raising.
    for (std::size_t i = 0; i < StatusNames.size(); ++i)
        if (text == QLatin1StringView(StatusNames.at(i)))
            return static_cast<TIsdsNullableMessageStatus>(i);
    throw EConvertError(PureFormat(QStringLiteral("Can not convert \"%s\" to TIsdsNullableMessageStatus."), text));
}

PureRef<YIsdsMessageEnvelope> TIsdsMessageEnvelope::Create()
{
    return PureNew<TIsdsMessageEnvelope>();
}

// The message id, the sender's name, id and address and the recipient's name and address have no
// setters, so they are filled only here. WriteToXml leaves them out, so an envelope that is read
// and written again loses them.
PureRef<YIsdsMessageEnvelope> TIsdsMessageEnvelope::CreateFromXml(const TXmlNode& node)
{
    const PureRef<TIsdsMessageEnvelope> envelope = PureNew<TIsdsMessageEnvelope>();
    TIsdsMessageEnvelope& e = *envelope;
    e.FMessageId = IsdsText(node, QStringLiteral("isds:dmID"));
    e.FSender = IsdsText(node, QStringLiteral("isds:dmSender"));
    e.FSenderId = IsdsText(node, QStringLiteral("isds:dbIDSender"));
    e.FSenderAddress = IsdsText(node, QStringLiteral("isds:dmSenderAddress"));
    e.FRecipient = IsdsText(node, QStringLiteral("isds:dmRecipient"));
    e.FRecipientAddress = IsdsText(node, QStringLiteral("isds:dmRecipientAddress"));
    e.FRecipientId = IsdsText(node, QStringLiteral("isds:dbIDRecipient"));
    e.FAnnotation = IsdsText(node, QStringLiteral("isds:dmAnnotation"));
    e.FToHands = IsdsText(node, QStringLiteral("isds:dmToHands"));
    e.FRecipientRefNumber = IsdsText(node, QStringLiteral("isds:dmRecipientRefNumber"));
    e.FSenderRefNumber = IsdsText(node, QStringLiteral("isds:dmSenderRefNumber"));
    e.FRecipientIdent = IsdsText(node, QStringLiteral("isds:dmRecipientIdent"));
    e.FSenderIdent = IsdsText(node, QStringLiteral("isds:dmSenderIdent"));
    e.FLegalTitleLaw = TextToNullInteger(IsdsText(node, QStringLiteral("isds:dmLegalTitleLaw")));
    e.FLegalTitleYear = TextToNullInteger(IsdsText(node, QStringLiteral("isds:dmLegalTitleYear")));
    e.FLegalTitleSect = IsdsText(node, QStringLiteral("isds:dmLegalTitleSect"));
    e.FLegalTitlePar = IsdsText(node, QStringLiteral("isds:dmLegalTitlePar"));
    e.FLegalTitlePoint = IsdsText(node, QStringLiteral("isds:dmLegalTitlePoint"));
    e.FPersonalDelivery = TextToNullBoolean(IsdsText(node, QStringLiteral("isds:dmPersonalDelivery")));
    return envelope;
}

void TIsdsMessageEnvelope::WriteToXml(const TXmlNode& parent)
{
    // The service's order; the org units are not ours to name, yet the
    // schema wants every element present.
    IsdsWrite(parent, QStringLiteral("dmSenderOrgUnit"));
    IsdsWriteNillable(parent, QStringLiteral("dmSenderOrgUnitNum"), QString());
    IsdsWrite(parent, QStringLiteral("dbIDRecipient"), FRecipientId);
    IsdsWrite(parent, QStringLiteral("dmRecipientOrgUnit"));
    IsdsWriteNillable(parent, QStringLiteral("dmRecipientOrgUnitNum"), QString());
    IsdsWrite(parent, QStringLiteral("dmToHands"), FToHands);
    IsdsWrite(parent, QStringLiteral("dmAnnotation"), FAnnotation);
    IsdsWrite(parent, QStringLiteral("dmRecipientRefNumber"), FRecipientRefNumber);
    IsdsWrite(parent, QStringLiteral("dmSenderRefNumber"), FSenderRefNumber);
    IsdsWrite(parent, QStringLiteral("dmRecipientIdent"), FRecipientIdent);
    IsdsWrite(parent, QStringLiteral("dmSenderIdent"), FSenderIdent);
    // Numbers and the yes/no value go through the nillable writer with "" for null, because an
    // empty string is no valid integer or boolean in XML Schema. The plain text elements may
    // simply stay empty.
    IsdsWriteNillable(parent, QStringLiteral("dmLegalTitleLaw"), NullIntegerToText(FLegalTitleLaw, QString()));
    IsdsWriteNillable(parent, QStringLiteral("dmLegalTitleYear"), NullIntegerToText(FLegalTitleYear, QString()));
    IsdsWrite(parent, QStringLiteral("dmLegalTitleSect"), FLegalTitleSect);
    IsdsWrite(parent, QStringLiteral("dmLegalTitlePar"), FLegalTitlePar);
    IsdsWrite(parent, QStringLiteral("dmLegalTitlePoint"), FLegalTitlePoint);
    IsdsWriteNillable(parent, QStringLiteral("dmPersonalDelivery"), NullBooleanText(FPersonalDelivery));
    // The envelope has no field for this element, so it is written without a value in every
    // request.
    IsdsWriteNillable(parent, QStringLiteral("dmAllowSubstDelivery"), QString());
}

QString TIsdsMessageEnvelope::ToString()
{
    return TIsdsPrintout()
        .Add(QStringLiteral("Annotation"), FAnnotation)
        .Add(QStringLiteral("MessageId"), FMessageId)
        .Add(QStringLiteral("Recipient"), FRecipient)
        .Add(QStringLiteral("RecipientId"), FRecipientId)
        .Add(QStringLiteral("RecipientAddress"), FRecipientAddress)
        .Add(QStringLiteral("RecipientRefNumber"), FRecipientRefNumber)
        .Add(QStringLiteral("RecipientIdent"), FRecipientIdent)
        .Add(QStringLiteral("ToHands"), FToHands)
        .Add(QStringLiteral("PersonalDelivery"), NullBooleanText(FPersonalDelivery))
        .Add(QStringLiteral("Sender"), FSender)
        .Add(QStringLiteral("SenderId"), FSenderId)
        .Add(QStringLiteral("SenderAddress"), FSenderAddress)
        .Add(QStringLiteral("SenderRefNumber"), FSenderRefNumber)
        .Add(QStringLiteral("SenderIdent"), FSenderIdent)
        .Add(QStringLiteral("LegalTitleLaw"), NullIntegerToText(FLegalTitleLaw, QString()))
        .Add(QStringLiteral("LegalTitleYear"), NullIntegerToText(FLegalTitleYear, QString()))
        .Add(QStringLiteral("LegalTitleSect"), FLegalTitleSect)
        .Add(QStringLiteral("LegalTitlePar"), FLegalTitlePar)
        .Add(QStringLiteral("LegalTitlePoint"), FLegalTitlePoint)
        .Bracketed();
}

PureRef<YIsdsMessageStatusInfo> TIsdsMessageStatusInfo::CreateFromXml(const TXmlNode& node)
{
    const PureRef<TIsdsMessageStatusInfo> info = PureNew<TIsdsMessageStatusInfo>();
    // Kept as an int until the range is checked: cast at once to the eight-bit state type, 260
    // would wrap to 4 and pass for a delivered message.
    const int status = IsdsStrToInt(IsdsText(node, QStringLiteral("isds:dmMessageStatus")));
    // A state the service adds later keeps no meaning here: it counts as none.
    info->FStatus = status > 0 && status <= IsdsStatusStored ? static_cast<TIsdsNullableMessageStatus>(status)
                                                             : IsdsStatusNone;
    info->FDeliveryTime = IsdsTextToTime(IsdsText(node, QStringLiteral("isds:dmDeliveryTime")));
    info->FAcceptanceTime = IsdsTextToTime(IsdsText(node, QStringLiteral("isds:dmAcceptanceTime")));
    return info;
}

QString TIsdsMessageStatusInfo::ToString()
{
    // The state prints as name and number, such as "Delivered(4)". A time of 0 means that none is
    // known and prints as empty, not as a date.
    return TIsdsPrintout()
        .Add(QStringLiteral("Status"), PureFormat(QStringLiteral("%s(%d)"), IsdsMessageStatusName(FStatus),
                                                  static_cast<int>(FStatus)))
        .Add(QStringLiteral("DeliveryTime"), FDeliveryTime != 0 ? IsdsTimeToText(FDeliveryTime) : QString())
        .Add(QStringLiteral("AcceptanceTime"), FAcceptanceTime != 0 ? IsdsTimeToText(FAcceptanceTime) : QString())
        .Bracketed();
}

QString TIsdsMessageDescriptor::ToString()
{
    return PureFormat(QStringLiteral("<Envelope=%s, StatusInfo=%s>"), IsdsPartText(FEnvelope.get()),
                      IsdsPartText(FStatusInfo.get()));
}

// A "dmRecord" holds the envelope's elements and the status side by side, so both parts are read
// from the same node. A record without a numeric state raises, and then no list is returned at
// all.
PureRef<YIsdsMessageDescriptorList> TIsdsMessageDescriptorList::CreateFromXml(const TXmlNode& node)
{
    const PureRef<TIsdsMessageDescriptorList> list = PureNew<TIsdsMessageDescriptorList>();
    if (node)
        for (const TXmlNode& record : node.SelectNodes(QStringLiteral("isds:dmRecord")))
            list->Add(PureNew<TIsdsMessageDescriptor>(TIsdsMessageEnvelope::CreateFromXml(record),
                                                      TIsdsMessageStatusInfo::CreateFromXml(record))
                          .get());
    return list;
}

PureRef<YIsdsMessageDescriptor> TIsdsMessageDescriptorList::GetItem(int index)
{
    // The base class must be named: a plain GetItem(index) would call this override again without
    // end. As then gives the stored object its interface.
    return TPureList::GetItem(index)->As<YIsdsMessageDescriptor>();
}

// Creates the list in this class although the declared result is the base, so that a caller
// knowing only TPureList still gets a list with the typed GetItem.
PureRef<TPureList> TIsdsMessageDescriptorList::CreateSized(int capacity)
{
    return PureNew<TIsdsMessageDescriptorList>(capacity);
}

PureRef<YIsdsFile> TIsdsFile::Create()
{
    return PureNew<TIsdsFile>();
}

// XML content wins when it is present; only without it is the Base64 text decoded. A nil node
// gives an empty name and the content of an empty text.
PureRef<YIsdsFile> TIsdsFile::CreateFromXml(const TXmlNode& node)
{
    const PureRef<TIsdsFile> file = PureNew<TIsdsFile>();
    file->FName = node ? node.GetAttribute(QStringLiteral("dmFileDescr")) : QString();
    const TXmlNode xml = node ? node.SelectSingleNode(QStringLiteral("isds:dmXMLContent")) : TXmlNode();
    file->FContent = xml ? XmlContent(xml)
                         : TPureData::FromBase64(IsdsText(node, QStringLiteral("isds:dmEncodedContent")));
    return file;
}

PureRef<YPureData> TIsdsFile::XmlContent(const TXmlNode& node)
{
    // The first child may be white space or a comment before the real element, so anything that is
    // not an element is skipped.
    TXmlNode element = node.FirstChild();
    if (element && element.NodeType() != TXmlNodeType::Element)
        element = XmlNextElement(element);
    if (!element)
        return DataOfByteArray(QByteArray());
    // Copied into a document of its own, so that the namespaces it uses from
    // the answer around it are declared in it.
    TXmlDocument document = TXmlDocument::Create();
    // A DOM node belongs to one document, so it has to be imported before it can be appended. The
    // import copies the element with its whole subtree and leaves the answer as it was.
    document.AsNode().AppendChild(document.ImportNode(element, true));
    return DataOfByteArray(document.SaveToBytes());
}

int IsdsAnnotationLength(const QString& annotation)
{
    // QString counts UTF-16 units, in which a character beyond U+FFFF takes two. Converting to
    // UCS-4 counts it once: "a" followed by U+1F600 has size 3 but length 2.
    return static_cast<int>(annotation.toUcs4().size());
}

// A subject of exactly 255 characters passes and one of 256 raises. WriteToXml does not make this
// check, so it has to be called before a message is sent.
void IsdsCheckAnnotation(const QString& annotation)
{
    const int length = IsdsAnnotationLength(annotation);
    if (length > IsdsAnnotationMaxLength)
        throw EDisplaingException::CreateFmtWithDetails(
            PureFormat(QStringLiteral("<b>Věc datové zprávy je příliš dlouhá.</b><br>Datová schránka přijme věc o "
                                      "nejvýše %d znacích, tato má %d znaků. Nic nebylo odesláno."),
                       {IsdsAnnotationMaxLength, length}),
            QStringLiteral("The annotation has %d characters; the data-box service takes at most %d."),
            {length, IsdsAnnotationMaxLength});
}

QString IsdsMimeType(const QString& fileName)
{
    // MatchExtension looks at the name only, so the file need not exist on disk and its content is
    // not examined.
    return QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name();
}

void TIsdsFile::WriteToXml(const TXmlNode& parent, const QString& metaType)
{
    // Checked before "dmFile" is added, so that a file without content does not leave a half-built
    // element behind. Content of zero bytes is allowed.
    if (!FContent)
        throw EPureError(PureFormat(QStringLiteral("The data-box file \"%s\" has no content."), FName));
    TXmlNode file = IsdsWrite(parent, QStringLiteral("dmFile"));
    file.SetAttribute(QStringLiteral("dmMimeType"), IsdsMimeType(FName));
    file.SetAttribute(QStringLiteral("dmFileMetaType"), metaType);
    file.SetAttribute(QStringLiteral("dmFileGuid"), QString());
    file.SetAttribute(QStringLiteral("dmUpFileGuid"), QString());
    file.SetAttribute(QStringLiteral("dmFileDescr"), FName);
    file.SetAttribute(QStringLiteral("dmFormat"), QString());
    // Encoded in slices of whole three-byte groups, each a text node of its
    // own, which the markup writes as one text: the attachment never exists
    // whole in Base64 or as one UTF-16 string beside the nodes holding it.
    TXmlNode encoded = IsdsWrite(file, QStringLiteral("dmEncodedContent"));
    TXmlDocument document = encoded.OwnerDocument();
    const QByteArray content = BytesOfData(FContent.get());
    // The size must stay a multiple of three. Base64 turns three bytes into four characters, so a
    // full slice of 786432 bytes gives 1048576 characters without padding, and "=" can appear only
    // at the very end, where it is valid.
    constexpr qsizetype Slice = 3 * 256 * 1024;
    // Content of 2000000 bytes goes out as 786432, 786432 and 427136 bytes; the last leaves a
    // remainder of two and ends in one "=". Empty content skips the loop and leaves the element
    // empty.
    for (qsizetype offset = 0; offset < content.size(); offset += Slice) {
        // fromRawData borrows the bytes without copying them, so content must stay alive and
        // unchanged while the slice is in use.
        const QByteArray slice = QByteArray::fromRawData(content.constData() + offset, std::min(Slice, content.size() - offset));
        encoded.AppendChild(document.CreateTextNode(QString::fromLatin1(slice.toBase64())));
    }
}

QString TIsdsFile::ToString()
{
    return PureFormat(QStringLiteral("<Name=%s, Size=%d>"), FName, FContent ? FContent->GetSize() : 0);
}

PureRef<YIsdsFileList> TIsdsFileList::CreateFromXml(const TXmlNode& node)
{
    const PureRef<TIsdsFileList> list = PureNew<TIsdsFileList>();
    if (node)
        for (const TXmlNode& file : node.SelectNodes(QStringLiteral("isds:dmFiles/isds:dmFile")))
            list->Add(TIsdsFile::CreateFromXml(file).get());
    return list;
}

PureRef<YIsdsFile> TIsdsFileList::GetItem(int index)
{
    return TPureList::GetItem(index)->As<YIsdsFile>();
}

PureRef<YIsdsFileList> TIsdsFileList::Filter(const QString& mask)
{
    // The converted pattern is anchored at both ends, so the mask must cover the whole name:
    // "*.xml" accepts "Form.XML" but not "form.xml.pdf".
    const QRegularExpression pattern = QRegularExpression::fromWildcard(mask, Qt::CaseInsensitive,
                                                                        QRegularExpression::DefaultWildcardConversion);
    const PureRef<TIsdsFileList> filtered = PureNew<TIsdsFileList>();
    for (int i = 0; i < GetCount(); ++i) {
        const PureRef<YIsdsFile> file = GetItem(i);
        if (pattern.match(file->GetName()).hasMatch())
            filtered->Add(file.get());
    }
    return filtered;
}

// The position alone decides the role, so whoever fills the list must add the main document first;
// three files become main, enclosure, enclosure. An empty list still writes an empty "dmFiles".
void TIsdsFileList::WriteToXml(const TXmlNode& parent)
{
    const TXmlNode files = IsdsWrite(parent, QStringLiteral("dmFiles"));
    for (int i = 0; i < GetCount(); ++i)
        GetItem(i)->WriteToXml(files, i == 0 ? QStringLiteral("main") : QStringLiteral("enclosure"));
}

PureRef<TPureList> TIsdsFileList::CreateSized(int capacity)
{
    return PureNew<TIsdsFileList>(capacity);
}

PureRef<YIsdsMessage> TIsdsMessage::Create()
{
    // The status stays nil because only the service assigns one; WriteToXml does not touch it.
    return PureNew<TIsdsMessage>(TIsdsMessageEnvelope::Create(), PureNew<TIsdsFileList>(),
                                 PureRef<YIsdsMessageStatusInfo>());
}

// The envelope and the files lie inside "dmDm", but the state and the times stand beside it,
// directly under the given node. Passing dm to the status reader would find no state and raise.
PureRef<YIsdsMessage> TIsdsMessage::CreateFromXml(const TXmlNode& node)
{
    const TXmlNode dm = XmlSelectNode(node, QStringLiteral("isds:dmDm"), TXmlSelectMode::Find);
    return PureNew<TIsdsMessage>(TIsdsMessageEnvelope::CreateFromXml(dm), TIsdsFileList::CreateFromXml(dm),
                                 TIsdsMessageStatusInfo::CreateFromXml(node));
}

void TIsdsMessage::WriteToXml(const TXmlNode& parent)
{
    // The envelope's elements go into the "dmEnvelope" element just created, while the file list
    // creates its own "dmFiles" next to it. The envelope has to come first.
    FEnvelope->WriteToXml(IsdsWrite(parent, QStringLiteral("dmEnvelope")));
    FFiles->WriteToXml(parent);
}

QString TIsdsMessage::ToString()
{
    // The parts are printed through IsdsPartText because the status is nil in a message being
    // composed.
    return PureFormat(QStringLiteral("<Envelope=%s, Files=%s, StatusInfo=%s>"), IsdsPartText(FEnvelope.get()),
                      IsdsPartText(FFiles.get()), IsdsPartText(FStatusInfo.get()));
}

PureRef<YIsdsDeliveryEvent> TIsdsDeliveryEvent::CreateFromXml(const TXmlNode& node)
{
    const PureRef<TIsdsDeliveryEvent> event = PureNew<TIsdsDeliveryEvent>();
    event->FTime = IsdsTextToTime(IsdsText(node, QStringLiteral("isds:dmEventTime")));
    event->FDescription = IsdsText(node, QStringLiteral("isds:dmEventDescr"));
    return event;
}

QString TIsdsDeliveryEvent::ToString()
{
    return PureFormat(QStringLiteral("<Time=%s, Description=%s>"), IsdsTimeToText(FTime), FDescription);
}

// The node is the whole delivery record; the path itself steps through "dmEvents", so a record
// without events gives an empty list.
PureRef<YIsdsDeliveryEventList> TIsdsDeliveryEventList::CreateFromXml(const TXmlNode& node)
{
    const PureRef<TIsdsDeliveryEventList> list = PureNew<TIsdsDeliveryEventList>();
    if (node)
        for (const TXmlNode& event : node.SelectNodes(QStringLiteral("isds:dmEvents/isds:dmEvent")))
            list->Add(TIsdsDeliveryEvent::CreateFromXml(event).get());
    return list;
}

PureRef<YIsdsDeliveryEvent> TIsdsDeliveryEventList::GetItem(int index)
{
    return TPureList::GetItem(index)->As<YIsdsDeliveryEvent>();
}

PureRef<TPureList> TIsdsDeliveryEventList::CreateSized(int capacity)
{
    return PureNew<TIsdsDeliveryEventList>(capacity);
}

// Laid out like a returned message: the envelope is read from the nested "dmDm", the status and
// the events from the delivery node itself.
PureRef<YIsdsDelivery> TIsdsDelivery::CreateFromXml(const TXmlNode& node)
{
    const PureRef<TIsdsDelivery> delivery = PureNew<TIsdsDelivery>();
    delivery->FEnvelope =
        TIsdsMessageEnvelope::CreateFromXml(XmlSelectNode(node, QStringLiteral("isds:dmDm"), TXmlSelectMode::Find));
    delivery->FStatusInfo = TIsdsMessageStatusInfo::CreateFromXml(node);
    delivery->FEvents = TIsdsDeliveryEventList::CreateFromXml(node);
    return delivery;
}

QString TIsdsDelivery::ToString()
{
    return PureFormat(QStringLiteral("<Envelope=%s, StatusInfo=%s, Events=%s>"), IsdsPartText(FEnvelope.get()),
                      IsdsPartText(FStatusInfo.get()), IsdsPartText(FEvents.get()));
}

PureRef<YIsdsMessagesFilter> TIsdsMessagesFilter::Create()
{
    return PureNew<TIsdsMessagesFilter>();
}

void TIsdsMessagesFilter::WriteToXml(const TXmlNode& parent, const QString& orgUnitNumName)
{
    // Copies only the bits 1 to 10, so bit 0 and those above the last state never reach the
    // service. States 4 and 6 give 16 + 64 = 80, also when bit 0 is set; the default set gives
    // 2046.
    int mask = 0;
    for (int n = 1; n <= IsdsStatusStored; ++n)
        if (FStates & (1u << n))
            mask |= 1 << n;
    IsdsWriteNillable(parent, QStringLiteral("dmFromTime"), IsdsTimeToXml(FFromTime));
    IsdsWriteNillable(parent, QStringLiteral("dmToTime"), IsdsTimeToXml(FToTime));
    IsdsWriteNillable(parent, orgUnitNumName, QString());
    IsdsWrite(parent, QStringLiteral("dmStatusFilter"), QString::number(mask));
    IsdsWriteNillable(parent, QStringLiteral("dmOffset"), NullIntegerToText(FOffset, QString()));
    IsdsWriteNillable(parent, QStringLiteral("dmLimit"), NullIntegerToText(FLimit, QString()));
}

bool IsDataBoxSubmissionAnswer(const QString& annotation, const QString& sentMessageId)
{
    // Only spaces separate words, so "e-Podání" counts as one and the fixed opening has five; in
    // "Odpověď na e-Podání z DZ 123456" the sixth is the id. Comparing the whole word keeps the id
    // 1234 from matching an answer to 123456.
    return annotation.startsWith(QStringLiteral("Odpověď na e-Podání z DZ"))
           && ExtractWord(annotation, QStringLiteral(" "), 6) == sentMessageId;
}
