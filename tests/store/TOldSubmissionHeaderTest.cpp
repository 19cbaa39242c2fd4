/*
 * Tests how a submission header is saved, loaded and told to be out of date, and how its items are
 * packed into the single BaseData text. The fixture gives a test one saved subject; SavedHeader
 * commits a header for it, and the test then loads it back or reads the raw row with SQL. Both
 * views matter, since a load alone would not show which columns were written or in what form. The
 * closing tests use no fixture and cover the items in memory, the phase names and the document
 * error.
 */
#include "store/EDocumentError.h"
#include "store/TOldSubmissionHeader.h"
#include "tests/store/ModelFixture.h"

namespace {

class OldSubmissionHeaderTest : public ModelTest
{
protected:
    // The base set-up comes first, because saving the subject already needs what it prepares. The
    // subject is made anew for every test, as gtest builds a fresh fixture object each time.
    void SetUp() override
    {
        ModelTest::SetUp();
        FSubject = SavedSubject(QStringLiteral("Firma"));
    }

    // A saved header of the subject with the given items, committed.
    PureRef<TOldSubmissionHeader> SavedHeader(const QStringList& items)
    {
        const PureRef<TOldSubmissionHeader> header = PureNew<TOldSubmissionHeader>();
        header->SetSubject(FSubject.get());
        header->SetStorage(TSubmissionStorage::Archive);
        header->SetFlow(TSubmissionFlow::Incoming);
        header->SetTag(TSubmissionTag::Invoices);
        header->SetMasterTime(EncodeDateTime(2024, 3, 5, 10, 20, 30, 0));
        header->SetDescription(QStringLiteral("Poznámka"));
        // Empty strings are set too, so an item keeps its index even when those before it are
        // empty.
        for (int i = 0; i < items.size(); ++i)
            header->SetBaseItem(i, items[i]);
        // The commit matters: callers load the header in other transactions or read its row
        // directly.
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        header->Save(transaction.get());
        transaction->Commit();
        return header;
    }

    // The count may exceed the number of stored items, because GetBaseItem gives an empty string
    // past the end. Callers ask for one more than they stored to see that nothing follows the last
    // item.
    static QStringList Items(TOldSubmissionHeader* header, int count)
    {
        QStringList items;
        for (int i = 0; i < count; ++i)
            items << header->GetBaseItem(i);
        return items;
    }

