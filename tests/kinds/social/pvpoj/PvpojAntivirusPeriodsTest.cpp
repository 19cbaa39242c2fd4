// The premium reports of July 2019 to 2022: 2019 (and 2019B), 2020 with the
// reduced base of the programme Antivirus, 2021 with the quarantine
// allowances.

#include "filing/authority/FormNamespaces.h"
#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindFactory.h"
#include "filing/kinds/TKindList.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/pvpoj/PvpojPeriods.h"
#include "tests/kinds/social/pvpoj/PvpojTestPage.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

const QString Kind2021 = QStringLiteral("CSSZ_PVPOJ_2021");
const QString Kind2020 = QStringLiteral("CSSZ_PVPOJ_2020");
const QString Kind2019 = QStringLiteral("CSSZ_PVPOJ_2019");
const QString Kind2019B = QStringLiteral("CSSZ_PVPOJ_2019B");

QString Text(TPvpojTestPage& page, const QString& field)
{
    // Drops plain and no-break spaces, so a number shown in groups, such as 2 481, compares equal
    // to "2481". Text with words in it would lose its spaces too.
    return page.Field<TBlankCustomEdit>(field).Text().remove(u' ').remove(QChar(0xA0));
}

void Click(TPvpojTestPage& page, const QString& mark)
{
    // A click on a mark that is already checked clears it. The tests below use this to take back
    // an answer, which Tick cannot do.
    page.Field<TBlankMark>(mark).Click();
}

// The two possible answers of the 2020 report to whether the employer reduces the base, A for yes
// and N for no, and the field that holds the reduced base.
const QString MarkYes = QStringLiteral("mrkUplatneniSnizeniVymerovacihoZakladuA");
const QString MarkNo = QStringLiteral("mrkUplatneniSnizeniVymerovacihoZakladuN");
const QString Reduced = QStringLiteral("edtSnizenyVymerovaciZakladZamestnavatele");

} // namespace

TEST(PvpojAntivirusPeriods, RowsNameTheirEnvelopeSenderAndAnswerPrefixes)
{
    struct TCase
    {
        QString Kind;
        const char* Envelope;
        TCsszSenderMode Sender;
        const char* LongTitle;
        const char* Manual;
        QString Prefixes;
    };
    // The namespaces are looked up by name and not written out, so the expected prefixes follow
    // the table the program itself uses. 2019 and 2019B share one namespace.
    const QString ns2016 = RequiredFormNamespace(QStringLiteral("PVPOJ 2016 (also kinds 2019/2019B)"));
    const QString ns2020 = RequiredFormNamespace(QStringLiteral("PVPOJ 2020"));
    // 2019 and 2019B agree in envelope, manual and prefixes; of the values compared here only the
    // title, with its period, tells them apart.
    const TCase cases[] = {
        // No public source gives the namespace of 2021: the answers' texts
        // lose no prefix that could be wrong.
        {Kind2021, "PVPOJ21", smXmlAndHtml, "Přehled o výši pojistného (od 3.2021 do 12.2022)", "CsszPvpoj2021.htm",
         QStringLiteral("PVPOJ:|PVPOJ21:|PVPOJ21_LT:|PVPOJ21_LT_G:")},
        {Kind2019B, "PVPOJ16", smXmlAndHtml, "Přehled o výši pojistného (od 9.2020 do 2.2021)", "CsszPvpoj2019.htm",
         QStringLiteral("PVPOJ:|PVPOJ16:|") + ns2016 + u':'},
        {Kind2020, "PVPOJ20", smXmlAndHtml, "Přehled o výši pojistného (od 6.2020 do 8.2020)", "CsszPvpoj2020.htm",
         QStringLiteral("PVPOJ:|PVPOJ20:|") + ns2020 + u':'},
        {Kind2019, "PVPOJ16", smXmlAndHtml, "Přehled o výši pojistného (od 7.2019 do 5.2020)", "CsszPvpoj2019.htm",
         QStringLiteral("PVPOJ:|PVPOJ16:|") + ns2016 + u':'},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Kind.toStdString());
        const TKindRow& row = PvpojKindRow(test.Kind);
        EXPECT_TRUE(row.Offered);
        EXPECT_EQ(row.Manual, QLatin1String(test.Manual));
        EXPECT_EQ(row.AnswerPrefixes, test.Prefixes);
        // The titles hold accented letters and are decoded as UTF-8. The other literals are plain
        // ASCII, for which QLatin1String is enough.
        EXPECT_EQ(PvpojTestKindOf(test.Kind)->GetFullTitle(), QString::fromUtf8(test.LongTitle));
        const PureRef<TPvpojDocument2016> report = NewPvpojReportOf(test.Kind);
        // The envelope and the sender mode are asked of a report made by the kind, not of the row,
        // so this also covers the way from the row to the document.
        EXPECT_EQ(report->FormType(), QLatin1String(test.Envelope));
        EXPECT_EQ(report->SenderMode(), test.Sender);
    }
}

