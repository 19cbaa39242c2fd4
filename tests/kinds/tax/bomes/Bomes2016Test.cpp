/*
 * Tests two periods of one tax form, the 2016 and 2015 kinds, from recognising a file to saving
 * it. Record strings go through Load and LoadBytes into a document, TPeriodPage shows it with a
 * small fixture code list, and the tests type into fields, read reports or store the page and look
 * at the XML. The kind factories and the code list are static and shared, while documents and
 * pages are built anew by the tests. Building a TPeriodPage registers the family first; the golden
 * test makes its pages directly and so registers it itself.
 */
#include "filing/document/TLocationList.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/tables/TBlankTable.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/bomes/TBomesBlank2016.h"
#include "kinds/tax/bomes/TBomesDocument2016.h"
#include "tests/kinds/tax/TaxGolden.h"
#include "tests/kinds/tax/bomes/BomesPages.h"

#include <gtest/gtest.h>

namespace {

// The row and the Document type must be chosen together: 0 with TBomesDocument2016, 1 with
// TBomesDocument2015. Nothing checks the pair, and a mismatch would give a document the factory of
// the other period.
template <class Document>
PureRef<Document> LoadBytes(int row, const QByteArray& bytes)
{
    // The document is handed a bare pointer to its factory, so the factories are static and
    // outlive the documents of the tests. As this is a function template, each Document type has
    // its own pair, built on the first call.
    static const PureRef<TKindFactory> kinds[] = {PureNew<TBomesKind2016>(BomesKindRows()[0]),
                                                  PureNew<TBomesKind2015>(BomesKindRows()[1])};
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    // Throws rather than going on with an empty document, so a typing error in a test's records
    // shows as such and not as a failed expectation later.
    if (!xml.LoadBytes(bytes))
        throw EXmlParseError(QStringLiteral("The test application is no XML."));
    PureRef<Document> document = PureNew<Document>(kinds[row].get());
    document->LoadXml(xml);
    return document;
}

// Takes just the records and adds the two enclosing elements. The text has no XML declaration, and
// XML without one is read as UTF-8, hence toUtf8.
template <class Document>
PureRef<Document> Load(int row, const QString& records)
{
    return LoadBytes<Document>(
        row, (QStringLiteral("<Pisemnost><DPZMB1>") + records + QStringLiteral("</DPZMB1></Pisemnost>")).toUtf8());
}

// Holds just the entries the tests need. A foreignKey ties an entry to one of another group:
// workplace 2005 belongs to office 451, 2108 to 452 and 3001 to 461. A test that uses a new code
// has to add it here first.
const TXmlDictionary& Dictionary()
{
    static const TXmlDictionary dictionary = FixtureDictionaryOf(
        "<Group name=\"ufo2013\"><Entry key=\"451\" value=\"Hlavní město Prahu\"/>"
        "<Entry key=\"452\" value=\"Středočeský kraj\"/><Entry key=\"461\" value=\"Jihomoravský kraj\"/></Group>"
        "<Group name=\"pracUfo2013\"><Entry key=\"2005\" foreignKey=\"451\" value=\"Prahu 5\"/>"
        "<Entry key=\"2108\" foreignKey=\"452\" value=\"Kladně\"/><Entry key=\"3001\" foreignKey=\"461\" value=\"Brně\"/></Group>"
        "<Group name=\"ZastKod2015\"><Entry key=\"1\" value=\"zákonný zástupce\"/>"
        "<Entry key=\"4c\" value=\"právnická osoba vykonávající daňové poradenství\"/></Group>"
        "<Group name=\"DaneFU2016\"><Entry key=\"70\" value=\"daň z nemovitých věcí\"/>"
        "<Entry key=\"71\" value=\"daň z příjmů fyzických osob ze závislé činnosti\"/>"
        "<Entry key=\"74\" value=\"daň silniční\"/></Group>"
        "<Group name=\"daneFU2014\"><Entry key=\"11\" value=\"daň z příjmů\"/></Group>"
        "<Group name=\"BomesTypPrevedeni\"><Entry key=\"N\" value=\"nedoplatek\"/><Entry key=\"Z\" value=\"zálohu\"/></Group>"
        "<Group name=\"celniUrady2014\"><Entry key=\"1\" value=\"Celní úřad pro Prahu\"/></Group>"
        "<Group name=\"daneCU2014\"><Entry key=\"1\" value=\"clo\"/></Group>");
    return dictionary;
}

template <class Document, class Page>
struct TPeriodPage : TTaxPage<Document, Page>
{
    // The document is passed on by copy, not moved, because the next argument still reads it and
    // the order in which arguments are evaluated is not fixed. The base runs the lambda before it
    // shows the location, so the combos have their code list by the time the values are loaded.
    explicit TPeriodPage(PureRef<Document> document)
        : TTaxPage<Document, Page>(document, document->GetDocumentLocation(), &RegisterBomesKinds,
                                   [](Page& page) { page.SetDictionary(Dictionary()); })
    {
    }
};

using TPage2016 = TPeriodPage<TBomesDocument2016, TBomesBlank2016>;
using TPage2015 = TPeriodPage<TBomesDocument2015, TBomesBlank2015>;

TPage2016 Page2016(const QString& records)
{
    return TPage2016(Load<TBomesDocument2016>(0, records));
}

TPage2015 Page2015(const QString& records)
{
    return TPage2015(Load<TBomesDocument2015>(1, records));
}

// A legal person's regular application for March of the year, row 3 of 6000,
// with more records after it.
QString Application(const QString& year, const QString& more = QString(), const QString& payer = QStringLiteral("typ_ds=\"P\" dic=\"25596641\" zkrobchjm=\"Firma s.r.o.\""))
{
    // The year goes into both bonus_rok and d_bonus, so 2016 gives 15.4.2016. The amounts agree
    // with each other: 10000 less 4000 is 6000. The further records are appended after arg has
    // run, so a percent sign in them stays as it is.
    return QStringLiteral("<VetaD c_ufo_cil=\"452\" zad_typ=\"B\" bonus_mesic=\"3\" bonus_rok=\"%1\" "
                          "kc_bonus_celk=\"10000\" kc_zalohy=\"4000\" kc_bonus_vl=\"6000\" d_bonus=\"15.4.%1\"/>"
                          "<VetaP c_pracufo=\"2108\" %2 naz_obce=\"Kladno\" psc=\"27201\" opr_prijmeni=\"Dvořák\" "
                          "opr_jmeno=\"Petr\" opr_postaveni=\"jednatel\"/>")
               .arg(year, payer) +
           more;
}

// Takes the base class so that documents of both periods fit. The list starts empty and is filled
// by CollectLocations for the given mode, beginning at the document's own location.
QStringList Paths(TBomesDocument2014& document, TLocationListMode mode)
{
    const PureRef<YLocationList> list = PureNew<TLocationList>();
    document.CollectLocations(mode, document.GetDocumentLocation().get(), list.get());
    QStringList paths;
    for (int i = 0; i < list->GetCount(); ++i)
        paths << list->GetItem(i)->GetPagePath().GetText();
    return paths;
}

// The overview of the later forms is the paper form's table: each row's
// number and field lie in its cells, the field owns its amount cell, and the
// fields load, compute and save through it as anywhere else.
template <class Page>
void ExpectOverviewTable(Page page, const QString& year)
{
    const auto& table = page.template Field<TBlankTable>("tblPrehled");
    // The loop below relies on four rows, so a wrong count ends the check here. ASSERT leaves just
    // this function; the calling test goes on.
    ASSERT_EQ(table.GetRowCount(), 4);
    // CellRect counts from the table's corner, while the bounds of labels and fields count from
    // the page's. Adding the table's Left and Top makes the two comparable.
    const auto inTable = [&](int row, int cell) { return table.CellRect(row, cell).translated(table.Left(), table.Top()); };
    // In row order: the loop takes the field for a row by its index.
    const QStringList fields = {"edtKcBonusCelk", "edtKcZalohy", "edtKcBonusVl", "edtDBonus"};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        // The labels are numbered from 1, so row 0 is lblRadek1 with the caption "ř. 1".
        const auto& number = page.template Field<TBlankLabel>(QStringLiteral("lblRadek%1").arg(row + 1));
        EXPECT_EQ(number.Caption(), QStringLiteral("ř. %1").arg(row + 1));
        EXPECT_TRUE(inTable(row, 0).contains(number.Bounds()));
        auto& field = page.template Field<TBlankCustomEdit>(fields[row]);
        EXPECT_TRUE(inTable(row, 2).contains(field.Bounds()));
        // The cell must lead to the very same object, hence the comparison of addresses.
        EXPECT_EQ(table.GetCellFocusControl(row, 2), &field);
        EXPECT_TRUE(table.GetCellBordered(row, 2));
        // Compared with the field's current colour rather than a fixed one, so the cell has to
        // follow the state of its field.
        EXPECT_EQ(table.GetCellBackground(row, 2).Color(), field.CurrentColor());
    }

