/*
 * Checks the ONZ kind of version 2009.1 from recognition through loading, new forms and numbering
 * to the reports and saving of its blank. Document tests load short XML with one or more forms and
 * look at places, node XML and whole-document reports. Blank tests mostly start from an empty
 * employee element, type into a few named fields and read the reports; since an empty form draws
 * many others, they filter the list down to the rule in question. The saving test goes the other
 * way and reads the form's XML after the page has stored its fields.
 */
#include "filing/kinds/FormPages.h"
#include "filing/pages/TCsszMultiSummaryPage.h"
#include "formengine/TBlankMark.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/onz/OnzKinds.h"
#include "kinds/social/onz/TOnzBlank2009.h"
#include "kinds/social/onz/TOnzDocument.h"
#include "tests/kinds/social/FormsTestPage.h"

#include <QDate>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using TPage = TFormsTestPage<TOnzDocument, TOnzBlank2009>;
const QString KindId = QStringLiteral("CSSZ_ONZ_2009");
// The whole text of the warning expected as the first report of a check, compared literally.
const QString Obsolete = QStringLiteral(
    "Tento formulář již Česká správa sociálního zabezpečení nepříjímá (použíjte novější vzor formuláře).");

// The root is fixed at version 2009.1, the value this kind is recognised by, so a caller supplies
// just the forms.
PureRef<TOnzDocument> Load(const QString& forms)
{
    return LoadFormsDocument<TOnzDocument>(KindId, QStringLiteral("<ONZ version=\"2009.1\">%1</ONZ>").arg(forms));
}

// Builds a form that varies in surname and variable symbol alone. Forms made with the default
// symbol therefore agree on the employer, and passing another one creates exactly one difference.
QString Employee(const QString& surname, const QString& vs = QStringLiteral("1234567890"))
{
    return QStringLiteral("<employee act=\"1\" dep=\"220\" dat=\"2010-02-01\"><client><name sur=\"%1\" fir=\"Jan\"/>"
                          "</client><comp nam=\"Firma\" id=\"12345678\" vs=\"%2\" nvs=\"9876543210\"/></employee>")
        .arg(surname, vs);
}

// Verifies the document as a whole, with an empty location and no pages, and returns the bare
// texts without saying which form a report belongs to.
QStringList WholeDocumentReports(TOnzDocument& document)
{
    TDocumentReportList reports;
    TFormPageList pages;
    document.VerifyDocument(EmptyLocation().get(), pages, reports);
    return ReportTexts(reports);
}

// Pairs the surnames with the sqnr attribute in document order, such as "B=2", so one comparison
// shows both which forms remain and how they are numbered.
QStringList Surnames(TOnzDocument& document)
{
    QStringList numbers;
    for (const TXmlNode& form : document.Xml().AsNode().SelectNodes(QStringLiteral("ONZ/employee")))
        numbers << XmlGetText(form, QStringLiteral("client/name/@sur")) + u'=' + form.GetAttribute("sqnr");
    return numbers;
}

} // namespace

