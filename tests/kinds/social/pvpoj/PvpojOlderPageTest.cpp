/*
 * Drives the pages of the older reports, 2013 back to 2009, the way a user would: fields are
 * typed, marks ticked and codes chosen, then the page is asked for its reports or saved.
 * FillRegular with Amounts gives a report without complaints, so a test can spoil one value and
 * expect exactly one message. Other tests start from a new report and watch the computed fields or
 * the saved elements. SaveData carries the page into the report, and has to come before
 * ReportValue is asked.
 */
#include "formengine/TBlankMark.h"
#include "formengine/TBlankMemo.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "kinds/social/pvpoj/TPvpojBlank2011.h"
#include "tests/kinds/social/pvpoj/PvpojTestPage.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <gtest/gtest.h>

namespace {

// A field's name with a text, used both for what is typed and for what a field is expected to
// show.
struct TTyped
{
    const char* Field;
    const char* Text;
};

// What a regular report of the kind needs besides the header and section A.
QList<TTyped> Amounts(const QString& kindId)
{
    // The two partial bases add up to the common one, 30000 + 10000 = 40000. The compensations are
    // odd on purpose, so that their half has to be rounded.
    if (kindId == u"CSSZ_PVPOJ_2013")
        return {{"edtUhrnVymerovacichZakladuPbezDS", "30000"}, {"edtUhrnPojistnehoPbezDS", "1950"},
                {"edtUhrnVymerovacichZakladuPsDS", "10000"},   {"edtUhrnPojistnehoPsDS", "650"},
                {"edtUhrnVymerovacichZakladu", "40000"},       {"edtUhrnPojistneho", "10000"},
                {"edtUhrnZuctovanychNahrad", "3001"}};
    // Here the total is typed and not computed from parts, and the contact person is filled in
    // too.
    if (kindId == u"CSSZ_PVPOJ_2012" || kindId == u"CSSZ_PVPOJ_2012L")
        return {{"edtUhrnVymerovacichZakladu", "40000"}, {"edtPojistneCelkem", "10400"},
                {"edtUhrnZuctovanychNahrad", "3001"},   {"edtKontaktPrijmeni", "Nováková"},
                {"edtKontaktJmeno", "Jana"},            {"edtKontaktTelefon", "123456789"}};
    // The common part of 2011, 2010 and 2009, completed below by what differs between them.
    QList<TTyped> amounts = {{"edtUhrnVymerovacichZakladu", "40000"},
                             {"edtUhrnPojistneho", "10000"},
                             {"edtUhrnVymerovacichZakladuDuchodove", "2000"},
                             {"edtUhrnPojistnehoDuchodove", "500"},
                             {"edtUhrnZuctovanychNahrad", "0"}};
    // The 2009 page computes the half of the compensations itself but wants the four kinds of
    // benefits, each with its number and amount. Zeros will do, whereas an empty one would leave
    // the benefits' sum empty. The others get the half typed in.
    if (kindId == u"CSSZ_PVPOJ_2009") {
        for (const char* field :
             {"edtNemocenskeDny", "edtNemocenskeCastka", "edtOsetrovneDny", "edtOsetrovneCastka",
              "edtVypomocMaterstviPripady", "edtVypomocMaterstviCastka", "edtVyrovnavaciPrispevekMaterstviPripady",
              "edtVyrovnavaciPrispevekMaterstviCastka"})
            amounts.append(TTyped{field, "0"});
    } else {
        amounts.append(TTyped{"edtPolovinaZuctovanychNahrad", "0"});
    }
    // The number of employees is typed for 2010 and 2009 but not for 2011.
    if (kindId != u"CSSZ_PVPOJ_2011")
        amounts.append(TTyped{"edtPocetZamestnancu", "12"});
    return amounts;
}

// A regular report of the period's first month (2012: March) that its page
// finds nothing wrong with.
void FillRegular(TPvpojTestPage& page, const QString& kindId)
{
    const TPvpojPeriod& period = PvpojPeriod(kindId);
    page.Type(QStringLiteral("edtMesic"), QString::number(kindId == u"CSSZ_PVPOJ_2012" ? 3 : period.First.Month));
    page.Type(QStringLiteral("edtRok"), QString::number(period.First.Year));
    page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxKodOssz")).SetKey(QStringLiteral("220"));
    page.Tick(QStringLiteral("mrkRadny"));
    page.Type(QStringLiteral("edtNazev"), QStringLiteral("ACME s.r.o."));
    page.Type(QStringLiteral("edtVS"), QStringLiteral("1234567890"));
    page.Type(QStringLiteral("edtCisloDomu"), QStringLiteral("12"));
    page.Type(QStringLiteral("edtObec"), QStringLiteral("Benešov"));
    page.Type(QStringLiteral("edtPSC"), QStringLiteral("25601"));
    page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxStat")).SetKey(QStringLiteral("CZ"));
    // The 2010 kind insists on rate code 1, and the 2009 kind does so for the months of 2009. The
    // later kinds get code 2, because code 1 would forbid the compensations of 3001 that Amounts
    // types for them.
    const bool basic = kindId == u"CSSZ_PVPOJ_2010" || kindId == u"CSSZ_PVPOJ_2009";
    page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxSazba")).SetKey(basic ? QStringLiteral("1") : QStringLiteral("2"));
    for (const TTyped& typed : Amounts(kindId))
        page.Type(QLatin1String(typed.Field), QString::fromUtf8(typed.Text));
}

// The note: a memo from 2012 on, one line in the header before.
void TypeNote(TPvpojTestPage& page, const QString& text)
{
    // The search returns null where the page has no such memo, so the page itself tells which of
    // the two controls it has.
    if (auto* memo = page.Blank->Box().findChild<TBlankMemo*>(QStringLiteral("mmPoznamka")))
        memo->SetText(text);
    else
        page.Type(QStringLiteral("edtPoznamka"), text);
}

QString Text(TPvpojTestPage& page, const QString& field)
{
    // Takes out the blanks and no-break spaces that may group the digits, so "12 600" compares as
    // "12600".
    return page.Field<TBlankCustomEdit>(field).Text().remove(u' ').remove(QChar(0xA0));
}

const QStringList OlderKinds = {QStringLiteral("CSSZ_PVPOJ_2013"), QStringLiteral("CSSZ_PVPOJ_2012"),
                                QStringLiteral("CSSZ_PVPOJ_2012L"), QStringLiteral("CSSZ_PVPOJ_2011"),
                                QStringLiteral("CSSZ_PVPOJ_2010"), QStringLiteral("CSSZ_PVPOJ_2009")};

// The place is filled with the caption of the field that must be zero. The 2012, 2012L and 2011
// cases use this text, while 2013 has its own wording.
const QString BasicRate2012 =
    QStringLiteral("Pro zaměstnavatele se základní procentní sazbou (kód 1) musí být položka %1 nulová.");

} // namespace

