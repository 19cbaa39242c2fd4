/*
 * Checks the 2005 record kind and its document without opening a page: recognition, the factory's
 * products, creation, saving, searching, copying and whole-document checks. Form writes one
 * record, Load wraps records in the root, and Found and WholeDocumentReports turn the document's
 * answers into string lists. The employer's data can live twice, in a form's comp and as
 * attributes of the root. PrepareForSave copies the first form's employer onto the root, so what
 * depends on the root is checked after that call.
 */
#include "channels/cssz/TCsszOutcomePage2005.h"
#include "channels/cssz/TCsszReceiptPage.h"
#include "channels/cssz/TCsszResponse2005.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/FormPages.h"
#include "filing/pages/TCsszMultiSummaryPage.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/reldp/ReldpKinds.h"
#include "kinds/social/reldp/TReldpDocument2005.h"
#include "tests/kinds/social/FormsTestPage.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

const QString KindId = QStringLiteral("CSSZ_RELDP");

// The root argument is placed right behind the element's name, so a non-empty one must begin with
// a space. The forms may be several records in a row or none.
PureRef<TReldpDocument2005> Load(const QString& forms, const QString& root = QString())
{
    return LoadFormsDocument<TReldpDocument2005>(KindId, QStringLiteral("<RELDP%1>%2</RELDP>").arg(root, forms));
}

// By default two forms built here have the same employer and the same birth number and differ in
// the surname, so a test changes just what it is about.
QString Form(const QString& surname, const QString& number = QStringLiteral("7504281235"),
             const QString& vs = QStringLiteral("1234567890"))
{
    // The values go into the XML as they are, so a quote inside one has to be passed as an entity.
    return QStringLiteral("<reldp yer=\"2006\"><client bno=\"%2\"><name sur=\"%1\" fir=\"Jan\"/></client>"
                          "<comp nam=\"ACME\" id=\"25596641\" vs=\"%3\" fro=\"2001-02-03\" cre=\"2007-01-05\">"
                          "<adr str=\"Dlouha\" num=\"12\" cit=\"Benesov\" pnu=\"25601\"/></comp></reldp>")
        .arg(surname, number, vs);
}

// Neither a form nor pages are handed over, so the reports come from the rules on the document as
// a whole. The texts begin with a mark of severity, as the "E:" in the last test shows.
QStringList WholeDocumentReports(TReldpDocument2005& document)
{
    TDocumentReportList reports;
    TFormPageList pages;
    document.VerifyDocument(EmptyLocation().get(), pages, reports);
    return ReportTexts(reports);
}

// The list already holds an empty location when the search begins, and the expected results do not
// contain it. The search must therefore clear the list before it adds its finds.
QStringList Found(TReldpDocument2005& document, const QString& number)
{
    const PureRef<TLocationList> list = PureNew<TLocationList>();
    list->Add(EmptyLocation().get());
    document.FindFormsByBirthNumber(number, list.get());
    QStringList captions;
    for (int i = 0; i < list->GetCount(); ++i)
        captions << list->GetItem(i)->GetCaption();
    return captions;
}

// A failed load is recorded with EXPECT because ASSERT returns without a value and cannot be used
// in a function that returns one.
TKindRecognition Recognised(const QString& xml)
{
    TXmlDocument document = TXmlDocument::Create();
    EXPECT_TRUE(document.LoadXml(xml)) << xml.toStdString();
    return ReldpKind2005Instance()->RecogniseDocument(document);
}

} // namespace

TEST(TReldpKind2005, AnyRecordRootWithAFormIsThisKindWhateverElseItHolds)
{
    struct TCase
    {
        const char* Xml;
        TKindRecognition Expected;
    };
    // Two things decide: the root's name and a reldp child. A strange version, a foreign element
    // beside the form or the year 2030 change nothing. An empty root, a root holding only eldp09,
    // and a reldp under another root are all refused.
    for (const TCase& c : {TCase{"<RELDP><reldp/></RELDP>", TKindRecognition::ThisKind},
                           TCase{"<RELDP version=\"7\" vs=\"1\"><x/><reldp yer=\"2030\"/></RELDP>", TKindRecognition::ThisKind},
                           TCase{"<RELDP/>", TKindRecognition::NotThisForm},
                           TCase{"<RELDP version=\"2009.1\"><eldp09/></RELDP>", TKindRecognition::NotThisForm},
                           TCase{"<PRIHL><reldp/></PRIHL>", TKindRecognition::NotThisForm}}) {
        EXPECT_EQ(Recognised(QString::fromUtf8(c.Xml)), c.Expected) << c.Xml;
    }
    // The record of 2009 does not take the older file.
    TXmlDocument older = TXmlDocument::Create();
    ASSERT_TRUE(older.LoadXml(QStringLiteral("<RELDP><reldp/></RELDP>")));
    EXPECT_EQ(ReldpKind2009Instance()->RecogniseDocument(older), TKindRecognition::NotThisForm);
}

