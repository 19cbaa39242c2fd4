/*
 * Follows a 2020 filing through its whole life: recognition beside the neighbouring periods, a new
 * filing, the rules of the page, attachments, and the saved and sent XML. Most tests load the
 * two-form golden filing, some with the first form's dokument element replaced, and open one form
 * of it as a page. They type or tick by field name and then search the reports for a fragment of
 * the message. A page's SaveData writes into the document it shares with the test, so the saved
 * elements can be read there or by a second page.
 */
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "formengine/TBlankMark.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/nempri/NempriAttachmentStores.h"
#include "kinds/social/nempri/NempriPeriods.h"
#include "kinds/social/nempri/TNempriBlank2020.h"
#include "kinds/social/nempri/TNempriDocument2018.h"
#include "kinds/social/nempri/TNempriDocument2020.h"
#include "kinds/social/nempri/TNempriDocument2025.h"
#include "tests/kinds/social/AttachmentPageTools.h"
#include "tests/kinds/social/GoldenFiles.h"
#include "tests/kinds/social/nempri/NempriTestPage.h"
#include "tests/store/TestAppPaths.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QString Namespace2020 = QStringLiteral("http://schemas.cssz.cz/nem/NEMPRI20");
const QString GoldenFolder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/nempri/golden/");
// Has no prefix such as "E: ", because Reported looks for it inside a longer report.
const QString NoBenefit = QStringLiteral("Není označen druh dávky.");

// Takes the id, unlike a helper bound to one period, because the recognition test needs three
// kinds side by side. Registration comes first, as the row is looked up by id right after it.
PureRef<TNempriKind2017> Kind(const QString& id)
{
    RegisterNempriKinds();
    return CreateNempriKind(NempriKindRow(id));
}

TXmlDocument Parse(const QByteArray& bytes)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadBytes(bytes))
        throw EXmlParseError(QStringLiteral("The test document is no XML."));
    return xml;
}

PureRef<TNempriDocument2020> Load(const QByteArray& bytes)
{
    PureRef<TNempriDocument2020> document = PureNew<TNempriDocument2020>(Kind(NempriKind2020Id).get());
    document->LoadXml(Parse(bytes));
    return document;
}

// The first form of the golden filing with the dokument element replaced.
PureRef<TNempriDocument2020> LoadWithDokument(const QString& dokument)
{
    // Works on the text, before parsing. The golden file must spell the tag as plain <dokument>,
    // without attributes, for the search to find it.
    QString text = QString::fromUtf8(ReadGoldenFile(GoldenFolder + QStringLiteral("CSSZ_NEMPRI_2020-two.xml")));
    const qsizetype start = text.indexOf(QStringLiteral("<dokument>"));
    // 11 is the length of the closing tag, so the replaced stretch includes it. The search finds
    // the first closing tag, which leaves the second form as it was.
    const qsizetype end = text.indexOf(QStringLiteral("</dokument>")) + 11;
    text.replace(start, end - start, dokument);
    return Load(text.toUtf8());
}

// Takes the reference by value and hands it on; a caller that keeps its own reference can still
// read the document after the page has written to it. The form is counted from zero.
TNempriTestPage Page(PureRef<TNempriDocument2020> document, int form = 0)
{
    return TNempriTestPage(std::move(document), form, PureNew<TNempriBlank2020>());
}

// One report containing the text is enough. Searching by fragment lets a test name only the part
// of the message it is about, whatever else the form reports; the case of letters counts.
bool Reported(const QStringList& reports, const QString& text)
{
    return std::any_of(reports.begin(), reports.end(), [&text](const QString& report) { return report.contains(text); });
}

} // namespace

