/*
 * Follows submissions from creation through saving, recreation from their rows, opening and
 * closing. Rows are turned back into objects by the class name they store, and files join a
 * recreated submission only when it is opened. Tests write through one object, change rows with
 * plain SQL where needed, and check both the columns and a second object read from them. The rest
 * covers which setters count as changes, what sending locks, and how a new submission finds its
 * subject.
 */
#include "tests/store/ModelFixture.h"

#include <vector>

namespace {

class SubmissionTest : public ModelTest
{
protected:
    // The subject has to be stored first, since submissions refer to it by Id. It is also the only
    // one in the table at the start of a test, which the last test depends on.
    void SetUp() override
    {
        ModelTest::SetUp();
        FSubject = SavedSubject(QStringLiteral("Firma"));
    }

    // Every submission, recreated from its row in Id order.
    static std::vector<PureRef<YSubmission>> ReadSubmissions(YDbaseTransaction* transaction)
    {
        const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QString());
        // The columns come from TSubmissionHeader, so the statement matches what is read from the
        // row. CreateFromRow works on the current row and must run before Next moves on.
        command->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT #Fields FROM Submissions ORDER BY Id"));
        command->GetLiteral(QStringLiteral("Fields"))->SetRaw(TSubmissionHeader::GetFieldList());
        command->Execute();
        std::vector<PureRef<YSubmission>> submissions;
        for (; !command->Eof(); command->Next())
            submissions.push_back(TSubmission::CreateFromRow(command.get(), transaction));
        return submissions;
    }

    PureRef<TTestSubmission> SavedSubmission()
    {
        const PureRef<TTestSubmission> submission = PureNew<TTestSubmission>();
        submission->SetSubject(FSubject.get());
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        submission->Save(transaction.get());
        transaction->Commit();
        return submission;
    }

    static PureRef<YGeneralDocument> Document(const QString& name)
    {
        // The content differs from the name, so a name stored in the wrong column would not pass
        // for content.
        return PureNew<TTestDocument>(name, DataOfByteArray(name.toUtf8() + QByteArrayLiteral(" content")));
    }

    static QStringList Names(YImmutableSubmissionFileList* files)
    {
        QStringList names;
        for (int i = 0; i < files->GetCount(); ++i)
            names << files->GetItem(i)->As<YGeneralDocument>()->GetName();
        return names;
    }

    PureRef<YSubject> FSubject;
};

struct TChangeCounter
{
    // Counts calls and ignores which object sent them, so a test that needs the count of one
    // submission uses a counter of its own.
    void Changed(YPureObject*) { ++Count; }
    int Count = 0;
};

