/*
 * Shows pages in real widgets, first the sections of one filled statement and then the summary
 * with its totals. Both tests pass their page to Show, which waits for the window and takes a
 * picture only when a folder is given. The displayed texts are checked in either case.
 */
#include "formengine/TBlankCustomEdit.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "kinds/tax/kohla/TKohlaSouhrnBlank2016.h"
#include "tests/kinds/tax/kohla/KohlaSectionPage.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

// The section pages and the summary page shown with their widgets, filled
// from a statement. With DOKALIS_SCREENSHOT_DIR set (on a virtual X server,
// QT_QPA_PLATFORM=xcb) each page is saved there for review.

namespace {

const QString Period = QStringLiteral("<VetaD d_poddp='15.02.2024' rok='2024' mesic='1'/><VetaP dic='25596641'/>");

// Numbers the documents from 1 with four digits, so the first line of any record is FV20240001.
// The attributes are filled in last, so a percent sign in them cannot be taken for a place to
// fill.
QString Lines(const QString& record, int count, const QString& attributes)
{
    QString lines;
    for (int i = 0; i < count; ++i)
        lines += QStringLiteral("<%1 c_evid_dd='FV2024%2' %3/>").arg(record).arg(i + 1, 4, 10, QChar(u'0')).arg(attributes);
    return lines;
}

void Show(TBlank& page, const QString& fileName)
{
    // The widget has no parent and is owned here, so each window is gone before the next page is
    // shown.
    const std::unique_ptr<TBlankBoxWidget> widget(CreateBlankWidgets(page.Box(), nullptr));
    widget->resize(1140, 1140);
    widget->show();
    // A failure leaves only this helper; the calling test goes on with its next page.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    const QString screenshots = qEnvironmentVariable("DOKALIS_SCREENSHOT_DIR");
    if (!screenshots.isEmpty()) {
        // Pending layout and paint events are handled before the picture is taken. Saving creates
        // no folder, so the directory must already exist.
        QApplication::processEvents();
        EXPECT_TRUE(widget->grab().save(QDir(screenshots).filePath(fileName)));
    }
}

} // namespace

TEST(TKohlaTableBlank2016, ShowsEachSectionFilled)
{
    const QString amounts = QStringLiteral("dppd='15.01.2024' zakl_dane1='10000' dan1='2100' zakl_dane2='500' dan2='60'");
    // 45 lines of A1 fill exactly one page, while the other sections show a few lines above empty
    // space.
    const QString records =
        Period + Lines("VetaA1", 45, "dic_odb='46505334' duzp='15.01.2024' zakl_dane1='120000' kod_pred_pl='4'") +
        Lines("VetaA2", 3, "k_stat='DE' vatid_dod='123456789' " + amounts) +
        Lines("VetaA3", 2, "k_stat='SK' vatid_odb='2020123456' jm_prijm_obch='Gold s.r.o.' "
                           "m_pobytu_sidlo='Bratislava' dup='15.01.2024' osv_plneni='250000'") +
        Lines("VetaA4", 3, "dic_odb='46505334' " + amounts + " kod_rezim_pl='0' zdph_44='N'") +
        Lines("VetaB1", 3, "dic_dod='46505334' duzp='15.01.2024' zakl_dane1='3000' dan1='630' kod_pred_pl='13'") +
        Lines("VetaB2", 3, "dic_dod='46505334' " + amounts + " pomer='N' zdph_44='N'");
    const PureRef<TKohlaDocument2016> document = LoadKohlaDocument(records, Kohla2024);
    for (const TKohlaSectionRow& row : KohlaSections()) {
        SCOPED_TRACE(row.Caption.toStdString());
        TKohlaSectionPage page(document, row.Section);
        EXPECT_EQ(page.Cell(0, "edtCEvidDD").DisplayText(), "FV20240001");
        // The record name without its "Veta" makes the file name: VetaA1 becomes
        // kohla-section-a1.png.
        Show(*page.Page, QStringLiteral("kohla-section-%1.png").arg(row.Record.mid(4).toLower()));
    }
}

TEST(TKohlaSouhrnBlank2016, ShowsTheTotals)
{
    const PureRef<TKohlaDocument2016> document = LoadKohlaDocument(
        Period + "<VetaA4 zakl_dane1='10000' zakl_dane2='500'/><VetaA5 zakl_dane1='1000' dan1='210'/>"
                 "<VetaB3 zakl_dane2='300' dan2='36'/><VetaC meta_locked_pln5='no' pln5='999.00'/>",
        Kohla2024);
    // The records carry no obrat23, so it is computed before the page is shown: 10000 from A4 and
    // 1000 from A5 give 11 000,00.
    document->Recompute(document->GetDocumentLocation().get());
    const PureRef<YLocationList> locations = document->GetLocationList(lmVerification, nullptr);
    const PureRef<TKohlaSouhrnBlank2016> page = PureNew<TKohlaSouhrnBlank2016>();
    page->ShowLocation(locations->GetItem(locations->GetCount() - 1).get());
    EXPECT_EQ(page->Box().findChild<TBlankCustomEdit*>("edtObrat23")->DisplayText(), "11 000,00");
    Show(*page, QStringLiteral("kohla-summary.png"));
}
