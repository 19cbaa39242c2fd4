/*
 * Drives the storer, the document and the submission header against a database and compares what
 * comes back with rows read by plain SQL. The fixture helpers each open a transaction of their own
 * and commit it, so a later query or load sees finished data. A document or test object is stored
 * under the id of a submission saved before it, and a category and sort order then pick it out
 * again. Some tests write or change rows by SQL instead, to bring in content that the classes
 * would not write themselves.
 */
#include "database/TDbase.h"
#include "foundation/object/NullValues.h"
#include "foundation/text/PureFormat.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaHeader.h"
#include "tests/store/ModelFixture.h"
#include "tests/support/JehlaReportGenerator.h"
#include "tests/support/TestFolder.h"

namespace {

// A stored class of the test's own: its Metadata is one text.
class TTestJehlaStorable : public TJehlaDbaseStorable
{
    PURE_CLASS(TTestJehlaStorable, TJehlaDbaseStorable)
public:
    int Id = 0;
    QString Text;

protected:
    // Takes the id and the first metadata node, which is enough for a test to tell one row from
    // another. The Data column is not looked at, so these tests say nothing about it.
    void ReadFromDbase(const TJehlaDbaseRow& row) override
    {
        Id = row.Id;
        Text = row.Metadata->GetNode(0)->GetText();
    }
};

// Parses the text the way a Metadata column is parsed. The bar separates nodes, as in
// 3/2025|Corrective|ReadyToSubmit, so a text without a bar becomes one node that holds all of it.
PureRef<YStringTreeNodeList> Tree(const QString& text)
{
    return PureNew<TStringTreeNodeList>(text);
}

class JehlaStorageTest : public ModelTest
{
protected:
    // The base comes first because the subject is saved through it. A row names its class as text,
    // so the classes must be registered before any load; the test's own class is added next to the
    // report's.
    void SetUp() override
    {
        ModelTest::SetUp();
        RegisterJehlaStoredClasses();
        KnownClasses()->Register(PureClassOf<TTestJehlaStorable>());
        FSubject = SavedSubject(QStringLiteral("Vzorová firma s.r.o."));
    }

    // A new submission of the report, saved and committed.
    int NewSubmission()
    {
        const PureRef<YJehlaHeader> header = TJehlaHeader::CreateNew(
            QStringLiteral("TJehlaManager"), TJehlaSeason::Create(3, 2025).get(), TJehlaFormType::Regular);
        header->SetSubject(FSubject.get());
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        header->Save(transaction.get());
        transaction->Commit();
        // The id is read after the save, when the header has its row; the other helpers store
        // their rows under it.
        return header->GetId();
    }

    // The report file imported into a new submission.
    PureRef<YJehlaDocument> Import(const QString& fileName)
    {
        // A new submission is committed before the document's row refers to it. Each call also
        // builds a new document object, so importing one file twice gives two rows under two
        // submissions, which the tests on earlier documents rely on.
        const int submissionId = NewSubmission();
        const PureRef<YJehlaDocument> document = TJehlaDocument::CreateFromFile(fileName);
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        document->Store(submissionId, JehlaDocumentCategory, 0, transaction.get());
        transaction->Commit();
        return document;
    }

    // The id is asked of the implementing class, so the interface reference is first turned into
    // its object.
    static int IdOf(YJehlaDocument* document) { return document->AsObject<TJehlaDocument>()->GetId(); }

    // With NullInteger as the id a row is inserted, with a known id that row is updated, and
    // either way the row's id comes back. The text goes into both Metadata and Data. When the
    // storer throws, the commit is not reached, so the refused row does not show up in later
    // counts.
    int StoreTestObject(int id, int submissionId, const QString& category, int sortOrder, const QString& text)
    {
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        const int stored = JehlaStorer()->Store(id, submissionId, category, sortOrder,
                                                TTestJehlaStorable::StaticClassName(), Tree(text).get(),
                                                DataOfByteArray(text.toUtf8()).get(), transaction.get());
        transaction->Commit();
        return stored;
    }

    PureRef<YPureObjectList> LoadAll(int submissionId, const QString& category)
    {
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        const PureRef<YPureObjectList> objects = JehlaStorer()->LoadAll(submissionId, category, transaction.get());
        transaction->Commit();
        return objects;
    }

