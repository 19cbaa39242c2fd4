/*
 * Checks the 2020 statement at document level, without building a form page: recognition by form
 * element and year, record numbering, saving, the location tree, whole-document warnings and the
 * renaming of error lines in an answer. Most tests load a short XML fragment, call one operation
 * and compare the outcome with a list of strings. The helpers in the anonymous namespace flatten
 * location lists and reports into such lists, so a failed comparison prints everything that was
 * found.
 */
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindList.h"
#include "foundation/text/DateTime.h"
#include "kinds/tax/vies/TViesResponse.h"
#include "kinds/tax/vies/TViesTools2020.h"
#include "tests/kinds/tax/vies/ViesTestKinds.h"

#include <gtest/gtest.h>

namespace {

// Opens the fragments of tests that add their own rows: a period given as a quarter and an empty
// subject record.
const QString Head = QStringLiteral("<VetaD rok=\"2021\" ctvrt=\"1\"/><VetaP/>");

// Throws instead of returning an unloaded document, so a mistyped fixture fails with its own text
// and not as a wrong recognition answer.
TXmlDocument Xml(const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("The test's XML does not load: ") + text);
    return xml;
}

// Caption of every child of the location, "+" marking one with children.
QStringList Children(TViesDocument2020& document, const PureRef<YLocation>& parent)
{
    const PureRef<YLocationList> list = document.GetLocationList(lmContents, parent.get());
    QStringList captions;
    // The parentheses round the conditional are needed: + binds tighter than ?:, so without them
    // the caption and the flag test together would become the condition.
    for (int i = 0; i < list->GetCount(); ++i)
        captions << list->GetItem(i)->GetCaption() +
                        ((list->GetItem(i)->GetFlags() & LocationHasChildren) ? QStringLiteral("+") : QString());
    return captions;
}

// A null parent means the top of the tree. The list lives just for this one expression, so the
// item is copied before it is handed out.
PureRef<YLocation> Child(TViesDocument2020& document, const PureRef<YLocation>& parent, int index)
{
    return document.GetLocationList(lmContents, parent.get())->GetItem(index)->CopyLocation();
}

// Joins each report as "Place|Text". A report that belongs to no particular place therefore starts
// with "|", which is how the expected texts below tell it from a section's report. The page list
// is empty at the start, so the caller supplies no page to verify.
QStringList Warnings(TViesDocument2020& document)
{
    TFormPageList pages;
    TDocumentReportList reports;
    document.VerifyDocument(nullptr, pages, reports);
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i)
        texts << reports.Items(i).Place + u'|' + reports.Items(i).Text;
    return texts;
}

// Builds one section B record from raw attributes, which must already carry their quotes. An empty
// string gives a record without attributes.
QString Row(const char* attributes)
{
    return QStringLiteral("<VetaR %1/>").arg(QString::fromUtf8(attributes));
}

} // namespace

// The element under Pisemnost decides whether it is this form at all; the year is looked at after
// that. A year that is too early, missing or not a number still means this form in another period,
// not a foreign form. Spaces round the year are ignored, and 2031 shows that recognition does not
// stop at the years near 2020.
TEST(ViesKind2020, RecognisesDphshvFrom2020)
{
    struct TCase
    {
        const char* document;
        TKindRecognition answer;
    };
    const TCase cases[] = {
        {"<Pisemnost><DPHSHV><VetaD rok=\"2019\"/></DPHSHV></Pisemnost>", TKindRecognition::ThisFormOtherPeriod},
        {"<Pisemnost><DPHSHV><VetaD rok=\"2020\"/></DPHSHV></Pisemnost>", TKindRecognition::ThisKind},
        {"<Pisemnost><DPHSHV><VetaD rok=\"2031\"/></DPHSHV></Pisemnost>", TKindRecognition::ThisKind},
        {"<Pisemnost><DPHSHV><VetaD rok=\" 2020 \"/></DPHSHV></Pisemnost>", TKindRecognition::ThisKind},
        {"<Pisemnost><DPHSHV><VetaD rok=\"abc\"/></DPHSHV></Pisemnost>", TKindRecognition::ThisFormOtherPeriod},
        {"<Pisemnost><DPHSHV><VetaD/></DPHSHV></Pisemnost>", TKindRecognition::ThisFormOtherPeriod},
        {"<Pisemnost><DPHDP3><VetaD rok=\"2020\"/></DPHDP3></Pisemnost>", TKindRecognition::NotThisForm},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ViesTestKind(Vies2020)->RecogniseDocument(Xml(QString::fromUtf8(c.document))), c.answer)
            << c.document;
}

