/*
 * Tests the PRIHL registration form at three levels: recognising the kind from the XML, the
 * document that holds several employee forms, and the page that edits one of them. Forms are built
 * as XML strings, put under the PRIHL root and loaded. Document rules are then read as a list of
 * report texts. Page rules are checked by filling fields by name and filtering the page's reports
 * for a known text. Each test builds its own documents and pages, so no data passes from one test
 * to the next.
 */
#include "filing/document/TLocationList.h"
#include "filing/kinds/FormPages.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankMark.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/prihl/PrihlKinds.h"
#include "kinds/social/prihl/TPrihlBlank2005.h"
#include "kinds/social/prihl/TPrihlDocument2005.h"
#include "tests/kinds/social/FormsTestPage.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

const QString KindId = QStringLiteral("CSSZ_PRIHL");
// Czech birth numbers carry the sex in the month: 04 for a man, 54 (04 + 50) for a woman. Both
// numbers divide by 11, as a ten-digit number must, so a case that uses them trips on the sex and
// not on the checksum.
const QString Man = QStringLiteral("7504280003");
const QString Woman = QStringLiteral("7554280008");

PureRef<TPrihlDocument2005> Load(const QString& forms)
{
    // The forms go in as markup, unescaped, so the argument may hold no employee, one or several
    // in a row.
    return LoadFormsDocument<TPrihlDocument2005>(KindId, QStringLiteral("<PRIHL>%1</PRIHL>").arg(forms));
}

QString Employee(const QString& surname, const QString& number = Man, const QString& issuer = QStringLiteral("CZ"))
{
    // The placeholders are out of order: %2, the birth number, stands before %1, the surname. The
    // three-argument arg() fills them in one pass, so a value that contained a percent sequence
    // would not be expanded again.
    return QStringLiteral("<employee act=\"1\" dep=\"121\" dat=\"2006-03-01\"><client bno=\"%2\"><name sur=\"%1\" "
                          "fir=\"Jan\"/></client><comp nam=\"ACME\" vs=\"1234567890\" id=\"25596641\" cni=\"%3\" "
                          "str=\"Dlouha\" num=\"12\" cit=\"Praha\" pnu=\"15000\" cnt=\"CZ\"/></employee>")
        .arg(surname, number, issuer);
}

QStringList WholeDocumentReports(TPrihlDocument2005& document)
{
    TDocumentReportList reports;
    TFormPageList pages;
    // The empty location points at no single form, so the rules run for the document as a whole.
    document.VerifyDocument(EmptyLocation().get(), pages, reports);
    return ReportTexts(reports);
}

TKindRecognition Recognised(const QString& xml)
{
    TXmlDocument document = TXmlDocument::Create();
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns one.
    EXPECT_TRUE(document.LoadXml(xml)) << xml.toStdString();
    return PrihlKind2005Instance()->RecogniseDocument(document);
}

using TPage = TFormsTestPage<TPrihlDocument2005, TPrihlBlank2005>;

// One registration of a man whose data pass every rule; each case spoils it.
struct TRegistrationPage : TPage
{
    explicit TRegistrationPage(const QString& form = QString())
        : TPage(Load(form.isEmpty() ? QStringLiteral("<employee/>") : form))
    {
    }
    void Key(const QString& field, const QString& key) { Field<TBlankDictionaryCombo>(field).SetKey(key); }
    void Mark(const QString& field) { Field<TBlankMark>(field).SetChecked(true); }
    // Matches any report that contains the text, so the start of a message is enough to count a
    // whole group of similar ones.
    QStringList ReportsWith(const QString& text) { return Reports().filter(text); }
};

} // namespace

TEST(TPrihlKind2005, TheRootAloneMakesTheKind)
{
    EXPECT_EQ(Recognised(QStringLiteral("<PRIHL><employee/></PRIHL>")), TKindRecognition::ThisKind);
    // The root element decides even when it holds no employee at all.
    EXPECT_EQ(Recognised(QStringLiteral("<PRIHL/>")), TKindRecognition::ThisKind);
    EXPECT_EQ(Recognised(QStringLiteral("<RELDP><employee/></RELDP>")), TKindRecognition::NotThisForm);
    EXPECT_EQ(PrihlKind2005Instance()->GetFullTitle(), "Přihlášky k nemocenskému pojištění / odhlášky (od 2004 do 2008)");
    EXPECT_EQ(static_cast<int>(PrihlKind2005Instance()->Row().Family), 505);
    // Without forms the document says so, and compares no employer.
    EXPECT_EQ(WholeDocumentReports(*Load(QString())), QStringList{"E: Dokument neobsahuje žádný formulář."});
}

