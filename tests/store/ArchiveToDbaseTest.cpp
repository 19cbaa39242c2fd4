/*
 * Checks how a folder of XML filings becomes database rows: the first tests feed names to the key
 * helpers, subjects and subject list in memory, the rest run ArchiveToDbase or
 * StoreArchiveAttachments against a test database. A conversion test describes its filings with
 * chained TFiling calls, WriteArchive turns them into an index and content files, Convert runs and
 * commits, and only then do the reading helpers query the result. The correlation id ties the two
 * ends together, since it names the content file and comes back as the last item of BaseData.
 * Tests that need a hook on the transaction, or expect an exception, drive the transaction
 * themselves instead of calling Convert.
 */
#include "foundation/text/DateTimeText.h"
#include "foundation/text/NameKeys.h"
#include "store/archive/ArchiveToDbase.h"
#include "store/archive/TArchiveSubjectList.h"
#include "store/archive/TArchiveSubmission.h"
#include "store/FilingServices.h"
#include "tests/database/DbaseScriptFixture.h"
#include "tests/store/TestKinds.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace {


// The storage a filing gets depends on these exact texts in the index. A recently created unsent
// filing gives storage 1 under the first name but 2 under the second; an unanswered one gives 2
// under the second but 3 under the third.
const QString WorkFolder = QStringLiteral("Dokumenty k odeslání");
const QString ArchiveFolder = QStringLiteral("Archiv dokumentů");
const QString DeletedFolder = QStringLiteral("Odstraněné dokumenty");

// ---------------------------------------------------------------------------
// Name keys

TEST(NameKeysTest, CollapseRemoveAndSwap)
{
    // Tabs count as spaces, and a run at either end vanishes instead of shrinking to one space.
    // Case and diacritics stay as they are at this level.
    EXPECT_EQ(CollapseSpaces(QStringLiteral(" \tJan \t  Novák  ")), QStringLiteral("Jan Novák"));
    EXPECT_EQ(RemoveSpaces(QStringLiteral(" CZ 12 345 ")), QStringLiteral("CZ12345"));

    // An empty result means that the key must not be swapped. Both accepted keys have 9 characters
    // and contain a word of 3 letters, so 3 letters are enough for a word, while "jo novakova"
    // fails on its short word although it has 11 characters.
    const struct
    {
        const char* key;
        const char* swapped;
    } cases[] = {
        {"jan novak", "novak jan"},
        {"ivo kosar", "kosar ivo"},
        {"jan kos", ""},       // 7 characters in all
        {"jo novakova", ""},   // a word of 2 letters
        {"jan nov4k", ""},     // not letters only
        {"jan  novak", ""},    // two spaces
        {"jan novak ml", ""},  // three words
        {"novak", ""},
    };
    // EXPECT_EQ does not end the loop, so the key is streamed to show which case failed.
    for (const auto& c : cases)
        EXPECT_EQ(SwapTwoWords(QString::fromUtf8(c.key)), QString::fromUtf8(c.swapped)) << c.key;
}

