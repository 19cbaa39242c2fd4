/*
 * Takes stored road-tax returns through the editor's load, show, store and prepare steps and
 * compares the saved XML with a golden file. RoundTrip registers the kinds and windows before it
 * makes the document, so each test starts from it and gets a document ready to save. The data
 * sentence built from the same document is then read for its header amounts, which pins the
 * computed figures apart from the file comparison.
 */
#include "filing/editor/FilingWindows.h"
#include "foundation/xml/MsXml.h"
#include "tests/kinds/tax/TaxGolden.h"
#include "tests/kinds/tax/silda/SildaTestKinds.h"

#include <gtest/gtest.h>

namespace {

const QString GoldenFolder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/tax/silda/golden/");
const QString Supplementary = QStringLiteral("MFDS_SILDA_2022-dodatecne");
const QString Advances2021 = QStringLiteral("MFDS_SILDA_2021-zalohy");

// The return loaded, each of its pages shown and stored, and the document
// prepared for saving, as the editor does it (RoundTripGolden).
PureRef<TSildaDocument2022> RoundTrip(const QString& name, const QString& kind = Silda2022)
{
    RegisterSildaKinds();
    RegisterFilingWindows();
    PureRef<TSildaDocument2022> document = NewSildaDocument(kind);
    RoundTripGolden(*document, GoldenFolder + name + QStringLiteral(".xml"));
    return document;
}

} // namespace

TEST(SildaGolden, ASupplementaryReturnSavesAsExpected)
{
    ExpectGolden(RoundTrip(Supplementary)->Xml().SaveToBytes(), GoldenFolder + Supplementary + QStringLiteral(".saved.xml"),
                 Supplementary);
}

TEST(SildaGolden, TheDataSentenceCarriesTheExactTotalAndTheDifference)
{
    const TXmlDocument sentence = RoundTrip(Supplementary)->GetSentence();
    // The whole text is searched, so a meta_ name on any record of the sentence fails the test,
    // not just one on the header.
    EXPECT_FALSE(sentence.Xml().contains(QStringLiteral("meta_")));
    const TXmlNode header = sentence.AsNode().SelectSingleNode(QStringLiteral("Pisemnost/DSLDP3/VetaD"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header.GetAttribute("vysldan_po"), "8832.00");
    // The difference is the total less the last known tax, so 8832.00 and 1832.00 go with a last
    // known tax of 7000.00.
    EXPECT_EQ(header.GetAttribute("kc_rozdil"), "1832.00");
}

TEST(SildaGolden, AReturnOf2021SettlesItsAdvancesAsExpected)
{
    const PureRef<TSildaDocument2022> document = RoundTrip(Advances2021, Silda2021);
    ExpectGolden(document->Xml().SaveToBytes(), GoldenFolder + Advances2021 + QStringLiteral(".saved.xml"),
                 Advances2021);
    // The 2021 kind shares the document class with 2022 but writes its form element as DSLDP2, so
    // the path differs from the one above.
    const TXmlNode header = document->GetSentence().AsNode().SelectSingleNode(QStringLiteral("Pisemnost/DSLDP2/VetaD"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header.GetAttribute("vysldan_po"), "1500.50");
    EXPECT_EQ(header.GetAttribute("kc_zalcelk"), "1200.00");
    // 1500.50 less the advances of 1200.00 leaves 300.50; the 2021 total keeps its decimals.
    EXPECT_EQ(header.GetAttribute("kc_zbydopl"), "300.50");
    EXPECT_EQ(header.GetAttribute("dokument"), "DP2");
}