// This is the ground for the other tests that call FillRegular: if it fails, their unexpected
// messages come from the filling and not from the value they change.
TEST(PvpojOlderPages, ACompleteRegularReportOfEachPeriodGetsNoReport)
{
    for (const QString& id : OlderKinds) {
        SCOPED_TRACE(id.toStdString());
        TPvpojTestPage page(NewPvpojReportOf(id));
        FillRegular(page, id);
        EXPECT_EQ(page.Reports(), QStringList());
    }
}

// Each step types one field; the fields named after it then read so.
TEST(PvpojOlderPages, EachPeriodComputesItsRows)
{
    struct TStep
    {
        const char* Field;
        const char* Text;
        // Empty where the step just prepares the next one and nothing is checked after it.
        QList<TTyped> Expected;
    };
    struct TCase
    {
        QString Kind;
        // The steps run in order on one page, so each builds on the values left by those before.
        // In 2009 the total is 9000 + 1000 = 10000 and the discount of 500 leaves 9500. The
        // benefits have no sum until the fourth amount is in, then 100 + 200 + 300 + 400 = 1000.
        // The last difference is 9500 - 1001 - 1000 = 7499, and clearing one benefit empties the
        // sum and that difference again.
        QList<TStep> Steps;
    };
    // In 2013 the total is 2000 + 600 + 10000 = 12600. Half of 3001 is rounded up to 1501, which
    // leaves 11099. In 2013 and 2012 missing or unreadable compensations count as nothing to
    // deduct, so the difference goes back to the full total. In 2011 the half is typed by the
    // user: the difference is 10500 - 1501 = 8999 with it and stays empty without it. A missing
    // premium part empties the total as well.
    const QList<TCase> cases = {
        {QStringLiteral("CSSZ_PVPOJ_2013"),
         {{"edtUhrnPojistnehoPbezDS", "2000", {}},
          {"edtUhrnPojistnehoPsDS", "600", {}},
          {"edtUhrnPojistneho", "10000", {{"edtPojistneCelkem", "12600"}, {"edtRozdilPojistneNahrady", "12600"}}},
          {"edtUhrnZuctovanychNahrad", "3001",
           {{"edtPolovinaZuctovanychNahrad", "1501"}, {"edtRozdilPojistneNahrady", "11099"}}},
          {"edtUhrnZuctovanychNahrad", "", {{"edtPolovinaZuctovanychNahrad", ""}, {"edtRozdilPojistneNahrady", "12600"}}},
          {"edtUhrnPojistneho", "", {{"edtPojistneCelkem", ""}, {"edtRozdilPojistneNahrady", ""}}}}},
        {QStringLiteral("CSSZ_PVPOJ_2012"),
         {{"edtPojistneCelkem", "20000", {{"edtRozdilPojistneNahrady", "20000"}}},
          {"edtUhrnZuctovanychNahrad", "3001",
           {{"edtPolovinaZuctovanychNahrad", "1501"}, {"edtRozdilPojistneNahrady", "18499"}}},
          {"edtUhrnZuctovanychNahrad", "x", {{"edtPolovinaZuctovanychNahrad", ""}, {"edtRozdilPojistneNahrady", "20000"}}}}},
        {QStringLiteral("CSSZ_PVPOJ_2011"),
         {{"edtUhrnPojistneho", "10000", {{"edtPojistneCelkem", ""}}},
          {"edtUhrnPojistnehoDuchodove", "500", {{"edtPojistneCelkem", "10500"}, {"edtRozdilPojistneNahrady", ""}}},
          {"edtPolovinaZuctovanychNahrad", "1501", {{"edtRozdilPojistneNahrady", "8999"}}},
          {"edtPolovinaZuctovanychNahrad", "", {{"edtPojistneCelkem", "10500"}, {"edtRozdilPojistneNahrady", ""}}}}},
        {QStringLiteral("CSSZ_PVPOJ_2009"),
         {{"edtUhrnPojistneho", "9000", {}},
          {"edtUhrnPojistnehoDuchodove", "1000", {{"edtPojistneCelkem", "10000"}, {"edtRozdilPojistneSlevy", "10000"}}},
          {"edtSlevyVyse", "500", {{"edtRozdilPojistneSlevy", "9500"}}},
          {"edtUhrnZuctovanychNahrad", "2001", {{"edtPolovinaZuctovanychNahrad", "1001"}}},
          {"edtNemocenskeCastka", "100", {}},
          {"edtOsetrovneCastka", "200", {}},
          {"edtVypomocMaterstviCastka", "300", {{"edtUhrnVyplacenychDavek", ""}}},
          {"edtVyrovnavaciPrispevekMaterstviCastka", "400",
           {{"edtUhrnVyplacenychDavek", "1000"}, {"edtRozdilPojistneSlevyDavky", "7499"}}},
          {"edtOsetrovneCastka", "", {{"edtUhrnVyplacenychDavek", ""}, {"edtRozdilPojistneSlevyDavky", ""}}}}},
    };
    for (const TCase& test : cases) {
        TPvpojTestPage page(NewPvpojReportOf(test.Kind));
        for (const TStep& step : test.Steps) {
            SCOPED_TRACE(QString(test.Kind + u' ' + QLatin1String(step.Field) + u'=' + QLatin1String(step.Text)).toStdString());
            page.Type(QLatin1String(step.Field), QLatin1String(step.Text));
            for (const TTyped& expected : step.Expected)
                EXPECT_EQ(Text(page, QLatin1String(expected.Field)), QLatin1String(expected.Text)) << expected.Field;
        }
    }
}