// The factory hands out its products through general types, so AsObject is what proves which class
// was really made.
TEST(ViesKind2020, IsOfferedAndMakesItsDocumentAnswerAndTools)
{
    const PureRef<TKindFactory> kind = ViesTestKind(Vies2020);
    EXPECT_EQ(kind->Title(), "Souhrnné hlášení k DPH");
    EXPECT_EQ(kind->LongTitle(), "Souhrnné hlášení k DPH (od 2020)");
    EXPECT_TRUE(kind->CreateDocument()->AsObject<TViesDocument2020>());
    EXPECT_TRUE(kind->CreateResponse()->AsObject<TViesResponse2020>());
    EXPECT_TRUE(kind->CreateTools()->AsObject<TViesTools2020>());
}

TEST(TViesDocument2020, ANewStatementHasOneEmptySectionBRowAndNoSectionCRow)
{
    PureRef<TViesDocument2020> document = NewViesDocument2020();
    document->InitNew();
    EXPECT_EQ(document->GetSectionBTable().GetLineCount(), 1);
    EXPECT_EQ(document->GetSectionCTable().GetLineCount(), 0);
    EXPECT_EQ(document->ReadFormValue(QStringLiteral("VetaD/@k_uladis")), "DPH");
    EXPECT_EQ(document->ReadFormValue(QStringLiteral("VetaD/@dokument")), "SHV");
    EXPECT_EQ(document->ReadFormValue(QStringLiteral("VetaD/@d_poddp")),
              FormatDateTime(QStringLiteral("dd.mm.yyyy"), Today()));
    EXPECT_TRUE(document->GetFormElement().SelectSingleNode(QStringLiteral("VetaP")));
    // Filling in the default values and the first row must not count as a change by the user.
    EXPECT_FALSE(document->IsEdited());
}

// The rows are loaded with a wrong c_rad of 9, so the expected numbers can come just from
// renumbering. Section B restarts at 1 after every twenty rows and stores the page beside the row;
// section C counts straight on to 45. Section C records stand first in the fragment, so the two
// counts must not run into each other.
TEST(TViesDocument2020, SectionBIsNumberedInAuthorityPagesOfTwentyAndSectionCRunning)
{
    PureRef<TViesDocument2020> document =
        LoadViesDocument2020(Head + ViesRecords("VetaS", 45) + ViesRecords("VetaR", 45, "c_rad=\"9\""));
    QStringList rows;
    QStringList pages;
    // The index starts at 0: i = 24 gives row 24 % 20 + 1 = 5 on page 24 / 20 + 1 = 2.
    for (int i = 0; i < 45; ++i) {
        rows << QString::number(i % 20 + 1);
        pages << QString::number(i / 20 + 1);
    }
    EXPECT_EQ(ViesRecordValues(*document, "VetaR", "c_rad"), rows);
    EXPECT_EQ(ViesRecordValues(*document, "VetaR", "por_c_stran"), pages);
    QStringList running;
    for (int i = 1; i <= 45; ++i)
        running << QString::number(i);
    EXPECT_EQ(ViesRecordValues(*document, "VetaS", "c_rad"), running);
}