// A new report of 2020 and 2021 is the whole skeleton of its template; one of
// 2019 the plain template, without envelope elements.
TEST(PvpojAntivirusPeriods, ANewReportIsTheTemplatesSkeletonDatedToday)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Present names an element the new report must hold empty, Absent one it must not hold at all.
    struct TCase
    {
        QString Kind;
        const char* Version;
        bool Envelope;
        const char* Present;
        const char* Absent;
    };
    const TCase cases[] = {
        {Kind2021, "2021.0", true, "odecty/uhrnOdecitanychKarantennichPrispevku", "pojistne/snizenyVymerovaciZakladZamestnavatele"},
        {Kind2020, "2020.0", true, "pojistne/uplatneniSnizeniVymerovacihoZakladu", "pojistneUhrada"},
        {Kind2019, "2019.0", false, "pojistne/pojistneZamestnavatele", "pojistneUhrada"},
        {Kind2019B, "2019.0", false, "pracovnik/prijmeni", "odecty"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Kind.toStdString());
        const PureRef<TPvpojDocument2016> report = NewPvpojReportOf(test.Kind);
        EXPECT_EQ(ReportValue(*report, QStringLiteral("@verze")), QLatin1String(test.Version));
        EXPECT_EQ(ReportValue(*report, QStringLiteral("datumVyplneni")), today);
        // The two results differ on purpose: an empty text means the element exists without
        // content, "(none)" that there is no such element.
        EXPECT_EQ(ReportValue(*report, QLatin1String(test.Present)), QString());
        EXPECT_EQ(ReportValue(*report, QLatin1String(test.Absent)), QStringLiteral("(none)"));
        const TXmlNode root = report->Xml().DocumentElement();
        // SENDER is looked for directly below the root, beside the report and not inside it. Only
        // 2020 and 2021 start with it.
        EXPECT_EQ(bool(root.SelectSingleNode(QStringLiteral("SENDER"))), test.Envelope);
        // Searches the saved bytes, so the text is found wherever it stands, be it in an element's
        // name, an attribute or a value.
        EXPECT_FALSE(report->Xml().SaveToBytes().contains("_tags"));
    }
}

