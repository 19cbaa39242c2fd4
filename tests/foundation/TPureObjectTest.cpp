/*
 * Pins down the life cycle of reference counted objects: creation through PureNew, the last
 * release, and the misuse that leaves a dead object behind. The probe classes count their
 * destructor runs in an int owned by the test, which tells a destroyed object from one merely
 * marked dead. A dead object answers -1 to the counting calls and keeps its storage, so late
 * holders can still let go of it. The last part gives the same life cycle to a class outside
 * TPureObject through a helper member.
 */
#include "foundation/log/TPureLog.h"
#include "foundation/object/TPureObject.h"

#include <gtest/gtest.h>

namespace {

// Virtual inheritance leaves a single YPureObject in a class that also derives from TPureObject.
// The casts of this to YPureObject* further down would otherwise be ambiguous.
class YProbe : public virtual YPureObject
{
    PURE_INTERFACE("{9B0B5E0C-3E51-4C8B-9E43-1F7D2C6A4B10}")
public:
    virtual int Value() = 0;
};

class YAbsent : public virtual YPureObject
{
    PURE_INTERFACE("{0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9}")
};

// Counts its destructions so that tests can see when an object really died.
class TProbe : public TPureObject, public virtual YProbe
{
    PURE_CLASS(TProbe, TPureObject, YProbe)
public:
    explicit TProbe(int* destroyed) : FDestroyed(destroyed) {}
    ~TProbe() override { ++*FDestroyed; }
    int Value() override { return 7; }

private:
    int* FDestroyed;
};

class TSelfReferencingProbe : public TProbe
{
    PURE_CLASS(TSelfReferencingProbe, TProbe)
public:
    explicit TSelfReferencingProbe(int* destroyed) : TProbe(destroyed)
    {
        // The count goes up and, at the end of the constructor body, down again while construction
        // is still running. The object must not take that for its last release.
        PureRef<YProbe> self(this);
        EXPECT_EQ(self->Value(), 7);
    }
};

// Outlives the tests, so each test that fills it also resets it; otherwise the next one would
// start with a reference to a dead object.
PureRef<YPureObject> GKeptAlive;

class TResurrectingProbe : public TProbe
{
    PURE_CLASS(TResurrectingProbe, TProbe)
public:
    using TProbe::TProbe;
    ~TResurrectingProbe() override { GKeptAlive = PureRef<YPureObject>(static_cast<YPureObject*>(this)); }
};

class TLeakingConstructorProbe : public TProbe
{
    PURE_CLASS(TLeakingConstructorProbe, TProbe)
public:
    explicit TLeakingConstructorProbe(int* destroyed) : TProbe(destroyed)
    {
        // The reference gets out before the constructor fails. C++ then destroys the finished base
        // parts without running this class's destructor, while GKeptAlive still points at the
        // object.
        GKeptAlive = PureRef<YPureObject>(static_cast<YPureObject*>(this));
        throw EPureError(QStringLiteral("constructor failed"));
    }
};

// Records every line the log modules hand over.
class TRecordingWriter : public TPureObject, public virtual YPureLogWriter
{
    PURE_CLASS(TRecordingWriter, TPureObject, YPureLogWriter)
public:
    void Write(TPureLogLevel, quint64, TDateTime, const QString& module, const QString& source, int,
               const QString& text) override
    {
        Lines.append(module + u'|' + source + u'|' + text);
    }
    void WriteSeparator(TPureLogLevel, quint64, const QString&, TDateTime) override {}
    QStringList Lines;
};

} // namespace