    // The subject that NewSubmission gives to its headers.
    PureRef<YSubject> FSubject;
    TestFolder FFolder;
};

// The same call inserts or updates depending on the id it gets. After the second store the table
// still holds one row, now with sort order 3 and the new text, which shows that the update
// replaced the values and added nothing.
TEST_F(JehlaStorageTest, AnInsertTakesItsIdFromRelationsAndAStoreWithTheIdUpdatesThatRow)
{
    const int submissionId = NewSubmission();
    const int id = StoreTestObject(NullInteger, submissionId, QStringLiteral("Shipment"), 0, QStringLiteral("první"));
    // A step of 0 reads the generator without moving it, so it still shows the number the insert
    // drew. The check has to come before anything else draws from Relations.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Gen_Id(Relations, 0) FROM RDB$DATABASE")),
              (QList<QStringList>{{QString::number(id)}}));
    EXPECT_EQ(StoreTestObject(id, submissionId, QStringLiteral("Shipment"), 3, QStringLiteral("druhá")), id);
    EXPECT_EQ(Rows(QStringLiteral("SELECT Id, ClassName, SortOrder, Metadata FROM Files")),
              (QList<QStringList>{{QString::number(id), QStringLiteral("TTestJehlaStorable"), QStringLiteral("3"),
                                   QStringLiteral("druhá")}}));
}

TEST_F(JehlaStorageTest, RowsComeBackInSortOrderAndAnEmptyCategoryGivesNil)
{
    const int submissionId = NewSubmission();
    // The orders go in as 2, 0, 1, so neither the order of insertion nor the order of ids would
    // give a, b, c. The row in the category Other must stay out of the result.
    StoreTestObject(NullInteger, submissionId, QStringLiteral("Shipment"), 2, QStringLiteral("c"));
    StoreTestObject(NullInteger, submissionId, QStringLiteral("Shipment"), 0, QStringLiteral("a"));
    StoreTestObject(NullInteger, submissionId, QStringLiteral("Shipment"), 1, QStringLiteral("b"));
    StoreTestObject(NullInteger, submissionId, QStringLiteral("Other"), 0, QStringLiteral("x"));

    const PureRef<YPureObjectList> objects = LoadAll(submissionId, QStringLiteral("Shipment"));
    QStringList texts;
    for (int index = 0; index < objects->GetCount(); ++index)
        texts << objects->GetItem(index)->AsObject<TTestJehlaStorable>()->Text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));

    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    // A category without rows is an ordinary case for LoadFirst: it gives a null reference and no
    // error. For Shipment it gives the row with sort order 0, though that one was stored second.
    EXPECT_FALSE(JehlaStorer()->LoadFirst(submissionId, QStringLiteral("Submission"), transaction.get()));
    EXPECT_EQ(JehlaStorer()->LoadFirst(submissionId, QStringLiteral("Shipment"), transaction.get())
                  ->AsObject<TTestJehlaStorable>()
                  ->Text,
              QStringLiteral("a"));
    transaction->Commit();
}

// Tests both sides of the limit: 1000 characters are stored and 1001 are refused with a message
// that names the class, the category and both numbers.
TEST_F(JehlaStorageTest, MetadataTooLongForItsColumnIsRefusedBeforeTheStatement)
{
    const int submissionId = NewSubmission();
    StoreTestObject(NullInteger, submissionId, QStringLiteral("Shipment"), 0, QString(1000, u'm'));
    try {
        StoreTestObject(NullInteger, submissionId, QStringLiteral("Shipment"), 1, QString(1001, u'm'));
        // Reached only when the store did not throw; it ends the test as failed.
        FAIL() << "no error";
    } catch (const EDbaseError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("The metadata of TTestJehlaStorable in the category \"Shipment\" has "
                                                  "1001 characters; the database keeps at most 1000."));
    }
    // Only the row with 1000 characters is there; the refused one left nothing.
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM Files")), (QList<QStringList>{{QStringLiteral("1")}}));
}

// Two ways to be unloadable: a class name the registry does not know, and a name that is
// registered but whose class is not a stored one. Both must end in EDbaseError.
TEST_F(JehlaStorageTest, ARowOfAClassThatIsNoStoredReportClassFailsToLoad)
{
    const int submissionId = NewSubmission();
    // Registered on purpose, so that the second name is found in the registry and fails for its
    // kind and not for being unknown.
    KnownClasses()->Register(PureClassOf<TStringTreeNodeList>());
    for (const QString& className : {QStringLiteral("TNewerJehlaThing"), QStringLiteral("TStringTreeNodeList")}) {
        SCOPED_TRACE(className.toStdString());
        // The class name also serves as the category, so the load in each round meets just the row
        // of that round.
        Execute({PureFormat(QStringLiteral("INSERT INTO Files (Id, SubmissionId, Category, ClassName, SortOrder, "
                                           "Metadata, Data) VALUES (Gen_Id(Relations, 1), %d, '%s', '%s', 0, '', '')"),
                            submissionId, className, className)});
        EXPECT_THROW(LoadAll(submissionId, className), EDbaseError);
    }
}