// One table over the periods of the attachment and the notice: a file is
// taken by exactly the kind of its namespace and version.
TEST(Nempri2020, EachPeriodTakesOnlyItsOwnFiles)
{
    struct TCase
    {
        const char* Namespace;
        const char* Version;
        const char* Kind;
    };
    // The three rows with an id are the right pairs. The others join a known namespace with a
    // foreign version, mostly one that another period uses: 1.0 is right for 2025 and wrong for
    // 2020. An empty id means that none of the three kinds may take the file.
    const TCase cases[] = {
        {"http://schemas.cssz.cz/nem/NEMPRI20", "2020.0", "CSSZ_NEMPRI_2020"},
        {"http://schemas.cssz.cz/nem/NEMPRI20", "1.0", ""},
        {"http://schemas.cssz.cz/nem/NEMPRI20", "2018.0", ""},
        {"http://schemas.cssz.cz/nem/NEMPRI18", "2018.0", "CSSZ_NEMPRI_2018"},
        {"http://schemas.cssz.cz/nem/NEMPRI18", "2020.0", ""},
        {"http://schemas.cssz.cz/nem/NEMPRI25", "1.0", "CSSZ_NEMPRI_2025"},
        {"http://schemas.cssz.cz/nem/NEMPRI25", "2020.0", ""},
    };
    const QString kinds[] = {NempriKind2025Id, NempriKind2020Id, NempriKind2018Id};
    for (const TCase& test : cases) {
        const QString text = QStringLiteral("<NEMPRI xmlns=\"%1\" version=\"%2\"><datovaVeta/></NEMPRI>")
                                 .arg(QLatin1String(test.Namespace), QLatin1String(test.Version));
        SCOPED_TRACE(text.toStdString());
        const TXmlDocument xml = Parse(text.toUtf8());
        // Asks all three kinds about each file, so a file claimed by two of them fails just as one
        // claimed by none. An empty expected id equals no kind's id, which turns the check into a
        // refusal by all.
        for (const QString& id : kinds)
            EXPECT_EQ(Kind(id)->RecogniseDocument(xml) == TKindRecognition::ThisKind, id == QLatin1String(test.Kind))
                << id.toStdString();
    }
}

// A new filing is one skeleton form of the template, listed expanded while
// it is the only one; a second form takes the office, the employer and the
// contact, but no benefit.
TEST(Nempri2020, ANewFilingIsOneSkeletonFormAndNewFormsTakeTheContact)
{
    const PureRef<TNempriDocument2020> document = PureNew<TNempriDocument2020>(Kind(NempriKind2020Id).get());
    document->InitNew();
    const TXmlNode root = document->Xml().DocumentElement();
    EXPECT_EQ(root.GetAttribute(QStringLiteral("version")), QStringLiteral("2020.0"));
    // Stops the test on another count, since the paths below are meant to look into a single form.
    ASSERT_EQ(root.SelectNodes(QStringLiteral("datovaVeta")).size(), 1);
    EXPECT_TRUE(root.SelectSingleNode(QStringLiteral("datovaVeta/prilohaStrana2/jeStudentem")));
    // The skeleton starts without a payment block and without an income row, although the question
    // about being a student is already there.
    EXPECT_FALSE(root.SelectSingleNode(QStringLiteral("datovaVeta/prilohaStrana2/platebniSpojeni")));
    EXPECT_FALSE(root.SelectSingleNode(QStringLiteral("datovaVeta/rozhodneObdobi/polozky/polozka")));

    PureRef<YLocationList> forms = document->GetLocationList(lmContents, RootLocation().get());
    ASSERT_EQ(forms->GetCount(), 1);
    EXPECT_EQ(forms->GetItem(0)->GetFlags(), LocationHasChildren | LocationExpanded);

    // The location's node belongs to the document's own tree, so the texts set below are what
    // NewForm finds in the first form.
    const TXmlNode first = forms->GetItem(0)->GetNode();
    // Create mode is used because the skeleton need not have these elements yet.
    XmlSelectNode(first, QStringLiteral("dokument/kodOSSZ"), TXmlSelectMode::Create).SetText(QStringLiteral("220"));
    XmlSelectNode(first, QStringLiteral("dokument/druhDavky"), TXmlSelectMode::Create).SetText(QStringLiteral("OCR"));
    XmlSelectNode(first, QStringLiteral("prilohaStrana2/kontaktniTelefon"), TXmlSelectMode::Create)
        .SetText(QStringLiteral("777 123 456"));
    // The new form is made from the location of the first. Office 220 and the telephone come
    // across, while OCR stays behind, so the benefit has to be chosen anew for each form.
    const PureRef<YLocation> second = document->NewForm(forms->GetItem(0).get());
    EXPECT_EQ(XmlGetText(second->GetNode(), QStringLiteral("dokument/kodOSSZ")), QStringLiteral("220"));
    EXPECT_EQ(XmlGetText(second->GetNode(), QStringLiteral("prilohaStrana2/kontaktniTelefon")),
              QStringLiteral("777 123 456"));
    EXPECT_EQ(XmlGetText(second->GetNode(), QStringLiteral("dokument/druhDavky")), QString());
    // Asked for again, because the earlier list was taken when there was one form. With two forms
    // the first loses LocationExpanded and keeps only its children flag.
    forms = document->GetLocationList(lmContents, RootLocation().get());
    ASSERT_EQ(forms->GetCount(), 2);
    EXPECT_EQ(forms->GetItem(0)->GetFlags(), LocationHasChildren);
}

