/*
 * Checks a filing document's life: the comments and marks it carries, its check page by page, its
 * lists of locations, its bytes for sending and its change listeners. A check asks FormPageService
 * for pages; the fixture supplies recording ones that write to a shared Journal, so a test can
 * read which page was made, shown and checked, and in what order. The result of a clean check is
 * kept in the root as the version of the running program, so the fixture sets a fixed version
 * before each test and removes it afterwards.
 */
#include "filing/document/TDocumentReportList.h"
#include "filing/offices/YProgress.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "store/SubjectNames.h"
#include "tests/filing/FilingTestKinds.h"

#include <gtest/gtest.h>

namespace {

// The comments carry the first three numbers of the version; the fourth appears only in the mark
// of a clean check.
const QString SourceComment =
    QStringLiteral("Source AppVendor=\"Orbo\" AppName=\"Dokalis\" AppVersion=\"7.03.045\"");
const QString EditorComment =
    QStringLiteral("Editor AppVendor=\"Orbo\" AppName=\"Dokalis\" AppVersion=\"7.03.045\"");
// The version 7, 3, 45, 12 set by UseBuild, with the last three numbers padded to two, three and
// four digits. The mark is compared as this text.
const QString RunningVersion = QStringLiteral("7.03.045.0012");

// EXPECT is used because an ASSERT cannot stand in a function that returns a value; after a
// failure the caller gets the document all the same.
TXmlDocument Xml(const QString& text)
{
    TXmlDocument document = TXmlDocument::Create();
    EXPECT_TRUE(document.LoadXml(text)) << text.toStdString();
    return document;
}

// The top of a document: its comments and the root's name.
QStringList Top(const TXmlDocument& document)
{
    // The declaration does not show up among these nodes, so the tests ask HasXmlDeclaration about
    // it.
    QStringList nodes;
    for (const TXmlNode& node : document.AsNode().ChildNodes())
        nodes << (node.NodeType() == TXmlNodeType::Comment ? node.Text() : u'<' + node.NodeName() + u'>');
    return nodes;
}

// Pages that record what a check does with them and report the "error"
// attribute of their node.
class TRecordingPage : public TPureObject, public virtual YFormPage
{
    PURE_CLASS(TRecordingPage, TPureObject, YFormPage)
public:
    // The journal is kept by reference and must outlive the page. Sharing one makes the order
    // across several pages visible.
    TRecordingPage(QString pageClass, QStringList& journal) : FClass(std::move(pageClass)), FJournal(journal) {}

    void ShowLocation(YLocation* location) override
    {
        // Keeps a copy, since the caller's location may belong to a list that is refilled later.
        FLocation = location->CopyLocation();
        FJournal << FClass + QStringLiteral(" shows ") + location->GetCaption();
    }
    // Needs ShowLocation first: the caption, the node and the location of the report come from the
    // place shown last.
    void VerifyPage(TDocumentReportList& reports, const QString& place) override
    {
        FJournal << FClass + QStringLiteral(" checks ") + FLocation->GetCaption() + QStringLiteral(" [") + place +
                        u']';
        // A missing attribute reads as empty text, so a node without "error" counts as clean.
        const QString error = FLocation->GetNode().GetAttribute(QStringLiteral("error"));
        if (!error.isEmpty())
            reports.Add(TDocumentReport::CreateMessage(rkError, place, FLocation, error));
    }

private:
    QString FClass;
    QStringList& FJournal;
    PureRef<YLocation> FLocation;
};

class TRecordingProgress : public TPureObject, public virtual YProgress
{
    PURE_CLASS(TRecordingProgress, TPureObject, YProgress)
public:
    void StepBegin(const QString& text) override { Journal << "begin " + text; }
    void Progress(const QString& text, int maximum, int position, bool mayAbort) override
    {
        // Written as position/maximum, the reverse of the parameters: maximum 3 and position 0
        // give "0/3".
        Journal << PureFormat(QStringLiteral("%s %d/%d%s"), text, position, maximum,
                              mayAbort ? QStringLiteral(" abortable") : QString());
    }
    void StepEnd(const QString& text) override { Journal << "end " + text; }