TEST(ArchiveSubjectTest, NameKeysIgnoreCaseDiacriticsPunctuationLegalFormsAndTitles)
{
    // Punctuation separates words instead of vanishing: "Stavby-Brno" gives two words and "O'Neil
    // + Syn" three, with one space between them however many characters stood there. The legal
    // form goes whether or not it is written with inner spaces, and a name of nothing but white
    // space gives an empty key.
    const struct
    {
        const char* name;
        const char* key;
    } cases[] = {
        {"ČEZ, a.s.", "cez"},
        {"Ing. Jiří Dvořák", "jiri dvorak"},
        {"Stavby-Brno,  s. r. o.", "stavby brno"},
        {"O'Neil + Syn", "o neil syn"},
        {"  \t ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TArchiveSubject::NameKey(QString::fromUtf8(c.name)), QString::fromUtf8(c.key)) << c.name;
}

TEST(ArchiveSubjectTest, SubjectsShareANameThroughKeysAndTheTwoWordSwap)
{
    // "Jan Novák" meets "Novák Jan" only through the swapped key. "Jan Kos" and "Kos Jan" stay
    // apart because their keys have 7 characters, too few for SwapTwoWords, and the plain keys
    // differ.
    const struct
    {
        const char* a;
        const char* b;
        bool shared;
    } cases[] = {
        {"ČEZ, a.s.", "cez a. s.", true},   {"Ing. Jan Novák", "JAN NOVÁK", true},
        {"Jan Novák", "Novák Jan", true},   {"Jan Kos", "Kos Jan", false},
        {"Stavby-Brno", "Stavby Brno", true}, {"Alfa", "Beta", false},
    };
    for (const auto& c : cases) {
        // The subjects are made anew for each pair because names add up in a subject; a reused one
        // would also match on the names of earlier pairs.
        const PureRef<TArchiveSubject> a = PureNew<TArchiveSubject>(QStringLiteral("1"));
        const PureRef<TArchiveSubject> b = PureNew<TArchiveSubject>(QStringLiteral("2"));
        // The second argument ranks a name by age, which GetName uses to pick the newest. It is
        // the same on both sides here because only the keys are compared.
        a->AddName(QString::fromUtf8(c.a), 1);
        b->AddName(QString::fromUtf8(c.b), 1);
        EXPECT_EQ(a->SharesNameWith(b.get()), c.shared) << c.a << " / " << c.b;
    }
}

TEST(ArchiveSubjectTest, NameIsTheNewestOneShortened)
{
    const PureRef<TArchiveSubject> subject = PureNew<TArchiveSubject>(QStringLiteral("1"));
    EXPECT_EQ(subject->GetName(), QString());
    subject->AddName(QStringLiteral("Old Name"), 10);
    // The rank decides, not the order of the calls: 20 beats both the earlier 10 and the later 5.
    // The title in front and everything from the legal form on are cut, which leaves "Nové Jméno".
    subject->AddName(QStringLiteral("Ing. Nové Jméno s.r.o., stavební práce"), 20);
    subject->AddName(QStringLiteral("Older Name"), 5);
    EXPECT_EQ(subject->GetName(), QStringLiteral("Nové Jméno"));

    const PureRef<TArchiveSubject> other = PureNew<TArchiveSubject>(QStringLiteral("2"));
    // Rank 30 is above the 20 held so far, so after the merge this name is the one shown, cut from
    // 60 characters to 50. A merge therefore has to carry over the ranks with the names, and the
    // numbers as well.
    other->AddName(QString(60, u'x'), 30);
    subject->MergeFrom(other.get());
    EXPECT_EQ(subject->GetName(), QString(50, u'x'));
    EXPECT_TRUE(subject->HasIdNumber(QStringLiteral("1")));
    EXPECT_TRUE(subject->HasIdNumber(QStringLiteral("2")));
}

TEST(ArchiveSubjectListTest, MergeRepeatsPassesUntilNothingJoins)
{
    // The first subject meets "Beta" only through the third one, which comes
    // after "Beta" is passed over in the first pass.
    const PureRef<TArchiveSubjectList> list = PureNew<TArchiveSubjectList>();
    // The local reference ends with each call while the test goes on reading subjects from the
    // list, so the list must not depend on the caller's reference.
    const auto add = [&](const char* id, std::initializer_list<const char*> names) {
        const PureRef<TArchiveSubject> subject = PureNew<TArchiveSubject>(QString::fromUtf8(id));
        for (const char* name : names)
            subject->AddName(QString::fromUtf8(name), 1);
        list->Add(subject.get());
    };
    add("1", {"Alfa"});
    add("2", {"Gama"});
    add("3", {"Alfa", "Beta"});
    add("4", {"Beta"});
    // Subjects 1 and 4 have no name in common; 3 links them by holding both "Alfa" and "Beta". The
    // three become one subject and 2 stays alone, hence a count of two.
    list->Merge();
    ASSERT_EQ(list->GetCount(), 2);
    for (const char* id : {"1", "3", "4"})
        EXPECT_TRUE(list->GetSubject(0)->HasIdNumber(QString::fromUtf8(id))) << id;
    EXPECT_TRUE(list->GetSubject(1)->HasIdNumber(QStringLiteral("2")));
    // A number taken over in a merge still finds its subject, and the result is the very object
    // that stands first in the list.
    EXPECT_EQ(list->FindById(QStringLiteral("4")), list->GetSubject(0));
}

// ---------------------------------------------------------------------------
// The conversion against the real engine

// One filing of a fixture archive: an accepted tax form in the archive
// folder unless told otherwise. The content file holds the form ("DPHDP3")
// with the name, number and subtitle as attributes.
struct TFiling
{
    // The setters return a reference to the object itself, so they can be chained on a temporary.
    // The result must be copied, into the vector or a variable, before the full expression ends; a
    // reference kept to it would dangle.
    explicit TFiling(const char* correlationId) : CorrelationId(QString::fromUtf8(correlationId)) {}

    TFiling& InFolder(const QString& folder) { return Set(Folder, folder); }
    TFiling& WithStatus(const QString& status) { return Set(Status, status); }
    TFiling& WithResult(const QString& resultCode) { return Set(ResultCode, resultCode); }
    TFiling& WithName(const QString& name) { return Set(Name, name); }
    TFiling& WithId(const QString& id) { return Set(Id, id); }
    TFiling& SubmittedAt(const QString& time) { return Set(SubmitTime, time); }
    TFiling& InsertedAt(const QString& time) { return Set(InsertTime, time); }
    TFiling& WithSubtitle(const QString& subtitle) { return Set(Subtitle, subtitle); }
    TFiling& WithKind(const QString& kind) { return Set(Kind, kind); }
    TFiling& WithDetailsFileName(const QString& name) { return Set(DetailsFileName, name); }
    TFiling& WithContent(const QString& content) { return Set(Content, content); }
    // An empty child name gives the element without children.
    TFiling& WithRequest(const QString& child)
    {
        // The parameter is a QString, so a call with {} stores an empty string in the optional and
        // does not reset it. The three states are: no value, no element; empty value, an element
        // without children; a name, an element with that child.
        Request = child;
        return *this;
    }
    TFiling& WithResponse(const QString& child)
    {
        Response = child;
        return *this;
    }
    // Unsent: no result and no time of sending, created at time.
    TFiling& Unsent(const QString& time)
    {
        // The cleared fields matter because WriteArchive leaves out the attribute of an empty
        // value, so the index shows neither a result nor a time of sending. The folder is not
        // touched and has to be chosen with InFolder.
        Status = QStringLiteral("ReadyToSend");
        ResultCode.clear();
        SubmitTime.clear();
        InsertTime = time;
        return *this;
    }

    // It has to be unique within one archive and usable as a file name: two filings with the same
    // id would write the same content file and could not be told apart in the results.
    QString CorrelationId;
    QString Folder = ArchiveFolder;
    QString Status = QStringLiteral("Finished");
    // Together with the finished status this makes the filing accepted, which it must be to found
    // a subject: a rejected filing alone does not, even with a name and a number.
    QString ResultCode = QStringLiteral("OK");
    QString Name = QStringLiteral("Alfa s.r.o.");
    QString Id = QStringLiteral("111");
    // Filings share this moment unless told otherwise. A test in which the newest name or the
    // order of the rows matters has to set different times.
    QString SubmitTime = QStringLiteral("05.03.2010-10:00:00.000");
    QString InsertTime;
    QString Subtitle = QStringLiteral("Přiznání");
    std::optional<QString> Request;
    std::optional<QString> Response;
    QString Kind = QStringLiteral("DPH");
    // The content file is written only when no name is given.
    QString DetailsFileName;
    // Written as it stands instead of the generated form.
    QString Content;

private:
    // The field must be a member of this same object, as the returned reference is what the chain
    // goes on with. The optional parts do not fit the QString parameter and therefore have bodies
    // of their own.
    TFiling& Set(QString& field, const QString& value)
    {
        field = value;
        return *this;
    }
};

// Spoils one content file whenever the transaction announces a read filing,
// so that it parses while the archive is read but not when it is stored.
class TContentSpoiler : public TPureObject
{
    PURE_CLASS(TContentSpoiler, TPureObject)
public:
    explicit TContentSpoiler(QString fileName) : FFileName(std::move(fileName)) {}
    void FilingRead(YPureObject* sender)
    {
        // Only a notification without a sender is taken as the announcement of a read filing;
        // those with a sender leave the file alone.
        if (sender)
            return;
        // The file is a local, so it is flushed and closed on return, before the conversion can
        // open it again. The method runs once for each announcement and writes the same bytes each
        // time, so repeats change nothing.
        QFile file(FFileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The markup is cut off with both elements open, which no XML parser accepts.
        file.write("<Podani><Document>");
    }

private:
    QString FFileName;
};

// A database as the update script leaves it when it reaches the import of
// the old archive, and an archive folder inside a private folder.
class ArchiveToDbaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The script and the recorder are temporaries passed as raw pointers. They live until the
        // whole statement ends, so they are valid for the length of this call only.
        FDatabase.RunScript(ParseScript(UpdateScriptUpTo(QStringLiteral("5.00.092"))).get(), 0,
                            PureNew<TRecordingConversions>().get());
        // The archive gets a subfolder instead of the private folder itself, so that a test can
        // put a file outside the archive and still have it cleared away with the rest. If the
        // assertion fails, googletest does not run the test body.
        ASSERT_TRUE(QDir(FFolder.Path()).mkdir(QStringLiteral("Archive")));
    }

    PureRef<YDbaseTransactionControl> NewTransaction() { return FDatabase.Connection->NewTransaction(); }

    // The query goes through the connection and not through the converting transaction, so call it
    // only after that transaction is committed.
    QList<QStringList> Rows(const QString& sql)
    {
        return CommittedRows(FDatabase.Connection.get(), sql);
    }

    QString ArchivePath() const { return FFolder.File(QStringLiteral("Archive")); }
    // The name must agree with the DetailsFileName that WriteArchive puts in the index by default,
    // or the conversion would look for another file.
    QString ContentFile(const TFiling& filing) const
    {
        return QDir(ArchivePath()).filePath(filing.CorrelationId + QStringLiteral(".xml"));
    }

    // The parent is taken by value, yet the new element shows up in the tree, so a TXmlNode acts
    // as a handle. The returned node is the inserted one and serves as the parent of the next
    // level; the parent must belong to the same document.
    static TXmlNode AddElement(TXmlDocument& document, TXmlNode parent, const QString& name)
    {
        return parent.AppendChild(document.CreateElement(name));
    }

    static void WriteContent(const TFiling& filing, const QString& fileName)
    {
        // Content given by hand skips the whole generated form, so the name, number, subtitle and
        // parts of the filing have no effect on the file then.
        if (!filing.Content.isEmpty()) {
            QFile file(fileName);
            // A failed ASSERT leaves this method only, so WriteArchive would go on with the next
            // filing. It also requires the method to return void.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(filing.Content.toUtf8());
            return;
        }
        TXmlDocument content = TXmlDocument::Create();
        const TXmlNode root = AddElement(content, content.AsNode(), QStringLiteral("Podani"));
        TXmlNode form = AddElement(content, AddElement(content, root, QStringLiteral("Document")),
                                   QStringLiteral("DPHDP3"));
        // The order of these four calls shows in the saved markup, and the tests compare whole
        // strings such as period, name, id, subtitle. A new or moved attribute changes those
        // expectations.
        form.SetAttribute(QStringLiteral("period"), QStringLiteral("2025"));
        // The name and number stand only in the content file, so the conversion has to open it to
        // find the subject. Unlike in the index, an empty value is still written here, as an empty
        // attribute.
        form.SetAttribute(QStringLiteral("name"), filing.Name);
        form.SetAttribute(QStringLiteral("id"), filing.Id);
        form.SetAttribute(QStringLiteral("subtitle"), filing.Subtitle);
        // The parts become siblings of Document under the root. For Request, no value writes
        // nothing, an empty one writes an empty Request element, and "Body" writes a Body element
        // with the text "data of Body" inside it.
        const auto addPart = [&](const QString& name, const std::optional<QString>& child) {
            if (!child)
                return;
            const TXmlNode part = AddElement(content, root, name);
            if (!child->isEmpty())
                AddElement(content, part, *child).SetText(QStringLiteral("data of ") + *child);
        };
        addPart(QStringLiteral("Request"), filing.Request);
        addPart(QStringLiteral("Response"), filing.Response);
        content.Save(fileName);
    }

    // The index, each filing in a folder element of its own (none for an
    // empty folder name), and the content files.
    void WriteArchive(const std::vector<TFiling>& filings)
    {
        TXmlDocument index = TXmlDocument::Create();
        const TXmlNode root = AddElement(index, index.AsNode(), QStringLiteral("Archive"));
        for (const TFiling& filing : filings) {
            TXmlNode parent = root;
            // With an empty folder name the filing hangs directly on the root, which is how a test
            // places a filing outside all folders.
            if (!filing.Folder.isEmpty()) {
                parent = AddElement(index, root, QStringLiteral("Folder"));
                parent.SetAttribute(QStringLiteral("Name"), filing.Folder);
            }
            TXmlNode element = AddElement(index, parent, QStringLiteral("Submission"));
            // Leaving out empty values lets WithStatus({}) or SubmittedAt({}) stand for a missing
            // attribute instead of an empty one.
            const auto set = [&](const char* name, const QString& value) {
                if (!value.isEmpty())
                    element.SetAttribute(QString::fromLatin1(name), value);
            };
            set("DetailsFileName",
                filing.DetailsFileName.isEmpty() ? filing.CorrelationId + QStringLiteral(".xml")
                                                 : filing.DetailsFileName);
            set("Kind", filing.Kind);
            set("SubmitTimeStamp", filing.SubmitTime);
            set("InsertTime", filing.InsertTime);
            set("Status", filing.Status);
            set("ResultCode", filing.ResultCode);
            set("CorrelationId", filing.CorrelationId);
            if (filing.DetailsFileName.isEmpty())
                WriteContent(filing, ContentFile(filing));
        }
        index.Save(QDir(ArchivePath()).filePath(QStringLiteral("Archive.xml")));
    }

    // Runs the conversion in one transaction, committed when it succeeds.
    int Convert()
    {
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        // An exception from here passes over the Commit below. The return value is the number of
        // filings skipped, which a test compares with the number of bad ones it wrote.
        const int skipped = ArchiveToDbase(ArchivePath(), transaction.get());
        transaction->Commit();
        return skipped;
    }

    // The order by Id is the order in which subjects were stored, not the alphabet; a test that
    // does not care about it sorts the list itself.
    QStringList SubjectNames() { return Column(QStringLiteral("SELECT Name FROM Subjects ORDER BY Id")); }

    // "CorrelationId: subject name, storage" of every stored filing.
    QStringList Placements()
    {
        // The inner join drops a filing whose subject does not exist, so a broken link shows up as
        // a missing entry.
        QStringList placements;
        for (const QStringList& row :
             Rows(QStringLiteral("SELECT s.BaseData, j.Name, s.Storage FROM Submissions s "
                                 "JOIN Subjects j ON j.Id = s.SubjectId ORDER BY s.Id"))) {
            const QString correlationId = TOldSubmissionHeader::SplitBaseData(row[0])->LastString();
            placements << correlationId + QStringLiteral(": ") + row[1] + QStringLiteral(", ") + row[2];
        }
        // The sort goes by character codes and covers the whole text, including the colon. So
        // "good2: ..." stands before "good: ...", because "2" has a lower code than ":".
        placements.sort();
        return placements;
    }

    QStringList Column(const QString& sql)
    {
        QStringList values;
        for (const QStringList& row : Rows(sql))
            values << row[0];
        return values;
    }

    // "Name: markup of the content's root" of every attachment of the filing.
    QStringList Attachments(const QString& correlationId)
    {
        QStringList attachments;
        const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
        // The correlation id is packed inside BaseData, where a "|" within an item is specially
        // treated, so the rows are split and compared in code instead of being filtered in SQL.
        // The order by Id keeps the parts in the order they were stored.
        const PureRef<YDbaseCommand> command = transaction->NewCommand(
            QStringLiteral("SELECT a.Name, a.Content, s.BaseData FROM Attachments a "
                           "JOIN Submissions s ON s.Id = a.SubmissionId ORDER BY a.Id"));
        for (; !command->Eof(); command->Next()) {
            // The continue still moves to the next row because Next() stands in the loop header;
            // in a while loop it would have to be called here first.
            if (TOldSubmissionHeader::SplitBaseData(command->FieldByName(QStringLiteral("BaseData"))->GetAsString())
                    ->LastString() != correlationId)
                continue;
            // Trimming makes the comparison independent of white space or a line break around the
            // stored markup.
            attachments << command->FieldByName(QStringLiteral("Name"))->GetAsString() + QStringLiteral(": ") +
                               command->FieldByName(QStringLiteral("Content"))->GetAsString().trimmed();
        }
        transaction->Commit();
        return attachments;
    }

    // Googletest builds a new fixture object for each test, so the database and the folder start
    // fresh and no test sees the rows or files of another.
    TTestDatabase FDatabase;
    TestFolder FFolder;
    TTestFilingServices FServices;
};

TEST_F(ArchiveToDbaseTest, RowsHoldTheFilingItsSubjectAndItsParts)
{
    WriteArchive({TFiling("c1")
                      .WithName(QStringLiteral("Alfa, spol. s r.o."))
                      .WithId(QStringLiteral("CZ 111"))
                      .WithRequest(QStringLiteral("Body"))
                      .WithResponse(QStringLiteral("Reply")),
                  TFiling("c2")
                      .WithSubtitle(QStringLiteral("Přiznání | opravné"))
                      .SubmittedAt(QStringLiteral("06.03.2010-10:00:00.000"))
                      .WithRequest({})
                      .WithResponse({})});
    EXPECT_EQ(Convert(), 0);

    // The filings write the number as "CZ 111" and "111" and the legal form in two ways, yet they
    // must end up under a single subject with the shortened name.
    EXPECT_EQ(SubjectNames(), QStringList{QStringLiteral("Alfa")});
    const QList<QStringList> rows =
        Rows(QStringLiteral("SELECT s.Storage, s.Flow, s.Tag, s.Description, s.BaseData, j.Name "
                            "FROM Submissions s JOIN Subjects j ON j.Id = s.SubjectId ORDER BY s.Id"));
    ASSERT_EQ(rows.size(), 2);
    // The items of BaseData are kind, subtitle, office, status, "yes" and correlation id. The
    // office is not written anywhere in the fixture archive, so it has to come from the
    // conversion.
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), QString(),
                                    QStringLiteral("DPH|Přiznání|Finanční úřad|Finished|yes|c1"),
                                    QStringLiteral("Alfa")}));
    // A "|" inside an item must not shift the items after it.
    EXPECT_EQ(TOldSubmissionHeader::SplitBaseData(rows[1][4])->Join(QStringLiteral(" ; ")),
              QStringLiteral("DPH ; Přiznání | opravné ; Finanční úřad ; Finished ; yes ; c2"));

    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    // Only the first row is read. It is c1, sent a day before c2, and its time of sending must
    // arrive unchanged as MasterTime.
    EXPECT_EQ(transaction->NewCommand(QStringLiteral("SELECT MasterTime FROM Submissions ORDER BY Id"))
                  ->FieldByIndex(0)
                  ->GetAsDateTime(),
              EncodeDateTime(2010, 3, 5, 10, 0, 0));
    transaction->Commit();

    // Document is stored as the form inside it, without the Document element, while Request and
    // Response keep their own element as the root.
    EXPECT_EQ(Attachments(QStringLiteral("c1")),
              (QStringList{QStringLiteral("Document: <DPHDP3 period=\"2025\" name=\"Alfa, spol. s r.o.\" "
                                          "id=\"CZ 111\" subtitle=\"Přiznání\"/>"),
                           QStringLiteral("Request: <Request><Body>data of Body</Body></Request>"),
                           QStringLiteral("Response: <Response><Reply>data of Reply</Reply></Response>")}));
    // Request and Response without child elements are left out; the document
    // is always kept.
    EXPECT_EQ(Attachments(QStringLiteral("c2")),
              QStringList{QStringLiteral("Document: <DPHDP3 period=\"2025\" name=\"Alfa s.r.o.\" id=\"111\" "
                                         "subtitle=\"Přiznání | opravné\"/>")});
}

