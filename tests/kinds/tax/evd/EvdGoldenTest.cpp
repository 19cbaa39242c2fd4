#include "filing/editor/FilingWindows.h"
#include "tests/kinds/tax/TaxGolden.h"
#include "tests/kinds/tax/evd/EvdTestKinds.h"

#include <gtest/gtest.h>

namespace {

const QString GoldenFolder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/tax/evd/golden/");

struct TGolden
{
    const QString& Kind;
    const char* Name;
};

// Each file has its lines numbered 3, 1, 2, a text attachment and its
// records out of order; the saved file has them in order and numbered.
const TGolden Goldens[] = {
    {Evd2011, "MFDS_EVD_2011-mesic"},
    {Evd2012, "MFDS_EVD_2012-ctvrtleti"},
    {Evd2012B, "MFDS_EVD_2012B-ctvrtleti"},
    {Evd2015, "MFDS_EVD_2015-mesic"},
};

} // namespace

TEST(EvdGolden, EachKindsExtractSavesAsExpected)
{
    RegisterFilingWindows();
    RegisterEvdPages();
    for (const TGolden& golden : Goldens) {
        SCOPED_TRACE(golden.Name);
        const QString name = QString::fromLatin1(golden.Name);
        PureRef<TEvdDocument2011x2012> document = NewEvdDocument(golden.Kind);
        RoundTripGolden(*document, GoldenFolder + name + QStringLiteral(".xml"));
        ExpectGolden(document->Xml().SaveToBytes(), GoldenFolder + name + QStringLiteral(".saved.xml"), name);
        EXPECT_FALSE(document->GetSentence().Xml().contains(QStringLiteral("meta_")));
    }
}