    PureRef<YSubject> FSubject;
};

TEST_F(OldSubmissionHeaderTest, SavedAndLoadedWithTheOldColumnsOnly)
{
    // The two empty items must leave their separators in the text: five items give
    // "DPHDP3|||ReadyToSend|no", with "ReadyToSend" still at index 3.
    const PureRef<TOldSubmissionHeader> header =
        SavedHeader({QStringLiteral("DPHDP3"), QString(), QString(), QStringLiteral("ReadyToSend"), QStringLiteral("no")});
    const QString id = QString::number(header->GetId());
    // The enum values are compared as the numbers in the row, so renumbering Archive, Incoming or
    // Invoices would break rows already stored. Columns this header does not write must stay null,
    // which Rows shows as "<null>".
    EXPECT_EQ(Rows(QStringLiteral("SELECT SubjectId, Storage, Flow, Tag, Description, BaseData, Annotation, ClassName, "
                                  "GeneralState, Channel, SpecificData FROM Submissions WHERE Id=") + id),
              (QList<QStringList>{{QString::number(FSubject->GetId()), QStringLiteral("2"), QStringLiteral("2"),
                                   QStringLiteral("3"), QStringLiteral("Poznámka"),
                                   QStringLiteral("DPHDP3|||ReadyToSend|no"), QStringLiteral("<null>"),
                                   QStringLiteral("<null>"), QStringLiteral("<null>"), QStringLiteral("<null>"),
                                   QStringLiteral("<null>")}}));

    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    const PureRef<TOldSubmissionHeader> loaded = TOldSubmissionHeader::Load(header->GetId(), transaction.get());
    EXPECT_EQ(loaded->GetId(), header->GetId());
    EXPECT_TRUE(loaded->GetSubject()->SameAs(FSubject.get(), true));
    EXPECT_EQ(loaded->GetStorage(), TSubmissionStorage::Archive);
    EXPECT_EQ(loaded->GetFlow(), TSubmissionFlow::Incoming);
    EXPECT_EQ(loaded->GetTag(), TSubmissionTag::Invoices);
    EXPECT_EQ(loaded->GetMasterTime(), header->GetMasterTime());
    EXPECT_EQ(loaded->GetDescription(), QStringLiteral("Poznámka"));
    EXPECT_EQ(Items(loaded.get(), 6), (QStringList{QStringLiteral("DPHDP3"), QString(), QString(),
                                                   QStringLiteral("ReadyToSend"), QStringLiteral("no"), QString()}));

    // Saving a loaded header updates its own row. Item 1 fills the gap between the first two
    // separators, and the cleared description is stored as empty text, not as null.
    loaded->SetBaseItem(1, QStringLiteral("Řádné"));
    loaded->SetDescription(QString());
    loaded->Save(transaction.get());
    transaction->Commit();
    EXPECT_EQ(Rows(QStringLiteral("SELECT Description, BaseData FROM Submissions WHERE Id=") + id),
              (QList<QStringList>{{QString(), QStringLiteral("DPHDP3|Řádné||ReadyToSend|no")}}));

    // An Id 1000 above the one just saved has no row here. FAIL leaves the test if nothing is
    // thrown, and an exception of another type passes the handler and fails the test as well.
    try {
        TOldSubmissionHeader::Load(header->GetId() + 1000, NewTransaction().get());
        FAIL() << "a missing row was loaded";
    } catch (const EDbaseError& e) {
        EXPECT_EQ(e.Message(), PureFormat(QStringLiteral("Submission %d does not exist."), header->GetId() + 1000));
    }
}

TEST_F(OldSubmissionHeaderTest, AHeaderSavedInARolledBackTransactionIsInsertedAgainByTheNextSave)
{
    const PureRef<TOldSubmissionHeader> header = PureNew<TOldSubmissionHeader>();
    header->SetSubject(FSubject.get());
    header->SetStorage(TSubmissionStorage::Archive);
    header->SetFlow(TSubmissionFlow::Incoming);
    header->SetTag(TSubmissionTag::Invoices);
    header->SetDescription(QStringLiteral("první"));
    header->SetBaseItem(0, QStringLiteral("DPHDP3"));
    PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    header->Save(transaction.get());
    // The Id is there as soon as Save returns, before any commit, so the header has to give it up
    // again when the transaction is undone.
    EXPECT_NE(header->GetId(), NullInteger);
    transaction->Rollback();
    EXPECT_EQ(header->GetId(), NullInteger);

    // Likewise when the transaction is dropped without a commit.
    {
        // The inner block ends the life of the transaction variable, so the transaction is gone,
        // uncommitted, before the Id is checked.
        const PureRef<YDbaseTransactionControl> dropped = NewTransaction();
        header->Save(dropped.get());
    }
    EXPECT_EQ(header->GetId(), NullInteger);

    // The header must still hold its description and items after two undone saves. Had it kept an
    // Id, this save would aim at a row that was never committed.
    transaction = NewTransaction();
    header->Save(transaction.get());
    transaction->Commit();
    EXPECT_EQ(Rows(QStringLiteral("SELECT Description, BaseData FROM Submissions WHERE Id=") +
                   QString::number(header->GetId())),
              (QList<QStringList>{{QStringLiteral("první"), QStringLiteral("DPHDP3")}}));
}

TEST_F(OldSubmissionHeaderTest, PipeInsideAnItemDoesNotShiftTheOthers)
{
    // Two items contain the separator itself and the last one ends in the character 0x1B. A plain
    // split at pipes would give seven items instead of five.
    const QStringList items = {QStringLiteral("DPHDP3"), QStringLiteral("Řádné | dodatečné"),
                               QStringLiteral("FÚ pro Prahu|Jih"), QStringLiteral("Finished"),
                               QStringLiteral("yes") + QChar(0x1B)};
    const PureRef<TOldSubmissionHeader> header = SavedHeader(items);
    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    const PureRef<TOldSubmissionHeader> loaded = TOldSubmissionHeader::Load(header->GetId(), transaction.get());
    EXPECT_EQ(Items(loaded.get(), 6), items + QStringList{QString()});
    transaction->Commit();

    // Rows written before items were escaped read as they always did.
    const QString id = QString::number(header->GetId());
    // Backslashes are ordinary characters in these rows: "A\|B|C:\" is three items, the first
    // being "A\". Trailing separators count as empty items, so "DPHDP3||" also has three, while
    // empty text has none.
    const struct {
        QString Stored;
        QStringList Items;
    } oldRows[] = {
        {QStringLiteral("DPHDP3||"), {QStringLiteral("DPHDP3"), QString(), QString()}},
        {QStringLiteral("A\\|B|C:\\"), {QStringLiteral("A\\"), QStringLiteral("B"), QStringLiteral("C:\\")}},
        {QString(), {}},
    };
    for (const auto& row : oldRows) {
        // The stored text is put between the quotes as it is, so a sample added here must not
        // contain an apostrophe.
        Execute({QStringLiteral("UPDATE Submissions SET BaseData='%1' WHERE Id=%2").arg(row.Stored, id)});
        const PureRef<YDbaseTransactionControl> reading = NewTransaction();
        const PureRef<TOldSubmissionHeader> old = TOldSubmissionHeader::Load(header->GetId(), reading.get());
        EXPECT_EQ(Items(old.get(), static_cast<int>(row.Items.size()) + 1), row.Items + QStringList{QString()})
            << row.Stored.toStdString();
        // Saving again writes the same text.
        old->Save(reading.get());
        reading->Commit();
        // An unchanged old row must survive a load and save character for character, trailing
        // separators included.
        EXPECT_EQ(Rows(QStringLiteral("SELECT BaseData FROM Submissions WHERE Id=") + id)[0][0], row.Stored);
    }
}

TEST_F(OldSubmissionHeaderTest, IsCurrentUntilAnotherTransactionChangesSubmissions)
{
    // Saving does not count as reading: this header matches its row, yet it is not current because
    // it was never loaded.
    const PureRef<TOldSubmissionHeader> saved = SavedHeader({QStringLiteral("K")});
    EXPECT_FALSE(saved->IsCurrent(NewTransaction().get())) << "a header never read is not current";

    // A loaded header stays current after its reading transaction has ended, as long as nothing is
    // written in between. The check is made from a new transaction.
    const PureRef<YDbaseTransactionControl> reading = NewTransaction();
    const PureRef<TOldSubmissionHeader> read = TOldSubmissionHeader::Load(saved->GetId(), reading.get());
    reading->Commit();
    EXPECT_TRUE(read->IsCurrent(NewTransaction().get()));

    // A copy takes over the state of the read but owns its items. Changing an item in memory does
    // not make the copy out of date; only a change in the database does.
    const PureRef<TOldSubmissionHeader> copy = TOldSubmissionHeader::CreateCopy(read.get());
    copy->SetBaseItem(0, QStringLiteral("changed"));
    EXPECT_EQ(read->GetBaseItem(0), QStringLiteral("K")) << "the copy shares the items";
    EXPECT_TRUE(copy->IsCurrent(NewTransaction().get()));

    // This inserts a different row, and both headers still go out of date. The check covers the
    // Submissions table as a whole, not the single row that was read.
    SavedHeader({QStringLiteral("other")});
    EXPECT_FALSE(read->IsCurrent(NewTransaction().get()));
    EXPECT_FALSE(copy->IsCurrent(NewTransaction().get()));
}

// The suite name differs from the fixture's on purpose: gtest rejects a suite that mixes TEST and
// TEST_F.
TEST(OldSubmissionHeader, BaseItemsAndPhases)
{
    const PureRef<TOldSubmissionHeader> header = PureNew<TOldSubmissionHeader>();
    EXPECT_THROW(header->Save(nullptr), EPureError) << "saved without a subject";
    EXPECT_EQ(header->GetBaseItem(0), QString());
    header->SetBaseItem(0, QStringLiteral("a"));
    header->SetBaseItem(1, QStringLiteral("b"));
    // Setting an index past the end fills the gap, so items 2 to 4 read as empty, as does item 6
    // beyond the last.
    header->SetBaseItem(5, QStringLiteral("x"));
    QStringList items;
    for (int i = 0; i <= 6; ++i)
        items << header->GetBaseItem(i);
    EXPECT_EQ(items, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(), QString(), QString(),
                                  QStringLiteral("x"), QString()}));

    EXPECT_EQ(TOldSubmissionHeader::SplitBaseData(QStringLiteral("a||"))->GetCount(), 3);
    EXPECT_EQ(TOldSubmissionHeader::SplitBaseData(QString())->GetCount(), 0);
    // Covers the separator and 0x1B alone, next to each other, and at the end of the list. The
    // pipe closing the last item must not be read as a separator, which would add an empty sixth
    // item.
    const PureRef<TPureStringList> tricky = TPureStringList::CreateFromArray(
        {QStringLiteral("|"), QString(QChar(0x1B)), QStringLiteral("a|") + QChar(0x1B) + QStringLiteral("|b"),
         QString(), QStringLiteral("end|")});
    const QString joined = TOldSubmissionHeader::JoinBaseData(tricky.get());
    EXPECT_TRUE(TOldSubmissionHeader::SplitBaseData(joined)->Equals(tricky.get())) << joined.toStdString();

    // Phase names are read without regard to case.
    EXPECT_EQ(StrToSubmissionPhase(QStringLiteral("finished")), TSubmissionPhase::Finished);
    EXPECT_EQ(StrToSubmissionPhase(QStringLiteral("ReadyToSend")), TSubmissionPhase::ReadyToSend);
    EXPECT_EQ(SubmissionPhaseName(TSubmissionPhase::Erasing), QStringLiteral("Erasing"));
    try {
        StrToSubmissionPhase(QStringLiteral("Sent"));
        FAIL() << "an unknown phase was taken";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unknow string identifier \"Sent\" for TSubmissionPhase."));
    }
}

TEST(DocumentError, IsShownToTheUserUnderItsOwnName)
{
    try {
        // The error is caught by reference to its base type, so the class name checked below must
        // come from the thrown object and not from the handler's type. The friendly text stays
        // empty when only a message is given.
        throw EDocumentError::CreateFmt(QStringLiteral("Unknown kind identifier \"%s\"."), {QStringLiteral("DPHX")});
    } catch (const EDisplaingException& e) {
        EXPECT_EQ(e.ClassName(), QStringLiteral("EDocumentError"));
        EXPECT_EQ(e.Message(), QStringLiteral("Unknown kind identifier \"DPHX\"."));
        EXPECT_EQ(e.FriendlyText(), QString());
    }
}

} // namespace
