/*
 * Checks how ONZ documents of versions 1.2 and 1.3 are recognised, loaded, created, verified and
 * prepared for sending, and what the blank reports when fields contradict each other. Small pieces
 * of XML go through the loader, or a new document is started, and the outcome is compared with
 * literal Czech texts. Whole-document rules are called on the document itself, while rules of a
 * single form go through a test page that types into named fields and then collects the reports.
 * Helpers flatten reports and places into string lists, so their order is compared as well as
 * their content.
 */
#include "filing/kinds/FormPages.h"
#include "filing/pages/TCsszMultiSummaryPage.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/onz/OnzKinds.h"
#include "kinds/social/onz/TOnzBlank2024.h"
#include "kinds/social/onz/TOnzDocument2024.h"
#include "tests/kinds/social/FormsTestPage.h"
#include "tests/kinds/social/GoldenFiles.h"

#include <QDate>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString KindId = QStringLiteral("CSSZ_ONZ_2024");
const QString Golden = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/onz/golden/");

// Wraps the forms in an ONZ root and loads them as this kind. The root's attributes are one
// argument, so a caller replaces the default version 1.3 as a whole, for instance with
// version="1.2" partialAccept="N".
PureRef<TOnzDocument2024> Load(const QString& forms, const QString& root = QStringLiteral("version=\"1.3\""))
{
    // One arg call with both values fills %1 and %2 in a single pass, so a percent sign followed
    // by a digit in the first value is not taken for a placeholder of the second.
    return LoadFormsDocument<TOnzDocument2024>(KindId, QStringLiteral("<ONZ %1>%2</ONZ>").arg(root, forms));
}

// Builds a form reporting a start (action 1). The employer's attributes arrive as ready markup,
// quotes included, while nvs is fixed outside that parameter: a source form thus has a new
// variable symbol, and the test of NewForm can see that it is left behind.
QString Employee(const QString& surname, const QString& comp = QStringLiteral(
                                             "nam=\"Firma s.r.o.\" id=\"12345678\" vs=\"1234567890\""))
{
    return QStringLiteral("<employee act=\"1\" fro=\"2024-08-01\" dep=\"220\" dat=\"2024-08-02\">"
                          "<client bno=\"7801010019\"><name sur=\"%1\" fir=\"Jan\"/></client>"
                          "<comp %2 nvs=\"9876543210\"/><job fro=\"2024-08-01\"/></employee>")
        .arg(surname, comp);
}

// Runs the checks that span the document, with an empty location and no pages, and returns their
// texts. A report whose location has a node gets " @" and that node's dat attribute appended, so a
// test can tell which form the report points to when the dates differ.
QStringList WholeDocumentReports(TOnzDocument2024& document)
{
    TDocumentReportList reports;
    TFormPageList pages;
    document.VerifyDocument(EmptyLocation().get(), pages, reports);
    QStringList texts = ReportTexts(reports);
    // The same index addresses the reports and their texts, so ReportTexts must give one text per
    // report in the same order. A report without a location, or whose location has no node, keeps
    // its bare text.
    for (int i = 0; i < reports.GetCount(); ++i)
        if (YLocation* location = reports.Items(i).Location().get(); location && location->GetNode())
            texts[i] += u" @" + location->GetNode().GetAttribute(QStringLiteral("dat"));
    return texts;
}

// Returns the places under the first form as "path|caption" for the given mode. The document must
// hold at least one form, because front() of an empty vector is undefined.
QStringList PageLocations(TOnzDocument2024& document, TLocationListMode mode)
{
    QStringList pages;
    for (const PureRef<YLocation>& page : FormLocations(document, mode, FormLocations(document).front().get()))
        pages << page->GetPagePath().GetText() + u'|' + page->GetCaption();
    return pages;
}

} // namespace

