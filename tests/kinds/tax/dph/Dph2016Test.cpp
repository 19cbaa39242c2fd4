/*
 * Checks the five kinds of DPH return from 2016 to 2024, which share three page classes.
 * Versions() pairs each kind with a year its page accepts and with the class expected, and the
 * tests derive from that class whether a warning or the file attachments should be there. The
 * document tests compare lists of pages; the rule tests open a clean return with a few changes and
 * compare the reports. One test types the same amounts into the 2024 page and the current one and
 * expects equal results.
 */
#include "filing/document/TLocationList.h"
#include "formengine/TBlankMemo.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "kinds/tax/dph/TDphBlank2022.h"
#include "kinds/tax/dph/TDphDocument2022.h"
#include "tests/kinds/tax/dph/DphTestPage.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

// The VAT return of form versions 20 to 24 (2016 to 2024): the documents and
// pages of 2022, 2019 and 2016 and what each changes against the newer one.

namespace {

struct TVersion
{
    const char* Name;
    PureRef<TKindFactory> Kind;
    const char* Year;
    // Several tests branch on this name: it decides whether file attachments exist and whether a
    // cancelled workplace is reported.
    const char* PageClass;
};

QList<TVersion> Versions()
{
    // The years lie within the periods the pages accept, such as 2017 for the page that ends in
    // March 2019; otherwise the clean return would draw a period warning.
    return {{"vzor 24", DphKind2024Instance(), "2024", "TDphBlank2022"},
            {"vzor 23", DphKind2022Instance(), "2022", "TDphBlank2022"},
            {"vzor 22", DphKind2021Instance(), "2021", "TDphBlank2019"},
            {"vzor 21", DphKind2019Instance(), "2020", "TDphBlank2019"},
            {"vzor 20", DphKind2016Instance(), "2017", "TDphBlank2016"}};
}

// The second set wins where both have the same attribute, and the first is taken by value, so the
// caller's records stay as they were.
TDphRecords With(TDphRecords records, const TDphRecords& more)
{
    for (const auto& [record, attributes] : more)
        for (const auto& [name, value] : attributes)
            records[record][name] = value;
    return records;
}

// A clean regular return of June of the year on the kind's page.
TDphPage Page(const PureRef<TKindFactory>& kind, const QString& year, const TDphRecords& changes = {})
{
    // The filing date follows the year, so June 2022 is filed on 14.7.2022. A case can still
    // replace each of these values through its changes.
    const TDphRecords period{{"VetaD", {{"rok", year}, {"mesic", "6"}, {"d_poddp", "14.7." + year}}}};
    return TDphPage(LoadDphReturn(CleanDphReturn(With(period, changes)), kind));
}

// Goes down exactly two levels, from the root to the first form and from there to its pages, and
// leaves out the sections below them. The root must hold at least one form, because item 0 is read
// without a check.
QStringList Pages(TDphDocument& document, TLocationListMode mode)
{
    QStringList lines;
    const PureRef<YLocationList> forms = PureNew<TLocationList>();
    document.CollectLocations(mode, RootLocation().get(), forms.get());
    const PureRef<YLocationList> pages = PureNew<TLocationList>();
    document.CollectLocations(mode, forms->GetItem(0).get(), pages.get());
    for (int i = 0; i < pages->GetCount(); ++i)
        lines << pages->GetItem(i)->GetCaption() + QStringLiteral(" (") + pages->GetItem(i)->GetHint() + u')';
    return lines;
}

} // namespace

TEST(TDphDocument2022, EachVersionMakesItsDocumentOnItsPage)
{
    for (const TVersion& version : Versions()) {
        SCOPED_TRACE(version.Name);
        const PureRef<TDphDocument> document = LoadDphReturn(QString(), version.Kind);
        const PureRef<YLocation> root = document->GetLocationList(lmVerification, nullptr)->GetItem(0);
        EXPECT_EQ(root->GetPageClass()->Name(), QLatin1String(version.PageClass));
        // The 2016 page is the only one without file attachments. Its documents answer with an
        // empty mask and a null manager, so callers must be ready for both.
        const bool files = QLatin1String(version.PageClass) != u"TDphBlank2016";
        EXPECT_EQ(document->GetFileAttachmentsPageMask(),
                  files ? QStringLiteral("Root/%1:*/PageFileAttachments").arg(QLatin1String(version.PageClass))
                        : QString());
        EXPECT_EQ(document->GetFileAttachmentManager() != nullptr, files);
    }
}

