/*
 * Posting puts a task on an executor's queue and returns; the task runs when Qt delivers the
 * posted event, so the tests post, perhaps cancel, and then pump events by hand. TWorker writes
 * the label of each call into a string list, and the order of that list is what the tests compare.
 * Errors thrown by a task are observed through the central exception handler, and single tasks are
 * cancelled through handles made from the result of a post. The last tests take tasks and method
 * pointers by themselves, without an executor.
 */
#include "foundation/events/TPureAsyncExecutor.h"

#include "foundation/object/Pure.h"
#include "foundation/system/TPureVersion.h"

#include <QCoreApplication>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Records its calls; a call may do more through Then.
class TWorker : public TPureObject
{
    PURE_CLASS(TWorker, TPureObject)
public:
    // Keeps a reference to the caller's list, which must outlive the worker.
    explicit TWorker(QStringList& calls) : FCalls(calls) {}

    // The call is recorded before Then runs, so it appears in the list even if Then throws, and
    // Then already sees its own entry.
    void Run(YPureObject* argument)
    {
        FCalls.append(argument ? argument->ToString() : QStringLiteral("nil"));
        if (Then)
            Then(argument);
    }
    // Has the signature of Run but other code, so that a comparison of methods can differ in the
    // code alone.
    void Other(YPureObject*) {}
    void Notify(YPureObject*, int) {}

    std::function<void(YPureObject*)> Then;

private:
    QStringList& FCalls;
};

// Puts the TWorker of a TLoudWorker at another address than the object.
class TPlainBase
{
public:
    virtual ~TPlainBase() = default;
    int Volume = 0;
};

class TLoudWorker : public TPlainBase, public TWorker
{
    PURE_CLASS(TLoudWorker, TWorker)
public:
    explicit TLoudWorker(QStringList& calls) : TWorker(calls) {}
};

// A version object serves as a task argument with predictable text. Printing pads the parts after
// the first: "1" becomes "1.00" and "5.0.92" becomes "5.00.092".
PureRef<YPureObject> Label(const char* text)
{
    return TPureVersion::CreateFromText(QString::fromUtf8(text), QStringLiteral("."));
}

PureRef<YPureTask> Task(TWorker* worker, const char* label)
{
    return PureNew<TPureGeneralTask>(QString(), TPureTaskMethod(worker, &TWorker::Run), Label(label));
}

// Delivers the posted events, including those the delivered tasks post.
void RunPostedTasks()
{
    // Each pass delivers only events of the executor's type, for all receivers. A pass with
    // nothing posted does nothing, so the fixed number does no harm to tests that need fewer.
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, PureAsyncExecutorEvent);
}

// Catches what reaches the central handler while a test runs.
class TCapturedErrors
{
public:
    TCapturedErrors()
    {
        // The handler is global and captures this object, so it must not stay installed longer
        // than the object lives.
        SetExceptionHandler([this](const QString& sender, std::exception_ptr error) {
            try {
                // Rethrowing is the way to get from an exception_ptr back to an object whose
                // message can be read.
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Errors.append(ExceptionMessage(e));
                Senders.append(sender);
            }
        });
    }
    // Installs an empty handler instead of bringing back an earlier one, so captures cannot be
    // nested.
    ~TCapturedErrors() { SetExceptionHandler({}); }

    QStringList Errors;
    QStringList Senders;
};

class AsyncExecutor : public ::testing::Test
{
protected:
    // Declared before Worker, which refers to it: members are destroyed in reverse order, so the
    // list is still there when the fixture releases its worker.
    QStringList Calls;
    const PureRef<TWorker> Worker = PureNew<TWorker>(Calls);
    const PureRef<YPureAsyncExecutor> Executor = PureNew<TPureAsyncExecutor>(QStringLiteral("Test"));
};

} // namespace

TEST_F(AsyncExecutor, RunsTasksInPostedOrderOneEventEach)
{
    QStringList seenBefore;
    // The size includes the call being made, so the three tasks see 1, 2 and 3.
    Worker->Then = [&](YPureObject*) { seenBefore.append(QString::number(Calls.size())); };
    Executor->Post(Task(Worker.get(), "1").get());
    Executor->Post(Task(Worker.get(), "2").get());
    Executor->Post(Task(Worker.get(), "3").get());
    EXPECT_TRUE(Calls.isEmpty());

    QCoreApplication::sendPostedEvents(nullptr, PureAsyncExecutorEvent);
    EXPECT_EQ(Calls, QStringList({"1.00", "2.00", "3.00"}));
    EXPECT_EQ(seenBefore, QStringList({"1", "2", "3"}));
}

TEST_F(AsyncExecutor, TaskPostedByATaskRunsAfterIt)
{
    Worker->Then = [&](YPureObject* argument) {
        if (argument->ToString() == "1.00") {
            // Task 2 is already waiting at this point, so the new task goes behind it and does not
            // run inside task 1.
            Executor->Post(Task(Worker.get(), "3").get());
            Calls.append(QStringLiteral("end of 1"));
        }
    };
    Executor->Post(Task(Worker.get(), "1").get());
    Executor->Post(Task(Worker.get(), "2").get());
    RunPostedTasks();
    EXPECT_EQ(Calls, QStringList({"1.00", "end of 1", "2.00", "3.00"}));
}

