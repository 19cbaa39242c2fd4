#include "tests/kinds/social/SocialGolden.h"
#include "tests/kinds/social/pvpoj/PvpojTestPage.h"

#include <gtest/gtest.h>

namespace {

const QString GoldenFolder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/pvpoj/golden/");

} // namespace

// Each file is a report as the program saves it: opened, shown and saved again
// it stays the same byte for byte, and what is sent is the same report in the
// period's namespace.
TEST(PvpojGolden, EachPeriodSavesBackUnchangedAndSendsInItsNamespace)
{
    struct TCase
    {
        int Row;
        QString Name;
    };
    const QList<TCase> cases = {{0, QStringLiteral("CSSZ_PVPOJ_2016-regular")},
                                {1, QStringLiteral("CSSZ_PVPOJ_2015-corrective")}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name.toStdString());
        const PureRef<TPvpojDocument2016> report =
            LoadPvpojReport(test.Row, QString::fromUtf8(ReadGoldenFile(GoldenFolder + test.Name + QStringLiteral(".xml"))));
        TPvpojTestPage page(report);
        EXPECT_EQ(page.Reports(), QStringList());
        page.Blank->SaveData();
        report->PrepareForSave();
        // What changes from build to build: the provenance comment and the
        // program's version in VENDOR.
        report->RemoveProvenanceComments(QStringLiteral("Editor"));
        if (TXmlNode vendor = report->Xml().DocumentElement().SelectSingleNode(QStringLiteral("VENDOR")))
            vendor.RemoveAttribute(QStringLiteral("productVersion"));
        ExpectGoldenFile(report->Xml().SaveToBytes(), GoldenFolder, test.Name + QStringLiteral(".xml"));
        ExpectGoldenFile(report->GetSentence().SaveToBytes(), GoldenFolder, test.Name + QStringLiteral(".sentence.xml"));
    }
}