TEST_F(ArchiveToDbaseTest, WithoutAnySubjectEverythingGoesToFirmaOne)
{
    // No number, and a number whose only filing was rejected: no subject.
    WriteArchive({TFiling("unsent").InFolder(WorkFolder).Unsent(DateTimeToText(Now() - 1)).WithId({}),
                  TFiling("rejected").WithResult(QStringLiteral("ERROR")),
                  TFiling("accepted").WithId({}),
                  TFiling("nameless").WithName({})});
    EXPECT_EQ(Convert(), 0);
    EXPECT_EQ(SubjectNames(), QStringList{QStringLiteral("Firma 1")});
    // Without a number a filing keeps its storage; with one it lands in the bin.
    EXPECT_EQ(Placements(), (QStringList{QStringLiteral("accepted: Firma 1, 2"),
                                         QStringLiteral("nameless: Firma 1, 3"),
                                         QStringLiteral("rejected: Firma 1, 3"),
                                         QStringLiteral("unsent: Firma 1, 1")}));
}

TEST_F(ArchiveToDbaseTest, FilingWithoutNumberGoesToTheFirstSubjectByNameInTheBin)
{
    // In the locale's order "alfa" comes first; by character codes "Beta" would.
    WriteArchive({TFiling("beta").WithName(QStringLiteral("Beta")).WithId(QStringLiteral("2")),
                  TFiling("alfa").WithName(QStringLiteral("alfa")).WithId(QStringLiteral("1")),
                  TFiling("none").WithName(QStringLiteral("Gama")).WithId({})});
    EXPECT_EQ(Convert(), 0);
    // Beta is stored first, so the filing without a number is not simply given to the lowest Id:
    // it goes to "alfa", which has the higher one.
    EXPECT_EQ(SubjectNames(), (QStringList{QStringLiteral("Beta"), QStringLiteral("alfa")}));
    // The accepted filing without a number gets storage 3 here, while in the test above it kept 2.
    // The difference is that real subjects exist, so its place under one of them is only a guess.
    // Its own name "Gama" makes no subject.
    EXPECT_EQ(Placements(), (QStringList{QStringLiteral("alfa: alfa, 2"), QStringLiteral("beta: Beta, 2"),
                                         QStringLiteral("none: alfa, 3")}));
}