// Follows one report through three imports. A document sees the imports made before its own,
// newest first, and not the later ones.
TEST_F(JehlaStorageTest, EarlierImportsOfTheSameReportAreFoundNewestSubmissionFirst)
{
    const QString fileName = FFolder.File(QStringLiteral("report.xml"));
    WriteJehlaReport(fileName, TJehlaTestReport());

    // Never stored: nothing is read, not even without a database.
    const PureRef<YJehlaDocument> loose = TJehlaDocument::CreateFromFile(fileName);
    // Without a connection any query would fail, so the count of 0 proves that a document that was
    // never stored answers without asking the database. The connection is put back before the
    // first import needs it.
    Dbase()->SetConnection(nullptr);
    EXPECT_EQ(loose->GetEarlierDocuments(nullptr)->GetCount(), 0);
    Dbase()->SetConnection(Connection());

    const PureRef<YJehlaDocument> first = Import(fileName);
    EXPECT_EQ(first->GetEarlierDocuments(nullptr)->GetCount(), 0);
    const PureRef<YJehlaDocument> second = Import(fileName);
    const PureRef<YJehlaDocument> third = Import(fileName);
    // Asked again after two more imports, the first document still has no earlier ones.
    EXPECT_EQ(first->GetEarlierDocuments(nullptr)->GetCount(), 0);

    const PureRef<YJehlaDocumentList> beforeSecond = second->GetEarlierDocuments(nullptr);
    ASSERT_EQ(beforeSecond->GetCount(), 1);
    EXPECT_EQ(IdOf(beforeSecond->GetDocument(0).get()), IdOf(first.get()));
    EXPECT_EQ(beforeSecond->GetDocument(0)->GetXmlText(), first->GetXmlText());

    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    // A transaction handed in is used and left open, so committing it stays with the caller. With
    // null, as in the calls above, the document manages without one from the caller.
    const PureRef<YJehlaDocumentList> beforeThird = third->GetEarlierDocuments(transaction.get());
    EXPECT_TRUE(transaction->InTransaction());
    transaction->Commit();
    ASSERT_EQ(beforeThird->GetCount(), 2);
    // For the third import the order is second, then first.
    EXPECT_EQ(IdOf(beforeThird->GetDocument(0).get()), IdOf(second.get()));
    EXPECT_EQ(IdOf(beforeThird->GetDocument(1).get()), IdOf(first.get()));

    // A stored document is written once.
    const PureRef<YDbaseTransactionControl> again = NewTransaction();
    // The document already has its row, so storing it again adds nothing, even under another
    // submission: the count stays at 3, one for each import.
    third->Store(NewSubmission(), JehlaDocumentCategory, 0, again.get());
    again->Commit();
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM Files")), (QList<QStringList>{{QStringLiteral("3")}}));
}

// The stored key is rewritten in place with a hyphenated GUID. A second import of the same file
// then finds no earlier document, because the key is matched as text and the GUID is not brought
// to a common form first.
TEST_F(JehlaStorageTest, TheKeyIsComparedAsExactText)
{
    const QString fileName = FFolder.File(QStringLiteral("report.xml"));
    WriteJehlaReport(fileName, TJehlaTestReport());
    const PureRef<YJehlaDocument> first = Import(fileName);
    // An older version wrote the GUID with its hyphens.
    Execute({PureFormat(QStringLiteral("UPDATE Files SET Metadata='%s' WHERE Id=%d"),
                        QStringLiteral("1234567890|3/2025|6F9619FF-8B86-D011-B42D-00C04FC964FF"), IdOf(first.get()))});
    EXPECT_EQ(Import(fileName)->GetEarlierDocuments(nullptr)->GetCount(), 0);
}

// The stored XML breaks off inside its first tag. The load must still give one object, so one
// damaged row does not keep the others of a list from loading; the error comes when a required
// value is asked for.
TEST_F(JehlaStorageTest, StoredDataThatNoLongerParsesGivesAnEmptyDocument)
{
    const int submissionId = NewSubmission();
    Execute({PureFormat(QStringLiteral("INSERT INTO Files (Id, SubmissionId, Category, ClassName, SortOrder, "
                                       "Metadata, Data) VALUES (Gen_Id(Relations, 1), %d, 'Document', "
                                       "'TJehlaDocument', 0, '', '<po:jmhz')"),
                        submissionId)});
    const PureRef<YPureObjectList> objects = LoadAll(submissionId, JehlaDocumentCategory);
    ASSERT_EQ(objects->GetCount(), 1);
    const PureRef<YJehlaDocument> document = objects->GetItem(0)->As<YJehlaDocument>();
    // A count can be answered for an empty document, while the variable symbol has no value to
    // give and throws.
    EXPECT_EQ(document->GetEmploymentCount(), 0);
    EXPECT_THROW(document->GetVariableSymbol(), EJehlaDocumentInvalid);
}

