/*
 * Checks how the application is recognised, titled, computed, saved and verified. Most page tests
 * start from records in XML: Application builds a faultless set, a case changes it, and TBomesPage
 * shows the result. Fields are then found by name and typed into, and SaveData has to run before
 * the document's XML can be compared with what was typed. Rules are checked through the texts of
 * the reports, so a reworded report breaks its case here.
 */
#include "filing/editor/FilingWindows.h"
#include "filing/editor/attachments/TMfdsAttachmentTools.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankMemo.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "foundation/xml/MsXml.h"
#include "tests/kinds/tax/bomes/BomesPages.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Reads a node by a path relative to the form element. A missing node gives "(none)", which keeps
// it apart from an attribute that is present but empty.
QString FormValue(const TBomesDocument2014& document, const QString& path)
{
    const TXmlNode node = document.GetFormElement().SelectSingleNode(path);
    return node ? node.Text() : QStringLiteral("(none)");
}

// An application that the page finds nothing wrong with: a legal person's
// regular application for March 2014, row 3 of 6000. header gives attributes
// of VetaD other values or adds them ("name=\"value\" ..."), more adds records.
QString Application(const QString& more = QString(), const QString& header = QString())
{
    // The sums agree with each other, 10000 - 4000 = 6000, so a case that changes one of them must
    // reckon with the other two.
    QString headerRecord = QStringLiteral("<VetaD c_ufo_cil=\"452\" zad_typ=\"B\" bonus_mesic=\"3\" bonus_rok=\"2014\" "
                                          "kc_bonus_celk=\"10000\" kc_zalohy=\"4000\" kc_bonus_vl=\"6000\" "
                                          "d_bonus=\"15.4.2014\"/>");
    static const QRegularExpression attribute(QStringLiteral("(\\w+)=\"[^\"]*\""));
    // Each name="value" pair of header is handled by itself. For example kc_zalohy="12000"
    // replaces the 4000 above, while kc_ponech="4000", which the record lacks, is inserted before
    // the closing "/>". An empty header leaves the record as it is.
    for (const QRegularExpressionMatch& match : attribute.globalMatch(header)) {
        // The leading space ties the pattern to a whole attribute name; without it rok would also
        // match the end of bonus_rok. The replacement puts the space back.
        const QRegularExpression old(QStringLiteral(" ") + match.captured(1) + QStringLiteral("=\"[^\"]*\""));
        if (headerRecord.contains(old))
            headerRecord.replace(old, u' ' + match.captured(0));
        else
            headerRecord.replace(QStringLiteral("/>"), u' ' + match.captured(0) + QStringLiteral("/>"));
    }
    // Workplace 2108 belongs to office 452 of the header in the fixture lists, so the two codes
    // fit together.
    return headerRecord +
           QStringLiteral("<VetaP c_pracufo=\"2108\" dic=\"25596641\" typ_ds=\"P\" zkrobchjm=\"Firma s.r.o.\" "
                          "naz_obce=\"Kladno\" psc=\"27201\" opr_prijmeni=\"Dvořák\" opr_jmeno=\"Petr\" "
                          "opr_postaveni=\"jednatel\"/>") +
           more;
}

} // namespace

