/*
 * Checks the documents of the 2013 and 2015 returns and the sums their pages compute. The document
 * tests load short XML fragments and look at locks, record order, contents, attachment locations
 * and subtitles. The compute tests open a page on a clean return, type into a field to set off the
 * computation and read the dependent rows. Versions() supplies both kinds where they must behave
 * alike.
 */
#include "filing/document/TLocationList.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankMemo.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "foundation/text/DateTimeText.h"
#include "kinds/tax/dph/TDphBlank2013.h"
#include "kinds/tax/dph/TDphDocument2013.h"
#include "tests/kinds/tax/dph/DphTestPage.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

// The VAT return of form versions 18 (2013 and 2014) and 19 (2015): what
// differs from the current form and what both versions must do alike.

namespace {

struct TVersion
{
    // Besides labelling failures, this is the ending of the page's class name: "2015" becomes
    // "TDphBlank2015" in the test of the attachment page.
    const char* Name;
    PureRef<TKindFactory> Kind;
    const char* Year;
};

QList<TVersion> Versions()
{
    return {{"2013", DphKind2013Instance(), "2014"}, {"2015", DphKind2015Instance(), "2015"}};
}

// A clean regular return of the version's year.
QString CleanReturn(const TVersion& version, TDphRecords changes = {})
{
    // emplace leaves an existing key alone, so a case that brings its own year or filing date
    // keeps it.
    changes["VetaD"].emplace("rok", version.Year);
    changes["VetaD"].emplace("d_poddp", QStringLiteral("15.4.%1").arg(QLatin1String(version.Year)));
    return CleanDphReturn(changes);
}

// Walks the locations depth first and gives one line for each: two spaces for each level, the
// caption, and the hint in parentheses if there is one. A null parent starts at the root, so a
// section two levels down reads "    Plátce (str. 1)".
QStringList Tree(TDphDocument& document, TLocationListMode mode, YLocation* parent = nullptr, int depth = 0)
{
    QStringList lines;
    // Each call needs its own list, because the recursion below fills another one while this one
    // is still being read.
    const PureRef<YLocationList> list = PureNew<TLocationList>();
    document.CollectLocations(mode, parent ? parent : RootLocation().get(), list.get());
    for (int i = 0; i < list->GetCount(); ++i) {
        const PureRef<YLocation> location = list->GetItem(i);
        const QString hint = location->GetHint().isEmpty() ? QString() : u" (" + location->GetHint() + u')';
        lines << QString(depth * 2, u' ') + location->GetCaption() + hint;
        lines << Tree(document, mode, location.get(), depth + 1);
    }
    return lines;
}

QString Value(TDphPage& page, const char* field)
{
    return page.Field<TBlankNumberEdit>(QLatin1String(field)).GetValue();
}

} // namespace

TEST(TDphDocument2013, ANewReturnHoldsOnlyTheDateOfFillingAndCountsAsUntouched)
{
    for (const TVersion& version : Versions()) {
        SCOPED_TRACE(version.Name);
        const PureRef<TDphDocument> document = LoadDphReturn(QString(), version.Kind);
        document->InitNew();
        EXPECT_EQ(DphValue(*document, "VetaD/@d_poddp"), FormatDateTime(QStringLiteral("dd.mm.yyyy"), Today()));
        // The path takes all attributes of all records directly under the form, so a count of 1
        // proves that the filing date checked above is the only value filled in.
        EXPECT_EQ(document->GetFormElement().SelectNodes(QStringLiteral("*/@*")).size(), 1);
        // Filling in the date by InitNew must not count as an edit by the user.
        EXPECT_FALSE(document->IsEdited());
    }
}