    QStringList Journal;
};

class DocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first because marks are written and compared with the version set here.
        UseBuild(false);
        // The maker holds a pointer to the fixture and hands its Journal to each page, so it must
        // be removed in TearDown.
        FormPageService.Set([this](const TPureObjectClass* pageClass) {
            Journal << QStringLiteral("new ") + pageClass->Name();
            return PureRef<YFormPage>(PureNew<TRecordingPage>(pageClass->Name(), Journal));
        });
    }
    void TearDown() override
    {
        FormPageService.Set({});
        // Takes the test's version away, so it does not reach into the next test.
        SetApplicationVersionInfo(nullptr);
    }

    // Version 7.3.45.12, a test build or not.
    static void UseBuild(bool testBuild)
    {
        TFileVersionFlags flags;
        flags.set(vfDebug, testBuild);
        SetApplicationVersionInfo(
            PureNew<TApplicationVersionInfo>(PureNew<TPureVersion>(7, 3, 45, 12), flags));
    }

    // Empty text means that there is no mark.
    QString Mark() const
    {
        return Document->Xml().DocumentElement().GetAttribute(QStringLiteral("meta_VerifySuccess"));
    }

    PureRef<TTestFilingDocument> NewDocument(const QString& text)
    {
        PureRef<TTestFilingDocument> document = PureNew<TTestFilingDocument>(SupportKind(QStringLiteral("MFDS_DPH_2025")).get());
        document->LoadXml(Xml(text));
        return document;
    }

    // Built before SetUp runs, so without the version and the page maker set there. Many tests
    // replace it with a document of their own.
    PureRef<TTestFilingDocument> Document = NewDocument(QStringLiteral("<Form/>"));
    TDocumentReportList Reports;
    QStringList Journal;
};

TEST_F(DocumentTest, ProvenanceCommentsStandBetweenDeclarationAndRoot)
{
    Document->InitNew();
    TXmlDocument xml = Document->Xml();
    EXPECT_TRUE(HasXmlDeclaration(xml));
    // The handle shares its content with the document, so the element added here is the root that
    // PrepareForSave then finds.
    xml.AsNode().AppendChild(xml.CreateElement(QStringLiteral("Form")));
    Document->PrepareForSave();
    // The second call must replace the "Editor" comment of the first, not add another.
    Document->PrepareForSave();
    EXPECT_EQ(Top(xml), (QStringList{SourceComment, EditorComment, "<Form>"}));
    EXPECT_EQ(Document->TakeXmlForStorage().Xml(),
              "<?xml version=\"1.0\"?>\n<!--" + SourceComment + "-->\n<!--" + EditorComment + "-->\n<Form/>\n");

    // A file of another program: the declaration is added, its comments stay,
    // an older "Editor" comment of ours goes.
    Document = NewDocument(QStringLiteral("<!--Vytvořeno programem Mzdy--><!-- Editor AppVendor=\"Orbo\" "
                                          "AppVersion=\"6.00.100\" --><!--editor x--><!--EditorX--><Form/>"));
    EXPECT_TRUE(HasXmlDeclaration(Document->Xml()));
    Document->PrepareForSave();
    // A loaded file gets no "Source" comment. Ours is recognised by the whole word "Editor" in
    // exact case, with blanks before it ignored, so "editor x" and "EditorX" stay.
    EXPECT_EQ(Top(Document->Xml()),
              (QStringList{"Vytvořeno programem Mzdy", "editor x", "EditorX", EditorComment, "<Form>"}));

    // Comments go only into a document with its declaration.
    TXmlDocument stored = Xml(QStringLiteral("<Form/>"));
    // Takes the XML as it is, where LoadXml would add the declaration.
    Document->SetStoredXml(stored);
    Document->SetProvenanceComment(QStringLiteral("Source"));
    EXPECT_EQ(Top(stored), QStringList{"<Form>"});
    // Adds the declaration through the test's own handle; the document sees it, and the same call
    // that did nothing before now writes the comment.
    EnsureXmlDeclaration(stored);
    Document->SetProvenanceComment(QStringLiteral("Source"));
    EXPECT_EQ(Top(stored), (QStringList{SourceComment, "<Form>"}));
}

