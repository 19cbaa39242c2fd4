/*
 * Carries out the data-box operations as SOAP exchanges. An operation gets its envelope from
 * BuildSoapRequest, writes its parameters under the operation element and hands both to Call,
 * which posts them through PostDocument, finds the response element and reads the status. The
 * operation then picks its own result from that response. A refusal by the service does not raise
 * here but is left in status, so a caller must check status before it uses a result.
 */
#include "channels/isds/TIsdsClient.h"

#include "channels/isds/IsdsRecord.h"
#include "foundation/system/VexCommon.h"
#include "foundation/xml/MsXml.h"

namespace {

const QString Manage = QStringLiteral("DS/DsManage");
const QString Messages = QStringLiteral("DS/dz");
const QString Info = QStringLiteral("DS/dx");
const QString Search = QStringLiteral("DS/df");
// The status is read with one of these prefixes, and it must fit the operation: calls to Manage
// and Search use the box prefix, those to Messages and Info the message one.
const QString MessagePrefix = QStringLiteral("dm");
const QString BoxPrefix = QStringLiteral("db");

} // namespace

QString SoapEnvelopeNamespace()
{
    return QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
}

QString TIsdsClient::IsdsServiceUrl(const QString& servicePath)
{
    // The environment is read at each call, so SetEnvironment takes effect with the next request.
    return IsdsBaseUrl(FEnvironment) + u'/' + servicePath;
}

TIsdsClient::TRequest TIsdsClient::BuildSoapRequest(const QString& operationName)
{
    const QString v20 = IsdsNamespace();
    TRequest request{TXmlDocument::Create(), TXmlNode()};
    TXmlNode root = request.Document.CreateElement(QStringLiteral("soapenv:Envelope"), SoapEnvelopeNamespace());
    // Both prefixes are declared once on the envelope: v20 serves the operation and the elements
    // below it, and IsdsWriteNillable finds xsi here and need not add it.
    root.SetAttribute(QStringLiteral("xmlns:v20"), v20);
    root.SetAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    request.Document.AsNode().AppendChild(root);
    XmlCreateElement(root, QStringLiteral("Header"), true);
    TXmlNode body = XmlCreateElement(root, QStringLiteral("Body"), true);
    // The operation sits in the service's namespace, not the envelope's, and what IsdsWrite puts
    // below it takes that namespace over. The appended node is kept because the callers write
    // their parameters into it.
    request.Operation = body.AppendChild(request.Document.CreateElement(QStringLiteral("v20:") + operationName, v20));
    return request;
}

TXmlNode TIsdsClient::Call(const TRequest& request, const QString& operationName, const QString& servicePath,
                           const QString& prefix, PureRef<YIsdsOperationStatus>& status)
{
    // Cleared first, so that an exchange that raises does not leave the status of an earlier call
    // with the caller.
    status = nullptr;
    TXmlDocument answer = PostDocument(request.Document, IsdsServiceUrl(servicePath));
    // The prefixes in the path below are our own and match by namespace, whatever prefixes the
    // answer uses. They must be bound before the selection.
    answer.AddSelectionNamespace(QStringLiteral("soap"), SoapEnvelopeNamespace());
    answer.AddSelectionNamespace(QStringLiteral("isds"), IsdsNamespace());
    // For GetPasswordInfo this selects isds:GetPasswordInfoResponse. A SOAP Fault in the body
    // matches nothing, and the nil node then fails at the status below.
    const TXmlNode response = answer.AsNode().SelectSingleNode(QStringLiteral("soap:Envelope/soap:Body/isds:")
                                                               + operationName + QStringLiteral("Response"));
    status = TIsdsOperationStatus::CreateFromXml(response, prefix);
    return response;
}

TXmlNode TIsdsClient::CallWithMessageId(const QString& operationName, const QString& servicePath,
                                        const QString& messageId, PureRef<YIsdsOperationStatus>& status)
{
    const TRequest request = BuildSoapRequest(operationName);
    IsdsWrite(request.Operation, QStringLiteral("dmID"), messageId);
    return Call(request, operationName, servicePath, MessagePrefix, status);
}