TEST(PvpojOlderPages, CtrlGInsertsHalfTheCompensationsOrSaysWhyNot)
{
    // The 2011 page leaves the half to the user, which makes it the place to try the key. Half of
    // 3001 goes in as 1501, and the difference follows at once: 10000 + 500 - 1501 = 8999.
    TPvpojTestPage page(NewPvpojReportOf(QStringLiteral("CSSZ_PVPOJ_2011")));
    page.Type(QStringLiteral("edtUhrnPojistneho"), QStringLiteral("10000"));
    page.Type(QStringLiteral("edtUhrnPojistnehoDuchodove"), QStringLiteral("500"));
    page.Type(QStringLiteral("edtUhrnZuctovanychNahrad"), QStringLiteral("3001"));
    auto& half = page.Field<TBlankNumberEdit>(QStringLiteral("edtPolovinaZuctovanychNahrad"));
    page.Blank->Box().SelectControl(&half);
    EXPECT_EQ(half.KeyPressed(Qt::Key_G, Qt::ControlModifier), TBlankKeyAction::Consumed);
    EXPECT_EQ(Text(page, QStringLiteral("edtPolovinaZuctovanychNahrad")), "1501");
    EXPECT_EQ(Text(page, QStringLiteral("edtRozdilPojistneNahrady")), "8999");

    // With the source field empty there is nothing to halve, and the key has to explain itself
    // instead.
    page.Type(QStringLiteral("edtUhrnZuctovanychNahrad"), QString());
    QString shown;
    // Set up before the key is pressed, because the message appears while the key is being
    // handled. The handler keeps the text and closes the dialog, so that KeyPressed can return.
    WhenShown([&shown](TMessageDialog& dialog) {
        shown = dialog.Texts(TMessageDialogText::Message);
        dialog.done(mrOk);
    });
    // The key counts as used up even when the calculation is refused.
    EXPECT_EQ(half.KeyPressed(Qt::Key_G, Qt::ControlModifier), TBlankKeyAction::Consumed);
    EXPECT_TRUE(shown.contains(QStringLiteral("Výpočet nelze provést"))) << shown.toStdString();
    // The message has to name the field that is missing, by its caption.
    EXPECT_TRUE(shown.contains(QStringLiteral("Úhrn zúčtovaných náhrad mzdy"))) << shown.toStdString();
    // A refused calculation leaves the earlier half as it was.
    EXPECT_EQ(Text(page, QStringLiteral("edtPolovinaZuctovanychNahrad")), "1501");
}