// A mark is a name that starts with "meta_" in upper or lower case, as an attribute or as an
// element with its content. "metadata" lacks the underscore and stays, as do comments outside and
// inside the root.
TEST_F(DocumentTest, SentenceHoldsNoMetaMarkAtAnyDepthInAnyCase)
{
    Document = NewDocument(QStringLiteral(
        "<!--Source x--><Form meta_KindId=\"MFDS_DPH_2025\" meta_Edited=\"yes\" meta_VerifySuccess=\"1\" "
        "meta_guid=\"{G}\" id=\"1\"><META_Note>x</META_Note><Page META_GUID=\"{P}\"><Meta_Locked_a/>"
        "<Row Meta_ForcedEol=\"1\" a=\"2\">t</Row></Page><!--inside--><metadata/></Form>"));
    // Taken before the call, to show that the marks are removed from a copy.
    const QString before = Document->Xml().Xml();
    const TXmlDocument sentence = Document->GetSentence();
    EXPECT_EQ(sentence.Xml(), QStringLiteral("<?xml version=\"1.0\"?>\n<!--Source x-->\n<Form id=\"1\"><Page>"
                                             "<Row a=\"2\">t</Row></Page><!--inside--><metadata/></Form>\n"));
    EXPECT_EQ(Document->Xml().Xml(), before) << "the document keeps its marks";
    // A document without content gives a sentence without a root instead of an error.
    EXPECT_FALSE(PureNew<TTestFilingDocument>(Document->Kind())->GetSentence().DocumentElement());
}

TEST_F(DocumentTest, CleanCheckIsRememberedUntilTheNextChange)
{
    // Neither a start location nor a progress is required.
    Document->Verify(nullptr, Reports, nullptr);
    EXPECT_EQ(Mark(), RunningVersion);
    EXPECT_TRUE(Document->IsVerifiedByThisVersion());
    EXPECT_FALSE(Document->IsEdited());

    // With this flag the change counts as an edit but leaves the mark of the clean check in place.
    Document->Changed(ChangeKeepsVerifySuccess);
    EXPECT_EQ(Mark(), RunningVersion);
    EXPECT_TRUE(Document->IsEdited());
    Document->Changed(0);
    EXPECT_EQ(Mark(), QString()) << "a change removes the mark";
    EXPECT_FALSE(Document->IsVerifiedByThisVersion());

    // An unchanged clean document, from this program or another, is not
    // checked again: its pages would report errors.
    Document = NewDocument(QStringLiteral("<Form meta_VerifySuccess=\"7.03.045.0012\"><A page=\"TPageA\" "
                                          "error=\"Chyba\"/></Form>"));
    const PureRef<TRecordingProgress> progress = PureNew<TRecordingProgress>();
    // The mark equals the running version, so the check ends before the pages are even listed, and
    // the error waiting on page A is not found. The progress still gets its begin and end.
    Document->Verify(nullptr, Reports, progress.get());
    EXPECT_TRUE(Journal.isEmpty());
    EXPECT_EQ(Document->CollectCalls, 0);
    EXPECT_EQ(progress->Journal, (QStringList{"begin Kontrola dokumentu", "end OK"}));
    EXPECT_EQ(Document->GetSeverity(), rkNone);

    // Another build checks it again, and then finds the error.
    Document->Xml().DocumentElement().SetAttribute(QStringLiteral("meta_VerifySuccess"), "7.03.045.0011");
    // Asking for the severity runs the check itself when the mark does not match. The version
    // differs in the last number only, 0011 against 0012, and that is enough.
    EXPECT_EQ(Document->GetSeverity(), rkError);
    EXPECT_EQ(Mark(), QString());

    // A test build neither writes nor trusts the mark, nor does a document
    // that does not mark.
    for (const bool testBuild : {true, false}) {
        SCOPED_TRACE(testBuild);
        UseBuild(testBuild);
        Document = NewDocument(QStringLiteral("<Form meta_VerifySuccess=\"7.03.045.0012\"/>"));
        // Each round has one reason not to mark: first a test build with marking on, then an
        // ordinary build with marking off.
        Document->SetMarksVerifySuccess(testBuild);
        EXPECT_FALSE(Document->IsVerifiedByThisVersion());
        Document->Verify(nullptr, Reports, nullptr);
        EXPECT_EQ(Document->CollectCalls, 1) << "the document was not checked";
        EXPECT_EQ(Mark(), QString());
        // Even a direct request to record success must write nothing here.
        Document->UpdateVerifySuccess(true);
        EXPECT_EQ(Mark(), QString());
    }
}