TEST_F(ArchiveToDbaseTest, NamesJoinFilingsOfOneSubjectWithDifferentNumbers)
{
    WriteArchive({
        TFiling("cez1").WithName(QStringLiteral("ČEZ, a.s.")).WithId(QStringLiteral("CZ 11")),
        TFiling("cez2")
            .WithName(QStringLiteral("Cez a. s."))
            .WithId(QStringLiteral("22"))
            .SubmittedAt(QStringLiteral("01.01.2012-08:00:00.000")),
        TFiling("novak1").WithName(QStringLiteral("Jan Novák")).WithId(QStringLiteral("31")),
        TFiling("novak2")
            .WithName(QStringLiteral("Novák Jan"))
            .WithId(QStringLiteral("32"))
            .SubmittedAt(QStringLiteral("01.01.2011-08:00:00.000")),
        TFiling("kos1").WithName(QStringLiteral("Jan Kos")).WithId(QStringLiteral("41")),
        TFiling("kos2").WithName(QStringLiteral("Kos Jan")).WithId(QStringLiteral("42")),
    });
    EXPECT_EQ(Convert(), 0);
    QStringList subjects = SubjectNames();
    subjects.sort();
    // Each joined pair shows the name of its later filing: "Cez" from 2012 and "Novák Jan" from
    // 2011, against the default of 2010. The two short names do not join and keep a subject each.
    EXPECT_EQ(subjects, (QStringList{QStringLiteral("Cez"), QStringLiteral("Jan Kos"), QStringLiteral("Kos Jan"),
                                     QStringLiteral("Novák Jan")}));
    EXPECT_EQ(Placements(), (QStringList{QStringLiteral("cez1: Cez, 2"), QStringLiteral("cez2: Cez, 2"),
                                         QStringLiteral("kos1: Jan Kos, 2"), QStringLiteral("kos2: Kos Jan, 2"),
                                         QStringLiteral("novak1: Novák Jan, 2"),
                                         QStringLiteral("novak2: Novák Jan, 2")}));
}