TEST_F(AsyncExecutor, TaskThatPumpsEventsRunsTheNextTasksInside)
{
    Worker->Then = [&](YPureObject* argument) {
        if (argument->ToString() == "1.00") {
            // Task 1 is still on the stack while its own event processing delivers the event of
            // task 2. That is why "2.00" comes before "end of 1".
            QCoreApplication::processEvents();
            Calls.append(QStringLiteral("end of 1"));
        }
    };
    Executor->Post(Task(Worker.get(), "1").get());
    Executor->Post(Task(Worker.get(), "2").get());
    RunPostedTasks();
    EXPECT_EQ(Calls, QStringList({"1.00", "2.00", "end of 1"}));
}

TEST_F(AsyncExecutor, RaisingTaskReachesTheCentralHandlerAndTheNextStillRuns)
{
    TCapturedErrors captured;
    Worker->Then = [](YPureObject* argument) {
        if (argument->ToString() == "1.00")
            throw EPureError(QStringLiteral("Task 1 failed."));
    };
    Executor->Post(Task(Worker.get(), "1").get());
    Executor->Post(Task(Worker.get(), "2").get());
    RunPostedTasks();

    // Both calls are listed, since the first was recorded before it threw.
    EXPECT_EQ(Calls, QStringList({"1.00", "2.00"}));
    EXPECT_EQ(captured.Errors, QStringList({"Task 1 failed."}));
    ASSERT_EQ(captured.Senders.size(), 1);
    // The executor as it was then, with task 2 still waiting.
    const QString sender = captured.Senders[0];
    EXPECT_TRUE(sender.startsWith("<TPureAsyncExecutor: Name=Test, Queue=")) << sender.toStdString();
    EXPECT_TRUE(sender.contains(":2.00")) << sender.toStdString();
}

// EAbort stands for a cancelled operation: it stops its own task without reaching the central
// handler, and the next task still runs.
TEST_F(AsyncExecutor, CancelledOperationEndsSilently)
{
    TCapturedErrors captured;
    Worker->Then = [](YPureObject* argument) {
        if (argument->ToString() == "1.00")
            throw EAbort(QStringLiteral("Password request cancelled."));
    };
    Executor->Post(Task(Worker.get(), "1").get());
    Executor->Post(Task(Worker.get(), "2").get());
    RunPostedTasks();

    EXPECT_EQ(Calls, QStringList({"1.00", "2.00"}));
    EXPECT_TRUE(captured.Errors.isEmpty());
}

TEST_F(AsyncExecutor, HandlesCancelTasksThatHaveNotRunYet)
{
    // A dropped creator cancels nothing.
    Executor->Post(Task(Worker.get(), "1").get());
    // A handle dropped before the event arrives cancels its task.
    Executor->Post(Task(Worker.get(), "2").get())->CreateHandle();
    // Cancel does the same while the handle is kept.
    const PureRef<YPureCallbackHandle> third = Executor->Post(Task(Worker.get(), "3").get())->CreateHandle();
    third->Cancel();
    // A handle that is kept does not cancel by being kept.
    const PureRef<YPureCallbackHandle> fourth = Executor->Post(Task(Worker.get(), "4").get())->CreateHandle();
    RunPostedTasks();
    EXPECT_EQ(Calls, QStringList({"1.00", "4.00"}));

    // Cancelling a task that has run does nothing.
    fourth->Cancel();
    // This handle was cancelled before; a second Cancel must be harmless.
    third->Cancel();
    // Here the creator is kept and its handle is made only after the task has run, so there is
    // nothing left to cancel.
    const PureRef<YPureCallbackHandleCreator> creator = Executor->Post(Task(Worker.get(), "5").get());
    RunPostedTasks();
    creator->CreateHandle()->Cancel();
    EXPECT_EQ(Calls, QStringList({"1.00", "4.00", "5.00"}));
}

TEST_F(AsyncExecutor, CancelAllCancelsEveryWaitingTaskButNotLaterOnes)
{
    Executor->Post(Task(Worker.get(), "1").get());
    Executor->Post(Task(Worker.get(), "2").get());
    // Acts on the tasks waiting at this moment and leaves the executor usable, so only task 3
    // runs.
    Executor->CancelAll();
    Executor->Post(Task(Worker.get(), "3").get());
    RunPostedTasks();
    EXPECT_EQ(Calls, QStringList({"3.00"}));
}

TEST_F(AsyncExecutor, TasksQueuedWhenTheExecutorGoesNeverRun)
{
    PureRef<YPureAsyncExecutor> executor = PureNew<TPureAsyncExecutor>(QStringLiteral("Short"));
    const PureRef<YPureCallbackHandle> handle = executor->Post(Task(Worker.get(), "1").get())->CreateHandle();
    // Drops the test's reference while the event is still posted. Pumping afterwards must neither
    // run the task nor fail on the executor that is gone.
    executor = nullptr;
    RunPostedTasks();
    EXPECT_TRUE(Calls.isEmpty());
    // A handle may outlive its executor, and cancelling through it must still work without effect.
    handle->Cancel();
}

