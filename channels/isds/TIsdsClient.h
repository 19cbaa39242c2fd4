/*
 * Splits the data-box client into two layers: YIsdsClient is what callers hold, and TIsdsClient
 * implements the operations while a subclass supplies the transport through PostDocument.
 * Environment and login are kept between operations and are to be set before the first one.
 * Results come back mostly through reference parameters, status from the exchange and then the
 * operation's own record, which can be nil when the answer lacks it.
 */
#pragma once

#include "channels/isds/IsdsMessages.h"
#include "channels/isds/IsdsOwners.h"
#include "channels/isds/IsdsSetup.h"
#include "store/TIsdsLogin.h"

// The data-box web services in interface version 20 over SOAP 1.1: builds an
// operation's request, hands it to the transport and reads the answer into
// the records. Every operation sets Status from the answer and leaves a
// non-zero code to its caller; an answer without the operation's response
// element fails with the integer parser's EConvertError.
class YIsdsClient : public virtual YPureObject
{
    PURE_INTERFACE("{B75A879E-6749-4C0B-8AB1-D37A46BE4944}")
public:
    // The environment chooses the base address, and callers can use it to choose the recipient's
    // box, so that both follow one value.
    virtual TIsdsEnvironment GetEnvironment() = 0;
    virtual void SetEnvironment(TIsdsEnvironment value) = 0;
    virtual PureRef<YIsdsLogin> GetLogin() = 0;
    virtual void SetLogin(YIsdsLogin* login) = 0;

    // Both describe the login in use: the owner info gives the sender's box and name, the user
    // info the privileges checked before a sending.
    virtual void GetOwnerInfoFromLogin(PureRef<YIsdsOperationStatus>& status, PureRef<YIsdsOwnerInfo>& ownerInfo) = 0;
    virtual void GetUserInfoFromLogin(PureRef<YIsdsOperationStatus>& status, PureRef<YIsdsUserInfo>& userInfo) = 0;
    // The password's expiry; 0 when none.
    virtual TDateTime GetPasswordInfo(PureRef<YIsdsOperationStatus>& status) = 0;
    virtual void ChangeISDSPassword(const QString& oldPassword, const QString& newPassword,
                                    PureRef<YIsdsOperationStatus>& status) = 0;
    // The pattern says what to look for, for instance just a box id. Several owners may match, so
    // a caller must look at the count.
    virtual void FindDataBox(YIsdsOwnerInfo* pattern, PureRef<YIsdsOperationStatus>& status,
                             PureRef<YIsdsOwnerInfoList>& results) = 0;
    // Each descriptor gives a message's envelope and its state with the times; the files are
    // fetched by MessageDownload with the message's id.
    virtual void GetListOfReceivedMessages(YIsdsMessagesFilter* filter, PureRef<YIsdsOperationStatus>& status,
                                           PureRef<YIsdsMessageDescriptorList>& list) = 0;
    virtual void GetListOfSentMessages(YIsdsMessagesFilter* filter, PureRef<YIsdsOperationStatus>& status,
                                       PureRef<YIsdsMessageDescriptorList>& list) = 0;
    virtual void MessageDownload(const QString& messageId, PureRef<YIsdsOperationStatus>& status,
                                 PureRef<YIsdsMessage>& message) = 0;
    // The signed forms are the decoded bytes of the answer's signature element; the signature is
    // not verified here.
    virtual void SignedMessageDownload(const QString& messageId, PureRef<YIsdsOperationStatus>& status,
                                       PureRef<YPureData>& signedMessage) = 0;
    virtual void SignedSentMessageDownload(const QString& messageId, PureRef<YIsdsOperationStatus>& status,
                                           PureRef<YPureData>& signedMessage) = 0;
    // Delivery is nil when the answer holds no such record, and a caller has to test for that even
    // after a good status.
    virtual void GetDeliveryInfo(const QString& messageId, PureRef<YIsdsOperationStatus>& status,
                                 PureRef<YIsdsDelivery>& delivery) = 0;
    virtual void GetSignedDeliveryInfo(const QString& messageId, PureRef<YIsdsOperationStatus>& status,
                                       PureRef<YPureData>& signedDelivery) = 0;
    virtual void MarkMessageAsDownloaded(const QString& messageId, PureRef<YIsdsOperationStatus>& status) = 0;
    // The envelope's annotation is checked first, and a bad one raises before anything is sent,
    // with messageId left empty.
    virtual void CreateMessage(YIsdsMessage* message, PureRef<YIsdsOperationStatus>& status, QString& messageId) = 0;
    // A boolean text that is no boolean raises EConvertError.
    virtual bool AuthenticateMessage(YPureData* data, PureRef<YIsdsOperationStatus>& status) = 0;
};

// The SOAP 1.1 envelope's namespace.
QString SoapEnvelopeNamespace();