TEST(TPureObject, NewObjectHasCountZeroAndDiesWithItsLastReference)
{
    int destroyed = 0;
    {
        PureRef<YProbe> probe = PureNew<TProbe>(&destroyed);
        EXPECT_EQ(probe->RefCount(), 1);
        PureRef<YProbe> second = probe;
        EXPECT_EQ(probe->RefCount(), 2);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(TPureObject, ConstructorTakingItsOwnReferenceDoesNotDestroyIt)
{
    int destroyed = 0;
    PureRef<YProbe> probe = PureNew<TSelfReferencingProbe>(&destroyed);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(probe->RefCount(), 1);
    probe.Reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(TPureObject, ExplicitFreeWithReferencesLeavesADeadObject)
{
    int destroyed = 0;
    PureRef<YProbe> a = PureNew<TProbe>(&destroyed);
    PureRef<YProbe> b = a;
    TProbe* object = a->AsObject<TProbe>();
    try {
        object->Free();
        FAIL() << "Free with references must raise";
    } catch (const EPureError& e) {
        EXPECT_EQ(e.Message(),
                  PureFormat(QStringLiteral("Destroying object TProbe<%s: %p> with 2 existing references. Probably "
                                            "unwanted call of method Free or Destroy of this object which has "
                                            "reference counting life management."),
                             ObjectNickname(object), static_cast<const void*>(object)));
    }
    // Both references are still held, yet the counting calls answer -1 instead of a new count. The
    // failed Free marked the object dead without running its destructor, so the two resets below
    // work on existing storage.
    EXPECT_EQ(a->_AddRef(), -1);
    EXPECT_EQ(a->_Release(), -1);
    a.Reset();
    b.Reset();
    EXPECT_EQ(destroyed, 0);
}

TEST(TPureObject, ReferenceLeftOverByDestructorIsReportedAndStorageKept)
{
    int destroyed = 0;
    PureRef<YProbe> probe = PureNew<TResurrectingProbe>(&destroyed);
    // Detach gives up the reference without releasing it. The raw _Release is then the last one,
    // and the exception comes out of a plain call rather than out of the destructor of a
    // reference.
    YProbe* raw = probe.Detach();
    try {
        raw->_Release();
        FAIL() << "a reference surviving the destructor must be reported";
    } catch (const EPureError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Remaining 1 references after destroying of object "
                                                          "TResurrectingProbe<")))
            << e.Message().toStdString();
    }
    EXPECT_EQ(destroyed, 1);
    // The holder of the leftover reference touches a dead object, not freed memory.
    EXPECT_EQ(GKeptAlive->RefCount(), -1);
    GKeptAlive.Reset();
}

TEST(TPureObject, ConstructorFailureReportsHandedOutReferences)
{
    int destroyed = 0;
    try {
        // The constructor's own error is an EPureError too, so the type alone would prove nothing.
        // The message shows that the report of the leftover reference takes the place of
        // "constructor failed".
        PureNew<TLeakingConstructorProbe>(&destroyed);
        FAIL() << "the constructor raises";
    } catch (const EPureError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Remaining 1 references after destroying of object "
                                                          "TLeakingConstructorProbe<")))
            << e.Message().toStdString();
    }
    EXPECT_EQ(GKeptAlive->RefCount(), -1);
    GKeptAlive.Reset();
}

TEST(TPureObject, ConstructorFailureWithoutLeftoversPassesTheErrorOn)
{
    struct TFailing : TPureObject
    {
        static QString StaticClassName() { return QStringLiteral("TFailing"); }
        TFailing() { throw EConvertError(QStringLiteral("bad")); }
    };
    EXPECT_THROW(PureNew<TFailing>(), EConvertError);
}

TEST(TPureObject, ReleaseWithoutAddRefKillsTheObjectSilently)
{
    int destroyed = 0;
    PureRef<YProbe> probe = PureNew<TProbe>(&destroyed);
    YProbe* raw = probe.Detach();
    EXPECT_EQ(raw->_Release(), 0);
    EXPECT_EQ(destroyed, 1);

    struct TPlain : TPureObject
    {
        static QString StaticClassName() { return QStringLiteral("TPlain"); }
    };
    // Built with plain new and a manual AfterConstruction, so no reference was ever taken and the
    // count is still zero. Releasing it gives -1 without an exception, and the object then refuses
    // new references as well.
    auto* plain = new TPlain;
    plain->AfterConstruction();
    EXPECT_EQ(plain->_Release(), -1);
    EXPECT_EQ(plain->_AddRef(), -1);
}

