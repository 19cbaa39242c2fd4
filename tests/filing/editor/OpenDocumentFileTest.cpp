/*
 * Follows OpenDocumentFile from a file on disk to a new submission or a reported failure, and
 * checks StripNamespacePrefixes on its own. With false as the second argument a failure is thrown
 * as EDocumentError; with true the same report appears in a message dialog and the result is
 * empty. The fixture replaces the kind dialog, the upgrade and the save-copy query with recorders
 * that hold pointers to it, so TearDown must take them out again. Tests often take the expected
 * dialog text from a non-interactive run first and then open the same file interactively.
 */
#include "filing/editor/OpenDocumentFile.h"

#include "filing/editor/ApplicationUpgrade.h"
#include "filing/editor/FilingDialogs.h"
#include "foundation/system/VexCommon.h"
#include "foundation/xml/MsXml.h"
#include "tests/store/TestChannels.h"
#include "tests/store/TestKinds.h"
#include "tests/support/gui/WhenDialogShown.h"
#include "tests/support/TestFolder.h"
#include "tests/support/XmlDump.h"
#include "ui/dialogs/TMessageDialog.h"

#include <QApplication>
#include <QFile>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

namespace {


// Tests compare this as a beginning only, because the dialog's message continues with the link
// that saves a copy.
const QString UnreadableHeadline = QStringLiteral("<b>Dokument nelze otevřít.</b><br>Program Dokalis nemůže načíst "
                                                  "tento dokument.");
// This one is compared as the whole text, since the report offers nothing more.
const QString TooLargeText = QStringLiteral("<b>Dokument nelze otevřít.</b><br>Program Dokalis nemůže načíst podání "
                                            "protože jeho obsah přesahuje možnosti programu.");
const QString UnknownKindHeadline = QStringLiteral("<b>Neznámý druh dokumentu</b><br>Program Dokalis nezná tento "
                                                   "druh dokumentu.");

// Counts how often the wizard is started in place of a real upgrade. Reports about documents that
// an update cannot help must leave the count at 0.
class TTestUpgrade : public TPureObject, public virtual YApplicationUpgrade
{
    PURE_CLASS(TTestUpgrade, TPureObject, YApplicationUpgrade)
public:
    void StartWizard() override { ++Started; }
    void SilentCheck(YApplicationStatistics*, YDbaseTransaction*) override {}
    int Started = 0;
};

// A tax form kind that reads its form by a path of plain names, as the tax
// kinds do.
class TTestTaxFormKind : public TTestKind
{
    PURE_CLASS(TTestTaxFormKind, TTestKind)
public:
    using TTestKind::TTestKind;
    // A missing form element means the document is not this form at all, while a found form with a
    // year other than 2025 is this form for another period. The path has plain names, which match
    // only elements in no namespace, so a document with xmlns="urn:epo:dph" is not recognised
    // here.
    TKindRecognition RecogniseDocument(const TXmlDocument& document) override
    {
        const TXmlNode form = document.AsNode().SelectSingleNode(QStringLiteral("Pisemnost/DPHDP3"));
        if (!form)
            return TKindRecognition::NotThisForm;
        return XmlGetText(form, QStringLiteral("VetaD/@rok")) == u"2025" ? TKindRecognition::ThisKind
                                                                          : TKindRecognition::ThisFormOtherPeriod;
    }
};

class OpenDocumentFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Opening creates a submission for a kind, and the hook hands each call its own new
        // response.
        for (const PureRef<TTestKind>& kind : {Filing.TaxKind, Filing.SocialKind})
            kind->CreateResponseHook = [] { return PureRef<YReceivedData>(PureNew<TTestResponse>()); };
        // Stands in for the kind dialog: it notes the candidates and answers with ChosenKind. A
        // null ChosenKind plays a dialog closed without a choice.
        SpecifyKindDialogService.Set([this](const std::vector<PureRef<YKind>>& candidates) {
            Offered = candidates;
            return ChosenKind;
        });
        ApplicationUpgradeService.Set(Upgrade);
        // Each query is kept as "folder|file name", and SaveTarget is the answer. A test that
        // leaves SaveTarget unset plays a cancelled save dialog.
        SetSaveCopyQuery([this](const QString& folder, const QString& fileName) {
            SaveQueries.push_back(folder + u'|' + fileName);
            return SaveTarget;
        });
    }

    // The hooks capture this and are reached from outside the fixture, so they are removed while
    // the fixture still exists.
    void TearDown() override
    {
        SetSaveCopyQuery({});
        ApplicationUpgradeService.Set(nullptr);
        SpecifyKindDialogService.Set({});
        // This runs after each test of the fixture, so the wait cursor must also be restored on
        // the paths that end in an exception or a dialog.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass stayed";
    }

    // An existing file of the same name is overwritten, which lets a loop reuse one name. The file
    // is closed on return, before anything opens it.
    QString WriteFile(const QString& name, const QByteArray& content)
    {
        const QString fileName = Folder.File(name);
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return fileName;
    }

    // The error of a non-interactive opening.
    EDocumentError OpenFailure(const QString& fileName)
    {
        // Only EDocumentError is taken as the expected failure; any other exception goes on to
        // GoogleTest and fails the test.
        try {
            OpenDocumentFile(fileName, false);
        } catch (const EDocumentError& e) {
            return e;
        }
        ADD_FAILURE() << "the file was opened";
        // The failure is already recorded, and the empty error just lets the caller's checks run
        // to their end.
        return EDocumentError::Create(QString());
    }

    // The reference points into the submission's document, so the caller must hold the submission
    // for as long as it uses the XML.
    static const TXmlDocument& LoadedXml(YPvsSubmission* submission)
    {
        return submission->GetDocument()->AsObject<TTestFormDocument>()->Xml();
    }

    TestFolder Folder;
    TTestFilingServices Filing;
    TTestChannelServices Channels;
    PureRef<TTestUpgrade> Upgrade = PureNew<TTestUpgrade>();
    std::vector<PureRef<YKind>> Offered;
    PureRef<YKind> ChosenKind;
    std::vector<QString> SaveQueries;
    QString SaveTarget;
};

