#include "tests/kinds/social/GoldenFiles.h"
#include "tests/kinds/social/osvc/OsvcTestPage.h"

#include <gtest/gtest.h>

namespace {

const QString GoldenFolder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/social/osvc/golden/");

} // namespace

// Each file is an overview as the program saves it: opened, shown, computed
// again and saved it stays the same byte for byte, attachments included, and
// what is sent is the same without the program's own marks.
TEST(OsvcGolden, EachPeriodSavesBackUnchanged)
{
    struct TCase
    {
        int Year;
        QString Name;
    };
    const QList<TCase> cases = {{2007, QStringLiteral("CSSZ_OSVC_2007-main")},
                                {2006, QStringLiteral("CSSZ_OSVC_2006-both")},
                                {2005, QStringLiteral("CSSZ_OSVC-typed")}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name.toStdString());
        const PureRef<TOsvcDocumentBase2005> overview =
            LoadOsvcOverview(test.Year, QString::fromUtf8(ReadGoldenFile(GoldenFolder + test.Name + QStringLiteral(".xml"))));
        TOsvcTestPage page(overview);
        page.Blank->Compute();
        page.Blank->SaveData();
        overview->PrepareForSave();
        overview->RemoveProvenanceComments(QStringLiteral("Editor"));
        ExpectGoldenFile(overview->Xml().SaveToBytes(), GoldenFolder, test.Name + QStringLiteral(".xml"));
        ExpectGoldenFile(overview->GetSentence().SaveToBytes(), GoldenFolder, test.Name + QStringLiteral(".sentence.xml"));
    }
}