// The form is told by k_uladis and dokument together, and only then does the year decide between
// this kind and another period of the same form.
TEST(TBomesKind2014, RecognisesItsFormAndPeriod)
{
    struct TCase
    {
        const char* Header;
        TKindRecognition Answer;
    };
    // Spaces around the year are tolerated, and 2012 is accepted as well as 2013. A year that is
    // no number counts as another period, not as another form.
    const QList<TCase> cases = {
        {"k_uladis=\"DPZ\" dokument=\"MB1\" bonus_rok=\" 2013 \"", TKindRecognition::ThisKind},
        {"k_uladis=\"DPZ\" dokument=\"MB1\" bonus_rok=\"2012\"", TKindRecognition::ThisKind},
        {"k_uladis=\"DPZ\" dokument=\"MB1\" bonus_rok=\"2015\"", TKindRecognition::ThisFormOtherPeriod},
        {"k_uladis=\"DPZ\" dokument=\"MB1\" bonus_rok=\"x\"", TKindRecognition::ThisFormOtherPeriod},
        {"k_uladis=\"DPH\" dokument=\"MB1\" bonus_rok=\"2013\"", TKindRecognition::NotThisForm},
        {"k_uladis=\"DPZ\" dokument=\"MB2\" bonus_rok=\"2013\"", TKindRecognition::NotThisForm},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Header);
        TXmlDocument xml = TXmlDocument::Create();
        ASSERT_TRUE(xml.LoadXml(QStringLiteral("<Pisemnost><DPZMB1><VetaD %1/></DPZMB1></Pisemnost>")
                                    .arg(QString::fromUtf8(test.Header))));
        EXPECT_EQ(BomesTestKind()->RecogniseDocument(xml), test.Answer);
    }
    // Here the element under Pisemnost is a different one, so the answer is NotThisForm even
    // though the year 2013 would fit.
    TXmlDocument other = TXmlDocument::Create();
    ASSERT_TRUE(other.LoadXml(QStringLiteral("<Pisemnost><PDSHL1><VetaD rok=\"2013\"/></PDSHL1></Pisemnost>")));
    EXPECT_EQ(BomesTestKind()->RecogniseDocument(other), TKindRecognition::NotThisForm);
}

TEST(TBomesDocument2014, TheSubtitleIsTheMonthAndYearOfTheBonus)
{
    // The month is read as a number, so " 03" becomes 3, and type D adds the suffix.
    EXPECT_EQ(LoadBomesDocument(QStringLiteral("<VetaD bonus_mesic=\" 03\" bonus_rok=\"2014\" zad_typ=\"D\"/>"))
                  ->GetSubtitle(),
              "3/2014 - dodatečná");
    // An unreadable month is dropped together with its slash, and type B adds no suffix.
    EXPECT_EQ(LoadBomesDocument(QStringLiteral("<VetaD bonus_mesic=\"x\" bonus_rok=\"2014\" zad_typ=\"B\"/>"))
                  ->GetSubtitle(),
              "2014");
    // Initialising a new document must leave a form element to work on without marking the
    // document as edited.
    PureRef<TBomesDocument2014> document = LoadBomesDocument(QString());
    document->InitNew();
    EXPECT_TRUE(document->GetFormElement());
    EXPECT_FALSE(document->IsEdited());
}

// Row 3 starts locked and is computed: 10000 - 4000 gives 6000. Clearing row 2 empties the result
// instead of treating the missing value as zero, which would give 10000.
TEST(TBomesBlank2014, RowThreeIsRowOneLessRowTwoWhileLocked)
{
    TBomesPage page(QStringLiteral("<VetaD/>"));
    auto& own = page.Field<TBlankNumberEdit>("edtKcBonusVl");
    TypeInto(page.Field<TBlankNumberEdit>("edtKcBonusCelk"), "10000");
    TypeInto(page.Field<TBlankNumberEdit>("edtKcZalohy"), "4000");
    EXPECT_EQ(own.GetValue(), "6000");
    TypeInto(page.Field<TBlankNumberEdit>("edtKcZalohy"), "");
    EXPECT_EQ(own.GetValue(), "") << "an empty row empties row 3";

    // Unlocking comes before typing, so that 7000 counts as the user's own value and the later
    // change of row 2 to 1000 leaves it alone.
    own.SetLocked(false);
    TypeInto(own, "7000");
    TypeInto(page.Field<TBlankNumberEdit>("edtKcZalohy"), "1000");
    EXPECT_EQ(own.GetValue(), "7000") << "unlocked, the typed value stays";
    // The lock state is stored with the form in an attribute of its own, beside the value it
    // concerns.
    page.Blank->SaveData();
    EXPECT_EQ(FormValue(*page.Document, "VetaD/@meta_kc_bonus_vl_locked"), "no");
    // Locking computes the row at once from the present values, 10000 - 1000 = 9000, and the typed
    // 7000 is lost.
    own.SetLocked(true);
    EXPECT_EQ(own.GetValue(), "9000");
}