// A single corrected form says so in the subtitle; sickness adds no name.
TEST(Nempri2020, ASingleCorrectedFormIsSubtitled)
{
    const PureRef<TNempriDocument2020> document =
        LoadWithDokument(QStringLiteral("<dokument><kodOSSZ>220</kodOSSZ><druhDavky>NEM</druhDavky></dokument>"));
    TXmlNode root = document->Xml().DocumentElement();
    // The golden filing has two forms. The second is removed, as the subtitle speaks of a
    // correction for a filing of one form.
    root.RemoveChild(root.SelectNodes(QStringLiteral("datovaVeta")).at(1));
    // Checked before the mark is set as well, so that the word found afterwards can only come from
    // opravnePodani.
    EXPECT_FALSE(document->GetSubtitle().contains(u"opravné")) << document->GetSubtitle().toStdString();
    XmlSelectNode(root, QStringLiteral("datovaVeta/dokument/opravnePodani"), TXmlSelectMode::Create)
        .SetText(QStringLiteral("A"));
    EXPECT_TRUE(document->GetSubtitle().endsWith(u"opravné")) << document->GetSubtitle().toStdString();
}

// Without a marked benefit the form says so and the payment block is free:
// a way of payment marked without its account raises nothing.
TEST(Nempri2020, WithoutABenefitNoPaymentRuleApplies)
{
    // The replaced dokument element has no druhDavky, which leaves the benefit unmarked; the
    // office is kept.
    TNempriTestPage page = Page(LoadWithDokument(QStringLiteral(
        "<dokument><zahranicni>N</zahranicni><kodOSSZ>220</kodOSSZ></dokument>")));
    // Marks payment to an address and then fills in an IBAN, two entries that do not belong
    // together. Payment rules, if they ran, would have something to object to.
    page.Tick(QStringLiteral("mrkVyplatitAdresa"));
    page.Type(QStringLiteral("edtCiziIBAN"), QStringLiteral("SK3112000000198742637541"));
    const QStringList reports = page.Reports();
    EXPECT_TRUE(Reported(reports, NoBenefit)) << reports.join(u'\n').toStdString();
    // These are fragments of payment messages. The search minds the case of letters, so the word
    // vyplácení is looked for in both spellings.
    for (const char* payment : {"Obec", "IBAN", "vyplácení", "Vyplácení"})
        EXPECT_FALSE(Reported(reports, QString::fromUtf8(payment))) << payment << '\n' << reports.join(u'\n').toStdString();
}