TEST_F(AsyncExecutor, PostTaskRunsOnTheGlobalExecutor)
{
    EXPECT_EQ(GlobalExecutor().get(), GlobalExecutor().get());
    EXPECT_TRUE(GlobalExecutor()->ToString().startsWith("<TPureAsyncExecutor: Name=Global, Queue="));
    PostTask(QStringLiteral("UserCommand"), {Worker.get(), &TWorker::Run}, Label("6.11.201"));
    // With a null argument the task still runs, and the worker records it as "nil".
    PostTask(QString(), {Worker.get(), &TWorker::Run}, nullptr);
    EXPECT_TRUE(Calls.isEmpty());
    RunPostedTasks();
    EXPECT_EQ(Calls, QStringList({"6.11.201", "nil"}));
}

TEST(GeneralTask, PrintsItsNameOrMethodAndArgument)
{
    QStringList calls;
    const PureRef<TWorker> worker = PureNew<TWorker>(calls);
    const TPureTaskMethod run(worker.get(), &TWorker::Run);
    const PureRef<YPureTask> named = PureNew<TPureGeneralTask>(QStringLiteral("UserCommand"), run, Label("5.0.92"));
    EXPECT_EQ(named->ToString(), "UserCommand:5.00.092");
    EXPECT_EQ(named->GetName(), "UserCommand");
    const PureRef<YPureTask> unnamed = PureNew<TPureGeneralTask>(QString(), run, nullptr);
    // Without a name the method's text takes its place, and a null argument adds nothing after it.
    EXPECT_EQ(unnamed->ToString(), run.ToString());
    EXPECT_TRUE(unnamed->ToString().startsWith(PureFormat(QStringLiteral("TWorker(%s)."), worker->GetNickname())));
    named->Execute();
    EXPECT_EQ(calls, QStringList({"5.00.092"}));
}

TEST(PureMethod, EqualForTheSameCodeAndObject)
{
    QStringList calls;
    const PureRef<TWorker> first = PureNew<TWorker>(calls);
    const PureRef<TWorker> second = PureNew<TWorker>(calls);
    // Wraps the method in a new object on each call, so the equality checks below compare contents
    // and not the identity of the wrapper.
    const auto method = [](TWorker* worker, void (TWorker::*code)(YPureObject*)) {
        return PureRef<YPureMethod>(PureNew<TPureMethod>(TPureTaskMethod(worker, code)));
    };
    const PureRef<YPureMethod> a = method(first.get(), &TWorker::Run);
    EXPECT_TRUE(a->Equals(method(first.get(), &TWorker::Run).get()));
    EXPECT_EQ(a->Hash(), method(first.get(), &TWorker::Run)->Hash());
    EXPECT_FALSE(a->Equals(method(first.get(), &TWorker::Other).get()));
    EXPECT_FALSE(a->Equals(method(second.get(), &TWorker::Run).get()));
    EXPECT_FALSE(a->Equals(Label("1").get()));
    EXPECT_FALSE(a->Equals(nullptr));
    // Copy hands back the same object instead of a duplicate.
    EXPECT_EQ(a->As<YPureCopyable>()->Copy().get(), a->As<YPureCopyable>().get());
}

TEST(PureMethod, SameMethodThroughADerivedOrBasePointerIsEqual)
{
    QStringList calls;
    const PureRef<TLoudWorker> loud = PureNew<TLoudWorker>(calls);
    const TPureTaskMethod throughDerived(loud.get(), &TWorker::Run);
    const TPureTaskMethod throughBase(static_cast<TWorker*>(loud.get()), &TWorker::Run);
    EXPECT_TRUE(throughDerived == throughBase);
    // A dynamic_cast to void* gives the start of the complete object. Storing that address makes
    // the two methods equal, although the TWorker part lies at another address than the whole
    // TLoudWorker.
    EXPECT_EQ(throughDerived.Object(), dynamic_cast<void*>(static_cast<YPureObject*>(loud.get())));
    EXPECT_TRUE(throughDerived.ToString().startsWith("TLoudWorker("));
    throughBase(nullptr);
    EXPECT_EQ(calls, QStringList({"nil"}));
}

TEST(PureMethod, CallingWithAnotherSignatureIsRefused)
{
    QStringList calls;
    const PureRef<TWorker> worker = PureNew<TWorker>(calls);
    const TMethod untyped = TMethodOf<void(YPureObject*, int)>(worker.get(), &TWorker::Notify);
    // The signature is checked when the typed method is built, so a mismatch throws here and not
    // at a later call.
    EXPECT_THROW(TPureTaskMethod{untyped}, EPureError);
    // The typed method loses its signature in this conversion but can be turned back and called,
    // because the signature asked for is the one it was made with.
    const TMethod run = TPureTaskMethod(worker.get(), &TWorker::Run);
    TPureTaskMethod{run}(nullptr);
    EXPECT_EQ(calls, QStringList({"nil"}));
}
