/*
 * Checks how the 2017 attachment kind recognises its files and how its document sorts, captions,
 * checks, saves and sends the forms in it. The tests mostly build XML text, often from small form
 * snippets, load it through the shared test helpers, act on the document and compare exact
 * captions, report texts or XML. Loading already sorts the forms, so whatever is expected of the
 * first form follows the sorted order and not the order in the file. The namespace lookup and the
 * kind registration are shared by the whole test program and set before the first test, so a test
 * that changes the lookup has to put it back.
 */
#include "channels/cssz/TCsszOutcomePage2009.h"
#include "channels/cssz/TCsszReceiptPage.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "filing/editor/TCsszMultiTools.h"
#include "filing/kinds/FormPages.h"
#include "filing/pages/TCsszMultiSummaryPage.h"
#include "foundation/xml/MsXml.h"
#include "tests/kinds/social/nempri/NempriTestPage.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Builds one form with an office code, an employer and an employee. The values go into the XML
// unescaped, so a caller must not pass markup characters. An empty surname still leaves an empty
// prijmeni element. The company number is fixed, so two forms made here can differ in employer
// name and variable symbol but not in that number.
QString Form(const QString& surname, const QString& name, const QString& employer = QStringLiteral("ACME s.r.o."),
             const QString& vs = QStringLiteral("1234567890"))
{
    // The placeholders are numbered by argument, not by place in the text: %3, the employer, comes
    // first. All four are filled in a single arg call, so a percent sign inside one value is not
    // taken for the placeholder of another.
    return QStringLiteral("<datovaVeta><dokument><kodOSSZ>220</kodOSSZ></dokument><zamestnani>"
                          "<nazevZamestnavatel>%3</nazevZamestnavatel><ICZamestnavatel>25596641</ICZamestnavatel>"
                          "<VSZamestnavatel>%4</VSZamestnavatel></zamestnani><pojistenec><prijmeni>%1</prijmeni>"
                          "<jmeno>%2</jmeno></pojistenec></datovaVeta>")
        .arg(surname, name, employer, vs);
}

// Keeps the order of the reports but only their text, so a comparison of the result says nothing
// about severity or location.
QStringList Texts(const TDocumentReportList& reports)
{
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i)
        texts << reports.Items(i).Text;
    return texts;
}

// Runs only the document-level check, with an empty location and a page list that starts empty.
// Both lists are local, so no report carries over from one call to the next.
QStringList WholeDocumentReports(TNempriDocument2017& document)
{
    TDocumentReportList reports;
    TFormPageList pages;
    document.VerifyDocument(EmptyLocation().get(), pages, reports);
    return Texts(reports);
}

// With a null parent the captions are those of the forms; with a form as parent they are those of
// its pages, and the mode decides which pages are listed.
QStringList Captions(TNempriDocument2017& document, TLocationListMode mode, YLocation* parent)
{
    QStringList captions;
    const PureRef<YLocationList> list = document.GetLocationList(mode, parent);
    for (int i = 0; i < list->GetCount(); ++i)
        captions << list->GetItem(i)->GetCaption();
    return captions;
}

} // namespace

TEST(TNempriKind2017, RecognisesRootNamespaceAndVersionTogether)
{
    struct TCase
    {
        const char* Xml;
        TKindRecognition Expected;
    };
    const QString ns = NempriTestNamespace;
    // The first row is the one accepted; each later row departs from it in one point: another
    // version, no version, another namespace, no namespace, another root name.
    const QList<TCase> cases = {
        {"<NEMPRI xmlns=\"%1\" version=\"2017.0\"/>", TKindRecognition::ThisKind},
        {"<NEMPRI xmlns=\"%1\" version=\"2016.0\"/>", TKindRecognition::NotThisForm},
        {"<NEMPRI xmlns=\"%1\"/>", TKindRecognition::NotThisForm},
        {"<NEMPRI xmlns=\"urn:other\" version=\"2017.0\"/>", TKindRecognition::NotThisForm},
        {"<NEMPRI version=\"2017.0\"/>", TKindRecognition::NotThisForm},
        {"<pvpoj xmlns=\"%1\" version=\"2017.0\"/>", TKindRecognition::NotThisForm},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Xml);
        TXmlDocument xml = TXmlDocument::Create();
        // The text is filled with replace because some rows have no %1, which replace leaves
        // untouched while arg would warn about it.
        ASSERT_TRUE(xml.LoadXml(QString::fromUtf8(test.Xml).replace(QStringLiteral("%1"), ns)));
        EXPECT_EQ(NempriTestKind()->RecogniseDocument(xml), test.Expected);
    }
}

