/*
 * Covers classes handled as values: a wrapper object holding a class, a registry that finds
 * classes by name, a list of classes, and a dictionary with class and data values. Two classes
 * deliberately share one name, so that comparing by identity and looking up by name give different
 * answers. The storage round trip runs through an in-memory writer and reader that keeps only
 * class names and finds the classes again in a registry.
 */
#include "foundation/collections/PureBoxes.h"
#include "foundation/collections/TPureClassList.h"
#include "foundation/collections/TPureObjectList.h"
#include "foundation/collections/TPureObjectsByString.h"
#include "foundation/data/TPureData.h"
#include "foundation/object/TKnownClasses.h"
#include "foundation/object/TPureClass.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Returns the message of the Exception that the action throws. When nothing is thrown it returns
// "no error", so a comparison with an expected message fails with a readable text. Exceptions of
// other types pass through to the test framework.
QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("no error");
}

PureRef<YPureObject> MakeText(const char* text)
{
    return PureNew<TPureString>(QString::fromUtf8(text));
}

// Two classes that declare the same name, as two builds of one module would.
const TPureObjectClass PdfDocument(QStringLiteral("TPdfDocument"), [] { return MakeText("first"); });
// The factories of the two namesakes produce different texts, so a created instance shows which of
// them made it.
const TPureObjectClass OtherPdfDocument(QStringLiteral("TPdfDocument"), [] { return MakeText("second"); });
const TPureObjectClass GeneralSubmission(QStringLiteral("TGeneralSubmission"), [] { return MakeText("general"); });

// Writes items and classes as a stored row would (a class by its name) and
// reads them back, finding each class by name in a registry, as the loaders do.
class TClassStorage : public TPureObject, public virtual YPureStorageWriter, public virtual YPureStorageReader
{
    PURE_CLASS(TClassStorage, TPureObject, YPureStorageWriter, YPureStorageReader)
public:
    explicit TClassStorage(YKnownClasses* classes) : FClasses(classes) {}

    // One name per class written, in writing order. Nil items add nothing here; they are recorded
    // only in FPresent.
    QStringList Names;

    // A null class is stored as an empty name, for which the registry finds nothing, so it is read
    // back as null.
    void WriteClass(const TPureObjectClass* value) override { Names.append(value ? value->Name() : QString()); }
    void WriteItem(YPureStorable* item) override
    {
        // The flag is recorded before the item stores itself, and a present item then calls back
        // into WriteClass. Storing PdfDocument, nil and GeneralSubmission gives the flags true,
        // false, true and two names.
        FPresent.append(item != nullptr);
        if (item)
            item->As<YPureStorableValue>()->Store(this);
    }
    // Each call consumes the next name, so reads must follow the order of the writes and may not
    // outnumber them. A name the registry does not know yields null.
    const TPureObjectClass* ReadClass() override { return FClasses->Find(Names.at(FRead++)); }
    int ReadCount() override { return static_cast<int>(FPresent.size()); }
    // Rebuilds the items from the presence flags. For each true flag it creates an instance of
    // itemClass and has it restore itself, which fetches the next name through ReadClass; for a
    // false flag it adds a null item and consumes no name. That keeps names and positions in step.
    // FRead is never rewound, so one storage can be read only once.
    PureRef<YPureEnumerator> ReadItems(const TPureObjectClass* itemClass) override
    {
        const auto items = PureNew<TPureObjectList>();
        for (const bool present : FPresent) {
            PureRef<YPureObject> item;
            if (present) {
                item = itemClass->CreateInstance();
                item->As<YPureStorableValue>()->Restore(this);
            }
            items->Add(item.get());
        }
        return items->GetEnumerator();
    }