TEST_F(SubmissionTest, RecreatedThroughTheRegistryWithItsFilesReorderedAndOneRemoved)
{
    const PureRef<TTestSubmission> submission = PureNew<TTestSubmission>();
    submission->SetSubject(FSubject.get());
    submission->SetAnnotation(QStringLiteral("Žádost"));
    const PureRef<YGeneralDocument> a = Document(QStringLiteral("a.pdf"));
    // The bar separates parts of the stored metadata, so this name must be quoted there, while
    // "a.pdf" is stored as it is. The rows compared below show both forms.
    const PureRef<YGeneralDocument> b = Document(QStringLiteral("b|<x>.pdf"));
    a->SetCategory(QStringLiteral("Documents"));
    b->SetCategory(QStringLiteral("Documents"));
    submission->GetFiles()->Insert(a.get(), nullptr);
    submission->GetFiles()->Insert(b.get(), nullptr);
    PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    submission->Save(transaction.get());
    transaction->Commit();

    const QString id = QString::number(submission->GetId());
    const QString filesSql =
        QStringLiteral("SELECT Id, SubmissionId, Category, ClassName, SortOrder, Metadata FROM Files ORDER BY SortOrder");
    const QString aId = QString::number(a->GetId());
    const QString bId = QString::number(b->GetId());
    EXPECT_EQ(Rows(filesSql),
              (QList<QStringList>{{aId, id, QStringLiteral("Documents"), QStringLiteral("TTestDocument"),
                                   QStringLiteral("0"), QStringLiteral("a.pdf")},
                                  {bId, id, QStringLiteral("Documents"), QStringLiteral("TTestDocument"),
                                   QStringLiteral("1"), QStringLiteral("\"b|<x>.pdf\"")}}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT ClassName FROM Submissions WHERE Id=") + id)[0][0],
              QStringLiteral("TTestSubmission"));

    transaction = NewTransaction();
    const std::vector<PureRef<YSubmission>> read = ReadSubmissions(transaction.get());
    ASSERT_EQ(read.size(), 1u);
    // The row names TTestSubmission, so the object made from it must be of that class and not just
    // some submission.
    TTestSubmission* recreated = read[0]->AsObject<TTestSubmission>();
    EXPECT_EQ(recreated->GetAnnotation(), QStringLiteral("Žádost"));
    EXPECT_EQ(recreated->GetFiles(), nullptr) << "files are loaded by opening";
    recreated->Open(transaction.get());
    transaction->Commit();
    const PureRef<YSubmissionFiles> files = recreated->GetFiles();
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(Names(files->GetFilesOfCategory(QStringLiteral("Documents")).get()),
              (QStringList{QStringLiteral("a.pdf"), QStringLiteral("b|<x>.pdf")}));
    // Categories are matched with regard to case, and an unknown one gives an empty list, not
    // null.
    EXPECT_EQ(files->GetFilesOfCategory(QStringLiteral("documents"))->GetCount(), 0);

    const PureRef<YSubmissionFile> readA = files->GetFiles()->GetItem(0);
    const PureRef<YSubmissionFile> readB = files->GetFiles()->GetItem(1);
    const PureRef<YGeneralDocument> c = Document(QStringLiteral("c.pdf"));
    // Starting from a, b: inserting c before a gives c, a, b; taking b out and putting it before c
    // gives b, c, a; removing a leaves b, c.
    files->Insert(c.get(), readA.get());
    files->Remove(readB.get());
    files->Insert(readB.get(), c.get());
    files->Remove(readA.get());
    EXPECT_EQ(Names(files->GetFiles().get()), (QStringList{QStringLiteral("b|<x>.pdf"), QStringLiteral("c.pdf")}));

    transaction = NewTransaction();
    // Saving has to come before closing, because closing drops the files and with them the changes
    // to the list.
    recreated->Save(transaction.get());
    recreated->Close();
    transaction->Commit();
    // The file b keeps its Id although it was removed and put back, so its row was updated in
    // place. The row of a is gone, and c has an empty category because none was set.
    EXPECT_EQ(Rows(filesSql),
              (QList<QStringList>{{bId, id, QStringLiteral("Documents"), QStringLiteral("TTestDocument"),
                                   QStringLiteral("0"), QStringLiteral("\"b|<x>.pdf\"")},
                                  {QString::number(c->GetId()), id, QString(), QStringLiteral("TTestDocument"),
                                   QStringLiteral("1"), QStringLiteral("c.pdf")}}));
    // The content of b was not loaded when its row was updated. It must still be there, so an
    // update of the order may not write an empty Data column.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Data FROM Files ORDER BY SortOrder")),
              (QList<QStringList>{{QStringLiteral("b|<x>.pdf content")}, {QStringLiteral("c.pdf content")}}));
    // The file object outlives the closing of its submission and can still fetch its content.
    EXPECT_EQ(BytesOfData(readB->As<YGeneralDocument>()->GetDocumentData().get()),
              QByteArrayLiteral("b|<x>.pdf content"));
}

