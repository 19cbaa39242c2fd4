#pragma once

#include "jmhz/Jehla.h"
#include "jmhz/JehlaExchange.h"

class TGovTalkRequest;
class TGovTalkResponse;

// The certificate that signed a message, as the report pages name it.
class YJehlaCertificateReport : public virtual YPureObject
{
    PURE_INTERFACE("{2B7E4C19-8D3A-4F56-A0E2-71C95B3D6F84}")
public:
    virtual QString GetSubjectCommonName() = 0;
    virtual QString GetIssuerOrganization() = 0;
    virtual QString GetSerialNumber() = 0;
    virtual PureRef<YStringTreeNodeList> GetStoredState() = 0;
};

class TJehlaCertificateReport : public TPureObject, public virtual YJehlaCertificateReport
{
    PURE_CLASS(TJehlaCertificateReport, TPureObject, YJehlaCertificateReport)
public:
    TJehlaCertificateReport(QString subjectCommonName, QString issuerOrganization, QString serialNumber);

    // Nil when its own items are all empty.
    static PureRef<YJehlaCertificateReport> Restore(YStringTreeNodeList* storedState);

    QString GetSubjectCommonName() override { return FSubjectCommonName; }
    QString GetIssuerOrganization() override { return FIssuerOrganization; }
    QString GetSerialNumber() override { return FSerialNumber; }
    PureRef<YStringTreeNodeList> GetStoredState() override;

    QString ToString() override;

private:
    const QString FSubjectCommonName;
    const QString FIssuerOrganization;
    const QString FSerialNumber;
};

// A message signed and encrypted for the gateway.
class YJehlaApepEnvelope : public virtual YPureObject
{
    PURE_INTERFACE("{C4A81E36-5B07-4D29-9F63-E2087D1B5AC9}")
public:
    virtual QString GetVariableSymbol() = 0;
    virtual PureRef<YJehlaCertificateReport> GetSigningCertificate() = 0;
    virtual TXmlDocument GetEnvelope() = 0;
};

class TJehlaApepEnvelope : public TPureObject, public virtual YJehlaApepEnvelope
{
    PURE_CLASS(TJehlaApepEnvelope, TPureObject, YJehlaApepEnvelope)
public:
    TJehlaApepEnvelope(QString variableSymbol, PureRef<YJehlaCertificateReport> signingCertificate,
                       TXmlDocument envelope);

    QString GetVariableSymbol() override { return FVariableSymbol; }
    PureRef<YJehlaCertificateReport> GetSigningCertificate() override { return FSigningCertificate; }
    TXmlDocument GetEnvelope() override { return FEnvelope; }

private:
    const QString FVariableSymbol;
    const PureRef<YJehlaCertificateReport> FSigningCertificate;
    const TXmlDocument FEnvelope;
};

class YJehlaApepHandlingReport : public virtual YJehlaHandlingReport
{
    PURE_INTERFACE("{7F3D20A8-C61B-4E94-8B5A-0D2E96F14C73}")
public:
    // Nil before the first signing.
    virtual PureRef<YJehlaCertificateReport> GetSigningCertificate() = 0;
    virtual QString GetCorrelationId() = 0;
};

class TJehlaApepHandlingReport : public TPureObject, public virtual YJehlaApepHandlingReport
{
    PURE_CLASS(TJehlaApepHandlingReport, TPureObject, YJehlaApepHandlingReport, YJehlaHandlingReport)
public:
    TJehlaApepHandlingReport(TJehlaHandlingState state, TDateTime sentTime,
                             PureRef<YJehlaCertificateReport> signingCertificate, QString correlationId);

    TJehlaHandlingState GetState() override { return FState; }
    TDateTime GetSentTime() override { return FSentTime; }
    PureRef<YJehlaChannel> GetChannel() override;
    PureRef<YJehlaCertificateReport> GetSigningCertificate() override { return FSigningCertificate; }
    QString GetCorrelationId() override { return FCorrelationId; }

    QString ToString() override;

private:
    const TJehlaHandlingState FState;
    const TDateTime FSentTime;
    const PureRef<YJehlaCertificateReport> FSigningCertificate;
    const QString FCorrelationId;
};