// The operations over an abstract transport.
class TIsdsClient : public TPureObject, public virtual YIsdsClient
{
    PURE_CLASS(TIsdsClient, TPureObject, YIsdsClient)
public:
    TIsdsEnvironment GetEnvironment() override { return FEnvironment; }
    void SetEnvironment(TIsdsEnvironment value) override { FEnvironment = value; }
    PureRef<YIsdsLogin> GetLogin() override { return FLogin; }
    // The login is held by reference and GetLogin hands out the same object, so a change made to
    // it is seen by both sides.
    void SetLogin(YIsdsLogin* login) override { FLogin = PureRef<YIsdsLogin>(login); }

    void GetOwnerInfoFromLogin(PureRef<YIsdsOperationStatus>& status, PureRef<YIsdsOwnerInfo>& ownerInfo) override;
    void GetUserInfoFromLogin(PureRef<YIsdsOperationStatus>& status, PureRef<YIsdsUserInfo>& userInfo) override;
    TDateTime GetPasswordInfo(PureRef<YIsdsOperationStatus>& status) override;
    void ChangeISDSPassword(const QString& oldPassword, const QString& newPassword,
                            PureRef<YIsdsOperationStatus>& status) override;
    void FindDataBox(YIsdsOwnerInfo* pattern, PureRef<YIsdsOperationStatus>& status,
                     PureRef<YIsdsOwnerInfoList>& results) override;
    void GetListOfReceivedMessages(YIsdsMessagesFilter* filter, PureRef<YIsdsOperationStatus>& status,
                                   PureRef<YIsdsMessageDescriptorList>& list) override;
    void GetListOfSentMessages(YIsdsMessagesFilter* filter, PureRef<YIsdsOperationStatus>& status,
                               PureRef<YIsdsMessageDescriptorList>& list) override;
    void MessageDownload(const QString& messageId, PureRef<YIsdsOperationStatus>& status,
                         PureRef<YIsdsMessage>& message) override;
    void SignedMessageDownload(const QString& messageId, PureRef<YIsdsOperationStatus>& status,
                               PureRef<YPureData>& signedMessage) override;
    void SignedSentMessageDownload(const QString& messageId, PureRef<YIsdsOperationStatus>& status,
                                   PureRef<YPureData>& signedMessage) override;
    void GetDeliveryInfo(const QString& messageId, PureRef<YIsdsOperationStatus>& status,
                         PureRef<YIsdsDelivery>& delivery) override;
    void GetSignedDeliveryInfo(const QString& messageId, PureRef<YIsdsOperationStatus>& status,
                               PureRef<YPureData>& signedDelivery) override;
    void MarkMessageAsDownloaded(const QString& messageId, PureRef<YIsdsOperationStatus>& status) override;
    void CreateMessage(YIsdsMessage* message, PureRef<YIsdsOperationStatus>& status, QString& messageId) override;
    bool AuthenticateMessage(YPureData* data, PureRef<YIsdsOperationStatus>& status) override;

    // "<base URL of the environment>/<service path>".
    QString IsdsServiceUrl(const QString& servicePath);

protected:
    // The one exchange: the request to url, the parsed answer back.
    virtual TXmlDocument PostDocument(const TXmlDocument& request, const QString& url) = 0;

private:
    // One envelope under construction: the document that is posted and the element inside it that
    // takes the parameters.
    struct TRequest
    {
        TXmlDocument Document;
        // A node inside Document, so what is written under it goes out with the post.
        TXmlNode Operation;
    };
    // Answers an envelope whose operation element is still empty; the operation fills it before
    // Call.
    TRequest BuildSoapRequest(const QString& operationName);
    // Posts the request, selects "<operation>Response" and reads the status
    // with prefix; answers the response element (nil when missing, after
    // which reading the status has already failed).
    TXmlNode Call(const TRequest& request, const QString& operationName, const QString& servicePath,
                  const QString& prefix, PureRef<YIsdsOperationStatus>& status);
    // For operations whose single parameter is dmID. It fixes the message prefix for the status,
    // so it does not fit operations on boxes.
    TXmlNode CallWithMessageId(const QString& operationName, const QString& servicePath, const QString& messageId,
                               PureRef<YIsdsOperationStatus>& status);
    // orgUnitNumName depends on the direction: dmRecipientOrgUnitNum for received messages,
    // dmSenderOrgUnitNum for sent ones.
    void ListMessages(const QString& operationName, const QString& orgUnitNumName, YIsdsMessagesFilter* filter,
                      PureRef<YIsdsOperationStatus>& status, PureRef<YIsdsMessageDescriptorList>& list);
    // Shared by the three signed downloads, which differ in operation and service path: the
    // delivery info goes to Info, both messages to Messages.
    PureRef<YPureData> SignedData(const QString& operationName, const QString& servicePath,
                                  const QString& messageId, PureRef<YIsdsOperationStatus>& status);

    // A client whose environment was never set talks to the production service, so a test must set
    // it before its first call.
    TIsdsEnvironment FEnvironment = TIsdsEnvironment::Production;
    // Nil until SetLogin is called; a subclass reaches it through GetLogin, as the field is
    // private.
    PureRef<YIsdsLogin> FLogin;
};