    // The values as loaded from Application, checked before typing changes them.
    EXPECT_EQ(page.template Field<TBlankNumberEdit>("edtKcBonusCelk").GetValue(), "10000");
    EXPECT_EQ(page.template Field<TBlankNumberEdit>("edtKcZalohy").GetValue(), "4000");
    EXPECT_EQ(page.template Field<TBlankNumberEdit>("edtKcBonusVl").GetValue(), "6000");
    EXPECT_EQ(page.template Field<TBlankCustomEdit>("edtDBonus").GetValue(), QStringLiteral("15.4.") + year);
    // The third row is computed from the first two: 12000 less 4000 gives 8000.
    TypeInto(page.template Field<TBlankNumberEdit>("edtKcBonusCelk"), "12000");
    EXPECT_EQ(page.template Field<TBlankNumberEdit>("edtKcBonusVl").GetValue(), "8000");
    // Until this call the typed and computed values are in the fields alone; the attributes read
    // below come from the document.
    page.Blank->SaveData();
    const TXmlNode header = page.Document->GetFormElement().SelectSingleNode(QStringLiteral("VetaD"));
    EXPECT_EQ(header.GetAttribute(QStringLiteral("kc_bonus_celk")), "12000");
    EXPECT_EQ(header.GetAttribute(QStringLiteral("kc_zalohy")), "4000");
    EXPECT_EQ(header.GetAttribute(QStringLiteral("kc_bonus_vl")), "8000");
    EXPECT_EQ(header.GetAttribute(QStringLiteral("d_bonus")), QStringLiteral("15.4.") + year);
}

} // namespace