TEST(TViesDocument2020, SavingDropsTotalsRewritesFixedValuesAndOrdersRecords)
{
    // The records are out of order on purpose, with a section B row at each end of the main data,
    // and carry wrong fixed values and stored totals.
    PureRef<TViesDocument2020> document = LoadViesDocument2020(
        QStringLiteral("<Prilohy/><VetaS k_stat=\"DE\"/><VetaR k_stat=\"AT\"/><VetaP/>"
                       "<VetaD k_uladis=\"XXX\" dokument=\"ABC\" poc_stran=\"3\" poc_radku=\"41\" pln_poc_celk=\"5\" "
                       "suma_pln=\"9\" rok=\"2021\"/><VetaR k_stat=\"BE\"/>"));
    document->PrepareForSave();
    for (const char* total : {"poc_stran", "poc_radku", "pln_poc_celk", "suma_pln"})
        EXPECT_FALSE(document->GetFormElement().SelectSingleNode(QStringLiteral("VetaD/@") + QLatin1String(total)))
            << total;
    EXPECT_EQ(document->ReadFormValue(QStringLiteral("VetaD/@k_uladis")), "DPH");
    EXPECT_EQ(document->ReadFormValue(QStringLiteral("VetaD/@dokument")), "SHV");
    // A record without k_stat adds nothing after its colon. The expected list shows that sorting
    // groups the records by kind but keeps the order inside a kind: AT was before BE and stays
    // there, so they are numbered 1 and 2.
    QStringList order;
    for (const TXmlNode& child : document->GetFormElement().ChildNodes())
        order << child.NodeName() + u':' + child.GetAttribute(QStringLiteral("k_stat"));
    EXPECT_EQ(order, QStringList({"VetaD:", "VetaP:", "VetaR:AT", "VetaR:BE", "VetaS:DE", "Prilohy:"}));
    EXPECT_EQ(ViesRecordValues(*document, "VetaR", "c_rad"), QStringList({"1", "2"}));
}

// A section gets child pages once it has more than forty rows. With 40 rows it has none and no
// "+"; with 41 there are two, the second holding the single row 41. These pages of forty are
// separate from the twenty-row pages stored in por_c_stran.
TEST(TViesDocument2020, ContentsShowPagesOfFortyWithTheirRowRanges)
{
    struct TCase
    {
        int rows;
        QStringList tables;
        QStringList pages;
    };
    const TCase cases[] = {
        {40, {"Daňový subjekt", "Souhrnné hlášení (40)", "Call-off stock (0)"}, {}},
        {41, {"Daňový subjekt", "Souhrnné hlášení (41)+", "Call-off stock (0)"}, {"řádky 1-40", "řádky 41-41"}},
        {52, {"Daňový subjekt", "Souhrnné hlášení (52)+", "Call-off stock (0)"}, {"řádky 1-40", "řádky 41-52"}},
    };
    for (const TCase& c : cases) {
        PureRef<TViesDocument2020> document = LoadViesDocument2020(Head + ViesRecords("VetaR", c.rows));
        // The form itself is the first top-level location. Below it the subject has index 0,
        // section B index 1 and section C index 2, which is why the page check asks for child 1.
        const PureRef<YLocation> main = Child(*document, nullptr, 0);
        EXPECT_EQ(main->GetCaption(), "Souhrnné hlášení k DPH");
        EXPECT_EQ(Children(*document, main), c.tables) << c.rows;
        EXPECT_EQ(Children(*document, Child(*document, main, 1)), c.pages) << c.rows;
    }
}

// Verification uses a flat list with one entry for each page to visit. The 41 section B rows fill
// two pages, so that caption comes twice, and here the captions carry no row counts.
TEST(TViesDocument2020, VerificationWalksSubjectThenBothSectionsPageByPage)
{
    PureRef<TViesDocument2020> document =
        LoadViesDocument2020(Head + ViesRecords("VetaR", 41) + ViesRecords("VetaS", 1));
    const PureRef<YLocationList> list = document->GetLocationList(lmVerification, nullptr);
    QStringList captions;
    for (int i = 0; i < list->GetCount(); ++i)
        captions << list->GetItem(i)->GetCaption();
    EXPECT_EQ(captions, QStringList({"Daňový subjekt", "Souhrnné hlášení", "Souhrnné hlášení", "Call-off stock"}));
}

