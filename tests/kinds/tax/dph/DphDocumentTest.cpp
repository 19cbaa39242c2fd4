/*
 * Checks the VAT return's document without its page: what a new return contains, what loading and
 * saving change in its XML, which locations it lists and how it names itself. Most tests load a
 * few records given as XML text and then ask the document or look into its nodes. Loading decides
 * whether row 62 is unlocked, while the codes and the order of the records are settled only by
 * PrepareForSave. The form type in VetaD steers both the list of pages and the subtitle.
 */
#include "filing/document/TLocationList.h"
#include "foundation/text/DateTimeText.h"
#include "tests/kinds/tax/dph/DphTestPage.h"

#include <gtest/gtest.h>

namespace {

// "caption (hint)" of each location below parent, its children indented.
QStringList Tree(TDphDocument2025& document, TLocationListMode mode, YLocation* parent = nullptr, int depth = 0)
{
    // Walks the tree depth first: CollectLocations fills a fresh list with the locations under the
    // given parent, and each of them becomes the parent of the next call. A null parent stands for
    // the root location.
    QStringList lines;
    const PureRef<YLocationList> list = PureNew<TLocationList>();
    document.CollectLocations(mode, parent ? parent : RootLocation().get(), list.get());
    for (int i = 0; i < list->GetCount(); ++i) {
        // The reference is held across the recursive call below, which gets only a bare pointer to
        // the location.
        const PureRef<YLocation> location = list->GetItem(i);
        const QString hint = location->GetHint().isEmpty() ? QString() : u" (" + location->GetHint() + u')';
        lines << QString(depth * 2, u' ') + location->GetCaption() + hint;
        lines << Tree(document, mode, location.get(), depth + 1);
    }
    return lines;
}

} // namespace

TEST(TDphDocument2025, ANewReturnHoldsOnlyTheDateOfFilling)
{
    const PureRef<TDphDocument2025> document = PureNew<TDphDocument2025>(DphKind2026Instance().get());
    document->InitNew();
    const TXmlNode form = document->GetFormElement();
    ASSERT_TRUE(form);
    EXPECT_EQ(form.NodeName(), u"DPHDP3");
    EXPECT_EQ(form.ChildNodes().size(), 1);
    EXPECT_EQ(DphValue(*document, "VetaD/@d_poddp"), FormatDateTime(QStringLiteral("dd.mm.yyyy"), Today()));
    // The date is the only attribute of VetaD, so "(none)" below is what DphValue answers for a
    // missing node. The dokument code is written by PrepareForSave, not by InitNew.
    EXPECT_EQ(form.SelectNodes(QStringLiteral("VetaD/@*")).size(), 1);
    EXPECT_EQ(DphValue(*document, "VetaD/@dokument"), u"(none)");
    EXPECT_FALSE(document->IsEdited());
}

TEST(TDphDocument2025, SavingWritesTheCodesAndPutsTheRecordsInOrder)
{
    // The records are given in reverse order, so the expected order can come only from the
    // sorting, and VetaD lacks both codes that are checked below.
    const PureRef<TDphDocument2025> document =
        LoadDphDocument(QStringLiteral("<Veta6 dano=\"0\"/><VetaP dic=\"25596641\"/><VetaD rok=\"2025\"/>"));
    document->PrepareForSave();
    QStringList order;
    for (TXmlNode child = document->GetFormElement().FirstChild(); child; child = child.NextSibling())
        order << child.NodeName();
    EXPECT_EQ(order, (QStringList{"VetaD", "VetaP", "Veta6"}));
    EXPECT_EQ(DphValue(*document, "VetaD/@k_uladis"), u"DPH");
    EXPECT_EQ(DphValue(*document, "VetaD/@dokument"), u"DP3");
}