// Both factories judge the same header, which shows that the periods do not claim each other's
// files.
TEST(TBomesKind2016, RecognitionByPeriod)
{
    struct TCase
    {
        const char* Header;
        TKindRecognition By2016;
        TKindRecognition By2015;
    };
    constexpr auto Kind = TKindRecognition::ThisKind;
    constexpr auto Other = TKindRecognition::ThisFormOtherPeriod;
    constexpr auto Not = TKindRecognition::NotThisForm;
    // The 2016 kind takes 2016 and 2017, the 2015 kind 2015. Spaces around the year are ignored. A
    // year that is missing or no number still counts as this form but belongs to neither period,
    // while dokument MB2 is another form whatever its year.
    const QList<TCase> cases = {
        {"k_uladis=\"DPZ\" dokument=\"MB1\" bonus_rok=\"2015\"", Other, Kind},
        {"k_uladis=\"DPZ\" dokument=\"MB1\" bonus_rok=\" 2017 \"", Kind, Other},
        {"k_uladis=\"DPZ\" dokument=\"MB1\" bonus_rok=\"2016\"", Kind, Other},
        {"k_uladis=\"DPZ\" dokument=\"MB1\" bonus_rok=\"dva\"", Other, Other},
        {"k_uladis=\"DPZ\" dokument=\"MB1\"", Other, Other},
        {"k_uladis=\"DPZ\" dokument=\"MB2\" bonus_rok=\"2016\"", Not, Not},
    };
    const PureRef<TKindFactory> kind2016 = PureNew<TBomesKind2016>(BomesKindRows()[0]);
    const PureRef<TKindFactory> kind2015 = PureNew<TBomesKind2015>(BomesKindRows()[1]);
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Header);
        TXmlDocument xml = TXmlDocument::Create();
        // Recognising is pointless on a header that did not parse, so a broken case ends the test.
        ASSERT_TRUE(xml.LoadXml(QStringLiteral("<Pisemnost><DPZMB1><VetaD %1/></DPZMB1></Pisemnost>")
                                    .arg(QString::fromUtf8(test.Header))));
        EXPECT_EQ(kind2016->RecogniseDocument(xml), test.By2016);
        EXPECT_EQ(kind2015->RecogniseDocument(xml), test.By2015);
    }
}