// Recognition depends on the root's name together with its version. Versions 1.2 and 1.3 match
// with or without a namespace and even with no form inside; 1.1, 2009.1, a missing version or
// another root name give NotThisForm.
TEST(TOnzKind2024, RecognisesVersions12And13OfTheRootOnly)
{
    const std::pair<const char*, TKindRecognition> cases[] = {
        {"<ONZ version=\"1.3\"><employee/></ONZ>", TKindRecognition::ThisKind},
        {"<ONZ version=\"1.2\"><employee/></ONZ>", TKindRecognition::ThisKind},
        {"<ONZ xmlns=\"http://schemas.cssz.cz/ONZ2022\" version=\"1.3\"/>", TKindRecognition::ThisKind},
        {"<ONZ version=\"1.1\"><employee/></ONZ>", TKindRecognition::NotThisForm},
        {"<ONZ version=\"2009.1\"><employee/></ONZ>", TKindRecognition::NotThisForm},
        {"<ONZ><employee/></ONZ>", TKindRecognition::NotThisForm},
        {"<REGZEC version=\"1.3\"><employee/></REGZEC>", TKindRecognition::NotThisForm},
    };
    for (const auto& [text, expected] : cases) {
        TXmlDocument xml = TXmlDocument::Create();
        // Parsing is asserted, since recognition of a document that failed to load would say
        // nothing about the case.
        ASSERT_TRUE(xml.LoadXml(QString::fromUtf8(text)));
        EXPECT_EQ(OnzKind2024Instance()->RecogniseDocument(xml), expected) << text;
        // The earlier period never takes a document of this one.
        if (expected == TKindRecognition::ThisKind) {
            EXPECT_EQ(OnzKind2009Instance()->RecogniseDocument(xml), TKindRecognition::NotThisForm) << text;
        }
    }
    const TKindRow& row = OnzKind2024Instance()->Row();
    EXPECT_EQ(static_cast<int>(row.Family), 505);
    EXPECT_TRUE(row.Offered);
    EXPECT_EQ(row.AnswerPrefixes, "ONZ22_LT:|ONZ22_LT_G:|ONZ22:|ONZ:");
    EXPECT_TRUE(row.AnswerReportsErrorCode);
    EXPECT_EQ(row.Manual, "CsszOnz2024.htm");
    EXPECT_EQ(OnzKind2024Instance()->GetFullTitle(),
              "Oznámení o nástupu do zaměstnání / skončení zaměstnání (od 7.2024)");
    EXPECT_EQ(OnzKind2024Instance()->ShortTitle(), "Nástup/Skončení");
    // The pointer form of dynamic_cast yields null when the kind is no TKindFactory, so the
    // assertion ends the test before the pointer is used. The same guard follows for the summary
    // page.
    auto* kind = dynamic_cast<TKindFactory*>(OnzKind2024Instance().get());
    ASSERT_TRUE(kind);
    const std::unique_ptr<TSummaryPage> summary = kind->CreateSummaryPage();
    // This raw pointer borrows from the unique_ptr above, which must stay alive until the paths
    // have been compared.
    auto* multi = dynamic_cast<TCsszMultiSummaryPage*>(summary.get());
    ASSERT_TRUE(multi);
    // The columns are written as heading|path, the second with a third part, Onz2009_Akce, which
    // is the same name the 2009 kind expects here.
    EXPECT_EQ(QStringList({multi->NamePath, multi->CompanyIdPath, multi->VariableSymbolPath, multi->Column1,
                           multi->Column2}),
              (QStringList{"comp/@nam", "comp/@id", "comp/@vs", "Rodné číslo|client/@bno", "Akce|@act|Onz2009_Akce"}));
}

// The parser takes a byte-order mark inside a name; a copied attribute may not
// carry it, and the file is then refused as unreadable, not with an XML error.
TEST(TOnzDocument2024, AFileWithANameNoNewAttributeMayCarryIsUnreadable)
{
    EXPECT_THROW(Load(QStringLiteral("<employee><qdr nu\uFEFFm=\"3\"/></employee>")), EDocumentStructureError);
}