TEST_F(OpenDocumentFileTest, RecognisedFileBecomesANewSubmission)
{
    // The bytes e8 and ed are "č" and "í" in windows-1250, so the subtitle reads "číslo" only if
    // the declared encoding is followed.
    const QString fileName = WriteFile(QStringLiteral("pvpoj.xml"), "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n"
                                                                    "<PVPOJ period=\"2025\" subtitle=\"\xe8\xed\x73lo\">\n"
                                                                    "  <Zamestnanec/>\n</PVPOJ>");
    const PureRef<YPvsSubmission> submission = OpenDocumentFile(fileName, true);
    ASSERT_TRUE(submission);
    EXPECT_EQ(submission->GetKind(), Filing.SocialKind);
    EXPECT_EQ(submission->GetPhase(), TSubmissionPhase::ReadyToSend);
    EXPECT_EQ(submission->GetDocument()->GetSubtitle(), QStringLiteral("číslo"));
    // The root's first child is the line break and two spaces before Zamestnanec, and it exists
    // only if loading preserves white space.
    EXPECT_EQ(LoadedXml(submission.get()).DocumentElement().FirstChild().Text(), QStringLiteral("\n  "))
        << "white space was dropped";
    // One recognised kind is taken directly, even in interactive mode, and the user is not asked.
    EXPECT_TRUE(Offered.empty());
}

TEST_F(OpenDocumentFileTest, PrefixedRootOpensLikeTheFileWithoutPrefixes)
{
    // Both files have the same content, with a comment, a CDATA section, a processing instruction
    // and attributes with the xml and xsi prefixes, so that a node lost or changed by the prefix
    // removal shows in the comparison.
    const QString plain = WriteFile(
        QStringLiteral("plain.xml"),
        "<DPHDP3 xmlns=\"urn:dph\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" period=\"2025\" "
        "xsi:schemaLocation=\"urn:dph dph.xsd\">\n  <VetaD k=\"1\" xml:lang=\"cs\"><!-- pozn. --> text <![CDATA[<a>]]>"
        "</VetaD>\n  <?dokalis x?>\n</DPHDP3>");
    const QString prefixed = WriteFile(
        QStringLiteral("prefixed.xml"),
        "<d:DPHDP3 xmlns:d=\"urn:dph\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" period=\"2025\" "
        "xsi:schemaLocation=\"urn:dph dph.xsd\">\n  <d:VetaD k=\"1\" xml:lang=\"cs\"><!-- pozn. --> text "
        "<![CDATA[<a>]]></d:VetaD>\n  <?dokalis x?>\n</d:DPHDP3>");

    const PureRef<YPvsSubmission> expected = OpenDocumentFile(plain, false);
    const PureRef<YPvsSubmission> opened = OpenDocumentFile(prefixed, false);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->GetKind(), Filing.TaxKind);
    const TXmlNode root = LoadedXml(opened.get()).DocumentElement();
    EXPECT_EQ(root.NodeName(), QStringLiteral("DPHDP3"));
    // The dump writes names with their namespace, as in "{urn:d}R", so the elements must keep
    // their namespace as well as their order and content.
    EXPECT_EQ(NamespacedXmlDump(root), NamespacedXmlDump(LoadedXml(expected.get()).DocumentElement()));
}