// The version must equal 2009.1 exactly: a leading space is enough to refuse it, as is a missing
// version. A namespace on the root or the absence of forms makes no difference.
TEST(TOnzKind2009, RecognisesTheRootAndTheVersionAlone)
{
    const std::pair<const char*, TKindRecognition> cases[] = {
        {"<ONZ version=\"2009.1\"><employee/></ONZ>", TKindRecognition::ThisKind},
        {"<ONZ version=\"2009.1\"/>", TKindRecognition::ThisKind},
        {"<ONZ xmlns=\"http://schemas.cssz.cz/ONZ2009\" version=\"2009.1\"><employee/></ONZ>",
         TKindRecognition::ThisKind},
        {"<ONZ><employee/></ONZ>", TKindRecognition::NotThisForm},
        {"<ONZ version=\"2022.1\"><employee/></ONZ>", TKindRecognition::NotThisForm},
        {"<ONZ version=\" 2009.1\"><employee/></ONZ>", TKindRecognition::NotThisForm},
        {"<RELDP version=\"2009.1\"><employee/></RELDP>", TKindRecognition::NotThisForm},
    };
    for (const auto& [text, expected] : cases) {
        TXmlDocument xml = TXmlDocument::Create();
        ASSERT_TRUE(xml.LoadXml(QString::fromUtf8(text)));
        EXPECT_EQ(OnzKind2009Instance()->RecogniseDocument(xml), expected) << text;
    }
    // This relies on the 2009 kind being the first row of the table; a row put before it would
    // make the checks below read another kind's data.
    const TKindRow& row = OnzKindRows()[0];
    EXPECT_EQ(static_cast<int>(row.Family), 505);
    EXPECT_TRUE(row.Offered);
    EXPECT_FALSE(row.OwnSigningCertificate);
    EXPECT_EQ(row.AnswerPrefixes, "ONZ09:|ONZ:");
    EXPECT_EQ(row.Manual, "CsszOnz2009.htm");
    EXPECT_EQ(OnzKind2009Instance()->GetFullTitle(),
              "Oznámení o nástupu do zaměstnání / skončení zaměstnání (od 2009 do 3.2022)");
    EXPECT_EQ(OnzKind2009Instance()->ShortTitle(), "Nástup/Skončení");
    // The cast gives null if the instance does not offer TKindFactory, and the assertion then
    // stops the test before the pointer is followed.
    auto* kind = dynamic_cast<TKindFactory*>(OnzKind2009Instance().get());
    ASSERT_TRUE(kind);
    const std::unique_ptr<TSummaryPage> summary = kind->CreateSummaryPage();
    // The cast pointer does not own the page; the unique_ptr above keeps it alive for the
    // comparison.
    auto* multi = dynamic_cast<TCsszMultiSummaryPage*>(summary.get());
    ASSERT_TRUE(multi);
    EXPECT_EQ(QStringList({multi->NamePath, multi->StreetPath, multi->CompanyIdPath, multi->VariableSymbolPath,
                           multi->Column1, multi->Column2}),
              (QStringList{"comp/@nam", "", "comp/@id", "comp/@vs", "Rodné číslo|client/@bno",
                           "Akce|@act|Onz2009_Akce"}));
}

TEST(OnzDocument2009, ANewDocumentItsPlacesAndItsSubject)
{
    const PureRef<TOnzDocument> fresh = NewFormsDocument<TOnzDocument>(KindId);
    fresh->InitNew();
    // Comparing the complete XML shows that a new document has one form with nothing but today's
    // date as dat, so an extra default attribute would fail here.
    EXPECT_EQ(fresh->Xml().DocumentElement().Xml(),
              QStringLiteral("<ONZ version=\"2009.1\"><employee dat=\"%1\"/></ONZ>")
                  .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    EXPECT_EQ(fresh->FormType(), "ONZ");
    EXPECT_EQ(fresh->GetMessageClass(), "CSSZ_ONZ");

    // The second form is empty on purpose: its caption falls back to "Prázdný formulář", while the
    // first is named by surname and first name.
    const PureRef<TOnzDocument> document = Load(Employee(QStringLiteral("Novák")) + QStringLiteral("<employee/>"));
    const std::vector<PureRef<YLocation>> forms = FormLocations(*document);
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0]->GetCaption(), "Novák Jan");
    EXPECT_EQ(forms[1]->GetCaption(), "Prázdný formulář");
    // In this kind the form itself leads to Page1, and its children are the nine sections of that
    // page.
    EXPECT_EQ(forms[0]->GetPagePath().GetText(), "Page1");
    QStringList sections;
    for (const PureRef<YLocation>& section : FormLocations(*document, lmContents, forms[0].get()))
        sections << section->GetPagePath().GetText() + u'|' + section->GetCaption();
    ASSERT_EQ(sections.size(), 9);
    EXPECT_EQ(sections.front(), "Page1/Section1|Datum nástupu a skončení zaměstnání");
    EXPECT_EQ(sections.back(), "Page1/Section9|Podpisy a razítka");
    // The sections serve the contents list; asked for verification, the same form has no children.
    EXPECT_TRUE(FormLocations(*document, lmVerification, forms[0].get()).empty());

    EXPECT_EQ(document->GetSubjectName(), "Firma");
    // The identifier is the variable symbol from comp/@vs and not the company id beside it.
    EXPECT_EQ(document->GetSubjectId(), "1234567890");
    EXPECT_EQ(document->GetOfficeName(), "OSSZ Benešov");
}