// A cancelling report with nothing but its header saves without the listed
// elements; 2012 keeps zeros for the compensations instead.
TEST(PvpojOlderPages, ACancellingReportSavesWithoutItsEmptyParts)
{
    struct TCase
    {
        QString Kind;
        QStringList Dropped;
        QStringList Kept;
    };
    // Dropped by the five kinds of the table; the cases add what differs between them.
    const QStringList common = {QStringLiteral("obdobi"), QStringLiteral("pojistne"), QStringLiteral("platebniUdaje")};
    // The contact part goes in 2013 and 2012 but stays in 2012L, 2011 and 2009. The 2010 kind is
    // not in the table.
    const QList<TCase> cases = {
        {QStringLiteral("CSSZ_PVPOJ_2013"),
         common + QStringList{QStringLiteral("nahradyMzdy"), QStringLiteral("rozdilPojistneNahrady"),
                              QStringLiteral("pracovnik")},
         {QStringLiteral("okres/nazevOSSZ")}},
        {QStringLiteral("CSSZ_PVPOJ_2012"),
         common + QStringList{QStringLiteral("rozdilPojistneNahrady"), QStringLiteral("pracovnik")},
         {QStringLiteral("nahradyMzdy")}},
        {QStringLiteral("CSSZ_PVPOJ_2012L"), common + QStringList{QStringLiteral("nahradyMzdy")},
         {QStringLiteral("pracovnik")}},
        {QStringLiteral("CSSZ_PVPOJ_2011"),
         common + QStringList{QStringLiteral("nahradyMzdy"), QStringLiteral("rozdilPojistneNahrady")},
         {QStringLiteral("pracovnik")}},
        {QStringLiteral("CSSZ_PVPOJ_2009"),
         common + QStringList{QStringLiteral("nahradyMzdy"), QStringLiteral("davky"),
                              QStringLiteral("rozdilPojistneSlevyDavky")},
         {QStringLiteral("pracovnik")}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Kind.toStdString());
        TPvpojTestPage page(NewPvpojReportOf(test.Kind));
        page.Tick(QStringLiteral("mrkStorno"));
        page.Type(QStringLiteral("edtCorrIdStorna"), QStringLiteral("0123456789abcdef0123456789ABCDEF"));
        // A new report is dated today, and in these kinds the date lies inside "pracovnik". Left
        // in place, it would keep that element from being empty.
        page.Type(QStringLiteral("edtDatumVyplneni"), QString());
        page.Blank->SaveData();
        // "(none)" stands for a missing element, so one that is merely empty does not pass as
        // dropped.
        for (const QString& element : test.Dropped)
            EXPECT_EQ(ReportValue(*page.Report, element), "(none)") << element.toStdString();
        for (const QString& element : test.Kept)
            EXPECT_NE(ReportValue(*page.Report, element), "(none)") << element.toStdString();
    }
}

