/*
 * Checks that a subject survives the trip to the Subjects table and back, and that its value rules
 * hold without a database. The tests on the fixture save through a transaction, look at the raw
 * columns with SQL, and recreate subjects from their rows to compare both sides. Several of them
 * change a row behind a live object, so that a column written without need shows up. Saving marks
 * what has been written, and a rollback or a dropped transaction takes those marks back. The
 * SubjectValues tests work on objects in memory alone.
 */
#include "tests/store/ModelFixture.h"

namespace {

using SubjectTest = ModelTest;

// Fills a new TSubject straight from its row, so the caller compares against what the table holds
// and not against an object already in memory. The row must exist: the check on Eof records a
// failure but does not stop the read that follows it.
PureRef<YImmutableSubject> ReadSubject(YDbaseTransaction* transaction, int id)
{
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QString());
    command->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT #Fields FROM Subjects WHERE Id=:Id"));
    // The column list comes from TSubject itself, which keeps the SELECT in step with what
    // ReadFields takes from the row. It goes into the statement text, while the Id is passed as a
    // parameter.
    command->GetLiteral(QStringLiteral("Fields"))->SetRaw(TSubject::GetFieldList());
    command->ParamByName(QStringLiteral("Id"))->SetAsInteger(id);
    command->Execute();
    EXPECT_FALSE(command->Eof());
    const PureRef<TSubject> subject = PureNew<TSubject>();
    subject->ReadFields(command.get());
    return subject;
}

TEST_F(SubjectTest, DataBoxLoginIsStoredScrambledAndReadBackEqual)
{
    const PureRef<YSubject> subject = PureNew<TSubject>();
    subject->SetName(QStringLiteral("Alfa s.r.o."));
    // The user name carries an accented letter, a bar and angle brackets, and the password a
    // quote, so the stored text has to keep characters that other columns use as separators or
    // would have to escape.
    subject->SetIsdsLogin(TIsdsLogin::Create(QStringLiteral("uživatel|<1>"), QStringLiteral("Heslo\"123")).get());
    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    subject->Save(transaction.get());
    transaction->Commit();

    const QString column = Rows(QStringLiteral("SELECT IsdsLogin FROM Subjects"))[0][0];
    EXPECT_FALSE(column.isEmpty());
    EXPECT_FALSE(column.contains(QStringLiteral("Heslo")));
    EXPECT_FALSE(column.contains(QStringLiteral("živatel")));
    // Encoding the same login twice must give the same text. An encoding with a random part would
    // still read back correctly but would fail here.
    EXPECT_EQ(column, EncodeIsdsLogin(subject->GetIsdsLogin().get()));

    // The transaction object is used again after its commit. This read starts a new database
    // transaction, which the commit at the end of the test closes.
    const PureRef<YImmutableSubject> read = ReadSubject(transaction.get(), subject->GetId());
    EXPECT_TRUE(read->GetIsdsLogin()->Equals(subject->GetIsdsLogin().get()));
    EXPECT_EQ(read->GetIsdsLogin()->GetPassword(), QStringLiteral("Heslo\"123"));
    EXPECT_TRUE(read->Equals(subject.get()));
    transaction->Commit();
}