TEST(TPureObject, WeakReferenceForgetsADeadTarget)
{
    int destroyed = 0;
    PureRef<YProbe> probe = PureNew<TProbe>(&destroyed);
    PureRef<YPureWeakReference> weak = probe->GetWeakReference();
    EXPECT_EQ(weak, probe->GetWeakReference());
    EXPECT_TRUE(weak->IsAlive());
    EXPECT_TRUE(weak->ToString().startsWith(QStringLiteral("<Weak=TProbe<") + probe->GetNickname()));
    {
        // GetTarget hands out a counting reference. The object therefore survives the reset of
        // probe and dies when target leaves the block, after which the weak reference finds
        // nothing.
        PureRef<YPureObject> target = weak->GetTarget();
        EXPECT_TRUE(target->IsSameObject(probe.get()));
        probe.Reset();
        EXPECT_EQ(destroyed, 0) << "a target handed out by the weak reference stays alive";
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(weak->IsAlive());
    EXPECT_FALSE(weak->GetTarget());
    EXPECT_EQ(weak->ToString(), QStringLiteral("<Weak=nil>"));
}

TEST(TPureObject, InterfaceQueriesAndClassCasts)
{
    int destroyed = 0;
    PureRef<YPureObject> object = PureNew<TProbe>(&destroyed);
    EXPECT_TRUE(object->Supports(YProbe::IID));
    EXPECT_TRUE(object->Supports(YPureObject::IID_IInterface));
    EXPECT_FALSE(object->Supports(YAbsent::IID));
    EXPECT_EQ(object->RefCount(), 1) << "Supports drops the reference it obtained";
    EXPECT_EQ(object->As<YProbe>()->Value(), 7);
    EXPECT_FALSE(object->TryAs<YAbsent>());
    try {
        object->As<YAbsent>();
        FAIL();
    } catch (const EPureError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Object of class TProbe is not supporting interface "
                                              "{0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9}."));
    }
    EXPECT_TRUE(object->IsInstanceOf<TPureObject>());
    EXPECT_FALSE(object->IsInstanceOf<TPureCriticalSection>());
    try {
        object->AsObject<TPureCriticalSection>();
        FAIL();
    } catch (const EPureError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Interface is not hidding object TPureCriticalSection but object TProbe."));
    }
}

TEST(TPureObject, IdentityEqualityAndPrintableForm)
{
    int destroyed = 0;
    PureRef<YProbe> a = PureNew<TProbe>(&destroyed);
    PureRef<YProbe> b = PureNew<TProbe>(&destroyed);
    EXPECT_FALSE(a->IsSameObject(nullptr));
    EXPECT_TRUE(a->IsSameObject(a.get()));
    // Both probes return the same Value, but the inherited Equals compares identity, so two
    // objects are never equal here.
    EXPECT_FALSE(a->Equals(b.get()));
    EXPECT_TRUE(PureEquals(nullptr, nullptr));
    EXPECT_FALSE(PureEquals(a.get(), nullptr));

    PureRef<YPureCriticalSection> lock = PureNew<TPureCriticalSection>();
    EXPECT_EQ(lock->ToString(), QStringLiteral("<TPureCriticalSection: %1(1)>").arg(lock->GetNickname()));
}

TEST(TPureObject, BaseHashWarnsOncePerCall)
{
    auto writer = PureNew<TRecordingWriter>();
    // The log behind PureLog is shared by the whole process. The writer is taken off again below,
    // so that later tests do not log into this one.
    PureLog()->SetWriter(writer);
    int destroyed = 0;
    PureRef<YProbe> probe = PureNew<TProbe>(&destroyed);
    EXPECT_EQ(probe->Hash(), 0);
    EXPECT_EQ(probe->Hash(), 0);
    PureLog()->SetWriter(nullptr);
    // Two calls of Hash give two identical lines: the warning is repeated with each call and not
    // suppressed after the first.
    EXPECT_EQ(writer->Lines, QStringList(2, QStringLiteral("Pure|TProbe|Base hash method is not optimal.")));
}

TEST(Nickname, KnownNumbers)
{
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "PapaPapa"}, {8, "PenpaPapa"}, {6, "PamaPapa"}, {256, "DrapaPapa"}, {0x12345678, "HygreFleci"}};
    for (const auto& [number, nickname] : cases)
        EXPECT_EQ(NicknameOfNumber(number), QString::fromLatin1(nickname)) << number;
    EXPECT_EQ(ObjectNickname(nullptr), QStringLiteral("nil"));
    // The low 32 bits alone make the nickname: 0xABCD12345678 is reduced to 0x12345678 and gets
    // the same name as in the table above. Distinct addresses can therefore share a nickname.
    EXPECT_EQ(ObjectNickname(reinterpret_cast<const void*>(std::uintptr_t{0xABCD12345678})),
              QStringLiteral("HygreFleci"));
    EXPECT_NE(NicknameOfNumber(0), NicknameOfNumber(2));
    EXPECT_NE(NicknameOfNumber(0), NicknameOfNumber(4));
    EXPECT_EQ(NicknameOfInteger(-1), NicknameOfNumber(0xFFFFFFFF));
}

