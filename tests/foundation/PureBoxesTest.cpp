/*
 * Pins down how the boxes behave: what they print, how they hash, when two of them are equal, how
 * they are copied and what comes back from a storage. Small factory functions wrap a plain value
 * and return it as a YPureObject, so the tests mostly work through that common interface, and
 * tables pairing a box with its expected result drive the longer checks. Null values appear
 * throughout, because the kinds do not treat them alike. Qt's default locale is shared by the
 * whole process, so the test that changes it does so through LocaleScope.
 */
#include "foundation/collections/PureBoxes.h"
#include "foundation/collections/TPureList.h"

#include "TMemoryStorage.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Null boxes of several kinds print this text, while a null pointer box prints <nil> instead. It
// is compared whole, so a change of wording in the boxes has to be repeated here.
const QString NullBoxText = QStringLiteral("NULL (waiting for Restore)");

PureRef<YPureObject> Int(int v)
{
    return PureNew<TPureInteger>(v);
}
PureRef<YPureObject> Str(const QString& v)
{
    return PureNew<TPureString>(v);
}
PureRef<YPureObject> Bool(bool v)
{
    return PureNew<TPureBoolean>(v);
}
PureRef<YPureObject> Date(TDateTime v)
{
    return PureNew<TPureDateTime>(v);
}
PureRef<YPureObject> Ext(double v)
{
    return PureNew<TPureExtended>(v);
}
PureRef<YPureObject> Entid(const QByteArray& v)
{
    return PureNew<TPureEntid>(v);
}
PureRef<YPureObject> Ptr(void* v)
{
    return PureNew<TPurePointer>(v);
}

// Runs a test body under another default locale and restores the old one.
class LocaleScope
{
public:
    // FSaved is built before this body runs, and a default-built QLocale takes the default locale
    // of that moment. That order is what makes it hold the old locale and not the new one.
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    // Runs on an early return or an exception too, so a failing test cannot pass its locale on to
    // the next one.
    ~LocaleScope() { QLocale::setDefault(FSaved); }

private:
    QLocale FSaved;
};

TEST(PureBoxes, PrintableForms)
{
    int anchor = 0;
    // An empty text and a null text are different values: QString() prints as two quotes,
    // NullString as the null text. The text with percent signs must come out unchanged, which
    // shows that a box's content is not read as a format.
    const struct
    {
        PureRef<YPureObject> box;
        QString text;
    } cases[] = {
        {Int(42), QStringLiteral("42")},
        {Int(-1), QStringLiteral("-1")},
        {Int(NullInteger), NullBoxText},
        {Str(QStringLiteral("abc")), QStringLiteral("\"abc\"")},
        {Str(QString()), QStringLiteral("\"\"")},
        {Str(QStringLiteral("%s 100%")), QStringLiteral("\"%s 100%\"")},
        {Str(NullString), NullBoxText},
        {Bool(true), QStringLiteral("true")},
        {Bool(false), QStringLiteral("false")},
        {PureNew<TPureBoolean>(), NullBoxText},
        {Date(EncodeDateTime(2024, 3, 5, 7, 8, 9, 10)), QStringLiteral("05.03.2024-07:08:09.010")},
        {Date(0), NullBoxText},
        {Ext(NullExtended()), NullBoxText},
        {Entid(QByteArray::fromHex("01ab")), QStringLiteral("01ab")},
        {Entid(QByteArray::fromHex("00ff10")), QStringLiteral("00ff10")},
        {Entid(QByteArray()), NullBoxText},
        {Ptr(nullptr), QStringLiteral("<nil>")},
        {Ptr(&anchor), PointerText(&anchor)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.box->ToString(), c.text);
    // "%o" shows a box by its bare value.
    EXPECT_EQ(PureFormat(QStringLiteral("[%o]"), Str(QStringLiteral("x"))), QStringLiteral("[\"x\"]"));
}

TEST(PureBoxes, ExtendedGeneralFormUsesLocaleSeparator)
{
    const LocaleScope czech(QLocale(QLocale::Czech, QLocale::Czechia));
    // The general form keeps up to 15 significant digits. 123456789012345 has exactly 15 and stays
    // plain, while 1e15 would need 16 and turns into 1E15. On the small side 0.00001 is still
    // written out and 0.000001 becomes 1E-6.
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1.5, "1,5"},
        {-2.25, "-2,25"},
        {1.0 / 3, "0,333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {-1.25e20, "-1,25E20"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {std::numeric_limits<double>::infinity(), "INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ext(c.value)->ToString(), QString::fromUtf8(c.text)) << c.value;

    // Opened while the Czech scope is still alive, so it saves Czech. The scopes unwind in reverse
    // order: this one restores Czech first, then the outer one restores the locale from before the
    // test.
    const LocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Ext(1.5)->ToString(), QStringLiteral("1.5"));
}