TEST(SubjectValues, LoginScrambleEdgeCases)
{
    // A login with neither user name nor password encodes to empty text, not to a scrambled form
    // of nothing. With only one part filled in, as below, there must be text.
    EXPECT_EQ(EncodeIsdsLogin(TIsdsLogin::Create(QString(), QString()).get()), QString());
    const PureRef<YIsdsLogin> userOnly = TIsdsLogin::Create(QStringLiteral("abc"), QString());
    const QString text = EncodeIsdsLogin(userOnly.get());
    EXPECT_FALSE(text.isEmpty());
    EXPECT_TRUE(DecodeIsdsLogin(text)->Equals(userOnly.get()));
    // Logins compare with regard to case: "abc" and "ABC" are different user names here, although
    // the list filter further down treats them as equal.
    EXPECT_FALSE(DecodeIsdsLogin(text)->Equals(TIsdsLogin::Create(QStringLiteral("ABC"), QString()).get()));
    // A user name pasted with a byte-order mark in front keeps it.
    const PureRef<YIsdsLogin> marked = TIsdsLogin::Create(QStringLiteral("\uFEFFabc"), QStringLiteral("x"));
    EXPECT_EQ(DecodeIsdsLogin(EncodeIsdsLogin(marked.get()))->GetUserName(), QStringLiteral("\uFEFFabc"));

    // Changes the last byte under the base64 layer and encodes again. The result is still
    // well-formed base64 of the same length, so the decoder can only notice the damage from the
    // bytes themselves.
    QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    bytes[bytes.size() - 1] = static_cast<char>(bytes.back() ^ 0x5A);
    const QString badChecksum = QString::fromLatin1(bytes.toBase64());
    TDbaseLogRecorder log(TPureLogLevel::Warning);
    // Three kinds of damage: a changed byte, characters that do not belong in base64, and a text
    // too short to hold one byte. None may throw; each gives an empty login and one warning, hence
    // the three lines counted below.
    for (const QString& damaged : {badChecksum, QStringLiteral("!!not=base64=="), QStringLiteral("A")}) {
        const PureRef<YIsdsLogin> login = DecodeIsdsLogin(damaged);
        EXPECT_EQ(login->GetUserName(), QString()) << damaged.toStdString();
        EXPECT_EQ(login->GetPassword(), QString()) << damaged.toStdString();
    }
    EXPECT_EQ(log.Lines().size(), 3);
    // A warning may say that a login is damaged but must not repeat the user name it was made
    // from.
    EXPECT_FALSE(log.Lines().join(u'\n').contains(QStringLiteral("abc")));
}

TEST_F(SubjectTest, CorruptedLoginColumnReadsAsEmptyLoginAndIsRepairedBySaving)
{
    const PureRef<YSubject> subject = SavedSubject(QStringLiteral("Beta a.s."));
    // Written with plain SQL, so the subject in memory knows nothing of it. The test therefore has
    // to read the row again to meet the damaged column.
    Execute({PureFormat(QStringLiteral("UPDATE Subjects SET IsdsLogin='Zm9vYmFy' WHERE Id=%d"), subject->GetId())});

    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    const PureRef<YSubject> read = ReadSubject(transaction.get(), subject->GetId())->CopyMutable();
    EXPECT_EQ(read->GetName(), QStringLiteral("Beta a.s."));
    EXPECT_TRUE(read->GetIsdsLogin()->Equals(TIsdsLogin::Create(QString(), QString()).get()));

    // Reading alone does not repair the column. Only setting a login marks it as changed, and the
    // save then replaces the damaged text.
    read->SetIsdsLogin(TIsdsLogin::Create(QStringLiteral("user"), QStringLiteral("pwd")).get());
    read->Save(transaction.get());
    transaction->Commit();
    EXPECT_EQ(ReadSubject(transaction.get(), subject->GetId())->GetIsdsLogin()->GetPassword(), QStringLiteral("pwd"));
}

TEST_F(SubjectTest, SendChannelsLiveInTheSetupTree)
{
    // Setup holds bar-separated positions: the two channels take the third and fourth. Isds with
    // Direct gives "||ISDS|Direct". Undecided is an empty position, and empty positions at the end
    // are dropped, so Isds alone gives "||ISDS" and two undecided channels give an empty column.
    const struct {
        TSendChannel Channel1;
        TSendChannel Channel2;
        QString Setup;
    } cases[] = {
        {TSendChannel::Undecided, TSendChannel::Undecided, QString()},
        {TSendChannel::Isds, TSendChannel::Undecided, QStringLiteral("||ISDS")},
        {TSendChannel::Isds, TSendChannel::Direct, QStringLiteral("||ISDS|Direct")},
        {TSendChannel::Undecided, TSendChannel::Direct, QStringLiteral("|||Direct")},
    };
    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    for (const auto& item : cases) {
        const PureRef<YSubject> subject = PureNew<TSubject>();
        // The expected column text doubles as the name. In the first case that name is empty,
        // which CheckName would turn down, so the test relies on Save not applying that check.
        subject->SetName(item.Setup);
        subject->SetSendChannel1(item.Channel1);
        subject->SetSendChannel2(item.Channel2);
        subject->Save(transaction.get());
        // The query needs the open transaction because the rows are committed only after the loop.
        const QList<QStringList> rows = QueryRows(
            transaction.get(), PureFormat(QStringLiteral("SELECT Setup FROM Subjects WHERE Id=%d"), subject->GetId()));
        EXPECT_EQ(rows[0][0], item.Setup);
        const PureRef<YImmutableSubject> read = ReadSubject(transaction.get(), subject->GetId());
        EXPECT_EQ(read->GetSendChannel1(), item.Channel1) << item.Setup.toStdString();
        EXPECT_EQ(read->GetSendChannel2(), item.Channel2) << item.Setup.toStdString();
    }
    transaction->Commit();

    try {
        // Channel names are matched with regard to case, and an unknown one is an exception here.
        // When a row is read, the same error becomes a warning, as the next test shows.
        StrToSendChannel(QStringLiteral("isds"));
        FAIL() << "a name in the wrong case was taken";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Can not convert \"isds\" to TSendChannel."));
    }
}

