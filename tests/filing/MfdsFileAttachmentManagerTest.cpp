/*
 * Checks how a tax document's attachments are kept in its form element when they are added,
 * inserted, deleted and read back, or when the whole DOM is replaced. The fixture gives each test
 * a fresh document and the manager taken from it; changes go in through the manager and are
 * checked on the stored attributes, the count and the page path of the returned location. Lines in
 * page paths count from 0, while the stored cislo counts from 1. The last two tests need no
 * fixture: one has a document without a manager, the other cleans and classifies file names.
 */
#include "filing/attachments/AttachmentFileName.h"
#include "filing/attachments/TMfdsFileAttachmentManager.h"
#include "tests/filing/AttachmentTestKind.h"

#include <gtest/gtest.h>

namespace {

class TPlainTaxDocument : public TMfdsDocument
{
    PURE_CLASS(TPlainTaxDocument, TMfdsDocument)
public:
    TPlainTaxDocument() : TMfdsDocument(AttachmentTestKind().get()) {}
    void CollectLocations(TLocationListMode, YLocation*, YLocationList*) override {}
};

class MfdsFileAttachmentManagerTest : public ::testing::Test
{
protected:
    // Attachments named "a", "b", "c" ... with one byte each.
    void AddNamed(int count)
    {
        // For i = 2 the name is "c" and the single byte is 2. The names stay letters up to a count
        // of 26.
        for (int i = 0; i < count; ++i)
            Attachments->Add(QString(QChar(u'a' + i)), QByteArray(1, static_cast<char>(i)));
    }

    // Values come in list order, so one comparison checks content, order and count together.
    QStringList Column(const QString& attribute) const
    {
        QStringList values;
        for (int i = 0; i < Attachments->GetCount(); ++i)
            values << Attachments->GetItem(i).GetAttribute(attribute);
        return values;
    }

    // Built from the index alone, without asking whether the line exists, so a test can also point
    // past the end of the list.
    PureRef<YLocation> Line(int index)
    {
        PureRef<YLocation> location = PureNew<TLocation>(Document.get());
        location->GetDocumentPath().AppendName(QStringLiteral("Root"));
        location->GetPagePath().SetText(QStringLiteral("PageFileAttachments/Line:%1/edtNazev").arg(index));
        return location;
    }

    // Must stay above Attachments: members are initialised in order of declaration, and the
    // manager is taken from this document.
    const PureRef<TAttachmentTestDocument> Document = NewAttachmentTestDocument();
    const PureRef<YMfdsFileAttachmentManager> Attachments = Document->GetFileAttachmentManager();
};

} // namespace