// Checks a new header first, then a saved and reloaded one, then one whose stored names are
// unknown. The period, form type and state share one column, in that order, separated by bars.
TEST_F(JehlaStorageTest, HeaderKeepsPeriodTypeAndStateInSpecificData)
{
    const PureRef<YJehlaHeader> header = TJehlaHeader::CreateNew(
        QStringLiteral("TJehlaManager"), TJehlaSeason::Create(3, 2025).get(), TJehlaFormType::Corrective);
    const PureRef<YSubmissionHeader> general = header->AsObject<TJehlaHeader>()->GetHeader();
    EXPECT_EQ(general->GetSpecificData()->ToText(true), QStringLiteral("3/2025|Corrective|ReadyToSubmit"));
    EXPECT_EQ(general->GetStorage(), TSubmissionStorage::WorkInProgress);
    EXPECT_EQ(general->GetFlow(), TSubmissionFlow::Outgoing);
    EXPECT_EQ(general->GetTag(), TSubmissionTag::Forms);
    EXPECT_EQ(general->GetClassName(), QStringLiteral("TJehlaManager"));
    EXPECT_EQ(general->GetGeneralState(), TSubmissionGeneralState::Unsubmitted);
    // Before the save there is no channel, subject or row yet, but the master time is already set.
    EXPECT_FALSE(general->GetChannel());
    EXPECT_FALSE(header->GetSubject());
    EXPECT_FALSE(header->IsStored());
    EXPECT_NE(header->GetMasterTime(), 0);

    header->SetSubject(FSubject.get());
    header->SetSubmissionState(TJehlaSubmissionState::PartiallyAccepted);
    header->SetDescription(QStringLiteral("březen"));
    PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    header->Save(transaction.get());
    transaction->Commit();
    ASSERT_TRUE(header->IsStored());

    // Reads the row into a header object of its own, so the values compared below come from the
    // database and not from the header in memory. The column list comes from the class that reads
    // the fields, which keeps the two in step.
    const auto reload = [&] {
        const PureRef<YDbaseTransactionControl> reading = NewTransaction();
        const PureRef<YDbaseCommand> row = reading->NewCommand(
            PureFormat(QStringLiteral("SELECT %s FROM Submissions WHERE Id=%d"), TSubmissionHeader::GetFieldList(),
                       header->GetId()));
        const PureRef<YSubmissionHeader> read = PureNew<TSubmissionHeader>();
        read->ReadFields(row.get(), reading.get());
        reading->Commit();
        return PureRef<YJehlaHeader>(PureNew<TJehlaHeader>(read));
    };
    const PureRef<YJehlaHeader> back = reload();
    EXPECT_EQ(back->GetSeason()->GetText(), QStringLiteral("3/2025"));
    EXPECT_EQ(back->GetFormType(), TJehlaFormType::Corrective);
    EXPECT_EQ(back->GetSubmissionState(), TJehlaSubmissionState::PartiallyAccepted);
    EXPECT_EQ(back->GetDescription(), QStringLiteral("březen"));
    EXPECT_EQ(back->GetId(), header->GetId());

    // Names that no member writes read as the value past the members.
    Execute({PureFormat(QStringLiteral("UPDATE Submissions SET SpecificData='4/2025|NULL|Done' WHERE Id=%d"),
                        header->GetId())});
    const PureRef<YJehlaHeader> unknown = reload();
    // NULL and Done name no form type and no state, so they read as 4 and 6. The period beside
    // them is still understood, here as month 4.
    EXPECT_EQ(static_cast<int>(unknown->GetFormType()), 4);
    EXPECT_EQ(static_cast<int>(unknown->GetSubmissionState()), 6);
    EXPECT_EQ(unknown->GetSeason()->GetMonth(), 4);
}

// Needs no database, since the headers are built in memory and not saved.
TEST(JehlaHeaderListTest, CommonDescription)
{
    const auto list = [](std::initializer_list<const char*> notes) {
        const PureRef<TJehlaHeaderList> headers = PureNew<TJehlaHeaderList>();
        for (const char* note : notes) {
            const PureRef<YJehlaHeader> header = TJehlaHeader::CreateNew(
                QStringLiteral("TJehlaManager"), TJehlaSeason::Create(1, 2026).get(), TJehlaFormType::Regular);
            header->SetDescription(QString::fromUtf8(note));
            headers->Add(header.get());
        }
        return headers;
    };
    // Lists with no header or a single one count as having a common description, as nothing in
    // them differs. An empty description is compared like any other, so it does not match A.
    EXPECT_TRUE(list({})->HasCommonDescription());
    EXPECT_TRUE(list({"a"})->HasCommonDescription());
    EXPECT_TRUE(list({"a", "a", "a"})->HasCommonDescription());
    EXPECT_FALSE(list({"a", "a", "b"})->HasCommonDescription());
    EXPECT_FALSE(list({"", "A"})->HasCommonDescription());
}

} // namespace
