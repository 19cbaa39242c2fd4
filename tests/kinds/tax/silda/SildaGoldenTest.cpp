#include "filing/document/TLocationList.h"
#include "filing/editor/FilingWindows.h"
#include "formengine/BlankPageClasses.h"
#include "foundation/xml/MsXml.h"
#include "tests/kinds/tax/TaxGolden.h"
#include "tests/kinds/tax/silda/SildaTestKinds.h"

#include <gtest/gtest.h>

namespace {

const QString GoldenFolder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/tax/silda/golden/");
const QString Supplementary = QStringLiteral("MFDS_SILDA_2022-dodatecne");

// The return loaded, each of its pages shown and stored, and the document
// prepared for saving, as the editor does it. What changes from run to run is
// left out: the provenance comment and the GUIDs that locations stamp.
PureRef<TSildaDocument2022> RoundTrip(const QString& name)
{
    RegisterSildaKinds();
    RegisterFilingWindows();
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadBytes(ReadGoldenFile(GoldenFolder + name + QStringLiteral(".xml"))))
        throw EPureError(QStringLiteral("The golden file %1 is no XML.").arg(name));
    PureRef<TSildaDocument2022> document = NewSildaDocument();
    document->LoadXml(xml);
    const PureRef<YLocationList> pages = document->GetLocationList(lmVerification, nullptr);
    QList<PureRef<YLocation>> locations;
    for (int i = 0; i < pages->GetCount(); ++i)
        locations << pages->GetItem(i)->CopyLocation();
    for (const PureRef<YLocation>& location : locations) {
        const PureRef<TBlank> page = CreateBlank(location->GetPageClass());
        page->ShowLocation(location.get());
        page->SaveData();
    }
    document->PrepareForSave();
    document->RemoveProvenanceComments(QStringLiteral("Editor"));
    for (TXmlNode named : document->Xml().AsNode().SelectNodes(QStringLiteral("//*[@meta_guid]")))
        named.RemoveAttribute(QStringLiteral("meta_guid"));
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
    EXPECT_FALSE(sentence.Xml().contains(QStringLiteral("meta_")));
    const TXmlNode header = sentence.AsNode().SelectSingleNode(QStringLiteral("Pisemnost/DSLDP3/VetaD"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header.GetAttribute("vysldan_po"), "8832.00");
    EXPECT_EQ(header.GetAttribute("kc_rozdil"), "1832.00");
}