TEST_F(DocumentTest, ChecksTheUsersPageFirstAndEveryOtherOnce)
{
    Document = NewDocument(QStringLiteral(
        "<Form><A page=\"TPageA\" caption=\"A\" error=\"Chyba A\"><B page=\"TPageB\" caption=\"B\" "
        "error=\"Chyba B\"/></A><C page=\"TPageA\" caption=\"C\"/></Form>"));
    // The verification list is flat and holds nested pages too: A, B and C at 0, 1 and 2.
    const PureRef<YLocationList> pages = Document->GetLocationList(lmVerification, nullptr);
    ASSERT_EQ(pages->GetCount(), 3);
    // A copy, because the check asks the document for its locations again and may refill this
    // list.
    const PureRef<YLocation> onB = pages->GetItem(1)->CopyLocation();
    // A place inside page B, such as a field, must still lead to the page as a whole.
    onB->GetPagePath().SetText(QStringLiteral("Page1/Field"));

    const PureRef<TRecordingProgress> progress = PureNew<TRecordingProgress>();
    Document->Verify(onB.get(), Reports, progress.get());
    // B goes first as the user's page. One page object is made for each class: TPageA is created
    // once and shows A, then C.
    EXPECT_EQ(Journal, (QStringList{"new TPageB", "TPageB shows B", "TPageB checks B [B]", "new TPageA",
                                    "TPageA shows A", "TPageA checks A [A]", "TPageA shows C",
                                    "TPageA checks C [C]"}));
    EXPECT_EQ(progress->Journal,
              (QStringList{"begin Kontrola dokumentu", "Kontrola dokumentu 0/3 abortable",
                           "Kontrola dokumentu 2/3 abortable", "end byly nalezeny chyby"}));
    // Two errors for three pages, since C has none, and in the order of checking, not of the
    // document.
    ASSERT_EQ(Reports.GetCount(), 2);
    EXPECT_EQ(Reports.Items(0).Text, QStringLiteral("Chyba B"));
    EXPECT_EQ(Reports.Items(0).Place, QStringLiteral("B"));
    EXPECT_EQ(Reports.MaxKind(), rkError);
    EXPECT_EQ(Mark(), QString());

    // A place above a page (a part of the contents) leads to that page, which
    // is checked once.
    Journal.clear();
    // Without page class and node, only the path and caption are left to find the page by.
    const PureRef<YLocation> aboveB = pages->GetItem(1)->CopyLocation();
    aboveB->SetPageClass(nullptr);
    aboveB->SetNode(TXmlNode());
    Document->Verify(aboveB.get(), Reports, nullptr);
    EXPECT_EQ(Journal.filter(QStringLiteral("checks")),
              (QStringList{"TPageB checks B [B]", "TPageA checks A [A]", "TPageA checks C [C]"}));
    // Still two and not four: a check starts by emptying the reports of the one before.
    EXPECT_EQ(Reports.GetCount(), 2);

    // One page: no place names; nothing found: the mark and "OK".
    Journal.clear();
    Document = NewDocument(QStringLiteral("<Form><A page=\"TPageA\" caption=\"A\"/></Form>"));
    progress->Journal.clear();
    // An empty location means that no page is preferred, the same as null.
    Document->Verify(EmptyLocation().get(), Reports, progress.get());
    EXPECT_EQ(Journal, (QStringList{"new TPageA", "TPageA shows A", "TPageA checks A []"}));
    EXPECT_EQ(progress->Journal.last(), QStringLiteral("end OK"));
    EXPECT_TRUE(Reports.IsEmpty());
    EXPECT_EQ(Mark(), RunningVersion);
}

TEST_F(DocumentTest, LocationListIsCachedForAnEqualParentAndMode)
{
    Document = NewDocument(QStringLiteral("<Form><A page=\"TPageA\"><B page=\"TPageB\"/></A></Form>"));
    const PureRef<YLocationList> list = Document->GetLocationList(lmContents, nullptr);
    EXPECT_EQ(list->GetCount(), 1);
    // Another object with equal content. Null as the parent stands for the root, so both requests
    // are one and the same to the cache.
    const PureRef<YLocation> root = RootLocation()->CopyLocation();
    EXPECT_EQ(Document->GetLocationList(lmContents, root.get()).get(), list.get());
    EXPECT_EQ(Document->CollectCalls, 1) << "an equal parent and the same mode";

    EXPECT_EQ(Document->GetLocationList(lmVerification, nullptr)->GetCount(), 2);
    EXPECT_EQ(Document->CollectCalls, 2);
    // Just one request is remembered: the verification list has displaced the contents, which are
    // therefore collected again, for the third time.
    const PureRef<YLocation> a = Document->GetLocationList(lmContents, nullptr)->GetItem(0);
    EXPECT_EQ(Document->CollectCalls, 3);
    // The new parent causes the fourth collecting. The list object is reused, so whoever holds it
    // sees its items change; a location needed for longer must be held or copied.
    EXPECT_EQ(Document->GetLocationList(lmContents, a.get()).get(), list.get()) << "the same object, refilled";
    EXPECT_EQ(list->GetItem(0)->GetDocumentPath().GetText(), QStringLiteral("Root/A/B"));
    Document->Changed(0);
    EXPECT_EQ(list->GetCount(), 0) << "a change empties the list";
    Document->GetLocationList(lmContents, a.get());
    // The request equals the last one, but the change has emptied the list, so it is collected a
    // fifth time.
    EXPECT_EQ(Document->CollectCalls, 5);
    EXPECT_EQ(Document->GetFirstLocation()->GetCaption(), QString());
    EXPECT_EQ(Document->GetFirstLocation()->GetDocumentPath().GetText(), QStringLiteral("Root/A"));
    EXPECT_TRUE(NewDocument(QStringLiteral("<Form/>"))->GetFirstLocation()->IsEmpty());
}

