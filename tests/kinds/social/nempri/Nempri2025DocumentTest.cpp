/*
 * Tests the 2025 notice of a benefit claim from recognising its XML to naming the finished
 * document. Small helpers build forms as text, load them into a document of one shared kind, and
 * turn locations and reports into plain lists that can be compared. Loading checks the benefit and
 * the table sizes, removes the namespace and sorts the forms; the tests of pages, arranging,
 * verification and subtitles then work on such a loaded document. New documents and new forms are
 * covered separately, since they start from a bare root.
 */
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/FormPages.h"
#include "filing/pages/TCsszMultiSummaryPage.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/nempri/NempriKinds.h"
#include "kinds/social/nempri/TNempriDocument2025.h"
#include "kinds/social/nempri/TNempriTools2025.h"
#include "store/FilingServices.h"

#include <gtest/gtest.h>

namespace {

const QString Namespace = QStringLiteral("http://schemas.cssz.cz/nem/NEMPRI25");

// The kinds are registered before the row is looked up, and the static makes both happen once
// however many tests ask. Later calls hand out the same kind.
PureRef<TNempriKind2017> Kind2025()
{
    static const PureRef<TNempriKind2017> kind = [] {
        RegisterNempriKinds();
        return CreateNempriKind(NempriKindRow(QStringLiteral("CSSZ_NEMPRI_2025")));
    }();
    return kind;
}

PureRef<TNempriDocument2025> NewDocument()
{
    PureRef<TNempriDocument2025> document = PureNew<TNempriDocument2025>(Kind2025().get());
    document->InitNew();
    return document;
}

// The extra attributes go straight after the version, so a caller must start them with a blank.
QString File(const QString& forms, const QString& rootAttributes = QString())
{
    return QStringLiteral("<NEMPRI xmlns=\"%1\" version=\"1.0\"%2>%3</NEMPRI>").arg(Namespace, rootAttributes, forms);
}

PureRef<TNempriDocument2025> Load(const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    // Text that does not parse throws its own error here, so a typing slip in a test is not
    // mistaken for a refusal by the document. Errors from the document's LoadXml pass on to the
    // caller.
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("The test document is no XML."));
    PureRef<TNempriDocument2025> document = PureNew<TNempriDocument2025>(Kind2025().get());
    document->LoadXml(xml);
    return document;
}

// Two forms made with the defaults share the employer and differ only in what the caller passes,
// so a test can vary one thing at a time. The davka text is inserted as it is and must be
// well-formed XML.
QString Form(const QString& druh, const QString& surname = QStringLiteral("Novák"),
             const QString& employer = QStringLiteral("ACME s.r.o."), const QString& davka = QString())
{
    return QStringLiteral("<datovaVeta><dokument><kodOSSZ>220</kodOSSZ><druhDavky>%1</druhDavky></dokument>"
                          "<pojistenec><jmeno>Jan</jmeno><prijmeni>%2</prijmeni></pojistenec><zamestnani>"
                          "<VSZamestnavatel>1234567890</VSZamestnavatel><ICZamestnavatel>25596641</ICZamestnavatel>"
                          "<nazevZamestnavatel>%3</nazevZamestnavatel></zamestnani><davka>%4</davka></datovaVeta>")
        .arg(druh, surname, employer, davka);
}

// All rows repeat the same two days, as the limits tested with them depend on the count alone.
QString Rows(int count)
{
    QString rows;
    for (int i = 0; i < count; ++i)
        rows += QStringLiteral("<obdobi><od>2025-01-01</od><do>2025-01-02</do></obdobi>");
    return rows;
}

std::vector<PureRef<YLocation>> Forms(TNempriDocument2025& document)
{
    std::vector<PureRef<YLocation>> forms;
    const PureRef<YLocationList> list = document.GetLocationList(lmContents, nullptr);
    // Copies are collected because the list itself goes out of scope on return.
    for (int i = 0; i < list->GetCount(); ++i)
        forms.push_back(list->GetItem(i)->CopyLocation());
    return forms;
}