TEST_F(SubmissionTest, NewSubmissionStoresItsDefaultsAndChannel)
{
    const PureRef<TTestSubmission> submission = SavedSubmission();
    const QString id = QString::number(submission->GetId());
    const QString sql = QStringLiteral("SELECT SubjectId, Storage, Flow, Tag, Annotation, ClassName, GeneralState, "
                                       "Channel, SpecificData, Description, BaseData FROM Submissions WHERE Id=");
    // Rows shows a null column as "<null>", so Channel and BaseData are null in a new submission
    // while the unset texts are stored as empty strings.
    EXPECT_EQ(Rows(sql + id),
              (QList<QStringList>{{QString::number(FSubject->GetId()), QStringLiteral("1"), QStringLiteral("1"),
                                   QStringLiteral("1"), QString(), QStringLiteral("TTestSubmission"),
                                   QStringLiteral("Unsubmitted"), QStringLiteral("<null>"), QString(), QString(),
                                   QStringLiteral("<null>")}}));

    submission->SetChannel(TSubmissionChannel::FromId(QStringLiteral("EPO")).get());
    PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    submission->Save(transaction.get());
    transaction->Commit();
    EXPECT_EQ(Rows(QStringLiteral("SELECT Channel FROM Submissions WHERE Id=") + id)[0][0], QStringLiteral("EPO"));

    transaction = NewTransaction();
    PureRef<YSubmission> read = ReadSubmissions(transaction.get())[0];
    EXPECT_EQ(read->GetChannel(), SubmissionChannels()->GetItem(1));
    EXPECT_TRUE(read->GetSubject()->SameAs(FSubject.get(), true));
    EXPECT_EQ(read->GetStorage(), TSubmissionStorage::WorkInProgress);
    EXPECT_EQ(read->GetFlow(), TSubmissionFlow::Outgoing);
    EXPECT_EQ(read->GetMasterTime(), submission->GetMasterTime());
    // Recreating from the row makes the one call; opening would add another.
    EXPECT_EQ(read->AsObject<TTestSubmission>()->AfterLoadCalls, 1);
    transaction->Commit();

    // An identifier that matches no channel reads as no channel. The submission itself is still
    // made.
    Execute({QStringLiteral("UPDATE Submissions SET Channel='FAX' WHERE Id=") + id});
    transaction = NewTransaction();
    EXPECT_EQ(ReadSubmissions(transaction.get())[0]->GetChannel(), nullptr);
    transaction->Commit();
}

TEST_F(SubmissionTest, StoredHeaderWritesOnlyWhatChanged)
{
    const PureRef<TTestSubmission> submission = SavedSubmission();
    const QString id = QString::number(submission->GetId());
    // Both columns now differ from the object, so writing either without a change would show as a
    // lost "outside".
    Execute({QStringLiteral("UPDATE Submissions SET Annotation='outside', Description='outside' WHERE Id=") + id});

    PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    submission->Save(transaction.get());
    EXPECT_FALSE(transaction->InTransaction()) << "an unchanged submission issued a statement";

    // The text is changed in the tree itself and not through a setter of the header, so the save
    // has to find the change in the tree.
    submission->GetHeader()->GetSpecificData()->GetNode(1)->SetText(QStringLiteral("a|b"));
    submission->Save(transaction.get());
    transaction->Commit();
    const QString sql = QStringLiteral("SELECT Annotation, Description, SpecificData FROM Submissions WHERE Id=");
    // Node 0 is empty and node 1 holds "a|b". That gives an empty first part, a bar, and the
    // second part in quotes because it contains a bar itself.
    EXPECT_EQ(Rows(sql + id),
              (QList<QStringList>{{QStringLiteral("outside"), QStringLiteral("outside"), QStringLiteral("|\"a|b\"")}}));

    transaction = NewTransaction();
    submission->Save(transaction.get());
    // After writing, the header must take the written text as its new point of comparison. If it
    // kept the old one, each further save would send the same data again.
    EXPECT_FALSE(transaction->InTransaction()) << "the written specific data counted as changed again";

    const PureRef<YSubmission> read = ReadSubmissions(transaction.get())[0];
    EXPECT_EQ(read->AsObject<TSubmission>()->GetHeader()->GetSpecificData()->GetNode(1)->GetText(),
              QStringLiteral("a|b"));
    read->SetDescription(QStringLiteral("note"));
    read->Save(transaction.get());
    transaction->Commit();
    EXPECT_EQ(Rows(sql + id),
              (QList<QStringList>{{QStringLiteral("outside"), QStringLiteral("note"), QStringLiteral("|\"a|b\"")}}));
}