    // The rest of both interfaces reports a test failure when called, so a list that began to
    // store anything but classes and items would be noticed.
    void WriteString(const QString&) override { Unexpected(); }
    void WriteInteger(int) override { Unexpected(); }
    void WriteBoolean(bool) override { Unexpected(); }
    void WriteExtended(double) override { Unexpected(); }
    void WriteDateTime(TDateTime) override { Unexpected(); }
    void WriteEntid(const QByteArray&) override { Unexpected(); }
    void WriteData(YPureData*) override { Unexpected(); }
    void WritePair(YPureStorable*, YPureStorable*) override { Unexpected(); }
    void WriteNamedPair(const QString&, YPureStorable*) override { Unexpected(); }
    QString ReadString() override { return Unexpected<QString>(); }
    int ReadInteger() override { return Unexpected<int>(); }
    bool ReadBoolean() override { return Unexpected<bool>(); }
    double ReadExtended() override { return Unexpected<double>(); }
    TDateTime ReadDateTime() override { return Unexpected<TDateTime>(); }
    QByteArray ReadEntid() override { return Unexpected<QByteArray>(); }
    void ReadData(YPureData*) override { Unexpected(); }
    PureRef<YPurePairEnumerator> ReadPairs(const TPureObjectClass*, const TPureObjectClass*) override
    {
        return Unexpected<PureRef<YPurePairEnumerator>>();
    }
    PureRef<YPurePairEnumerator> ReadNamedPairs(const TPureObjectClass*) override
    {
        return Unexpected<PureRef<YPurePairEnumerator>>();
    }

private:
    // The default of void lets the same helper serve the writers, while the readers name their
    // result type. ADD_FAILURE records the failure without leaving the function, so a default
    // value still has to be returned.
    template <class T = void>
    static T Unexpected()
    {
        ADD_FAILURE() << "only classes and items are stored here";
        return T();
    }

    // Not owned: the registry must outlive the storage.
    YKnownClasses* FClasses;
    QList<bool> FPresent;
    // Index in Names of the next class to read.
    qsizetype FRead = 0;
};

} // namespace

TEST(TPureClass, PrintableFormEqualityAndHash)
{
    // Four values to compare: two wrappers of the same class, one of its namesake, and one that
    // has no class yet.
    const auto pdf = PureNew<TPureClass>(&PdfDocument);
    const auto samePdf = PureNew<TPureClass>(&PdfDocument);
    const auto namesake = PureNew<TPureClass>(&OtherPdfDocument);
    const auto waiting = PureNew<TPureClass>();

    EXPECT_EQ(pdf->ToString(), "TPdfDocument");
    EXPECT_EQ(waiting->ToString(), "NULL (waiting for Restore)");
    EXPECT_EQ(PureFormat("%o", pdf), "TPdfDocument");

    EXPECT_TRUE(pdf->Equals(samePdf.get()));
    EXPECT_EQ(pdf->Hash(), samePdf->Hash());
    EXPECT_GE(pdf->Hash(), 0);
    // Equality is of the class itself, not of its name.
    EXPECT_FALSE(pdf->Equals(namesake.get()));
    EXPECT_FALSE(pdf->Equals(waiting.get()));
    // Two values without a class equal each other, though neither equals a value that has one.
    EXPECT_TRUE(waiting->Equals(PureNew<TPureClass>().get()));
    EXPECT_FALSE(pdf->Equals(nullptr));
    // A string with the same text as the class name is not equal either, since the kind of object
    // counts too.
    EXPECT_FALSE(pdf->Equals(MakeText("TPdfDocument").get()));

    EXPECT_EQ(pdf->GetStorageKind(), StorageKindScalar);
    EXPECT_TRUE(pdf->Copy()->IsSameObject(pdf.get()));
}

TEST(TKnownClasses, FindsExactlyTheLastClassRegisteredUnderAName)
{
    const auto classes = PureNew<TKnownClasses>();
    EXPECT_EQ(classes->Find("TPdfDocument"), nullptr);

    classes->Register(&PdfDocument);
    classes->Register(&GeneralSubmission);
    EXPECT_EQ(classes->Find("TPdfDocument"), &PdfDocument);
    EXPECT_EQ(classes->Find("TGeneralSubmission"), &GeneralSubmission);
    // The lookup is exact, so letter case matters.
    EXPECT_EQ(classes->Find("tpdfdocument"), nullptr);
    EXPECT_EQ(classes->Find(""), nullptr);

    // Registering a second class under a known name replaces the first. The count below therefore
    // stays at 2, one for each name.
    classes->Register(&OtherPdfDocument);
    EXPECT_EQ(classes->Find("TPdfDocument"), &OtherPdfDocument);
    // The inner quotes come from the printable form of TPureString, not from the factory's text.
    EXPECT_EQ(classes->Find("TPdfDocument")->CreateInstance()->ToString(), "\"second\"");
    EXPECT_EQ(classes->ToString(), "<TKnownClasses: Count=2>");
}

