/*
 * Checks how a notification emitter treats its subscriber list when subscribers join, leave, throw
 * or emit again in the middle of an emission. The fixture owns one emitter and four listeners that
 * append their names to a shared call list, so a test subscribes them, emits, and compares the
 * recorded order with the expected one. The emitter's printed form is a second probe: a slot
 * emptied during an emission shows as nil until the list is compacted. Later tests also swap in a
 * recording log writer and try the helper that creates an emitter on demand.
 */
#include "foundation/events/TPureNotifyEmitter.h"

#include "foundation/log/TPureLog.h"
#include "foundation/system/TPureVersion.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A subscriber that records its calls by name; a call may do more through Then.
class TListener : public TPureObject
{
    PURE_CLASS(TListener, TPureObject)
public:
    TListener(QString name, QStringList& calls) : FName(std::move(name)), FCalls(calls) {}

    // The call is recorded before Then runs, so in a nested emission the outer call stands ahead
    // of the calls it triggers. A null sender leaves the bare name, while a version 6.10 as sender
    // makes listener A record "A:6.10".
    void Changed(YPureObject* sender)
    {
        FCalls.append(sender ? FName + QStringLiteral(":") + sender->ToString() : FName);
        if (Then)
            Then();
    }
    TPureNotifyMethod Method() { return {this, &TListener::Changed}; }

    std::function<void()> Then;

private:
    const QString FName;
    // A reference, not a copy: the list passed in must outlive the listener.
    QStringList& FCalls;
};

class Emitter : public ::testing::Test
{
protected:
    PureRef<TListener> Listener(const char* name) { return PureNew<TListener>(QString::fromUtf8(name), Calls); }
    // Clearing first means the result holds the calls of this one emission. It is returned as a
    // copy, so the next clear does not touch it.
    QStringList EmitAndTakeCalls()
    {
        Calls.clear();
        Changes->Emit(nullptr);
        return Calls;
    }

    // Declared before the listeners because they keep a reference to it: it is built before them
    // and destroyed after them.
    QStringList Calls;
    const PureRef<YPureNotifyEmitter> Changes = PureNew<TPureNotifyEmitter>(QStringLiteral("Changes"));
    const PureRef<TListener> A = Listener("A");
    const PureRef<TListener> B = Listener("B");
    const PureRef<TListener> C = Listener("C");
    const PureRef<TListener> D = Listener("D");
};

// Collects the lines of the "Pure" log while a test runs.
class TCapturedLog : public TPureObject, public virtual YPureLogWriter
{
    PURE_CLASS(TCapturedLog, TPureObject, YPureLogWriter)
public:
    void Write(TPureLogLevel level, quint64, TDateTime, const QString& module, const QString& source, int,
               const QString& text) override
    {
        Lines.append(PureFormat(QStringLiteral("%s %s %s: %s"), PureLogLevelName(level), module, source, text));
    }
    void WriteSeparator(TPureLogLevel, quint64, const QString&, TDateTime) override {}

    QStringList Lines;
};

class TPureLogCapture
{
public:
    // The initializers read the current writer and level before the body replaces them; the
    // destructor needs those old values to put the log back.
    TPureLogCapture() : FWriter(PureLog()->GetWriter()), FLevel(PureLog()->GetLevel())
    {
        PureLog()->SetWriter(Log);
        PureLog()->SetLevel(TPureLogLevel::Trace);
    }
    ~TPureLogCapture()
    {
        PureLog()->SetWriter(FWriter);
        PureLog()->SetLevel(FLevel);
    }

    const PureRef<TCapturedLog> Log = PureNew<TCapturedLog>();

private:
    const PureRef<YPureLogWriter> FWriter;
    const TPureLogLevel FLevel;
};

// Subscribes with a context, as descendants with their own subscriber
// signature do.
class TContextEmitter : public TPureNotifyEmitter
{
    PURE_CLASS(TContextEmitter, TPureNotifyEmitter)
public:
    using TPureNotifyEmitter::TPureNotifyEmitter;