TEST(TReldpKind2005, RowAndFactoriesAreThoseOfThe2005Answer)
{
    const PureRef<TKind> kind = ReldpKind2005Instance();
    EXPECT_EQ(kind->GetFullTitle(), "Evidenční listy důchodového pojištění (od 2004 do 2008)");
    auto* factory = dynamic_cast<TKindFactory*>(kind.get());
    // The row and the Create methods are reached through the factory type, so the test stops here
    // if the kind is not one.
    ASSERT_TRUE(factory);
    EXPECT_EQ(static_cast<int>(factory->Row().Family), 506);
    EXPECT_EQ(factory->Row().Manual, "CsszReldp2005.htm");
    EXPECT_TRUE(factory->Row().Offered);
    // The created object is a temporary that lives to the end of the statement, so its type is
    // checked in place. The receipt and the summary below are kept in variables because their
    // fields are read afterwards.
    EXPECT_TRUE(dynamic_cast<TCsszResponse2005*>(factory->CreateResponse().get()));
    EXPECT_TRUE(dynamic_cast<TCsszOutcomePage2005*>(factory->CreateOutcomePage().get()));
    const std::unique_ptr<TReceiptPage> receipt = factory->CreateReceiptPage();
    ASSERT_TRUE(dynamic_cast<TCsszReceiptPage*>(receipt.get()));
    // The static_cast relies on the dynamic_cast asserted just before it.
    EXPECT_FALSE(static_cast<TCsszReceiptPage*>(receipt.get())->ShowGmt);
    const std::unique_ptr<TSummaryPage> summary = factory->CreateSummaryPage();
    auto* multi = dynamic_cast<TCsszMultiSummaryPage*>(summary.get());
    ASSERT_TRUE(multi);
    EXPECT_EQ(QStringList({multi->StreetPath, multi->HouseNumberPath, multi->TownPath, multi->PostCodePath}),
              QStringList({"comp/adr/@str", "comp/adr/@num", "comp/adr/@cit", "comp/adr/@pnu"}));
    EXPECT_EQ(multi->Column2, "Typ|@typ|Eldp2005_Typ");
}

TEST(TReldpDocument2005, ANewDocumentHasNoVersionNumbersNothingAndIsKeyedAfterTheFirstSave)
{
    const PureRef<TReldpDocument2005> document = NewFormsDocument<TReldpDocument2005>(KindId);
    document->InitNew();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Comparing the whole text shows what a new document lacks as well as what it has: no version,
    // no numbering and no employer, just one form with today's creation date.
    EXPECT_EQ(document->Xml().DocumentElement().Xml(),
              QStringLiteral("<RELDP><reldp><comp cre=\"%1\"/></reldp></RELDP>").arg(today));
    EXPECT_EQ(document->FormType(), "");
    EXPECT_EQ(document->OrderAttribute(), "");
    EXPECT_EQ(document->GetMessageClass(), "CSSZ_RELDP");
    EXPECT_EQ(document->GetOfficeName(), "OSSZ");
    QStringList sections;
    const std::vector<PureRef<YLocation>> forms = FormLocations(*document);
    ASSERT_EQ(forms.size(), 1u);
    // The form is passed as the parent, so this second call lists the sections inside it and not
    // the forms.
    for (const PureRef<YLocation>& section : FormLocations(*document, lmContents, forms.front().get()))
        sections << section->GetPagePath().GetText() + u' ' + section->GetCaption();
    EXPECT_EQ(sections, (QStringList{"Page1/Section1 Identifikace pojištěnce",
                                     "Page1/Section2 Průběh pojištění v daném roce",
                                     "Page1/Section3 Identifikační údaje organizace a podpisy"}));

    // A new comp holds nothing but cre, so the attribute has to be created before it can take a
    // text.
    XmlSelectNode(forms.front()->GetNode(), QStringLiteral("comp/@vs"), TXmlSelectMode::Create)
        .SetText(QStringLiteral("1234567890"));
    QString name;
    QString value;
    // The subject's id is already found in the form here, but the key's value stays empty until
    // PrepareForSave has run. Code that needs the key must not ask for it earlier.
    document->GetSubjectKey(name, value);
    EXPECT_EQ(name, "vars");
    EXPECT_EQ(value, "");
    EXPECT_EQ(document->GetSubjectId(), "1234567890");
    document->PrepareForSave();
    document->GetSubjectKey(name, value);
    EXPECT_EQ(value, "1234567890");
    // Saving must not number the forms either, which agrees with the empty OrderAttribute above.
    EXPECT_FALSE(document->Xml().Xml().contains(QStringLiteral("sqnr")));
}