// The decision numbers follow the marked benefit; abroad sickness needs none.
TEST(Nempri2020, DecisionNumbersFollowTheBenefit)
{
    struct TCase
    {
        const char* Dokument;
        const char* Expected;
    };
    // A null expectation means that no report may speak of a decision number. The rows with A for
    // abroad, one for NEM and one for OCR, expect silence; the same benefits with N expect their
    // own message, and so does DLO.
    const TCase cases[] = {
        {"<dokument><zahranicni>A</zahranicni><kodOSSZ>220</kodOSSZ><druhDavky>NEM</druhDavky></dokument>", nullptr},
        {"<dokument><zahranicni>N</zahranicni><kodOSSZ>220</kodOSSZ><druhDavky>NEM</druhDavky></dokument>",
         "Číslo rozhodnutí o dočasné pracovní neschopnosti"},
        {"<dokument><zahranicni>N</zahranicni><kodOSSZ>220</kodOSSZ><druhDavky>OCR</druhDavky></dokument>",
         "Položka Číslo rozhodnutí musí být vyplněna pokud nejde o uzavření zařízení"},
        {"<dokument><zahranicni>A</zahranicni><kodOSSZ>220</kodOSSZ><druhDavky>OCR</druhDavky></dokument>", nullptr},
        {"<dokument><zahranicni>N</zahranicni><kodOSSZ>220</kodOSSZ><druhDavky>DLO</druhDavky></dokument>",
         "Číslo rozhodnutí o potřebě dlouhodobé péče"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Dokument);
        TNempriTestPage page = Page(LoadWithDokument(QString::fromUtf8(test.Dokument)));
        const QStringList reports = page.Reports();
        // All three expected messages contain the word rozhodnutí, so its absence in the other
        // branch rules out each of them at once.
        if (test.Expected)
            EXPECT_TRUE(Reported(reports, QString::fromUtf8(test.Expected))) << reports.join(u'\n').toStdString();
        else
            EXPECT_FALSE(Reported(reports, QStringLiteral("rozhodnutí"))) << reports.join(u'\n').toStdString();
        EXPECT_FALSE(Reported(reports, NoBenefit));
    }
}

// The care benefit's number is shown from "meta_OCR" and sent as the
// element's text, on every load and save.
TEST(Nempri2020, AnOcrDecisionNumberMovesBetweenItsAttributeAndTheElement)
{
    // The number is given only as the element's text, without the attribute, so the attribute read
    // below must have been made in loading.
    const PureRef<TNempriDocument2020> document = LoadWithDokument(QStringLiteral(
        "<dokument><zahranicni>N</zahranicni><cisloPotvrzeni>OC12345</cisloPotvrzeni><kodOSSZ>220</kodOSSZ>"
        "<druhDavky>OCR</druhDavky></dokument>"));
    {
        // The block ends the first page before the second is opened on the same document, so the
        // second can show only what was saved.
        TNempriTestPage page = Page(document);
        EXPECT_EQ(page.Field<TBlankCustomEdit>(QStringLiteral("edtCisloPotvrzeniOCR")).GetValue(), u"OC12345");
        EXPECT_EQ(page.Value(QStringLiteral("dokument/cisloPotvrzeni/@meta_OCR")), u"OC12345");
        // Typed in small letters and expected back in capitals, both in the element and in the
        // attribute. If only one of them were written, the next page or the sent file would carry
        // the old OC12345.
        page.Type(QStringLiteral("edtCisloPotvrzeniOCR"), QStringLiteral("oc76543"));
        page.Blank->SaveData();
        EXPECT_EQ(page.Value(QStringLiteral("dokument/cisloPotvrzeni")), u"OC76543");
        EXPECT_EQ(page.Value(QStringLiteral("dokument/cisloPotvrzeni/@meta_OCR")), u"OC76543");
    }
    TNempriTestPage reloaded = Page(document);
    EXPECT_EQ(reloaded.Field<TBlankCustomEdit>(QStringLiteral("edtCisloPotvrzeniOCR")).GetValue(), u"OC76543");
    // The number must not spread to the sickness field, although both benefits keep theirs in
    // cisloPotvrzeni.
    EXPECT_TRUE(reloaded.Field<TBlankCustomEdit>(QStringLiteral("edtCisloPotvrzeniNEM")).IsEmpty());
    // The tag is searched for without attributes, and then meta_ anywhere in the bytes, so the
    // helper attribute may not leave the program on this element or on another.
    const QByteArray sent = document->GetSentence().SaveToBytes();
    EXPECT_TRUE(sent.contains("<cisloPotvrzeni>OC76543</cisloPotvrzeni>")) << sent.constData();
    EXPECT_FALSE(sent.contains("meta_")) << sent.constData();
}