TEST(TDphDocument2022, TheContentsListTheTextAttachmentUnderItsPeriodsName)
{
    // The same records, year included, are loaded as two kinds, so the differences in pages and
    // captions can only come from the kind.
    const QString records = QStringLiteral(
        "<VetaD dapdph_forma=\"E\" rok=\"2018\"/><VetaR kod_sekce=\"O\" poradi=\"1\" t_prilohy=\"text\"/>");
    const PureRef<TDphDocument> older = LoadDphReturn(records, DphKind2016Instance());
    const QStringList fourPages{"Daňový subjekt (str. 1)", "Daň z přidané hodnoty (str. 2)",
                                "Důvody dodatečného přiznání (str. 3)", "Obecná příloha (str. 4)"};
    // Contents and verification must agree on the pages, the optional ones included.
    EXPECT_EQ(Pages(*older, lmContents), fourPages);
    EXPECT_EQ(Pages(*older, lmVerification), fourPages);
    EXPECT_EQ(older->GetTextAttachmentLocation()->GetCaption(), u"Obecná příloha");
    EXPECT_EQ(Pages(*LoadDphReturn(QStringLiteral("<VetaD dapdph_forma=\"B\"/>"), DphKind2016Instance()),
                    lmContents),
              (QStringList{"Daňový subjekt (str. 1)", "Daň z přidané hodnoty (str. 2)"}));

    const PureRef<TDphDocument> newer = LoadDphReturn(records, DphKind2019Instance());
    // The newer kind calls the text attachment "Textová příloha" and adds a fifth page, whose
    // caption "Obecné přílohy" is close to the older name of the fourth.
    EXPECT_EQ(Pages(*newer, lmContents),
              (QStringList{"Daňový subjekt (str. 1)", "Daň z přidané hodnoty (str. 2)",
                           "Důvody dodatečného přiznání (str. 3)", "Textová příloha (str. 4)",
                           "Obecné přílohy (str. 5)"}));
    EXPECT_EQ(Pages(*newer, lmPrinting).size(), 4) << "the file attachments are never printed";
}

TEST(TDphBlank2022Rules, ACleanReturnOfEveryVersionIsReportedNothing)
{
    for (const TVersion& version : Versions()) {
        SCOPED_TRACE(version.Name);
        TDphPage page = Page(version.Kind, QLatin1String(version.Year));
        // The class is checked first, so that a clean result cannot come from the wrong page.
        EXPECT_EQ(page.Page->ClassName(), QLatin1String(version.PageClass));
        EXPECT_EQ(page.Reports(), QStringList());
    }
}

TEST(TDphBlank2022Rules, EachPageWarnsOfTheYearsOutsideItsPeriod)
{
    const QString period2022 = QStringLiteral("Tento formulář lze použít pouze pro zdaňovací období od roku 2021 do "
                                              "2024 (pro jiné období zvolte odpovídající formulář).");
    const QString period2016 = QStringLiteral("Tento formulář lze použít pouze pro zdaňovací období od ledna 2016 do "
                                              "března 2019 (pro jiné období zvolte odpovídající formulář).");
    struct TCase
    {
        PureRef<TKindFactory> Kind;
        const char* Year;
        QString Warning;
    };
    // The pages of 2022 and 2016 are tried just inside and just outside their periods. The kinds
    // of 2019 and 2021 share a page that gives no period warning, not even for 2016 or 2030.
    const QList<TCase> cases = {
        {DphKind2024Instance(), "2020", period2022}, {DphKind2024Instance(), "2021", {}},
        {DphKind2022Instance(), "2024", {}},         {DphKind2022Instance(), "2025", period2022},
        {DphKind2019Instance(), "2016", {}},         {DphKind2021Instance(), "2030", {}},
        {DphKind2016Instance(), "2015", period2016}, {DphKind2016Instance(), "2019", {}},
        {DphKind2016Instance(), "2020", period2016}, {DphKind2016Instance(), "1990", period2016},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind->Id().toStdString() + " " + c.Year);
        TDphPage page = Page(c.Kind, QLatin1String(c.Year));
        // The lists are compared whole, so a year outside the period must bring this one warning
        // and nothing else.
        EXPECT_EQ(page.Reports(), c.Warning.isEmpty() ? QStringList() : QStringList{c.Warning});
    }
    // The 2016 page's year field takes no year above 2020; the period rule
    // then has nothing to look at.
    TDphPage page = Page(DphKind2016Instance(), QStringLiteral("2021"));
    const QStringList reports = page.Reports();
    // The field itself refuses 2021, which explains the two expectations that follow: no period
    // warning, and exactly one report naming the year field.
    EXPECT_FALSE(page.Field<TBlankNumberEdit>("edtRok").IsFilledAndValid());
    EXPECT_FALSE(reports.contains(period2016));
    EXPECT_EQ(reports.filter(QStringLiteral("Zdaňovací období - rok")).size(), 1) << reports.join(u'\n').toStdString();
}