TEST_F(OpenDocumentFileTest, PrefixesStayWhereTheyCannotBeRemoved)
{
    // Removing a prefix turns its namespace into the default one. That fails in turn because the
    // root already has another default, because a plain A would be drawn into urn:d, because a
    // second prefix is used by an element, because d means something else further down, and
    // because the prefix xml is reserved.
    const char* cases[] = {
        "<d:R xmlns:d=\"urn:d\" xmlns=\"urn:default\"><d:A/></d:R>",
        "<d:R xmlns:d=\"urn:d\"><A/></d:R>",
        "<d:R xmlns:d=\"urn:d\" xmlns:e=\"urn:e\"><e:A/></d:R>",
        "<d:R xmlns:d=\"urn:d\"><d:A xmlns:d=\"urn:other\"><d:B/></d:A></d:R>",
        "<xml:R><xml:A/></xml:R>",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        TXmlDocument document = TXmlDocument::Create();
        ASSERT_TRUE(document.LoadXml(QString::fromUtf8(text)));
        // The result must equal the input here, whereas a document that was really stripped
        // compares as different, as the next test asserts.
        EXPECT_TRUE(StripNamespacePrefixes(document) == document);
    }

    TXmlDocument document = TXmlDocument::Create();
    ASSERT_TRUE(document.LoadXml(QStringLiteral("<d:R xmlns:d=\"urn:d\" a=\"1\"><d:A>x</d:A></d:R>")));
    const TXmlDocument stripped = StripNamespacePrefixes(document);
    // The attribute stays in no namespace, shown by the empty braces, since a default namespace
    // applies to elements but not to attributes without a prefix.
    EXPECT_EQ(NamespacedXmlDump(stripped.DocumentElement()), QStringLiteral("{urn:d}R {}a=1[{urn:d}A[#text(x)]]"));
}