// The form code is compared after trimming, so " N " marks a follow-up as "N" does, while "R"
// leaves the word out of the subtitle.
TEST(TViesDocument2020, SubtitleMarksAFollowUpStatement)
{
    for (const char* form : {"N", " N "}) {
        PureRef<TViesDocument2020> document =
            LoadViesDocument2020(QStringLiteral("<VetaD rok=\"2021\" mesic=\"3\" shvies_forma=\"%1\"/>")
                                     .arg(QString::fromUtf8(form)));
        EXPECT_TRUE(document->GetSubtitle().endsWith(QStringLiteral(" - následné"))) << form;
    }
    EXPECT_FALSE(LoadViesDocument2020(QStringLiteral("<VetaD rok=\"2021\" mesic=\"3\" shvies_forma=\"R\"/>"))
                     ->GetSubtitle()
                     .contains(QStringLiteral("následné")));
}

TEST(TViesDocument2020, WholeDocumentWarnings)
{
    const QString empty = QStringLiteral("|Formulář musí obsahovat alespoň jeden řádek souhrnného hlášení (Oddíl B) "
                                         "nebo hlášení Call-off stock (Oddíl C).");
    const QString storno =
        QStringLiteral("Souhrnné hlášení|Storno řádek je povolen pouze v Následném souhrnném hlášení.");
    // Row numbers count from 1. A repeated row is reported against the nearest equal row before
    // it, so three equal rows give 2 against 1 and 3 against 2, but with a different row in
    // between the report is 3 against 1.
    const auto duplicate = [](int row, int earlier) {
        return QStringLiteral("Souhrnné hlášení|Nepřípustná duplicita (řádek %1 má položky Kód země, DIČ pořizovatele "
                              "zboží, Kód plnění i Storno vyplněny stejně jako řádek %2).")
            .arg(row)
            .arg(earlier);
    };
    // Country, VAT number and supply code are filled and storno is left out. All four take part in
    // the comparison, so adding storno to one of two such rows makes them differ.
    const char* same = "k_stat=\"DE\" c_vat=\"123456789\" k_pln_eu=\"0\"";
    struct TCase
    {
        const char* name;
        QString records;
        QStringList warnings;
    };
    // The order of the expected warnings matters, as whole lists are compared. In "storno in R"
    // the two rows are identical, yet they give no duplicate warning because they have no VAT
    // number. A missing form code does not forbid storno; "R" does.
    const TCase cases[] = {
        {"empty", QStringLiteral("<VetaD shvies_forma=\"R\"/>"), {empty}},
        {"only section C", QStringLiteral("<VetaD/><VetaS k_stat=\"DE\"/>"), {}},
        {"storno in R",
         QStringLiteral("<VetaD shvies_forma=\"R\"/>") + Row("k_storno=\"A\"") + Row("k_storno=\"A\""),
         {storno, storno}},
        {"storno in N", QStringLiteral("<VetaD shvies_forma=\"N\"/>") + Row("k_storno=\"A\""), {}},
        {"storno, no form", QStringLiteral("<VetaD/>") + Row("k_storno=\"A\""), {}},
        {"three equal rows", QStringLiteral("<VetaD/>") + Row(same) + Row(same) + Row(same),
         {duplicate(2, 1), duplicate(3, 2)}},
        {"equal after trimming",
         QStringLiteral("<VetaD/>") + Row(same) + Row("k_stat=\" DE\" c_vat=\"123456789 \" k_pln_eu=\"0\""),
         {duplicate(2, 1)}},
        {"storno makes them differ",
         QStringLiteral("<VetaD/>") + Row(same) + Row("k_storno=\"A\" k_stat=\"DE\" c_vat=\"123456789\" k_pln_eu=\"0\""),
         {}},
        {"an empty VAT number takes no part",
         QStringLiteral("<VetaD/>") + Row("k_stat=\"DE\" k_pln_eu=\"0\"") + Row("k_stat=\"DE\" k_pln_eu=\"0\""), {}},
        {"a row between", QStringLiteral("<VetaD/>") + Row(same) + Row("k_stat=\"AT\" c_vat=\"1\" k_pln_eu=\"0\"") + Row(same),
         {duplicate(3, 1)}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Warnings(*LoadViesDocument2020(c.records)), c.warnings) << c.name;
}

// One row with a filled code different from the one asked about is enough. Codes are trimmed
// first, so " 3 " equals "3", and a row with an empty or missing code counts neither way.
TEST(TViesDocument2020, OtherSupplyCodeIgnoresEmptyCodes)
{
    struct TCase
    {
        QString rows;
        bool other;
    };
    const TCase cases[] = {
        {Row("k_pln_eu=\"0\""), true},
        {Row("k_pln_eu=\" 3 \"") + Row("k_pln_eu=\"\""), false},
        {Row(""), false},
        {Row("k_pln_eu=\"3\"") + Row("k_pln_eu=\"2\""), true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LoadViesDocument2020(QStringLiteral("<VetaD/>") + c.rows)->HasOtherSupplyCode(QStringLiteral("3")),
                  c.other)
            << c.rows.toStdString();
}

// A message with a page and a row belongs to section B, one with just a row to section C. The
// section B row is turned into a running number with twenty rows to a page: page 2, row 5 becomes
// (2 - 1) * 20 + 5 = 25, and page 3, row 20 becomes 60. The words match in lower case too. A line
// whose numbers cannot be read, or whose page number is too large, comes back unchanged.
TEST(TViesResponse2020, AnswerLinesNameTheRowsOfEachSection)
{
    struct TCase
    {
        const char* text;
        const char* renamed;
    };
    const TCase cases[] = {
        {"Strana 2, Řádek 5: T", "Oddil B řádek 25: T"},
        {"Strana 1, Řádek 1: Chybí DIČ.", "Oddil B řádek 1: Chybí DIČ."},
        {"strana 3, řádek 20: malá písmena", "Oddil B řádek 60: malá písmena"},
        {"Řádek 3: T", "Oddil C řádek 3: T"},
        // Everything after the place, the message's own colons and the error's type and code.
        {"Řádek 3: Kód: X (typ chyby: E, kód chyby: 12)", "Oddil C řádek 3: Kód: X (typ chyby: E, kód chyby: 12)"},
        {"Strana 1, Řádek 2: Kód: X", "Oddil B řádek 2: Kód: X"},
        {"Strana x, Řádek 5: T", "Strana x, Řádek 5: T"},
        {"Řádek y: T", "Řádek y: T"},
        {"Strana 999999999999999999, Řádek 5: T", "Strana 999999999999999999, Řádek 5: T"},
        {"Chybný formát souboru.", "Chybný formát souboru."},
    };
    // Section B goes first. Its result must then pass through the section C step untouched, or the
    // row would be renamed twice.
    for (const TCase& c : cases)
        EXPECT_EQ(RemapSectionCMessage(RemapSectionBMessage(QString::fromUtf8(c.text))), QString::fromUtf8(c.renamed))
            << c.text;
    // A line rewritten for section B names "Oddil" first, not "Řádek".
    EXPECT_EQ(RemapSectionCMessage(QStringLiteral("Oddil B řádek 25: T")), "Oddil B řádek 25: T");
}

TEST(TViesResponse2020, TheKindsAnswerRenamesTheEpoErrors)
{
    // The response below is a plain pointer into this object, so the reference has to stay alive
    // until the end of the test.
    PureRef<YReceivedData> data = ViesTestKind(Vies2020)->CreateResponse();
    auto* response = data->AsObject<TViesResponse2020>();
    ASSERT_TRUE(response);
    // One error for each outcome: a page and row, a row alone, and a general message that names no
    // place and keeps its text. The texts must come back in the order of the reply.
    response->SetEpoReply(QByteArrayLiteral("<Chyby><Chyba><Text>Strana 2, Řádek 5: Neplatný kód.</Text></Chyba>"
                                            "<Chyba><Text>Řádek 3: Chybí DIČ.</Text></Chyba>"
                                            "<Chyba><Text>Obecná chyba</Text></Chyba></Chyby>"));
    EXPECT_EQ(response->GetFormErrorTexts(),
              QStringList({"Oddil B řádek 25: Neplatný kód.", "Oddil C řádek 3: Chybí DIČ.", "Obecná chyba"}));
}