// Runs the verification with an empty page list and returns the texts in the order reported. The
// surnames go only to a caller who asks for them, and a report without a location adds none, so
// that list can be shorter than the texts.
QStringList WholeDocumentReports(TNempriDocument2025& document, std::vector<QString>* locations = nullptr)
{
    TDocumentReportList reports;
    TFormPageList pages;
    document.VerifyDocument(EmptyLocation().get(), pages, reports);
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i) {
        texts << reports.Items(i).Text;
        if (locations && reports.Items(i).Location())
            locations->push_back(reports.Items(i).Location()->GetNode().SelectSingleNode(
                QStringLiteral("pojistenec/prijmeni")).Text());
    }
    return texts;
}

// Joins the caption and the page class, as in "Strana 1:TNempriFrontBlank2025", so one comparison
// covers both the order of pages and the class behind each. A null parent asks for the list from
// the top of the document.
QStringList Captions(TNempriDocument2025& document, TLocationListMode mode, YLocation* parent)
{
    QStringList captions;
    const PureRef<YLocationList> list = document.GetLocationList(mode, parent);
    for (int i = 0; i < list->GetCount(); ++i)
        captions << list->GetItem(i)->GetCaption() + u':' + list->GetItem(i)->GetPageClass()->Name();
    return captions;
}

} // namespace

TEST(TNempriKind2025, RecognisesTheTemplatesNamespaceAndVersionOnly)
{
    struct TCase
    {
        QString Xml;
        TKindRecognition Expected;
    };
    // Namespace and version have to match together: a foreign namespace with version 1.0 is
    // refused, and so is the right namespace with version 2020.0.
    const QList<TCase> cases = {
        {QStringLiteral("<NEMPRI xmlns=\"%1\" version=\"1.0\"/>").arg(Namespace), TKindRecognition::ThisKind},
        {QStringLiteral("<NEMPRI xmlns=\"urn:other\" version=\"1.0\"/>"), TKindRecognition::NotThisForm},
        {QStringLiteral("<NEMPRI xmlns=\"%1\" version=\"2020.0\"/>").arg(Namespace), TKindRecognition::NotThisForm},
        {QStringLiteral("<NEMPRI xmlns=\"http://schemas.cssz.cz/nem/NEMPRI20\" version=\"2020.0\"/>"),
         TKindRecognition::NotThisForm},
        {QStringLiteral("<NEMPRI xmlns=\"http://schemas.cssz.cz/nem/NEMPRI18\" version=\"2018.0\"/>"),
         TKindRecognition::NotThisForm},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Xml.toStdString());
        TXmlDocument xml = TXmlDocument::Create();
        ASSERT_TRUE(xml.LoadXml(test.Xml));
        EXPECT_EQ(Kind2025()->RecogniseDocument(xml), test.Expected);
    }
}

TEST(TNempriKind2025, RowAndFactoriesAreThoseOfTheNotice)
{
    const TKindRow& row = NempriKindRow(QStringLiteral("CSSZ_NEMPRI_2025"));
    EXPECT_EQ(Kind2025()->GetFullTitle(), "Oznámení zaměstnavatele o žádosti zaměstnance o dávku (od 2025)");
    EXPECT_EQ(row.ShortTitle, "Oznámení žádosti o dávku");
    EXPECT_EQ(static_cast<int>(row.Family), 507);
    EXPECT_TRUE(row.Offered);
    EXPECT_EQ(row.Manual, "CsszNempri2025.htm");
    EXPECT_EQ(row.AnswerPrefixes, "NEMPRI:|NEMPRI25:|NEMPRI25_LT:|NEMPRI25_LT_G:");
    EXPECT_TRUE(row.AnswerReportsErrorCode);
    EXPECT_TRUE(dynamic_cast<TNempriTools2025*>(row.ToolsMaker().get()));
    const std::unique_ptr<TSummaryPage> summary = Kind2025()->CreateSummaryPage();
    // The page stays owned by summary; the cast only borrows it and checks its class before the
    // columns are read.
    auto* multi = dynamic_cast<TCsszMultiSummaryPage*>(summary.get());
    ASSERT_TRUE(multi);
    EXPECT_EQ(multi->Column1, "Rodné číslo|pojistenec/rodneCislo");
    EXPECT_TRUE(multi->Column2.isEmpty());
}