TEST_F(MfdsFileAttachmentManagerTest, AddedAttachmentsAreNumberedAndNamedInTheFormElement)
{
    ASSERT_TRUE(Attachments);
    EXPECT_EQ(Attachments->GetCount(), 0);
    EXPECT_FALSE(Document->GetFormElement().SelectSingleNode(QStringLiteral("Prilohy"))) << "no empty container";
    Document->ClearModified();
    const PureRef<YLocation> last = Attachments->Add(QStringLiteral("faktura.pdf"), "%PDF");
    AddNamed(2);
    EXPECT_TRUE(Document->IsModified());
    EXPECT_EQ(Column(QStringLiteral("cislo")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Column(QStringLiteral("jm_souboru")), (QStringList{"faktura.pdf", "a", "b"}));
    EXPECT_EQ(Column(QStringLiteral("kodovani")), (QStringList{"base64", "base64", "base64"}));
    EXPECT_EQ(Document->GetFormElement().SelectNodes(QStringLiteral("Prilohy/ObecnaPriloha")).size(), 3);
    EXPECT_EQ(last->GetPagePath().GetText(), QStringLiteral("PageFileAttachments/Line:0/edtNazev"));
    EXPECT_EQ(TMfdsFileAttachmentManager::LineIndex(last.get()), 0);
    EXPECT_EQ(last->GetNode(), Document->GetFormElement());
}

TEST_F(MfdsFileAttachmentManagerTest, TheDataIsBase64OnOneLineAndReadsBackToTheSameBytes)
{
    QByteArray data;
    // 7 and 256 share no factor, so each byte value turns up, zero and line breaks included.
    for (int i = 0; i < 100000; ++i)
        data += static_cast<char>(i * 7 % 256);
    Attachments->Add(QStringLiteral("data.zip"), data);
    const QString text = Attachments->GetItem(0).Text();
    EXPECT_FALSE(text.contains(u'\n') || text.contains(u'\r'));
    // 100000 bytes are 33333 groups of three and one spare byte. The division rounds up to 33334
    // groups, which gives 133336 characters with the padding.
    EXPECT_EQ(text.size(), (data.size() + 2) / 3 * 4);
    // Set on the DOM directly, past the manager, so GetAttachment has to read the node as it is
    // now.
    Document->GetFormElement().SelectSingleNode(QStringLiteral("Prilohy/ObecnaPriloha"))
        .SetAttribute(QStringLiteral("nazev"), QStringLiteral("Smlouva"));
    const TMfdsFileAttachment attachment = Attachments->GetAttachment(Line(0).get());
    EXPECT_EQ(attachment.Data->Bytes(), data);
    EXPECT_EQ(attachment.Number, 1);
    EXPECT_EQ(attachment.FileName, QStringLiteral("data.zip"));
    EXPECT_EQ(attachment.Name, QStringLiteral("Smlouva"));
}

TEST_F(MfdsFileAttachmentManagerTest, DeletingRenumbersAndNamesThePlaceToGoTo)
{
    struct TCase
    {
        int Count;
        int Deleted;
        QStringList Left;
        QString Next;
    };
    // The place to go to is the line that moved up into the gap. Deleting the last line leads to
    // the one before it, deleting the only one to the add button.
    const TCase cases[] = {
        {3, 1, {"a", "c"}, "PageFileAttachments/Line:1/LineMenuButton"},
        {3, 2, {"a", "b"}, "PageFileAttachments/Line:1/LineMenuButton"},
        {3, 0, {"b", "c"}, "PageFileAttachments/Line:0/LineMenuButton"},
        {1, 0, {}, "PageFileAttachments/btnFileAttachmentsAdd"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Next.toStdString() + " after deleting " + std::to_string(c.Deleted));
        while (Attachments->GetCount() > 0)
            Attachments->Delete(Line(0).get());
        AddNamed(c.Count);
        const PureRef<YLocation> next = Attachments->Delete(Line(c.Deleted).get());
        EXPECT_EQ(Column(QStringLiteral("jm_souboru")), c.Left);
        QStringList numbers;
        for (int i = 1; i <= c.Left.size(); ++i)
            numbers << QString::number(i);
        EXPECT_EQ(Column(QStringLiteral("cislo")), numbers);
        EXPECT_EQ(next->GetPagePath().GetText(), c.Next);
    }
    // Relies on the order of the cases: the final one deletes its only attachment and leaves the
    // list empty.
    EXPECT_FALSE(Document->GetFormElement().SelectSingleNode(QStringLiteral("Prilohy")))
        << "the last attachment takes its container along";
}

TEST_F(MfdsFileAttachmentManagerTest, InsertingGoesBeforeTheLineAndLocatesTheNewTitle)
{
    AddNamed(2);
    const PureRef<YLocation> inserted = Attachments->Insert(Line(1).get(), QStringLiteral("nova.txt"), "x");
    EXPECT_EQ(Column(QStringLiteral("jm_souboru")), (QStringList{"a", "nova.txt", "b"}));
    EXPECT_EQ(Column(QStringLiteral("cislo")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(inserted->GetPagePath().GetText(), QStringLiteral("PageFileAttachments/Line:1/edtNazev"));
}

TEST_F(MfdsFileAttachmentManagerTest, ALocationOutsideTheListNamesNoAttachment)
{
    AddNamed(1);
    PureRef<YLocation> page = PureNew<TLocation>(Document.get());
    page->GetPagePath().SetText(QStringLiteral("PageFileAttachments/btnFileAttachmentsAdd"));
    EXPECT_EQ(TMfdsFileAttachmentManager::LineIndex(page.get()), -1);
    EXPECT_THROW(Attachments->GetAttachment(page.get()), EPureError);
    EXPECT_THROW(Attachments->Delete(Line(1).get()), EPureError);
    EXPECT_EQ(Attachments->GetCount(), 1);
}

TEST_F(MfdsFileAttachmentManagerTest, TheListFollowsADomAssignedToTheDocument)
{
    AddNamed(2);
    const PureRef<TAttachmentTestDocument> other = NewAttachmentTestDocument();
    other->Assign(*Document);
    const PureRef<YMfdsFileAttachmentManager> copied = other->GetFileAttachmentManager();
    EXPECT_EQ(copied->GetCount(), 2);
    // The manager was taken before this call, so it must go by the document's present DOM and not
    // by nodes of the old one.
    Document->Assign(*NewAttachmentTestDocument());
    EXPECT_EQ(Attachments->GetCount(), 0);
    const PureRef<YLocation> added = Attachments->Add(QStringLiteral("z"), "z");
    EXPECT_EQ(added->GetNode(), Document->GetFormElement()) << "the page's node of the new DOM";
}

TEST(MfdsFileAttachments, ATaxKindWithoutAttachmentPagesHasNoManagerAndNoTextPage)
{
    const PureRef<TMfdsDocument> document = PureNew<TPlainTaxDocument>();
    EXPECT_FALSE(document->GetFileAttachmentManager());
    EXPECT_TRUE(document->GetTextAttachmentLocation()->IsEmpty());
}

TEST(MfdsFileAttachments, FileNamesFromTheDocumentLoseEverythingButTheirBaseName)
{
    struct TCase
    {
        QString Given;
        QString Safe;
        bool Viewable;
    };
    // Both kinds of slash end a folder part, leading dots go, and so do the control character and
    // the right-to-left override. A name with nothing left becomes "priloha" plus the number, here
    // 7. The extension counts in either case of letters, but a trailing dot makes the file not
    // viewable.
    const TCase cases[] = {
        {"faktura.pdf", "faktura.pdf", true},
        {"../../x.desktop", "x.desktop", false},
        {"a/b.sh", "b.sh", false},
        {"C:\\Users\\jan\\smlouva.DOCX", "smlouva.DOCX", true},
        {"", "priloha7", false},
        {"..", "priloha7", false},
        {".bashrc", "bashrc", false},
        {"...hidden.txt", "hidden.txt", true},
        {QStringLiteral("zpr\u0007\u202Eava.txt"), "zprava.txt", true},
        {"run.exe", "run.exe", false},
        {"x.pdf.", "x.pdf.", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Given.toStdString());
        EXPECT_EQ(SafeAttachmentFileName(c.Given, 7), c.Safe);
        // Asks about the expected name, not the returned one, so a wrong name above does not upset
        // this check too.
        EXPECT_EQ(IsViewableAttachment(c.Safe), c.Viewable);
    }
}