void TIsdsClient::GetOwnerInfoFromLogin(PureRef<YIsdsOperationStatus>& status, PureRef<YIsdsOwnerInfo>& ownerInfo)
{
    ownerInfo = nullptr;
    const QString operation = QStringLiteral("GetOwnerInfoFromLogin");
    const TRequest request = BuildSoapRequest(operation);
    // The operation has no parameters to pass, so dbDummy goes out without text, as a plain empty
    // element and not as xsi:nil.
    IsdsWrite(request.Operation, QStringLiteral("dbDummy"));
    const TXmlNode response = Call(request, operation, Manage, BoxPrefix, status);
    ownerInfo = TIsdsOwnerInfo::CreateFromXml(response.SelectSingleNode(QStringLiteral("isds:dbOwnerInfo")));
}

void TIsdsClient::GetUserInfoFromLogin(PureRef<YIsdsOperationStatus>& status, PureRef<YIsdsUserInfo>& userInfo)
{
    userInfo = nullptr;
    const QString operation = QStringLiteral("GetUserInfoFromLogin");
    const TRequest request = BuildSoapRequest(operation);
    IsdsWrite(request.Operation, QStringLiteral("dbDummy"));
    const TXmlNode response = Call(request, operation, Manage, BoxPrefix, status);
    userInfo = TIsdsUserInfo::CreateFromXml(response.SelectSingleNode(QStringLiteral("isds:dbUserInfo")));
}

TDateTime TIsdsClient::GetPasswordInfo(PureRef<YIsdsOperationStatus>& status)
{
    const QString operation = QStringLiteral("GetPasswordInfo");
    const TRequest request = BuildSoapRequest(operation);
    IsdsWrite(request.Operation, QStringLiteral("dbDummy"));
    const TXmlNode response = Call(request, operation, Manage, BoxPrefix, status);
    // A missing date reads as an empty text and so becomes 0; that means "no expiry" only when
    // status reports success.
    return IsdsTextToTime(IsdsText(response, QStringLiteral("isds:pswExpDate")));
}

void TIsdsClient::ChangeISDSPassword(const QString& oldPassword, const QString& newPassword,
                                     PureRef<YIsdsOperationStatus>& status)
{
    const QString operation = QStringLiteral("ChangeISDSPassword");
    const TRequest request = BuildSoapRequest(operation);
    IsdsWrite(request.Operation, QStringLiteral("dbOldPassword"), oldPassword);
    IsdsWrite(request.Operation, QStringLiteral("dbNewPassword"), newPassword);
    // The outcome is in status alone. FLogin is not touched, so the caller has to set a login with
    // the new password itself.
    Call(request, operation, Manage, BoxPrefix, status);
}

void TIsdsClient::FindDataBox(YIsdsOwnerInfo* pattern, PureRef<YIsdsOperationStatus>& status,
                              PureRef<YIsdsOwnerInfoList>& results)
{
    results = nullptr;
    const QString operation = QStringLiteral("FindDataBox");
    const TRequest request = BuildSoapRequest(operation);
    // The pattern writes its own search fields under the operation and must not be nil.
    pattern->WriteToXml(request.Operation);
    const TXmlNode response = Call(request, operation, Search, BoxPrefix, status);
    results = TIsdsOwnerInfoList::CreateFromXml(response.SelectSingleNode(QStringLiteral("isds:dbResults")));
}

void TIsdsClient::ListMessages(const QString& operationName, const QString& orgUnitNumName, YIsdsMessagesFilter* filter,
                               PureRef<YIsdsOperationStatus>& status, PureRef<YIsdsMessageDescriptorList>& list)
{
    list = nullptr;
    const TRequest request = BuildSoapRequest(operationName);
    // Received and sent lists share this path; they differ in the operation and in the element
    // name handed to the filter here.
    filter->WriteToXml(request.Operation, orgUnitNumName);
    const TXmlNode response = Call(request, operationName, Info, MessagePrefix, status);
    list = TIsdsMessageDescriptorList::CreateFromXml(response.SelectSingleNode(QStringLiteral("isds:dmRecords")));
}

void TIsdsClient::GetListOfReceivedMessages(YIsdsMessagesFilter* filter, PureRef<YIsdsOperationStatus>& status,
                                            PureRef<YIsdsMessageDescriptorList>& list)
{
    ListMessages(QStringLiteral("GetListOfReceivedMessages"), QStringLiteral("dmRecipientOrgUnitNum"), filter, status,
                 list);
}

void TIsdsClient::GetListOfSentMessages(YIsdsMessagesFilter* filter, PureRef<YIsdsOperationStatus>& status,
                                        PureRef<YIsdsMessageDescriptorList>& list)
{
    ListMessages(QStringLiteral("GetListOfSentMessages"), QStringLiteral("dmSenderOrgUnitNum"), filter, status, list);
}