// Only the second request, index 1, is filled. Saving writes no record for the empty ones, so the
// position on the page is not kept and the request returns at index 0.
TEST(TBomesBlank2014, OnlyFilledTransferRequestsAreSavedAndComeBackFromTheFirst)
{
    TBomesPage page(Application());
    TypeInto(page.Field<TBlankNumberEdit>("edtKcPrevedeni_1"), "1500");
    page.Field<TBlankMark>("mrkTypSpravceF_1").SetChecked(true);
    page.Field<TBlankDictionaryCombo>("cbxPrUfo_1").SetKey("451");
    page.Blank->SaveData();
    const QList<TXmlNode> transfers = page.Document->GetFormElement().SelectNodes(QStringLiteral("VetaS"));
    ASSERT_EQ(transfers.size(), 1);
    EXPECT_EQ(transfers[0].GetAttribute(QStringLiteral("kc_prevedeni")), "1500");
    EXPECT_EQ(transfers[0].GetAttribute(QStringLiteral("typ_spravce")), "F");
    EXPECT_EQ(transfers[0].GetAttribute(QStringLiteral("pr_ufo")), "451");

    // Reopening from the saved bytes makes sure that the values come from the XML and not from the
    // state of the first page.
    TBomesPage reopened(LoadBomesBytes(page.Document->Xml().SaveToBytes()));
    EXPECT_EQ(reopened.Field<TBlankNumberEdit>("edtKcPrevedeni_0").GetValue(), "1500");
    EXPECT_TRUE(reopened.Field<TBlankMark>("mrkTypSpravceF_0").Checked());
    EXPECT_EQ(reopened.Field<TBlankNumberEdit>("edtKcPrevedeni_1").GetValue(), "");
}

TEST(TBomesBlank2014, TheRulesOfTheRefundTransfersAndSums)
{
    struct TCase
    {
        const char* More;
        const char* Report;
        // Standing last with a default, the header can be left out by cases that only add records.
        const char* Header = "";
    };
    // The limits come from Application's sums. Returning 7000 exceeds the 6000 of row 3, and so do
    // 3000 returned and 4000 kept together, though neither does alone; 12000 in row 2 exceeds the
    // 10000 of row 1. The transfer to office 452 is refused because c_ufo_cil is 452 too.
    const QList<TCase> cases = {
        {"<VetaV kc_vraceni=\"1000\" vr_zpusob=\"U\" vr_k_bank=\"0800\"/>",
         "Pokud je zvoleno vrácení na účet musí být položka Vrácení na účet - Číslo účtu vyplněna."},
        {"<VetaV kc_vraceni=\"1000\"/>", "Pokud je vyplněna položka Vrátit částku musí být zvolen způsob vrácení."},
        {"<VetaV vr_zpusob=\"A\"/>", "Způsob vrácení se označuje jen pokud je vyplněna položka Vrátit částku."},
        {"<VetaV kc_vraceni=\"7000\" vr_zpusob=\"U\" vr_c_komds=\"123\" vr_k_bank=\"0800\"/>",
         "Položka Vrátit částku nesmí být větší než částka bonusu vyplacená z vlastních finančních prostředků (ř.3)."},
        {"<VetaS typ_spravce=\"F\" kc_prevedeni=\"100\" pr_ufo=\"452\" pr_dan_ufo=\"11\"/>",
         "Částku nelze převádět na úhradu nedoplatku u stejného firnančního úřadu u kterého je subjekt registrován."},
        {"<VetaS typ_spravce=\"C\" kc_prevedeni=\"100\"/>",
         "Pokud je zvoleno převedení částky Celnímu úřadu musí být položka Celní úřad vyplněna."},
        {"<VetaS kc_prevedeni=\"100\"/>",
         "Pokud je vyplněna položka Převést částku musí být zvoleno kterému správci daně."},
        {"<VetaV kc_vraceni=\"3000\" vr_zpusob=\"U\" vr_c_komds=\"123\" vr_k_bank=\"0800\"/>",
         "Součet položek Vrátit částku + Ponechat částku nemůže být vyšší než částka bonusu vyplacená z vlastních "
         "finančních prostředků (ř.3).",
         "kc_ponech=\"4000\""},
        {"", "Tento formulář lze použít pouze pro období od roku 2012 do roku 2014 (pro jiné období zvolte "
             "odpovídající formulář).",
         "bonus_rok=\"2015\""},
        {"", "Částka v kolonce Uspokojeno z celkového objemu záloh (ř.2) nemůže být větší než Celková částka "
             "měsíčního daňového bonusu (ř.1).",
         "kc_zalohy=\"12000\""},
        {"<VetaJ j_kc_prevedeni=\"100\" j_typ_spravce=\"F\" j_pr_ufo=\"451\" j_pr_dan_ufo=\"11\"/>",
         "Pokud je vyplněna položka Převést částku musí být vyplněna také položka Název jiného daňového subjektu."},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.More);
        TBomesPage page(Application(QString::fromUtf8(test.More), QString::fromUtf8(test.Header)));
        const QStringList reports = page.Reports();
        // Only the expected report is looked for, since one change may break several rules; a
        // failure prints all the reports found.
        EXPECT_TRUE(reports.contains(QString::fromUtf8(test.Report))) << reports.join(u'\n').toStdString();
    }
    // The unchanged application must give no report at all, otherwise a case above could pass
    // because of a fault in the base data.
    EXPECT_EQ(TBomesPage(Application()).Reports(), QStringList());
}

