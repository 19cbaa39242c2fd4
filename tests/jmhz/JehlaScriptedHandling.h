#pragma once

#include "jmhz/JehlaApep.h"
#include "jmhz/JehlaIsds.h"

#include <QList>
#include <stdexcept>

// One scripted step of a handling: the state it reaches, the sent time it
// then reports, and what the step brings.
struct TJehlaScriptedStep
{
    TJehlaScriptedStep(TJehlaHandlingState state, TDateTime sentTime = 0, QString protocol = QString(),
                       PureRef<YJehlaOperationError> error = {})
        : State(state), SentTime(sentTime), Protocol(std::move(protocol)), Error(std::move(error))
    {
    }

    TJehlaHandlingState State;
    TDateTime SentTime;
    QString Protocol;
    PureRef<YJehlaOperationError> Error;
};

// What the scripted handlings of one test share: their steps in turn, and
// what they were asked.
struct TJehlaHandlingScript
{
    QList<TJehlaScriptedStep> Steps;
    QList<TJehlaHandlingPayload> Payloads;
    QStringList Subjects;
    int Created = 0;
};

// A handling that takes its steps from the script: each Execute asks for the
// payload when it leaves its first state, as the real ones do when they send.
class TJehlaScriptedHandling : public TPureObject, public virtual YJehlaHandling
{
    PURE_CLASS(TJehlaScriptedHandling, TPureObject, YJehlaHandling)
public:
    explicit TJehlaScriptedHandling(TJehlaHandlingScript* script) : FScript(script) {}

    TJehlaHandlingState GetState() override { return FState; }
    TDateTime GetSentTime() override { return FSentTime; }
    PureRef<YJehlaHandlingReport> GetReport() override { return {}; }
    void Execute(const QString& subjectWord, YJehlaMonitorCallbacks*, YProxyConfig*, TJehlaHandlingOutcome& outcome,
                 const TJehlaPayloadCallback& payload) override
    {
        // A finished exchange does nothing more, as the real ones.
        if (FState == TJehlaHandlingState::Done)
            return;
        FScript->Subjects.append(subjectWord);
        if (FState == TJehlaHandlingState::ReadyToSend) {
            TJehlaHandlingPayload prepared;
            payload(prepared);
            FScript->Payloads.append(prepared);
        }
        // A step the script did not foresee fails the pass visibly.
        if (FScript->Steps.isEmpty())
            throw std::logic_error("The script has no step left.");
        const TJehlaScriptedStep step = FScript->Steps.takeFirst();
        FState = step.State;
        if (step.SentTime != 0)
            FSentTime = step.SentTime;
        if (!step.Protocol.isEmpty()) {
            outcome.Protocol = TXmlDocument::Create();
            outcome.Protocol.LoadXml(step.Protocol);
        }
        outcome.Error = step.Error;
    }
    PureRef<YStringTreeNodeList> GetStoredState() override { return PureNew<TStringTreeNodeList>(); }

private:
    TJehlaHandlingScript* const FScript;
    TJehlaHandlingState FState = TJehlaHandlingState::ReadyToSend;
    TDateTime FSentTime = 0;
};

class TJehlaScriptedApepHandling : public TJehlaScriptedHandling, public virtual YJehlaApepHandling
{
    PURE_CLASS(TJehlaScriptedApepHandling, TJehlaScriptedHandling, YJehlaApepHandling)
public:
    using TJehlaScriptedHandling::TJehlaScriptedHandling;
    QString GetCorrelationId() override { return QStringLiteral("c0ffee00-1234-4abc-9def-0123456789ab"); }
};

class TJehlaScriptedIsdsHandling : public TJehlaScriptedHandling, public virtual YJehlaIsdsHandling
{
    PURE_CLASS(TJehlaScriptedIsdsHandling, TJehlaScriptedHandling, YJehlaIsdsHandling)
public:
    using TJehlaScriptedHandling::TJehlaScriptedHandling;
};

// A channel whose handlings are scripted: the data box's kind or the
// gateway's.
class TJehlaScriptedChannel : public TPureObject, public virtual YJehlaChannel
{
    PURE_CLASS(TJehlaScriptedChannel, TPureObject, YJehlaChannel)
public:
    TJehlaScriptedChannel(TJehlaHandlingScript* script, bool dataBox) : FScript(script), FDataBox(dataBox) {}

    QString GetCaption() override { return QStringLiteral("scripted"); }
    PureRef<YJehlaHandling> CreateHandling(const QString&) override
    {
        ++FScript->Created;
        if (FDataBox)
            return PureNew<TJehlaScriptedIsdsHandling>(FScript);
        return PureNew<TJehlaScriptedApepHandling>(FScript);
    }
    PureRef<YJehlaHandling> RestoreHandling(const QString& kind, YStringTreeNodeList*) override
    {
        return CreateHandling(kind);
    }
    void CheckConnection(YJehlaMonitorCallbacks*, YProxyConfig*) override {}

private:
    TJehlaHandlingScript* const FScript;
    const bool FDataBox;
};