// The zeros that saving puts into a cancelling report are for the file and not for the eye. The
// saved report is therefore opened on a second page, which must show both fields empty, while a
// zero typed into a regular report has to come back as "0".
TEST(PvpojOlderPages, The2012CancellingZerosAreShownEmpty)
{
    TPvpojTestPage page(NewPvpojReportOf(QStringLiteral("CSSZ_PVPOJ_2012")));
    page.Tick(QStringLiteral("mrkStorno"));
    page.Blank->SaveData();
    EXPECT_EQ(ReportValue(*page.Report, QStringLiteral("nahradyMzdy/uhrnZuctovanychNahrad")), "0");
    EXPECT_EQ(ReportValue(*page.Report, QStringLiteral("nahradyMzdy/polovinaZuctovanychNahrad")), "0");
    // Another page on the same report reads what was saved, not what the first page still holds.
    TPvpojTestPage again(page.Report);
    EXPECT_EQ(Text(again, QStringLiteral("edtUhrnZuctovanychNahrad")), "");
    EXPECT_EQ(Text(again, QStringLiteral("edtPolovinaZuctovanychNahrad")), "");
    // A regular report's zeros are the user's and stay.
    TPvpojTestPage regular(NewPvpojReportOf(QStringLiteral("CSSZ_PVPOJ_2012")));
    FillRegular(regular, QStringLiteral("CSSZ_PVPOJ_2012"));
    // Replaces the 3001 that FillRegular typed.
    regular.Type(QStringLiteral("edtUhrnZuctovanychNahrad"), QStringLiteral("0"));
    regular.Blank->SaveData();
    TPvpojTestPage shown(regular.Report);
    EXPECT_EQ(Text(shown, QStringLiteral("edtUhrnZuctovanychNahrad")), "0");
}

