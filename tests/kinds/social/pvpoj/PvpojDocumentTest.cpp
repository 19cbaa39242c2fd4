/*
 * Checks how the 2016 and 2015 report kinds recognise a file, describe themselves and present a
 * loaded or new report. Row 0 stands for 2016 and row 1 for 2015 in the helpers that take a
 * number. Reports come either from the template through NewPvpojReport or from XML text through
 * LoadPvpojReport, and the tests then ask the document for its titles, office, sections and the
 * sentence to send. Several tests run both rows, because the two years share the document class
 * but differ in texts and caption.
 */
#include "channels/cssz/TCsszOutcomePage2009.h"
#include "channels/cssz/TCsszReceiptPage.h"
#include "filing/authority/FormNamespaces.h"
#include "filing/document/TLocationList.h"
#include "filing/offices/TOfficeFactory.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/pvpoj/PvpojPeriods.h"
#include "tests/kinds/social/pvpoj/PvpojTestPage.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// The name by which FormNamespace finds the namespace, not the namespace itself.
const QString Ns2016 = QStringLiteral("PVPOJ 2016 (also kinds 2019/2019B)");

// A 2016 report whose "prehled" holds the attributes and elements given.
QString Report2016(const QString& attributes, const QString& elements)
{
    // The three arguments are put in by one call, so a percent sign with a digit inside the
    // elements is not taken for a place to fill. Empty attributes leave just a blank before the
    // bracket.
    return QStringLiteral("<pvpoj xmlns=\"%1\"><prehled verze=\"2016.0\" %2>%3</prehled></pvpoj>")
        .arg(FormNamespace(Ns2016), attributes, elements);
}

} // namespace

// The version is compared as text: "2016" and " 2016.0" are refused although they look like the
// same number. The root's namespace is a made-up one, so the answers here rest on the version
// alone. A file of the neighbouring year is answered with NotThisForm.
TEST(TPvpojKind, RecognisesItsPeriodByTheExactVersion)
{
    struct TCase
    {
        const char* Prehled;
        TKindRecognition Kind2016;
        TKindRecognition Kind2015;
    };
    const QList<TCase> cases = {
        {"<prehled verze=\"2016.0\"/>", TKindRecognition::ThisKind, TKindRecognition::NotThisForm},
        {"<prehled verze=\" 2016.0\"/>", TKindRecognition::NotThisForm, TKindRecognition::NotThisForm},
        {"<prehled verze=\"2016\"/>", TKindRecognition::NotThisForm, TKindRecognition::NotThisForm},
        {"<prehled verze=\"2015.0\"/>", TKindRecognition::NotThisForm, TKindRecognition::ThisKind},
        {"<prehled/>", TKindRecognition::NotThisForm, TKindRecognition::NotThisForm},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Prehled);
        TXmlDocument xml = TXmlDocument::Create();
        ASSERT_TRUE(xml.LoadXml(QStringLiteral("<pvpoj xmlns=\"urn:x\">%1</pvpoj>").arg(QLatin1String(test.Prehled))));
        EXPECT_EQ(PvpojTestKind(0)->RecogniseDocument(xml), test.Kind2016);
        EXPECT_EQ(PvpojTestKind(1)->RecogniseDocument(xml), test.Kind2015);
    }
}

// The answer prefixes form one string separated by "|". The last of them is the form's namespace
// with a colon after it, so a change of namespace has to reach the row as well.
TEST(TPvpojKind, RowsCarryTheTitlesAndTheAnswerPrefixesWithTheCarriedNamespace)
{
    const TKindRow& row2016 = PvpojKindRow(QStringLiteral("CSSZ_PVPOJ_2016"));
    const TKindRow& row2015 = PvpojKindRow(QStringLiteral("CSSZ_PVPOJ_2015"));
    EXPECT_EQ(row2016.Id, "CSSZ_PVPOJ_2016");
    EXPECT_EQ(row2016.Period, " (od 2016 do 6.2019)");
    EXPECT_EQ(row2015.Period, " (za 2015)");
    EXPECT_EQ(row2016.ShortTitle, "Přehled pojistného");
    EXPECT_EQ(row2016.AnswerPrefixes, "PVPOJ:|PVPOJ16:|http://schemas.cssz.cz/POJ/PVPOJ2016:");
    EXPECT_EQ(row2015.AnswerPrefixes, "PVPOJ:|PVPOJ15:|http://schemas.cssz.cz/POJ/PVPOJ2015:");
    EXPECT_EQ(row2016.Manual, "CsszPvpoj2016.htm");
    EXPECT_EQ(row2015.Manual, "CsszPvpoj2015.htm");
    EXPECT_THROW(PvpojTestKind(0)->CreateSummaryPage(), EMethodNotImplemented);
    for (int row : {0, 1}) {
        const std::unique_ptr<TReceiptPage> receipt = PvpojTestKind(row)->CreateReceiptPage();
        // The assertion leaves the test on a page of another class, so the static_cast in the next
        // line is not reached with a wrong type.
        ASSERT_TRUE(dynamic_cast<TCsszReceiptPage*>(receipt.get()));
        EXPECT_TRUE(static_cast<TCsszReceiptPage*>(receipt.get())->ShowGmt);
        EXPECT_TRUE(dynamic_cast<TCsszOutcomePage2009*>(PvpojTestKind(row)->CreateOutcomePage().get()));
        EXPECT_EQ(PvpojTestKind(row)->CreateManualPage()->ManualFile, PvpojTestKind(row)->Row().Manual);
    }
}