// The new form takes dep, dat and the employer without nvs, and it joins the document, whose count
// of forms rises from one to two. An empty location supplies nothing to copy.
TEST(OnzDocument2009, ANewFormKeepsOfficeDateAndEmployerButNotTheNewVariableSymbol)
{
    const PureRef<TOnzDocument> document = Load(Employee(QStringLiteral("Novák")));
    const PureRef<YLocation> added = document->NewForm(FormLocations(*document).front().get());
    EXPECT_EQ(added->GetNode().Xml(), "<employee dep=\"220\" dat=\"2010-02-01\">"
                                      "<comp nam=\"Firma\" id=\"12345678\" vs=\"1234567890\"/></employee>");
    EXPECT_EQ(FormLocations(*document).size(), 2u);
    EXPECT_EQ(document->NewForm(EmptyLocation().get())->GetNode().Xml(), "<employee/>");
    // Attributes that are present but empty are not carried over: the source has dep="" and
    // dat="", and the new form has neither.
    const PureRef<TOnzDocument> blank = Load(QStringLiteral("<employee dep=\"\" dat=\"\"/>"));
    EXPECT_EQ(blank->NewForm(FormLocations(*blank).front().get())->GetNode().Xml(), "<employee/>");
}

// Two forms with the same employer give no report, and a second form with another variable symbol
// gives one. The rest follows the numbering of forms through a deletion.
TEST(OnzDocument2009, TheEmployerMustBeAlikeAndSavingNumbersTheFormsAfterADelete)
{
    EXPECT_EQ(WholeDocumentReports(*Load(Employee("A") + Employee("B"))), QStringList());
    const QStringList differ = WholeDocumentReports(*Load(Employee("A") + Employee("B", QStringLiteral("1111111111"))));
    ASSERT_EQ(differ.size(), 1);
    EXPECT_TRUE(differ.front().contains(QStringLiteral("Variabilní symbol"))) << differ.front().toStdString();

    const PureRef<TOnzDocument> document = Load(Employee("A") + Employee("B") + Employee("C"));
    // PrepareForSave has to run before the numbers are read, since the loaded forms have no sqnr.
    document->PrepareForSave();
    EXPECT_EQ(Surnames(*document), (QStringList{"A=1", "B=2", "C=3"}));
    // Index 1 is form B. After the next PrepareForSave the numbers close up again, so C goes from
    // 3 to 2 and no gap remains.
    document->DeleteForm(FormLocations(*document).at(1).get());
    document->PrepareForSave();
    EXPECT_EQ(Surnames(*document), (QStringList{"A=1", "C=2"}));
    const TXmlNode sent = document->GetSentence().DocumentElement();
    EXPECT_EQ(sent.NamespaceUri(), SocialFormsTestNamespace);
    // The schema's order of the form's elements, whatever order they were filled in.
    EXPECT_EQ(document->Xml().DocumentElement().FirstChild().FirstChild().LocalName(), "client");
}

// The warning must come first and just once, whether the form is untouched or an action has been
// chosen.
TEST(TOnzBlank2009, EveryCheckStartsWithTheObsoleteFormWarning)
{
    TPage empty(Load(QStringLiteral("<employee/>")));
    const QStringList reports = empty.Reports();
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.front(), Obsolete);
    EXPECT_EQ(reports.count(Obsolete), 1);
    // A size above one proves that the warning does not end the check and that further reports
    // follow it.
    EXPECT_GT(reports.size(), 1) << "the mandatory fields report after it";

    TPage filled(Load(QStringLiteral("<employee/>")));
    filled.Type(QStringLiteral("cbxAct"), QStringLiteral("2"));
    EXPECT_EQ(filled.Reports().front(), Obsolete);
}

