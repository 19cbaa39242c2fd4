#include "jmhz/JehlaWorker.h"

#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"
#include "foundation/xml/XmlParser.h"
#include "jmhz/JehlaCreator.h"
#include "jmhz/JehlaOperationError.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSet>
#include <QThread>

#include <mutex>

namespace {

// Lives on the GUI thread: the receiver of every delivery and the register
// of the running workers.
class TDispatcher : public QObject
{
public:
    QSet<QThread*> Running;
    QEventLoop* Waiting = nullptr;
    // Taken briefly by each side of a synchronised call before and after its
    // part, never across the call itself (which may run a nested event loop
    // that serves another worker's call): the hand-over of the call's data
    // is then visible to tools that do not see into Qt's event queue.
    std::mutex HandOver;

    void HandOverPoint()
    {
        const std::lock_guard<std::mutex> lock(HandOver);
    }
};

QPointer<TDispatcher>& Dispatcher()
{
    static QPointer<TDispatcher> dispatcher;
    return dispatcher;
}

PureRef<YPureObject> Guarded(const JehlaWorkers::TRun& run)
{
    try {
        if (PureRef<YPureObject> result = run())
            return result;
        return TJehlaOperationError::CreateUnexpected(QStringLiteral("The worker gave no result"));
    } catch (const std::exception& e) {
        return TJehlaOperationError::CreateFromException(e);
    } catch (...) {
        return TJehlaOperationError::CreateUnexpected(QStringLiteral("Unknown exception"));
    }
}

void Deliver(const JehlaWorkers::TDelivery& delivery, YPureObject* result)
{
    // Runs inside Qt's event handling, which no exception may cross.
    GuardedCall(QStringLiteral("JehlaWorkers"), [&] {
        try {
            delivery(result);
        } catch (const std::exception& e) {
            ShowJehlaOperationError(TJehlaOperationError::CreateFromException(e).get());
        }
    });
}

class TWorkerThread : public QThread
{
public:
    TWorkerThread(JehlaWorkers::TRun run, JehlaWorkers::TDelivery delivery, TDispatcher* dispatcher)
        : FRun(std::move(run)), FDelivery(std::move(delivery)), FDispatcher(dispatcher)
    {
    }

    // Taken on the GUI thread before the thread object goes: the run's last
    // writes are then seen there, whatever Qt's own hand-over.
    void AwaitRunEnd() { const std::lock_guard<std::mutex> lock(FHandOver); }

protected:
    void run() override
    {
        {
            const std::lock_guard<std::mutex> lock(FHandOver);
            FResult = Guarded(FRun);
            FRun = nullptr;
        }
        // A dispatcher taken down meanwhile drops the call, and the blocked
        // worker is released with it.
        QMetaObject::invokeMethod(
            FDispatcher.data(),
            [this] {
                const std::lock_guard<std::mutex> lock(FHandOver);
                Deliver(FDelivery, FResult.get());
            },
            Qt::BlockingQueuedConnection);
        const std::lock_guard<std::mutex> lock(FHandOver);
        FResult = nullptr;
    }

private:
    // Held by whichever thread works on the run's state: the hand-over is
    // then visible to tools that do not see into Qt's event queue.
    std::mutex FHandOver;
    JehlaWorkers::TRun FRun;
    PureRef<YPureObject> FResult;
    const JehlaWorkers::TDelivery FDelivery;
    const QPointer<TDispatcher> FDispatcher;
};

void Finished(TDispatcher* dispatcher, TWorkerThread* thread)
{
    // The run has returned: waiting for the thread's exit cannot block.
    thread->wait();
    thread->AwaitRunEnd();
    dispatcher->Running.remove(thread);
    delete thread;
    if (dispatcher->Running.isEmpty() && dispatcher->Waiting)
        dispatcher->Waiting->quit();
}

} // namespace

void JehlaWorkers::Start()
{
    InitLibXml();
    if (!Dispatcher())
        Dispatcher() = new TDispatcher();
}

void JehlaWorkers::Run(TRun run, TDelivery delivery)
{
    TDispatcher* dispatcher = Dispatcher().data();
    if (!dispatcher)
        throw EPureError(QStringLiteral("The workers of the JMHZ channel were not started."));
    auto* thread = new TWorkerThread(std::move(run), std::move(delivery), dispatcher);
    dispatcher->Running.insert(thread);
    QObject::connect(thread, &QThread::finished, dispatcher, [dispatcher, thread] { Finished(dispatcher, thread); });
    thread->start();
}

void JehlaWorkers::Synchronize(const std::function<void()>& call)
{
    TDispatcher* dispatcher = Dispatcher().data();
    if (!dispatcher)
        return;
    if (QThread::currentThread() == dispatcher->thread()) {
        call();
        return;
    }
    dispatcher->HandOverPoint();
    QMetaObject::invokeMethod(
        dispatcher,
        [&] {
            dispatcher->HandOverPoint();
            call();
            dispatcher->HandOverPoint();
        },
        Qt::BlockingQueuedConnection);
    dispatcher->HandOverPoint();
}

int JehlaWorkers::RunningCount()
{
    return Dispatcher() ? static_cast<int>(Dispatcher()->Running.size()) : 0;
}

void JehlaWorkers::WaitForAll()
{
    TDispatcher* dispatcher = Dispatcher().data();
    if (!dispatcher)
        return;
    if (!dispatcher->Running.isEmpty()) {
        QEventLoop loop;
        dispatcher->Waiting = &loop;
        loop.exec();
        dispatcher->Waiting = nullptr;
    }
    delete dispatcher;
}
