/*
 * Follows the files of a submission through loading, ordering, saving and deleting. The fixture
 * keeps one submission in memory; tests change its file list, save it, and compare with the rows
 * of the Files table or with a list loaded afresh. Order in the list decides the stored SortOrder,
 * and a removed file loses its row only at the next save. The last test needs no database and
 * checks the list operations alone.
 */
#include "tests/store/ModelFixture.h"

#include <QFile>

namespace {

class SubmissionFilesTest : public ModelTest
{
protected:
    // The base fixture must be set up before a subject can be saved. The submission itself is not
    // stored yet: the first save in a test writes its header together with its files.
    void SetUp() override
    {
        ModelTest::SetUp();
        const PureRef<YSubject> subject = SavedSubject(QStringLiteral("Firma"));
        FSubmission = PureNew<TTestSubmission>();
        FSubmission->SetSubject(subject.get());
    }

    // The content is the name in bytes, so a test can tell from the content alone which file a row
    // belongs to.
    static PureRef<YGeneralDocument> Document(const QString& name)
    {
        return PureNew<TTestDocument>(name, DataOfByteArray(name.toUtf8()));
    }

    // The submission's files as stored: "Metadata:SortOrder" in SortOrder.
    QStringList StoredFiles()
    {
        QStringList files;
        // Takes the whole table without a condition, which works because a test here stores one
        // submission only. The Id settles the order of equal SortOrder values.
        for (const QStringList& row : Rows(QStringLiteral("SELECT Metadata, SortOrder FROM Files ORDER BY SortOrder, Id")))
            files << row.join(u':');
        return files;
    }

    void Save()
    {
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        FSubmission->Save(transaction.get());
        transaction->Commit();
    }

    // The submission's files read afresh.
    PureRef<YSubmissionFiles> Load()
    {
        // A new collection, not the one in FSubmission, so nothing held in memory can stand in for
        // what is stored.
        const PureRef<YSubmissionFiles> files = PureNew<TSubmissionFiles>();
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        files->Load(FSubmission->GetId(), transaction.get());
        transaction->Commit();
        return files;
    }

    PureRef<TTestSubmission> FSubmission;
};

TEST_F(SubmissionFilesTest, RowsThatCannotBeRecreatedAreLeftOutAndNeverDeleted)
{
    FSubmission->GetFiles()->Insert(Document(QStringLiteral("kept.pdf")).get(), nullptr);
    Save();
    // A class of a newer program, and a known class that is no file.
    KnownClasses()->Register(PureClassOf<TStringTreeNodeList>());
    Execute({PureFormat(QStringLiteral("INSERT INTO Files (Id, SubmissionId, Category, ClassName, SortOrder, Metadata, "
                                       "Data) VALUES (Gen_Id(Relations, 1), %d, '', '%s', 7, 'x', '')"),
                        FSubmission->GetId(), QStringLiteral("TNewerDocument")),
             PureFormat(QStringLiteral("INSERT INTO Files (Id, SubmissionId, Category, ClassName, SortOrder, Metadata, "
                                       "Data) VALUES (Gen_Id(Relations, 1), %d, '', '%s', 8, 'y', '')"),
                        FSubmission->GetId(), QStringLiteral("TStringTreeNodeList"))});

    TDbaseLogRecorder log(TPureLogLevel::Warning);
    const PureRef<YSubmissionFiles> files = Load();
    ASSERT_EQ(files->GetFiles()->GetCount(), 1);
    const QStringList warnings = log.Lines();
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("no class \"TNewerDocument\" is known"))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[1].contains(QStringLiteral("\"TStringTreeNodeList\" is left out"))) << warnings[1].toStdString();

    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    // The list goes from kept to new, kept. The first save stores both, then kept at index 1 is
    // removed and the second save deletes its row. The two rows left out on loading were never in
    // the list, so neither save may delete or renumber them.
    files->Insert(Document(QStringLiteral("new.pdf")).get(), files->GetFiles()->GetFirstItem().get());
    files->Save(FSubmission->GetId(), transaction.get());
    files->Remove(files->GetFiles()->GetItem(1).get());
    files->Save(FSubmission->GetId(), transaction.get());
    transaction->Commit();
    EXPECT_EQ(StoredFiles(), (QStringList{QStringLiteral("new.pdf:0"), QStringLiteral("x:7"), QStringLiteral("y:8")}));
}