class YJehlaApepHandling : public virtual YJehlaHandling
{
    PURE_INTERFACE("{E9B15F47-2A6C-4D83-B0F1-5C3A7E82D916}")
public:
    virtual QString GetCorrelationId() = 0;
};

// One message's exchange with the ČSSZ gateway: signed and sent, polled until
// the gateway answers, then deleted there. Resumable: each Execute goes on
// from the state reached, which the stored form keeps. Runs on the
// submission worker; only the signing runs on the GUI thread, through the
// callbacks.
class TJehlaApepHandling : public TPureObject, public virtual YJehlaApepHandling
{
    PURE_CLASS(TJehlaApepHandling, TPureObject, YJehlaApepHandling, YJehlaHandling)
public:
    // The most GovTalk exchanges of one Execute: a chain of redirections ends
    // there without an error.
    static constexpr int MaxPasses = 10;

    TJehlaApepHandling(QString kind, TJehlaExchangeSeams seams);

    static PureRef<YJehlaApepHandling> Create(const QString& kind,
                                              TJehlaExchangeSeams seams = TJehlaExchangeSeams::Standard());
    // The state of the stored form; an unknown state text reads as one past
    // the states, which Execute leaves alone.
    static PureRef<YJehlaApepHandling> Restore(const QString& kind, YStringTreeNodeList* storedState,
                                               TJehlaExchangeSeams seams = TJehlaExchangeSeams::Standard());
    // The gateway must acknowledge a sign request; raises EJehlaOperationError.
    static void TestConnection(YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing,
                               const TJehlaExchangeSeams& seams = TJehlaExchangeSeams::Standard());
    // GUI thread: the ČSSZ envelope of the payload, signed with the logged-in
    // user's certificate and encrypted for the ČSSZ (YJehlaApepEnvelope), or
    // the signature error (YJehlaOperationError).
    static PureRef<YPureObject> SignAndEncrypt(const TJehlaHandlingPayload& payload);

    const QString& Kind() const { return FKind; }

    TJehlaHandlingState GetState() override { return FState; }
    TDateTime GetSentTime() override { return FSentTime; }
    PureRef<YJehlaHandlingReport> GetReport() override;
    void Execute(const QString& subjectWord, YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing,
                 TJehlaHandlingOutcome& outcome, const TJehlaPayloadCallback& payload) override;
    PureRef<YStringTreeNodeList> GetStoredState() override;
    QString GetCorrelationId() override { return FCorrelationId; }

    QString ToString() override;

private:
    // One pass's step by State; false when the state has no step.
    bool Step(const QString& subjectWord, YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing,
              const TJehlaPayloadCallback& payload, const QString& endPoint, TGovTalkResponse& response);
    void SignAndSend(const QString& subjectWord, YJehlaMonitorCallbacks* callbacks, YProxyConfig* routing,
                     const TJehlaPayloadCallback& payload, const QString& endPoint, TGovTalkResponse& response);
    // The payload signed and encrypted (State 1 from here) in its GovTalk
    // submission request.
    QByteArray SignedMessage(const QString& subjectWord, YJehlaMonitorCallbacks* callbacks,
                             const TJehlaPayloadCallback& payload);
    // Whether the answer calls for another pass.
    bool TakeAnswer(TGovTalkResponse& response, const QString& endPoint, TJehlaHandlingOutcome& outcome);

    const QString FKind;
    const TJehlaExchangeSeams FSeams;
    TJehlaHandlingState FState = TJehlaHandlingState::ReadyToSend;
    TDateTime FSentTime = 0;
    PureRef<YJehlaCertificateReport> FSigningCertificate;
    QString FCorrelationId;
};

// One GovTalk exchange with the gateway: the request posted to its endpoint,
// the answer read into the response. Raises EJehlaOperationError for what
// the evaluator turns into an error.
void ExchangeGovTalk(TGovTalkRequest& request, YProxyConfig* routing, const TWapiTransport& transport,
                     TGovTalkResponse& response);
// The same for a message already written.
void PostGovTalk(const QString& endPoint, const QByteArray& message, YProxyConfig* routing,
                 const TWapiTransport& transport, TGovTalkResponse& response);

// "Chyba při komunikaci" for a response endpoint the program does not follow:
// the wrong-answer text, the refused address in the details.
PureRef<YJehlaOperationError> RefusedEndPointError(const QString& endPoint);