TEST(TDphDocument2013, TheCheckAfterLoadingUnlocksRowSixtyTwoOnlyWhenItDiffers)
{
    struct TCase
    {
        const char* Name;
        const char* Records;
        const char* Lock;
    };
    // Row 62 is compared with the sum of the tax rows less row 61. In the last case 1000 + 10 -
    // 100 = 910 agrees and the row stays locked. An empty or unreadable row 62 differs and is
    // unlocked with "no", whereas an unreadable operand such as "abc" in row 1 leaves the lock as
    // it was.
    const TCase cases[] = {
        {"everything empty, row 62 zero", R"(<Veta6 dan_zocelk="0"/>)", "(none)"},
        {"row 62 empty, row 1 holding 100", R"(<Veta1 dan23="100"/>)", "no"},
        {"row 62 no number", R"(<Veta6 dan_zocelk="abc"/>)", "no"},
        {"row 1 no number", R"(<Veta1 dan23="abc"/><Veta6 dan_zocelk="5"/>)", "(none)"},
        {"the sum less row 61", R"(<Veta1 dan23="1000" dan_psl5_z="10"/><Veta6 dan_vrac="100" dan_zocelk="910"/>)",
         "(none)"},
    };
    for (const TVersion& version : Versions())
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(version.Name) + ": " + c.Name);
            const PureRef<TDphDocument> document = LoadDphReturn(QLatin1String(c.Records), version.Kind);
            EXPECT_EQ(DphValue(*document, "@meta_Locked_dan_zocelk"), QLatin1String(c.Lock));
        }
}

TEST(TDphDocument2013, SavingPutsTheRecordsInTheirOrderWithTheFixedCodes)
{
    // The records are given out of order on purpose, with Prilohy first, so that the order found
    // after PrepareForSave cannot come from the input.
    const PureRef<TDphDocument> document = LoadDphReturn(
        QStringLiteral("<Prilohy/><VetaR kod_sekce=\"O\" poradi=\"1\" t_prilohy=\"x\"/><Veta6/><Kontrola2/>"
                       "<Veta2/><VetaD rok=\"2014\"/><Veta5/><Veta1/><VetaP/><Veta4/><Veta3/>"),
        DphKind2013Instance());
    document->PrepareForSave();
    QStringList order;
    for (TXmlNode child = document->GetFormElement().FirstChild(); child; child = child.NextSibling())
        order << child.NodeName();
    EXPECT_EQ(order, (QStringList{"Kontrola2", "VetaD", "VetaP", "Veta1", "Veta2", "Veta3", "Veta4", "Veta5", "Veta6",
                                  "VetaR", "Prilohy"}));
    // The loaded VetaD has only the year, so both codes must have been added by the program.
    EXPECT_EQ(DphValue(*document, "VetaD/@k_uladis"), u"DPH");
    EXPECT_EQ(DphValue(*document, "VetaD/@dokument"), u"DP3");
}

TEST(TDphDocument2013, TheContentsListThePagesTheReturnHas)
{
    const PureRef<TDphDocument> regular =
        LoadDphReturn(QStringLiteral("<VetaD dapdph_forma=\"B\"/>"), DphKind2013Instance());
    // A regular return has just the two pages of the form. The sections under each page carry the
    // number of the page they are on.
    EXPECT_EQ(Tree(*regular, lmContents),
              (QStringList{"Přiznání k DPH",
                           "  Daňový subjekt (str. 1)",
                           "    Plátce (str. 1)",
                           "    Zástupce (str. 1)",
                           "  Daň z přidané hodnoty (str. 2)",
                           "    I.   Zdanitelná plnění (str. 2)",
                           "    II.  Ostatní plnění (str. 2)",
                           "    III. Doplňující údaje (str. 2)",
                           "    IV.  Nárok na odpočet daně (str. 2)",
                           "    V.   Krácení nároku na odpočet daně (str. 2)",
                           "    VI.  Výpočet daňové povinnosti (str. 2)"}));

    // Type E calls for the page of reasons and the VetaR record for the general attachment, so
    // both optional pages appear and take the numbers 3 and 4.
    const PureRef<TDphDocument> supplementary = LoadDphReturn(
        QStringLiteral("<VetaD dapdph_forma=\"E\"/><VetaR kod_sekce=\"O\" poradi=\"1\" t_prilohy=\"text\"/>"),
        DphKind2015Instance());
    const QStringList tree = Tree(*supplementary, lmContents);
    // The pattern wants exactly two spaces before the text, which picks the pages and leaves out
    // the form above them and the sections below.
    EXPECT_EQ(tree.filter(QRegularExpression(QStringLiteral("^  \\S"))),
              (QStringList{"  Daňový subjekt (str. 1)", "  Daň z přidané hodnoty (str. 2)",
                           "  Důvody dodatečného přiznání (str. 3)", "  Obecná příloha (str. 4)"}));
    // These two captions are worded differently in 2015; the 2013 tree above has "Zástupce" and
    // "Výpočet daňové povinnosti" in their place.
    EXPECT_TRUE(tree.contains(QStringLiteral("    Podepisující osoba (str. 1)")));
    EXPECT_TRUE(tree.contains(QStringLiteral("    VI.  Výpočet daně (str. 2)")));
}