TEST(TNempriKind2017, AFileOfThePeriodFailsVisiblyWhileTheNamespaceIsUnknown)
{
    // The carried table holds no value: the listed kind cannot tell, and says
    // so instead of leaving the file unrecognised.
    TXmlDocument xml = TXmlDocument::Create();
    ASSERT_TRUE(xml.LoadXml(QStringLiteral("<NEMPRI xmlns=\"urn:x\" version=\"2017.0\"/>")));
    // The current lookup is kept so that the last line can restore it; the other tests rely on the
    // fixture namespace it answers.
    const TNempriNamespaceLookup fixture = NempriNamespaceService.Find();
    NempriNamespaceService.Set({});
    EXPECT_THROW(NempriTestKind()->RecogniseDocument(xml), Exception);
    // Only the version differs from the file above, yet the answer is a plain refusal and no
    // exception. A wrong version must therefore settle the matter without the unknown namespace
    // being needed.
    ASSERT_TRUE(xml.LoadXml(QStringLiteral("<NEMPRI xmlns=\"urn:x\" version=\"2018.0\"/>")));
    EXPECT_EQ(NempriTestKind()->RecogniseDocument(xml), TKindRecognition::NotThisForm);
    NempriNamespaceService.Set(fixture);
}

TEST(TNempriKind2017, RowAndFactoriesAreThoseOfTheAttachment)
{
    const TKindRow& row = NempriKindRow(QStringLiteral("CSSZ_NEMPRI_2017"));
    EXPECT_EQ(row.Id, "CSSZ_NEMPRI_2017");
    EXPECT_EQ(row.Title, "Příloha k žádosti o dávku");
    EXPECT_EQ(NempriTestKind()->GetFullTitle(), "Příloha k žádosti o dávku (od 2.2017 do 5.2017)");
    EXPECT_EQ(row.ShortTitle, row.Title);
    EXPECT_EQ(static_cast<int>(row.Family), 507);
    EXPECT_FALSE(row.Offered);
    EXPECT_EQ(row.Manual, "CsszNempri2017.htm");
    EXPECT_EQ(row.AnswerPrefixes, "NEMPRI:");
    EXPECT_TRUE(row.AnswerReportsErrorCode);
    // The made object is a temporary that lives to the end of this statement, so the cast result
    // is only tested and not kept.
    EXPECT_TRUE(dynamic_cast<TCsszMultiTools*>(row.ToolsMaker().get()));
    EXPECT_TRUE(dynamic_cast<TCsszOutcomePage2009*>(NempriTestKind()->CreateOutcomePage().get()));
    const std::unique_ptr<TReceiptPage> receipt = NempriTestKind()->CreateReceiptPage();
    // This has to stop the test on failure, since the next line casts to the same type without
    // checking.
    ASSERT_TRUE(dynamic_cast<TCsszReceiptPage*>(receipt.get()));
    EXPECT_TRUE(static_cast<TCsszReceiptPage*>(receipt.get())->ShowGmt);
    const std::unique_ptr<TSummaryPage> summary = NempriTestKind()->CreateSummaryPage();
    // The pointer is borrowed from summary, which keeps the page alive for the checks below.
    auto* multi = dynamic_cast<TCsszMultiSummaryPage*>(summary.get());
    ASSERT_TRUE(multi);
    EXPECT_EQ(multi->NamePath, "zamestnani/nazevZamestnavatel");
    EXPECT_EQ(multi->CompanyIdPath, "zamestnani/ICZamestnavatel");
    EXPECT_EQ(multi->VariableSymbolPath, "zamestnani/VSZamestnavatel");
    // A column is given as a caption and a node path joined by a bar; the second column adds a
    // third part after its path.
    EXPECT_EQ(multi->Column1, "Rodné číslo|pojistenec/rodneCislo");
    EXPECT_EQ(multi->Column2, "Druh dávky|dokument/druhDavky|Nempri2017_DruhDavky");
}

