/*
 * Drives the registration and pre-registration pages through a shared page fixture and compares
 * what they report and store with the expected texts. A form is written as XML text or taken from
 * the kind's template, wrapped in a page object, and then either its Reports() are read or its
 * fields are typed into. The tests that look at the stored form call SaveData first and read the
 * location's node afterwards. Both pages work on the same document class and differ in the kind id
 * and the root element the loaders use. Most expected wording is literal Czech, so a reworded rule
 * shows up here.
 */
#include "filing/document/TDocumentReportList.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "kinds/social/onz/TOnzFormTables.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/regzec/TPrezecBlank2026.h"
#include "kinds/social/regzec/TRegzecBlank2026.h"
#include "tests/kinds/social/TemplateFormsTest.h"
#include "tests/kinds/social/regzec/RegzecTestForms.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using TRegzecPage = TFormsTestPage<TRegzecDocument2026, TRegzecBlank2026>;
using TPrezecPage = TFormsTestPage<TRegzecDocument2026, TPrezecBlank2026>;

// Stands between the field's name and the action's name in a required-field warning. Its leading
// space belongs to the match, so the name cut out in front of it has no trailing space.
const QString RequiredSuffix = QStringLiteral(" musí být vyplněna pro akci ");

// A registration filled as far as it must be whatever the action: the rest
// is the case's.
QString RegzecForm(const QString& action, const QString& job, const QString& client = QString())
{
    // An argument for job or client goes straight after the element's name and must bring its own
    // leading space, as in ' rel="10"'. An empty one leaves the element without attributes. The
    // three values are put in by one arg() call, so a percent sign inside one of them is not taken
    // for a placeholder.
    return QStringLiteral("<employee act=\"%1\" dep=\"220\" dat=\"2026-01-05\"><client%3/>"
                          "<comp nam=\"ACME\" vs=\"1234567890\"/><job%2/></employee>")
        .arg(action, job, client);
}

// The fields the required-fields rule names, in the order of its warnings.
QStringList RequiredFields(TRegzecPage& page)
{
    // Cuts the field's name out of each matching report: 8 is the length of "Položka " with its
    // space, and at - 8 is the distance from there to the suffix. Reports of other rules do not
    // fit this pattern and are passed over, so they cannot disturb a case.
    QStringList fields;
    for (const QString& text : page.Reports())
        if (const qsizetype at = text.indexOf(RequiredSuffix); text.startsWith(u"Položka ") && at > 0)
            fields << text.mid(8, at - 8);
    return fields;
}

// Turns control names into the captions the warnings use by asking the page itself, so the
// expected lists follow the page's naming. Empty parts are skipped, which lets a list end in a
// space or be empty.
QStringList FriendlyNames(TRegzecPage& page, const QString& controls)
{
    QStringList names;
    for (const QString& control : controls.split(u' ', Qt::SkipEmptyParts))
        names << page.Field<TBlankCustomEdit>(control).FriendlyName();
    return names;
}

// These groups end in a space, so they can be joined with + and still split into single control
// names. This one is expected in all four start cases.
const QString Identification = QStringLiteral("edtJobFro edtClientNameFir edtClientNameSur cbxClientStatCnt "
                                              "cbxClientStatMal cbxClientBirthStat edtClientBirthCit edtClientBirthNam "
                                              "edtClientBirthDat ");
// Expected in the start cases other than the one with rel 10.
const QString WorkPlace = QStringLiteral("cbxClientTaxidrezidStat edtJobContractPlace edtJobCit edtJobMunicode ");
// Expected only in the start case whose job gives no rel; the starts with rel 3 and rel M do
// without these.
const QString JobDetails = QStringLiteral("cbxForinregJuris cbxJobSme edtJobContractFro cbxJobRelat cbxJobWorkMode "
                                          "cbxJobCont edtJobProfClas edtJobPositionName cbxJobPositionLead cbxPensEarly "
                                          "cbxInshCnr cbxFactHighedu cbxPensReducedAge ");
// Expected for actions 2, 4, 5 and 8, which concern an employment already registered, and for none
// of the starts.
const QString Identifiers = QStringLiteral("edtClientIkmpsv edtJobOid ");

} // namespace