TEST(TBomesDocument2016, RecordOrderSubtitlesAndLocations)
{
    // The records are given in the reverse of their proper order, and the header has neither month
    // nor year.
    PureRef<TBomesDocument2016> document =
        Load<TBomesDocument2016>(0, QStringLiteral("<VetaS kc_prevedeni=\"1\"/><VetaP dic=\"1\"/><VetaD zad_typ=\"D\"/>"));
    // Without a period the subtitle is the filing type alone, with no dash before it.
    EXPECT_EQ(document->GetSubtitle(), "dodatečná");
    document->PrepareForSave();
    QStringList names;
    for (TXmlNode child = document->GetFormElement().FirstChild(); child; child = child.NextSibling())
        names << child.NodeName();
    // PrepareForSave has put the records in the order D, P, S.
    EXPECT_EQ(names, (QStringList{"VetaD", "VetaP", "VetaS"}));
    // The loaded VetaD had no dokument attribute, so the document itself supplies it.
    EXPECT_EQ(document->GetFormElement().SelectSingleNode(QStringLiteral("VetaD/@dokument")).Text(), "MB1");

    // The month loses its leading zero: 03 becomes 3/2016. Type B adds nothing to the subtitle,
    // whereas D adds its name after a dash.
    EXPECT_EQ(Load<TBomesDocument2016>(0, QStringLiteral("<VetaD bonus_mesic=\"03\" bonus_rok=\"2016\" zad_typ=\"B\"/>"))
                  ->GetSubtitle(),
              "3/2016");
    EXPECT_EQ(Load<TBomesDocument2016>(0, QStringLiteral("<VetaD bonus_mesic=\"03\" bonus_rok=\"2016\" zad_typ=\"D\"/>"))
                  ->GetSubtitle(),
              "3/2016 - dodatečná");

    // The attachments page is listed in the contents and verified, but is not printed. The 2015
    // document does not have it even in the contents.
    EXPECT_FALSE(Paths(*document, lmPrinting).contains("PageFileAttachments"));
    EXPECT_TRUE(Paths(*document, lmContents).contains("PageFileAttachments"));
    EXPECT_TRUE(Paths(*document, lmVerification).contains("PageFileAttachments"));
    EXPECT_FALSE(Paths(*Load<TBomesDocument2015>(1, QStringLiteral("<VetaD/>")), lmContents).contains("PageFileAttachments"));
}

TEST(TBomesBlank2016, RowThreeTransferBlocksAndPostCodes)
{
    TPage2016 page = Page2016(QStringLiteral("<VetaD/>"));
    auto& own = page.Field<TBlankNumberEdit>("edtKcBonusVl");
    TypeInto(page.Field<TBlankNumberEdit>("edtKcBonusCelk"), "10000");
    TypeInto(page.Field<TBlankNumberEdit>("edtKcZalohy"), "2500");
    // 10000 less 2500.
    EXPECT_EQ(own.GetValue(), "7500");
    // An empty operand empties the result; it is not counted as zero, which would have given
    // 10000.
    TypeInto(page.Field<TBlankNumberEdit>("edtKcZalohy"), "");
    EXPECT_EQ(own.GetValue(), "");
    // Unlocking hands the row to the user. The 7000 typed next stays when row two becomes 1000,
    // although the computed value would be 9000.
    own.SetLocked(false);
    TypeInto(own, "7000");
    TypeInto(page.Field<TBlankNumberEdit>("edtKcZalohy"), "1000");
    EXPECT_EQ(own.GetValue(), "7000");

    // The third block is filled while the first two stay empty, to see what becomes of the gap on
    // saving.
    TypeInto(page.Field<TBlankNumberEdit>("edtKcPrevedeni_2"), "300");
    page.Field<TBlankMark>("mrkTypSpravceF_2").SetChecked(true);
    page.Field<TBlankDictionaryCombo>("cbxTypPrevedeni_2").SetKey("N");
    page.Blank->SaveData();
    // The unlocked state is stored beside the amount.
    EXPECT_EQ(page.Document->GetFormElement().SelectSingleNode(QStringLiteral("VetaD/@meta_kc_bonus_vl_locked")).Text(),
              "no");
    // The empty blocks leave no record. The count is asserted because the reopened page below
    // depends on it.
    ASSERT_EQ(page.Document->GetFormElement().SelectNodes(QStringLiteral("VetaS")).size(), 1);
    // Goes through the saved bytes, so the new page sees just what the XML holds. The one record
    // now fills block 0, and block 2 is empty.
    TPage2016 reopened(LoadBytes<TBomesDocument2016>(0, page.Document->Xml().SaveToBytes()));
    EXPECT_EQ(reopened.Field<TBlankNumberEdit>("edtKcPrevedeni_0").GetValue(), "300");
    EXPECT_EQ(reopened.Field<TBlankDictionaryCombo>("cbxTypPrevedeni_0").GetKey(), "N");
    EXPECT_EQ(reopened.Field<TBlankNumberEdit>("edtKcPrevedeni_2").GetValue(), "");

    // A post code with a space tells the fields apart: on the 2016 page edtPsc accepts it and
    // edtVrPSC does not, and on the 2015 page both refuse it.
    for (const char* name : {"edtPsc", "edtVrPSC"})
        TypeInto(page.Field<TBlankValidatedEdit>(QLatin1String(name)), "272 01");
    EXPECT_TRUE(page.Field<TBlankValidatedEdit>("edtPsc").IsValid());
    EXPECT_FALSE(page.Field<TBlankValidatedEdit>("edtVrPSC").IsValid());
    TPage2015 page2015 = Page2015(QStringLiteral("<VetaD/>"));
    for (const char* name : {"edtPsc", "edtVrPSC"}) {
        TypeInto(page2015.Field<TBlankValidatedEdit>(QLatin1String(name)), "272 01");
        EXPECT_FALSE(page2015.Field<TBlankValidatedEdit>(QLatin1String(name)).IsValid()) << name;
    }
}