TEST(TReldpDocument2005, SavingCopiesTheFirstEmployerOntoTheRoot)
{
    struct TCase
    {
        const char* Name;
        QString Forms;
        QString Root;
    };
    // The order of the attributes matters, because the saved root is compared as text from its
    // beginning.
    const QString full = QStringLiteral(" vs=\"1234567890\" id=\"25596641\" nam=\"ACME\" cit=\"Benesov\" str=\"Dlouha\" "
                                        "num=\"12\" pnu=\"25601\"");
    // The root starts out full in all three rows. In the first, the first form's number wins over
    // the second form's 9, and fro and cre are not copied. In the second, the employer has no id
    // and no address, so those attributes vanish from the root instead of keeping old values. In
    // the third there is no comp to copy from, and the root stays as it was.
    for (const TCase& c : {
             TCase{"first form with an address", Form(QStringLiteral("Adam")) + Form(QStringLiteral("Beran"), "1", "9"),
                   QStringLiteral("<RELDP%1>").arg(full)},
             TCase{"first form without an address",
                   QStringLiteral("<reldp><comp nam=\"ACME\" vs=\"1234567890\"/></reldp>"),
                   QStringLiteral("<RELDP vs=\"1234567890\" nam=\"ACME\">")},
             TCase{"no comp at all", QStringLiteral("<reldp yer=\"2006\"/>"), QStringLiteral("<RELDP%1>").arg(full)},
         }) {
        SCOPED_TRACE(c.Name);
        const PureRef<TReldpDocument2005> document = Load(c.Forms, full);
        document->PrepareForSave();
        EXPECT_TRUE(document->Xml().DocumentElement().Xml().startsWith(c.Root))
            << document->Xml().DocumentElement().Xml().toStdString();
    }
    // The subject falls back on the root's copy when the forms have none.
    const PureRef<TReldpDocument2005> rootOnly = Load(QStringLiteral("<reldp/>"), full);
    EXPECT_EQ(rootOnly->GetSubjectName(), "ACME");
    EXPECT_EQ(rootOnly->GetSubjectId(), "1234567890");
}

TEST(TReldpDocument2005, FormsAreFoundByBirthNumberAsTextNeverAsAQuery)
{
    // The first and third forms share a number, so a search must return both, in document order.
    // The fourth holds a quote inside its number. All four have the year 2006, so if the searched
    // text were pasted into an XPath expression, the long string below would select forms by year
    // and return them all.
    const PureRef<TReldpDocument2005> document =
        Load(Form(QStringLiteral("Adam")) + Form(QStringLiteral("Beran"), QStringLiteral("8001011234")) +
             Form(QStringLiteral("Cyril")) + Form(QStringLiteral("Dusek"), QStringLiteral("75&quot;042812")));
    EXPECT_EQ(Found(*document, QStringLiteral("7504281235")), (QStringList{"Adam Jan", "Cyril Jan"}));
    EXPECT_EQ(Found(*document, QStringLiteral("1111111111")), QStringList());
    // A quote breaks no query: it finds nothing, or exactly the form that holds it.
    EXPECT_EQ(Found(*document, QStringLiteral("\"] | //reldp[@yer=\"2006")), QStringList());
    EXPECT_EQ(Found(*document, QStringLiteral("75\"042812")), QStringList{"Dusek Jan"});
    // The answer's errors reach the forms the same way.
    const PureRef<TLocationList> list = PureNew<TLocationList>();
    // Goes through the path used for the gateway's errors, with a number that belongs to one form
    // alone.
    document->LocateErrorLocations(QStringLiteral("8001011234"), list.get());
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetItem(0)->GetCaption(), "Beran Jan");
}

TEST(TReldpDocument2005, ANewFormTakesTheEmployerWithItsAddressButNotTheActivityStart)
{
    // The source form carries dep and fro besides the employer's name and address. The copy must
    // drop those two and keep comp with its nested adr.
    const PureRef<TReldpDocument2005> document =
        Load(QStringLiteral("<reldp dep=\"220\"><comp nam=\"ACME\" fro=\"2001-02-03\"><adr cit=\"Benesov\"/></comp>"
                            "</reldp>"));
    EXPECT_EQ(document->NewForm(FormLocations(*document).front().get())->GetNode().Xml(),
              "<reldp><comp nam=\"ACME\"><adr cit=\"Benesov\"/></comp></reldp>");
    // With an empty location there is no form to copy from, so the new one starts bare even though
    // the document holds an employer.
    EXPECT_EQ(document->NewForm(EmptyLocation().get())->GetNode().Xml(), "<reldp/>");
}

TEST(TReldpDocument2005, TheSevenEmployerItemsAreComparedOnlyAfterCleanBaseChecks)
{
    // The two forms differ in the surname, which is not an employer's item, so nothing is
    // reported.
    EXPECT_EQ(WholeDocumentReports(*Load(Form(QStringLiteral("Adam")) + Form(QStringLiteral("Beran")))),
              QStringList());
    // Changing the town alone must give exactly one report, and it must name that item.
    const QString otherTown = Form(QStringLiteral("Beran")).replace(QStringLiteral("Benesov"), QStringLiteral("Tabor"));
    const QStringList differ = WholeDocumentReports(*Load(Form(QStringLiteral("Adam")) + otherTown));
    ASSERT_EQ(differ.size(), 1);
    EXPECT_TRUE(differ.front().contains(QStringLiteral("Obec"))) << differ.front().toStdString();
    // With no form at all the basic check fails, and its error is the sole report: the comparison
    // of employers adds nothing.
    EXPECT_EQ(WholeDocumentReports(*Load(QString())), QStringList{"E: Dokument neobsahuje žádný formulář."});
}
