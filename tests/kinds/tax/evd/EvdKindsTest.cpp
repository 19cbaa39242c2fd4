/*
 * Checks how an extract finds its kind and what that kind then sets up. The first test puts
 * documents straight to the kind instances, the second asks the master kind list for candidates,
 * and the third follows the rows through to titles, page classes and toolbar actions. Xml and
 * Extract feed the first two; the third needs no XML, since it starts from the identifiers and
 * makes new documents through the suite's own kinds.
 */
#include "filing/kinds/TKindList.h"
#include "kinds/tax/evd/EvdKinds.h"
#include "kinds/tax/evd/TEvdHeaderBlank.h"
#include "kinds/tax/evd/TEvdTableBlank.h"
#include "kinds/tax/evd/TEvdTools2011x2012.h"
#include "tests/kinds/tax/evd/EvdTestKinds.h"

#include <gtest/gtest.h>

namespace {

// Throws on text that does not parse, so a mistyped case cannot pass for a document that a kind
// declines.
TXmlDocument Xml(const QString& text)
{
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("The test's XML does not load: ") + text);
    return xml;
}

// The year goes into the attribute as given, blanks included, which is what lets a case test
// trimming. It is not escaped, so it must hold no quotes or markup.
QString Extract(const char* year)
{
    return QStringLiteral("<Pisemnost><DPHEVD><VetaD rok=\"%1\"/></DPHEVD></Pisemnost>").arg(QString::fromUtf8(year));
}

} // namespace

// Three answers are told apart. A form element other than DPHEVD gives NotThisForm. A DPHEVD whose
// year is outside the kind's range gives ThisFormOtherPeriod, and so does a year that is empty,
// unreadable or absent with its VetaD. The ranges are 2011, 2012 to 2014, and 2015 onwards with no
// upper end, as 2030 shows.
TEST(EvdKinds, RecognitionReadsTheTrimmedYearOfDphevd)
{
    constexpr auto This = TKindRecognition::ThisKind;
    constexpr auto Not = TKindRecognition::NotThisForm;
    constexpr auto Other = TKindRecognition::ThisFormOtherPeriod;
    struct TCase
    {
        QString document;
        TKindRecognition evd2011;
        TKindRecognition evd2012B;
        TKindRecognition evd2015;
    };
    const TCase cases[] = {
        {Extract(" 2011 "), This, Other, Other},
        {Extract("2012"), Other, This, Other},
        {Extract("2013"), Other, This, Other},
        {Extract("2014"), Other, This, Other},
        {Extract("2015"), Other, Other, This},
        {Extract("2016"), Other, Other, This},
        {Extract("2030"), Other, Other, This},
        {Extract("2010"), Other, Other, Other},
        {Extract("20x1"), Other, Other, Other},
        {Extract(""), Other, Other, Other},
        {QStringLiteral("<Pisemnost><DPHEVD/></Pisemnost>"), Other, Other, Other},
        {QStringLiteral("<Pisemnost><DPHSHV><VetaD rok=\"2011\"/></DPHSHV></Pisemnost>"), Not, Not, Not},
        {QStringLiteral("<Pisemnost><DPHDP3><VetaD rok=\"2015\"/></DPHDP3></Pisemnost>"), Not, Not, Not},
    };
    for (const TCase& c : cases) {
        const TXmlDocument document = Xml(c.document);
        EXPECT_EQ(EvdKind2011Instance()->RecogniseDocument(document), c.evd2011) << c.document.toStdString();
        EXPECT_EQ(EvdKind2012BInstance()->RecogniseDocument(document), c.evd2012B) << c.document.toStdString();
        EXPECT_EQ(EvdKind2015Instance()->RecogniseDocument(document), c.evd2015) << c.document.toStdString();
        // The 2012 kind declines even the plain extract for 2012, because no document here carries
        // meta_KindId.
        EXPECT_EQ(EvdKind2012Instance()->RecogniseDocument(document), Not) << c.document.toStdString();
    }
}