TEST(TNempriDruh2025, ConvertsIdentifiersExactlyAndReadsTheFormsBenefit)
{
    EXPECT_EQ(NempriDruh2025ToText(TNempriDruh2025::Vpm), "VPM");
    EXPECT_EQ(NempriDruh2025Caption(TNempriDruh2025::Nem, true), "Nemocenské");
    EXPECT_EQ(NempriDruh2025Caption(TNempriDruh2025::Dlo), "dlouhodobé ošetřovné");
    TNempriDruh2025 druh{};
    EXPECT_TRUE(TryTextToNempriDruh2025(QStringLiteral("OSE"), druh));
    EXPECT_EQ(druh, TNempriDruh2025::Ose);
    // Near misses: wrong case, a leading blank, nothing at all and an unknown code. The conversion
    // neither trims nor folds case.
    for (const char* text : {"ose", " OSE", "", "XYZ"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(TryTextToNempriDruh2025(QString::fromUtf8(text), druh));
    }
    try {
        // The throwing variant must put the refused text into its message; reaching FAIL means
        // that it accepted lower case.
        TextToNempriDruh2025(QStringLiteral("nem"));
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "String \"nem\" is not valid identifier of TNempriDruh2025");
    }
}

TEST(TNempriDocument2025, LoadingRefusesABadBenefitOrAnOverlongTableAsAWhole)
{
    struct TCase
    {
        const char* Name;
        QString Forms;
        QString Error;
    };
    // The place left in each block takes the rows, so the same text serves for a table at its
    // limit and for one over it.
    const QString ose = QStringLiteral("<ose><zadostODavku><pecovalVeDnech>%1</pecovalVeDnech></zadostODavku></ose>");
    const QString opp = QStringLiteral(
        "<opp><podkladyProVyplatDavky><seznamPraceVeDnech>%1</seznamPraceVeDnech></podkladyProVyplatDavky></opp>");
    const QString dlo =
        QStringLiteral("<dlo><podkladyProVyplatDavky><pracovniVolno>%1</pracovniVolno></podkladyProVyplatDavky></dlo>");
    const QString ppm = QStringLiteral("<ppm><zadostODavku><deti>%1</deti></zadostODavku></ppm>");
    const auto deti = [](int count) {
        QString children;
        for (int i = 0; i < count; ++i)
            children += QStringLiteral("<dite><jmeno>Eva</jmeno><prijmeni>Nová</prijmeni></dite>");
        return children;
    };
    // The limits are tested from both sides: 31 and 32 days of care, 25 and 26 days worked, 10 and
    // 11 days off or children. An empty Error means that the file must load. The number in the
    // benefit message is the form's place in the file counted from 1: Adam is named as form 2
    // although sorting would put him before Novák.
    const QList<TCase> cases = {
        {"lower case in the second form", Form("NEM") + Form("nem", "Adam"),
         "Formulář (2) nemá vyplněn druh dávky nebo je identifikátor druhu dávky vyplněn nesprávně."},
        {"no benefit", QStringLiteral("<datovaVeta/>"),
         "Formulář (1) nemá vyplněn druh dávky nebo je identifikátor druhu dávky vyplněn nesprávně."},
        {"OSE 32", Form("OSE", "Novák", "A", ose.arg(Rows(32))),
         "Tabulka \"Pečoval ve dnech\" na formuláři OSE má více řádků (32) než je podporováno programem (31)."},
        {"OSE 31", Form("OSE", "Novák", "A", ose.arg(Rows(31))), {}},
        {"OPP 25", Form("OPP", "Novák", "A", opp.arg(Rows(25))), {}},
        {"OPP 26", Form("OPP", "Novák", "A", opp.arg(Rows(26))),
         "Tabulka \"Zaměstnanec pracoval v průběhu podpůrčí doby ve dnech\" na formuláři OPP má více řádků (26) než "
         "je podporováno programem (25)."},
        {"DLO 11 days off", Form("DLO", "Novák", "A", dlo.arg(Rows(11))),
         "Tabulka \"Pracovní volno\" na formuláři DLO má více řádků (11) než je podporováno programem (10)."},
        {"DLO 10 days off", Form("DLO", "Novák", "A", dlo.arg(Rows(10))), {}},
        {"PPM 11 children", Form("PPM", "Nováková", "A", ppm.arg(deti(11))),
         "Tabulka \"Děti převzaté do péče\" na formuláři PPM má více řádků (11) než je podporováno programem (10)."},
        {"PPM 10 children", Form("PPM", "Nováková", "A", ppm.arg(deti(10))), {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        try {
            const PureRef<TNempriDocument2025> document = Load(File(test.Forms));
            // Reached only when loading went through, so a case that names an error fails here. A
            // refusal of a case without one fails in the catch, where the message is compared with
            // an empty text.
            EXPECT_TRUE(test.Error.isEmpty()) << "loaded";
            EXPECT_FALSE(document->Xml().DocumentElement().SelectNodes(QStringLiteral("datovaVeta")).isEmpty());
        } catch (const EDocumentError& e) {
            EXPECT_EQ(e.Message(), test.Error);
        }
    }
    // The loop catches the common base class; these two tell a table over its limit from a wrong
    // benefit by the exact class.
    EXPECT_THROW(Load(File(Form("OPP", "Novák", "A", opp.arg(Rows(26))))), EDocumentLimitsExceeded);
    EXPECT_THROW(Load(File(Form("nem"))), EDocumentStructureError);
}

TEST(TNempriDocument2025, LoadingDropsPartialAcceptAndSortsTheForms)
{
    const PureRef<TNempriDocument2025> document =
        Load(File(Form("NEM", "Zeman") + Form("OSE", "Adam"), QStringLiteral(" partialAccept=\"1\"")));
    const TXmlNode root = document->Xml().DocumentElement();
    EXPECT_FALSE(root.Xml().contains(QStringLiteral("partialAccept")));
    // The document is held without a namespace, which is why the tests can use plain paths such as
    // datovaVeta/pojistenec.
    EXPECT_EQ(root.NamespaceUri(), QString());
    // The path finds the first form. Adam stood second in the file and has the later benefit code,
    // so the surname decides the order, not the benefit.
    EXPECT_EQ(XmlGetText(root, QStringLiteral("datovaVeta/pojistenec/prijmeni")), "Adam");
}

TEST(TNempriDocument2025, ANewDocumentIsTheBareRootAndHoldsNoForm)
{
    const PureRef<TNempriDocument2025> document = NewDocument();
    EXPECT_EQ(document->Xml().DocumentElement().Xml(), "<NEMPRI version=\"1.0\"/>");
    EXPECT_FALSE(document->IsEdited());
    EXPECT_EQ(document->GetMessageClass(), "CSSZ_NEM_PRI");
    EXPECT_EQ(document->FormType(), "NEMPRI25");
    EXPECT_EQ(document->OrderAttribute(), "poradoveCislo");
    EXPECT_EQ(document->SenderMode(), smDataBoxReport);
    EXPECT_EQ(WholeDocumentReports(*document), QStringList{"Dokument neobsahuje žádný formulář."});
    // The namespace missing from the document in memory is back in the sentence made from it.
    EXPECT_EQ(document->GetSentence().DocumentElement().NamespaceUri(), Namespace);
}

TEST(TNempriDocument2025, ANewFormTakesTheEmployerOnlyFromAValidLocation)
{
    const PureRef<TNempriDocument2025> document = NewDocument();
    // An empty location offers no form to copy from, so the new one holds just its benefit.
    const PureRef<YLocation> first = document->NewForm(EmptyLocation().get(), TNempriDruh2025::Ose);
    const TXmlNode firstNode = first->GetNode();
    EXPECT_EQ(firstNode.Xml(), "<datovaVeta><dokument><druhDavky>OSE</druhDavky></dokument></datovaVeta>");
    EXPECT_EQ(first->GetCaption(), "Prázdný formulář");
    XmlSelectNode(firstNode, QStringLiteral("zamestnani/nazevZamestnavatel"), TXmlSelectMode::Create)
        .SetText(QStringLiteral("ACME"));
    XmlSelectNode(firstNode, QStringLiteral("kontaktPracovnik/email"), TXmlSelectMode::Create)
        .SetText(QStringLiteral("a@b.cz"));
    XmlSelectNode(firstNode, QStringLiteral("pojistenec/prijmeni"), TXmlSelectMode::Create)
        .SetText(QStringLiteral("Novák"));
    // The nodes above were changed directly, so the document is told before its forms are listed
    // again.
    document->Changed(0);
    const PureRef<YLocation> current = Forms(*document).front();
    const PureRef<YLocation> second = document->NewForm(current.get(), TNempriDruh2025::Nem);
    // The employer's name and the contact's e-mail come over from the first form, but the surname
    // Novák does not: the insured person belongs to one form. The benefit is the one asked for,
    // not the copied form's OSE.
    EXPECT_EQ(second->GetNode().Xml(),
              "<datovaVeta><dokument><druhDavky>NEM</druhDavky></dokument><zamestnani><nazevZamestnavatel>ACME"
              "</nazevZamestnavatel></zamestnani><kontaktPracovnik><email>a@b.cz</email></kontaktPracovnik>"
              "</datovaVeta>");
    EXPECT_TRUE(document->IsEdited());
}

TEST(TNempriDocument2025, LocationsShowTheBenefitsPagesAndPrintNoAttachments)
{
    const PureRef<TNempriDocument2025> document = Load(File(Form("OSE", "Adam") + Form("NEM", "Bílý")));
    const std::vector<PureRef<YLocation>> forms = Forms(*document);
    ASSERT_EQ(forms.size(), 2u);
    // With two forms in the document neither starts expanded; the single form at the end of the
    // test does.
    EXPECT_EQ(forms[0]->GetFlags(), LocationHasChildren);
    EXPECT_EQ(Captions(*document, lmContents, forms[0].get()),
              QStringList({"Strana 1:TNempriFrontBlank2025", "Strana 2:TNempriOseBlank2025",
                           "Strana 3:TNempriOse2Blank2025", "Přílohy:TNempriAttachBlank2025"}));
    // Printing leaves out the attachments page that the contents list shows for a form.
    EXPECT_EQ(Captions(*document, lmPrinting, forms[1].get()),
              QStringList({"Strana 1:TNempriFrontBlank2025", "Strana 2:TNempriNemBlank2025"}));
    // Without a parent the verification list goes beyond the two forms and has seven entries.
    EXPECT_EQ(Captions(*document, lmVerification, nullptr).size(), 7);
    const PureRef<TNempriDocument2025> single = Load(File(Form("DLO")));
    EXPECT_EQ(Forms(*single).front()->GetFlags(), LocationHasChildren | LocationExpanded);
}

TEST(TNempriDocument2025, ArrangingOrdersAfterTheTemplateAndPrunesTheEmptyOptionals)
{
    // The elements are out of order on purpose, with empty ones scattered among them at several
    // depths.
    const PureRef<TNempriDocument2025> document = Load(File(QStringLiteral(
        "<datovaVeta><kontaktPracovnik><email/></kontaktPracovnik><davka><ose><zadostODavku><pecovalVeDnech/>"
        "<odeDne>2025-02-01</odeDne><uzavrenaSkola/></zadostODavku><oseVznik>true</oseVznik><oseTrvani/></ose>"
        "</davka><pojistenec><prijmeni>Novák</prijmeni><kontakt><telefon/></kontakt></pojistenec>"
        "<dokument><zahranicni/><druhDavky>OSE</druhDavky><cisloRozhodnuti/></dokument>"
        "<rozhodneObdobi><seznamObdobi/></rozhodneObdobi></datovaVeta>")));
    const PureRef<YLocation> form = Forms(*document).front();
    document->ArrangeForm(form.get());
    // Being empty is not enough to be removed. The contact, the decision number and the decisive
    // period go, and a parent goes with its last child, but zahranicni, oseTrvani, uzavrenaSkola
    // and pecovalVeDnech stay empty in their places. The form is rearranged in place, so the same
    // location shows the result.
    EXPECT_EQ(form->GetNode().Xml(),
              "<datovaVeta><dokument><druhDavky>OSE</druhDavky><zahranicni/></dokument><pojistenec><prijmeni>Novák"
              "</prijmeni></pojistenec><davka><ose><oseVznik>true</oseVznik><oseTrvani/><zadostODavku><odeDne>"
              "2025-02-01</odeDne><uzavrenaSkola/><pecovalVeDnech/></zadostODavku></ose></davka></datovaVeta>");

    XmlSelectNode(form->GetNode(), QStringLiteral("dokument/druhDavky"), TXmlSelectMode::Find)
        .SetText(QStringLiteral("ose"));
    // The order depends on the benefit, so arranging has to convert its code first, and the exact
    // conversion refuses lower case.
    EXPECT_THROW(document->ArrangeForm(form.get()), EConvertError);
}

// Another benefit's block and another program's elements are the user's
// data: they stay, in front of what the template lists for the benefit.
TEST(TNempriDocument2025, ArrangingKeepsWhatTheTemplateDoesNotListForTheBenefitInFront)
{
    const PureRef<TNempriDocument2025> document = Load(File(QStringLiteral(
        "<datovaVeta><pojistenec><prijmeni>Novák</prijmeni><cizi>A</cizi></pojistenec><poznamkaJineho>x"
        "</poznamkaJineho><davka><nem><potvrzeniZamestnavatele><pracoval>A</pracoval></potvrzeniZamestnavatele>"
        "</nem><vpm><potvrzeniZamestnavatele><pracoval>N</pracoval></potvrzeniZamestnavatele></vpm></davka>"
        "<dokument><druhDavky>NEM</druhDavky></dokument></datovaVeta>")));
    const PureRef<YLocation> form = Forms(*document).front();
    document->ArrangeForm(form.get());
    // The rule holds at every level shown: poznamkaJineho goes before dokument, cizi before
    // prijmeni, and the vpm block before nem, as the form's benefit is NEM. Their contents come
    // through unchanged.
    EXPECT_EQ(form->GetNode().Xml(),
              "<datovaVeta><poznamkaJineho>x</poznamkaJineho><dokument><druhDavky>NEM</druhDavky></dokument>"
              "<pojistenec><cizi>A</cizi><prijmeni>Novák</prijmeni></pojistenec><davka><vpm><potvrzeniZamestnavatele>"
              "<pracoval>N</pracoval></potvrzeniZamestnavatele></vpm><nem><potvrzeniZamestnavatele><pracoval>A"
              "</pracoval></potvrzeniZamestnavatele></nem></davka></datovaVeta>");
}

TEST(TNempriDocument2025, SameOnAllFormsComparesWithoutCaseAndBlanksAndOnlyUpToTheLimit)
{
    struct TCase
    {
        const char* Name;
        const char* SecondEmployer;
        QStringList Expected;
    };
    // The first case differs in case and in a doubled blank and must pass; the second differs in
    // one letter and is reported with the first form's value.
    const QList<TCase> cases = {
        {"case and blanks", "acme  S.R.O.", {}},
        {"one letter", "ACNE s.r.o.",
         {"Položka Název zaměstnavatele je vyplněna jinak než na prvním formuláři \"ACME s.r.o.\" (všechny formuláře "
          "v podání musí mít tuto položku stejnou)."}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const PureRef<TNempriDocument2025> document =
            Load(File(Form("NEM", "Adam") + Form("OSE", "Bílý", QString::fromUtf8(test.SecondEmployer))));
        // Shows which form a report points to: the one that differs, Bílý, not the first form it
        // is compared with.
        std::vector<QString> where;
        EXPECT_EQ(WholeDocumentReports(*document, &where), test.Expected);
        if (!test.Expected.isEmpty()) {
            ASSERT_EQ(where.size(), 1u);
            EXPECT_EQ(where.front(), "Bílý");
        }
    }
    QString many;
    // Running up to and including the maximum gives one form too many, 1501 where 1500 are
    // allowed. Form 7 has another employer, yet one report is expected in all: past the limit the
    // forms are not compared.
    for (int i = 0; i <= TCsszMultiDocument::MaxFormCount; ++i)
        many += Form("NEM", QStringLiteral("P%1").arg(i), i == 7 ? QStringLiteral("Jiná") : QStringLiteral("ACME"));
    const QStringList reports = WholeDocumentReports(*Load(File(many)));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports.front().startsWith("Počet formulářů v dokumentu (1501)"));
}

TEST(TNempriDocument2025, SubtitleNamesTheBenefitOfASingleForm)
{
    struct TCase
    {
        QString Forms;
        const char* Expected;
    };
    // Written out by hand because the Form helper has no place for the corrective mark.
    const QString corrective = QStringLiteral(
        "<datovaVeta><dokument><druhDavky>DLO</druhDavky><opravnePodani>A</opravnePodani></dokument>"
        "<pojistenec><prijmeni>Novák</prijmeni></pojistenec></datovaVeta>");
    // A single form gives the surname, the benefit in lower case and, where marked, the corrective
    // note. With two forms the surnames alone are listed, even when both claim the same benefit.
    const QList<TCase> cases = {
        {corrective, "Novák - dlouhodobé ošetřovné - opravné"},
        {Form("PPM"), "Novák - peněžitá pomoc v mateřství"},
        {Form("NEM", "Adam") + Form("NEM", "Bílý"), "Adam, Bílý"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Expected);
        EXPECT_EQ(Load(File(test.Forms))->GetSubtitle(), QString::fromUtf8(test.Expected));
    }
}