// The tools and the pages work on the same document: a command changes the document, and a page
// made afterwards shows or hides the attachment accordingly.
TEST(TBomesBlank2014, TheAttachmentCommandsShowAndHideItsPage)
{
    RegisterFilingWindows();
    PureRef<TBomesDocument2014> document = LoadBomesDocument(Application());
    const PureRef<TMfdsAttachmentTools> tools = PureNew<TMfdsAttachmentTools>();
    tools->SetDocument(document.get());
    tools->ExecuteCommand(AddTextAttachmentCommand, nullptr, nullptr);
    EXPECT_TRUE(document->HasTextAttachment());
    EXPECT_EQ(tools->Location()->GetPagePath().GetText(), "PageGeneralAttachment");
    {
        // This page lives only in the inner block, so it is gone before the attachment is removed.
        // While the text is empty the page reports it; the text typed next reaches the document
        // only through SaveData.
        TBomesPage page(document);
        EXPECT_TRUE(page.Field<TBlankItem>("PageGeneralAttachment").IsVisible());
        EXPECT_TRUE(page.Reports().contains("Obecná příloha není vyplněna (pokud přílohu nechcete použít odstraňte ji "
                                            "z podání)."));
        page.Field<TBlankMemo>("mmGeneralAttachment").SetText(QStringLiteral("Žádáme o převod."));
        page.Blank->SaveData();
        EXPECT_EQ(document->GetTextAttachment(), "Žádáme o převod.");
    }
    document->SetTextAttachment(QString(), false);
    tools->ExecuteCommand(RemoveTextAttachmentCommand, nullptr, nullptr);
    EXPECT_FALSE(document->HasTextAttachment());
    // A new page is made so that its visibility follows from the document after the removal.
    TBomesPage page(document);
    EXPECT_FALSE(page.Field<TBlankItem>("PageGeneralAttachment").IsVisible());
}

TEST(TBomesBlank2014, CodesOfTheListsStillToComeAreShownAndNotRefused)
{
    RegisterBomesKinds();
    PureRef<TBomesDocument2014> document = LoadBomesDocument(
        Application(QStringLiteral("<VetaS typ_spravce=\"C\" kc_prevedeni=\"500\" pr_ucelur=\"7\" pr_dan_celur=\"3\"/>")));
    const PureRef<TBomesBlank2014> page = PureNew<TBomesBlank2014>();
    page->ShowLocation(document->GetDocumentLocation().get());
    EXPECT_EQ(page->Box().findChild<TBlankCustomEdit*>(QStringLiteral("cbxPrUcelur_0"))->DisplayText(), "??? (7)");
    TDocumentReportList reports;
    page->VerifyPage(reports, QString());
    // Other reports may appear. Only those that speak of the customs office fail the test, because
    // code 7 has to count as a filled item although its name is unknown.
    for (int i = 0; i < reports.GetCount(); ++i)
        EXPECT_FALSE(reports.Items(i).Text.contains(QStringLiteral("Celní úřad")) ||
                     reports.Items(i).Text.contains(QStringLiteral("celního")))
            << reports.Items(i).Text.toStdString();
}