TEST(TNempriDocument2017, NewDocumentIsTheRootWithOneEmptyFormAndTheSubjectComesFromTheFirstForm)
{
    const PureRef<TNempriDocument2017> fresh = NewNempriDocument();
    // A new document carries the version but no namespace; the namespace appears only in what is
    // sent.
    EXPECT_EQ(fresh->Xml().DocumentElement().Xml(), "<NEMPRI version=\"2017.0\"><datovaVeta/></NEMPRI>");
    EXPECT_FALSE(fresh->IsEdited());
    EXPECT_EQ(fresh->GetMessageClass(), "CSSZ_NEM_PRI");
    EXPECT_EQ(fresh->FormType(), "NEMPRI17");
    EXPECT_EQ(fresh->OrderAttribute(), "poradoveCislo");
    EXPECT_EQ(fresh->SenderMode(), smXmlAndHtml);

    // The form that comes first in the file has Firma A and the symbol 77, so either of these in a
    // result below would show that file order was used instead of the sorted order.
    const PureRef<TNempriDocument2017> document = LoadNempriDocument(NempriFile(
        Form(QStringLiteral("Novák"), QStringLiteral("Jan"), QStringLiteral("Firma A"), QStringLiteral(" 77 ")) +
        Form(QStringLiteral("Adam"), QStringLiteral("Petr"), QStringLiteral("Firma B"))));
    // Sorted on loading: Adam's form is the first.
    EXPECT_EQ(document->GetSubjectName(), "Firma B");
    EXPECT_EQ(document->GetSubjectId(), "1234567890");
    QString name;
    QString value;
    document->GetSubjectKey(name, value);
    EXPECT_EQ(name, "vars");
    EXPECT_EQ(value, "1234567890");
    // The form holds only the office code 220, so the name must be found from the code. A form
    // without a code gives an empty name.
    EXPECT_EQ(document->GetOfficeName(), "OSSZ Benešov");
    EXPECT_EQ(LoadNempriDocument(NempriFile(QStringLiteral("<datovaVeta/>")))->GetOfficeName(), "");
}

TEST(TNempriDocument2017, FormsAreCaptionedByTheEmployeeAndListTheirPagesByPurpose)
{
    const PureRef<TNempriDocument2017> document =
        LoadNempriDocument(NempriFile(Form(QStringLiteral("Novák"), QStringLiteral("Jan")) +
                                      QStringLiteral("<datovaVeta/>") + Form(QString(), QStringLiteral("Eva"))));
    // A missing surname leaves no leading blank, as "Eva" shows, and a form with no employee at
    // all gets the placeholder caption.
    EXPECT_EQ(Captions(*document, lmContents, nullptr), (QStringList{"Eva", "Novák Jan", "Prázdný formulář"}));
    // The vector holds references to the forms, so the raw pointers taken from it stay valid for
    // the calls below.
    const std::vector<PureRef<YLocation>> forms = NempriForms(*document);
    EXPECT_EQ(forms.front()->GetFlags(), LocationHasChildren);
    // The attachments page belongs to the contents list only; printing leaves it out.
    EXPECT_EQ(Captions(*document, lmContents, forms.front().get()), (QStringList{"Strana 1", "Strana 2", "Přílohy"}));
    EXPECT_EQ(Captions(*document, lmPrinting, forms.front().get()), (QStringList{"Strana 1", "Strana 2"}));
    // Each form gives the first word of its caption: "Novák Jan" becomes "Novák" and "Prázdný
    // formulář" becomes "Prázdný".
    EXPECT_EQ(document->GetSubtitle(), "Eva, Novák, Prázdný");
}