TEST(PvpojAntivirusPeriods, TheContentsListThePeriodsSections)
{
    // 2021 has two sections more than the other periods, the deductions and the premium to pay.
    // They push the bank details from C to E and the date of filling from E to G, so a section
    // letter means different things in different periods.
    const QStringList sections2021 = {QStringLiteral("Záhlaví"),
                                      QStringLiteral("A. Základní identifikace"),
                                      QStringLiteral("B. Pojistné odváděné za zaměstnance a za zaměstnavatele"),
                                      QStringLiteral("C. Odečty od pojistného"),
                                      QStringLiteral("D. Pojistné k úhradě"),
                                      QStringLiteral("E. Bankovní spojení"),
                                      QStringLiteral("F. Kontaktní pracovník"),
                                      QStringLiteral("G. Datum vyplnění")};
    const QStringList sections2019 = {QStringLiteral("Záhlaví"),
                                      QStringLiteral("A. Základní identifikace"),
                                      QStringLiteral("B. Pojistné odváděné za zaměstnance a za zaměstnavatele"),
                                      QStringLiteral("C. Bankovní spojení"),
                                      QStringLiteral("D. Kontaktní pracovník"),
                                      QStringLiteral("E. Datum vyplnění")};
    // 2020 is expected to have the very contents of 2019: its reduced base adds fields but no
    // section.
    for (const auto& [kind, expected] : {std::pair{Kind2021, sections2021}, std::pair{Kind2020, sections2019},
                                         std::pair{Kind2019, sections2019}}) {
        SCOPED_TRACE(kind.toStdString());
        const PureRef<TPvpojDocument2016> report = NewPvpojReportOf(kind);
        const PureRef<TLocationList> list = PureNew<TLocationList>();
        // Starts from the report's own page location and collects in contents mode; the entries
        // are added to the list passed in.
        report->CollectLocations(lmContents, report->PageLocation().get(), list.get());
        QStringList captions;
        for (int i = 0; i < list->GetCount(); ++i) {
            captions << list->GetItem(i)->GetCaption();
            // Each entry is the page at its section.
            EXPECT_TRUE(list->GetItem(i)->GetPagePath().GetText().startsWith(u"Page"));
        }
        // Compares the whole list, so a missing, surplus or misplaced section fails as well as a
        // wrong caption.
        EXPECT_EQ(captions, expected);
    }
}

// Row 3 is 24.8 % of row 1 rounded up, row 4 rows 2 and 3, and 2021's row 7
// row 4 less the allowances; a result with an empty operand stays empty.
TEST(PvpojAntivirusPeriods, ThePremiumsFollowTheBasesAtTheLowerRate)
{
    // A null pointer means the value is neither typed nor checked for that kind, while "" means a
    // field that is left or expected empty.
    struct TCase
    {
        QString Kind;
        const char* Bases;
        const char* Employees;
        const char* Allowances;
        const char* Employer;
        const char* Total;
        const char* ToPay;
    };
    // For the first case 24.8 % of 10001 is 2480.248, rounded up to 2481, and with 651 that makes
    // 3132. In 2021 the allowances of 1000 bring it down to 2132. With 10000 the rate gives
    // exactly 2480, so nothing is rounded. The last case has a total of 3100 but no allowances,
    // and so no amount to pay: an empty operand does not count as zero.
    const TCase cases[] = {
        {Kind2019, "10001", "651", nullptr, "2481", "3132", nullptr},
        {Kind2019B, "", "651", nullptr, "", "", nullptr},
        {Kind2021, "10001", "651", "1000", "2481", "3132", "2132"},
        {Kind2021, "10000", "", "0", "2480", "", ""},
        {Kind2021, "10000", "620", "", "2480", "3100", ""},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(test.Kind, QLatin1String(test.Bases)).toStdString());
        TPvpojTestPage page(NewPvpojReportOf(test.Kind));
        // The year goes in first, so it is already there when typing the bases sets off the
        // computation.
        page.Type(QStringLiteral("edtRok"), QStringLiteral("2021"));
        page.Type(QStringLiteral("edtUhrnVymerovacichZakladu"), QLatin1String(test.Bases));
        page.Type(QStringLiteral("edtPojistneZamestanance"), QLatin1String(test.Employees));
        if (test.Allowances)
            page.Type(QStringLiteral("edtOdectyUhrnOdecitanychKarantennichPrispevku"), QLatin1String(test.Allowances));
        EXPECT_EQ(Text(page, QStringLiteral("edtPojistneZamestnavatele")), QString::fromUtf8(test.Employer));
        EXPECT_EQ(Text(page, QStringLiteral("edtPojistneCelkem")), QString::fromUtf8(test.Total));
        // Only the cases of 2021 have an amount to pay; the others stop at the total.
        if (test.ToPay) {
            EXPECT_EQ(Text(page, QStringLiteral("edtPojistneUhrada")), QString::fromUtf8(test.ToPay));
        }
    }
}