TEST(PureBoxes, Hashes)
{
    // Hashes are never negative here: the sign bit is dropped. The null integer is -2147483648,
    // only the sign bit, and gives 0; -1 has all bits set and gives 2147483647.
    EXPECT_EQ(Int(NullInteger)->Hash(), 0);
    EXPECT_EQ(Int(-1)->Hash(), 2147483647);
    EXPECT_EQ(Int(17)->Hash(), 17);
    EXPECT_EQ(Bool(true)->Hash(), 1);
    EXPECT_EQ(Bool(false)->Hash(), 0);
    EXPECT_EQ(PureNew<TPureBoolean>()->Hash(), 0);
    // The first four bytes are read with the lowest byte first, so 01 ab gives 0xAB01. In the next
    // case the fifth byte, 05, leaves no trace in the result, and ffffffff loses its sign bit.
    EXPECT_EQ(Entid(QByteArray::fromHex("01ab"))->Hash(), 0xAB01);
    EXPECT_EQ(Entid(QByteArray::fromHex("0102030405"))->Hash(), 0x04030201);
    EXPECT_EQ(Entid(QByteArray::fromHex("ffffffff"))->Hash(), 0x7FFFFFFF);
    EXPECT_EQ(Entid(QByteArray())->Hash(), 0);
    // Round(Frac(1 * 0.6180339887) * 2147483647)
    EXPECT_EQ(Ext(1)->Hash(), 1327217884);
    // A date hashes like the extended number of the same value, and the sign does not count, so 1
    // and -1 collide. Equality still tells the two kinds apart.
    EXPECT_EQ(Date(1)->Hash(), 1327217884);
    EXPECT_EQ(Ext(-1)->Hash(), 1327217884);
    EXPECT_EQ(Ext(NullExtended())->Hash(), 0);
    int anchor = 0;
    EXPECT_GE(Ptr(&anchor)->Hash(), 0);

    const auto abc = PureNew<TPureString>(QStringLiteral("abc"));
    const auto upper = PureNew<TPureString>(QStringLiteral("ABC"));
    EXPECT_EQ(abc->TextHash(true), upper->TextHash(true));
    EXPECT_NE(abc->TextHash(false), upper->TextHash(false));
    EXPECT_EQ(abc->Hash(), abc->TextHash(false));
    EXPECT_EQ(abc->Hash(), PureNew<TPureString>(QStringLiteral("abc"))->Hash());
    // Texts that are equal when case is ignored must also share the hash that ignores case, or a
    // hashed lookup would miss them. Accented Czech letters and the Greek sigma, which has two
    // lower-case forms, take this beyond ASCII.
    for (const QString& text : {QStringLiteral("Žluťoučký kůň"), QStringLiteral("ΣΑΣ"), QString()}) {
        const auto a = PureNew<TPureString>(text);
        const auto b = PureNew<TPureString>(text.toLower());
        EXPECT_TRUE(a->TextEquals(b.get(), true));
        EXPECT_EQ(a->TextHash(true), b->TextHash(true)) << text.toStdString();
        EXPECT_GE(a->Hash(), 0);
    }
}