TEST_F(ArchiveToDbaseTest, StorageFollowsPhaseResultAndFolder)
{
    // The two filings that use these times in the work folder differ only in age, 28 against 30.
    // The first gets storage 1 and the second 2, so the limit lies between them.
    const QString recent = DateTimeToText(Now() - 28);
    const QString old = DateTimeToText(Now() - 30);
    // The deduced return type is TFiling without the reference, so the chained temporary is copied
    // before it is destroyed. An explicit reference as the return type would break this.
    const auto unsent = [](const char* id, const QString& folder, const QString& time) {
        return TFiling(id).InFolder(folder).Unsent(time);
    };
    const auto sent = [](const char* id, const QString& folder, const char* status, const char* result) {
        return TFiling(id).InFolder(folder).WithStatus(QString::fromLatin1(status)).WithResult(
            QString::fromLatin1(result));
    };
    // The result comes before the folder: a rejected filing gets 3 even in the archive folder, an
    // accepted one 2 even among the deleted, and "ok" counts as "OK". Only without an answer does
    // the folder decide, with 3 among the deleted and 2 in the archive.
    WriteArchive({sent("rejected", ArchiveFolder, "Finished", "ERROR"),
                  sent("acceptedDeleted", DeletedFolder, "Finished", "ok"),
                  sent("unansweredDeleted", DeletedFolder, "Processing", ""),
                  sent("acceptedOutside", QString(), "Processed", "OK"),
                  sent("processingArchive", ArchiveFolder, "Processing", ""),
                  unsent("unsent28", WorkFolder, recent),
                  unsent("unsent30", WorkFolder, old),
                  unsent("unsentArchive", ArchiveFolder, recent)});
    EXPECT_EQ(Convert(), 0);
    EXPECT_EQ(Placements(),
              (QStringList{QStringLiteral("acceptedDeleted: Alfa, 2"), QStringLiteral("acceptedOutside: Alfa, 2"),
                           QStringLiteral("processingArchive: Alfa, 2"), QStringLiteral("rejected: Alfa, 3"),
                           QStringLiteral("unansweredDeleted: Alfa, 3"), QStringLiteral("unsent28: Alfa, 1"),
                           QStringLiteral("unsent30: Alfa, 2"), QStringLiteral("unsentArchive: Alfa, 2")}));
}

