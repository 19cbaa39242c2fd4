#include "formengine/widgets/BlankScreenMeasure.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "tests/kinds/tax/TaxGolden.h"
#include "tests/kinds/tax/bomes/BomesPages.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString GoldenFolder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/tax/bomes/golden/");

} // namespace

// The application with three transfer requests and a text attachment loaded,
// its page shown and stored, and prepared for saving, as the editor does it;
// the provenance comment, which changes from run to run, is left out.
TEST(BomesGolden, TheApplicationSavesAsExpected)
{
    RegisterBomesKinds();
    PureRef<TBomesDocument2014> document = LoadBomesBytes(ReadGoldenFile(GoldenFolder + Bomes2014 + QStringLiteral(".xml")));
    const PureRef<TBomesBlank2014> page = PureNew<TBomesBlank2014>();
    page->ShowLocation(document->GetDocumentLocation().get());
    page->SaveData();
    document->PrepareForSave();
    document->RemoveProvenanceComments(QStringLiteral("Editor"));
    ExpectGolden(document->Xml().SaveToBytes(), GoldenFolder + Bomes2014 + QStringLiteral(".saved.xml"), Bomes2014);
    EXPECT_FALSE(document->GetSentence().Xml().contains(QStringLiteral("meta_")));
}

// The application's three paper pages shown with their widgets. With
// DOKALIS_SCREENSHOT_DIR set (on a virtual X server, QT_QPA_PLATFORM=xcb)
// each is saved there for review.
TEST(BomesGolden, ShowsTheThreePagesOfAFilledApplication)
{
    RegisterBlankTextMeasure();
    TBomesPage page(LoadBomesBytes(ReadGoldenFile(GoldenFolder + Bomes2014 + QStringLiteral(".xml"))));
    EXPECT_EQ(page.Field<TBlankCustomEdit>("edtKcPrevedeni_0").DisplayText(), "500");
    const std::unique_ptr<TBlankBoxWidget> widget(CreateBlankWidgets(page.Blank->Box(), nullptr));
    widget->resize(760, 1140);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    const QString screenshots = qEnvironmentVariable("DOKALIS_SCREENSHOT_DIR");
    if (screenshots.isEmpty())
        return;
    for (const char* name : {"Page1", "PageGeneralAttachment", "Page2"}) {
        const auto& paper = page.Field<TBlankItem>(QLatin1String(name));
        widget->ScrollRectIntoView(paper.Bounds());
        QApplication::processEvents();
        EXPECT_TRUE(widget->grab().save(QDir(screenshots).filePath(QStringLiteral("bomes-%1.png").arg(QLatin1String(name)))));
    }
}