TEST_F(OpenDocumentFileTest, StrippingKeepsDeclarationsThatOnlyAttributeValuesUse)
{
    // The prefixes t and u occur only inside attribute values, "t:Amount" and "u:CZK". No element
    // or attribute name uses them, so a removal that looks at names alone would drop their
    // declarations and leave the values without meaning.
    TXmlDocument document = TXmlDocument::Create();
    ASSERT_TRUE(document.LoadXml(QStringLiteral(
        "<d:R xmlns:d=\"urn:d\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:t=\"urn:types\">"
        "<d:A xsi:type=\"t:Amount\"/><d:B xmlns:u=\"urn:units\" unit=\"u:CZK\"/></d:R>")));
    const TXmlDocument stripped = StripNamespacePrefixes(document);
    ASSERT_FALSE(stripped == document);
    const TXmlNode root = stripped.DocumentElement();
    EXPECT_EQ(root.NodeName(), QStringLiteral("R"));
    // The root now declares the old namespace as the default, which keeps its elements in urn:d
    // under their plain names.
    EXPECT_EQ(root.GetAttribute(QStringLiteral("xmlns")), QStringLiteral("urn:d"));
    EXPECT_EQ(root.GetAttribute(QStringLiteral("xmlns:t")), QStringLiteral("urn:types"));
    EXPECT_EQ(root.GetAttribute(QStringLiteral("xmlns:d")), QString()) << "the stripped prefix is gone";
    // A declaration deeper in the tree must survive too, and not just those on the root.
    EXPECT_EQ(root.LastChild().GetAttribute(QStringLiteral("xmlns:u")), QStringLiteral("urn:units"));
    EXPECT_EQ(root.FirstChild().GetAttributeNode(QStringLiteral("xsi:type")).NamespaceUri(),
              QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
}

TEST_F(OpenDocumentFileTest, FileThatIsNoXmlIsReportedUnreadable)
{
    const QByteArray content = "Tohle není XML.";
    const QString fileName = WriteFile(QStringLiteral("form.txt"), content);

    const EDocumentError error = OpenFailure(fileName);
    EXPECT_TRUE(error.FriendlyText().startsWith(UnreadableHeadline));
    EXPECT_TRUE(error.DetailsAreMarkup());
    // The expected details come from parsing the same file again, so the test does not depend on
    // the parser's wording or positions.
    TXmlDocument probe = TXmlDocument::Create();
    probe.Load(fileName);
    EXPECT_EQ(error.Details(), XmlParseErrorToHtml(probe.ParseError()));

    // Interactively the dialog offers to keep a copy through its link.
    SaveTarget = Folder.File(QStringLiteral("copy.xml"));
    // The target already exists with other content, so the final comparison also proves that the
    // copy replaces an older file.
    WriteFile(QStringLiteral("copy.xml"), "older copy");
    // The plain OK closes the report without a copy. The link in the text closes the dialog with
    // mrNo, so that answer stands for a click on it.
    for (const TModalResult answer : {mrOk, mrNo}) {
        SCOPED_TRACE(answer);
        WhenShown([&](TMessageDialog& dialog) {
            EXPECT_EQ(dialog.Kind(), TMessageDialogKind::Warning);
            EXPECT_EQ(dialog.Buttons(), TMessageDialogButtons(mbOK));
            EXPECT_TRUE(dialog.Texts(TMessageDialogText::Message).startsWith(UnreadableHeadline));
            EXPECT_TRUE(dialog.Texts(TMessageDialogText::Message).contains(u"<a href=\"closedlg:mrNo\">uložit</a>"));
            EXPECT_EQ(dialog.Texts(TMessageDialogText::DetailsTitle), QStringLiteral("Podrobnosti pro odborníky"));
            EXPECT_EQ(dialog.Texts(TMessageDialogText::Details), error.Details());
            dialog.done(answer);
        });
        EXPECT_FALSE(OpenDocumentFile(fileName, true));
    }
    // Two openings leave a single query, from the pass answered with mrNo. It suggests the
    // documents folder and the name of the opened file.
    EXPECT_EQ(SaveQueries, std::vector<QString>{DocumentsFolder() + QStringLiteral("|form.txt")});
    QFile copy(SaveTarget);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), content);
}

TEST_F(OpenDocumentFileTest, CopyThatCannotBeWrittenNamesTheFileAndTheTarget)
{
    const QString fileName = WriteFile(QStringLiteral("form.txt"), "Tohle není XML.");
    // The folder in this path is never created, so the copy cannot be written.
    SaveTarget = Folder.File(QStringLiteral("chybějící složka/kopie.xml"));
    // This answer is the one the save link gives, which leads to the copy.
    WhenShown([](TMessageDialog& dialog) { dialog.done(mrNo); });
    try {
        OpenDocumentFile(fileName, true);
        ADD_FAILURE() << "the copy was reported saved";
    } catch (const EDisplaingException& e) {
        EXPECT_EQ(e.FriendlyText(), QStringLiteral("Soubor se nepodařilo uložit."));
        EXPECT_EQ(e.Details(),
                  QStringLiteral("Soubor „%1“ nelze zkopírovat do souboru „%2“.").arg(fileName, SaveTarget));
    }
    EXPECT_FALSE(QFile::exists(SaveTarget));
}