TEST(PureBoxes, EqualityWithinKindOnly)
{
    // Two null integers count as equal, whereas a null boolean raises as soon as it is compared.
    EXPECT_TRUE(Int(NullInteger)->Equals(Int(NullInteger).get()));
    EXPECT_TRUE(Int(5)->Equals(Int(5).get()));
    EXPECT_FALSE(Int(5)->Equals(Int(6).get()));
    // The kind is compared before the value can matter: integer 1, text "1", extended 1.0 and date
    // 1.0 are not equal to one another in the pairs tried here.
    EXPECT_FALSE(Int(1)->Equals(Str(QStringLiteral("1")).get()));
    EXPECT_FALSE(Int(1)->Equals(Ext(1.0).get()));
    EXPECT_FALSE(Ext(1.0)->Equals(Date(1.0).get()));
    EXPECT_TRUE(Ext(2.5)->Equals(Ext(2.5).get()));
    EXPECT_TRUE(Bool(false)->Equals(Bool(false).get()));
    EXPECT_FALSE(Bool(false)->Equals(Bool(true).get()));
    EXPECT_TRUE(Entid(QByteArray("ab"))->Equals(Entid(QByteArray("ab")).get()));
    EXPECT_FALSE(Entid(QByteArray("ab"))->Equals(Entid(QByteArray("AB")).get()));
    int anchor = 0;
    EXPECT_TRUE(Ptr(&anchor)->Equals(Ptr(&anchor).get()));
    EXPECT_FALSE(Ptr(&anchor)->Equals(Ptr(nullptr).get()));

    const auto abc = PureNew<TPureString>(QStringLiteral("abc"));
    const auto upper = Str(QStringLiteral("ABC"));
    // Equals respects case; only TextEquals can be told to ignore it. Given a box that is not a
    // text, TextEquals answers false and does not raise.
    EXPECT_FALSE(abc->Equals(upper.get()));
    EXPECT_TRUE(abc->TextEquals(upper.get(), true));
    EXPECT_FALSE(abc->TextEquals(upper.get(), false));
    EXPECT_FALSE(abc->TextEquals(Int(1).get(), true));

    for (const PureRef<YPureObject>& box :
         {Int(0), Str(QString()), Bool(true), Date(1), Ext(0), Entid("x"), Ptr(nullptr)})
        EXPECT_FALSE(box->Equals(nullptr)) << box->ClassName().toStdString();
}

TEST(PureBoxes, DateTimesWithinAMillisecondAreEqual)
{
    const TDateTime t = EncodeDateTime(2024, 6, 30, 23, 59, 58, 500);
    // A TDateTime counts days, so this is one millisecond as a fraction of a day. Offsets of half
    // and 0.9 of it still count as equal, but neighbouring whole milliseconds such as 500 and 501
    // must stay distinct.
    const double ms = 1 / MSecsPerDay;
    EXPECT_TRUE(Date(t)->Equals(Date(t + ms / 2).get()));
    EXPECT_TRUE(Date(t)->Equals(Date(t - ms * 0.9).get()));
    EXPECT_FALSE(Date(t)->Equals(Date(EncodeDateTime(2024, 6, 30, 23, 59, 58, 501)).get()));
    EXPECT_FALSE(Date(t)->Equals(Date(EncodeDateTime(2024, 6, 30, 23, 59, 58, 499)).get()));
    EXPECT_FALSE(Date(t)->Equals(Date(t + 2 * ms).get()));
}

TEST(PureBoxes, NullBooleanRaisesOnUse)
{
    const auto null = PureNew<TPureBoolean>();
    EXPECT_EQ(null->ToString(), NullBoxText);
    // ADD_FAILURE records a failure when the action returns normally, and EXPECT_THROW would not
    // do here because the message is compared as well. An exception of another type leaves the
    // lambda and fails the test.
    const auto check = [](const std::function<void()>& action) {
        try {
            action();
            ADD_FAILURE() << "no error raised";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Cannot convert NULLboolean to boolean."));
        }
    };
    check([&] { null->GetValue(); });
    // Reading, comparing and storing a null boolean all raise, while printing it and hashing it do
    // not.
    check([&] { null->Equals(Bool(true).get()); });
    check([&] { null->Store(PureNew<TMemoryStorage>().get()); });
    EXPECT_TRUE(PureNew<TPureBoolean>(true)->GetValue());
    EXPECT_FALSE(PureNew<TPureBoolean>(false)->GetValue());
}

TEST(PureBoxes, CopyIsTheBoxItself)
{
    for (const PureRef<YPureObject>& box : {Int(1), Str(QStringLiteral("a")), Bool(true), Date(1), Ext(1),
                                            Entid("x"), Ptr(nullptr)}) {
        // The copy is the same object and not a new box with an equal value, so a change made to
        // one would show in the other.
        const PureRef<YPureObject> copy = CopyOf(box.get());
        EXPECT_TRUE(copy->IsSameObject(box.get())) << box->ClassName().toStdString();
    }
    EXPECT_FALSE(CopyOf(nullptr));
    // Only some objects can be copied this way: nil gives an empty reference, but a list raises.
    EXPECT_THROW(CopyOf(PureNew<TPureList>().get()), EPureError);
}