// Whether a field is mandatory depends on the chosen action. A case sets the action, fills or
// leaves one field and looks at the report for that field alone: action 2 with an empty edtJobTo
// reports the missing end, and with 1.3.2010 it does not.
TEST(TOnzBlank2009, RequiredForActions)
{
    struct TCase
    {
        const char* Name;
        const char* Action;
        const char* Filled;
        const char* Field;
        QStringList Expected;
    };
    // Builds the expected sentence from the action's text, its key and the friendly name of the
    // field, in the order the sentence uses them.
    const auto message = [](const char* value, const char* key, const char* friendly) {
        return QStringLiteral("Pro akci %1 (%2) musí být položka %3 vyplněna.")
            .arg(QString::fromUtf8(value), QString::fromUtf8(key), QString::fromUtf8(friendly));
    };
    // The last two cases fix the limits of the rule: with no action, or with action 4, which the
    // list does not have, nothing is required.
    const TCase cases[] = {
        {"end without its date", "2", "", "edtJobTo",
         {message("Oznámení o skončení zaměstnání", "2", "Datum skončení zaměstnání")}},
        {"end with its date", "2", "1.3.2010", "edtJobTo", {}},
        {"start needs no end", "1", "", "edtJobTo", {}},
        {"change needs its date", "3", "", "edtFro",
         {message("Změna chybných údajů zaměstnance", "3", "Datum platnosti akce ke dni (Oprava ze dne)")}},
        {"start needs no action date", "1", "", "edtFro", {}},
        {"foreign start needs the id only on its end", "9", "", "edtForinId", {}},
        {"foreign end needs the id", "10", "", "edtForinId",
         {message("Skončení příslušnosti k českým právním předpisům", "10", "Cizozemské číslo pojištění")}},
        {"no action", "", "", "edtJobTo", {}},
        {"an action the list lacks", "4", "", "edtJobTo", {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TPage page(Load(QStringLiteral("<employee/>")));
        page.Type(QStringLiteral("cbxAct"), QString::fromUtf8(test.Action));
        page.Type(QString::fromUtf8(test.Field), QString::fromUtf8(test.Filled));
        // Filters twice, first for the wording of the action rule and then for the field's
        // friendly name. Without the second step, action 1 on an empty form would also bring
        // reports of other fields it requires.
        EXPECT_EQ(page.Reports().filter(QStringLiteral("Pro akci")).filter(
                      page.Field<TBlankCustomEdit>(QString::fromUtf8(test.Field)).GetFriendlyName()),
                  test.Expected);
    }
}

// Two conditions meet here. On a start the post office is required when the country is CZ but not
// when it is SK. The new variable symbol is refused on action 1 and required on action 6, so the
// same 9876543210 is reported in one case and accepted in the other.
TEST(TOnzBlank2009, AStartAsksForThePostOfficeOnlyAtHomeAndTheNewVariableSymbolOnlyOnATransfer)
{
    const QString post = QStringLiteral("Pro akci Oznámení o nástupu do zaměstnání (1) musí být položka Trvalý "
                                        "pobyt - Pošta vyplněna.");
    const QString onlyTransfer = QStringLiteral("Položka Nový variabilní symbol se vyplňuje pouze při převodu k "
                                                "jiné mzdové účtárně (Typ akce 6).");
    const QString transfer = QStringLiteral("Pro akci Převod zaměstnance k jinému VS (6) musí být položka Nový "
                                            "variabilní symbol vyplněna.");
    struct TCase
    {
        const char* Action;
        const char* Country;
        const char* NewVs;
        QStringList Expected;
    };
    const TCase cases[] = {
        {"1", "SK", "", {}},
        {"1", "CZ", "", {post}},
        {"1", "SK", "9876543210", {onlyTransfer}},
        {"6", "SK", "9876543210", {}},
        {"6", "SK", "", {transfer}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(std::string(test.Action) + test.Country + test.NewVs);
        TPage page(Load(QStringLiteral("<employee/>")));
        page.Type(QStringLiteral("cbxAct"), QString::fromUtf8(test.Action));
        page.Type(QStringLiteral("cbxClientAdrCnt"), QString::fromUtf8(test.Country));
        page.Type(QStringLiteral("edtCompNvs"), QString::fromUtf8(test.NewVs));
        // Keeps the reports that mention the post office or the new variable symbol, since the
        // nearly empty form draws others that do not matter here.
        EXPECT_EQ(page.Reports().filter(QRegularExpression(QStringLiteral("Pošta|Nový variabilní"))), test.Expected);
    }
}

// Compares start, end and filling date. Equal dates pass, as the case with 1.2.2010 in all three
// places shows, and a start or end one day past the filling is reported.
TEST(TOnzBlank2009, TheEmploymentsDatesAgainstEachOtherAndTheDateOfFilling)
{
    const QString startAfterFilling =
        QStringLiteral("Datum nástupu do zaměstnání musí být dřívější nebo stejné jako Datum vyplnění formuláře.");
    const QString endBeforeStart =
        QStringLiteral("Datum skončení zaměstnání nesmí být dřívější než Datum nástupu do zaměstnání.");
    const QString endAfterFilling =
        QStringLiteral("Datum skončení zaměstnání musí být dřívější nebo stejné jako Datum vyplnění formuláře.");
    struct TCase
    {
        const char* Start;
        const char* End;
        const char* Filled;
        QStringList Expected;
    };
    // The fourth case moves the filling to 2.2.2010 together with the start, so the end on
    // 1.2.2010 breaks one rule alone. The last crosses a year: 1.1.2011 follows 31.12.2010
    // although its day and month are smaller. Its empty filling date also shows that a missing
    // date is not compared.
    const TCase cases[] = {
        {"1.2.2010", "", "1.2.2010", {}},
        {"2.2.2010", "", "1.2.2010", {startAfterFilling}},
        {"1.2.2010", "1.2.2010", "1.2.2010", {}},
        {"2.2.2010", "1.2.2010", "2.2.2010", {endBeforeStart}},
        {"1.2.2010", "2.2.2010", "1.2.2010", {endAfterFilling}},
        {"31.12.2010", "1.1.2011", "", {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(std::string(test.Start) + " " + test.End + " " + test.Filled);
        TPage page(Load(QStringLiteral("<employee/>")));
        page.Type(QStringLiteral("edtJobFro"), QString::fromUtf8(test.Start));
        page.Type(QStringLiteral("edtJobTo"), QString::fromUtf8(test.End));
        page.Type(QStringLiteral("edtDat"), QString::fromUtf8(test.Filled));
        // The word "dřívější" occurs in the three expected messages, so a date report that a case
        // does not expect would surface here too.
        EXPECT_EQ(page.Reports().filter(QRegularExpression(QStringLiteral("dřívější"))), test.Expected);
    }
}

TEST(TOnzBlank2009, TheBirthNumberIsMandatoryForCzechCitizensAndMatchesTheBirthDate)
{
    const QString missing = QStringLiteral("Povinná položka Rodné číslo není vyplněna.");
    // A missing birth number is reported for CZ alone; another citizenship, or none entered,
    // leaves the field optional.
    for (const auto& [citizenship, expected] :
         std::initializer_list<std::pair<const char*, QStringList>>{{"CZ", {missing}}, {"SK", {}}, {"", {}}}) {
        SCOPED_TRACE(citizenship);
        TPage page(Load(QStringLiteral("<employee/>")));
        page.Type(QStringLiteral("cbxClientStatCnt"), QString::fromUtf8(citizenship));
        EXPECT_EQ(page.Reports().filter(QStringLiteral("Rodné číslo")), expected);
    }
    // One page serves both halves of this check, so the second proves that correcting the date
    // withdraws the report. The number 7801010019 stands for 1 January 1978: typing 2.1.1978
    // disagrees with it and 1.1.1978 agrees.
    TPage page(Load(QStringLiteral("<employee/>")));
    page.Type(QStringLiteral("edtClientBno"), QStringLiteral("7801010019"));
    page.Type(QStringLiteral("edtClientBirthDat"), QStringLiteral("2.1.1978"));
    // On a string list contains() looks for an entry equal to the full text, not for a part of
    // one.
    EXPECT_TRUE(page.Reports().contains(QStringLiteral("Datum narození se neshoduje s rodným číslem.")));
    page.Type(QStringLiteral("edtClientBirthDat"), QStringLiteral("1.1.1978"));
    EXPECT_FALSE(page.Reports().contains(QStringLiteral("Datum narození se neshoduje s rodným číslem.")));
}

// Follows values from the page into the XML. The form is loaded with ver="1" and must have "2"
// after saving, and the two small-scale marks share the single attribute job/@sme.
TEST(TOnzBlank2009, SavingWritesTheVariantEveryFieldAndTheSmallScaleMark)
{
    TPage page(Load(QStringLiteral("<employee ver=\"1\"/>")));
    page.Type(QStringLiteral("cbxDep"), QStringLiteral("220"));
    // The office's name appears beside the code as soon as the code is typed, before anything is
    // saved.
    EXPECT_EQ(page.Field<TBlankLabel>(QStringLiteral("lblDepValue")).Caption(), "Benešov");
    page.Field<TBlankMark>(QStringLiteral("mrkJobSmeA")).SetChecked(true);
    // The attributes are read after SaveData, which stores the state of the fields in the form;
    // the second change of the mark needs a save of its own.
    page.Page->SaveData();
    EXPECT_EQ(page.Value(QStringLiteral("@ver")), "2");
    EXPECT_EQ(page.Value(QStringLiteral("job/@sme")), "A");
    EXPECT_EQ(page.Value(QStringLiteral("client/fdr/@pnu")), "") << "empty fields are written";
    EXPECT_EQ(page.Value(QStringLiteral("forin/@id")), "");
    // Checking N must also clear A, as the last line confirms; the attribute then changes from "A"
    // to "N".
    page.Field<TBlankMark>(QStringLiteral("mrkJobSmeN")).SetChecked(true);
    page.Page->SaveData();
    EXPECT_EQ(page.Value(QStringLiteral("job/@sme")), "N");
    EXPECT_FALSE(page.Field<TBlankMark>(QStringLiteral("mrkJobSmeA")).Checked());
}