namespace {

// A served object in the manner of a window: not a TPureObject, the helper
// gives it the life cycle.
class TServed : public virtual YPureObject
{
public:
    // The helper works on the count that the object inherits, passed as FRefCount, so there is one
    // count and not a second copy in the helper.
    explicit TServed(int* destroyed) : FDestroyed(destroyed), FBehaviour(this, FRefCount) {}
    ~TServed() override { ++*FDestroyed; }

    TPureObjectBehaviour& Behaviour() { return FBehaviour; }
    // DoBeforeDestruction has to come first, because it raises when references forbid the
    // destruction. The exception then skips the delete, and the remaining holders keep pointing at
    // existing storage.
    void Destroy()
    {
        FBehaviour.DoBeforeDestruction();
        delete this;
    }

    HRESULT QueryInterface(const TGUID& iid, void** intf) override
    {
        if (iid == YPureObject::IID) {
            *intf = static_cast<YPureObject*>(this);
            _AddRef();
            return PURE_S_OK;
        }
        return PURE_E_NOINTERFACE;
    }
    QString ClassName() const override { return QStringLiteral("TServed"); }
    QString ToString() override { return FBehaviour.ToString(QString()); }
    bool Equals(YPureObject* other) override { return IsSameObject(other); }
    int Hash() override { return FBehaviour.Hash(); }
    PureRef<YPureWeakReference> GetWeakReference() override { return FBehaviour.GetWeakReference(); }

protected:
    // The helper decides by the chosen mode: a reference counted object is destroyed here, an
    // owned one stays until its owner deletes it.
    void LastReferenceReleased() override
    {
        if (FBehaviour.ShouldDestroyOnLastRelease())
            Destroy();
    }

private:
    int* FDestroyed;
    TPureObjectBehaviour FBehaviour;
};

} // namespace

TEST(TPureObjectBehaviour, LifeManagementModes)
{
    int destroyed = 0;
    auto* served = new TServed(&destroyed);
    // No mode has been chosen yet, which is an error at this point. The object stays usable: the
    // mode can still be set, but only once, and the step repeated.
    EXPECT_THROW(served->Behaviour().DoAfterConstruction(), EPureError);
    served->Behaviour().SetLifeManagement(lmReferenceCounted);
    try {
        served->Behaviour().SetLifeManagement(lmOwned);
        FAIL();
    } catch (const EPureError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TPureObjectBehaviour(TServed): Attempt to re-set life management value."));
    }
    served->Behaviour().DoAfterConstruction();
    PureRef<YPureObject>(static_cast<YPureObject*>(served)).Reset();
    EXPECT_EQ(destroyed, 1) << "reference counted: the last release destroys";

    auto* owned = new TServed(&destroyed);
    owned->Behaviour().SetLifeManagement(lmOwned);
    owned->Behaviour().DoAfterConstruction();
    {
        PureRef<YPureObject> ref(static_cast<YPureObject*>(owned));
        ref.Reset();
        EXPECT_EQ(destroyed, 1) << "owned: the last release does not destroy";
        PureRef<YPureObject> held(static_cast<YPureObject*>(owned));
        // A reference is outstanding, yet plain lmOwned lets the destruction go ahead. The
        // lmOwnedChecked case below raises in the same situation.
        EXPECT_NO_THROW(owned->Behaviour().DoBeforeDestruction());
        // Without Detach, held would call _Release at the end of the block on an object whose
        // destruction has already been announced.
        held.Detach();
    }
    delete owned;
    EXPECT_EQ(destroyed, 2);

    auto* checked = new TServed(&destroyed);
    checked->Behaviour().SetLifeManagement(lmOwnedChecked);
    checked->Behaviour().DoAfterConstruction();
    PureRef<YPureObject> ref(static_cast<YPureObject*>(checked));
    try {
        // The count is 1, so the check inside Destroy raises before the delete. That is why
        // destroyed stays at 2 and ref still finds an object, now dead with a count of -1.
        checked->Destroy();
        FAIL();
    } catch (const EPureError& e) {
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("with 1 existing references. Probably unintentional explicit "
                                                        "call of Free or Destroy on object with reference counting "
                                                        "life management.")))
            << e.Message().toStdString();
    }
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(ref->RefCount(), -1);
}