TEST_F(DocumentTest, FindLocationSearchesTheContentsDepthFirst)
{
    Document = NewDocument(QStringLiteral("<Form><A page=\"TPageA\"><B page=\"TPageB\"/></A><C page=\"TPageC\"><D "
                                          "page=\"TPageB\" caption=\"hit\"/></C></Form>"));
    const PureRef<YLocation> result = PureNew<TLocation>();
    // In the pattern the last part names the page and the parts before it the document path.
    // Branch A also has a TPageB, but at Root/A/B, so the search must go on into C.
    Document->FindLocation(nullptr, QStringLiteral("Root/C/D/TPageB:*"), result.get());
    ASSERT_FALSE(result->IsEmpty()) << "the search stopped in the first branch";
    EXPECT_EQ(result->GetCaption(), QStringLiteral("hit"));
    // Both Root/A/B and Root/C/D fit now, and the one met first wins.
    Document->FindLocation(nullptr, QStringLiteral("Root/*/*/TPageB:*"), result.get());
    EXPECT_EQ(result->GetDocumentPath().GetText(), QStringLiteral("Root/A/B")) << "depth first, in list order";
    // A search without a hit must empty the result, or the location of the last search would pass
    // for a find.
    Document->FindLocation(nullptr, QStringLiteral("Root/X"), result.get());
    EXPECT_TRUE(result->IsEmpty());
    Document->FindLocation(nullptr, QStringLiteral("Root"), result.get());
    EXPECT_TRUE(result->Equals(RootLocation().get()));
}

