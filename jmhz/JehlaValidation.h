#pragma once

#include "channels/wapi/TWapiWebCall.h"
#include "foundation/text/DateTime.h"
#include "foundation/xml/TXmlDocument.h"
#include "jmhz/JehlaOperationError.h"
#include "jmhz/JehlaThreadMediator.h"
#include "jmhz/JehlaValidationProtocol.h"

#include <cstdint>
#include <functional>

class YJehlaDocument;

enum class TJehlaValidationState : std::uint8_t { NotValidated, Validating, Valid, Invalid };

// Told on the GUI thread how the online check of a report goes.
class YJehlaValidationObserver : public virtual YPureObject
{
    PURE_INTERFACE("{4C8E2A1F-93D6-4B07-A5E1-7F02C6D8B394}")
public:
    virtual void ValidationStarted() = 0;
    // The observer reads state and protocol.
    virtual void ValidationCompleted() = 0;
    virtual void ValidationFailed(YJehlaOperationError* error) = 0;
};

// The online check of one report by the social-security administration's
// validation service, one run at a time; GUI thread only.
class YJehlaValidation : public virtual YPureObject
{
    PURE_INTERFACE("{9A3F5C71-0E2B-4D86-B14A-C6E8D05F27A3}")
public:
    // Nil when none was set or it is gone.
    virtual PureRef<YJehlaValidationObserver> GetObserver() = 0;
    // Held weakly: the validation never keeps its observer alive.
    virtual void SetObserver(YPureObject* observer) = 0;
    virtual TJehlaValidationState GetState() = 0;
    // Of the last run that found errors; nil otherwise.
    virtual PureRef<YJehlaValidationProtocol> GetProtocol() = 0;
    // Drops a run still going and starts a new one over a copy of the
    // report made here.
    virtual void Start(YJehlaDocument* document) = 0;
    // The running check's result will be dropped; the call itself runs on.
    virtual void Cancel() = 0;
};

// What a run's delivery hands back on the GUI thread.
class YJehlaValidationCompletion : public virtual YPureObject
{
    PURE_INTERFACE("{E07B4D92-6A1C-4F35-8D2E-51C9A3F06B78}")
public:
    // Nil when the report passed.
    virtual void Finish(YJehlaValidationProtocol* protocol) = 0;
    virtual void Fail(YJehlaOperationError* error) = 0;
};

// The parts of a run that tests replace: the request's clock and GUID, the
// transport's limits, and a hook just before the call.
struct TJehlaValidationSeams
{
    std::function<TDateTime()> Clock = [] { return Now(); };
    std::function<QString()> NewGuid;
    std::function<TWapiTransport()> Transport;
    std::function<void()> BeforeCall;

    static TJehlaValidationSeams Standard();
};

// The SOAP request "ValidujPodani" with the report's root as its last child:
// UTF-8 without a byte-order mark or declaration, every character as it is.
QByteArray BuildJehlaValidationRequest(const TXmlDocument& report, TDateTime time, const QString& guid);

// "https://" with the validation host of the machine settings and the
// service's path; a displayable error naming the setting when it is empty.
QString JehlaValidationUrl();

// One run on its worker: the request over the run's copy of the report, the
// call and its evaluation. Never raises for a failure of the call.
class TJehlaValidationThread
{
public:
    TJehlaValidationThread(TXmlDocument report, PureRef<YProxyConfig> routing, TJehlaValidationSeams seams);

    PureRef<YPureObject> Execute();

private:
    const TXmlDocument FReport;
    const PureRef<YProxyConfig> FRouting;
    const TJehlaValidationSeams FSeams;
};

class TJehlaValidation : public TPureObject, public virtual YJehlaValidation, public virtual YJehlaValidationCompletion
{
    PURE_CLASS(TJehlaValidation, TPureObject, YJehlaValidation, YJehlaValidationCompletion)
public:
    explicit TJehlaValidation(TJehlaValidationSeams seams = TJehlaValidationSeams::Standard());

    PureRef<YJehlaValidationObserver> GetObserver() override;
    void SetObserver(YPureObject* observer) override;
    TJehlaValidationState GetState() override { return FState; }
    PureRef<YJehlaValidationProtocol> GetProtocol() override { return FProtocol; }
    void Start(YJehlaDocument* document) override;
    void Cancel() override;

    void Finish(YJehlaValidationProtocol* protocol) override;
    void Fail(YJehlaOperationError* error) override;

private:
    const TJehlaValidationSeams FSeams;
    TJehlaValidationState FState = TJehlaValidationState::NotValidated;
    PureRef<YJehlaValidationProtocol> FProtocol;
    PureRef<YJehlaThreadMediator> FMediator;
    PureRef<YPureWeakReference> FObserver;
};