TEST_F(OpenDocumentFileTest, FormThatDoesNotFitIsReportedWithItsReason)
{
    // The attribute named broken makes the test form report the given fault, so the file itself
    // can be well-formed and recognised by its root and period.
    const QString broken = WriteFile(QStringLiteral("broken.xml"), "<DPHDP3 period=\"2025\" broken=\"structure\"/>");
    const EDocumentError structure = OpenFailure(broken);
    EXPECT_TRUE(structure.FriendlyText().startsWith(UnreadableHeadline));
    // The reason is already markup, with the angle brackets written as entities, and must not be
    // escaped a second time.
    EXPECT_EQ(structure.Details(), QStringLiteral("Element &lt;x&gt; does not belong here."));
    EXPECT_TRUE(structure.DetailsAreMarkup());

    const QString large = WriteFile(QStringLiteral("large.xml"), "<DPHDP3 period=\"2025\" broken=\"limits\"/>");
    const EDocumentError limits = OpenFailure(large);
    EXPECT_EQ(limits.FriendlyText(), TooLargeText);
    EXPECT_EQ(limits.Details(), QStringLiteral("Too many rows."));

    WhenShown([](TMessageDialog& dialog) {
        EXPECT_EQ(dialog.Texts(TMessageDialogText::Message), TooLargeText);
        EXPECT_EQ(dialog.Texts(TMessageDialogText::DetailsTitle), QStringLiteral("Podrobnosti pro odborníky"));
        EXPECT_TRUE(dialog.Texts(TMessageDialogText::Details).contains(u"Too many rows."));
        // In the unreadable report this answer leads to the save query. Here it must do nothing,
        // which the empty SaveQueries below confirms.
        dialog.done(mrNo);
    });
    EXPECT_FALSE(OpenDocumentFile(large, true));
    EXPECT_TRUE(SaveQueries.empty()) << "the too-large report offers no copy";
}

TEST_F(OpenDocumentFileTest, UnknownKindOffersTheUpdateCheckAndACopy)
{
    const QString fileName = WriteFile(QStringLiteral("unknown.xml"), "<Faktura/>");
    const EDocumentError error = OpenFailure(fileName);
    // For an unknown kind the full report is in the error's details, and the dialog shows that
    // text as its message.
    EXPECT_TRUE(error.Details().startsWith(UnknownKindHeadline));
    EXPECT_TRUE(error.Details().endsWith(u"aby jej mohl analyzovat a zjistit v čem je problém.</ind>"));

    // The numbers are running totals, since the recorders are not reset between cases. Cancel
    // leaves both at 0, OK starts the wizard once, and mrNo adds one save query while the wizard
    // count stays at 1.
    const struct {
        TModalResult Answer;
        int UpgradesStarted;
        std::size_t CopiesOffered;
    } cases[] = {{mrCancel, 0, 0}, {mrOk, 1, 0}, {mrNo, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answer);
        WhenShown([&](TMessageDialog& dialog) {
            EXPECT_EQ(dialog.Texts(TMessageDialogText::Message), error.Details());
            EXPECT_EQ(dialog.Buttons(), mbOK | mbCancel);
            EXPECT_EQ(dialog.GetButtonCaption(mbOK), QStringLiteral("Zkontrolovat &aktualizace"));
            EXPECT_EQ(dialog.GetButtonCaption(mbCancel), QStringLiteral("&Zavřít"));
            dialog.done(c.Answer);
        });
        EXPECT_FALSE(OpenDocumentFile(fileName, true));
        EXPECT_EQ(Upgrade->Started, c.UpgradesStarted);
        EXPECT_EQ(SaveQueries.size(), c.CopiesOffered);
    }
    EXPECT_FALSE(QFile::exists(SaveTarget)) << "a cancelled save dialog copied the file";
}