TEST_F(ArchiveToDbaseTest, MasterTimeFallsBackToInsertTimeAndNeverPrecedes2005)
{
    // The text "none" as the time of sending counts as no time and falls back to the insert time,
    // whereas other text that is not a time makes a filing unreadable. With neither time, the
    // value is the lower limit, the same as for the filing from 2004.
    WriteArchive({TFiling("sent")
                      .SubmittedAt(QStringLiteral("07.04.2015-09:30:15.250"))
                      .InsertedAt(QStringLiteral("01.04.2015-08:00:00.000")),
                  TFiling("none")
                      .SubmittedAt(QStringLiteral("none"))
                      .InsertedAt(QStringLiteral("01.04.2014-08:00:00.000")),
                  TFiling("early").SubmittedAt(QStringLiteral("31.12.2004-23:59:59.999")),
                  TFiling("missing").SubmittedAt({})});
    EXPECT_EQ(Convert(), 0);
    QStringList times;
    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    const PureRef<YDbaseCommand> command =
        transaction->NewCommand(QStringLiteral("SELECT BaseData, MasterTime FROM Submissions ORDER BY Id"));
    // The times are compared as text down to milliseconds, so the .250 of the first filing also
    // proves that the fraction survives storing.
    for (; !command->Eof(); command->Next())
        times << TOldSubmissionHeader::SplitBaseData(command->FieldByIndex(0)->GetAsString())->LastString() +
                     QStringLiteral(" ") + DateTimeToText(command->FieldByIndex(1)->GetAsDateTime());
    transaction->Commit();
    // Stored oldest first.
    EXPECT_EQ(times, (QStringList{QStringLiteral("early 01.01.2005-00:00:00.000"),
                                  QStringLiteral("missing 01.01.2005-00:00:00.000"),
                                  QStringLiteral("none 01.04.2014-08:00:00.000"),
                                  QStringLiteral("sent 07.04.2015-09:30:15.250")}));
}