TEST(TNempriDocument2017, ANewFormTakesTheEmployerAndOfficeOfTheCurrentFormOnly)
{
    // The source form mixes items to be carried over (office, employer, podanoV) with items that
    // belong to one employee or claim (druhDavky, prijmeni, pracoval), which must not reach the
    // new form.
    const PureRef<TNempriDocument2017> document = LoadNempriDocument(NempriFile(
        QStringLiteral("<datovaVeta><dokument><kodOSSZ>220</kodOSSZ><nazevOSSZ>Benešov</nazevOSSZ>"
                       "<druhDavky>NEM</druhDavky></dokument><zamestnani><nazevZamestnavatel>ACME</nazevZamestnavatel>"
                       "<ICZamestnavatel>25596641</ICZamestnavatel><VSZamestnavatel>77</VSZamestnavatel>"
                       "</zamestnani><pojistenec><prijmeni>Novák</prijmeni></pojistenec><prilohaStrana2>"
                       "<podanoV>Benešov</podanoV><pracoval>A</pracoval></prilohaStrana2></datovaVeta>")));
    const PureRef<YLocation> fromForm = document->NewForm(NempriForms(*document).front().get());
    // The comparison is of exact XML, so it also fixes the order of the copied elements: the
    // employer's three come out in the reverse of their order in the source.
    EXPECT_EQ(fromForm->GetNode().Xml(),
              "<datovaVeta><dokument><kodOSSZ>220</kodOSSZ><nazevOSSZ>Benešov</nazevOSSZ></dokument><zamestnani>"
              "<VSZamestnavatel>77</VSZamestnavatel><ICZamestnavatel>25596641</ICZamestnavatel>"
              "<nazevZamestnavatel>ACME</nazevZamestnavatel></zamestnani><prilohaStrana2><podanoV>Benešov</podanoV>"
              "</prilohaStrana2></datovaVeta>");
    EXPECT_EQ(fromForm->GetCaption(), "Prázdný formulář");
    EXPECT_TRUE(document->IsEdited());
    // An empty location means no current form. Nothing is copied then, although the document
    // already has filled forms.
    const PureRef<YLocation> fromRoot = document->NewForm(EmptyLocation().get());
    EXPECT_EQ(fromRoot->GetNode().Xml(), "<datovaVeta/>");
    // One form was loaded and two were added, and the list is fetched anew to count them.
    EXPECT_EQ(NempriForms(*document).size(), 3u);
}

TEST(TNempriDocument2017, TheAuthoritysLimitOfFormsIsAWarningPastFifteenHundred)
{
    QString forms;
    // The forms differ only in first name, from 0 to 1499. The employer is the same on all of
    // them, so the check for alike items adds no report and the limit is tested alone.
    for (int i = 0; i < 1500; ++i)
        forms += Form(QStringLiteral("Novák"), QString::number(i));
    const PureRef<TNempriDocument2017> full = LoadNempriDocument(NempriFile(forms));
    EXPECT_EQ(WholeDocumentReports(*full), QStringList());
    const PureRef<TNempriDocument2017> over =
        LoadNempriDocument(NempriFile(forms + Form(QStringLiteral("Novák"), QStringLiteral("X"))));
    // The limit is inclusive: 1500 forms pass in silence and form 1501 brings the report, which
    // quotes both numbers.
    EXPECT_EQ(WholeDocumentReports(*over),
              QStringList{"Počet formulářů v dokumentu (1501) je větší než maximalní počet (1500) povolený úřadem."});
    const PureRef<TNempriDocument2017> none = LoadNempriDocument(NempriFile(QString()));
    EXPECT_EQ(WholeDocumentReports(*none), QStringList{"Dokument neobsahuje žádný formulář."});
}