// The employer's premium of 2020 follows the reduced base with "A", the
// total of the bases with "N", and nothing without an answer.
TEST(PvpojAntivirusPeriods, TheReductionMarkChoosesTheEmployersBase)
{
    TPvpojTestPage page(NewPvpojReportOf(Kind2020));
    page.Type(QStringLiteral("edtRok"), QStringLiteral("2020"));
    page.Type(QStringLiteral("edtUhrnVymerovacichZakladu"), QStringLiteral("10000"));
    page.Type(QStringLiteral("edtPojistneZamestanance"), QStringLiteral("650"));
    // The reduced base is typed while the question is still unanswered. Both bases are then filled
    // and the employer's premium must stay empty all the same, so the answer alone decides.
    page.Type(Reduced, QStringLiteral("4001"));
    EXPECT_EQ(Text(page, QStringLiteral("edtPojistneZamestnavatele")), QString());
    Click(page, MarkYes);
    // 24.8 % of 4001 is 992.248, rounded up to 993; with the employee's 650 the total is 1643.
    EXPECT_EQ(Text(page, QStringLiteral("edtPojistneZamestnavatele")), QStringLiteral("993"));
    EXPECT_EQ(Text(page, QStringLiteral("edtPojistneCelkem")), QStringLiteral("1643"));
    Click(page, MarkNo);
    // The marks exclude each other: answering N takes A back without a second click. The premium
    // then comes from the full 10000, giving 2480 and a total of 3130, though the reduced base is
    // still filled in.
    EXPECT_FALSE(page.Field<TBlankMark>(MarkYes).Checked());
    EXPECT_EQ(Text(page, QStringLiteral("edtPojistneZamestnavatele")), QStringLiteral("2480"));
    EXPECT_EQ(Text(page, QStringLiteral("edtPojistneCelkem")), QStringLiteral("3130"));
}

