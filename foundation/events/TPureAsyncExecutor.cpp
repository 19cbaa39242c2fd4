/*
 * Defers tasks to the Qt event loop of the thread that made the executor. Post appends an entry to
 * the queue and posts one event to the receiver; when that event arrives, WndProc hands it to
 * ExecuteFirst, which takes the entry at the front. Entries and pending events must stay one to
 * one, so cancelling empties an entry in place instead of removing it.
 */
#include "foundation/events/TPureAsyncExecutor.h"

#include "foundation/object/Pure.h"

#include <QCoreApplication>
#include <QObject>

namespace {

// Receives the executor's events on the executor's thread.
class TPureAsyncExecutorWindow : public QObject
{
public:
    explicit TPureAsyncExecutorWindow(TPureAsyncExecutor* executor) : FExecutor(executor) {}

    bool event(QEvent* event) override { return FExecutor->WndProc(event) || QObject::event(event); }

private:
    TPureAsyncExecutor* const FExecutor;
};

} // namespace

QString TPureAsyncExecutorCallback::ToString()
{
    return PureFormat(QStringLiteral("%o"), FTask);
}

TPureAsyncExecutor::TPureAsyncExecutor(QString name)
    : FName(std::move(name))
    , FQueue(PureNew<TPureObjectList>())
{
    if (!QCoreApplication::instance())
        throw EPureError(PureFormat(QStringLiteral("%s cannot allocate window handle."), ClassName()));
    FWindow = std::make_unique<TPureAsyncExecutorWindow>(this);
}

TPureAsyncExecutor::~TPureAsyncExecutor()
{
    FQueue->Clear();
    // Destroying the receiver discards its pending events.
    FWindow.reset();
}

PureRef<YPureCallbackHandleCreator> TPureAsyncExecutor::Post(YPureTask* task)
{
    const PureRef<TPureAsyncExecutorCallback> entry = PureNew<TPureAsyncExecutorCallback>(PureRef<YPureTask>(task));
    FQueue->Add(entry.get());
    // Qt owns the event from here on and delivers it from the event loop, so the task does not run
    // inside Post.
    QCoreApplication::postEvent(FWindow.get(), new QEvent(PureAsyncExecutorEvent));
    return PureNew<TPureCallbackHandleCreator>(this, entry.get());
}

void TPureAsyncExecutor::CancelAll()
{
    // With three tasks queued, their three events still arrive and each takes out one nil entry; a
    // task posted afterwards is the fourth entry and runs on the fourth event.
    for (int i = 0; i < FQueue->GetCount(); ++i)
        FQueue->SetItem(i, nullptr);
}

void TPureAsyncExecutor::RemoveCallback(YPureObject* callback)
{
    for (int i = 0; i < FQueue->GetCount(); ++i) {
        const PureRef<YPureObject> entry = FQueue->GetItem(i);
        if (entry && entry->Equals(callback))
            FQueue->SetItem(i, nullptr);
    }
}

QString TPureAsyncExecutor::GetDescription()
{
    return PureFormat(QStringLiteral("Name=%s, Queue=%o"), FName, FQueue);
}

bool TPureAsyncExecutor::WndProc(QEvent* event)
{
    if (event->type() != PureAsyncExecutorEvent)
        return false;
    ExecuteFirst();
    return true;
}

void TPureAsyncExecutor::ExecuteFirst()
{
    // An exception must not leave an event handler.
    try {
        // Taken out before it runs, so the queue has already moved on if the task throws, and the
        // local reference keeps the entry alive until Execute returns.
        const PureRef<YPureObject> entry = FQueue->Delete(0);
        if (entry)
            entry->As<YPureAsyncExecutorCallback>()->GetTask()->Execute();
    } catch (...) {
        HandleException(ToString(), std::current_exception());
    }
}

const PureRef<YPureAsyncExecutor>& GlobalExecutor()
{
    // The executor's tasks may log and raise while it is released at exit, so
    // the log modules must outlive it.
    PureLog();
    AppLog();
    static const PureRef<YPureAsyncExecutor> executor = PureNew<TPureAsyncExecutor>(QStringLiteral("Global"));
    return executor;
}

PureRef<YPureCallbackHandleCreator> PostTask(const QString& name, const TPureTaskMethod& method,
                                             const PureRef<YPureObject>& argument)
{
    return GlobalExecutor()->Post(PureNew<TPureGeneralTask>(name, method, argument).get());
}