TEST_F(SubjectTest, UnknownSendChannelSpoilsOnlyItsOwnSetting)
{
    const PureRef<YSubject> odd = SavedSubject(QStringLiteral("Gama"));
    const PureRef<YSubject> plain = SavedSubject(QStringLiteral("Delta"));
    // "Fax" sits in the position of the first channel and "Direct" in that of the second, so the
    // test can tell whether a bad position also costs its neighbour.
    Execute({PureFormat(QStringLiteral("UPDATE Subjects SET Setup='||Fax|Direct' WHERE Id=%d"), odd->GetId()),
             PureFormat(QStringLiteral("UPDATE Subjects SET Setup='||ISDS' WHERE Id=%d"), plain->GetId())});

    TDbaseLogRecorder log(TPureLogLevel::Warning);
    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    const PureRef<YImmutableSubjectList> subjects = Subjects->GetSubjects(transaction.get());
    ASSERT_EQ(subjects->GetCount(), 2);
    const PureRef<YImmutableSubject> readOdd = subjects->FindById(odd->GetId());
    EXPECT_EQ(readOdd->GetSendChannel1(), TSendChannel::Undecided);
    EXPECT_EQ(readOdd->GetSendChannel2(), TSendChannel::Direct);
    EXPECT_EQ(subjects->FindById(plain->GetId())->GetSendChannel1(), TSendChannel::Isds);
    // One line for two subjects: the bad position is reported once, and the row with "||ISDS" adds
    // nothing.
    ASSERT_EQ(log.Lines().size(), 1);
    EXPECT_TRUE(log.Lines()[0].startsWith(QStringLiteral("Warning")));
    EXPECT_TRUE(log.Lines()[0].contains(QStringLiteral("Can not convert \"Fax\" to TSendChannel.")));

    // Renaming leaves the unknown setting in the column.
    const PureRef<YSubject> renamed = readOdd->CopyMutable();
    // The copy holds Undecided where the row says Fax. If the save wrote Setup along with the
    // name, it would replace "||Fax|Direct" by "|||Direct" and lose the unknown value for good.
    renamed->SetName(QStringLiteral("Gama 2"));
    renamed->Save(transaction.get());
    transaction->Commit();
    EXPECT_EQ(Rows(PureFormat(QStringLiteral("SELECT Name, Setup FROM Subjects WHERE Id=%d"), odd->GetId())),
              (QList<QStringList>{{QStringLiteral("Gama 2"), QStringLiteral("||Fax|Direct")}}));
}

TEST_F(SubjectTest, SaveWritesOnlyChangedColumns)
{
    const PureRef<YSubject> subject = SavedSubject(QStringLiteral("Epsilon"));
    const QString idText = QString::number(subject->GetId());
    // All three columns now differ from the object in memory. A save that wrote more than the
    // changed column would put back the old name or empty the other two.
    Execute({QStringLiteral("UPDATE Subjects SET Name='Outside', IsdsLogin='X', Setup='||Direct' WHERE Id=") + idText});

    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    // Setting the value already held marks nothing as changed, so Save has nothing to send. The
    // database transaction starts with the first statement, which is why InTransaction tells
    // whether one was issued.
    subject->SetName(QStringLiteral("Epsilon"));
    subject->Save(transaction.get());
    EXPECT_FALSE(transaction->InTransaction()) << "an unchanged subject issued a statement";
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM Subjects WHERE Id=") + idText)[0][0], QStringLiteral("Outside"));

    subject->SetName(QStringLiteral("Zeta"));
    // GetChanged is a set of bits, one for each group of columns to write. After the save and its
    // commit it is back to zero.
    EXPECT_EQ(subject->AsObject<TSubject>()->GetChanged(), TSubject::chName);
    subject->Save(transaction.get());
    transaction->Commit();
    EXPECT_EQ(subject->AsObject<TSubject>()->GetChanged(), 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name, IsdsLogin, Setup FROM Subjects WHERE Id=") + idText),
              (QList<QStringList>{{QStringLiteral("Zeta"), QStringLiteral("X"), QStringLiteral("||Direct")}}));
}

