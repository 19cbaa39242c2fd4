/*
 * Loads filled-in reports, shows their pages as real Qt widgets and checks a few field values on
 * the way. One test reads golden XML from disk, the other writes its records as strings; from
 * there both go from document to location to page object, then to the checks and to Show. The
 * windows are opened in each run, so a working Qt platform is needed even when no image is wanted.
 * RegisterBlankTextMeasure comes before the first page in both tests.
 */
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/widgets/BlankScreenMeasure.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "kinds/tax/duhla/TDuhlaDetailBlank2013.h"
#include "kinds/tax/duhla/TDuhlaHeaderBlank2013.h"
#include "kinds/tax/duhla/TDuhlaReportBlank2013.h"
#include "tests/kinds/tax/TaxGolden.h"
#include "tests/kinds/tax/duhla/DuhlaPages.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The kind serves twice, as the file name below golden/ and as the identifier the document is made
// with, so a golden file has to be named exactly like its kind.
PureRef<TDuhlaDocument2013> GoldenReport(const QString& kind)
{
    TXmlDocument xml = TXmlDocument::Create();
    // A parse failure throws, because a function that returns a value cannot use ASSERT_; gtest
    // then reports the exception as a failure of the calling test.
    if (!xml.LoadBytes(
            ReadGoldenFile(QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/tax/duhla/golden/") + kind + QStringLiteral(".xml"))))
        throw EPureError(QStringLiteral("The golden report is no XML: ") + kind);
    PureRef<TDuhlaDocument2013> document = NewDuhlaDocument(kind);
    document->LoadXml(xml);
    return document;
}

// Shows the page with its widgets; with DOKALIS_SCREENSHOT_DIR set (on a
// virtual X server, QT_QPA_PLATFORM=xcb) saves it there for review.
template <class Page>
void Show(TDuhlaPage<Page>& page, const QString& name)
{
    // The widget is destroyed when Show returns, while the caller still holds the page, so the box
    // it was built from outlives it.
    const std::unique_ptr<TBlankBoxWidget> widget(CreateBlankWidgets(page.Blank->Box(), nullptr));
    // The height follows the box but is at least 1140: a box of 900 gives 1140, one of 3000 gives
    // 3000, so a long table is not cut off in the image.
    widget->resize(760, std::max(1140, page.Blank->Box().Height()));
    widget->show();
    // A failed ASSERT_ leaves Show but not the test that called it, which goes on with its next
    // page.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    const QString screenshots = qEnvironmentVariable("DOKALIS_SCREENSHOT_DIR");
    if (!screenshots.isEmpty()) {
        QApplication::processEvents();
        // QDir does not create the directory; if it is missing, save returns false and the test
        // fails.
        EXPECT_TRUE(widget->grab().save(QDir(screenshots).filePath(name)));
    }
}

} // namespace

TEST(DuhlaScreenshots, ShowTheHeaderTheParticipantsOfBothPeriodsAndABreakdown)
{
    RegisterBlankTextMeasure();
    PureRef<TDuhlaDocument2013> report2013 = GoldenReport(Duhla2013);
    TDuhlaPage<TDuhlaHeaderBlank2013> header(report2013, report2013->GetHeaderLocation());
    EXPECT_EQ(header.Field<TBlankCustomEdit>("edtDic").DisplayText(), "25596641");
    EXPECT_EQ(header.Field<TBlankCustomEdit>("cbxMesic").DisplayText(), "březen");
    EXPECT_EQ(header.Field<TBlankCustomEdit>("cbxCPracufo").DisplayText(), "Kladně (2108)");
    Show(header, QStringLiteral("duhla-header.png"));

    TDuhlaPage<TDuhlaReportBlank2013> participants2013(report2013, report2013->GetReportPageLocation(0));
    // Lines count from 0, as the 2014 check below shows, so this is the second participant.
    EXPECT_EQ(participants2013.Blank->LineControl<TBlankCustomEdit>(1, "edtPrijmeni").DisplayText(), "Nováková");
    Show(participants2013, QStringLiteral("duhla-participants-2013.png"));

    PureRef<TDuhlaDocument2013> report2014 = GoldenReport(Duhla2014);
    TDuhlaPage<TDuhlaReportBlank2014> participants2014(report2014, report2014->GetReportPageLocation(0));
    EXPECT_EQ(participants2014.Blank->LineControl<TBlankCustomEdit>(0, "cbxOznVz").GetValue(), "1");
    Show(participants2014, QStringLiteral("duhla-participants-2014.png"));

    // The breakdown of the 2014 report is reached through the 2013 blank type, although its
    // participants page uses the 2014 one; the 2015 report below pairs them the same way.
    TDuhlaPage<TDuhlaDetailBlank2013> breakdown(report2014, report2014->GetDetailPageLocation(1));
    EXPECT_EQ(breakdown.Blank->Table().GetLineCount(), 2);
    Show(breakdown, QStringLiteral("duhla-breakdown.png"));
}

TEST(DuhlaScreenshots, ShowThe2015HeaderAParticipantsPageWithItsTotalsAndALongBreakdown)
{
    RegisterBlankTextMeasure();
    QString records = QStringLiteral("<VetaD c_ufo_cil=\"452\" rok=\"2015\" mesic=\"3\" hlas_typ=\"B\"/>"
                                     "<VetaP dic=\"25596641\" c_pracufo=\"2108\" typ_ds=\"P\" "
                                     "zkrobchjm=\"Modrá "
                                     "louka s.r.o.\" naz_obce=\"Kladno\" psc=\"27201\" zast_typ=\"F\" "
                                     "zast_kod=\"4b\" zast_prijmeni=\"Bílá\" zast_jmeno=\"Marie\"/>");
    records += Participants({1, 2}, QStringLiteral("prijmeni=\"Veselá\" jmeno=\"Lucie\" c_popl=\"8555101234\" "
                                                   "ozn_vz=\"1\" kc_pojzaklad=\"10001\" kc_pojzaloha=\"501\" "
                                                   "kc_srazaloha=\"501\""));
    // The amounts run from 1 to 60, so the rows can be told apart in the image.
    for (int row = 1; row <= 60; ++row)
        records += QStringLiteral("<VetaA c_rad=\"2\" prepl_typ=\"A\" "
                                  "kc_prepl=\"%1\" prepl_dic=\"25596641\"/>")
                       .arg(row);
    PureRef<TDuhlaDocument2013> report = LoadDuhlaDocument(records, Duhla2015);
    TDuhlaPage<TDuhlaHeaderBlank2015> header(report, report->GetHeaderLocation());
    EXPECT_EQ(header.Field<TBlankCustomEdit>("cbxZastKod").FriendlyName(), "Kód podepisující osoby");
    Show(header, QStringLiteral("duhla-2015-header.png"));

    TDuhlaPage<TDuhlaReportBlank2014> participants(report, report->GetReportPageLocation(0));
    // The total is formed from the records, none of which holds 1002: it is 501 for each of the
    // two participants.
    EXPECT_EQ(participants.Field<TBlankCustomEdit>("edtKcPojCelk").GetValue(), "1002");
    Show(participants, QStringLiteral("duhla-2015-participants.png"));

    // The argument is the participant's c_rad, not a page index: all 60 VetaA records carry c_rad
    // 2.
    TDuhlaPage<TDuhlaDetailBlank2013> breakdown(report, report->GetDetailPageLocation(2));
    EXPECT_EQ(breakdown.Blank->Table().GetLineCount(), 60);
    Show(breakdown, QStringLiteral("duhla-2015-breakdown.png"));
}
