/*
 * Takes a stored report of each period through the editor's round trip and compares the bytes it
 * saves with the expected file of the same period. The data sentence drawn from such a round trip
 * is checked separately for marks that must not leave the program.
 */
#include "filing/editor/FilingWindows.h"
#include "foundation/xml/MsXml.h"
#include "tests/kinds/tax/TaxGolden.h"
#include "tests/kinds/tax/duhla/DuhlaTestKinds.h"

#include <gtest/gtest.h>

namespace {

const QString GoldenFolder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/tax/duhla/golden/");

// The report loaded, each of its pages shown and stored, and the document
// prepared for saving, as the editor does it (RoundTripGolden).
PureRef<TDuhlaDocument2013> RoundTrip(const QString& kind)
{
    // Kinds and windows are registered before the document is created. This runs once per round
    // trip, so registering again must do no harm.
    RegisterDuhlaKinds();
    RegisterFilingWindows();
    PureRef<TDuhlaDocument2013> document = NewDuhlaDocument(kind);
    RoundTripGolden(*document, GoldenFolder + kind + QStringLiteral(".xml"));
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
    // Lock marks such as meta_locked_kc_pojzaloha belong to the saved file only.
    const TXmlDocument sentence = RoundTrip(Duhla2013)->GetSentence();
    EXPECT_FALSE(sentence.Xml().contains(QStringLiteral("meta_")));
    EXPECT_EQ(XmlGetText(sentence.AsNode(), QStringLiteral("Pisemnost/PDSHL1/VetaD/@kc_pojcelk")), "2767");
}