TEST_F(SubmissionFilesTest, StoredOrderFollowsTheList)
{
    const PureRef<YGeneralDocument> a = Document(QStringLiteral("a"));
    const PureRef<YGeneralDocument> b = Document(QStringLiteral("b"));
    const PureRef<YGeneralDocument> c = Document(QStringLiteral("c"));
    // The numbers 0, 5, 7 already rise in list order, so the first save leaves them alone, gaps
    // included.
    a->SetSortOrder(0);
    b->SetSortOrder(5);
    c->SetSortOrder(7);
    for (const PureRef<YGeneralDocument>& file : {a, b, c})
        FSubmission->GetFiles()->Insert(file.get(), nullptr);
    Save();
    EXPECT_EQ(StoredFiles(), (QStringList{QStringLiteral("a:0"), QStringLiteral("b:5"), QStringLiteral("c:7")}));

    const PureRef<YSubmissionFiles> files = FSubmission->GetFiles();
    // With c in front the numbers read 7, 0, 5 and no longer rise. The save numbers the files anew
    // from 0: c 0, a 1, b 2.
    files->Remove(c.get());
    files->Insert(c.get(), a.get());
    Save();
    EXPECT_EQ(StoredFiles(), (QStringList{QStringLiteral("c:0"), QStringLiteral("a:1"), QStringLiteral("b:2")}));

    // Files added together all start at 0; their order is still the list's.
    const PureRef<YGeneralDocument> d = Document(QStringLiteral("d"));
    const PureRef<YGeneralDocument> e = Document(QStringLiteral("e"));
    // Before the save d, e and c all have 0, followed by a with 1 and b with 2. Equal numbers
    // would not fix an order for the next load, so the save has to number all five from 0 to 4.
    files->Insert(e.get(), c.get());
    files->Insert(d.get(), e.get());
    Save();
    EXPECT_EQ(StoredFiles(), (QStringList{QStringLiteral("d:0"), QStringLiteral("e:1"), QStringLiteral("c:2"),
                                          QStringLiteral("a:3"), QStringLiteral("b:4")}));
    QStringList loaded;
    const PureRef<YImmutableSubmissionFileList> list = Load()->GetFiles();
    for (int i = 0; i < list->GetCount(); ++i)
        loaded << list->GetItem(i)->As<YGeneralDocument>()->GetName();
    EXPECT_EQ(loaded, (QStringList{QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("c"), QStringLiteral("a"),
                                   QStringLiteral("b")}));
}

TEST_F(SubmissionFilesTest, SavingAgainDeletesWhatWasRemovedSinceTheLastSave)
{
    const PureRef<YGeneralDocument> a = Document(QStringLiteral("a"));
    const PureRef<YGeneralDocument> b = Document(QStringLiteral("b"));
    FSubmission->GetFiles()->Insert(a.get(), nullptr);
    FSubmission->GetFiles()->Insert(b.get(), nullptr);
    Save();
    // Removing touches only the list; the row of b is still there until the following save deletes
    // it.
    FSubmission->GetFiles()->Remove(b.get());
    Save();
    EXPECT_EQ(StoredFiles(), (QStringList{QStringLiteral("a:0")}));

    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    // The file is saved directly, without the list around it. It is stored and unchanged, so no
    // statement is sent and no database transaction starts.
    a->Save(FSubmission->GetId(), transaction.get());
    EXPECT_FALSE(transaction->InTransaction()) << "an unchanged file issued a statement";
    EXPECT_TRUE(a->IsStored());
}

TEST_F(SubmissionFilesTest, ASaveThatIsNotCommittedIsDoneWhollyByTheNextSave)
{
    const PureRef<YGeneralDocument> a = Document(QStringLiteral("a"));
    const PureRef<YGeneralDocument> b = Document(QStringLiteral("b"));
    FSubmission->GetFiles()->Insert(a.get(), nullptr);
    FSubmission->GetFiles()->Insert(b.get(), nullptr);
    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    FSubmission->Save(transaction.get());
    EXPECT_TRUE(a->IsStored());
    // The rollback makes the files count as not stored again. Otherwise the next save would take
    // their rows for existing and leave them out.
    transaction->Rollback();
    EXPECT_FALSE(a->IsStored());
    EXPECT_FALSE(b->IsStored());

    Save();
    EXPECT_EQ(StoredFiles(), (QStringList{QStringLiteral("a:0"), QStringLiteral("b:1")}));
    // The submission loses its Id in the rollback as well, so the files must be written under the
    // Id it has after the second save.
    EXPECT_EQ(Rows(QStringLiteral("SELECT DISTINCT SubmissionId FROM Files")),
              (QList<QStringList>{{QString::number(FSubmission->GetId())}}));
    const PureRef<YImmutableSubmissionFileList> loaded = Load()->GetFiles();
    ASSERT_EQ(loaded->GetCount(), 2);
    EXPECT_EQ(BytesOfData(loaded->GetItem(1)->As<YGeneralDocument>()->GetDocumentData().get()), QByteArrayLiteral("b"));

    // A removed file whose delete was dropped with its transaction is
    // deleted by the next save; a reordered one keeps its new place.
    FSubmission->GetFiles()->Remove(b.get());
    FSubmission->GetFiles()->Remove(a.get());
    const PureRef<YGeneralDocument> c = Document(QStringLiteral("c"));
    // A null second argument appends, so the list is now c, a. Both have 0 as their number, and a
    // has to move to 1. It was removed and put back, so its row must be updated and not deleted
    // like that of b.
    FSubmission->GetFiles()->Insert(c.get(), nullptr);
    FSubmission->GetFiles()->Insert(a.get(), nullptr);
    {
        const PureRef<YDbaseTransactionControl> dropped = NewTransaction();
        FSubmission->Save(dropped.get());
    }
    // The dropped save left the table as it was. The objects must not believe otherwise, or the
    // save below would skip the delete of b and the new number of a.
    EXPECT_EQ(StoredFiles(), (QStringList{QStringLiteral("a:0"), QStringLiteral("b:1")}));
    Save();
    EXPECT_EQ(StoredFiles(), (QStringList{QStringLiteral("c:0"), QStringLiteral("a:1")}));
}