TEST(TPvpojDocument2016, ANewReportIsItsTemplateDatedTodayAndNotEdited)
{
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        const PureRef<TPvpojDocument2016> report = NewPvpojReport(row);
        EXPECT_FALSE(report->IsEdited());
        // The expected text is built apart from the report: the template of the report's own
        // period with the date put in by the test. A new default value set by the document and
        // missing in the template would show up here.
        TXmlDocument expected = PvpojTemplate(report->Period());
        XmlSelectNode(expected.AsNode(), QStringLiteral("pvpoj/prehled/datumVyplneni"), TXmlSelectMode::Find)
            .SetText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        // The root elements are compared, so the declaration and comments outside the root play no
        // part.
        EXPECT_EQ(report->Xml().DocumentElement().Xml(), expected.DocumentElement().Xml());
        // A null QString equals an empty one, so this holds for a missing attribute and for an
        // empty one.
        EXPECT_EQ(report->Xml().DocumentElement().GetAttribute(QStringLiteral("meta_Edited")), QString());
    }
    EXPECT_EQ(NewPvpojReport(0)->FormType(), "PVPOJ16");
    EXPECT_EQ(NewPvpojReport(0)->SenderMode(), smXmlAndHtml);
    EXPECT_EQ(NewPvpojReport(1)->FormType(), "PVPOJ15");
    EXPECT_EQ(NewPvpojReport(1)->SenderMode(), smNone);
    EXPECT_EQ(NewPvpojReport(1)->GetMessageClass(), "CSSZ_PVPOJ");
}

// The subtitle joins the period and a word for the type: Z gives "oprava", S gives "storno", N and
// an empty type give none. The month loses its leading zero, so 07 and 2018 read "7/2018". Without
// a numeric month the whole period is left out, even where the year is there.
TEST(TPvpojDocument2016, SubtitleAndCaptionTellPeriodAndType)
{
    struct TCase
    {
        const char* Type;
        const char* Period;
        const char* Subtitle;
    };
    const QList<TCase> cases = {
        {"Z", "<obdobi><mesic>07</mesic><rok>2018</rok></obdobi>", "7/2018 - oprava"},
        {"S", "<obdobi><rok>2018</rok></obdobi>", "storno"},
        {"N", "<obdobi><mesic>3</mesic><rok>2017</rok></obdobi>", "3/2017"},
        {"", "<obdobi><mesic>x</mesic><rok>2017</rok></obdobi>", ""},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Subtitle);
        const auto report = LoadPvpojReport(
            0, Report2016(QStringLiteral("typPrehledu=\"%1\"").arg(QLatin1String(test.Type)), QLatin1String(test.Period)));
        EXPECT_EQ(report->GetSubtitle(), QString::fromUtf8(test.Subtitle));
    }
    // The blanks around the symbol are there on purpose: the subject key below has to come back
    // without them.
    const QString cancelled = QStringLiteral("<obdobi><mesic>3</mesic><rok>2017</rok></obdobi>"
                                             "<zamestnavatel><vs> 1234567890 </vs><nazev>ACME s.r.o.</nazev></zamestnavatel>");
    const auto report2016 = LoadPvpojReport(0, Report2016(QStringLiteral("typPrehledu=\"S\""), cancelled));
    // The caption shows the name in its comparison form, without the legal form.
    EXPECT_EQ(report2016->GetCaption(), "ACME - Přehled pojistného 3/2017 - storno");
    QString name;
    QString value;
    report2016->GetSubjectKey(name, value);
    EXPECT_EQ(name, "vars");
    EXPECT_EQ(value, "1234567890");
    // The 2015 kind builds the same subtitle but keeps it out of its caption, so the two captions
    // differ for the same content. The file has no namespace and is loaded all the same.
    const auto report2015 = LoadPvpojReport(
        1, QStringLiteral("<pvpoj><prehled verze=\"2015.0\" typPrehledu=\"S\">%1</prehled></pvpoj>").arg(cancelled));
    EXPECT_EQ(report2015->GetSubtitle(), "3/2017 - storno");
    EXPECT_EQ(report2015->GetCaption(), "ACME - Přehled pojistného");
}