TEST_F(ArchiveToDbaseTest, UnreadableFilingsAreSkippedWithAWarningAndCounted)
{
    // A valid content file just outside the archive.
    const TFiling outside("outside");
    // Because this file would parse, the filings that point to it can fail only on their path,
    // once as a relative and once as an absolute one.
    WriteContent(outside, FFolder.File(QStringLiteral("outside.xml")));

    // The order matters: the warnings are compared one by one with the expected texts below, in
    // the order of the index. One good filing among the nine shows that the rest do not stop the
    // conversion.
    WriteArchive({
        TFiling("good"),
        TFiling("status").WithStatus(QStringLiteral("Sent")),
        TFiling("noStatus").WithStatus({}),
        TFiling("time").SubmittedAt(QStringLiteral("2010-03-05 10:00")),
        TFiling("up").WithDetailsFileName(QStringLiteral("../outside.xml")),
        TFiling("absolute").WithDetailsFileName(FFolder.File(QStringLiteral("outside.xml"))),
        TFiling("kind").WithKind(QStringLiteral("XYZ")),
        TFiling("noDocument").WithContent(QStringLiteral("<Podani><Request/></Podani>")),
        TFiling("notXml").WithContent(QStringLiteral("<Podani>")),
    });
    const TDbaseLogRecorder log;
    EXPECT_EQ(Convert(), 8);
    EXPECT_EQ(Placements(), QStringList{QStringLiteral("good: Alfa, 2")});

    // This is a pattern with %1 for the bare file name. arg() returns a new string and leaves the
    // pattern as it is, so it can be filled in again for each message.
    const QString content = QDir(ArchivePath()).filePath(QStringLiteral("%1.xml"));
    const QStringList expected = {
        QStringLiteral("Unknow string identifier \"Sent\" for TSubmissionPhase. (content file ") +
            content.arg(QStringLiteral("status")) + u')',
        QStringLiteral("Unknow string identifier \"\" for TSubmissionPhase. (content file ") +
            content.arg(QStringLiteral("noStatus")) + u')',
        QStringLiteral("(content file ") + content.arg(QStringLiteral("time")) + u')',
        QStringLiteral("Content file \"../outside.xml\" lies outside the archive folder."),
        QStringLiteral("Content file \"") + FFolder.File(QStringLiteral("outside.xml")) + QStringLiteral("\" lies"),
        QStringLiteral("Kind XYZ is not supported."),
        QStringLiteral("Document not exists."),
        QStringLiteral("Load content file ") + content.arg(QStringLiteral("notXml")) + QStringLiteral(" error: "),
    };
    const QStringList warnings = log.LinesStartingWith(QStringLiteral("Invalid submission: "));
    // The sizes are asserted, not just expected, because the loop below indexes both lists with
    // the same counter.
    ASSERT_EQ(warnings.size(), expected.size()) << log.Lines().join(u'\n').toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(warnings[i].contains(expected[i])) << warnings[i].toStdString();
    // The full lines carry the level and the class in front, while LinesStartingWith matches the
    // text after them. This loop makes sure that each such message was logged as a warning of
    // TArchiveSubmission.
    for (const QString& line : log.Lines())
        EXPECT_TRUE(!line.contains(QStringLiteral("Invalid submission: ")) ||
                    line.startsWith(QStringLiteral("Warning TArchiveSubmission: ")))
            << line.toStdString();
    EXPECT_EQ(log.LinesStartingWith(QStringLiteral("ArchiveToDbase skipped")),
              QStringList{QStringLiteral("ArchiveToDbase skipped 8 invalid submissions")});
}

TEST_F(ArchiveToDbaseTest, PartsThatCannotStandAloneSkipTheirFiling)
{
    // The content file parses, but an entity reference declared in its DTD
    // cannot be copied out of it into a document of its own.
    const auto withEntity = [](const char* declaration, const char* documentAttribute, const char* request) {
        // The three texts are passed in one arg() call, which fills all places in a single pass;
        // chained calls could replace a % sequence inside a text already inserted.
        return QStringLiteral("<!DOCTYPE Podani [%1]><Podani><Document><DPHDP3 period=\"2025\" name=\"Alfa s.r.o.\" "
                              "id=\"111\" %2/></Document><Request>%3</Request></Podani>")
            .arg(QString::fromUtf8(declaration), QString::fromUtf8(documentAttribute), QString::fromUtf8(request));
    };
    WriteArchive({
        TFiling("good"),
        TFiling("internal").WithContent(withEntity("<!ENTITY co \"ČEZ\">", "subtitle=\"&co;\"", "<Body/>")),
        TFiling("external").WithContent(
            withEntity("<!ENTITY ext SYSTEM \"outside.xml\">", "", "<Body>&ext;</Body>")),
        TFiling("good2").WithRequest(QStringLiteral("Body")),
    });
    const TDbaseLogRecorder log;
    EXPECT_EQ(Convert(), 2);
    EXPECT_EQ(Placements(), (QStringList{QStringLiteral("good2: Alfa, 2"), QStringLiteral("good: Alfa, 2")}));
    // The first good filing gives its document and the second a document and a request, which
    // makes 3. The "external" filing fails only at its request, so its document, which could be
    // copied, must not remain either.
    EXPECT_EQ(Column(QStringLiteral("SELECT COUNT(*) FROM Attachments")), QStringList{QStringLiteral("3")});

    const QStringList warnings = log.LinesStartingWith(QStringLiteral("Invalid submission: "));
    ASSERT_EQ(warnings.size(), 2) << log.Lines().join(u'\n').toStdString();
    const QString prefix = QStringLiteral("Invalid submission: Cannot copy %1 of content file ");
    EXPECT_TRUE(warnings[0].startsWith(prefix.arg(QStringLiteral("Document")) + ContentFile(TFiling("internal"))))
        << warnings[0].toStdString();
    EXPECT_TRUE(warnings[1].startsWith(prefix.arg(QStringLiteral("Request")) + ContentFile(TFiling("external"))))
        << warnings[1].toStdString();
}

TEST_F(ArchiveToDbaseTest, ContentSpoiledBeforeItIsStoredLeavesNoRowsOfTheFiling)
{
    const TFiling spoiled("spoiled");
    WriteArchive({spoiled, TFiling("good")});
    const PureRef<TContentSpoiler> spoiler = PureNew<TContentSpoiler>(ContentFile(spoiled));
    const TDbaseLogRecorder log;
    // The transaction is made by hand because the spoiler has to subscribe to its emitter before
    // the conversion starts, and Convert keeps its transaction to itself.
    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    transaction->GetChangeEmitter()->Subscribe(TPureNotifyMethod(spoiler.get(), &TContentSpoiler::FilingRead));
    // A filing that fails while being stored is counted as skipped just like one that could not be
    // read.
    EXPECT_EQ(ArchiveToDbase(ArchivePath(), transaction.get()), 1);
    // A newly built TPureNotifyMethod is passed, so the subscription has to be found by its object
    // and method, not by the identity of the first one.
    transaction->GetChangeEmitter()->Unsubscribe(TPureNotifyMethod(spoiler.get(), &TContentSpoiler::FilingRead));
    transaction->Commit();

    EXPECT_EQ(Placements(), QStringList{QStringLiteral("good: Alfa, 2")});
    EXPECT_EQ(Column(QStringLiteral("SELECT COUNT(*) FROM Attachments")), QStringList{QStringLiteral("1")});
    // The wording tells the stages apart: a file that is broken from the start is reported as
    // "Load content file", so "Cannot load content file" shows that this one was read well and
    // failed only on storing.
    EXPECT_EQ(log.LinesStartingWith(QStringLiteral("Invalid submission: Cannot load content file ") +
                                    ContentFile(spoiled))
                  .size(),
              1)
        << log.Lines().join(u'\n').toStdString();
}