TEST(TDphBlank2022Rules, OnlyTheNewestPageWarnsOfACancelledWorkplace)
{
    const QString cancelled = QStringLiteral("Uzemní pracoviště finančního úřadu v Českém Brodě bylo zrušeno, zvolte "
                                             "pracoviště pod které daňový subjekt nově spadá");
    for (const TVersion& version : Versions()) {
        SCOPED_TRACE(version.Name);
        // Every version gets the same office and workplace, so the older pages prove that they
        // accept the pair without a word.
        TDphPage page = Page(version.Kind, QLatin1String(version.Year), {{"VetaP", {{"c_ufo", "452"}, {"c_pracufo", "2107"}}}});
        // The warning depends on the page and not on the kind, so both vzor 23 and vzor 24 must
        // give it.
        const bool warned = QLatin1String(version.PageClass) == u"TDphBlank2022";
        EXPECT_EQ(page.Reports(), warned ? QStringList{cancelled} : QStringList());
    }
}

TEST(TDphBlank2022Rules, NoDataForPageTwoAcceptsZeroAndTheRowsOfFourteenAndFortyEightAreGone)
{
    const QString warning = QStringLiteral("Položka Dodání zboží do jiného členského státu ř.20 musí být prázdná nebo "
                                           "nulová, pokud je zaškrtnuto, že neexistují údaje pro 2. stranu formuláře.");
    for (const TVersion& version : Versions()) {
        SCOPED_TRACE(version.Name);
        const QString year = QLatin1String(version.Year);
        // Zero in row 20 counts as no data and passes, while the 5 tried next brings exactly one
        // warning.
        EXPECT_EQ(Page(version.Kind, year, {{"VetaD", {{"trans", "N"}}}, {"Veta2", {{"dod_zb", "0"}}}}).Reports(),
                  QStringList());
        EXPECT_EQ(Page(version.Kind, year, {{"VetaD", {{"trans", "N"}}}, {"Veta2", {{"dod_zb", "5"}}}}).Reports(),
                  QStringList{warning});
        // A regular return that still carries the rows of a newer form.
        TDphPage page = Page(version.Kind, year, {{"Veta1", {{"opr_dane_zd", "10"}}}, {"Veta4", {{"kor_odp_zd", "5"}}}});
        // The values are in the document but no field exists to show them, and the page must
        // neither fail nor report them.
        EXPECT_EQ(page.Page->Box().findChild<TBlankItem*>(QStringLiteral("edtOprDaneZd")), nullptr);
        EXPECT_EQ(page.Page->Box().findChild<TBlankItem*>(QStringLiteral("edtKorOdpKrac")), nullptr);
        EXPECT_EQ(page.Reports(), QStringList());
    }
}