// Loading brings the root up to date: a document that came in as version 1.2 reads 1.3 afterwards,
// and its partialAccept attribute is gone.
TEST(TOnzDocument2024, ALoadedDocumentIsOfVersion13WithoutPartialAccept)
{
    const PureRef<TOnzDocument2024> document =
        Load(Employee(QStringLiteral("Novák")), QStringLiteral("version=\"1.2\" partialAccept=\"N\""));
    const TXmlNode root = document->Xml().DocumentElement();
    EXPECT_EQ(root.GetAttribute(QStringLiteral("version")), "1.3");
    // Asks for the attribute's node and not its text, so an attribute left behind with an empty
    // value would fail as well.
    EXPECT_FALSE(root.GetAttributeNode(QStringLiteral("partialAccept")));
}

TEST(TOnzDocument2024, ANewDocumentMatchesItsGoldenFile)
{
    const PureRef<TOnzDocument2024> document = NewFormsDocument<TOnzDocument2024>(KindId);
    document->InitNew();
    // The provenance comments go before the bytes are taken, so they play no part in the
    // comparison with the golden file.
    document->RemoveProvenanceComments(QStringLiteral("Source"));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QByteArray bytes = document->Xml().SaveToBytes();
    // A new form is dated with the current day. The test first proves that the date stands in a
    // dat attribute and then swaps it for TODAY, because the golden file must stay the same from
    // one day to the next.
    ASSERT_TRUE(bytes.contains(QByteArray("dat=\"" + today.toUtf8() + '"')));
    bytes.replace(today.toUtf8(), "TODAY");
    ExpectGoldenFile(bytes, Golden, QStringLiteral("CSSZ_ONZ_2024-new.xml"));
    EXPECT_EQ(document->FormType(), "ONZ22");
    EXPECT_EQ(document->GetMessageClass(), "CSSZ_ONZ");
    EXPECT_EQ(document->SenderMode(), smDataBoxReport);
    EXPECT_EQ(FormLocations(*document).front()->GetCaption(), "Prázdný formulář");
}

// Covers the tree of places and the document's subject. Contents and verification show both pages
// and the attachments, while printing leaves the attachments out.
TEST(TOnzDocument2024, FormsAndTheirPagesAsPlaces)
{
    const PureRef<TOnzDocument2024> one = Load(Employee(QStringLiteral("Novák")));
    const std::vector<PureRef<YLocation>> forms = FormLocations(*one);
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0]->GetCaption(), "Novák Jan");
    // A lone form is shown expanded; with two forms in the document neither carries the expanded
    // flag, as the loop further down checks.
    EXPECT_EQ(forms[0]->GetFlags(), LocationHasChildren | LocationExpanded);
    EXPECT_EQ(forms[0]->GetPagePath().GetText(), "");
    EXPECT_EQ(PageLocations(*one, lmContents), (QStringList{"Page1|Strana 1", "Page2|Strana 2", "PageAttachments|Přílohy"}));
    EXPECT_EQ(PageLocations(*one, lmVerification),
              (QStringList{"Page1|Strana 1", "Page2|Strana 2", "PageAttachments|Přílohy"}));
    EXPECT_EQ(PageLocations(*one, lmPrinting), (QStringList{"Page1|Strana 1", "Page2|Strana 2"}));

    const PureRef<TOnzDocument2024> two = Load(Employee(QStringLiteral("Novák")) + Employee(QStringLiteral("Dvořák")));
    for (const PureRef<YLocation>& form : FormLocations(*two))
        EXPECT_EQ(form->GetFlags(), LocationHasChildren);

    EXPECT_EQ(one->GetSubjectName(), "Firma s.r.o.");
    // The subject's identifier is the variable symbol 1234567890, not the company id 12345678, and
    // the key pair below carries the same number under "vars".
    EXPECT_EQ(one->GetSubjectId(), "1234567890");
    EXPECT_EQ(one->GetOfficeName(), "OSSZ Benešov");
    QString key;
    QString value;
    one->GetSubjectKey(key, value);
    EXPECT_EQ(key + u'=' + value, "vars=1234567890");
}

