/*
 * Checks the rules of the inner pages as plain functions: a test lists which marks are ticked and
 * which fields are filled, runs one rule and reads the fillings and warnings it put into
 * TNempriPageRules. Fillings are turned into short strings by Describe so that a mode and its
 * explanation compare in one step. Each case starts with empty rules, because the functions add to
 * the object they are given.
 */
#include "kinds/social/nempri/NempriPageRules2025.h"

#include <gtest/gtest.h>

namespace {

// Names not listed count as unticked or unfilled. A question with an A and an N mark is therefore
// unanswered when neither is named, which is a case of its own in the tables below.
TNempriPageValues Marked(std::initializer_list<const char*> marks, std::initializer_list<const char*> filled = {})
{
    TNempriPageValues values;
    for (const char* mark : marks)
        values.Checked.insert(QLatin1String(mark));
    for (const char* field : filled)
        values.Filled.insert(QLatin1String(field));
    return values;
}

// A null filling means that the rule said nothing about the field, which is kept apart from
// "optional". Only the empty mode adds its text, so for the other modes a text would go unnoticed.
QString Describe(const TNempriFilling* filling)
{
    if (!filling)
        return QStringLiteral("unset");
    switch (filling->Mode) {
    case TFillingMode::fmMandatory:
        return QStringLiteral("mandatory");
    case TFillingMode::fmEmpty:
        return QStringLiteral("empty: ") + filling->EmptyText;
    default:
        return QStringLiteral("optional");
    }
}

using TRule = void (*)(const TNempriPageValues&, TNempriPageRules&);

// One run of a rule: the marks to tick, the single field to look at and the string Describe must
// return for it.
struct TFillingCase
{
    const char* Name;
    TRule Rule;
    // Holds no elements itself. The arrays behind the braces live as long as the table declared
    // with them; a case copied out to outlive that table would point to dead storage.
    std::initializer_list<const char*> Marks;
    const char* Field;
    QString Expected;
};

} // namespace

// Unanswered questions are not treated alike: without a mark the kind of pension stays optional,
// whereas the leave dates, the birth date and the transfer date must be empty, just as if N were
// ticked.
TEST(NempriPageRules2025, TheConfirmationsFieldsFollowTheirMarks)
{
    const QString pension = QStringLiteral("empty: Položka %s se vyplňuje pouze pokud zaměstnanec pobírá důchod.");
    const QString leave = QStringLiteral("empty: Položka %s se vyplňuje jen pokud má zaměstnanec v době vzniku pracovní "
                                         "neschopnosti (péče) volno bez náhrady příjmu.");
    const QString ppm =
        QStringLiteral("empty: Položka %s se vyplňuje jen když pojištěnka nastupuje na peněžitou pomoc v mateřství.");
    const QString transfer = QStringLiteral(
        "empty: Položka %s se vyplňuje jen když byla pojištěnka převedena ja jinou práci z důvodu těhotenství.");
    const TFillingCase cases[] = {
        {"C1 unanswered", NempriPensionRule2025, {}, "cbxDruhDuchodu", QStringLiteral("optional")},
        {"C1 pension", NempriPensionRule2025, {"mrkPobiraDuchodA"}, "cbxDruhDuchodu", QStringLiteral("mandatory")},
        {"C1 no pension", NempriPensionRule2025, {"mrkPobiraDuchodN"}, "cbxDruhDuchodu", pension},
        {"C3 leave", NempriUnpaidLeaveRule2025, {"mrkVolnoBezNahradyA"}, "edtVolnoBezNahradyDo",
         QStringLiteral("mandatory")},
        {"C3 no leave", NempriUnpaidLeaveRule2025, {"mrkVolnoBezNahradyN"}, "edtVolnoBezNahradyOd", leave},
        {"C3 unanswered", NempriUnpaidLeaveRule2025, {}, "edtVolnoBezNahradyDo", leave},
        {"C4 starts", NempriPpmChildRule2025, {"mrkNastupujePPMA"}, "edtNarozeniDitete", QStringLiteral("mandatory")},
        {"C4 unmarked", NempriPpmChildRule2025, {}, "edtNarozeniDitete", ppm},
        {"C5 transferred", NempriTransferRule2025, {"mrkPrevedenaNaJinouPraciA"}, "edtDatumNaJinouPraci",
         QStringLiteral("mandatory")},
        {"C5 not transferred", NempriTransferRule2025, {"mrkPrevedenaNaJinouPraciN"}, "edtDatumNaJinouPraci",
         transfer},
    };
    for (const TFillingCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TNempriPageRules rules;
        test.Rule(Marked(test.Marks), rules);
        EXPECT_EQ(Describe(rules.FillingOf(QLatin1String(test.Field))), test.Expected);
        // These four rules speak through fillings only; a warning from any of them is a failure.
        EXPECT_TRUE(rules.Warnings.isEmpty());
    }
}