// A foreign account in the Czech Republic is no foreign account; one
// without IBAN, number or name is no account at all.
TEST(Nempri2020, AForeignAccountNeedsAForeignStateAndAnIdentity)
{
    TNempriTestPage page = Page(Load(ReadGoldenFile(GoldenFolder + QStringLiteral("CSSZ_NEMPRI_2020-two.xml"))));
    // Moves the form from a Czech account to a foreign one. The Czech mark, number and bank code
    // are all cleared, so what is left to judge is the foreign account alone.
    page.Tick(QStringLiteral("mrkVyplatitUcetCizina"));
    page.Field<TBlankMark>(QStringLiteral("mrkVyplatitUcetCR")).SetChecked(false);
    page.Type(QStringLiteral("edtUcetCislo"), QString());
    page.Type(QStringLiteral("edtBankaKod"), QString());
    page.Type(QStringLiteral("cbxCiziBankaStat"), QStringLiteral("CZ"));
    // The state's name is taken from the dictionary entry behind the combo, so the expected
    // message follows the dictionary. The check below makes sure the code CZ was found there.
    const QString name = page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxCiziBankaStat")).GetEntryValue();
    ASSERT_FALSE(name.isEmpty());
    // Two faults stand at once, the state CZ and no identity, and both must be reported; the first
    // may not hide the second.
    QStringList reports = page.Reports();
    EXPECT_TRUE(Reported(reports, QStringLiteral("Pro zahraniční účet nemůže být vyplněn stát %1 (CZ).").arg(name)))
        << reports.join(u'\n').toStdString();
    EXPECT_TRUE(Reported(reports, QStringLiteral("Musíte vyplnit alespoň jednu z položek IBAN, Číslo účtu nebo "
                                                 "Název účtu příjemce.")))
        << reports.join(u'\n').toStdString();

    page.Type(QStringLiteral("cbxCiziBankaStat"), QStringLiteral("SK"));
    // The IBAN alone is enough: neither an account number nor a name is typed, and the report
    // about the three items goes away.
    page.Type(QStringLiteral("edtCiziIBAN"), QStringLiteral("SK3112000000198742637541"));
    reports = page.Reports();
    EXPECT_FALSE(Reported(reports, QStringLiteral("Pro zahraniční účet"))) << reports.join(u'\n').toStdString();
    EXPECT_FALSE(Reported(reports, QStringLiteral("alespoň jednu"))) << reports.join(u'\n').toStdString();
}