TEST(TDphDocument2013, TheGeneralAttachmentPageIsFoundOnlyWhileTheReturnHasIt)
{
    for (const TVersion& version : Versions()) {
        SCOPED_TRACE(version.Name);
        const PureRef<TDphDocument> with = LoadDphReturn(
            QStringLiteral("<VetaD dapdph_forma=\"B\"/><VetaR kod_sekce=\"O\" poradi=\"1\" t_prilohy=\"t\"/>"),
            version.Kind);
        const PureRef<YLocation> location = with->GetTextAttachmentLocation();
        EXPECT_EQ(location->GetCaption(), u"Obecná příloha");
        EXPECT_EQ(location->GetPageClass()->Name(), QStringLiteral("TDphBlank") + QLatin1String(version.Name));
        const PureRef<TDphDocument> without =
            LoadDphReturn(QStringLiteral("<VetaD dapdph_forma=\"B\"/>"), version.Kind);
        // Without the attachment the location is still an object, only with an empty caption, so a
        // caller has to test the caption and not the pointer.
        EXPECT_EQ(without->GetTextAttachmentLocation()->GetCaption(), u"");
        EXPECT_EQ(without->GetFileAttachmentsPageMask(), u"") << "no page of file attachments";
    }
}

TEST(TDphDocument2013, TheSubtitleNamesTheFormTypeButTheRegularOne)
{
    const PureRef<TDphDocument> corrective = LoadDphReturn(
        QStringLiteral("<VetaD ctvrt=\"2\" rok=\"2014\" dapdph_forma=\"O\"/>"), DphKind2013Instance());
    // The quarter is shown as a Roman numeral, 2 giving "II", and the form type follows the year.
    // Type B adds nothing, as the next document shows.
    EXPECT_EQ(corrective->GetSubtitle(), QStringLiteral("II/2014 - řádné/opravné"));
    const PureRef<TDphDocument> regular = LoadDphReturn(
        QStringLiteral("<VetaD ctvrt=\"2\" rok=\"2014\" dapdph_forma=\"B\"/>"), DphKind2013Instance());
    EXPECT_EQ(regular->GetSubtitle(), QStringLiteral("II/2014"));
    EXPECT_TRUE(TDphDocument2013::IsSupplementaryForm(QStringLiteral("E")));
    EXPECT_FALSE(TDphDocument2015::IsSupplementaryForm(QStringLiteral("O")));
}