TEST(TNempriDocument2017, EmployerItemsMustBeAlikeOnEveryFormBlanksAndCaseAside)
{
    // The second name has a leading blank, a doubled blank and other letter case, and still counts
    // as equal to "ACME s.r.o.".
    const PureRef<TNempriDocument2017> alike = LoadNempriDocument(
        NempriFile(Form(QStringLiteral("Adam"), QStringLiteral("A"), QStringLiteral("ACME s.r.o.")) +
                   Form(QStringLiteral("Beran"), QStringLiteral("B"), QStringLiteral(" acme  S.R.O."))));
    EXPECT_EQ(WholeDocumentReports(*alike), QStringList());

    // Name and symbol differ while the company number is the same, so two reports are expected.
    // Each quotes the value of the first form, Adam's.
    const PureRef<TNempriDocument2017> differ = LoadNempriDocument(NempriFile(
        Form(QStringLiteral("Adam"), QStringLiteral("A")) +
        Form(QStringLiteral("Beran"), QStringLiteral("B"), QStringLiteral("Jiná firma"), QStringLiteral("99"))));
    // The test environment registers the kinds as well, so this call must tolerate being repeated.
    RegisterNempriKinds();
    const QStringList reports = WholeDocumentReports(*differ);
    EXPECT_EQ(reports,
              (QStringList{"Položka Zaměstnavatel je vyplněna jinak než na prvním formuláři \"ACME s.r.o.\" (všechny "
                           "formuláře v podání musí mít tuto položku stejnou).",
                           "Položka Variabilní symbol je vyplněna jinak než na prvním formuláři \"1234567890\" "
                           "(všechny formuláře v podání musí mít tuto položku stejnou)."}));
}

TEST(TNempriDocument2017, TheAlikeCheckWaitsUntilNothingElseIsReported)
{
    RegisterNempriKinds();
    const PureRef<TNempriDocument2017> document = LoadNempriDocument(
        NempriFile(Form(QStringLiteral("Adam"), QStringLiteral("A")) +
                   Form(QStringLiteral("Beran"), QStringLiteral("B"), QStringLiteral("Jiná firma"))));
    TDocumentReportList reports;
    // Unlike WholeDocumentReports, this also checks the pages of the forms. There must be at least
    // one report, or the loop below would pass without having tested anything.
    document->Verify(nullptr, reports, nullptr);
    // The forms' pages report their empty fields; the employers' difference
    // is not reported on top of them.
    ASSERT_GT(reports.GetCount(), 0);
    for (const QString& text : Texts(reports))
        EXPECT_FALSE(text.contains(QStringLiteral("jinak než na prvním formuláři"))) << text.toStdString();
}

TEST(TNempriDocument2017, AFileInAnyNamespaceOpensAndLosesItsPartialAcceptance)
{
    // One root has no namespace and the other a foreign one; both must open as the 2017 document.
    for (const char* root : {"<NEMPRI version=\"2017.0\" partialAccept=\"A\">",
                             "<NEMPRI xmlns=\"urn:other\" version=\"2017.0\" partialAccept=\"A\">"}) {
        SCOPED_TRACE(root);
        const PureRef<TNempriDocument2017> document =
            LoadNempriDocument(QLatin1String(root) + QStringLiteral("<datovaVeta/></NEMPRI>"));
        // The node is asked for rather than the value, because an attribute left behind empty
        // would otherwise look the same as a removed one.
        EXPECT_FALSE(document->Xml().DocumentElement().GetAttributeNode(QStringLiteral("partialAccept")));
        // The editor's paths select the forms whatever the file's namespace.
        EXPECT_EQ(NempriForms(*document).size(), 1u);
        // The sentence gets the period's namespace whatever namespace the file was loaded with.
        EXPECT_EQ(document->GetSentence().DocumentElement().NamespaceUri(), NempriTestNamespace);
    }
}