TEST_F(SubmissionFilesTest, ContentIsReadWhenFirstNeeded)
{
    TestFolder folder;
    const QString source = folder.File(QStringLiteral("scan.pdf"));
    {
        // The inner block closes the file, which puts the bytes on disk before the document is
        // made from the path.
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArrayLiteral("%PDF-1.4 bytes"));
    }
    const PureRef<TTestDocument> document = PureNew<TTestDocument>(source);
    EXPECT_EQ(document->GetName(), QStringLiteral("scan.pdf"));
    EXPECT_EQ(PureFormat(QStringLiteral("%o"), document), QStringLiteral("<TTestDocument: Name=\"scan.pdf\">"));
    FSubmission->GetFiles()->Insert(document.get(), nullptr);
    Save();

    const PureRef<YSubmissionFiles> files = Load();
    EXPECT_TRUE(PureFormat(QStringLiteral("%o"), files).startsWith(QStringLiteral("<TSubmissionFiles: CurrentFiles=")));
    const PureRef<YGeneralDocument> stored = files->GetFiles()->GetFirstItem()->As<YGeneralDocument>();
    EXPECT_EQ(stored->AsObject<TSubmissionFile>()->GetData(), nullptr) << "the content was read with the row";
    const QString copy = folder.File(QStringLiteral("copy.pdf"));
    // No content is held at this point, so saving to a file has to fetch the column on its own.
    stored->SaveToFile(copy);
    QFile written(copy);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArrayLiteral("%PDF-1.4 bytes"));

    // Until the file object is saved, every request reads the column again.
    Execute({QStringLiteral("UPDATE Files SET Data='changed'")});
    // The content was already read once for the copy. Seeing the new value shows that this earlier
    // read was not kept.
    EXPECT_EQ(BytesOfData(stored->GetDocumentData().get()), QByteArrayLiteral("changed"));
}

TEST(SubmissionFiles, ListOperationsWithoutTheDatabase)
{
    const PureRef<YSubmissionFiles> files = PureNew<TSubmissionFiles>();
    EXPECT_EQ(files->GetFiles()->GetFirstItem(), nullptr);
    const PureRef<TTestDocument> a = PureNew<TTestDocument>(QStringLiteral("a"), nullptr);
    const PureRef<TTestDocument> b = PureNew<TTestDocument>(QStringLiteral("b"), nullptr);
    files->Insert(a.get(), nullptr);
    // Inserting before a file that is not in the list throws and leaves the list as it was, as the
    // count of 1 in the snapshot below confirms.
    EXPECT_THROW(files->Insert(a.get(), b.get()), Exception) << "inserted before a file not in the list";
    // GetFiles gives a frozen snapshot. The later insert does not appear in it, so code that
    // changes the files has to ask for the list again.
    const PureRef<YImmutableSubmissionFileList> snapshot = files->GetFiles();
    files->Insert(b.get(), a.get());
    EXPECT_TRUE(snapshot->IsFrozen());
    EXPECT_EQ(snapshot->GetCount(), 1);
    EXPECT_EQ(files->GetFiles()->GetFirstItem(), PureRef<YSubmissionFile>(b.get()));

    a->SetCategory(QStringLiteral("Documents"));
    // The qualified call skips any override in TTestDocument and gets the text of the base class.
    // It still shows the name of the actual class.
    EXPECT_EQ(PureFormat(QStringLiteral("%s"), a->TSubmissionFile::ToString()),
              PureFormat(QStringLiteral("<TTestDocument:%p Category=Documents>"), static_cast<const void*>(a.get())));
    a->SetSortOrder(3);
    // With 3 against 0 the comparison gives exactly 1, and -1 the other way round; equal numbers
    // give 0.
    EXPECT_EQ(CompareFileSortOrder(a.get(), b.get()), 1);
    EXPECT_EQ(CompareFileSortOrder(b.get(), a.get()), -1);
    EXPECT_EQ(CompareFileSortOrder(b.get(), b.get()), 0);
}

} // namespace