TEST(Regzec2026Page, TheActionAndTheKindOfEmploymentDecideWhatMustBeFilled)
{
    struct TCase
    {
        const char* Name;
        QString Action;
        QString Job;
        QString Required;
    };
    // Without a rel the start asks for the full set, cbxJobRel and cbxJobRelDetail included, while
    // rel 10 cuts it down to the identification. For action 4 the end date decides: with
    // to="2026-03-31" cbxJobEndByDeath is expected, without it not, and with rel 12 not even when
    // the date is there. An unknown or empty action demands nothing.
    const TCase cases[] = {
        {"a start of unknown kind", QStringLiteral("1"), QString(),
         Identification + WorkPlace + JobDetails + QStringLiteral("cbxJobRel cbxJobRelDetail")},
        {"a start of a preparation for work", QStringLiteral("1"), QStringLiteral(" rel=\"10\""), Identification},
        {"a start of a prisoner's employment", QStringLiteral("1"), QStringLiteral(" rel=\"3\" relDetail=\"2\""),
         Identification + WorkPlace},
        {"a start of a foster parent", QStringLiteral("1"), QStringLiteral(" rel=\"M\" relDetail=\"1\""),
         Identification + WorkPlace},
        {"an end of an ordinary employment", QStringLiteral("2"), QStringLiteral(" rel=\"1\" relDetail=\"1\""),
         QStringLiteral("edtJobTo cbxJobEndByDeath ") + Identifiers},
        {"a correction with an end date", QStringLiteral("4"),
         QStringLiteral(" rel=\"1\" relDetail=\"1\" to=\"2026-03-31\""), QStringLiteral("cbxJobEndByDeath ") + Identifiers},
        {"a correction without an end date", QStringLiteral("4"), QStringLiteral(" rel=\"1\" relDetail=\"1\""),
         Identifiers},
        {"a correction of an income without work, with an end date", QStringLiteral("4"),
         QStringLiteral(" rel=\"12\" relDetail=\"1\" to=\"2026-03-31\""), Identifiers},
        {"a transfer", QStringLiteral("5"), QString(), Identifiers + QStringLiteral("edtCompNvs")},
        {"a cancellation", QStringLiteral("8"), QString(), Identifiers},
        {"an action out of the list", QStringLiteral("X"), QString(), QString()},
        {"no action", QString(), QString(), QString()},
    };
    for (const TCase& test : cases) {
        // The loop compares bare lists of captions, so the row's name is what tells a reader which
        // case failed.
        SCOPED_TRACE(test.Name);
        TRegzecPage page(LoadRegzec(RegzecForm(test.Action, test.Job)));
        // The warnings come in the page's order, the table's lines in theirs.
        QStringList required = RequiredFields(page);
        QStringList expected = FriendlyNames(page, test.Required);
        // Sorting both sides takes the order out of the comparison but keeps the count: a field
        // reported twice would still fail.
        required.sort();
        expected.sort();
        EXPECT_EQ(required, expected);
    }

    // The sorted comparison above checks neither order nor full wording, so one form pins both:
    // the start date's warning comes first and ends with the action's name and its code in
    // brackets.
    TRegzecPage page(LoadRegzec(RegzecForm(QStringLiteral("1"), QStringLiteral(" rel=\"10\""))));
    EXPECT_EQ(page.Reports().front(), QStringLiteral("Položka Datum nástupu do zaměstnání musí být vyplněna pro akci "
                                                     "Nástup do zaměstnání (1)."));
}