TEST(TDphBlank2022Rules, A2024ReturnComputesRowSixtyTwoAsTheCurrentForm)
{
    // The stored row 62 equals the sum, 21000 + 1200 - 200 = 22000, so it is locked when the pages
    // open and will follow later changes.
    const TDphRecords records{{"Veta1", {{"dan23", "21000"}, {"dan5", "1200"}}},
                              {"Veta6", {{"dan_vrac", "200"}, {"dan_zocelk", "22000"}}}};
    TDphPage current(LoadDphDocument(CleanDphReturn(records), DphKind2025Instance()));
    TDphPage older = Page(DphKind2024Instance(), QStringLiteral("2024"), records);
    // Both pages get the same edits in the same order. Raising the second amount to 2200 has to
    // move row 62 to 21000 + 2200 - 200 = 23000.
    for (TDphPage* page : {&current, &older}) {
        page->Type("edtDan23", "21000");
        page->Type("edtDan5", "2200");
    }
    EXPECT_EQ(older.Field<TBlankNumberEdit>("edtDanZocelk").GetValue(), u"23000");
    // The rows that depend on the total are not given as numbers here; the older page only has to
    // agree with the current one.
    for (const char* row : {"edtDanZocelk", "edtOdpZocelk", "edtDanoDa", "edtDanoNo", "edtDano"})
        EXPECT_EQ(older.Field<TBlankNumberEdit>(QLatin1String(row)).GetValue(),
                  current.Field<TBlankNumberEdit>(QLatin1String(row)).GetValue())
            << row;
    EXPECT_EQ(older.Field<TBlankDictionaryCombo>("cbxCOkec").DictionaryGroup(), u"nace2009");
    EXPECT_EQ(older.Field<TBlankLabel>("lblTypPlatceN").Caption(), u"Neplátce daně § 19 nebo § 108");
}

TEST(TDphBlank2022Rules, TheDeclarationShowsForVzor21AndHidesForVzor22)
{
    // vzor 21 and vzor 22 share one page class, so the label has to be switched by the document on
    // show and not by the class.
    TDphPage page = Page(DphKind2021Instance(), QStringLiteral("2021"));
    // The reference stays good after ShowLocation below, because the page is reused and not built
    // again.
    auto& declaration = page.Field<TBlankLabel>("lblDeclaration");
    EXPECT_FALSE(declaration.IsVisible());
    // The same return opened as vzor 21 on the same page.
    const PureRef<TDphDocument> same =
        LoadDphReturn(CleanDphReturn({{"VetaD", {{"rok", "2021"}, {"mesic", "6"}, {"d_poddp", "14.7.2021"}}}}),
                      DphKind2019Instance());
    // Showing the second document on the open page proves that visibility is worked out anew each
    // time and not only when the page is created.
    page.Page->ShowLocation(same->GetLocationList(lmVerification, nullptr)->GetItem(0).get());
    EXPECT_TRUE(declaration.IsVisible());
    EXPECT_TRUE(Page(DphKind2016Instance(), QStringLiteral("2017")).Field<TBlankLabel>("lblDeclaration").IsVisible());
    // The newest page does not hide the label but lacks it, so it must be looked up with
    // findChild, which allows for null.
    EXPECT_EQ(Page(DphKind2024Instance(), QStringLiteral("2024")).Page->Box().findChild<TBlankLabel*>(
                  QStringLiteral("lblDeclaration")),
              nullptr);
}

TEST(TDphBlank2022Rules, The2016PageNamesItsTextAttachmentObecnaPriloha)
{
    // The attachment record exists with a blank as its text, which is enough to give the return
    // the page; the memo is then emptied to provoke the report.
    TDphPage page(LoadDphReturn(
        CleanDphReturn({{"VetaD", {{"rok", "2017"}, {"mesic", "6"}, {"d_poddp", "14.7.2017"}}},
                        {"VetaR", {{"kod_sekce", "O"}, {"poradi", "1"}, {"t_prilohy", " "}}}}),
        DphKind2016Instance()));
    page.Field<TBlankMemo>("mmGeneralAttachment").SetText(QString());
    // This page uses the older name in its message too, matching the caption its document gives in
    // the contents.
    EXPECT_EQ(page.Reports(), QStringList{"Obecná příloha není vyplněna (pokud přílohu nechcete použít odstraňte ji z "
                                          "podání)."});
    EXPECT_EQ(page.Page->Box().findChild<TBlankItem*>(QStringLiteral("PageFileAttachments")), nullptr);
    EXPECT_EQ(page.Page->Box().Width(), 748);
}
