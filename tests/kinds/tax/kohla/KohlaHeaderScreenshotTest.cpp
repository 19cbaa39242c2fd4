/*
 * Opens the first page in a real window and checks that two of its fields display what the
 * statement holds. The page is loaded first, the widgets are then made from its box, and the
 * window has to be exposed before any text is read or a picture is taken.
 */
#include "formengine/TBlankCustomEdit.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "tests/kinds/tax/kohla/KohlaHeaderPage.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

// The first page shown with its widgets, filled from a statement. With
// DOKALIS_SCREENSHOT_DIR set (on a virtual X server, QT_QPA_PLATFORM=xcb) the
// page is saved there for review.
TEST(TKohlaHeaderBlank2016, ShowsAFilledStatement)
{
    TKohlaHeaderPage page(
        "<VetaD d_poddp='16.09.2019' khdph_forma='N' d_zjist='10.09.2019' mesic='8' rok='2019' "
        "c_jed_vyzvy='12345678/12/1234-12345-123456' vyzva_odp='P'/>"
        "<VetaP c_ufo='451' c_pracufo='2001' dic='25596641' typ_ds='P' zkrobchjm='Stavby Brno s.r.o.' "
        "ulice='Lipová' c_pop='12' c_orient='3a' naz_obce='Praha' psc='110 00' stat='Česká republika' "
        "email='ucetni@example.cz' c_telef='+420 777 123 456' id_dats='abc1234' zast_kod='4c' zast_typ='P' "
        "zast_nazev='Daně a účty a.s.' zast_ic='46505334' opr_prijmeni='Novák' opr_jmeno='Jan' "
        "opr_postaveni='jednatel' sest_prijmeni='Malá' sest_jmeno='Eva' sest_telef='777123456'/>");
    // Declared after the page, so it is destroyed before it, while the box it was made from still
    // exists.
    const std::unique_ptr<TBlankBoxWidget> widget(CreateBlankWidgets(page.Page->Box(), nullptr));
    widget->resize(760, 1140);
    widget->show();
    // The wait gives up after a time limit and returns false, which ends the test before anything
    // is read from a window that never appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    EXPECT_EQ(page.Field<TBlankCustomEdit>("edtDic").DisplayText(), "25596641");
    // The statement holds the key N; the text comes from the KohlaDruh list of the fixture.
    EXPECT_EQ(page.Field<TBlankCustomEdit>("cbxKhDphForma").DisplayText(), "následné");

    const QString screenshots = qEnvironmentVariable("DOKALIS_SCREENSHOT_DIR");
    if (!screenshots.isEmpty()) {
        // Lets pending events such as layout and painting run before the window is grabbed.
        QApplication::processEvents();
        // The folder must already exist, since saving does not create it and a failed save fails
        // the test.
        EXPECT_TRUE(widget->grab().save(QDir(screenshots).filePath("kohla-first-page.png")));
    }
}