TEST(TBomesBlank2016, TheOfficeAndItsWorkplace)
{
    TPage2016 page = Page2016(QStringLiteral("<VetaD/>"));
    auto& office = page.Field<TBlankDictionaryCombo>("cbxCUfoCil");
    auto& workplace = page.Field<TBlankDictionaryCombo>("cbxCPracufo");
    // Choosing a workplace sets its office through the foreignKey of the code list: 2005 leads to
    // 451.
    TypeInto(workplace, "2005");
    EXPECT_EQ(office.GetKey(), "451");
    // The other direction: workplace 2005 does not belong to office 461, so it is cleared, and the
    // combo's group is narrowed to the workplaces of 461.
    TypeInto(office, "461");
    EXPECT_EQ(workplace.GetKey(), "");
    EXPECT_EQ(workplace.DictionaryGroup(), "pracUfo2013|461");
}

TEST(TBomesBlank2016, TransfersBeyondTheThreeBlocksAreKeptAndWarned)
{
    QString transfers;
    // Four transfers of 100, 200, 300 and 400, one more than the page has blocks for.
    for (int i = 1; i <= 4; ++i)
        transfers += QStringLiteral("<VetaS typ_spravce=\"C\" kc_prevedeni=\"%1\" pr_ucelur=\"1\" pr_dan_celur=\"1\"/>").arg(i * 100);
    TPage2016 page = Page2016(Application(QStringLiteral("2016"), transfers));
    EXPECT_TRUE(page.Reports().join(u'\n').contains(QStringLiteral("více převodů")));
    // Storing the page must not drop the record that had no block, nor change the order of the
    // four.
    page.Blank->SaveData();
    QStringList amounts;
    for (const TXmlNode& transfer : page.Document->GetFormElement().SelectNodes(QStringLiteral("VetaS")))
        amounts << transfer.GetAttribute(QStringLiteral("kc_prevedeni"));
    EXPECT_EQ(amounts, (QStringList{"100", "200", "300", "400"}));
}

