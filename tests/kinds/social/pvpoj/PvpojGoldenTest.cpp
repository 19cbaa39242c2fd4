#include "tests/kinds/social/GoldenFiles.h"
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
    const QStringList cases = {QStringLiteral("CSSZ_PVPOJ_2016-regular"),    QStringLiteral("CSSZ_PVPOJ_2015-corrective"),
                               QStringLiteral("CSSZ_PVPOJ_2013-regular"),    QStringLiteral("CSSZ_PVPOJ_2012-cancelling"),
                               QStringLiteral("CSSZ_PVPOJ_2012L-regular"),   QStringLiteral("CSSZ_PVPOJ_2011-corrective"),
                               QStringLiteral("CSSZ_PVPOJ_2010-regular"),    QStringLiteral("CSSZ_PVPOJ_2009-regular")};
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        const PureRef<TPvpojDocument2016> report = LoadPvpojReportOf(
            name.section(u'-', 0, 0), QString::fromUtf8(ReadGoldenFile(GoldenFolder + name + u".xml")));
        TPvpojTestPage page(report);
        EXPECT_EQ(page.Reports(), QStringList());
        page.Blank->SaveData();
        report->PrepareForSave();
        // What changes from build to build: the provenance comment and the
        // program's version in VENDOR.
        report->RemoveProvenanceComments(QStringLiteral("Editor"));
        if (TXmlNode vendor = report->Xml().DocumentElement().SelectSingleNode(QStringLiteral("VENDOR")))
            vendor.RemoveAttribute(QStringLiteral("productVersion"));
        ExpectGoldenFile(report->Xml().SaveToBytes(), GoldenFolder, name + QStringLiteral(".xml"));
        ExpectGoldenFile(report->GetSentence().SaveToBytes(), GoldenFolder,
                         name + QStringLiteral(".sentence.xml"));
    }
}
