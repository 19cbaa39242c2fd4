#include "filing/document/TLocationList.h"
#include "filing/editor/FilingWindows.h"
#include "formengine/BlankPageClasses.h"
#include "foundation/xml/MsXml.h"
#include "tests/kinds/tax/TaxGolden.h"
#include "tests/kinds/tax/duhla/DuhlaTestKinds.h"

#include <gtest/gtest.h>

namespace {

const QString GoldenFolder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/tax/duhla/golden/");

// The report loaded, each of its pages shown and stored, and the document
// prepared for saving, as the editor does it. What changes from run to run is
// left out: the provenance comment and the GUIDs that locations stamp.
PureRef<TDuhlaDocument2013> RoundTrip(const QString& kind)
{
    RegisterDuhlaKinds();
    RegisterFilingWindows();
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadBytes(ReadGoldenFile(GoldenFolder + kind + QStringLiteral(".xml"))))
        throw EPureError(QStringLiteral("The golden file %1 is no XML.").arg(kind));
    PureRef<TDuhlaDocument2013> document = NewDuhlaDocument(kind);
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

TEST(DuhlaGolden, EachPeriodSavesAsExpected)
{
    for (const QString& kind : {Duhla2013, Duhla2014, Duhla2015}) {
        SCOPED_TRACE(kind.toStdString());
        ExpectGolden(RoundTrip(kind)->Xml().SaveToBytes(), GoldenFolder + kind + QStringLiteral(".saved.xml"), kind);
    }
}

TEST(DuhlaGolden, TheDataSentenceLeavesTheProgramsMarksOut)
{
    const TXmlDocument sentence = RoundTrip(Duhla2013)->GetSentence();
    EXPECT_FALSE(sentence.Xml().contains(QStringLiteral("meta_")));
    EXPECT_EQ(XmlGetText(sentence.AsNode(), QStringLiteral("Pisemnost/PDSHL1/VetaD/@kc_pojcelk")), "2767");
}