// A case is one application with a year, further records and a payer, and one text that must or
// must not turn up in its reports.
TEST(TBomesBlank2016, Checks)
{
    struct TCase
    {
        const char* Year;
        const char* More;
        const char* Report;
        // The two defaults let a case stop after the report text: the report is expected and the
        // payer is a legal person with a valid number.
        bool Expected = true;
        const char* Payer = "typ_ds=\"P\" dic=\"25596641\" zkrobchjm=\"Firma s.r.o.\"";
    };
    // Several cases work in pairs. The same VetaS of type Z with tax 70 is refused in 2020 for the
    // choice of tax and in 2021 for having a type at all. Tax 71 is refused for an advance in
    // VetaS but accepted in VetaJ. A person signing without a birth date is reported until
    // zast_ev_cislo is given. Where a report is not expected, the text is just its beginning, so
    // that a different ending would be caught as well.
    const QList<TCase> cases = {
        {"2016", "", "Položka Název právnické osoby se nevyplňuje pro fyzickou osobu.", true,
         "typ_ds=\"F\" dic=\"7103192745\" zkrobchjm=\"Firma\" prijmeni=\"Novák\" jmeno=\"Jan\""},
        {"2016", "", "Položka Fyzická osoba - Příjmení", false, "typ_ds=\"L\" dic=\"25596641\""},
        {"2016", "<VetaV kc_vraceni=\"500\"/>", "Pokud je vyplněna položka Vrátit částku musí být zvolen způsob vrácení."},
        {"2016",
         "<VetaV kc_vraceni=\"500\" vr_zpusob=\"A\" vr_prijmeni=\"Novák\" vr_jmeno=\"Jan\" vr_naz_obce=\"Kladno\" "
         "vr_psc=\"27201\" vr_c_komds=\"123\"/>",
         "Položka Vrácení na účet - Číslo účtu se vyplňuje jen když je zvoleno vrácení na účet."},
        {"2020", "<VetaS typ_spravce=\"F\" kc_prevedeni=\"300\" pr_ufo=\"451\" pr_dan_ufo=\"70\" typ_prevedeni=\"Z\"/>",
         "Při převodu na zálohu na daň může být vybrána pouze Daň silniční nebo Daň z příjmů (fyz. nebo pr. osob) "
         "vybíraná srážkou dle zvl. sazby daně."},
        {"2021", "<VetaS typ_spravce=\"F\" kc_prevedeni=\"300\" pr_ufo=\"451\" pr_dan_ufo=\"70\" typ_prevedeni=\"Z\"/>",
         "Od roku 2021 a dále se již typ převedení nerozlišuje (kolonka musí být prázdná)."},
        {"2021",
         "<VetaJ j_kc_prevedeni=\"300\" j_nazev=\"Jiná s.r.o.\" j_dic=\"25596641\" j_typ_spravce=\"F\" "
         "j_pr_ufo=\"451\" j_pr_dan_ufo=\"70\" j_typ_prevedeni=\"Z\"/>",
         "Od roku 2021 a dále je možný typ použití pouze jako nedoplatek daně."},
        {"2019",
         "<VetaJ j_kc_prevedeni=\"300\" j_nazev=\"Jiná s.r.o.\" j_dic=\"25596641\" j_typ_spravce=\"F\" "
         "j_pr_ufo=\"451\" j_pr_dan_ufo=\"71\" j_typ_prevedeni=\"Z\"/>",
         "Při převodu na zálohu", false},
        {"2019", "<VetaS typ_spravce=\"F\" kc_prevedeni=\"300\" pr_ufo=\"451\" pr_dan_ufo=\"71\" typ_prevedeni=\"Z\"/>",
         "Při převodu na zálohu na daň může být vybrána pouze Daň silniční nebo Daň z příjmů"},
        {"2016", "<VetaS typ_spravce=\"F\" kc_prevedeni=\"300\" pr_ufo=\"452\" pr_dan_ufo=\"74\" typ_prevedeni=\"N\"/>",
         "Částku nelze převádět", false},
        {"2015", "", "Tento formulář lze použít pouze pro období od roku 2016 (pro jiné období zvolte odpovídající "
                     "formulář)."},
        {"2016", "", "Daňové identifikační číslo neodpovídá druhu daňového subjektu (DIČ právnické osoby musí být IČ "
                     "organizace nebo vlastní číslo plátce).", true,
         "typ_ds=\"P\" dic=\"7103192745\" zkrobchjm=\"Firma s.r.o.\""},
        {"2016", "", "Daňové identifikační číslo neodpovídá druhu daňového subjektu (zadané DIČ není vlastním číslem "
                     "plátcovy pokladny).", true,
         "typ_ds=\"L\" dic=\"25596641\""},
        {"2016", "", "Pokud je podepisující osobou fyzická osoba musí být vyplněna položka Podepisující osoba - "
                     "Datum narození nebo Podepisující osoba - Evid. číslo daňového poradce.", true,
         "typ_ds=\"P\" dic=\"25596641\" zkrobchjm=\"Firma s.r.o.\" zast_typ=\"F\" zast_prijmeni=\"Malý\" "
         "zast_jmeno=\"Jan\""},
        {"2016", "", "Pokud je podepisující osobou fyzická osoba musí být vyplněna položka", false,
         "typ_ds=\"P\" dic=\"25596641\" zkrobchjm=\"Firma s.r.o.\" zast_typ=\"F\" zast_prijmeni=\"Malý\" "
         "zast_jmeno=\"Jan\" zast_ev_cislo=\"1234\""},
        {"2016", "", "Podepisující osoba nemůže být Fyzická osoba pokud je vybrán Kód podepisující osoby 4c:", true,
         "typ_ds=\"P\" dic=\"25596641\" zkrobchjm=\"Firma s.r.o.\" zast_typ=\"F\" zast_kod=\"4c\" "
         "zast_prijmeni=\"Malý\" zast_jmeno=\"Jan\" zast_ev_cislo=\"1234\""},
        {"2016", "", "Daňové identifikační číslo neodpovídá druhu daňového subjektu (DIČ fyzické osoby", true,
         "typ_ds=\"F\" dic=\"25596641\" prijmeni=\"Novák\" jmeno=\"Jan\""},
    };
    for (const TCase& test : cases) {
        // The records and the payer appear in a failure message, and the reports are added below.
        // The year is not traced, so cases differing in it alone are told apart by their reports.
        SCOPED_TRACE(test.More);
        SCOPED_TRACE(test.Payer);
        TPage2016 page = Page2016(Application(QString::fromUtf8(test.Year), QString::fromUtf8(test.More),
                                              QString::fromUtf8(test.Payer)));
        // Joined into one string so that part of a report is enough to match.
        const QString reports = page.Reports().join(u'\n');
        EXPECT_EQ(reports.contains(QString::fromUtf8(test.Report)), test.Expected) << reports.toStdString();
    }
}