TEST(TKnownClasses, OneRegistryForTheProcess)
{
    ASSERT_TRUE(KnownClasses());
    EXPECT_TRUE(KnownClasses()->IsSameObject(KnownClasses().get()));
    // This registry is shared by the whole process and nothing here takes the class out again. The
    // other tests create registries of their own, so their lookups do not depend on test order.
    KnownClasses()->Register(PureClassOf<TPureClassList>());
    EXPECT_EQ(KnownClasses()->Find("TPureClassList"), PureClassOf<TPureClassList>());
}

TEST(TPureClassList, SearchByClassAndByName)
{
    const auto list = PureNew<TPureClassList>();
    list->AddClass(&GeneralSubmission);
    // AddClass returns the index of the new entry, and null is accepted as a class. The insertion
    // at 0 below shifts everything by one, which puts the nil at index 2 and the two PdfDocument
    // entries at 0 and 3.
    EXPECT_EQ(list->AddClass(nullptr), 1);
    list->AddClass(&PdfDocument);
    list->InsertClass(0, &PdfDocument);

    EXPECT_EQ(list->ToString(), "(4: TPdfDocument, TGeneralSubmission, nil, TPdfDocument)");
    EXPECT_EQ(list->GetClass(2), nullptr);
    // A nil class is held as a null item, not as a wrapper without a class.
    EXPECT_FALSE(list->GetItem(2));
    EXPECT_EQ(list->IndexOfClass(&PdfDocument), 0);
    EXPECT_EQ(list->LastIndexOfClass(&PdfDocument), 3);
    EXPECT_EQ(list->IndexOfClass(nullptr), 2);
    EXPECT_FALSE(list->ContainsClass(&OtherPdfDocument));

    // Unlike the registry, the list's name search ignores letter case.
    EXPECT_EQ(list->IndexOfName("tgeneralsubmission"), 1);
    EXPECT_EQ(list->FindByName("tpdfdocument"), &PdfDocument);
    EXPECT_TRUE(list->ContainsName("TPDFDOCUMENT"));
    // The nil entry at index 2 has no name, so an empty name does not find it.
    EXPECT_EQ(list->IndexOfName(""), -1);
    EXPECT_EQ(list->FindByName("TMissing"), nullptr);
    EXPECT_FALSE(list->ContainsName("TMissing"));

    list->SetClass(1, nullptr);
    EXPECT_EQ(list->IndexOfName("TGeneralSubmission"), -1);
    // The list is now TPdfDocument, nil, nil, TPdfDocument. Both occurrences are removed, not just
    // the first, and the result is how many went.
    EXPECT_EQ(list->RemoveClass(&PdfDocument), 2);
    EXPECT_EQ(list->ToString(), "(2: nil, nil)");
    // Index 2 equals the count and is the first one out of range. The message ends with the
    // printable form of the list, so it depends on the removals above.
    EXPECT_EQ(ErrorOf([&] { list->GetClass(2); }),
              "Accessing/deleting item at index 2 is out of range [0..1] in TPureClassList(2: nil, nil).");
}

TEST(TPureClassList, CopiesAndFreezing)
{
    const auto list = PureNew<TPureClassList>();
    list->AddClass(&PdfDocument);

    // The clone starts out equal but is independent: adding to it leaves the original with one
    // entry.
    const PureRef<YPureClassList> clone = list->CloneClasses();
    EXPECT_FALSE(clone->IsSameObject(list.get()));
    EXPECT_TRUE(clone->Equals(list.get()));
    clone->AddClass(&GeneralSubmission);
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->CreateEmptyClasses()->ClassName(), "TPureClassList");

    // On a list that can still change, ImmutableClasses returns a frozen copy, so the original
    // stays open to changes. This has to be checked before the list itself is frozen.
    const PureRef<YPureImmutableClassList> frozen = list->ImmutableClasses();
    EXPECT_FALSE(frozen->IsSameObject(list.get()));
    EXPECT_TRUE(frozen->IsFrozen());
    EXPECT_EQ(frozen->FindByName("TPdfDocument"), &PdfDocument);

    // FreezeClasses freezes the list in place and returns the same object. From then on
    // ImmutableClasses needs no copy and returns the list itself.
    const PureRef<YPureImmutableClassList> same = list->FreezeClasses();
    EXPECT_TRUE(same->IsSameObject(list.get()));
    EXPECT_TRUE(list->ImmutableClasses()->IsSameObject(list.get()));
    EXPECT_EQ(ErrorOf([&] { list->AddClass(&GeneralSubmission); }),
              "Modification frozen TPureClassList(1: TPdfDocument).");
    EXPECT_EQ(ErrorOf([&] { list->SetClass(0, nullptr); }), "Modification frozen TPureClassList(1: TPdfDocument).");
}