void TIsdsClient::MessageDownload(const QString& messageId, PureRef<YIsdsOperationStatus>& status,
                                  PureRef<YIsdsMessage>& message)
{
    message = nullptr;
    const TXmlNode response = CallWithMessageId(QStringLiteral("MessageDownload"), Messages, messageId, status);
    const TXmlNode returned = response.SelectSingleNode(QStringLiteral("isds:dmReturnedMessage"));
    // Without dmReturnedMessage in the answer, message stays nil and the caller has to learn the
    // reason from status.
    if (returned)
        message = TIsdsMessage::CreateFromXml(returned);
}

PureRef<YPureData> TIsdsClient::SignedData(const QString& operationName, const QString& servicePath,
                                           const QString& messageId, PureRef<YIsdsOperationStatus>& status)
{
    const TXmlNode response = CallWithMessageId(operationName, servicePath, messageId, status);
    const TXmlNode signature = response.SelectSingleNode(QStringLiteral("isds:dmSignature"));
    // Nil, not empty data, marks an answer without dmSignature.
    return signature ? TPureData::FromBase64(signature.Text()) : PureRef<YPureData>();
}

void TIsdsClient::SignedMessageDownload(const QString& messageId, PureRef<YIsdsOperationStatus>& status,
                                        PureRef<YPureData>& signedMessage)
{
    // SignedData may raise before it answers; clearing first keeps an earlier message from being
    // taken for this one.
    signedMessage = nullptr;
    signedMessage = SignedData(QStringLiteral("SignedMessageDownload"), Messages, messageId, status);
}

void TIsdsClient::SignedSentMessageDownload(const QString& messageId, PureRef<YIsdsOperationStatus>& status,
                                            PureRef<YPureData>& signedMessage)
{
    signedMessage = nullptr;
    signedMessage = SignedData(QStringLiteral("SignedSentMessageDownload"), Messages, messageId, status);
}

void TIsdsClient::GetDeliveryInfo(const QString& messageId, PureRef<YIsdsOperationStatus>& status,
                                  PureRef<YIsdsDelivery>& delivery)
{
    delivery = nullptr;
    const TXmlNode response = CallWithMessageId(QStringLiteral("GetDeliveryInfo"), Info, messageId, status);
    const TXmlNode node = response.SelectSingleNode(QStringLiteral("isds:dmDelivery"));
    if (node)
        delivery = TIsdsDelivery::CreateFromXml(node);
}

void TIsdsClient::GetSignedDeliveryInfo(const QString& messageId, PureRef<YIsdsOperationStatus>& status,
                                        PureRef<YPureData>& signedDelivery)
{
    signedDelivery = nullptr;
    signedDelivery = SignedData(QStringLiteral("GetSignedDeliveryInfo"), Info, messageId, status);
}

void TIsdsClient::MarkMessageAsDownloaded(const QString& messageId, PureRef<YIsdsOperationStatus>& status)
{
    CallWithMessageId(QStringLiteral("MarkMessageAsDownloaded"), Info, messageId, status);
}

void TIsdsClient::CreateMessage(YIsdsMessage* message, PureRef<YIsdsOperationStatus>& status, QString& messageId)
{
    messageId.clear();
    // Checked before the request is built, so an annotation that fails the check costs no upload.
    IsdsCheckAnnotation(message->GetEnvelope()->GetAnnotation());
    const QString operation = QStringLiteral("CreateMessage");
    const TRequest request = BuildSoapRequest(operation);
    message->WriteToXml(request.Operation);
    const TXmlNode response = Call(request, operation, Messages, MessagePrefix, status);
    // Read whatever the status says: an id shows that the service took the message in, and the
    // caller may need to record it even when status reports a problem.
    messageId = IsdsText(response, QStringLiteral("isds:dmID"));
}

bool TIsdsClient::AuthenticateMessage(YPureData* data, PureRef<YIsdsOperationStatus>& status)
{
    const QString operation = QStringLiteral("AuthenticateMessage");
    const TRequest request = BuildSoapRequest(operation);
    // Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
    IsdsWrite(request.Operation, QStringLiteral("dmMessage"), QString::fromLatin1(BytesOfData(data).toBase64()));
    const TXmlNode response = Call(request, operation, Messages, MessagePrefix, status);
    const TXmlNode result = response.SelectSingleNode(QStringLiteral("isds:dmAuthResult"));
    // False also covers an answer without dmAuthResult, so it is a verdict on the data only when
    // status reports success.
    return result && TextToBool(result.Text());
}