TEST(TPrihlDocument2005, ANewDocumentAndNewFormsWithAndWithoutACurrentForm)
{
    const PureRef<TPrihlDocument2005> fresh = NewFormsDocument<TPrihlDocument2005>(KindId);
    fresh->InitNew();
    // InitNew gives the first form nothing but today's date; neither the purpose nor an employer
    // is filled in.
    EXPECT_EQ(fresh->Xml().DocumentElement().Xml(),
              QStringLiteral("<PRIHL><employee dat=\"%1\"/></PRIHL>")
                  .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    EXPECT_EQ(fresh->OrderAttribute(), "");
    EXPECT_EQ(fresh->GetMessageClass(), "CSSZ_PRIHL");

    const PureRef<TPrihlDocument2005> document = Load(Employee(QStringLiteral("Adam")));
    // A new form made beside an existing one takes over the office, the date and the employer,
    // which are the same for a whole batch. The purpose (act) and the client are left out because
    // they belong to one employee.
    EXPECT_EQ(document->NewForm(FormLocations(*document).front().get())->GetNode().Xml(),
              "<employee dep=\"121\" dat=\"2006-03-01\"><comp nam=\"ACME\" vs=\"1234567890\" id=\"25596641\" "
              "cni=\"CZ\" str=\"Dlouha\" num=\"12\" cit=\"Praha\" pnu=\"15000\" cnt=\"CZ\"/></employee>");
    // With no current form there is nothing to copy, and unlike InitNew this path doesn't set the
    // date either.
    EXPECT_EQ(document->NewForm(EmptyLocation().get())->GetNode().Xml(), "<employee/>");
    EXPECT_EQ(document->GetOfficeName(), "OSSZ Jihozápadní Město");
    // A code with no known office gives an empty name, not an error.
    EXPECT_EQ(Load(QStringLiteral("<employee dep=\"999\"/>"))->GetOfficeName(), "");
    QString name;
    QString value;
    document->GetSubjectKey(name, value);
    // The value that identifies the employer is the variable symbol (vs), not the company id.
    EXPECT_EQ(value, "1234567890");
}

TEST(TPrihlDocument2005, EmployerItemsAndBirthNumbers)
{
    EXPECT_EQ(WholeDocumentReports(*Load(Employee(QStringLiteral("Adam")) + Employee(QStringLiteral("Beran")))),
              QStringList());
    const QStringList differ = WholeDocumentReports(
        *Load(Employee(QStringLiteral("Adam")) + Employee(QStringLiteral("Beran"), Man, QStringLiteral("SK"))));
    // ASSERT stops the test here, because front() on an empty list is undefined.
    ASSERT_EQ(differ.size(), 1);
    EXPECT_TRUE(differ.front().contains(QStringLiteral("Stát který IČ vydal"))) << differ.front().toStdString();

    const PureRef<TPrihlDocument2005> document =
        Load(Employee(QStringLiteral("Adam")) + Employee(QStringLiteral("Beran"), Woman) + Employee(QStringLiteral("Cyril")));
    const PureRef<TLocationList> list = PureNew<TLocationList>();
    // The search compares the birth number alone and returns the forms in document order: Adam and
    // Cyril share the number, Beran has the other one.
    document->FindFormsByBirthNumber(Man, list.get());
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetItem(0)->GetCaption(), "Adam Jan");
    EXPECT_EQ(list->GetItem(1)->GetCaption(), "Cyril Jan");
    // Pasted between quotes into an XPath expression, this text would select every employee. It
    // has to be compared as plain text and match nothing. The count of 0 also shows that the call
    // empties the list, which still held two items.
    document->FindFormsByBirthNumber(QStringLiteral("\"] | //employee[\"1"), list.get());
    EXPECT_EQ(list->GetCount(), 0);
}