TEST_F(OpenDocumentFileTest, TaxFormInANamespaceIsNamedAndRefusedForItsShape)
{
    // This kind joins the fixture's own kinds in the list. Its form is found by a path of plain
    // names, which is the way of reading that a namespace defeats.
    const PureRef<TTestKind> form = PureNew<TTestTaxFormKind>(QStringLiteral("DPH2025"), QStringLiteral("Pisemnost"),
                                                              QStringLiteral("2025"), Filing.Mfds,
                                                              QStringLiteral("Finanční úřad"));
    // SetUp gave the hook only to the kinds that existed then, so a kind added later needs it as
    // well.
    form->CreateResponseHook = Filing.TaxKind->CreateResponseHook;
    Filing.List->Kinds.push_back(form);
    const QString refusal = QStringLiteral(
        "<b>Formulář v nepřijatelné podobě</b><br>Soubor obsahuje formulář „Title of DPH2025“, ale je zapsán v "
        "podobě, kterou finanční správa nepřijímá:<br>jeho prvky stojí ve jmenném prostoru „urn:epo:dph“.");
    struct TCase
    {
        const char* Name;
        QByteArray Content;
        bool Refused;
    };
    // A year no kind covers is still refused for its shape, as the form itself is known. An
    // unknown form or another root falls through to the report of an unknown kind.
    const TCase cases[] = {
        {"default namespace",
         R"(<Pisemnost xmlns="urn:epo:dph"><DPHDP3><VetaD rok="2025"/></DPHDP3></Pisemnost>)", true},
        {"prefixed", R"(<p:Pisemnost xmlns:p="urn:epo:dph"><p:DPHDP3><p:VetaD rok="2025"/></p:DPHDP3>)"
                     R"(</p:Pisemnost>)", true},
        {"another period of the form",
         R"(<Pisemnost xmlns="urn:epo:dph"><DPHDP3><VetaD rok="1999"/></DPHDP3></Pisemnost>)", true},
        {"a form no kind knows", R"(<Pisemnost xmlns="urn:epo:dph"><DPHXX9/></Pisemnost>)", false},
        {"another root", R"(<Faktura xmlns="urn:epo:dph"><DPHDP3/></Faktura>)", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const EDocumentError error = OpenFailure(WriteFile(QStringLiteral("form.xml"), c.Content));
        // The comparison covers the beginning only, up to the named namespace, so the rest of the
        // report may vary.
        EXPECT_EQ(error.Details().startsWith(refusal), c.Refused) << error.Details().toStdString();
        // Together with the line above, this demands exactly one of the two reports for each file.
        EXPECT_EQ(error.Details().startsWith(UnknownKindHeadline), !c.Refused);
    }
    // The form without its namespace opens.
    const QByteArray plain = R"(<Pisemnost><DPHDP3><VetaD rok="2025"/></DPHDP3></Pisemnost>)";
    const PureRef<YPvsSubmission> opened = OpenDocumentFile(WriteFile(QStringLiteral("plain.xml"), plain), false);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->GetKind(), form);

    const QString fileName =
        WriteFile(QStringLiteral("form.xml"), R"(<Pisemnost xmlns="urn:epo"><DPHDP3><VetaD rok="2025"/></DPHDP3>)"
                                              R"(</Pisemnost>)");
    WhenShown([&](TMessageDialog& dialog) {
        EXPECT_TRUE(dialog.Texts(TMessageDialogText::Message).contains(u"„Title of DPH2025“"));
        // Only OK is offered: the button that checks for updates, known from the unknown kind
        // report, must be missing here.
        EXPECT_EQ(dialog.Buttons(), mbOK);
        dialog.done(mrOk);
    });
    EXPECT_FALSE(OpenDocumentFile(fileName, true));
    EXPECT_EQ(Upgrade->Started, 0) << "an update cannot help";
}

TEST_F(OpenDocumentFileTest, SeveralCandidatesAreChosenByTheUser)
{
    // A second kind with the same root element but the period 2024 makes the root alone ambiguous.
    const PureRef<TTestKind> older = PureNew<TTestKind>(QStringLiteral("DPH2024"), QStringLiteral("DPHDP3"),
                                                        QStringLiteral("2024"), Filing.Mfds,
                                                        QStringLiteral("Finanční úřad"));
    older->CreateResponseHook = Filing.TaxKind->CreateResponseHook;
    Filing.List->Kinds.push_back(older);
    // The period 2023 belongs to neither kind, so both remain candidates.
    const QString fileName = WriteFile(QStringLiteral("dph.xml"), "<DPHDP3 period=\"2023\"/>");

    const EDocumentError error = OpenFailure(fileName);
    EXPECT_EQ(error.Message(), QStringLiteral("Cannot open document (multivalent structure)."));
    // Without a user to ask, several candidates are an error, and the kind dialog must not be
    // called.
    EXPECT_TRUE(Offered.empty());

    ChosenKind = older;
    const PureRef<YPvsSubmission> chosen = OpenDocumentFile(fileName, true);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->GetKind(), older);
    // The candidates keep the order of the kind list, with the added kind last.
    EXPECT_EQ(Offered, (std::vector<PureRef<YKind>>{Filing.TaxKind, older}));

    // Null plays the closed dialog; the opening then ends with an empty result and no exception.
    ChosenKind = nullptr;
    EXPECT_FALSE(OpenDocumentFile(fileName, true)) << "a closed kind dialog opened the file";
}

} // namespace