TEST(PvpojOlderPages, TheVariableSymbolHasTenDigits)
{
    struct TCase
    {
        QString Kind;
        const char* Symbol;
        QString Report;
    };
    const QString shorter = QStringLiteral("Variabilní symbol je kratší než je požadovaná délka 10 číslic");
    // Eight digits get a longer message saying that a ten-digit symbol is needed, nine digits the
    // plain one and eleven the one for too long a symbol. The 2009 text differs from that of 2012
    // by one word, so the kinds cannot share it.
    const QList<TCase> cases = {
        {QStringLiteral("CSSZ_PVPOJ_2012"), "12345678",
         shorter + QStringLiteral(" (tento formulář lze odesílat pouze s desetimístným variabilním symbolem).")},
        {QStringLiteral("CSSZ_PVPOJ_2012"), "123456789", shorter + u'.'},
        {QStringLiteral("CSSZ_PVPOJ_2012"), "12345678901",
         QStringLiteral("Variabilní symbol je delší než je požadovaná délka 10 číslic.")},
        {QStringLiteral("CSSZ_PVPOJ_2009"), "12345678",
         shorter + QStringLiteral(" (tento formulář lze odesílat pouze s novým desetimístným variabilním symbolem).")},
        {QStringLiteral("CSSZ_PVPOJ_2011"), "1234567890", {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Symbol);
        TPvpojTestPage page(NewPvpojReportOf(test.Kind));
        FillRegular(page, test.Kind);
        // Typed over the good symbol after the filling, so the symbol is the one thing wrong and
        // the list must hold its message alone.
        page.Type(QStringLiteral("edtVS"), QLatin1String(test.Symbol));
        EXPECT_EQ(page.Reports(), test.Report.isEmpty() ? QStringList() : QStringList{test.Report});
    }
}

// The rate code "1" leaves no compensations to deduct.
TEST(PvpojOlderPages, TheBasicRateWantsNoCompensations)
{
    const QString warning2013 = QStringLiteral("Zaměstnavatel se základní procentní sazbou (v položce Kód sazby má \"1\") "
                                               "musí do položky %1 vyplnit nulu.");
    struct TCase
    {
        QString Kind;
        const char* Mark;
        // Whether the field with the half is unlocked before typing, where it is a locking one.
        bool UnlockHalf;
        QStringList Reports;
    };
    // In 2013 the half is reported only once it has been unlocked and typed over; locked, it
    // causes no message of its own. In 2011 the half is the user's field, so it is reported
    // without unlocking. The January kind expects just the message about the compensations,
    // although the unlocking is asked for.
    const QList<TCase> cases = {
        {QStringLiteral("CSSZ_PVPOJ_2013"), "mrkRadny", false, {warning2013.arg(u"Úhrn zúčtovaných náhrad mzdy")}},
        {QStringLiteral("CSSZ_PVPOJ_2013"),
         "mrkRadny",
         true,
         {warning2013.arg(u"Úhrn zúčtovaných náhrad mzdy"), warning2013.arg(u"Úhrn odečítaných částek 1/2 náhrad mzdy")}},
        {QStringLiteral("CSSZ_PVPOJ_2012"), "mrkOprava", false, {BasicRate2012.arg(u"Úhrn zúčtovaných náhrad mzdy")}},
        {QStringLiteral("CSSZ_PVPOJ_2012L"), "mrkRadny", true, {BasicRate2012.arg(u"Úhrn zúčtovaných náhrad mzdy")}},
        {QStringLiteral("CSSZ_PVPOJ_2011"),
         "mrkRadny",
         false,
         {BasicRate2012.arg(u"Úhrn zúčtovaných náhrad mzdy"), BasicRate2012.arg(u"Polovina náhrad mzdy")}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(QString(test.Kind + u' ' + QLatin1String(test.Mark)).toStdString());
        TPvpojTestPage page(NewPvpojReportOf(test.Kind));
        FillRegular(page, test.Kind);
        page.Tick(QLatin1String(test.Mark));
        // A correction also needs the identifier of the earlier report and a note; without them
        // their messages would mix with the one being tested.
        if (QLatin1String(test.Mark) == u"mrkOprava") {
            page.Type(QStringLiteral("edtCorrIdStorna"), QStringLiteral("0123456789abcdef0123456789ABCDEF"));
            TypeNote(page, QStringLiteral("Oprava"));
        }
        // Changed after FillRegular, which has chosen code 2 for these kinds.
        page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxSazba")).SetKey(QStringLiteral("1"));
        page.Type(QStringLiteral("edtUhrnZuctovanychNahrad"), QStringLiteral("1000"));
        auto& half = page.Field<TBlankNumberEdit>(QStringLiteral("edtPolovinaZuctovanychNahrad"));
        // Fields that do not lock are left alone, so one table serves kinds with a computed half
        // and kinds with a typed one.
        if (test.UnlockHalf && half.Locking())
            half.SetLocked(false);
        page.Type(QStringLiteral("edtPolovinaZuctovanychNahrad"), QStringLiteral("500"));
        EXPECT_EQ(page.Reports(), test.Reports);
    }
    // Not in a cancelling report of 2012.
    TPvpojTestPage cancelling(NewPvpojReportOf(QStringLiteral("CSSZ_PVPOJ_2012")));
    cancelling.Tick(QStringLiteral("mrkStorno"));
    cancelling.Type(QStringLiteral("edtCorrIdStorna"), QStringLiteral("0123456789abcdef0123456789ABCDEF"));
    TypeNote(cancelling, QStringLiteral("Storno"));
    cancelling.Type(QStringLiteral("edtDatumVyplneni"), QString());
    cancelling.Field<TBlankDictionaryCombo>(QStringLiteral("cbxSazba")).SetKey(QStringLiteral("1"));
    cancelling.Type(QStringLiteral("edtUhrnZuctovanychNahrad"), QStringLiteral("1000"));
    const QStringList reports = cancelling.Reports();
    // The nearly empty report may well have other messages, so the test looks for the wording of
    // the rate check and does not compare the whole list.
    EXPECT_FALSE(reports.join(u'|').contains(QStringLiteral("základní procentní sazbou"))) << reports.join(u'|').toStdString();
}

// The period and rate-code checks, each with the report type it needs.
TEST(PvpojOlderPages, ThePeriodAndTheRateCodeAreChecked)
{
    struct TCase
    {
        QString Kind;
        const char* Mark;
        const char* Month;
        const char* Year;
        const char* Rate;
        QStringList Reports;
    };
    const QString january = QStringLiteral("Tento formulář lze použít pouze pro leden 2012 (pro únor a následující "
                                           "měsíce použíjte novější formulář).");
    const QString rate2010 = QStringLiteral("Pro všechna období roku 2010 musí být Kód sazby vždy \"1\".");
    const QString rate2009 = QStringLiteral("Pro všechna období roku 2009 musí být Kód sazby vždy \"1\".");
    // For 2011 the year 2010 is below the field's minimum and gives the field's message alone,
    // while 2013 gets past the field and meets the period check. For 2009 the month 8/2009 is too
    // early and is the one thing reported, despite code 2. From 9/2009 on code 2 is wrong for the
    // months of 2009, but 1/2010 accepts it. Cancelling reports are spared: 2/2012 passes in the
    // January kind, and so does an empty period with code 2 in 2010.
    const QList<TCase> cases = {
        {QStringLiteral("CSSZ_PVPOJ_2013"), "mrkRadny", "1", "2015", "2",
         {QStringLiteral("Tento formulář je určen pouze pro období od roku 2013 do 2014 (pro jiné období použíjte "
                         "odpovídající formulář).")}},
        {QStringLiteral("CSSZ_PVPOJ_2012L"), "mrkRadny", "2", "2012", "2", {january}},
        {QStringLiteral("CSSZ_PVPOJ_2012L"), "mrkStorno", "2", "2012", "2", {}},
        // Out of the year field's range: its own report, no period check.
        {QStringLiteral("CSSZ_PVPOJ_2011"), "mrkRadny", "5", "2010", "2",
         {QStringLiteral("Položka Období - rok je menší než je minimální povolená hodnota (2011).")}},
        {QStringLiteral("CSSZ_PVPOJ_2011"), "mrkRadny", "5", "2013", "2",
         {QStringLiteral("Tento formulář je určen pouze pro rok 2011 (pro jiné období použíjte odpovídající "
                         "formulář).")}},
        {QStringLiteral("CSSZ_PVPOJ_2010"), "mrkRadny", "5", "2010", "2", {rate2010}},
        {QStringLiteral("CSSZ_PVPOJ_2010"), "mrkStorno", "", "", "2", {}},
        {QStringLiteral("CSSZ_PVPOJ_2009"), "mrkRadny", "8", "2009", "2",
         {QStringLiteral("Vykazované období nemůže být dřívější než 9/2009.")}},
        {QStringLiteral("CSSZ_PVPOJ_2009"), "mrkRadny", "10", "2009", "2", {rate2009}},
        {QStringLiteral("CSSZ_PVPOJ_2009"), "mrkRadny", "1", "2010", "2", {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(QString(test.Kind + u' ' + QLatin1String(test.Mark) + u' ' + QLatin1String(test.Month) + u'/' +
                             QLatin1String(test.Year))
                         .toStdString());
        TPvpojTestPage page(NewPvpojReportOf(test.Kind));
        // A cancelling report gets its header and no amounts; the date is cleared as in the saving
        // test above.
        if (QLatin1String(test.Mark) == u"mrkStorno") {
            page.Tick(QStringLiteral("mrkStorno"));
            page.Type(QStringLiteral("edtCorrIdStorna"), QStringLiteral("0123456789abcdef0123456789ABCDEF"));
            TypeNote(page, QStringLiteral("Storno"));
            page.Type(QStringLiteral("edtDatumVyplneni"), QString());
        } else {
            FillRegular(page, test.Kind);
        }
        // Typed after the filling, which has put in a valid period and rate code of its own.
        page.Type(QStringLiteral("edtMesic"), QLatin1String(test.Month));
        page.Type(QStringLiteral("edtRok"), QLatin1String(test.Year));
        page.Field<TBlankDictionaryCombo>(QStringLiteral("cbxSazba")).SetKey(QLatin1String(test.Rate));
        QStringList reports = page.Reports();
        // A cancelling report reports its own filling; only the checks count.
        if (QLatin1String(test.Mark) == u"mrkStorno")
            reports.removeIf([](const QString& text) { return text.startsWith(QStringLiteral("Položka")) ||
                                                              text.startsWith(QStringLiteral("Povinná")) ||
                                                              text.startsWith(QStringLiteral("E: ")); });
        EXPECT_EQ(reports, test.Reports);
    }
}

TEST(PvpojOlderPages, TheDiscountsNumberAndAmountGoTogether)
{
    struct TCase
    {
        const char* Employees;
        const char* Amount;
        QString Report;
    };
    // The two fields go together: both filled and not zero, or both empty. A zero counts as
    // missing, so 3 employees with an amount of 0 are reported as if the amount were not there,
    // and the message names the field to be completed.
    const QList<TCase> cases = {
        {"", "500", QStringLiteral("Pokud je položka Výše slevy nenulová musí být vyplněná a nenulová i položka Počet "
                                   "zaměstnanců.")},
        {"3", "0", QStringLiteral("Pokud je položka Počet zaměstnanců nenulová musí být vyplněná a nenulová i položka "
                                  "Výše slevy.")},
        {"3", "500", {}},
        {"", "", {}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(QString(QLatin1String(test.Employees) + u'/' + QLatin1String(test.Amount)).toStdString());
        TPvpojTestPage page(NewPvpojReportOf(QStringLiteral("CSSZ_PVPOJ_2009")));
        FillRegular(page, QStringLiteral("CSSZ_PVPOJ_2009"));
        // FillRegular does not touch the two discount fields, so the pair is exactly what the case
        // says, empty texts included.
        page.Type(QStringLiteral("edtSlevyPocetZamestnancu"), QLatin1String(test.Employees));
        page.Type(QStringLiteral("edtSlevyVyse"), QLatin1String(test.Amount));
        EXPECT_EQ(page.Reports(), test.Report.isEmpty() ? QStringList() : QStringList{test.Report});
    }
}

TEST(PvpojOlderPages, JanuaryCopiesTheTotalIntoItsSickAndPensionPremium)
{
    TPvpojTestPage page(NewPvpojReportOf(QStringLiteral("CSSZ_PVPOJ_2012L")));
    FillRegular(page, QStringLiteral("CSSZ_PVPOJ_2012L"));
    // Takes the place of the 10400 typed by the filling, so the saved values can come from this
    // field alone.
    page.Type(QStringLiteral("edtPojistneCelkem"), QStringLiteral("10500"));
    page.Blank->SaveData();
    // One field on the page feeds two elements. The pension premium is saved as 0, which keeps the
    // parts equal to the total: 10500 + 0 = 10500.
    EXPECT_EQ(ReportValue(*page.Report, QStringLiteral("pojistne/uhrnPojistneho")), "10500");
    EXPECT_EQ(ReportValue(*page.Report, QStringLiteral("pojistne/pojistneCelkem")), "10500");
    EXPECT_EQ(ReportValue(*page.Report, QStringLiteral("pojistne/uhrnPojistnehoDuchodove")), "0");
    // FillRegular types no number of employees for this kind, and the element is still saved, with
    // 0. The document test expects the same 0 when a January report of the 2012 layout is
    // converted.
    EXPECT_EQ(ReportValue(*page.Report, QStringLiteral("zamestnavatel/pocetZamestnancu")), "0");
}