TEST_F(ArchiveToDbaseTest, TextsTheDatabaseCannotHoldSkipTheFilingButNotTheSubject)
{
    // The good filing is a day newer than the other two, so its name becomes that of the subject
    // all three share by number 111. One of the others has a character that the column cannot
    // hold, the other a text of 2100 characters.
    WriteArchive({TFiling("good")
                      .WithName(QStringLiteral("Alfa \u4E2D\u6587 s.r.o."))
                      .SubmittedAt(QStringLiteral("06.03.2010-10:00:00.000")),
                  TFiling("sign").WithSubtitle(QStringLiteral("Přiznání \u01ED")),
                  TFiling("long").WithSubtitle(QString(2100, u'x'))});
    const TDbaseLogRecorder log;
    EXPECT_EQ(Convert(), 2);
    // The subject's name keeps "?" for the characters WIN1250 lacks.
    EXPECT_EQ(Placements(), QStringList{QStringLiteral("good: Alfa ??, 2")});
    // The stored document has the same two characters in its name attribute, so what is refused in
    // a description of the filing does not stop its attachment.
    EXPECT_EQ(Column(QStringLiteral("SELECT COUNT(*) FROM Attachments")), QStringList{QStringLiteral("1")});
    const QString refused =
        QStringLiteral("Invalid submission: The filing of Alfa s.r.o. of 05.03.2010-10:00:00.000 cannot be stored: ");
    EXPECT_EQ(log.LinesStartingWith(refused).size(), 2) << log.Lines().join(u'\n').toStdString();
}

TEST_F(ArchiveToDbaseTest, AnIndexThatDoesNotParseStopsTheConversion)
{
    const QString indexFile = QDir(ArchivePath()).filePath(QStringLiteral("Archive.xml"));
    QFile file(indexFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<Archive><Submission>");
    // The file object lives until the end of the test, so it must be closed here for the
    // conversion to see the text on disk.
    file.close();
    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    try {
        ArchiveToDbase(ArchivePath(), transaction.get());
        // Reached only when nothing was thrown; without it the test would pass silently. A broken
        // content file costs one filing, but a broken index must end the whole run with an
        // exception.
        ADD_FAILURE() << "no error";
    } catch (const EXmlParseError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot open main archive file \"") + indexFile +
                                           QStringLiteral("\" error: ")))
            << e.Message().toStdString();
    }
    transaction->Rollback();
}

TEST_F(ArchiveToDbaseTest, WithoutAnIndexNothingIsConverted)
{
    const TDbaseLogRecorder log(TPureLogLevel::Notice);
    EXPECT_EQ(Convert(), 0);
    EXPECT_TRUE(SubjectNames().isEmpty());
    EXPECT_EQ(log.LinesStartingWith(QStringLiteral("ArchiveToDbase ")),
              (QStringList{QStringLiteral("ArchiveToDbase start"),
                           QStringLiteral("ArchiveToDbase skipped 0 invalid submissions"),
                           QStringLiteral("ArchiveToDbase end")}));
}

TEST_F(ArchiveToDbaseTest, StoreArchiveAttachmentsAddsThePartsToAnExistingRow)
{
    const TFiling filing = TFiling("c1").WithRequest(QStringLiteral("Body"));
    WriteContent(filing, ContentFile(filing));
    // The rows are set up by hand: the subject comes first because the filing refers to it, and Id
    // 2 is the number passed to StoreArchiveAttachments below. BaseData ends in c1, by which
    // Attachments finds the row.
    ExecuteDdl(FDatabase.Connection.get(),
               {QStringLiteral("INSERT INTO Subjects (Id, Name) VALUES (1, 'Alfa')"),
                QStringLiteral("INSERT INTO Submissions (Id, SubjectId, Storage, Flow, Tag, MasterTime, Description, "
                               "BaseData) VALUES (2, 1, 2, 1, 1, '2010-03-05 10:00:00', '', 'DPH||||yes|c1')")});
    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    StoreArchiveAttachments(2, ContentFile(filing), transaction.get());
    const QString missing = QDir(ArchivePath()).filePath(QStringLiteral("missing.xml"));
    try {
        // The failing call uses the same transaction as the good one before it, which is then
        // committed. The parts stored earlier must survive the exception, and the missing file
        // must add nothing.
        StoreArchiveAttachments(2, missing, transaction.get());
        ADD_FAILURE() << "no error";
    } catch (const EXmlParseError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot load content file ") + missing +
                                           QStringLiteral(" error: ")))
            << e.Message().toStdString();
    }
    transaction->Commit();
    EXPECT_EQ(Attachments(QStringLiteral("c1")),
              (QStringList{QStringLiteral("Document: <DPHDP3 period=\"2025\" name=\"Alfa s.r.o.\" id=\"111\" "
                                          "subtitle=\"Přiznání\"/>"),
                           QStringLiteral("Request: <Request><Body>data of Body</Body></Request>")}));
}

} // namespace