TEST(TBomesBlank2016, TheSumOfTheUses)
{
    // The complete report, since the first check looks for an equal entry in the list and not for
    // a part of one.
    const QString sum = QStringLiteral("Součet položek Vrátit částku + Ponechat částku nemůže být vyšší než částka "
                                       "bonusu vyplacená z vlastních finančních prostředků (ř.3).");
    const QString refund = QStringLiteral("<VetaV kc_vraceni=\"%1\" vr_zpusob=\"U\" vr_c_komds=\"123\" vr_k_bank=\"0800\"/>");
    // Lowers row three to 1000 and keeps 500: 600 + 500 = 1100 is over 1000. The report also
    // depends on the loaded 1000 being left alone, because the computed 10000 - 4000 = 6000 would
    // allow the sum. The replaced text must match Application's letter for letter, or nothing is
    // replaced.
    TPage2016 page = Page2016(Application(QStringLiteral("2016"), refund.arg(600)).replace(QStringLiteral("kc_bonus_vl=\"6000\""), QStringLiteral("kc_bonus_vl=\"1000\" kc_ponech=\"500\"")));
    EXPECT_TRUE(page.Reports().contains(sum)) << page.Reports().join(u'\n').toStdString();
    // Here 0 + 1500 is over 1000 too, but the refund of 0 is itself invalid, so the sum is not
    // checked.
    TPage2016 invalid = Page2016(Application(QStringLiteral("2016"), refund.arg(0)).replace(QStringLiteral("kc_bonus_vl=\"6000\""), QStringLiteral("kc_bonus_vl=\"1000\" kc_ponech=\"1500\"")));
    EXPECT_FALSE(invalid.Reports().join(u'\n').contains(QStringLiteral("Součet položek"))) << "an amount below its minimum stops the sum";
}