// Sickness wants a way of payment; any other benefit is warned of one.
TEST(Nempri2020, OnlySicknessIsPaidByTheEmployersWay)
{
    const QString wanted = QStringLiteral("Pro nemocenské musí být označen způsob vyplácení mzdy, platu nebo odměny.");
    const QString unwanted = QStringLiteral("Způsob vyplácení mzdy, platu nebo odměny se vyplňuje jen pro nemocenské.");
    TNempriTestPage page = Page(Load(ReadGoldenFile(GoldenFolder + QStringLiteral("CSSZ_NEMPRI_2020-two.xml"))));
    // Takes away the golden form's way of payment with its account, so that sickness is left with
    // none and the wanted report appears.
    page.Field<TBlankMark>(QStringLiteral("mrkVyplatitUcetCR")).SetChecked(false);
    page.Type(QStringLiteral("edtUcetCislo"), QString());
    page.Type(QStringLiteral("edtBankaKod"), QString());
    EXPECT_TRUE(Reported(page.Reports(), wanted));
    // The same page is turned round: cash is now marked and the benefit changed to PPM. The wanted
    // report must go and the unwanted one come, which shows that the rule follows the benefit
    // marked at the moment of checking.
    page.Tick(QStringLiteral("mrkVyplatitHotovost"));
    page.Tick(QStringLiteral("mrkDruhDavkyPPM"));
    const QStringList reports = page.Reports();
    EXPECT_FALSE(Reported(reports, wanted));
    EXPECT_TRUE(Reported(reports, unwanted)) << reports.join(u'\n').toStdString();
}

// The totals' step compares whole numbers and says so.
TEST(Nempri2020, TheTotalsStepComparesWholeNumbers)
{
    TNempriTestPage page = Page(Load(ReadGoldenFile(GoldenFolder + QStringLiteral("CSSZ_NEMPRI_2020-two.xml"))));
    // The rows of the golden form add up to 300078, so 300000 is 78 short. The message gives both
    // numbers without decimals or separators.
    page.Type(QStringLiteral("edtZapocPrijemCelkem"), QStringLiteral("300000"));
    const QStringList reports = page.Reports();
    EXPECT_TRUE(Reported(reports, QStringLiteral("Zadaná hodnota položky Započitatelný příjem celkem (300000) "
                                                 "neodpovídá součtu řádků (300078).")))
        << reports.join(u'\n').toStdString();
}

// "Není studentem" and the other "ne" marks answer the holidays when they
// are unanswered.
TEST(Nempri2020, NotAStudentAnswersTheHolidays)
{
    for (const char* mark : {"mrkDobaVolnaPrvniZamestnaniN", "mrkExekuceN", "mrkInsolvenceN", "mrkVolnoBezNahradyN"}) {
        SCOPED_TRACE(mark);
        // A new filing for each mark, because the holidays must still be unanswered when the mark
        // is clicked; on a shared one the first mark would have answered them already.
        const PureRef<TNempriDocument2020> document = PureNew<TNempriDocument2020>(Kind(NempriKind2020Id).get());
        document->InitNew();
        TNempriTestPage page = Page(document);
        // This mark alone leaves the holidays open, as the next check shows. It is the click on
        // one of the four others that then answers them with "ne".
        page.Tick(QStringLiteral("mrkJeStudentemN"));
        EXPECT_FALSE(page.Field<TBlankMark>(QStringLiteral("mrkSpadaDoPrazdninN")).Checked());
        page.Field<TBlankMark>(QLatin1String(mark)).Click();
        EXPECT_TRUE(page.Field<TBlankMark>(QStringLiteral("mrkSpadaDoPrazdninN")).Checked());
    }
}