// One filled part is enough to begin an address, and from then on its required parts are demanded
// together by a single report naming the group.
TEST(Regzec2026Page, AnAddressOnceBegunMustBeComplete)
{
    struct TCase
    {
        const char* Name;
        QString Client;
        QStringList Expected;
    };
    const QString pattern = QStringLiteral("Pokud je uveden některý údaj ze skupiny %1 musí být vyplněny všechny údaje "
                                           "adresy (kromě nepovinných Ulice, Čísla orientačního a Kódu adresy).");
    // The first row gives everything but num, so its group is reported. The second leaves out the
    // street, which is optional, and passes. The third holds just the address code: optional
    // itself, it still begins the address and makes the rest required. The fourth lacks cnt, which
    // this group does need.
    const TCase cases[] = {
        {"a residence abroad without a house number",
         QStringLiteral("<rdr str=\"Hlavná\" cit=\"Žilina\" pnu=\"01001\" cnt=\"SK\"/>"),
         {pattern.arg(QStringLiteral("Adresa bydliště ve státě rezidence"))}},
        {"a complete stay in Czechia, which has no country",
         QStringLiteral("<fdr num=\"12\" cit=\"Brno\" pnu=\"60200\"/>"), {}},
        {"a permanent address of its RÚIAN code alone", QStringLiteral("<adr ruianpoint=\"12345\"/>"),
         {pattern.arg(QStringLiteral("Adresa trvalého pobytu"))}},
        {"a contact address without its country",
         QStringLiteral("<cdr str=\"Dlouhá\" num=\"5\" cit=\"Praha\" pnu=\"11000\"/>"),
         {pattern.arg(QStringLiteral("Kontaktní adresa zaměstnance"))}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TRegzecPage page(LoadRegzec(QStringLiteral("<employee act=\"3\" dep=\"220\" dat=\"2026-01-05\">"
                                                   "<client ikmpsv=\"1234567890\">%1</client>"
                                                   "<comp nam=\"ACME\" vs=\"1234567890\"/><job rel=\"1\" relDetail=\"1\" "
                                                   "oid=\"1\"/></employee>")
                                        .arg(test.Client)));
        // The whole report list is compared, so the fixed part of the form must raise nothing of
        // its own; the row with an empty expectation proves that it does not.
        EXPECT_EQ(page.Reports(), test.Expected);
    }
}

// Starts from the template instead of loaded text, because the template is what sets the order of
// the children and supplies the elements that saving has to drop.
TEST(Regzec2026Page, AStoredFormKeepsTheTemplatesOrderAndLosesItsEmptyElements)
{
    const PureRef<TRegzecDocument2026> document = NewTemplateDocument<TRegzecDocument2026>(RegzecKind2026Id);
    TRegzecPage page(document);
    // The typing goes comp, client, job, while the stored order checked below is client, comp,
    // job. The result therefore cannot come from the sequence of typing.
    page.Type(QStringLiteral("edtCompNam"), QStringLiteral("ACME"));
    page.Type(QStringLiteral("edtClientNameSur"), QStringLiteral("malá"));
    page.Type(QStringLiteral("edtJobFro"), QStringLiteral("5.1.2026"));
    page.Page->SaveData();
    const TXmlNode form = page.Location->GetNode();
    // The test types no dat, yet it must be the first attribute of the stored form. The comparison
    // stops at the opening quote and leaves the value open.
    EXPECT_TRUE(form.Xml().startsWith(QStringLiteral("<employee dat=\"")));
    // Typed as malá and stored as Malá, so the field raises the first letter on the way in.
    EXPECT_EQ(XmlGetText(form, QStringLiteral("client/name/@sur")), u"Malá");
    QStringList children;
    for (TXmlNode child = form.FirstChild(); child; child = child.NextSibling())
        children << child.LocalName();
    // An exact list: one value was typed into each of these three elements, and any further child
    // would be an empty one that saving should have removed.
    EXPECT_EQ(children, (QStringList{QStringLiteral("client"), QStringLiteral("comp"), QStringLiteral("job")}));
    EXPECT_EQ(FormLocations(*document).front()->GetCaption(), u"Malá");
}

TEST(Prezec2026Page, TheActionDecidesTheFillingOfThePersonsDetails)
{
    // The first placeholder is the action and the second the content of client, whose birth number
    // is given in every row.
    const QString form = QStringLiteral("<employee act=\"%1\" dat=\"2026-01-05\" idform=\"0F8FAD5B-D9CB-469F-A165-"
                                        "70867728950E\"><client bno=\"9004011236\">%2</client>"
                                        "<comp vs=\"1234567890\"/></employee>");
    // The placeholder is the citizenship, and a row must fill it before the text goes into the
    // form. An empty value leaves a cnt attribute with nothing in it, which the page treats as not
    // filled.
    const QString czech = QStringLiteral("<name sur=\"Malá\" fir=\"Eva\"/><birth nam=\"Malá\" cit=\"Brno\"/>"
                                         "<stat cnt=\"%1\"/>");
    // The captions are narrow literals with Czech letters, so they are decoded as UTF-8 before
    // they enter the message.
    const auto missing = [](const char* field) {
        return QStringLiteral("Povinná položka %1 není vyplněna.").arg(QString::fromUtf8(field));
    };
    struct TCase
    {
        const char* Name;
        QString Action;
        QString Client;
        QStringList Expected;
    };
    // Action 10 forbids the person's details, so a surname left behind is reported and an empty
    // client passes. Action 9 demands them: neither of its rows gives a start date, so both report
    // it. SK then breaks the rule on citizenship, while an empty citizenship gives the plain
    // required-field report and not the other one as well.
    const TCase cases[] = {
        {"no start after all, a surname left",
         QStringLiteral("10"), QStringLiteral("<name sur=\"Malá\"/>"),
         {QStringLiteral("Položka Příjmení nesmí být vyplněna pro akci Oznamení o nenastoupení.")}},
        {"no start after all, nothing left", QStringLiteral("10"), QString(), {}},
        {"an expected start of a Slovak", QStringLiteral("9"),
         czech.arg(QStringLiteral("SK")),
         {missing("Předpokládáné datum nástupu do zaměstnání"),
          QStringLiteral("Předregistraci je možné použít pouze pro zaměstnance s českým občanstvím.")}},
        {"an expected start without citizenship", QStringLiteral("9"), czech.arg(QString()),
         {missing("Předpokládáné datum nástupu do zaměstnání"), missing("Státní občanství")}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TPrezecPage page(LoadPrezec(form.arg(test.Action, test.Client)));
        QStringList reports = page.Reports();
        // The order of the reports is no part of this test, so both sides are sorted before they
        // are compared.
        std::sort(reports.begin(), reports.end());
        QStringList expected = test.Expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(reports, expected);
    }
}

TEST(Prezec2026Page, TheMenuGivesAFreshGuidTheFieldAccepts)
{
    const PureRef<TRegzecDocument2026> document = NewTemplateDocument<TRegzecDocument2026>(PrezecKind2026Id);
    TPrezecPage page(document);
    auto* item = page.Page->Box().findChild<TBlankMenuItem*>(QStringLiteral("miGenerateIdForm"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Caption, u"Vygenerovat nový GUID");
    // The handler is called directly with the item as its sender, so no menu has to be opened on
    // screen.
    item->OnClick(item);
    const QString first = page.Field<TBlankCustomEdit>(QStringLiteral("edtIdform")).Text();
    // Upper-case hexadecimal digits in groups of 8, 4, 4, 4 and 12. The anchors reject braces or
    // anything else around the value.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(first)
                    .hasMatch())
        << first.toStdString();
    // The field is already filled by now, so this click also shows that an existing value is
    // replaced and not kept.
    item->OnClick(item);
    EXPECT_NE(page.Field<TBlankCustomEdit>(QStringLiteral("edtIdform")).Text(), first);
    // The form is otherwise untouched and may well report other fields, so only reports that speak
    // of the GUID count as failures.
    for (const QString& report : page.Reports())
        EXPECT_FALSE(report.contains(u"GUID")) << report.toStdString();

    page.Page->SaveData();
    const TXmlNode form = page.Location->GetNode();
    // Nothing was typed into client, yet the pre-registration stores it as an empty element; comp
    // must be there too.
    EXPECT_EQ(form.SelectSingleNode(QStringLiteral("client")).Xml(), u"<client/>");
    EXPECT_TRUE(form.SelectSingleNode(QStringLiteral("comp")));
    EXPECT_FALSE(XmlGetText(form, QStringLiteral("@idform")).isEmpty());
}

// The employment notice's tables serve the registration's third and fourth
// pages: a period typed and a file added land in the stored form, in the
// template's order.
TEST(Regzec2026Page, ThePensionPeriodsAndAttachmentsAreStoredWithTheForm)
{
    const TestFolder files;
    const QString file = files.File(QStringLiteral("smlouva.pdf"));
    {
        // The inner block ends the QFile's life, which flushes and closes the file before its path
        // is handed to AddFile.
        QFile pdf(file);
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n");
    }
    TRegzecPage page(LoadRegzec(RegzecForm(QStringLiteral("3"), QStringLiteral(" rel=\"1\""))));
    // The line has to be appended before it can be fetched. It is added through the page's tables
    // and read back through the control's name, which shows that both lead to the same table.
    page.Page->Tables().PensionPeriods().Lines().Append();
    const TBlankTableLine* line = page.Field<TBlankDynamicTable>(QStringLiteral("tblPensionPeriods")).Lines().at(0);
    // The line holds its controls by a more general type, and typing needs an edit. The assertion
    // below stops the test before a null pointer is used.
    auto* start = dynamic_cast<TBlankCustomEdit*>(line->Controls.Items().at(0));
    ASSERT_TRUE(start);
    TRegzecPage::TypeInto(*start, QStringLiteral("1.1.2020"));
    page.Page->Tables().Attachments().AddFile(0, file);
    page.Page->SaveData();
    const TXmlNode form = page.Location->GetNode();
    // The period's start was typed as 1.1.2020 and is stored in ISO form.
    EXPECT_EQ(XmlGetText(form, QStringLiteral("unemplcomp/pensionperiod/@fro")), u"2020-01-01");
    // Just the file's name is stored here, although AddFile was given the path in the test folder.
    EXPECT_EQ(XmlGetText(form, QStringLiteral("attachs/attach/@name")), u"smlouva.pdf");
    EXPECT_EQ(form.LastChild().LocalName(), u"attachs");
}