TEST(TPureClassList, StoredByNameAndRestoredThroughTheRegistry)
{
    const auto classes = PureNew<TKnownClasses>();
    // Only PdfDocument is registered. GeneralSubmission is left out so that its stored name cannot
    // be resolved on reading.
    classes->Register(&PdfDocument);
    const auto list = PureNew<TPureClassList>();
    list->AddClass(&PdfDocument);
    list->AddClass(nullptr);
    list->AddClass(&GeneralSubmission);

    const auto storage = PureNew<TClassStorage>(classes.get());
    list->Store(storage.get());
    EXPECT_EQ(storage->Names, (QStringList{"TPdfDocument", "TGeneralSubmission"}));

    // A class unknown to the registry comes back as a class value waiting
    // for a class, not as a nil item.
    const auto restored = PureNew<TPureClassList>();
    restored->Restore(storage.get());
    EXPECT_EQ(restored->ToString(), "(3: TPdfDocument, nil, NULL (waiting for Restore))");
    EXPECT_EQ(restored->GetClass(0), &PdfDocument);
    EXPECT_TRUE(restored->GetItem(2)->IsInstanceOf<TPureClass>());
}

TEST(TPureObjectsByString, ClassAndDataValues)
{
    const auto values = PureNew<TPureObjectsByString>();
    // The setters and getters are two typed views of one dictionary, so what one writes the other
    // reads.
    const PureRef<YPureTypedSetters> setters = values->Setters();
    const PureRef<YPureTypedGetters> getters = values->Getters();

    setters->SetClass("Class", &PdfDocument);
    EXPECT_EQ(getters->GetClass("Class"), &PdfDocument);
    EXPECT_EQ(getters->GetClassOrNil("Class"), &PdfDocument);
    EXPECT_TRUE(values->GetObject("Class")->IsInstanceOf<TPureClass>());

    const PureRef<YPureData> data = DataOfByteArray("abc");
    setters->SetData("Data", data.get());
    // A changeable buffer is copied on the way in and again on the way out: neither the "d"
    // appended to the source nor the "e" appended to the result alters the stored "abc".
    data->AppendBuffer("d", 1);
    const PureRef<YPureData> read = getters->GetData("Data");
    EXPECT_EQ(BytesOfData(read.get()), "abc");
    read->AppendBuffer("e", 1);
    EXPECT_EQ(BytesOfData(getters->GetDataOrNil("Data").get()), "abc");

    // A frozen buffer cannot change, so it is shared rather than copied.
    const PureRef<YPureData> frozen = DataOfByteArray("xyz")->Freeze();
    setters->SetData("Frozen", frozen.get());
    EXPECT_TRUE(getters->GetData("Frozen")->IsSameObject(frozen.get()));

    // Setting null removes the key instead of storing a null value. Of Class, Data and Frozen only
    // Frozen remains, which gives the count of 1 and the dictionary content quoted in the message
    // below.
    setters->SetClass("Class", nullptr);
    setters->SetData("Data", nullptr);
    EXPECT_EQ(values->GetCount(), 1);
    EXPECT_EQ(getters->GetClassOrNil("Class"), nullptr);
    EXPECT_FALSE(getters->GetDataOrNil("Data"));
    EXPECT_EQ(ErrorOf([&] { getters->GetClass("Class"); }),
              "TPureObjectsByString: Non nullable value \"Class\" not exists in dictionary {1: \"Frozen\"=<TPureData: "
              "Size=3, Preview=[xyz]>}.");
    EXPECT_THROW(getters->GetData("Data"), EPureError);

    setters->SetString("Text", "TPdfDocument");
    // The OrNil getters tolerate a missing key but not a value of another type. A string is not
    // turned into a class, even when its text is a class name.
    EXPECT_THROW(getters->GetClassOrNil("Text"), EPureError);
    EXPECT_THROW(getters->GetDataOrNil("Text"), EPureError);
}