// The files are kept as elements and handled as the notice of 2025 handles
// its own: a copy is named by the bare name and the type's extension, and a
// type outside the table is not opened.
TEST(Nempri2020, AttachmentsAreNamedAndOpenedByTheirType)
{
    const TNempriAttachmentStore& store = NempriAttachmentStore2020();
    const PureRef<TNempriDocument2020> document =
        Load(ReadGoldenFile(GoldenFolder + QStringLiteral("CSSZ_NEMPRI_2020-two.xml")));
    // The second form is the one with a file, so the page is opened with form 1 as well.
    const TXmlNode form = document->Xml().DocumentElement().SelectNodes(QStringLiteral("datovaVeta")).at(1);
    TNempriTestPage page = Page(document, 1);
    EXPECT_EQ(page.Field<TBlankDynamicTable>(QStringLiteral("tblAttachments")).GetLineCount(), 1);

    // The name carries a path and the type is not in the table, which tries both rules at once.
    // The 4 is the length of "echo" without its closing zero.
    const TAttachment file{QStringLiteral("../../skript"), QStringLiteral("application/x-sh"),
                           TPureData::FromBuffer("echo", 4)};
    // Inserted at 0, before the file already there, so potvrzeni.pdf moves to index 1 in the list
    // read next.
    store.Insert(form, 0, file);
    const QList<TXmlNode> files = store.Elements(form);
    ASSERT_EQ(files.size(), 2);
    // The attribute is spelled coun in the format. Insert has to keep it equal to the number of
    // files, here 1 + 1 = 2.
    EXPECT_EQ(XmlGetText(form, QStringLiteral("prilohaStrana2/prilohy/@coun")), QStringLiteral("2"));
    // The path is dropped, so ../../skript cannot lead a copy out of its folder, and no extension
    // is added because the type has none in the table. The second argument counts files from one,
    // while the list counts from zero.
    EXPECT_EQ(store.FileName(files.at(0), 1), QStringLiteral("skript"));
    // A refusal is given as text; an empty one means the file may be opened, as it is for the PDF
    // below.
    EXPECT_FALSE(store.OpenRefusal(files.at(0), 1).isEmpty());
    EXPECT_EQ(store.FileName(files.at(1), 2), QStringLiteral("potvrzeni.pdf"));
    EXPECT_TRUE(store.OpenRefusal(files.at(1), 2).isEmpty());
    // The extension is compared without regard to case, so PDF is found like pdf. One outside the
    // table gives an empty type.
    EXPECT_EQ(store.MimeTypeOf(QStringLiteral("sken.PDF")), QStringLiteral("application/pdf"));
    EXPECT_EQ(store.MimeTypeOf(QStringLiteral("spust.exe")), QString());
    // The stored name loses both folder and extension; the type saved beside it is what gives the
    // extension back when a copy is named.
    EXPECT_EQ(store.StoredName(QStringLiteral("/tmp/sken.pdf")), QStringLiteral("sken"));
}