    // Subscribes at Debug level. The test using it expects such a subscription to be logged, while
    // one made through the plain Subscribe leaves no lines.
    void SubscribeWithContext(const TPureNotifyMethod& method, PureRef<YPureObject> context, const QString& name)
    {
        TPureEmitter::Subscribe(method, std::move(context), TPureLogLevel::Debug, true, name);
    }
};

} // namespace

TEST_F(Emitter, CallsSubscribersInSubscriptionOrder)
{
    Changes->Subscribe(A->Method(), QStringLiteral("A"));
    Changes->Subscribe(B->Method(), QStringLiteral("B"));
    Changes->Subscribe(C->Method(), QStringLiteral("C"));
    // The temporary version lives until the end of the full statement, so the raw pointer stays
    // valid for the whole emission.
    Changes->Emit(PureNew<TPureVersion>(6, 10, 0, 0).get());
    EXPECT_EQ(Calls, QStringList({"A:6.10", "B:6.10", "C:6.10"}));
    EXPECT_EQ(Changes->GetSubscriberCount(), 3);
    EXPECT_EQ(Changes->ToString(), "Changes(3: A, B, C)");

    Changes->Unsubscribe(B->Method());
    EXPECT_EQ(EmitAndTakeCalls(), QStringList({"A", "C"}));
    EXPECT_EQ(Changes->ToString(), "Changes(2: A, C)");
}

TEST_F(Emitter, WithoutSubscribersEmitsNothing)
{
    EXPECT_FALSE(Changes->HasSubscribers());
    EXPECT_EQ(Changes->GetSubscriberCount(), 0);
    EXPECT_EQ(Changes->ToString(), "Changes()");
    EXPECT_TRUE(EmitAndTakeCalls().isEmpty());

    Changes->Subscribe(A->Method());
    Changes->Unsubscribe(A->Method());
    // B was never subscribed; removing it must be a harmless no-op.
    Changes->Unsubscribe(B->Method());
    EXPECT_FALSE(Changes->HasSubscribers());
    EXPECT_EQ(Changes->ToString(), "Changes()");
    EXPECT_TRUE(EmitAndTakeCalls().isEmpty());
}