TEST(PureBoxes, GetValueAndPlainConstruction)
{
    EXPECT_EQ(PureNew<TPureInteger>(NullInteger)->GetValue(), NullInteger);
    EXPECT_EQ(PureNew<TPureString>(NullString)->GetValue(), NullString);
    // The length is passed because the first byte is zero, which would otherwise end the literal
    // and leave an empty array.
    EXPECT_EQ(PureNew<TPureEntid>(QByteArray("\0\1", 2))->GetValue(), QByteArray("\0\1", 2));
    EXPECT_TRUE(IsNullExtended(PureNew<TPureExtended>(NullExtended())->GetValue()));

    // What a storage reader gets before Restore.
    EXPECT_EQ(PureNew<TPureInteger>()->ToString(), QStringLiteral("0"));
    EXPECT_EQ(PureNew<TPureString>()->ToString(), QStringLiteral("\"\""));
    EXPECT_EQ(PureNew<TPureExtended>()->ToString(), QStringLiteral("0"));
    // Without an argument, date and entid boxes start out as null, unlike the integer, text and
    // extended boxes above, which start with zero or an empty text.
    EXPECT_EQ(PureNew<TPureDateTime>()->ToString(), NullBoxText);
    EXPECT_EQ(PureNew<TPureEntid>()->ToString(), NullBoxText);
    EXPECT_EQ(PureNew<TPurePointer>()->ToString(), QStringLiteral("<nil>"));
}

TEST(PureBoxes, StoreAndRestoreThroughAStorage)
{
    const TDateTime when = EncodeDateTime(2023, 1, 2, 3, 4, 5, 6);
    const struct
    {
        PureRef<YPureObject> box;
        const TPureObjectClass* cls;
    } cases[] = {
        {Int(-7), PureClassOf<TPureInteger>()},
        {Str(QStringLiteral("Příliš")), PureClassOf<TPureString>()},
        {Bool(false), PureClassOf<TPureBoolean>()},
        {Date(when), PureClassOf<TPureDateTime>()},
        {Ext(3.75), PureClassOf<TPureExtended>()},
        {Entid(QByteArray::fromHex("00ff80")), PureClassOf<TPureEntid>()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.box->As<YPureStorable>()->GetStorageKind(), StorageKindScalar);
        const auto storage = PureNew<TMemoryStorage>();
        c.box->As<YPureStorableValue>()->Store(storage.get());
        ASSERT_EQ(storage->Values().size(), 1);
        // The instance comes from the class object and not from a constructor call, so it holds
        // only its starting value until Restore fills it from the storage.
        const PureRef<YPureObject> restored = c.cls->CreateInstance();
        EXPECT_EQ(restored->ClassName(), c.cls->Name());
        restored->As<YPureStorableValue>()->Restore(storage.get());
        EXPECT_TRUE(restored->Equals(c.box.get())) << c.box->ToString().toStdString();
        // Date equality forgives differences below a millisecond, so the printed forms are
        // compared too.
        EXPECT_EQ(restored->ToString(), c.box->ToString());
    }
    // A pointer box has no storable interface. TryAs reports that with an empty reference.
    EXPECT_FALSE(Ptr(nullptr)->TryAs<YPureStorable>());
}

TEST(PureBoxes, TextHelpers)
{
    EXPECT_EQ(PureStringText(nullptr), NullString);
    EXPECT_EQ(PureStringText(PureNew<TPureString>(QStringLiteral("a")).get()), QStringLiteral("a"));
    EXPECT_EQ(StringBoxText(nullptr), NullString);
    EXPECT_EQ(StringBoxText(Str(QStringLiteral("b")).get()), QStringLiteral("b"));
    EXPECT_THROW(StringBoxText(Int(1).get()), EPureError);

    QString text = QStringLiteral("old");
    // The setter keeps a reference to the variable, which must therefore outlive it. Nil is
    // written as the null value of the type, so an old value never lingers.
    const TPureSetter toText = StringSetter(text);
    toText(Str(QStringLiteral("new")).get());
    EXPECT_EQ(text, QStringLiteral("new"));
    toText(nullptr);
    EXPECT_EQ(text, NullString);
    int number = 0;
    const TPureSetter toNumber = IntegerSetter(number);
    toNumber(Int(12).get());
    EXPECT_EQ(number, 12);
    toNumber(nullptr);
    EXPECT_EQ(number, NullInteger);
}

} // namespace