// NewForm copies the office, the filling date and the employer from the form it is given. The
// action, its date, the client, the job and the new variable symbol stay behind, so the caption is
// that of an empty form.
TEST(TOnzDocument2024, ANewFormTakesOverOfficeDateAndEmployerWithoutTheNewVariableSymbol)
{
    const PureRef<TOnzDocument2024> document = Load(Employee(QStringLiteral("Novák")));
    // The vector returned by FormLocations is a temporary that lives to the end of this full
    // expression, so the raw pointer taken from its front stays valid during the call.
    const PureRef<YLocation> added = document->NewForm(FormLocations(*document).front().get());
    EXPECT_EQ(added->GetNode().Xml(), "<employee dep=\"220\" dat=\"2024-08-02\">"
                                      "<comp nam=\"Firma s.r.o.\" id=\"12345678\" vs=\"1234567890\"/></employee>");
    EXPECT_EQ(added->GetCaption(), "Prázdný formulář");
    EXPECT_EQ(FormLocations(*document).size(), 2u);
    // With an empty location there is no form to copy from, and the result is a bare employee
    // element.
    EXPECT_EQ(document->NewForm(EmptyLocation().get())->GetNode().Xml(), "<employee/>");
}

// Later forms are compared with the first one, and the report quotes the first form's value.
// Differences of case and spacing in the employer's name do not count, so " FIRMA  s.r.o." equals
// "Firma s.r.o.".
TEST(TOnzDocument2024, TheOfficeAndEmployerMustBeAlikeOnEveryForm)
{
    const QString other = QStringLiteral("nam=\"Firma s.r.o.\" id=\"12345678\" vs=\"1111111111\"");
    // In the failing cases replace() binds tighter than the plus, so it changes the second form
    // alone. Giving that form the date 2024-08-03 makes the "@" suffix prove that the report
    // points to it and not to the first form.
    const struct
    {
        const char* Case;
        QString Forms;
        QStringList Expected;
    } cases[] = {
        {"one form", Employee("A"), {}},
        {"case and spacing only", Employee("A") + Employee("B", QStringLiteral("nam=\" FIRMA  s.r.o.\" id=\"12345678\" vs=\"1234567890\"")), {}},
        {"another variable symbol",
         Employee("A") + Employee("B", other).replace(QStringLiteral("2024-08-02"), QStringLiteral("2024-08-03")),
         {QStringLiteral("Položka Variabilní symbol je vyplněna jinak než na prvním formuláři \"1234567890\" (všechny "
                         "formuláře v podání musí mít tuto položku stejnou). @2024-08-03")}},
        {"another office",
         Employee("A") + Employee("B").replace(QStringLiteral("dep=\"220\""), QStringLiteral("dep=\"221\"")),
         {QStringLiteral("Položka Kód OSSZ je vyplněna jinak než na prvním formuláři \"220\" (všechny formuláře v "
                         "podání musí mít tuto položku stejnou). @2024-08-02")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeDocumentReports(*Load(c.Forms)), c.Expected) << c.Case;

    // After the base's report the forms are not compared.
    QString many;
    // Form 1 of the 1501 has another variable symbol, which would be reported if the forms were
    // compared. Getting a single report, the one about the count, shows that the comparison was
    // skipped.
    for (int i = 0; i < 1501; ++i)
        many += i == 1 ? Employee("B", other) : Employee("A");
    const QStringList reports = WholeDocumentReports(*Load(many));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.front().startsWith(QStringLiteral("Počet formulářů v dokumentu (1501)"))) << reports.front().toStdString();
}

TEST(TOnzDocument2024, TheSentenceIsInTheNamespaceOfBothPeriods)
{
    const PureRef<TOnzDocument2024> document = Load(Employee(QStringLiteral("Novák")));
    // Saving is prepared before the sentence is taken. The loaded text had no namespace, so the
    // one found on the sentence was added on the way.
    document->PrepareForSave();
    const TXmlNode sent = document->GetSentence().DocumentElement();
    EXPECT_EQ(sent.NamespaceUri(), "http://schemas.cssz.cz/ONZ2022");
    EXPECT_EQ(sent.GetAttribute(QStringLiteral("version")), "1.3");
}

namespace {

using TPage2024 = TFormsTestPage<TOnzDocument2024, TOnzBlank2024>;

// The reports of the rules between fields, and those naming the birth number.
QStringList CrossFieldReports(TPage2024& page)
{
    // The caret governs just the bracketed group; the wordings after it may match anywhere in a
    // text. "Povinná položka Rodné číslo není vyplněna." is therefore kept, while other reports of
    // mandatory fields drop out.
    return page.Reports().filter(QRegularExpression(
        QStringLiteral("^(Pro akci|Pokud je uveden|Tento formulář lze|Datum narození se neshoduje|Položka Nový "
                       "variabilní)|musí být dřívější|nesmí být dřívější|Rodné číslo")));
}

QString ActionMessage(const char* value, const char* key, const char* friendly)
{
    return QStringLiteral("Pro akci %1 (%2) musí být položka %3 vyplněna.")
        .arg(QString::fromUtf8(value), QString::fromUtf8(key), QString::fromUtf8(friendly));
}

// Builds the report of a partly filled address. The flag adds " a Pošty" to the optional items,
// which the cases expect for the permanent address but not for the contact, foreign insurer's or
// in-country one.
QString GroupMessage(const char* section, bool postOfficeOptional)
{
    return QStringLiteral("Pokud je uveden některý údaj ze skupiny %1 musí musí být vyplněny všechny údaje adresy "
                          "(kromě nepovinné Ulice%2)")
        .arg(QString::fromUtf8(section), postOfficeOptional ? QStringLiteral(" a Pošty") : QString());
}

const char* const Start = "Oznámení o nástupu do zaměstnání";

} // namespace

// The base form draws no report of this sort by itself, as the first case confirms, so what a case
// expects comes from what it types. The base is filled in on 10.8.2024 and the job starts on
// 1.8.2024: an end on 31.7. precedes the start, whereas a start on 11.8. and an end on 12.8. both
// come after the filling and give two reports.
TEST(TOnzBlank2024, TheCrossFieldChecks)
{
    // A form complete but for what each case types; the dates lie in 2024.
    const QString base = QStringLiteral(
        "<employee act=\"3\" fro=\"2024-08-01\" dep=\"220\" dat=\"2024-08-10\"><client bno=\"7801010019\">"
        "<name sur=\"Novák\" fir=\"Jan\"/><birth dat=\"1978-01-01\" nam=\"Novák\"/></client>"
        "<comp nam=\"Firma\" vs=\"1234567890\"/><job fro=\"2024-08-01\" rel=\"1\"/></employee>");
    struct TCase
    {
        const char* Name;
        // Pairs of field name and text, typed in this order over the base. An empty text clears a
        // value the base supplies, such as the birth number.
        QList<std::pair<const char*, const char*>> Typed;
        // The filtered reports in the order the page gives them; an empty list demands that none
        // of these rules speaks.
        QStringList Expected;
    };
    // Some cases type extra values to keep other rules quiet. The end types 9.8.2024 because
    // action 2 requires a date of ending, and the start with a new variable symbol fills the eight
    // items that the earlier start case shows as missing. The birth number 7801010019 carries 1
    // January 1978, so typing 2.1.1978 gives the mismatch.
    const TCase cases[] = {
        {"nothing between fields", {}, {}},
        {"citizen of CZ without a birth number",
         {{"cbxClientStatCnt", "CZ"}, {"edtClientBno", ""}},
         {QStringLiteral("Povinná položka Rodné číslo není vyplněna.")}},
        {"another citizen without a birth number", {{"cbxClientStatCnt", "SK"}, {"edtClientBno", ""}}, {}},
        {"no citizenship without a birth number", {{"edtClientBno", ""}}, {}},
        {"a start with an empty permanent address",
         {{"cbxAct", "1"}, {"cbxClientAdrCnt", ""}},
         {ActionMessage(Start, "1", "Trvalý pobyt - Číslo domu"), ActionMessage(Start, "1", "Trvalý pobyt - Obec"),
          ActionMessage(Start, "1", "Trvalý pobyt - PSČ"), ActionMessage(Start, "1", "Trvalý pobyt - Stát"),
          ActionMessage(Start, "1", "Pohlaví"), ActionMessage(Start, "1", "Místo narození"),
          ActionMessage(Start, "1", "Státní občanství"), ActionMessage(Start, "1", "Místo výkonu činnosti")}},
        {"an end with only the street of the permanent address",
         {{"cbxAct", "2"}, {"edtJobTo", "9.8.2024"}, {"edtClientAdrStr", "Krátká"}},
         {GroupMessage("Adresa trvalého pobytu", true)}},
        {"a contact address at home without its post office",
         {{"edtClientCdrStr", "Krátká"}, {"edtClientCdrNum", "3"}, {"edtClientCdrCit", "Benešov"},
          {"edtClientCdrPnu", "25601"}, {"cbxClientCdrCnt", "CZ"}},
         {GroupMessage("Kontaktní adresa", false)}},
        {"a contact address abroad without its post office",
         {{"edtClientCdrNum", "3"}, {"edtClientCdrCit", "Bratislava"}, {"edtClientCdrPnu", "81101"},
          {"cbxClientCdrCnt", "SK"}},
         {}},
        {"a new variable symbol on a start",
         {{"cbxAct", "1"}, {"edtCompNvs", "9876543210"}, {"edtClientAdrNum", "3"}, {"edtClientAdrCit", "Benešov"},
          {"edtClientAdrPnu", "25601"}, {"cbxClientAdrCnt", "SK"}, {"cbxClientStatMal", "M"},
          {"edtClientBirthCit", "Benešov"}, {"cbxClientStatCnt", "SK"}, {"cbxJobPer", "CZ"}},
         {QStringLiteral("Položka Nový variabilní symbol se vyplňuje pouze při převodu k jiné mzdové účtárně (Typ "
                         "akce 6).")}},
        {"a transfer without the new variable symbol",
         {{"cbxAct", "6"}},
         {ActionMessage("Převod zaměstnance k jinému VS", "6", "Nový variabilní symbol")}},
        {"no action with a new variable symbol", {{"cbxAct", ""}, {"edtCompNvs", "9876543210"}, {"edtFro", ""}}, {}},
        {"a date of validity in 2008",
         {{"edtFro", "31.12.2008"}},
         {QStringLiteral("Tento formulář lze použít pouze pro období od 1.1.2009 (pro období do 1.1.2009 použíjte "
                         "formulář Přihláška k nemocenskému pojištění / odhláška).")}},
        {"an end before the start",
         {{"edtJobTo", "31.7.2024"}},
         {QStringLiteral("Datum skončení zaměstnání nesmí být dřívější než Datum nástupu do zaměstnání.")}},
        {"start and end after the filling",
         {{"edtJobFro", "11.8.2024"}, {"edtJobTo", "12.8.2024"}},
         {QStringLiteral("Datum nástupu do zaměstnání musí být dřívější nebo stejné jako Datum vyplnění formuláře."),
          QStringLiteral("Datum skončení zaměstnání musí být dřívější nebo stejné jako Datum vyplnění formuláře.")}},
        {"a birth date the birth number does not carry",
         {{"edtClientBirthDat", "2.1.1978"}},
         {QStringLiteral("Datum narození se neshoduje s rodným číslem.")}},
        {"a foreign insurer's address without its municipality",
         {{"edtForinNum", "5"}, {"edtForinPnu", "81101"}},
         {GroupMessage("Adresa cizozemského pojistitele", false)}},
        {"an address in the country without its post office",
         {{"edtClientFdrNum", "5"}, {"edtClientFdrCit", "Benešov"}, {"edtClientFdrPnu", "25601"}},
         {GroupMessage("Adresa pobytu v ČR", false)}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // Loading the base anew gives the case its own document, so values typed for one case
        // cannot reach the next.
        TPage2024 page(Load(base));
        for (const auto& [field, text] : test.Typed)
            page.Type(QString::fromUtf8(field), QString::fromUtf8(text));
        EXPECT_EQ(CrossFieldReports(page), test.Expected);
    }
}