// Year 2012 fits two kinds, and meta_KindId decides between them. Exactly one candidate must come
// back either way, so the named extract is not claimed by Evd2012B as well.
TEST(EvdKinds, The2012KindOpensOnlyTheExtractsThatNameIt)
{
    const TXmlDocument named = Xml(QStringLiteral(
        "<Pisemnost meta_KindId=\"MFDS_EVD_2012\"><DPHEVD><VetaD rok=\"2012\"/></DPHEVD></Pisemnost>"));
    const std::vector<PureRef<YKind>> candidates = MasterKindList()->DetectKinds(named);
    // Stops the test here, since front() on an empty vector is undefined.
    ASSERT_EQ(candidates.size(), 1U);
    EXPECT_EQ(candidates.front()->GetIdentifier(), Evd2012);
    const std::vector<PureRef<YKind>> unnamed = MasterKindList()->DetectKinds(Xml(Extract("2012")));
    ASSERT_EQ(unnamed.size(), 1U);
    EXPECT_EQ(unnamed.front()->GetIdentifier(), Evd2012B);
}

TEST(EvdKinds, TheRowsNameTheirPeriodsPagesAndActionSets)
{
    struct TCase
    {
        const QString& id;
        const char* longTitle;
        const TPureObjectClass* header;
        const TPureObjectClass* table;
        // Evd2012 is the one row not offered. It shares both page classes with Evd2012B and
        // differs from it in title and in this flag.
        bool offered;
    };
    const TCase cases[] = {
        {Evd2011, "Výpis z evidence pro daňové účely podle §92a zákona o DPH (za 2011)",
         PureClassOf<TEvdHeaderBlank2011x2012>(), PureClassOf<TEvdTableBlank2011>(), true},
        {Evd2012, "Výpis z evidence pro daňové účely podle §92a zákona o DPH (za 2012)",
         PureClassOf<TEvdHeaderBlank2011x2012>(), PureClassOf<TEvdTableBlank2012>(), false},
        {Evd2012B, "Výpis z evidence pro daňové účely podle §92a zákona o DPH (od 2013 do 2014)",
         PureClassOf<TEvdHeaderBlank2011x2012>(), PureClassOf<TEvdTableBlank2012>(), true},
        {Evd2015, "Výpis z evidence pro účely daně z přidané hodnoty podle §92a zákona o DPH (od 2015)",
         PureClassOf<TEvdHeaderBlank2015>(), PureClassOf<TEvdTableBlank2015>(), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        const PureRef<TKind> kind = MasterKindList()->KindById(c.id);
        EXPECT_EQ(kind->GetFullTitle(), QString::fromUtf8(c.longTitle));
        EXPECT_EQ(kind->ShortTitle(), "Výpis z evidence");
        EXPECT_EQ(kind->Family(), TKindFamily::Evd);
        EXPECT_EQ(kind->Row().Offered, c.offered);
        // The kind above comes from the master list, while this document comes from the suite's
        // own kind, so both ways of reaching a row are checked.
        const PureRef<TEvdDocument2011x2012> document = NewEvdDocument(c.id);
        EXPECT_EQ(document->Version().HeaderPage, c.header);
        EXPECT_EQ(document->Version().TablePage, c.table);
        // The page a location opens must be the page the version names, for the header and for the
        // table alike.
        EXPECT_EQ(document->GetRootLocation()->GetPageClass(), c.header);
        EXPECT_EQ(document->GetTablePageLocation(0)->GetPageClass(), c.table);
        // The toolbar's "Přidat řádek" belongs to 2011 to 2014 only.
        const PureRef<YKindTools> tools = EvdTestKind(c.id)->CreateTools();
        // Receives the converted pointer, but the test needs just the returned answer: true for
        // the three older kinds, false for Evd2015. The conversion to TEvdTools2015 must succeed
        // for all four.
        TEvdTools2011x2012* withActions = nullptr;
        EXPECT_TRUE(tools->AsObject<TEvdTools2015>());
        EXPECT_EQ(tools->TryAsObject(withActions), c.id != Evd2015);
    }
}
