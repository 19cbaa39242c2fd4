/*
 * Fills the 2018 sheets by field name and checks the reports, the field texts and the elements
 * saved from them. Page2018 supplies a page that is complete but for the benefit and the decision
 * number, which the caller chooses, so a report can be traced to those two. The saving test calls
 * SaveData before it reads the elements back.
 */
#include "formengine/TBlankMark.h"
#include "kinds/social/nempri/TNempriBlank2018.h"
#include "tests/kinds/social/nempri/NempriTestPage.h"

#include <gtest/gtest.h>

namespace {

// A complete form of the 2018 layout on the 2018 sheets, its decisive period
// filled so that only the benefit's rules report.
TNempriTestPage Page2018(const QString& benefit, const QString& decision)
{
    // An empty benefit gives a form with none marked, and an empty decision a form without its
    // number; tests below use both.
    TNempriTestPage page(LoadNempriDocument(NempriFile(NempriCompleteForm({}, benefit, decision))), 0,
                         PureNew<TNempriBlank2018>());
    page.Type(QStringLiteral("edtRozhodneObdobiOd"), QStringLiteral("1.1.2017"));
    page.Type(QStringLiteral("edtRozhodneObdobiDo"), QStringLiteral("31.1.2017"));
    page.Row(0, QStringLiteral("1"), QStringLiteral("2017"), QStringLiteral("25000"), QStringLiteral("3"));
    // The totals repeat the only row, 25000 of income and 3 excluded days, so that sums and rows
    // agree.
    page.Type(QStringLiteral("edtZapocPrijemCelkem"), QStringLiteral("25000"));
    page.Type(QStringLiteral("edtVyloucDnyCelkem"), QStringLiteral("3"));
    return page;
}

// Given in full, because the list of reports is compared as a whole and not searched for a
// fragment.
const QString OnlyForLongTermCare = QStringLiteral("Položka Číslo rozhodnutí o potřebě dlouhodobé péče se vyplňuje "
                                                   "pouze pro dlouhodobé ošetřovné.");

} // namespace

// The stored number shows in the field of its benefit; every benefit without
// a field of its own shows it in the long-term care field.
TEST(TNempriBlank2018, TheDecisionNumberShowsInItsBenefitsField)
{
    struct TCase
    {
        const char* Benefit;
        const char* Field;
        QStringList Reports;
    };
    // For PPM and VPM the number is shown and reported at once: it stays visible in a field that
    // their benefit must leave empty. The other three have a field of their own and report
    // nothing.
    const QList<TCase> cases = {
        {"PPM", "edtCisloPotvrzeniDLO", {OnlyForLongTermCare}},
        {"VPM", "edtCisloPotvrzeniDLO", {OnlyForLongTermCare}},
        {"DLO", "edtCisloPotvrzeniDLO", {}},
        {"NEM", "edtCisloPotvrzeniNEM", {}},
        {"OCR", "edtCisloPotvrzeniOCR", {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Benefit);
        TNempriTestPage page = Page2018(QLatin1String(test.Benefit), QStringLiteral("1234567"));
        // Looks at all three fields, so a number that appeared in a second one besides the right
        // one would fail too.
        for (const char* field : {"edtCisloPotvrzeniNEM", "edtCisloPotvrzeniOCR", "edtCisloPotvrzeniDLO"})
            EXPECT_EQ(page.Field<TBlankCustomEdit>(QLatin1String(field)).Text(),
                      QLatin1String(field) == QLatin1String(test.Field) ? QStringLiteral("1234567") : QString())
                << field;
        EXPECT_EQ(page.Reports(), test.Reports);
    }
}

TEST(TNempriBlank2018, LongTermCareWantsItsNumberAndSavesIt)
{
    TNempriTestPage page = Page2018(QStringLiteral("DLO"), QString());
    EXPECT_EQ(page.Reports(),
              QStringList{QStringLiteral("Povinná položka Číslo rozhodnutí o potřebě dlouhodobé péče není vyplněna.")});
    // Typed in small letters; the element checked below holds DLO1234, so the value is turned to
    // capitals on its way there.
    page.Type(QStringLiteral("edtCisloPotvrzeniDLO"), QStringLiteral("dlo1234"));
    EXPECT_EQ(page.Reports(), QStringList());
    page.Blank->SaveData();
    EXPECT_EQ(page.Value(QStringLiteral("dokument/druhDavky")), "DLO");
    EXPECT_EQ(page.Value(QStringLiteral("dokument/cisloPotvrzeni")), "DLO1234");
    // Abroad the number may be left out.
    page.Type(QStringLiteral("edtCisloPotvrzeniDLO"), QString());
    // The benefit is still DLO and the number has just been emptied, so this mark alone lifts the
    // requirement reported at the start.
    page.Tick(QStringLiteral("mrkZahranicni"));
    EXPECT_EQ(page.Reports(), QStringList());
}

TEST(TNempriBlank2018, TheCareNumberHasNoDLOAndABenefitMustBeMarked)
{
    TNempriTestPage page = Page2018(QStringLiteral("OCR"), QStringLiteral("1234567"));
    auto& care = page.Field<TBlankCustomEdit>(QStringLiteral("edtCisloPotvrzeniOCR"));
    struct TCase
    {
        const char* Text;
        bool Valid;
    };
    // The letters D, L and O are refused wherever they stand: 12O4567, 1234L67 and D123456 fail
    // for one letter each, while Č and AB pass. The last case has nine characters where the
    // accepted ones have seven.
    for (const TCase& test : {TCase{"Č123456", true}, TCase{"AB12345", true}, TCase{"12O4567", false},
                              TCase{"1234L67", false}, TCase{"D123456", false}, TCase{"123456789", false}}) {
        SCOPED_TRACE(test.Text);
        // Read as UTF-8, since Č takes two bytes in the source text and must arrive as one
        // character.
        page.Type(QStringLiteral("edtCisloPotvrzeniOCR"), QString::fromUtf8(test.Text));
        EXPECT_EQ(care.IsValid(), test.Valid);
    }
    // With no benefit marked other reports may come as well, so the list is searched for this one.
    // The search is for a whole entry, so the text includes the prefix "E: ".
    TNempriTestPage unmarked = Page2018(QString(), QString());
    EXPECT_TRUE(unmarked.Reports().contains(QStringLiteral("E: Není označen druh dávky.")))
        << unmarked.Reports().join(u'|').toStdString();
}