TEST(TPrihlBlank2005, TheCrossFieldRules)
{
    const QString period = QStringLiteral("Tento formulář lze použít pouze pro období do 31.12.2008 (pro období od "
                                          "1.1.2009 použíjte formulář Oznámení o nástupu do zaměstnání).");
    const QString sex = QStringLiteral("Pohlaví se neshoduje s rodným číslem.");
    // This and the working time text are just the common start of several messages; the rest names
    // the item that is missing.
    const QString abroad = QStringLiteral("Pokud má pojištěnec trvalý pobyt mimo ČR musí být položka");
    const QString workingTime = QStringLiteral("U přihlášky pro druh činnosti");
    struct TCase
    {
        const char* Name;
        std::function<void(TRegistrationPage&)> Fill;
        QString Text;
        int Count;
    };
    // The cases come mostly in pairs, one that breaks a rule and a near neighbour that must not.
    // The period rule, for example, reports a start on 1.1.2009 but not on 31.12.2008, the last
    // day allowed.
    const QList<TCase> cases{
        {"a job started on 1.1.2009", [](TRegistrationPage& p) { p.Type("edtJobFro", "1.1.2009"); }, period, 1},
        {"a job started on 31.12.2008", [](TRegistrationPage& p) { p.Type("edtJobFro", "31.12.2008"); }, period, 0},
        {"an address in Slovakia", [](TRegistrationPage& p) { p.Key("cbxClientAdrCnt", "SK"); }, abroad, 4},
        {"an address in Slovakia with a Czech one",
         [](TRegistrationPage& p) {
             // The country alone gives four reports; filling street, number, city and postcode of
             // the Czech address brings them to none.
             p.Key("cbxClientAdrCnt", "SK");
             p.Type("edtClientFdrStr", "Dlouhá");
             p.Type("edtClientFdrNum", "1");
             p.Type("edtClientFdrCit", "Praha");
             p.Type("edtClientFdrPnu", "15000");
         },
         abroad, 0},
        {"sex M with a woman's number",
         [](TRegistrationPage& p) {
             p.Type("edtClientBno", Woman);
             p.Key("cbxClientStatMal", "M");
         },
         sex, 1},
        {"sex 0 with a woman's number",
         [](TRegistrationPage& p) {
             p.Type("edtClientBno", Woman);
             // Key 0 doesn't state a sex that could contradict the number, so the rule stays
             // silent.
             p.Key("cbxClientStatMal", "0");
         },
         sex, 0},
        {"a registration without working time",
         [](TRegistrationPage& p) {
             // Two reports are expected, one for each working time item. The rule needs both a
             // registration (mrkAct1) and a relation such as 0: the change below and the student's
             // relation Z give none.
             p.Mark("mrkAct1");
             p.Key("cbxJobRel", "0");
         },
         workingTime, 2},
        {"a change without working time",
         [](TRegistrationPage& p) {
             p.Mark("mrkAct2");
             p.Key("cbxJobRel", "0");
         },
         workingTime, 0},
        {"a student's registration",
         [](TRegistrationPage& p) {
             p.Mark("mrkAct1");
             p.Key("cbxJobRel", "Z");
         },
         workingTime, 0},
        {"no purpose", [](TRegistrationPage&) {}, QStringLiteral("Není zvolena akce."), 1},
        {"a purpose", [](TRegistrationPage& p) { p.Mark("mrkAct3"); }, QStringLiteral("Není zvolena akce."), 0},
        {"an end before the start",
         [](TRegistrationPage& p) {
             p.Type("edtJobFro", "2.2.2006");
             p.Type("edtJobTo", "1.2.2006");
         },
         QStringLiteral("Datum ukončení zaměstnání nesmí být dřívější než datum vstupu do zaměstnání."), 1},
        {"a pension date without its kind", [](TRegistrationPage& p) { p.Type("edtPensTak", "1.2.2006"); },
         QStringLiteral("Pokud je uvedena položka Důchod pobírán od musí být uvedena také položka Druh pobíraného "
                        "důchodu."),
         1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh page for each case keeps the fields of one out of the next.
        TRegistrationPage page;
        c.Fill(page);
        EXPECT_EQ(page.ReportsWith(c.Text).size(), c.Count) << page.Reports().join(u'\n').toStdString();
    }
    TRegistrationPage registration;
    registration.Mark("mrkAct1");
    registration.Key("cbxJobRel", "0");
    // The message puts the name of the chosen relation, not its key 0, between the quotes.
    EXPECT_EQ(registration.ReportsWith(workingTime).first(),
              "U přihlášky pro druh činnosti \"první pracovní poměr\" musí být uvedena položka Úvazek - dny týdně.");
}

TEST(TPrihlBlank2005, TheIssuerDecidesWhetherTheCompanyIdIsCheckedAsCzech)
{
    // Fails the Czech check digit: 1*8 + 2*7 + 3*6 + 4*5 + 5*4 + 6*3 + 7*2 = 112, which leaves 2
    // after division by 11, so the last digit would have to be 9 and not 8.
    const QString invalid = QStringLiteral("12345678");
    TRegistrationPage page(QStringLiteral("<employee><comp id=\"%1\" cni=\"DE\"/></employee>").arg(invalid));
    auto& id = page.Field<TBlankCustomEdit>(QStringLiteral("edtCompId"));
    EXPECT_EQ(id.Text(), invalid);
    EXPECT_TRUE(id.IsValid());
    // The id isn't typed again: changing the issuer is enough to change its validity. An empty
    // issuer counts as Czech.
    page.Key("cbxCompCni", QString());
    EXPECT_FALSE(id.IsValid());
    page.Key("cbxCompCni", QStringLiteral("CZ"));
    EXPECT_FALSE(id.IsValid());
    // Failing the check doesn't remove the value from the document.
    EXPECT_EQ(page.Value(QStringLiteral("comp/@id")), invalid);
}

TEST(TPrihlBlank2005, OnlyFilledValuesAreWritten)
{
    TRegistrationPage page(QStringLiteral("<employee act=\"1\"><client><name sur=\"Adam\" tit=\"\"/></client></employee>"));
    page.Type("edtClientNameSur", QString());
    page.Type("edtClientNameFir", "Jan");
    page.Page->SaveData();
    // The cleared surname loses its attribute, and so does the title that was empty from the
    // start. Untouched empty fields add no attributes or elements, so there is no comp here.
    EXPECT_EQ(page.Location->GetNode().Xml(), "<employee act=\"1\"><client><name fir=\"Jan\"/></client></employee>");
}
