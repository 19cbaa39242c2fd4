#include "jmhz/JehlaWorker.h"

#include "foundation/object/Pure.h"
#include "foundation/xml/XmlParser.h"
#include "jmhz/JehlaCreator.h"
#include "jmhz/JehlaOperationError.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSet>
#include <QThread>

namespace {

// Lives on the GUI thread: the receiver of every delivery and the register
// of the running workers.
class TDispatcher : public QObject
{
public:
    QSet<QThread*> Running;
    QEventLoop* Waiting = nullptr;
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
    try {
        delivery(result);
    } catch (const std::exception& e) {
        ShowJehlaOperationError(TJehlaOperationError::CreateFromException(e).get());
    }
}

class TWorkerThread : public QThread
{
public:
    TWorkerThread(JehlaWorkers::TRun run, JehlaWorkers::TDelivery delivery, TDispatcher* dispatcher)
        : FRun(std::move(run)), FDelivery(std::move(delivery)), FDispatcher(dispatcher)
    {
    }

protected:
    void run() override
    {
        const PureRef<YPureObject> result = Guarded(FRun);
        FRun = nullptr;
        // A dispatcher taken down meanwhile drops the call, and the blocked
        // worker is released with it.
        QMetaObject::invokeMethod(
            FDispatcher.data(), [this, &result] { Deliver(FDelivery, result.get()); }, Qt::BlockingQueuedConnection);
    }

private:
    JehlaWorkers::TRun FRun;
    const JehlaWorkers::TDelivery FDelivery;
    const QPointer<TDispatcher> FDispatcher;
};

void Finished(TDispatcher* dispatcher, QThread* thread)
{
    // The run has returned: waiting for the thread's exit cannot block.
    thread->wait();
    delete thread;
    dispatcher->Running.remove(thread);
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