TEST_F(SubjectTest, ASaveThatIsNotCommittedIsWrittenAgainByTheNextSave)
{
    const PureRef<YSubject> subject = PureNew<TSubject>();
    subject->SetName(QStringLiteral("Eta"));
    PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    subject->Save(transaction.get());
    EXPECT_NE(subject->GetId(), NullInteger);
    // The rollback also takes back the Id that Save had assigned. If the object kept it, the next
    // save would update a row that does not exist.
    transaction->Rollback();
    EXPECT_EQ(subject->GetId(), NullInteger);

    transaction = NewTransaction();
    subject->Save(transaction.get());
    transaction->Commit();
    // Built only after the second save, since the Id from the rolled-back one no longer counts.
    const QString sql = QStringLiteral("SELECT Name FROM Subjects WHERE Id=") + QString::number(subject->GetId());
    EXPECT_EQ(Rows(sql), (QList<QStringList>{{QStringLiteral("Eta")}}));

    // A dropped transaction loses the changed column as well.
    subject->SetName(QStringLiteral("Theta"));
    {
        // Leaving the block destroys the transaction without a commit, which must act like a
        // rollback: the change mark for the name returns. Without it the next save would skip the
        // column and the row would keep "Eta".
        const PureRef<YDbaseTransactionControl> dropped = NewTransaction();
        subject->Save(dropped.get());
    }
    EXPECT_EQ(subject->AsObject<TSubject>()->GetChanged(), TSubject::chName);
    transaction = NewTransaction();
    subject->Save(transaction.get());
    transaction->Commit();
    EXPECT_EQ(Rows(sql), (QList<QStringList>{{QStringLiteral("Theta")}}));
}

TEST_F(SubjectTest, DeleteFromDbaseTakesTheSubmissionsAndTheirFiles)
{
    const PureRef<YSubject> kept = SavedSubject(QStringLiteral("Kept"));
    const PureRef<YSubject> gone = SavedSubject(QStringLiteral("Gone"));
    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    // Both subjects get the same kind of submission with one file. A delete that reaches too far
    // empties the tables, and one that stops short leaves rows of the deleted subject; either
    // shows in the exact counts below.
    for (const PureRef<YSubject>& subject : {kept, gone}) {
        const PureRef<TTestSubmission> submission = PureNew<TTestSubmission>();
        submission->SetSubject(subject.get());
        submission->GetFiles()->Insert(
            PureNew<TTestDocument>(QStringLiteral("a.pdf"), DataOfByteArray(QByteArrayLiteral("%PDF"))).get(), nullptr);
        submission->Save(transaction.get());
    }
    TSubject::DeleteFromDbase(gone.get(), transaction.get());
    transaction->Commit();
    const QString keptId = QString::number(kept->GetId());
    EXPECT_EQ(Rows(QStringLiteral("SELECT Id FROM Subjects")), (QList<QStringList>{{keptId}}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT SubjectId FROM Submissions")), (QList<QStringList>{{keptId}}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM Files"))[0][0], QStringLiteral("1"));
}