TEST(PvpojAntivirusPeriods, TheReductionMarksAreCheckedByReportType)
{
    const QString missingReduced =
        QStringLiteral("Položka Snížený vyměřovací základ zaměstnavatele musí být v řádném přehledu vyplněna.");
    const QString notMarked = QStringLiteral("Není označeno zda uplatňujete snížení vyměřovacího základu.");
    const QString mustBeEmpty = QStringLiteral("Máte označeno, že neuplatňujete snížení vyměřovacího základu, proto "
                                               "musí být položka Snížený vyměřovací základ prázdá.");
    const QString above = QStringLiteral("Snížený vyměřovací základ zaměstnavatele nesmí být větší než Úhrn "
                                         "vyměřovacích základů všech zaměstnanců.");
    const QString inCancellation = QStringLiteral(
        "Položka Uplatňuji snížení vyměřovacího základu zaměstnavatele se ve storno přehledu nevyplňuje.");
    // An empty Mark stands for a report without an answer, and Expected is the full list of
    // reports in their order.
    struct TCase
    {
        const char* Name;
        QString Mark;
        const char* ReducedBase;
        QStringList Expected;
    };
    // The reduced base of 4000 passes and 10002 does not, which rests on the total that the
    // regular filling types. With N even a 0 is reported, as the field must be empty and not
    // merely zero.
    const TCase cases[] = {
        {"no answer", QString(), "", {notMarked}},
        {"A without a reduced base", MarkYes, "", {missingReduced}},
        {"A with a reduced base", MarkYes, "4000", {}},
        {"A with a reduced base above the total", MarkYes, "10002", {above}},
        {"N without a reduced base", MarkNo, "", {}},
        {"N with a reduced base of 0", MarkNo, "0", {mustBeEmpty}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TPvpojTestPage page(NewPvpojReportOf(Kind2020));
        // Filled with "N" marked.
        page.FillRegularFrom2019(7, 2020);
        // N is already marked, so its cases need no click. For "no answer" the click on N clears
        // it, and for A the click moves the answer over.
        if (test.Mark != MarkNo)
            Click(page, test.Mark.isEmpty() ? MarkNo : test.Mark);
        // Typed after the answer is set; an empty text clears the field for the cases without a
        // reduced base.
        page.Type(Reduced, QLatin1String(test.ReducedBase));
        EXPECT_EQ(page.Reports(), test.Expected);
    }
    // A cancellation says once that the answer is not given there, and never
    // compares the bases.
    TPvpojTestPage cancelling(NewPvpojReportOf(Kind2020));
    cancelling.FillRegularFrom2019(7, 2020);
    // Takes back the N left by the regular filling, since a cancellation may not carry an answer.
    Click(cancelling, MarkNo);
    // The regular filling leaves both amounts filled. They are emptied because a cancellation has
    // to leave the premium section blank, or it would be reported here too.
    for (const char* field : {"edtUhrnVymerovacichZakladu", "edtPojistneZamestanance"})
        cancelling.Type(QLatin1String(field), QString());
    cancelling.Tick(QStringLiteral("mrkStorno"));
    // A cancellation must fill the identifier of the report it cancels and the note; without them
    // the list below would not be empty.
    cancelling.Type(QStringLiteral("edtCorrIdStorna"), QStringLiteral("ABC123"));
    cancelling.Type(QStringLiteral("edtPoznamka"), QStringLiteral("Storno"));
    EXPECT_EQ(cancelling.Reports(), QStringList());
    Click(cancelling, MarkYes);
    // With A and no reduced base a regular report would say that the base is missing. Here only
    // the answer itself is reported, and once.
    EXPECT_EQ(cancelling.Reports(), QStringList{inCancellation});
}

TEST(PvpojAntivirusPeriods, ThePeriodIsCheckedAndTheAllowancesEvenOutsideIt)
{
    const QString period2021 = QStringLiteral("Tento formulář je určen pouze pro období od 3.2021 do 12.2022 (pro jiné "
                                              "období použíjte odpovídající formulář).");
    const QString period2020 = QStringLiteral("Formulář je určen pouze pro období vládního programu Antivirus od 6.2020 "
                                              "do 8.2020 (pro jiné období použíjte odpovídající formulář).");
    // Only this period text is expected with the leading "E: "; those of 2020 and 2021 come
    // without it.
    const QString period2019 = QStringLiteral("E: Tento formulář je určen pouze pro období od 7.2019 (pro starší období "
                                              "použíjte odpovídající formulář).");
    const QString zeroSum = QStringLiteral("Úhrn odečítaných karantenních příspěvků nesmí být nulový pokud není "
                                           "nulový počet zaměstnanců.");
    const QString sumWithoutEmployees = QStringLiteral("Úhrn odečítaných karantenních příspěvků musí být nulový "
                                                       "pokud je nulový počet zaměstanců.");
    // Employees and Allowances go together: either both are given or both are null.
    struct TCase
    {
        QString Kind;
        int Month;
        int Year;
        const char* Employees;
        const char* Allowances;
        QStringList Expected;
    };
    // Both ends of a period belong to it: 3/2021 and 12/2022 pass, while 2/2021 and 1/2023 are
    // reported. In those two the count and the sum of allowances also disagree, once 2 employees
    // with 0 and once 0 employees with 10, and both reports must come, the period first. 2019B
    // accepts even 1/2026, so the end named in its title is not checked.
    const TCase cases[] = {
        {Kind2021, 3, 2021, "2", "1500", {}},
        {Kind2021, 12, 2022, "0", "0", {}},
        {Kind2021, 2, 2021, "2", "0", {period2021, zeroSum}},
        {Kind2021, 1, 2023, "0", "10", {period2021, sumWithoutEmployees}},
        {Kind2020, 6, 2020, nullptr, nullptr, {}},
        {Kind2020, 9, 2020, nullptr, nullptr, {period2020}},
        {Kind2019, 7, 2019, nullptr, nullptr, {}},
        {Kind2019, 6, 2019, nullptr, nullptr, {period2019}},
        {Kind2019B, 1, 2026, nullptr, nullptr, {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2/%3").arg(test.Kind).arg(test.Month).arg(test.Year).toStdString());
        TPvpojTestPage page(NewPvpojReportOf(test.Kind));
        page.FillRegularFrom2019(test.Month, test.Year);
        // Overwrites the deductions after the regular filling. The kinds without a count here are
        // left as they were filled.
        if (test.Employees) {
            page.Type(QStringLiteral("edtOdectyPocetZamestnancu"), QLatin1String(test.Employees));
            page.Type(QStringLiteral("edtOdectyUhrnOdecitanychKarantennichPrispevku"), QLatin1String(test.Allowances));
        }
        EXPECT_EQ(page.Reports(), test.Expected);
    }
}

// 2019 and 2020 report a date of filling inside the period at section E.
TEST(PvpojAntivirusPeriods, AnEarlyDateOfFillingIsReportedWhereThePeriodSays)
{
    const QString early = QStringLiteral(
        "Datum vyplnění musí být vyšší než poslední den kalendářního měsíce za který je přehled podáván.");
    // 2021 points at the date field itself, the two older kinds at the section that holds the
    // date, which is E in their contents.
    for (const auto& [kind, at] : {std::pair{Kind2021, QStringLiteral("edtDatumVyplneni")},
                                   std::pair{Kind2020, QStringLiteral("secE")},
                                   std::pair{Kind2019, QStringLiteral("secE")}}) {
        SCOPED_TRACE(kind.toStdString());
        TPvpojTestPage page(NewPvpojReportOf(kind));
        page.FillRegularFrom2019(7, kind == Kind2021 ? 2021 : 2020);
        // For July 2020 this is the last day of the month, which is still too early: the date must
        // be later than that day, not equal to it. For July 2021 it lies a year before.
        page.Type(QStringLiteral("edtDatumVyplneni"), QStringLiteral("31.7.2020"));
        TDocumentReportList reports;
        // Verifies the page directly, because the location is needed here and Reports gives only
        // the texts.
        page.Blank->VerifyPage(reports, QString());
        // Stops the test on a wrong count, so the first item is not read from an empty list.
        ASSERT_EQ(reports.GetCount(), 1);
        EXPECT_EQ(reports.Items(0).Text, early);
        const QString path = reports.Items(0).Location()->GetPagePath().GetText();
        EXPECT_TRUE(path.endsWith(at)) << path.toStdString();
    }
}

// Which fields each report type requires, allows or refuses; every field of
// a section takes the section's rule.
TEST(PvpojAntivirusPeriods, EachSectionIsFilledByTheReportTypesRule)
{
    // Modes has one entry for each report type, in the order of the marks list below; the two must
    // be changed together.
    struct TCase
    {
        QString Kind;
        const char* Field;
        // řádný, oprava, storno
        std::array<TFillingMode, 3> Modes;
    };
    constexpr TFillingMode M = TFillingMode::fmMandatory;
    constexpr TFillingMode O = TFillingMode::fmOptionally;
    constexpr TFillingMode E = TFillingMode::fmEmpty;
    // The identifier of the earlier report is the one field here whose rule goes from empty to
    // mandatory: a regular report must not name one, a correction or a cancellation must. The
    // amounts run the other way and are refused only in a cancellation.
    const TCase cases[] = {
        {Kind2021, "edtCorrIdStorna", {E, M, M}},
        {Kind2021, "edtPoznamka", {O, M, M}},
        {Kind2021, "edtUhrnVymerovacichZakladu", {M, M, E}},
        {Kind2021, "edtOdectyUhrnOdecitanychKarantennichPrispevku", {M, M, E}},
        {Kind2021, "edtPojistneUhrada", {M, M, E}},
        {Kind2021, "edtBankaCisloUctu", {O, O, E}},
        {Kind2021, "edtKontaktPrijmeni", {O, O, E}},
        {Kind2020, "edtPojistneCelkem", {M, M, E}},
        {Kind2020, "edtBankaCisloUctu", {O, O, E}},
        {Kind2020, "edtKontaktEmail", {O, O, E}},
        {Kind2019, "edtCorrIdStorna", {E, M, M}},
        {Kind2019, "edtPojistneZamestnavatele", {M, M, E}},
        {Kind2019, "edtKontaktTelefon", {O, O, E}},
    };
    const QStringList marks = {QStringLiteral("mrkRadny"), QStringLiteral("mrkOprava"), QStringLiteral("mrkStorno")};
    for (const TCase& test : cases) {
        TPvpojTestPage page(NewPvpojReportOf(test.Kind));
        // One page goes through all three types in turn, so a mode left over from the type before
        // would show up as a failure.
        for (int type = 0; type < 3; ++type) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(test.Kind, QLatin1String(test.Field), marks[type]).toStdString());
            page.Tick(marks[type]);
            // The texts are dropped; the call is made for the verification it runs after the tick
            // and before the filling mode is read.
            page.Reports();
            EXPECT_EQ(page.Field<TBlankCustomEdit>(QLatin1String(test.Field)).FillingMode(),
                      test.Modes[static_cast<std::size_t>(type)]);
        }
    }
}

// A cancellation of 2020 or 2021 keeps no empty element that only regular
// and corrective reports carry; one of 2019 drops its empty sections.
TEST(PvpojAntivirusPeriods, ACancellationSavesWithoutItsEmptyParts)
{
    for (const QString& kind : {Kind2021, Kind2020, Kind2019}) {
        SCOPED_TRACE(kind.toStdString());
        TPvpojTestPage page(NewPvpojReportOf(kind));
        page.Type(QStringLiteral("edtMesic"), QStringLiteral("7"));
        page.Type(QStringLiteral("edtRok"), QStringLiteral("2021"));
        page.Tick(QStringLiteral("mrkStorno"));
        page.Type(QStringLiteral("edtCorrIdStorna"), QStringLiteral("ABC123"));
        // Stores the page explicitly, since the checks below read the report's XML and not the
        // fields.
        page.Blank->SaveData();
        // Not each kind starts with all of these: a new report of 2020 or 2019 has no
        // pojistneUhrada to begin with, while in 2021 it has to be removed.
        for (const char* element : {"pojistne", "platebniUdaje", "pracovnik", "odecty", "pojistneUhrada"})
            EXPECT_EQ(ReportValue(*page.Report, QLatin1String(element)), QStringLiteral("(none)")) << element;
        // What was filled in must survive the removal, both an element inside a section and an
        // attribute of the report.
        EXPECT_EQ(ReportValue(*page.Report, QStringLiteral("obdobi/mesic")), QStringLiteral("7"));
        EXPECT_EQ(ReportValue(*page.Report, QStringLiteral("@corrIDStorna")), QStringLiteral("ABC123"));
    }
}

// The computed elements are locked by an attribute of their own.
TEST(PvpojAntivirusPeriods, AnUnlockedPremiumKeepsItsValue)
{
    // The file unlocks two of the three computed amounts and gives them values that no computation
    // would produce, 2000 and 1. The total carries no such attribute and so stays computed.
    const PureRef<TPvpojDocument2016> report = LoadPvpojReportOf(
        Kind2021, QStringLiteral("<pvpoj><prehled verze=\"2021.0\"><obdobi><rok>2021</rok></obdobi><pojistne>"
                                 "<uhrnVymerovacichZakladu>10000</uhrnVymerovacichZakladu><pojistneZamestnance>650"
                                 "</pojistneZamestnance><pojistneZamestnavatele meta_locked=\"no\">2000"
                                 "</pojistneZamestnavatele></pojistne><pojistneUhrada meta_locked=\"no\">1"
                                 "</pojistneUhrada></prehled></pvpoj>"));
    TPvpojTestPage page(report);
    // At 24.8 % the new base would give an employer's premium of 4960, so a computed value could
    // not be mistaken for the kept 2000.
    page.Type(QStringLiteral("edtUhrnVymerovacichZakladu"), QStringLiteral("20000"));
    EXPECT_EQ(Text(page, QStringLiteral("edtPojistneZamestnavatele")), QStringLiteral("2000"));
    // The total is still computed, and from the value that was kept: 650 and 2000 make 2650.
    EXPECT_EQ(Text(page, QStringLiteral("edtPojistneCelkem")), QStringLiteral("2650"));
    EXPECT_EQ(Text(page, QStringLiteral("edtPojistneUhrada")), QStringLiteral("1"));
    page.Blank->SaveData();
    // The attribute has to be saved with the value; otherwise the amount would be computed again
    // once the file is reopened.
    EXPECT_EQ(ReportValue(*report, QStringLiteral("pojistne/pojistneZamestnavatele/@meta_locked")), QStringLiteral("no"));
    EXPECT_EQ(ReportValue(*report, QStringLiteral("pojistneUhrada")), QStringLiteral("1"));
}

// One file, the answer of every kind from 2019 on: 0 this kind, 1 not this
// form. A "2019.0" file opens as 2019B unless it names the kind of 2019, which
// no file's structure gives.
TEST(PvpojAntivirusPeriods, EachVersionOpensAsItsOnePeriod)
{
    // This order is also the order of the Answers columns, so a kind added here needs a column in
    // each case.
    const QStringList kinds = {QStringLiteral("CSSZ_PVPOJ_2025"), QStringLiteral("CSSZ_PVPOJ_2023"), Kind2021,
                               Kind2019B, Kind2020, Kind2019};
    struct TCase
    {
        const char* Version;
        const char* RootAttributes;
        // 2025, 2023, 2021, 2019B, 2020, 2019
        std::array<int, 6> Answers;
    };
    // Each version from 2020 on is taken by one kind alone, and "2016.0" by none of them. With the
    // stored identifier two kinds answer 0 for "2019.0", as 2019B goes by the version alone, so
    // the single kind that finally opens is checked separately below.
    const TCase cases[] = {
        {"2025.0", "", {0, 1, 1, 1, 1, 1}},
        {"2023.0", "", {1, 0, 1, 1, 1, 1}},
        {"2021.0", "", {1, 1, 0, 1, 1, 1}},
        {"2020.0", "", {1, 1, 1, 1, 0, 1}},
        {"2019.0", "", {1, 1, 1, 0, 1, 1}},
        {"2019.0", " meta_KindId=\"CSSZ_PVPOJ_2019\"", {1, 1, 1, 0, 1, 0}},
        {"2016.0", "", {1, 1, 1, 1, 1, 1}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(QStringLiteral("%1%2").arg(QLatin1String(test.Version), QLatin1String(test.RootAttributes)).toStdString());
        TXmlDocument file = TXmlDocument::Create();
        // Stops here if the text does not load, as the answers to an empty document would say
        // nothing. The attributes bring their own leading space, so an empty text leaves the root
        // plain.
        ASSERT_TRUE(file.LoadXml(QStringLiteral("<pvpoj%1><prehled verze=\"%2\"/></pvpoj>")
                                     .arg(QLatin1String(test.RootAttributes), QLatin1String(test.Version))));
        // Asks each kind by itself, without the kind list, so the answers do not depend on the
        // order of kinds there.
        for (int i = 0; i < kinds.size(); ++i)
            EXPECT_EQ(static_cast<int>(PvpojTestKindOf(kinds[i])->RecogniseDocument(file)),
                      test.Answers[static_cast<std::size_t>(i)])
                << kinds[i].toStdString();
    }
    // The kind list opens a "2019.0" file as 2019B, and as 2019 only by the
    // stored identifier.
    const auto opened = [](const QString& rootAttributes) {
        TXmlDocument file = TXmlDocument::Create();
        file.LoadXml(QStringLiteral("<pvpoj%1><prehled verze=\"2019.0\"/></pvpoj>").arg(rootAttributes));
        QStringList identifiers;
        // Goes through the program's own kind list and not the suite's factories, so the kinds
        // must be registered there as well.
        for (const PureRef<YKind>& kind : MasterKindList()->DetectKinds(file))
            identifiers << kind->GetIdentifier();
        return identifiers;
    };
    EXPECT_EQ(opened(QString()), QStringList{Kind2019B});
    // Both kinds recognise this file, yet the list must return 2019 alone: the stored identifier
    // outweighs the match by version.
    EXPECT_EQ(opened(QStringLiteral(" meta_KindId=\"CSSZ_PVPOJ_2019\"")), QStringList{Kind2019});
}
