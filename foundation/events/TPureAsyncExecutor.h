#pragma once

#include "foundation/collections/TPureObjectList.h"
#include "foundation/events/TPureCallbackHandle.h"
#include "foundation/events/TPureGeneralTask.h"

#include <QEvent>
#include <memory>

class QObject;

// The event that runs an executor's next task: one is posted per task.
inline constexpr QEvent::Type PureAsyncExecutorEvent = static_cast<QEvent::Type>(QEvent::User + 1076);

// One queued task.
class YPureAsyncExecutorCallback : public virtual YPureObject
{
    PURE_INTERFACE("{0A2641F9-13DD-4C01-8A2A-B895E4F6D81A}")
public:
    virtual PureRef<YPureTask> GetTask() = 0;
};

class TPureAsyncExecutorCallback : public TPureObject, public virtual YPureAsyncExecutorCallback
{
    PURE_CLASS(TPureAsyncExecutorCallback, TPureObject, YPureAsyncExecutorCallback)
public:
    explicit TPureAsyncExecutorCallback(PureRef<YPureTask> task) : FTask(std::move(task)) {}

    PureRef<YPureTask> GetTask() override { return FTask; }
    QString ToString() override;

private:
    const PureRef<YPureTask> FTask;
};

// Runs tasks later on the thread that made the executor, in the order they
// were posted, each after the event being handled when it was posted.
class YPureAsyncExecutor : public virtual YPureObject
{
    PURE_INTERFACE("{5B0AB444-BB86-41F9-8DDA-39DD9F5A4210}")
public:
    // The task runs even when the returned creator is dropped; a handle made
    // from the creator cancels it.
    virtual PureRef<YPureCallbackHandleCreator> Post(YPureTask* task) = 0;
    virtual void CancelAll() = 0;
};

// A task that raises goes to the central exception handler, with the
// executor as sender; the tasks after it still run. Tasks still queued when
// the executor goes never run.
class TPureAsyncExecutor : public TPureObject, public virtual YPureAsyncExecutor, public virtual YPureCallbackOwner
{
    PURE_CLASS(TPureAsyncExecutor, TPureObject, YPureAsyncExecutor, YPureCallbackOwner)
public:
    // Raises EPureError when there is no application object to deliver the
    // executor's events.
    explicit TPureAsyncExecutor(QString name);
    ~TPureAsyncExecutor() override;

    PureRef<YPureCallbackHandleCreator> Post(YPureTask* task) override;
    void CancelAll() override;
    void RemoveCallback(YPureObject* callback) override;
    QString GetDescription() override;

    // The events of the executor's receiver: runs the first queued task for
    // PureAsyncExecutorEvent; false for any other event.
    bool WndProc(QEvent* event);

private:
    void ExecuteFirst();

    const QString FName;
    std::unique_ptr<QObject> FWindow;
    // One entry per posted event; a cancelled entry stays as nil so that the
    // next event still takes its own entry.
    const PureRef<TPureObjectList> FQueue;
};

// The process-wide executor "Global", bound to the thread that asks first.
const PureRef<YPureAsyncExecutor>& GlobalExecutor();

// Posts a TPureGeneralTask to GlobalExecutor.
PureRef<YPureCallbackHandleCreator> PostTask(const QString& name, const TPureTaskMethod& method,
                                             const PureRef<YPureObject>& argument);