TEST_F(SubmissionTest, AHeaderSavedInARolledBackTransactionIsWrittenAgainByTheNextSave)
{
    const PureRef<TSubmissionHeader> header = PureNew<TSubmissionHeader>();
    header->SetSubject(FSubject.get());
    // The header is saved here without a submission around it, so storage and flow are set by
    // hand.
    header->SetStorage(TSubmissionStorage::WorkInProgress);
    header->SetFlow(TSubmissionFlow::Outgoing);
    header->SetAnnotation(QStringLiteral("first"));
    PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    header->Save(transaction.get());
    EXPECT_TRUE(header->IsStored());
    // The header counts as stored right after its save, before any commit, and the rollback
    // withdraws that. The next save then inserts the row again.
    transaction->Rollback();
    EXPECT_FALSE(header->IsStored());

    transaction = NewTransaction();
    header->Save(transaction.get());
    transaction->Commit();
    const QString sql = QStringLiteral("SELECT Annotation, Description, SpecificData FROM Submissions WHERE Id=") +
                        QString::number(header->GetId());
    EXPECT_EQ(Rows(sql), (QList<QStringList>{{QStringLiteral("first"), QString(), QString()}}));

    // A dropped transaction loses the changed columns as well.
    header->SetDescription(QStringLiteral("note"));
    // One change goes through a setter and one through the tree. Both must count as unwritten
    // after the dropped save, or the next one would store only part of them.
    header->GetSpecificData()->GetNode(0)->SetText(QStringLiteral("x"));
    {
        const PureRef<YDbaseTransactionControl> dropped = NewTransaction();
        header->Save(dropped.get());
    }
    transaction = NewTransaction();
    header->Save(transaction.get());
    transaction->Commit();
    EXPECT_EQ(Rows(sql), (QList<QStringList>{{QStringLiteral("first"), QStringLiteral("note"), QStringLiteral("x")}}));
}

TEST_F(SubmissionTest, UnknownGeneralStateSpoilsOnlyItsOwnRow)
{
    const PureRef<TTestSubmission> odd = SavedSubmission();
    const PureRef<TTestSubmission> plain = SavedSubmission();
    Execute({PureFormat(QStringLiteral("UPDATE Submissions SET GeneralState='Pending' WHERE Id=%d"), odd->GetId()),
             PureFormat(QStringLiteral("UPDATE Submissions SET GeneralState='Success' WHERE Id=%d"), plain->GetId())});

    TDbaseLogRecorder log(TPureLogLevel::Warning);
    PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    // The order by Id puts the submission saved first at index 0, so read[0] is the one with the
    // unknown state.
    const std::vector<PureRef<YSubmission>> read = ReadSubmissions(transaction.get());
    ASSERT_EQ(read.size(), 2u);
    const auto state = [](const PureRef<YSubmission>& submission) {
        return submission->AsObject<TSubmission>()->GetHeader()->GetGeneralState();
    };
    // An unknown state reads as Unsubmitted and costs one warning. The other row is read normally.
    EXPECT_EQ(state(read[0]), TSubmissionGeneralState::Unsubmitted);
    EXPECT_EQ(state(read[1]), TSubmissionGeneralState::Success);
    ASSERT_EQ(log.Lines().size(), 1);
    EXPECT_TRUE(log.Lines()[0].contains(QStringLiteral("Can not convert \"Pending\" to TSubmissionGeneralState.")));

    // Another change leaves the unknown state in the row.
    read[0]->SetDescription(QStringLiteral("note"));
    read[0]->Save(transaction.get());
    transaction->Commit();
    EXPECT_EQ(Rows(PureFormat(QStringLiteral("SELECT GeneralState FROM Submissions WHERE Id=%d"), odd->GetId()))[0][0],
              QStringLiteral("Pending"));

    // State names are matched with regard to case, so the lower-case form of "Success" is refused.
    EXPECT_THROW(StrToGeneralState(QStringLiteral("success")), EConvertError);
    EXPECT_EQ(GeneralStateName(TSubmissionGeneralState::Uncompleted), QStringLiteral("Uncompleted"));
}

TEST_F(SubmissionTest, UnknownClassInTheRowIsRefusedByName)
{
    const PureRef<TTestSubmission> submission = SavedSubmission();
    Execute({PureFormat(QStringLiteral("UPDATE Submissions SET ClassName='TNewerSubmission' WHERE Id=%d"),
                        submission->GetId())});
    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    try {
        // An unknown channel or state can be replaced by a default, but without its class no
        // object can be made, so reading stops with an exception. The message gives the Id and the
        // class name to find the row by.
        ReadSubmissions(transaction.get());
        FAIL() << "a submission of an unknown class was made";
    } catch (const EDbaseError& e) {
        EXPECT_EQ(e.Message(), PureFormat(QStringLiteral("Submission %d names the unknown submission class "
                                                         "\"TNewerSubmission\"."),
                                          submission->GetId()));
    }
}