TEST(TDphBlank2013Compute, TheSixStepsOnCalculatedNumbers)
{
    struct TCase
    {
        const char* Name;
        TDphRecords Records;
        // Rows 46 reduced, 52, 62, 64, 65, 66; "" empty.
        QStringList Rows;
    };
    // A coefficient of 95 or more counts as full, so 1000 stays 1000, while 94.5 gives 945. The
    // product 1001 × 0.3333 = 333.63 is rounded to 334, and a missing coefficient gives 0. The
    // result of 900 goes to row 64 in a regular return and to row 66 in a supplementary one, where
    // rows 64 and 65 stay empty.
    const QList<TCase> cases = {
        {"everything empty", {}, {"", "", "", "", "", ""}},
        {"regular", {{"Veta1", {{"dan23", "1000"}}}, {"Veta6", {{"dan_vrac", "100"}, {"dan_zocelk", "900"}}}},
         {"", "", "900", "900", "0", ""}},
        {"supplementary",
         {{"VetaD", {{"dapdph_forma", "D"}, {"d_zjist", "1.2.2014"}}},
          {"Veta1", {{"dan23", "1000"}}},
          {"Veta6", {{"dan_vrac", "100"}, {"dan_zocelk", "900"}}}},
         {"", "", "900", "", "", "900"}},
        {"coefficient 95", {{"Veta4", {{"odp_tuz23", "1000"}}}, {"Veta5", {{"koef_p20_nov", "95"}}}},
         {"1000", "1000", "", "0", "1000", ""}},
        {"coefficient 94.5", {{"Veta4", {{"odp_tuz23", "1000"}}}, {"Veta5", {{"koef_p20_nov", "94.5"}}}},
         {"1000", "945", "", "0", "945", ""}},
        {"coefficient 33.33 of 1001", {{"Veta4", {{"odp_tuz23", "1001"}}}, {"Veta5", {{"koef_p20_nov", "33.33"}}}},
         {"1001", "334", "", "0", "334", ""}},
        {"no coefficient", {{"Veta4", {{"odp_tuz23", "1000"}}}}, {"1000", "0", "", "0", "0", ""}},
    };
    // The fields stand in the same order as the expected values in Rows; a change to one list
    // needs the same change in the other.
    const char* const rows[] = {"edtOdpSumKr", "edtOdpUpravKf", "edtDanZocelk", "edtDanoDa", "edtDanoNo", "edtDano"};
    for (const TVersion& version : Versions())
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(version.Name) + ": " + c.Name);
            TDphPage page(LoadDphReturn(CleanReturn(version, c.Records), version.Kind));
            // Editing a field that no case fills sets off the computation without changing the
            // sums.
            page.Type("edtDan5", QString());
            QStringList values;
            for (const char* row : rows)
                values << Value(page, row);
            EXPECT_EQ(values, c.Rows);
        }
}

TEST(TDphBlank2013Compute, AnUnlockedRowSixtyTwoDrivesRowSixtyFour)
{
    TDphPage page(LoadDphReturn(CleanReturn(Versions()[0], {{"Veta1", {{"dan23", "1000"}}}}), DphKind2013Instance()));
    auto& row62 = page.Field<TBlankNumberEdit>("edtDanZocelk");
    // The rest of the test depends on the row being unlocked, so it stops here otherwise.
    ASSERT_FALSE(row62.Locked()) << "an empty row 62 is not the sum 1000";
    page.Type("edtDanZocelk", QStringLiteral("500"));
    // Row 1 changes after row 62 was typed, so a computation that ignored the unlocked state would
    // now overwrite 500 with 2000. Row 64 has to follow the typed amount.
    page.Type("edtDan23", QStringLiteral("2000"));
    EXPECT_EQ(row62.GetValue(), u"500");
    EXPECT_EQ(Value(page, "edtDanoDa"), u"500");
    EXPECT_EQ(Value(page, "edtDanoNo"), u"0");
}

TEST(TDphBlank2013Compute, RowFiftyTwoTakenInFullExplainsWhy)
{
    TDphPage page(LoadDphReturn(
        CleanReturn(Versions()[0], {{"Veta4", {{"odp_tuz23", "1000"}}}, {"Veta5", {{"koef_p20_nov", "95"}}}}),
        DphKind2013Instance()));
    // The same 95 is typed again only to set off the computation, since the explanation read below
    // belongs to a computed value.
    page.Type("edtKoefP20Nov", QStringLiteral("95"));
    // The text names the branch that was taken along with its operands: the whole 1 000 is carried
    // over because the coefficient reaches 95.
    EXPECT_EQ(page.Page->ComputedDerivation(QStringLiteral("edtOdpUpravKf")),
              QStringLiteral("Částka z Odpočet daně celkem ř.46 - krácený odpočet (1 000) protože Část odpočtu daně v "
                             "krácené výši ř.52 - koeficient (95) je větší nebo rovno 95"));
    // The empty row 61 enters the explanation as 0, and the tax rows are summed up as a range and
    // not listed one by one.
    page.Type("edtDan23", QStringLiteral("100"));
    EXPECT_EQ(page.Page->ComputedDerivation(QStringLiteral("edtDanZocelk")),
              QStringLiteral("Součet ř.1 až ř.13 (100) - Vrácení daně ř.61 (0)"));
}