TEST_F(Emitter, RemovalDuringAnEmissionTakesEffectAtOnceAndCompactsAtItsEnd)
{
    Changes->Subscribe(A->Method(), QStringLiteral("A"));
    Changes->Subscribe(B->Method(), QStringLiteral("B"));
    Changes->Subscribe(C->Method(), QStringLiteral("C"));
    QString duringEmission;
    // The text is taken while the emission still runs: B's slot is already nil but still counted,
    // hence 3. After Emit returns the list is compacted to 2.
    B->Then = [&] {
        Changes->Unsubscribe(B->Method());
        duringEmission = Changes->ToString();
    };
    EXPECT_EQ(EmitAndTakeCalls(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(duringEmission, "Changes(3: A, nil, C)");
    EXPECT_EQ(Changes->ToString(), "Changes(2: A, C)");
    EXPECT_EQ(EmitAndTakeCalls(), QStringList({"A", "C"}));
}

TEST_F(Emitter, SubscriberRemovedBeforeItIsReachedIsNotCalled)
{
    Changes->Subscribe(A->Method());
    Changes->Subscribe(B->Method());
    Changes->Subscribe(C->Method());
    // A runs first and empties C's slot, so the walk passes over it when it gets there.
    A->Then = [&] { Changes->Unsubscribe(C->Method()); };
    EXPECT_EQ(EmitAndTakeCalls(), QStringList({"A", "B"}));
    EXPECT_EQ(Changes->GetSubscriberCount(), 2);
}

TEST_F(Emitter, SubscriberAddedDuringAnEmissionIsCalledInIt)
{
    Changes->Subscribe(A->Method());
    Changes->Subscribe(B->Method());
    Changes->Subscribe(C->Method());
    A->Then = [&] {
        // Without this reset the second emission would subscribe D once more and the list of calls
        // would grow.
        A->Then = nullptr;
        Changes->Subscribe(D->Method());
    };
    EXPECT_EQ(EmitAndTakeCalls(), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(EmitAndTakeCalls(), QStringList({"A", "B", "C", "D"}));
}

TEST_F(Emitter, SameMethodTwiceIsCalledTwiceAndUnsubscribedTogether)
{
    Changes->Subscribe(A->Method());
    Changes->Subscribe(B->Method());
    Changes->Subscribe(A->Method());
    EXPECT_EQ(EmitAndTakeCalls(), QStringList({"A", "B", "A"}));
    // One call removes both of A's slots, leaving B alone.
    Changes->Unsubscribe(A->Method());
    EXPECT_EQ(EmitAndTakeCalls(), QStringList({"B"}));
}

TEST_F(Emitter, NestedEmissionsKeepEmptiedSlotsUntilTheOutermostEnds)
{
    Changes->Subscribe(A->Method(), QStringLiteral("A"));
    Changes->Subscribe(B->Method(), QStringLiteral("B"));
    Changes->Subscribe(C->Method(), QStringLiteral("C"));
    QString afterInner;
    // The outer emission calls A, which starts the inner one: A, B, C. B removes itself there, so
    // the outer walk resumes, skips the empty slot and calls C, giving A, A, B, C, C. The text
    // taken after the inner Emit still shows nil, so the inner end did not compact.
    A->Then = [&] {
        A->Then = nullptr;
        B->Then = [&] {
            B->Then = nullptr;
            Changes->Unsubscribe(B->Method());
        };
        Changes->Emit(nullptr);
        afterInner = Changes->ToString();
    };
    EXPECT_EQ(EmitAndTakeCalls(), QStringList({"A", "A", "B", "C", "C"}));
    EXPECT_EQ(afterInner, "Changes(3: A, nil, C)");
    EXPECT_EQ(Changes->ToString(), "Changes(2: A, C)");
}

TEST_F(Emitter, ErrorOfASubscriberEndsTheEmissionAndReachesTheCaller)
{
    Changes->Subscribe(A->Method(), QStringLiteral("A"));
    Changes->Subscribe(B->Method(), QStringLiteral("B"));
    Changes->Subscribe(C->Method(), QStringLiteral("C"));
    // A's slot is emptied just before the throw, which lets the test see that compaction also
    // happens when an emission ends by an exception. C is never reached.
    B->Then = [&] {
        Changes->Unsubscribe(A->Method());
        throw EPureError(QStringLiteral("B failed."));
    };
    EXPECT_THROW(Changes->Emit(nullptr), EPureError);
    EXPECT_EQ(Calls, QStringList({"A", "B"}));
    // The emission has ended: the emptied slot is gone and removals act at once.
    EXPECT_EQ(Changes->ToString(), "Changes(2: B, C)");
    B->Then = nullptr;
    Changes->Unsubscribe(C->Method());
    EXPECT_EQ(Changes->ToString(), "Changes(1: B)");
}

TEST_F(Emitter, OnlyAHandleFromTheCreatorUnsubscribes)
{
    // The returned creator is dropped at once, yet A stays subscribed: a creator alone does not
    // control the subscription.
    Changes->Subscribe(A->Method());
    const PureRef<YPureCallbackHandleCreator> creator = Changes->Subscribe(B->Method());
    // Here the temporary handle dies at the end of the statement, and that unsubscribes C.
    Changes->Subscribe(C->Method())->CreateHandle();
    EXPECT_EQ(EmitAndTakeCalls(), QStringList({"A", "B"}));

    PureRef<YPureCallbackHandle> handle = creator->CreateHandle();
    EXPECT_EQ(EmitAndTakeCalls(), QStringList({"A", "B"}));
    handle = nullptr;
    EXPECT_EQ(EmitAndTakeCalls(), QStringList({"A"}));
    // The subscription is already gone, so a handle made now has nothing to cancel and A remains.
    creator->CreateHandle()->Cancel();
    EXPECT_EQ(EmitAndTakeCalls(), QStringList({"A"}));
}

TEST_F(Emitter, HandleCancelledDuringAnEmissionSkipsItsSubscriber)
{
    Changes->Subscribe(A->Method(), QStringLiteral("A"));
    const PureRef<YPureCallbackHandle> handle = Changes->Subscribe(B->Method(), QStringLiteral("B"))->CreateHandle();
    QString duringEmission;
    A->Then = [&] {
        handle->Cancel();
        duringEmission = Changes->ToString();
    };
    EXPECT_EQ(EmitAndTakeCalls(), QStringList({"A"}));
    EXPECT_EQ(duringEmission, "Changes(2: A, nil)");
    EXPECT_EQ(Changes->ToString(), "Changes(1: A)");
}

TEST_F(Emitter, SubscriberMayDropTheLastReferenceToTheEmitter)
{
    PureRef<YPureNotifyEmitter> owned = PureNew<TPureNotifyEmitter>(QStringLiteral("Owned"));
    owned->Subscribe(A->Method());
    owned->Subscribe(B->Method());
    // Clears the test's sole reference in the middle of the emission. B must still be called
    // afterwards, so the emitter has to stay alive until its walk is over.
    A->Then = [&] { owned = nullptr; };
    // Taken beforehand because owned is null once A has run; the raw pointer itself holds no
    // reference.
    YPureNotifyEmitter* emitter = owned.get();
    emitter->Emit(nullptr);
    EXPECT_EQ(Calls, QStringList({"A", "B"}));
    EXPECT_FALSE(owned);
}

TEST_F(Emitter, SubscriptionKeepsItsContextAliveAndLogsWhenAsked)
{
    // Must exist before the first subscription, or the "Subscribed" line would go to the previous
    // writer.
    TPureLogCapture capture;
    const PureRef<TContextEmitter> emitter = PureNew<TContextEmitter>(QStringLiteral("Changes"));
    PureRef<YPureObject> context = PureNew<TPureVersion>(5, 0, 92, 0);
    const PureRef<YPureWeakReference> weakContext = context->GetWeakReference();
    emitter->SubscribeWithContext(A->Method(), context, QStringLiteral("Reload"));
    emitter->Subscribe(B->Method(), QStringLiteral("Quiet"));
    // From here on the subscription alone keeps the context alive, which the weak reference
    // confirms without holding it.
    context = nullptr;
    EXPECT_TRUE(weakContext->IsAlive());
    EXPECT_EQ(emitter->ToString(), "Changes(2: Reload:5.00.092, Quiet)");

    emitter->Unsubscribe(A->Method());
    emitter->Unsubscribe(B->Method());
    EXPECT_FALSE(weakContext->IsAlive());
    // The context is released after the unsubscription is logged, with a line of its own. B's
    // subscription appears nowhere, though the capture lowers the level to Trace.
    EXPECT_EQ(capture.Log->Lines, QStringList({
                                      "Debug Pure TContextEmitter: Subscribed Reload:5.00.092",
                                      "Debug Pure TContextEmitter: Unsubscribed Reload:5.00.092",
                                      "Debug Pure TPureEmitterCallback: Reload: Released Context: 5.00.092",
                                  }));
}

TEST_F(Emitter, UnnamedSubscriptionPrintsItsMethod)
{
    Changes->Subscribe(A->Method());
    EXPECT_EQ(Changes->ToString(), PureFormat(QStringLiteral("Changes(1: %s)"), A->Method().ToString()));
    EXPECT_TRUE(A->Method().ToString().startsWith(PureFormat(QStringLiteral("TListener(%s)."), A->GetNickname())));
}

TEST(NotifyEmitter, GetNotifyEmitterMakesTheEmitterOnce)
{
    // Starts null; the first call fills it and the second finds it filled, so the name "Other" has
    // no effect.
    PureRef<YPureNotifyEmitter> field;
    const PureRef<YPureNotifyEmitter> first = GetNotifyEmitter(QStringLiteral("Saved"), field);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.get(), field.get());
    EXPECT_EQ(first->GetName(), "Saved");
    EXPECT_EQ(GetNotifyEmitter(QStringLiteral("Other"), field).get(), first.get());
}