TEST(TDphDocument2025, RowSixtyTwoOpensUnlockedOnlyWhenItIsNotTheSumOfItsRows)
{
    struct TCase
    {
        const char* Name;
        const char* Veta1;
        const char* Veta6;
        bool Unlocked;
    };
    // The expected total is dan23 + dan5 - dan_vrac: with 200 in row 61, 21000 + 1200 - 200 =
    // 22000 fits and 22200 does not. Values are compared as numbers, so " 100 " equals " 100.00 ",
    // and exactly, as 0.10 + 0.20 in binary floating point would miss 0.30. If a row is no number
    // there is no sum to differ from, and the field stays locked; a stored text or an empty total
    // against a real sum unlocks it.
    const TCase cases[] = {
        {"the sum", R"(dan23="21000" dan5="1200")", R"(dan_zocelk="22200")", false},
        {"row 61 makes it differ", R"(dan23="21000" dan5="1200")", R"(dan_vrac="200" dan_zocelk="22200")", true},
        {"row 61 taken off", R"(dan23="21000" dan5="1200")", R"(dan_vrac="200" dan_zocelk="22000")", false},
        {"stored no number", R"(dan23="21000")", R"(dan_zocelk="abc")", true},
        {"all empty", "", "", false},
        {"empty stored against a sum", R"(dan23="100")", "", true},
        {"a row no number, stored a number", R"(dan23="x" dan5="1200")", R"(dan_zocelk="5")", false},
        {"decimal parts summing exactly", R"(dan23="0.10" dan5="0.20")", R"(dan_zocelk="0.30")", false},
        {"row 14 is no part of it", R"(dan23="100" opr_dane_dan="50")", R"(dan_zocelk="100")", false},
        {"blanks around", R"(dan23=" 100 ")", R"(dan_zocelk=" 100.00 ")", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const PureRef<TDphDocument2025> document = LoadDphDocument(
            QStringLiteral("<Veta1 %1/><Veta6 %2/>").arg(QLatin1String(c.Veta1), QLatin1String(c.Veta6)));
        // Only the unlocked state is written, as "no"; a locked field has no such attribute at
        // all.
        EXPECT_EQ(DphValue(*document, "@meta_Locked_dan_zocelk"), c.Unlocked ? u"no" : u"(none)");
    }
}

TEST(TDphDocument2025, TheLocationTreeListsThePagesTheReturnHas)
{
    // Type E brings the page of reasons and the VetaR record the text attachment. Page numbers run
    // over the pages present, so the general attachments are page 5 here and page 3 in the regular
    // return below. Sections carry the number of the page they are on.
    const PureRef<TDphDocument2025> corrective = LoadDphDocument(QStringLiteral(
        "<VetaD dapdph_forma=\"E\"/><VetaR kod_sekce=\"O\" poradi=\"1\" t_prilohy=\"text\"/>"));
    EXPECT_EQ(Tree(*corrective, lmContents),
              (QStringList{"Přiznání k DPH",
                           "  Daňový subjekt (str. 1)",
                           "    Plátce (str. 1)",
                           "    Podepisující osoba (str. 1)",
                           "  Daň z přidané hodnoty (str. 2)",
                           "    I.   Zdanitelná plnění (str. 2)",
                           "    II.  Ostatní plnění (str. 2)",
                           "    III. Doplňující údaje (str. 2)",
                           "    IV.  Nárok na odpočet daně (str. 2)",
                           "    V.   Krácení nároku na odpočet daně (str. 2)",
                           "    VI.  Výpočet daně (str. 2)",
                           "  Důvody dodatečného přiznání (str. 3)",
                           "  Textová příloha (str. 4)",
                           "  Obecné přílohy (str. 5)"}));

    const PureRef<TDphDocument2025> regular = LoadDphDocument(QStringLiteral("<VetaD dapdph_forma=\"B\"/>"));
    // Two blanks followed by a non-blank match the first level below the root only; deeper lines
    // start with four.
    const QStringList pages = Tree(*regular, lmContents).filter(QRegularExpression(QStringLiteral("^  \\S")));
    EXPECT_EQ(pages, (QStringList{"  Daňový subjekt (str. 1)", "  Daň z přidané hodnoty (str. 2)",
                                  "  Obecné přílohy (str. 3)"}));
    EXPECT_FALSE(Tree(*corrective, lmPrinting).join(u'\n').contains(u"Obecné přílohy")) << "never printed";
}

TEST(TDphDocument2025, TheAttachmentPagesAreFoundByTheirMasks)
{
    const PureRef<TDphDocument2025> document = LoadDphDocument(
        QStringLiteral("<VetaD dapdph_forma=\"B\"/><VetaR kod_sekce=\"O\" poradi=\"1\" t_prilohy=\"text\"/>"));
    EXPECT_EQ(document->GetTextAttachmentLocation()->GetCaption(), u"Textová příloha");
    EXPECT_TRUE(document->GetFileAttachmentManager());
    EXPECT_EQ(document->GetTextAttachment(), u"text");
}

TEST(TDphDocument2025, TheSubtitleNamesEveryFormTypeButTheRegularOne)
{
    const QString base = QStringLiteral("<VetaD mesic=\"3\" rok=\"2025\" dapdph_forma=\"%1\"/>");
    struct TCase
    {
        const char* FormType;
        const char* Subtitle;
    };
    // Blanks around the type are ignored here, as " E " shows. An unknown or empty type gives the
    // bare period, just like B.
    const TCase cases[] = {
        {"B", "3/2025"},
        {"O", "3/2025 - řádné/opravné"},
        {"D", "3/2025 - dodatečné"},
        {" E ", "3/2025 - dodatečné/opravné"},
        {"X", "3/2025"},
        {"", "3/2025"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.FormType);
        EXPECT_EQ(LoadDphDocument(base.arg(QLatin1String(c.FormType)))->GetSubtitle(), QString::fromUtf8(c.Subtitle));
    }
    // Unlike the subtitle, this check takes the type literally: " D" is not supplementary, so a
    // caller has to trim the value first.
    EXPECT_TRUE(TDphDocument2025::IsSupplementaryForm(QStringLiteral("D")));
    EXPECT_TRUE(TDphDocument2025::IsSupplementaryForm(QStringLiteral("E")));
    EXPECT_FALSE(TDphDocument2025::IsSupplementaryForm(QStringLiteral(" D")));
    EXPECT_FALSE(TDphDocument2025::IsSupplementaryForm(QStringLiteral("O")));
}