// The question about holidays must be answered when the student mark is A and left blank when it
// is N. With the student question itself unanswered, as in the last case, an answer about holidays
// draws no warning.
TEST(NempriPageRules2025, TheHolidaysAreAnsweredByStudentsOnly)
{
    const struct
    {
        std::initializer_list<const char*> Marks;
        QString Warning;
    } cases[] = {
        {{"mrkJeStudentemA"},
         QStringLiteral("Musíte označit zda zaměstnání spadá výlučně do období školních prázdnin.")},
        {{"mrkJeStudentemA", "mrkSpadaDoPrazdninN"}, QString()},
        {{"mrkJeStudentemN", "mrkSpadaDoPrazdninA"},
         QStringLiteral("Označuje se jen pokud je zaměstnanec žákem (studentem).")},
        {{"mrkJeStudentemN"}, QString()},
        {{"mrkSpadaDoPrazdninA"}, QString()},
    };
    for (const auto& test : cases) {
        TNempriPageRules rules;
        NempriStudentRule2025(Marked(test.Marks), rules);
        if (test.Warning.isEmpty()) {
            EXPECT_TRUE(rules.Warnings.isEmpty());
            continue;
        }
        // An assertion that ends the test, because front() on an empty list is undefined.
        ASSERT_EQ(rules.Warnings.size(), 1);
        EXPECT_EQ(rules.Warnings.front().Target, "secSpadaDoPrazdnin");
        EXPECT_EQ(rules.Warnings.front().Text, test.Warning);
    }
}

TEST(NempriPageRules2025, WithoutTheFlagEveryPaymentFieldIsOptional)
{
    // The care pages decide themselves whether the rules apply; a filled
    // field of an unmarked way then passes.
    TNempriPageRules rules;
    // Fields of three different ways of payment are filled and no way is marked. With false
    // passed, each of the listed fields must still get a filling, an optional one, rather than be
    // left unset.
    NempriPaymentRules2025(Marked({}, {"edtUcetCislo", "edtCiziIBAN", "edtObec"}), false, rules);
    for (const char* field : {"edtUcetCislo", "edtBankaKod", "cbxCiziBankaStat", "edtCiziIBAN", "edtObec", "edtPSC"})
        EXPECT_EQ(Describe(rules.FillingOf(QLatin1String(field))), "optional") << field;
    EXPECT_TRUE(rules.Warnings.isEmpty());
}

// The limit is 200 by this count, not by the string's own size. 199 letters and a line break are
// 200 characters in the string but count as 199 + 2 = 201 and draw a warning; 99 + 2 + 99 = 200
// just fits.
TEST(NempriPageRules2025, TheRemarksCountEachLineBreakAsTwoCharacters)
{
    const struct
    {
        QString Remarks;
        int Length;
    } cases[] = {
        {QString(200, u'x'), 200},
        {QString(199, u'x') + u'\n', 201},
        {QString(99, u'x') + u'\n' + QString(99, u'y'), 200},
    };
    for (const auto& test : cases) {
        TNempriPageValues values;
        values.Remarks = test.Remarks;
        TNempriPageRules rules;
        NempriRemarksRule2025(values, rules);
        EXPECT_EQ(NempriRemarksLength2025(test.Remarks), test.Length);
        EXPECT_EQ(rules.Warnings.size(), test.Length > 200 ? 1 : 0) << test.Length;
    }
}