TEST(TNempriDocument2017, AFormWhoseSurnameSortsFirstMovesToTheFrontAndIsNumberedOne)
{
    const PureRef<TNempriDocument2017> document = LoadNempriDocument(NempriFile(
        Form(QStringLiteral("Čermák"), QStringLiteral("C")) + Form(QStringLiteral("Dvořák"), QStringLiteral("D"))));
    const PureRef<YLocation> added = document->NewForm(EmptyLocation().get());
    // The new form is bare, so Create makes the missing elements on the path. The surname is
    // written straight into the XML after loading has sorted the forms, so the order must be
    // settled again before the nodes are read below.
    XmlSelectNode(added->GetNode(), QStringLiteral("pojistenec/prijmeni"), TXmlSelectMode::Create)
        .SetText(QStringLiteral("Cibulka"));
    document->FinishEditing();
    document->PrepareForSave();
    // Selected only after the save is prepared, so the list shows the final order. Cibulka was
    // added third and must now be first; sorting by plain character codes would put Dvořák before
    // Čermák.
    const QList<TXmlNode> forms = document->Xml().DocumentElement().SelectNodes(QStringLiteral("datovaVeta"));
    ASSERT_EQ(forms.size(), 3);
    // Czech order: C before Č before D.
    EXPECT_EQ(XmlGetText(forms[0], QStringLiteral("pojistenec/prijmeni")), "Cibulka");
    EXPECT_EQ(forms[0].GetAttribute(QStringLiteral("poradoveCislo")), "1");
    EXPECT_EQ(XmlGetText(forms[1], QStringLiteral("pojistenec/prijmeni")), "Čermák");
    EXPECT_EQ(forms[2].GetAttribute(QStringLiteral("poradoveCislo")), "3");
}

TEST(TNempriDocument2017, SavingPutsEveryLevelOfAFormInTheAuthoritysOrder)
{
    // Elements are out of place at several depths: the parts of the form, the items within a part
    // and the fields of a table row. The element neznamy stands for one the order does not list.
    const PureRef<TNempriDocument2017> document = LoadNempriDocument(NempriFile(QStringLiteral(
        "<datovaVeta><prilohaStrana2><podanoV>X</podanoV><pracoval>A</pracoval></prilohaStrana2>"
        "<rozhodneObdobi><polozky><polozka><vylouceneDny>0</vylouceneDny><kalendarniMesic>1</kalendarniMesic>"
        "</polozka></polozky><rozhodneObdobiOd>2016-01-01</rozhodneObdobiOd></rozhodneObdobi>"
        "<neznamy/><dokument><kodOSSZ>220</kodOSSZ><druhDavky>NEM</druhDavky></dokument></datovaVeta>")));
    document->PrepareForSave();
    const TXmlNode form = document->Xml().DocumentElement().SelectSingleNode(QStringLiteral("datovaVeta"));
    // The form's number is cut from the text so that only the elements are compared. The unlisted
    // element is kept and goes to the end.
    EXPECT_EQ(form.Xml().remove(QRegularExpression(QStringLiteral(" poradoveCislo=\"1\""))),
              "<datovaVeta><dokument><druhDavky>NEM</druhDavky><kodOSSZ>220</kodOSSZ></dokument><rozhodneObdobi>"
              "<rozhodneObdobiOd>2016-01-01</rozhodneObdobiOd><polozky><polozka><kalendarniMesic>1</kalendarniMesic>"
              "<vylouceneDny>0</vylouceneDny></polozka></polozky></rozhodneObdobi><prilohaStrana2><pracoval>A"
              "</pracoval><podanoV>X</podanoV></prilohaStrana2><neznamy/></datovaVeta>");
}

TEST(TNempriDocument2017, WhatIsSentIsInThePeriodsNamespaceWithoutTheProgramsMarks)
{
    const PureRef<TNempriDocument2017> document = LoadNempriDocument(
        QStringLiteral("<NEMPRI version=\"2017.0\"><datovaVeta meta_x=\"1\"><dokument><kodOSSZ>220</kodOSSZ></dokument>"
                       "</datovaVeta></NEMPRI>"));
    const TXmlDocument sentence = document->GetSentence();
    const TXmlNode root = sentence.DocumentElement();
    EXPECT_EQ(root.NamespaceUri(), NempriTestNamespace);
    // A child is checked as well as the root, since a namespace set on the root alone would leave
    // the forms outside it.
    EXPECT_EQ(root.SelectNodes(QStringLiteral("*")).first().NamespaceUri(), NempriTestNamespace);
    // Searching the whole text catches a mark at any depth, not just the one on the form.
    EXPECT_FALSE(sentence.Xml().contains(QStringLiteral("meta_"))) << sentence.Xml().toStdString();
}
