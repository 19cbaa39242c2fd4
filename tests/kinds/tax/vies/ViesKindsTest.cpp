/*
 * Checks how the three older VIES kinds are told apart and what each brings along. Recognition is
 * tried on each kind directly with one document after another, then through the master kind list,
 * which has to settle on a single candidate. The last test reads each kind's row and creates its
 * document and action set, so that a wrong title, header page or tools class in the kind table
 * shows up here.
 */
#include "filing/kinds/TKindList.h"
#include "kinds/tax/vies/TViesHeaderBlank2005.h"
#include "kinds/tax/vies/TViesHeaderBlank2010.h"
#include "kinds/tax/vies/TViesTools.h"
#include "kinds/tax/vies/ViesKinds.h"
#include "tests/kinds/tax/vies/ViesTestKinds.h"

#include <gtest/gtest.h>

namespace {

TXmlDocument Xml(const QString& text)
{
    // LoadXml reports bad text by returning false. Throwing stops the test at the broken literal,
    // instead of letting an empty document go on to be judged by the kinds.
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(text))
        throw EXmlParseError(QStringLiteral("The test's XML does not load: ") + text);
    return xml;
}

QString Statement(const char* year)
{
    // The year goes in exactly as given, blanks and signs included, because the cases below depend
    // on them.
    return QStringLiteral("<Pisemnost><DPHSHV><VetaD rok=\"%1\"/></DPHSHV></Pisemnost>").arg(QString::fromUtf8(year));
}

} // namespace

TEST(ViesKinds, RecognitionReadsTheUntrimmedYearOfDphshv)
{
    constexpr auto This = TKindRecognition::ThisKind;
    constexpr auto Not = TKindRecognition::NotThisForm;
    constexpr auto Other = TKindRecognition::ThisFormOtherPeriod;
    struct TCase
    {
        QString document;
        TKindRecognition vies2005;
        TKindRecognition vies2010;
        TKindRecognition vies2010B;
    };
    // Years 2004 to 2009 belong to the 2005 kind and 2010 to 2014 to 2010B; 2015 is another period
    // for both. " 2010" and "+2014" read as numbers, but "2010 " does not, and such a year, an
    // empty one or a missing VetaD counts as another period rather than another form. The 2010
    // kind refuses every row here, even those in its own years, as none names it. A different form
    // element, DPHDP3, is refused by all three.
    const TCase cases[] = {
        {Statement("2004"), This, Not, Other},
        {Statement("2009"), This, Not, Other},
        {Statement(" 2009"), This, Not, Other},
        {Statement("2010"), Other, Not, This},
        {Statement(" 2010"), Other, Not, This},
        {Statement("+2014"), Other, Not, This},
        {Statement("2014"), Other, Not, This},
        {Statement("2015"), Other, Not, Other},
        {Statement("2010 "), Other, Not, Other},
        {Statement("20x0"), Other, Not, Other},
        {Statement(""), Other, Not, Other},
        {QStringLiteral("<Pisemnost><DPHSHV/></Pisemnost>"), Other, Not, Other},
        {QStringLiteral("<Pisemnost><DPHDP3><VetaD rok=\"2010\"/></DPHDP3></Pisemnost>"), Not, Not, Not},
    };
    for (const TCase& c : cases) {
        const TXmlDocument document = Xml(c.document);
        EXPECT_EQ(ViesKind2005Instance()->RecogniseDocument(document), c.vies2005) << c.document.toStdString();
        EXPECT_EQ(ViesKind2010Instance()->RecogniseDocument(document), c.vies2010) << c.document.toStdString();
        EXPECT_EQ(ViesKind2010BInstance()->RecogniseDocument(document), c.vies2010B) << c.document.toStdString();
    }
}

TEST(ViesKinds, The2010KindOpensOnlyTheStatementsThatNameIt)
{
    // The year 2012 fits both 2010 and 2010B, so the meta_KindId attribute is what decides; the
    // same year without it goes to 2010B.
    const TXmlDocument named = Xml(QStringLiteral(
        "<Pisemnost meta_KindId=\"MFDS_VIES_2010\"><DPHSHV><VetaD rok=\"2012\"/></DPHSHV></Pisemnost>"));
    const std::vector<PureRef<YKind>> candidates = MasterKindList()->DetectKinds(named);
    // Must stop the test on a mismatch, since calling front on an empty vector is undefined.
    ASSERT_EQ(candidates.size(), 1U);
    EXPECT_EQ(candidates.front()->GetIdentifier(), Vies2010);
    const std::vector<PureRef<YKind>> unnamed = MasterKindList()->DetectKinds(Xml(Statement("2012")));
    ASSERT_EQ(unnamed.size(), 1U);
    EXPECT_EQ(unnamed.front()->GetIdentifier(), Vies2010B);
}

TEST(ViesKinds, TheRowsNameTheirPeriodsHeadersAndActionSets)
{
    struct TCase
    {
        const QString& id;
        const char* longTitle;
        const TPureObjectClass* header;
        bool offered;
    };
    // The last two kinds overlap in years and share a header page; of these two, just 2010B is
    // offered.
    const TCase cases[] = {
        {Vies2005, "Souhrnné hlášení k DPH (od 2004 do 2009)", PureClassOf<TViesHeaderBlank2005>(), true},
        {Vies2010, "Souhrnné hlášení k DPH (od 2010 do 2013)", PureClassOf<TViesHeaderBlank2010>(), false},
        {Vies2010B, "Souhrnné hlášení k DPH (od 2010 do 2014)", PureClassOf<TViesHeaderBlank2010>(), true},
    };
    for (const TCase& c : cases) {
        const PureRef<TKind> kind = MasterKindList()->KindById(c.id);
        EXPECT_EQ(kind->GetFullTitle(), QString::fromUtf8(c.longTitle));
        EXPECT_EQ(kind->GetKindFamilyCode(), 502);
        EXPECT_EQ(kind->Row().Offered, c.offered);
        const PureRef<YDocument> document = kind->CreateDocument();
        // Compares class pointers, so the header page must be exactly this class; a derived one
        // would fail.
        EXPECT_EQ(document->AsObject<TViesDocument>()->HeaderPageClass(), c.header) << c.id.toStdString();
        EXPECT_TRUE(kind->CreateTools()->AsObject<TViesTools>());
    }
}