// On the page, a file of a listed type opens as a private copy named by its
// type; any other is left to the export, and a file added is kept as the
// notice of 2025 keeps it.
TEST(Nempri2020, ThePageOpensAndAddsFilesAsTheNoticeOf2025Does)
{
    // Declared before the page, so these folders are still there when the page is destroyed.
    const TestAppPaths paths;
    const TestFolder files;
    const PureRef<TNempriDocument2020> document =
        Load(ReadGoldenFile(GoldenFolder + QStringLiteral("CSSZ_NEMPRI_2020-two.xml")));
    const TXmlNode form = document->Xml().DocumentElement().SelectNodes(QStringLiteral("datovaVeta")).at(1);
    // Inserted before the page is made, so that its table is filled with both lines. Index 1 puts
    // the script after the file of the golden form.
    NempriAttachmentStore2020().Insert(form, 1, {QStringLiteral("skript"), QStringLiteral("application/x-shellscript"),
                                                 TPureData::FromBuffer("echo", 4)});
    TNempriTestPage page = Page(document, 1);
    auto& table = page.Field<TBlankDynamicTable>(QStringLiteral("tblAttachments"));
    ASSERT_EQ(table.GetLineCount(), 2);

    // Gathers the addresses that would be opened, which lets the test see that nothing was opened
    // or find the copy's path.
    TUrlRecorder desktop;
    // OpenAttachment takes no argument; the file it acts on is that of the line whose control is
    // selected, so the selection has to come first.
    page.Blank->Box().SelectControl(table.Lines().at(1)->MenuButton);
    EXPECT_TRUE(MessageOf([&] { page.Blank->OpenAttachment(); }).contains(QStringLiteral("Exportovat přílohu")));
    EXPECT_TRUE(desktop.Opened.isEmpty());
    page.Blank->Box().SelectControl(table.Lines().at(0)->MenuButton);
    // The returned message is not checked here; the single address recorded below shows that the
    // file was opened.
    MessageOf([&] { page.Blank->OpenAttachment(); });
    ASSERT_EQ(desktop.Opened.size(), 1);
    const QString copy = desktop.Opened.first().toLocalFile();
    EXPECT_TRUE(copy.startsWith(paths.TempBaseFolder())) << copy.toStdString();
    EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("potvrzeni.pdf"));
    // Read and write for the owner only, so other users of the machine cannot read the copy of a
    // personal document.
    EXPECT_EQ(Mode(copy), 0600);

    const QString scan = files.File(QStringLiteral("sken.pdf"));
    QFile file(scan);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4");
    // Closed before it is added, because what was written may still lie in the file's buffer and
    // would be missing when the page reads it.
    file.close();
    // Index 2 is the place after the two files already kept, so the scan becomes the third and the
    // count rises to 3.
    page.Blank->AddAttachmentFile(2, scan);
    const QList<TXmlNode> kept = NempriAttachmentStore2020().Elements(form);
    ASSERT_EQ(kept.size(), 3);
    // The path of sken.pdf is split in two: the bare name goes to nazev, and the extension
    // survives only as the type in typ.
    EXPECT_EQ(XmlGetText(kept.at(2), QStringLiteral("nazev")), QStringLiteral("sken"));
    EXPECT_EQ(XmlGetText(kept.at(2), QStringLiteral("typ")), QStringLiteral("application/pdf"));
    EXPECT_EQ(XmlGetText(form, QStringLiteral("prilohaStrana2/prilohy/@coun")), QStringLiteral("3"));
}

// Two forms as another program writes them, then as this one saved them:
// each checked clean, saved in the template's order without its empty
// optional elements, the comment before the file's bytes, and sent in the
// period's namespace.
TEST(Nempri2020, TwoFormsSaveBackUnchangedAndSendInTheNamespace)
{
    const QString name = QStringLiteral("CSSZ_NEMPRI_2020-two");
    // The saved golden file serves as a source too and must come out as itself, so a second round
    // of loading and saving adds, drops and moves nothing.
    for (const QString& source : QStringList{name + QStringLiteral(".xml"), name + QStringLiteral(".saved.xml")}) {
        SCOPED_TRACE(source.toStdString());
        const PureRef<TNempriDocument2020> document = Load(ReadGoldenFile(GoldenFolder + source));
        for (int form = 0; form < 2; ++form) {
            SCOPED_TRACE(form);
            TNempriTestPage page = Page(document, form);
            // Asked before SaveData, so the form is judged as it was loaded and not as the page
            // would write it.
            EXPECT_EQ(page.Reports(), QStringList());
            page.Blank->SaveData();
        }
        // Called once both forms are written back. What is removed after it, the comments and the
        // product version, stays out of the golden file.
        document->PrepareForSave();
        document->RemoveProvenanceComments(QStringLiteral("Editor"));
        if (TXmlNode vendor = document->Xml().DocumentElement().SelectSingleNode(QStringLiteral("VENDOR")))
            vendor.RemoveAttribute(QStringLiteral("productVersion"));
        ExpectGoldenFile(document->Xml().SaveToBytes(), GoldenFolder, name + QStringLiteral(".saved.xml"));
        const QByteArray sentence = document->GetSentence().SaveToBytes();
        // Looked for apart from the golden comparison, so a golden file that itself lacked the
        // namespace could not let the sentence pass.
        EXPECT_TRUE(sentence.contains(Namespace2020.toUtf8()));
        ExpectGoldenFile(sentence, GoldenFolder, name + QStringLiteral(".sentence.xml"));
    }
}
