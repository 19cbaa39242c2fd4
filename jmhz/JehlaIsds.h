#pragma once

#include "channels/isds/TIsdsClient.h"
#include "jmhz/Jehla.h"
#include "jmhz/JehlaExchange.h"

// A data box as the exchange knows it: its id and its owner's name.
class YJehlaIsdsDataBox : public virtual YPureObject
{
    PURE_INTERFACE("{5D2A9C81-E43F-4B76-9A08-3F71C6E2B5D4}")
public:
    virtual QString GetId() = 0;
    // May be empty.
    virtual QString GetName() = 0;
    virtual PureRef<YStringTreeNodeList> GetStoredState() = 0;
};

class TJehlaIsdsDataBox : public TPureObject, public virtual YJehlaIsdsDataBox
{
    PURE_CLASS(TJehlaIsdsDataBox, TPureObject, YJehlaIsdsDataBox)
public:
    // The name is a display text: kept to NameMaxLength characters, so that
    // the stored form of a shipment or query fits its column.
    static constexpr int NameMaxLength = 255;

    TJehlaIsdsDataBox(QString id, const QString& name);

    // Nil when its own items are all empty.
    static PureRef<YJehlaIsdsDataBox> Restore(YStringTreeNodeList* storedState);

    QString GetId() override { return FId; }
    QString GetName() override { return FName; }
    PureRef<YStringTreeNodeList> GetStoredState() override;

    QString ToString() override;

private:
    const QString FId;
    const QString FName;
};

class YJehlaIsdsHandlingReport : public virtual YJehlaHandlingReport
{
    PURE_INTERFACE("{A16F3E92-7B4D-4C05-8E2A-D95B08C7F341}")
public:
    virtual QString GetSentMessageId() = 0;
    virtual PureRef<YJehlaIsdsDataBox> GetSenderDataBox() = 0;
    virtual PureRef<YJehlaIsdsDataBox> GetRecipientDataBox() = 0;
    virtual TDateTime GetAcceptanceTime() = 0;
};

class TJehlaIsdsHandlingReport : public TPureObject, public virtual YJehlaIsdsHandlingReport
{
    PURE_CLASS(TJehlaIsdsHandlingReport, TPureObject, YJehlaIsdsHandlingReport, YJehlaHandlingReport)
public:
    struct TValues
    {
        TJehlaHandlingState State = TJehlaHandlingState::ReadyToSend;
        TDateTime SentTime = 0;
        QString SentMessageId;
        PureRef<YJehlaIsdsDataBox> SenderDataBox;
        PureRef<YJehlaIsdsDataBox> RecipientDataBox;
        TDateTime AcceptanceTime = 0;
    };

    explicit TJehlaIsdsHandlingReport(TValues values) : FValues(std::move(values)) {}

    TJehlaHandlingState GetState() override { return FValues.State; }
    TDateTime GetSentTime() override { return FValues.SentTime; }
    PureRef<YJehlaChannel> GetChannel() override;
    QString GetSentMessageId() override { return FValues.SentMessageId; }
    PureRef<YJehlaIsdsDataBox> GetSenderDataBox() override { return FValues.SenderDataBox; }
    PureRef<YJehlaIsdsDataBox> GetRecipientDataBox() override { return FValues.RecipientDataBox; }
    TDateTime GetAcceptanceTime() override { return FValues.AcceptanceTime; }

    QString ToString() override;

private:
    const TValues FValues;
};

class YJehlaIsdsHandling : public virtual YJehlaHandling
{
    PURE_INTERFACE("{3E8C51B7-94A2-4F6D-B1C0-6A27D3E95F08}")
};

// What a company's data-box login gives the exchanges (the answer of the
// callbacks' GetDataBoxLogin): the login when it is valid, else the error that
// asks the user to set one.
PureRef<YPureObject> JehlaDataBoxLoginOf(YIsdsLogin* login);

// The data-box web services over the web-call library: one POST per
// operation with the login as basic authorisation, the request's UTF-8 as it
// stands, the answer judged by the data-box evaluator (an operation error is
// raised as EJehlaOperationError).
class TJehlaIsdsClient : public TIsdsClient
{
    PURE_CLASS(TJehlaIsdsClient, TIsdsClient)
public:
    // The environment of the build (IsTestMode).
    TJehlaIsdsClient(YIsdsLogin* login, PureRef<YProxyConfig> routing, TWapiTransport transport);

    // The request as it goes: the declaration of UTF-8, then the request's
    // markup in UTF-8, every character as it is.
    static QByteArray RequestBody(const TXmlDocument& request);

protected:
    TXmlDocument PostDocument(const TXmlDocument& request, const QString& url) override;

private:
    const PureRef<YProxyConfig> FRouting;
    const TWapiTransport FTransport;
};

// One message's exchange through the company's data box with the authority's
// box: the boxes verified, the message sent, its delivery followed, the
// authority's answer found among the received messages and downloaded.
// Resumable like the gateway's exchange; runs on the submission worker.
class TJehlaIsdsHandling : public TPureObject, public virtual YJehlaIsdsHandling
{
    PURE_CLASS(TJehlaIsdsHandling, TPureObject, YJehlaIsdsHandling, YJehlaHandling)
public:
    // The rights the exchange needs: reading and sending messages, lists and
    // delivery notes, searching boxes.
    static constexpr TIsdsPrivileges RequiredPrivileges = 29;

    TJehlaIsdsHandling(QString kind, TJehlaExchangeSeams seams);

    static PureRef<YJehlaIsdsHandling> Create(const QString& kind,
                                              TJehlaExchangeSeams seams = TJehlaExchangeSeams::Standard());
    static PureRef<YJehlaIsdsHandling> Restore(const QString& kind, YStringTreeNodeList* storedState,
                                               TJehlaExchangeSeams seams = TJehlaExchangeSeams::Standard());
    // The login must reach the box with the required rights; raises
    // EJehlaOperationError.
    static void TestConnection(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing,
                               const TJehlaExchangeSeams& seams = TJehlaExchangeSeams::Standard());

    const QString& Kind() const { return FKind; }

    TJehlaHandlingState GetState() override { return FState; }
    TDateTime GetSentTime() override { return FSentTime; }
    PureRef<YJehlaHandlingReport> GetReport() override;
    void Execute(const QString& subjectWord, YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing,
                 TJehlaHandlingOutcome& outcome, const TJehlaPayloadCallback& payload) override;
    PureRef<YStringTreeNodeList> GetStoredState() override;

    QString ToString() override;

private:
    class TSession;

    // Whether the exchange goes on with another step at once.
    bool Step(TSession& session, TJehlaHandlingOutcome& outcome, const TJehlaPayloadCallback& payload);

    const QString FKind;
    const TJehlaExchangeSeams FSeams;
    TJehlaHandlingState FState = TJehlaHandlingState::ReadyToSend;
    PureRef<YJehlaIsdsDataBox> FSenderDataBox;
    PureRef<YJehlaIsdsDataBox> FRecipientDataBox;
    QString FSentMessageId;
    TDateTime FSentTime = 0;
    TDateTime FAcceptanceTime = 0;
};