// The bytes are a fixed declaration, a line end and the root with its content; whatever stood
// before the root is dropped, including a declaration of another encoding. A blank is added when
// the length is odd: 41 + 8 = 49 becomes 50, while 41 + 11 = 52 stays.
TEST_F(DocumentTest, Utf8ContentIsTheDeclaredRootPaddedToAnEvenLength)
{
    const struct
    {
        const char* Text;
        QByteArray Bytes;
    } cases[] = {
        // 41 bytes of declaration and line end, 8 of the root: padded.
        {"<!--c--><a>x</a>", QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<a>x</a> ")},
        // 41 and 11: even already.
        {"<?xml version=\"1.0\" encoding=\"windows-1250\"?><a>\xC4\x8D\xC4\x8D</a>",
         QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<a>\xC4\x8D\xC4\x8D</a>")},
        // Czech letters of an attribute as UTF-8, as those of the text.
        {"<a n=\"Dvo\xC5\x99\xC3\xA1k\">Dvo\xC5\x99\xC3\xA1k</a>",
         QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<a n=\"Dvo\xC5\x99\xC3\xA1k\">Dvo\xC5\x99\xC3\xA1k</a> ")},
        {"<p:a xmlns:p=\"urn:p\"><p:b/><!--kept--></p:a>",
         QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<p:a xmlns:p=\"urn:p\"><p:b/><!--kept--></p:a> ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // The literals are UTF-8 bytes, so they are decoded before parsing and must come out as
        // the same bytes.
        const QByteArray bytes = DocumentUtf8Content(Xml(QString::fromUtf8(c.Text)));
        EXPECT_EQ(bytes, c.Bytes);
        EXPECT_EQ(bytes.size() % 2, 0);
    }
}

TEST_F(DocumentTest, MarksNamesAndCopies)
{
    Document = NewDocument(QStringLiteral("<Form name=\"Stavby, s.r.o.\" id=\"CZ12345678\" subtitle=\"leden 2025\">"
                                          "<VetaD rok=\"2025\"/><B n=\"2\"/><A/><B n=\"1\"/></Form>"));
    EXPECT_EQ(Document->ReadValue(QStringLiteral("Form/VetaD/@rok")), QStringLiteral("2025"));
    // The second argument is returned when the path leads nowhere.
    EXPECT_EQ(Document->ReadValue(QStringLiteral("Form/X"), QStringLiteral("-")), QStringLiteral("-"));
    // The legal form after the comma is left out: "Stavby, s.r.o." becomes "Stavby".
    EXPECT_EQ(Document->GetCaption(), QStringLiteral("Stavby - DPH"));
    EXPECT_EQ(Document->GetFileName(), SafeFileNameText(QStringLiteral("Stavby - DPH")));
    EXPECT_EQ(Document->GetAnnotation(false), QStringLiteral("DPH - leden 2025"));
    EXPECT_EQ(Document->GetAnnotation(true), QStringLiteral("DPH - leden 2025 - [Stavby, DIČ:CZ12345678]"));
    EXPECT_EQ(Document->GetMessageClass(), QString());

    EXPECT_TRUE(Document->IsModified());
    EXPECT_EQ(TDocument::ReadKindId(Document->Xml()), QString());
    // Taking the XML for storage is what ends the modified state; a newly loaded document counts
    // as modified until then.
    Document->TakeXmlForStorage();
    EXPECT_FALSE(Document->IsModified());
    Document->WriteKindId();
    EXPECT_EQ(TDocument::ReadKindId(Document->Xml()), QStringLiteral("MFDS_DPH_2025"));
    EXPECT_TRUE(Document->IsModified());
    // Modified and edited are separate: writing the kind's id changes the XML without counting as
    // an edit.
    EXPECT_FALSE(Document->IsEdited());
    Document->SetEdited(true);
    EXPECT_TRUE(Document->IsEdited());
    Document->Xml().DocumentElement().SetAttribute(QStringLiteral("meta_Edited"), QStringLiteral("ano"));
    EXPECT_FALSE(Document->IsEdited()) << "neither yes nor no";

    // Moves the matching children to the end in the order they stood, so B2 stays before B1,
    // although their numbers would sort the other way.
    AppendSelectedNodes(Document->Xml().DocumentElement(), QStringLiteral("B"));
    QStringList order;
    for (const TXmlNode& child : Document->Xml().DocumentElement().ChildNodes())
        order << child.NodeName() + child.GetAttribute(QStringLiteral("n"));
    EXPECT_EQ(order, (QStringList{"VetaD", "A", "B2", "B1"}));

    const PureRef<TTestFilingDocument> copy = PureNew<TTestFilingDocument>(Document->Kind());
    copy->Assign(*Document);
    // Compares whether both are the same document object, not the same text; the next check
    // compares the text.
    EXPECT_FALSE(copy->Xml() == Document->Xml());
    EXPECT_EQ(copy->Xml().Xml(), Document->Xml().Xml());
    EXPECT_TRUE(copy->IsEdited() == Document->IsEdited()) << "assigning keeps the marks";
    // Assigning an empty document removes the root but leaves the declaration.
    copy->Assign(*PureNew<TTestFilingDocument>(Document->Kind()));
    EXPECT_FALSE(copy->HasContent());
    EXPECT_TRUE(HasXmlDeclaration(copy->Xml()));
    EXPECT_EQ(copy->GetKind().get(), static_cast<YKind*>(Document->Kind()));

    // Listeners hear every change, and may leave while they hear it.
    struct TListener
    {
        void Heard(TDocument* document)
        {
            ++Count;
            // A listener is found by its object and method, so one built anew removes the one
            // added earlier.
            if (Leave)
                document->RemoveChangeListener(TDocumentChangeListener(this, &TListener::Heard));
        }
        int Count = 0;
        bool Leave = false;
    } staying, leaving;
    leaving.Leave = true;
    // The leaving listener is added first, so its removal happens while the staying one has yet to
    // be called and must not cause it to be skipped.
    Document->AddChangeListener(TDocumentChangeListener(&leaving, &TListener::Heard));
    Document->AddChangeListener(TDocumentChangeListener(&staying, &TListener::Heard));
    Document->Changed(0);
    // Loading counts as a change too, which makes two for the listener that stayed and one for the
    // other.
    Document->LoadXml(Xml(QStringLiteral("<Form/>")));
    EXPECT_EQ(leaving.Count, 1);
    EXPECT_EQ(staying.Count, 2);
    // Both listeners are local, so each must be off the document before the test ends; the other
    // one has already left by itself.
    Document->RemoveChangeListener(TDocumentChangeListener(&staying, &TListener::Heard));
    Document->Changed(0);
    EXPECT_EQ(staying.Count, 2);
}

} // namespace