TEST_F(SubmissionTest, OpeningsNestAndTheLastCloseDropsTheFiles)
{
    const PureRef<TTestSubmission> saved = SavedSubmission();
    PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    const PureRef<YSubmission> read = ReadSubmissions(transaction.get())[0];
    TTestSubmission* submission = read->AsObject<TTestSubmission>();
    TChangeCounter changes;
    read->GetChangeEmitter()->Subscribe(TPureNotifyMethod(&changes, &TChangeCounter::Changed));

    read->Open(transaction.get());
    read->Open(transaction.get());
    EXPECT_TRUE(read->IsOpen());
    // The second Open only raises the nesting: one change is emitted, and the load hook has run
    // twice, once on recreation and once for the first opening.
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(submission->AfterLoadCalls, 2);
    read->Close();
    // Two openings need two closings. The first Close leaves the files in place, the second drops
    // them, and a third has no opening to match and throws.
    EXPECT_NE(submission->GetFiles(), nullptr);
    read->Close();
    EXPECT_FALSE(read->IsOpen());
    EXPECT_EQ(submission->GetFiles(), nullptr);
    EXPECT_THROW(read->Close(), EPureError);
    transaction->Commit();

    const PureRef<TTestSubmission> unsaved = PureNew<TTestSubmission>();
    const PureRef<YSubmissionFiles> files = unsaved->GetFiles();
    unsaved->Open(transaction.get());
    unsaved->Close();
    // An unsaved submission has no rows to load its files from again. Opening therefore issues no
    // statement, and the last Close must keep the files, which exist only in memory.
    EXPECT_EQ(unsaved->GetFiles(), files);
    EXPECT_FALSE(transaction->InTransaction());
    EXPECT_EQ(unsaved->AfterLoadCalls, 0);
}

TEST_F(SubmissionTest, SettersEmitOnlyRealChangesAndFollowTheStatus)
{
    const PureRef<TTestSubmission> submission = PureNew<TTestSubmission>();
    TChangeCounter changes;
    submission->GetChangeEmitter()->Subscribe(TPureNotifyMethod(&changes, &TChangeCounter::Changed));
    submission->SetAnnotation(QStringLiteral("a"));
    submission->SetAnnotation(QStringLiteral("a"));
    submission->SetChannel(TSubmissionChannel::GetDefault().get());
    submission->SetChannel(TSubmissionChannel::GetDefault().get());
    submission->SetSubject(FSubject.get());
    submission->SetSubject(FSubject->CopyMutable().get());
    submission->SetStorage(TSubmissionStorage::WorkInProgress);
    submission->SetDescription(QStringLiteral("d"));
    // Eight calls give four changes: annotation, channel, subject and description. The repeated
    // annotation and channel count for nothing, a copy of the same subject is the same subject,
    // and WorkInProgress is already the storage of a new submission.
    EXPECT_EQ(changes.Count, 4);

    EXPECT_TRUE(submission->CanChangeSubject());
    EXPECT_TRUE(submission->CanChangeChannel());
    // Sending locks what belongs to the message sent: subject, annotation, channel and recipient.
    // The description and the storage stay open to change.
    submission->Send();
    EXPECT_FALSE(submission->CanChangeSubject());
    EXPECT_FALSE(submission->CanChangeAnnotation());
    EXPECT_FALSE(submission->CanChangeChannel());
    EXPECT_FALSE(submission->CanChangeRecipient());
    EXPECT_TRUE(submission->CanChangeDescription());
    EXPECT_TRUE(submission->CanChangeStorage());
    EXPECT_EQ(submission->GetSelectableChannels(), SubmissionChannels());
}

TEST_F(SubmissionTest, InitNewTakesTheOnlySubject)
{
    PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    const PureRef<TTestSubmission> first = PureNew<TTestSubmission>();
    first->InitNew(transaction.get());
    // With a single subject in the table there is nothing to choose, so the new submission takes
    // it.
    EXPECT_TRUE(first->GetSubject()->SameAs(FSubject.get(), true));
    transaction->Commit();

    SavedSubject(QStringLiteral("Druhá"));
    transaction = NewTransaction();
    const PureRef<TTestSubmission> second = PureNew<TTestSubmission>();
    second->InitNew(transaction.get());
    // With two subjects the choice is left open: the subject stays null, and both are offered for
    // selection.
    EXPECT_EQ(second->GetSubject(), nullptr);
    EXPECT_EQ(second->GetSelectableSubjects(transaction.get())->GetCount(), 2);
    transaction->Commit();
}

} // namespace