TEST(SubjectValues, CheckNameSameAsAndCopies)
{
    EXPECT_EQ(TSubject::CheckName(QString()),
              QStringLiteral("Název firmy není vyplněn.<br><note>Před pokračováním zadejte název firmy.</note>"));
    // CheckName returns the message to show, or empty text for an acceptable name. Fifty
    // characters are the longest name accepted, and 51 bring the message about the length.
    EXPECT_EQ(TSubject::CheckName(QString(50, u'x')), QString());
    EXPECT_EQ(TSubject::CheckName(QString(51, u'x')),
              QStringLiteral("Název firmy je příliš dlouhý.|<note>Použíjte název který má maximálně 50 písmen.</note>"));

    const PureRef<YSubject> a = PureNew<TSubject>();
    a->SetName(QStringLiteral("Firma"));
    a->SetIsdsLogin(TIsdsLogin::Create(QStringLiteral("u"), QStringLiteral("p")).get());
    a->SetSendChannel2(TSendChannel::Isds);
    const PureRef<YSubject> copy = a->CopyMutable();
    EXPECT_TRUE(copy->Equals(a.get()));
    // A copy takes over the change marks as well as the values. A copy of an unsaved subject
    // without them would have nothing to write when saved.
    EXPECT_EQ(copy->AsObject<TSubject>()->GetChanged(), TSubject::chName | TSubject::chIsdsLogin | TSubject::chSetup);
    EXPECT_EQ(copy->GetIsdsLogin(), a->GetIsdsLogin());
    copy->SetName(QStringLiteral("FIRMA"));
    EXPECT_FALSE(copy->Equals(a.get()));
    // Neither subject has an Id, so SameAs falls back on the values, and these differ since the
    // copy became "FIRMA".
    EXPECT_FALSE(copy->SameAs(a.get(), true)) << "unsaved subjects are the same only by their values";
    EXPECT_FALSE(a->SameAs(nullptr, true));
    // The number is NullInteger, the smallest 32-bit integer, which stands for the Id of an
    // unsaved subject.
    EXPECT_EQ(PureFormat(QStringLiteral("%o"), a), QStringLiteral("<TSubject Id=-2147483648 Name=\"Firma\">"));
}

TEST(SubjectValues, ListFindsByIdFiltersAndSortsByName)
{
    const auto subject = [](const QString& name, const QString& user) {
        const PureRef<TSubject> s = PureNew<TSubject>();
        s->SetName(name);
        s->SetIsdsLogin(TIsdsLogin::Create(user, QString()).get());
        return s;
    };
    const PureRef<TSubjectList> list = PureNew<TSubjectList>();
    list->Add(subject(QStringLiteral("Čáp"), QStringLiteral("box1")).get());
    list->Add(subject(QStringLiteral("cihla"), QStringLiteral("BOX1")).get());
    list->Add(subject(QStringLiteral("Alfa"), QStringLiteral("box2")).get());
    // The names were added in exactly the reverse of the expected order. An order that ignored the
    // accent would put "Čáp" before "cihla", because a comes before i; here Č counts as a letter
    // after c.
    list->SortByFunction(CompareSubjectNames);
    QStringList names;
    for (int i = 0; i < list->GetCount(); ++i)
        names << list->GetItem(i)->GetName();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Alfa"), QStringLiteral("cihla"), QStringLiteral("Čáp")}));

    // The filter ignores case, so "Box1" finds both "box1" and "BOX1". It keeps the order of the
    // sorted list, which puts "cihla" first, and returns a list that can still be changed.
    const PureRef<YSubjectList> filtered = list->FilterByIsdsUserName(QStringLiteral("Box1"));
    ASSERT_EQ(filtered->GetCount(), 2);
    EXPECT_EQ(filtered->GetItem(0)->GetName(), QStringLiteral("cihla"));
    EXPECT_FALSE(filtered->IsFrozen());
    // The three items all carry NullInteger as their Id, yet searching for it must find none of
    // them.
    EXPECT_EQ(list->FindById(NullInteger), nullptr) << "unsaved subjects have no Id";
}

TEST_F(SubjectTest, FindByIdSeesItemsAddedAfterTheFirstSearch)
{
    const PureRef<YSubject> first = SavedSubject(QStringLiteral("First"));
    const PureRef<YSubject> second = SavedSubject(QStringLiteral("Second"));
    const PureRef<TSubjectList> list = PureNew<TSubjectList>();
    list->Add(first.get());
    EXPECT_EQ(list->FindById(first->GetId()), first);
    // Searches alternate with changes to the list, so an answer kept from an earlier search would
    // be caught: a miss must turn into a hit after Add, and a hit into a miss after Remove.
    EXPECT_EQ(list->FindById(second->GetId()), nullptr);
    list->Add(second.get());
    EXPECT_EQ(list->FindById(second->GetId()), second);
    list->Remove(first.get());
    EXPECT_EQ(list->FindById(first->GetId()), nullptr);
    const PureRef<YImmutableSubjectList> frozen = list->ToImmutable();
    EXPECT_TRUE(frozen->IsFrozen());
    // ToImmutable freezes the list it is called on, so adding through the old reference now
    // throws.
    EXPECT_THROW(list->Add(first.get()), EPureError);
}

} // namespace