TEST(TBomesBlank2015, DiffersFromThe2016Page)
{
    // Office 452 is also the c_ufo_cil of Application, so the transfer goes to the payer's own
    // office.
    const QString transfer = QStringLiteral("<VetaS typ_spravce=\"F\" kc_prevedeni=\"300\" pr_ufo=\"452\" pr_dan_ufo=\"11\"/>");
    const QString sameOffice = QStringLiteral("Částku nelze převádět na úhradu nedoplatku u stejného firnančního úřadu u "
                                              "kterého je subjekt registrován.");
    // The 2015 page refuses such a transfer and the 2016 page allows it. The text is compared with
    // a whole report, so its spelling has to stay the same as the page's.
    EXPECT_TRUE(Page2015(Application(QStringLiteral("2015"), transfer)).Reports().contains(sameOffice));
    EXPECT_FALSE(Page2016(Application(QStringLiteral("2016"), transfer)).Reports().contains(sameOffice));

    // An application for 2016 on the 2015 page, the counterpart of the case in Checks that puts
    // 2015 on the 2016 page.
    TPage2015 page = Page2015(Application(QStringLiteral("2016")));
    EXPECT_TRUE(page.Reports().contains(QStringLiteral(
        "Tento formulář lze použít pouze pro období roku 2015 (pro jiné období zvolte odpovídající formulář).")));
    auto& year = page.Field<TBlankNumberEdit>("edtBonusRok");
    TypeInto(year, "2031");
    EXPECT_FALSE(year.IsValid());
    auto& dic = page.Field<TBlankTextEdit>("edtDic");
    // The field takes digits but not the letter C, and at most ten characters.
    EXPECT_FALSE(dic.IsCharEnabled(u'C'));
    EXPECT_TRUE(dic.IsCharEnabled(u'2'));
    EXPECT_EQ(dic.MaxEnabledLength(), 10);
    // Looked up directly in the box, because Field throws when an item is missing and here its
    // absence is what is expected.
    EXPECT_EQ(page.Blank->Box().findChild<TBlankItem*>(QStringLiteral("cbxTypPrevedeni_0")), nullptr);
    EXPECT_EQ(page.Blank->Box().findChild<TBlankItem*>(QStringLiteral("PageFileAttachments")), nullptr);
}

TEST(TBomesBlank2016, TheOverviewIsTheDrawnTable)
{
    // One set of expectations serves both periods; the year matters just for the date in row four.
    ExpectOverviewTable(Page2016(Application(QStringLiteral("2016"))), QStringLiteral("2016"));
    ExpectOverviewTable(Page2015(Application(QStringLiteral("2015"))), QStringLiteral("2015"));
}

// Each period's application loaded, its page shown and stored, and prepared
// for saving, as the editor does it.
TEST(BomesGolden, TheLaterPeriodsSaveAsExpected)
{
    // The pages below are made with PureNew, without TPeriodPage, so the layouts have to be
    // registered before that.
    RegisterBomesKinds();
    const QString folder = QStringLiteral(DOKALIS_SOURCE_ROOT "/tests/kinds/tax/bomes/golden/");
    // A generic lambda, as the two periods have different document and page classes. The id names
    // the expected file and, should the bytes differ, the file left with the actual output.
    const auto roundTrip = [&](auto document, auto page, const QString& id) {
        page->ShowLocation(document->GetDocumentLocation().get());
        page->SaveData();
        // Comes after SaveData, so that the records the page wrote are put in order too.
        document->PrepareForSave();
        document->RemoveProvenanceComments(QStringLiteral("Editor"));
        // The attachments' key changes from run to run.
        for (TXmlNode named : document->Xml().AsNode().SelectNodes(QStringLiteral("//*[@meta_guid]")))
            named.RemoveAttribute(QStringLiteral("meta_guid"));
        ExpectGolden(document->Xml().SaveToBytes(), folder + id + QStringLiteral(".saved.xml"), id);
        // The saved file may hold meta_ attributes, such as the lock of row three, but the
        // sentence must be free of them.
        EXPECT_FALSE(document->GetSentence().Xml().contains(QStringLiteral("meta_")));
    };
    // The constant gives both the input, id.xml, and the expected output, id.saved.xml, in the
    // golden folder.
    roundTrip(LoadBytes<TBomesDocument2016>(0, ReadGoldenFile(folder + Bomes2016 + QStringLiteral(".xml"))),
              PureNew<TBomesBlank2016>(), Bomes2016);
    roundTrip(LoadBytes<TBomesDocument2015>(1, ReadGoldenFile(folder + Bomes2015 + QStringLiteral(".xml"))),
              PureNew<TBomesBlank2015>(), Bomes2015);
}