// The name comes from the code alone, as the file holds no name. A code that is not in the list
// and an empty code both give an empty name instead of an error.
TEST(TPvpojDocument2016, TheOfficeIsNamedFromTheDistrictList)
{
    struct TCase
    {
        const char* Code;
        const char* Name;
    };
    for (const TCase& test : {TCase{"220", "OSSZ Benešov"}, TCase{"999", ""}, TCase{"", ""}}) {
        SCOPED_TRACE(test.Code);
        const auto report = LoadPvpojReport(
            0, Report2016(QString(), QStringLiteral("<okres><kodOSSZ>%1</kodOSSZ></okres>").arg(QLatin1String(test.Code))));
        EXPECT_EQ(report->GetOfficeName(), QString::fromUtf8(test.Name));
    }
}

// The list has two levels: a null parent asks for the pages, and a page passed back as the parent
// asks for its sections.
TEST(TPvpojDocument2016, TheRootListsThePageAndThePageItsSections)
{
    struct TCase
    {
        int Row;
        QStringList Sections;
    };
    const QList<TCase> cases = {
        {0,
         {"Záhlaví", "A. Základní identifikace", "B. Pojistné odváděné za zaměstnance a za zaměstnavatele",
          "C. Bankovní spojení", "D. Kontaktní pracovník", "E. Datum vyplnění"}},
        {1,
         {"Záhlaví", "A. Identifikace zaměstnavatele", "B. Pojistné odváděné za zaměstnance a zaměstnavatele",
          "C. Bankovní spojení", "D. Kontaktní pracovník", "E. Datum vyplnění", "Poznámka"}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Row);
        const auto report = NewPvpojReport(test.Row);
        const PureRef<YLocationList> pages = report->GetLocationList(lmContents, nullptr);
        // Stops the test before GetItem(0) if the page is missing.
        ASSERT_EQ(pages->GetCount(), 1);
        EXPECT_EQ(pages->GetItem(0)->GetCaption(), "Přehled o výši pojistného");
        EXPECT_EQ(pages->GetItem(0)->GetFlags(), LocationHasChildren | LocationExpanded);
        const PureRef<YLocation> page = pages->GetItem(0);
        const PureRef<YLocationList> sections = report->GetLocationList(lmContents, page.get());
        QStringList captions;
        for (int i = 0; i < sections->GetCount(); ++i)
            captions << sections->GetItem(i)->GetCaption();
        EXPECT_EQ(captions, test.Sections);
        // The header is item 0, so section A is item 1 in both years. Its path is the same
        // although the captions differ.
        EXPECT_EQ(sections->GetItem(1)->GetPagePath().GetText(), "Page/secA");
    }
}

// Reading the symbol shows that the namespace of the file does not hinder the plain element paths.
// The sentence must then have the namespace on its elements again, including SENDER, which the
// loaded text does not contain.
TEST(TPvpojDocument2016, FilesInTheNamespaceAreEditedWithoutItAndSentInIt)
{
    const auto report = LoadPvpojReport(0, Report2016(QString(), QStringLiteral("<zamestnavatel><vs>1</vs></zamestnavatel>")));
    EXPECT_EQ(report->GetSubjectId(), "1");
    const TXmlDocument sentence = report->GetSentence();
    const TXmlNode sent = sentence.DocumentElement();
    ASSERT_TRUE(sent) << sentence.Xml().toStdString();
    // The wildcard finds elements of whatever namespace, so one left without it is still counted
    // and then fails the check below. The result is in document order, which makes index 1 the
    // first child of the root.
    const QList<TXmlNode> elements = sentence.AsNode().SelectNodes(QStringLiteral("//*"));
    ASSERT_EQ(elements.size(), 5) << "pvpoj, SENDER, prehled, zamestnavatel, vs";
    for (const TXmlNode& element : elements)
        EXPECT_EQ(element.NamespaceUri(), FormNamespace(Ns2016)) << element.NodeName().toStdString();
    EXPECT_EQ(elements.at(1).LocalName(), "SENDER");
}
