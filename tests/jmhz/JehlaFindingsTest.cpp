/*
 * Checks how processing errors, component reports and locators print, compare, look up and merge.
 * Helper functions build errors, gather them into lists and wrap those in reports, so a test can
 * state its data in one expression. Merging works on two levels: report lists match entries by
 * locator, and the error lists of matched reports then match by code. The mode number decides
 * whether incoming objects are shared, copied or left out, and the entry already in the list wins
 * over a later one with the same key.
 */
#include "jmhz/JehlaComponents.h"
#include "jmhz/JehlaLocator.h"
#include "jmhz/JehlaProcessingErrors.h"

#include <gtest/gtest.h>

namespace {

// Upper-case hex matters here: the locator tests compare this id with its toLower() form and
// expect the two to differ.
const QString FormA = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
const QString RejectedText = QStringLiteral("Formulář byl úřadem <b>zamítnut</b> pro chyby v údajích");

// The kind defaults to Unknown, which is why most printed forms expected below contain that word.
PureRef<YJehlaProcessingError> Error(const QString& text, int code, TJehlaErrorKind kind = TJehlaErrorKind::Unknown)
{
    return PureNew<TJehlaProcessingError>(text, code, kind);
}

PureRef<YJehlaProcessingErrorList> Errors(std::initializer_list<PureRef<YJehlaProcessingError>> errors)
{
    const PureRef<TJehlaProcessingErrorList> list = PureNew<TJehlaProcessingErrorList>();
    for (const PureRef<YJehlaProcessingError>& error : errors)
        list->Add(error.get());
    return list;
}

PureRef<YJehlaComponentReport> Report(PureRef<YJehlaLocator> locator, PureRef<YJehlaProcessingErrorList> errors,
                                      TJehlaComponentResult result, const QString& text)
{
    return PureNew<TJehlaComponentReport>(std::move(locator), std::move(errors), result, text);
}

PureRef<YJehlaComponentReportList> Reports(std::initializer_list<PureRef<YJehlaComponentReport>> reports)
{
    const PureRef<TJehlaComponentReportList> list = PureNew<TJehlaComponentReportList>();
    for (const PureRef<YJehlaComponentReport>& report : reports)
        list->Add(report.get());
    return list;
}

PureRef<YJehlaLocator> Employment(const QString& id)
{
    return TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, id);
}

// Takes the printed form of each error in list order, so one comparison covers code, kind, text
// and order together.
QStringList Codes(YJehlaProcessingErrorList* list)
{
    QStringList codes;
    for (int i = 0; i < list->GetCount(); ++i)
        codes.append(list->GetError(i)->ToString());
    return codes;
}

TEST(JehlaProcessingErrorTest, CheckNumbersComeFromTheCodes)
{
    // The check number is what remains after taking off 40000, or 20000 for codes from 20000 to
    // 39999: 40001 gives 1, 39999 gives 19999 and 60000 gives 20000. Codes below 20000, negative
    // ones and NullInteger have none. A remainder of 0 is still a number, while a remainder of 62
    // is expected to give null in both ranges.
    const std::pair<int, int> cases[] = {
        {20001, 1},           {40001, 1},        {20062, NullInteger},       {40062, NullInteger},
        {19999, NullInteger}, {62, NullInteger}, {NullInteger, NullInteger}, {60000, 20000},
        {39999, 19999},       {20000, 0},        {-5, NullInteger},
    };
    for (const auto& [code, check] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Error(QStringLiteral("x"), code)->GetCheckNumber(), check);
    }
}

TEST(JehlaProcessingErrorTest, PrintableFormsShowCodeKindTextAndLocator)
{
    EXPECT_EQ(Error(QStringLiteral("Chybí datum"), 20017, TJehlaErrorKind::Permeable)->ToString(),
              QStringLiteral("<20017 Permeable \"Chybí datum\">"));
    EXPECT_EQ(Error(QStringLiteral("Bez čísla"), NullInteger)->ToString(),
              QStringLiteral("<null Unknown \"Bez čísla\">"));
    const PureRef<YJehlaComponentReport> report = Report(Employment(FormA), Errors({Error(QStringLiteral("a"), 40003)}),
                                                         TJehlaComponentResult::Rejected, RejectedText);
    // The report's own text is not part of its printed form. Both values go into one arg() call,
    // which fills the places in a single pass, so a percent sign inside the printed errors could
    // not be taken for a placeholder.
    EXPECT_EQ(report->ToString(),
              QStringLiteral("<Employment+%1 Rejected %2>").arg(FormA, report->GetErrors()->ToString()));
    EXPECT_TRUE(report->ToString().contains(QStringLiteral("<40003 Unknown \"a\">")));
}

TEST(JehlaProcessingErrorTest, CodeLookupsFindTheFirstMatch)
{
    const PureRef<YJehlaProcessingErrorList> list =
        Errors({Error(QStringLiteral("first"), 20017), Error(QStringLiteral("bare"), NullInteger),
                Error(QStringLiteral("second"), 20017)});
    EXPECT_EQ(list->FindByCode(20017)->GetText(), QStringLiteral("first"));
    // FindByCode and ContainsCode treat NullInteger as a code like the others, so a code-less
    // error can be looked up. It is not the same as code 0.
    EXPECT_EQ(list->FindByCode(NullInteger)->GetText(), QStringLiteral("bare"));
    EXPECT_FALSE(list->FindByCode(20018));
    EXPECT_TRUE(list->ContainsCode(NullInteger));
    EXPECT_FALSE(list->ContainsCode(0));
    // The limit is inclusive, and code-less errors never reach it: a list holding just one of them
    // has no code from 20000.
    EXPECT_TRUE(list->HasCodeFrom(20017));
    EXPECT_FALSE(list->HasCodeFrom(20018));
    EXPECT_FALSE(Errors({Error(QStringLiteral("bare"), NullInteger)})->HasCodeFrom(20000));
    EXPECT_FALSE(Errors({})->HasCodeFrom(NullInteger));
}

TEST(JehlaProcessingErrorTest, MergeTakesErrorsWhoseCodeIsNew)
{
    struct TCase
    {
        const char* Name;
        std::vector<std::pair<const char*, int>> Here;
        std::vector<std::pair<const char*, int>> Other;
        std::uint8_t Mode;
        QStringList Expected;
    };
    // The incoming code is compared with the list as it grows, not as it was at the start. In the
    // first case "a" is added, NullInteger is then present, and "b" is dropped as a repeat;
    // "copies" does the same with code 5. Mode 2 adds nothing, even though code 2 is new.
    const TCase cases[] = {
        {"two code-less into empty", {}, {{"a", NullInteger}, {"b", NullInteger}}, 0, {"<null Unknown \"a\">"}},
        {"code already here",
         {{"old", 1}},
         {{"new", 1}, {"other", 2}},
         0,
         {"<1 Unknown \"old\">", "<2 Unknown \"other\">"}},
        {"copies", {}, {{"a", 5}, {"b", 5}}, 1, {"<5 Unknown \"a\">"}},
        {"another mode", {{"old", 1}}, {{"new", 2}}, 2, {"<1 Unknown \"old\">"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const PureRef<YJehlaProcessingErrorList> here = Errors({});
        for (const auto& [text, code] : c.Here)
            here->Add(Error(QString::fromUtf8(text), code).get());
        const PureRef<YJehlaProcessingErrorList> other = Errors({});
        for (const auto& [text, code] : c.Other)
            other->Add(Error(QString::fromUtf8(text), code).get());
        here->Merge(other.get(), c.Mode);
        EXPECT_EQ(Codes(here.get()), c.Expected);
    }
}

TEST(JehlaProcessingErrorTest, MergeModesShareOrCopyTheErrors)
{
    const PureRef<YJehlaProcessingError> source = Error(QStringLiteral("a"), 20001);
    const PureRef<YJehlaProcessingErrorList> shared = Errors({});
    shared->Merge(Errors({source}).get(), 0);
    // Mode 0 puts the very same object into the target, so a later change to it shows in both
    // lists.
    EXPECT_EQ(shared->GetError(0).get(), source.get());

    const PureRef<YJehlaProcessingErrorList> copied = Errors({});
    copied->Merge(Errors({source}).get(), 1);
    const PureRef<YJehlaProcessingError> copy = copied->GetError(0);
    // Mode 1 puts in a separate object, and changing its text and code must leave the source as it
    // was.
    EXPECT_NE(copy.get(), source.get());
    copy->SetText(QStringLiteral("changed"));
    copy->SetCode(20002);
    EXPECT_EQ(source->GetText(), QStringLiteral("a"));
    EXPECT_EQ(source->GetCode(), 20001);
}

TEST(JehlaComponentReportTest, MergeAddsErrorsToTheReportOfTheSameLocator)
{
    const PureRef<YJehlaComponentReport> rejected = Report(
        Employment(FormA), Errors({Error(QStringLiteral("a"), 20001)}), TJehlaComponentResult::Rejected, RejectedText);
    const PureRef<YJehlaComponentReportList> here = Reports({rejected});
    const PureRef<YJehlaComponentReport> incoming =
        Report(Employment(FormA), Errors({Error(QStringLiteral("dup"), 20001), Error(QStringLiteral("b"), 20002)}),
               TJehlaComponentResult::PartiallyAccepted, QStringLiteral("přijat"));
    const PureRef<YJehlaComponentReport> summary = Report(TJehlaLocator::Create(TJehlaComponentKind::Summary),
                                                          Errors({}), TJehlaComponentResult::Rejected, RejectedText);
    // The incoming report has the same locator as the rejected one, so it gives up only its
    // errors: 20001 is already there and "dup" is dropped, 20002 is appended. Result and text stay
    // those of the report already present. No report for Summary exists yet, so that one is
    // appended as the same object.
    here->Merge(Reports({incoming, summary}).get(), 0);

    ASSERT_EQ(here->GetCount(), 2);
    EXPECT_EQ(here->GetReport(0).get(), rejected.get());
    EXPECT_EQ(rejected->GetResult(), TJehlaComponentResult::Rejected);
    EXPECT_EQ(rejected->GetText(), RejectedText);
    EXPECT_EQ(Codes(rejected->GetErrors().get()), QStringList({"<20001 Unknown \"a\">", "<20002 Unknown \"b\">"}));
    EXPECT_EQ(here->GetReport(1).get(), summary.get());
}

TEST(JehlaComponentReportTest, MergeModeOneAppendsDeepCopiesAndOtherModesNothing)
{
    const PureRef<YJehlaComponentReport> source = Report(Employment(FormA), Errors({Error(QStringLiteral("a"), 20001)}),
                                                         TJehlaComponentResult::Rejected, RejectedText);
    const PureRef<YJehlaComponentReportList> copies = Reports({});
    copies->Merge(Reports({source}).get(), 1);
    ASSERT_EQ(copies->GetCount(), 1);
    const PureRef<YJehlaComponentReport> copy = copies->GetReport(0);
    EXPECT_NE(copy.get(), source.get());
    EXPECT_TRUE(copy->GetLocator()->Equals(source->GetLocator().get()));
    copy->SetResult(TJehlaComponentResult::PartiallyAccepted);
    // The copy goes down through the error list to the single errors. Changing a copied error and
    // adding one to the copied list test those two levels separately.
    copy->GetErrors()->GetError(0)->SetText(QStringLiteral("changed"));
    copy->GetErrors()->Add(Error(QStringLiteral("more"), 20009).get());
    EXPECT_EQ(source->GetResult(), TJehlaComponentResult::Rejected);
    EXPECT_EQ(Codes(source->GetErrors().get()), QStringList({"<20001 Unknown \"a\">"}));

    const PureRef<YJehlaComponentReportList> none = Reports({});
    none->Merge(Reports({source}).get(), 7);
    EXPECT_EQ(none->GetCount(), 0);
}

TEST(JehlaLocatorTest, CaptionsKeysAndEquality)
{
    struct TCase
    {
        TJehlaComponentKind Kind;
        const char* Id;
        const char* Caption;
        const char* Key;
    };
    // The key is the kind's name, followed by a plus sign and the id when there is one. The
    // Employment caption also shows the id, while the Summary caption stays the same with or
    // without it.
    const TCase cases[] = {
        {TJehlaComponentKind::Summary, "", "Souhrn", "Summary"},
        {TJehlaComponentKind::Summary, "abc", "Souhrn", "Summary+abc"},
        {TJehlaComponentKind::Ensurance, "", "Přehled o výši pojistného", "Ensurance"},
        {TJehlaComponentKind::Employment, "", "Zaměstnání", "Employment"},
        {TJehlaComponentKind::Employment, "6F9619FF-8B86-D011-B42D-00C04FC964FF",
         "Zaměstnání 6F9619FF-8B86-D011-B42D-00C04FC964FF", "Employment+6F9619FF-8B86-D011-B42D-00C04FC964FF"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Key);
        const PureRef<YJehlaLocator> locator = TJehlaLocator::CreateWithId(c.Kind, QString::fromUtf8(c.Id));
        EXPECT_EQ(locator->GetCaption(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(locator->GetKey(), QString::fromUtf8(c.Key));
        EXPECT_EQ(locator->ToString(), QString::fromUtf8(c.Key));
        // A locator answers Copy() with itself, so copied reports may share one locator object.
        EXPECT_EQ(locator->As<YPureCopyable>()->Copy().get(), locator->As<YPureCopyable>().get());
    }
    const PureRef<YJehlaLocator> summary = TJehlaLocator::Create(TJehlaComponentKind::Summary);
    EXPECT_TRUE(summary->Equals(TJehlaLocator::CreateWithId(TJehlaComponentKind::Summary, QString()).get()));
    EXPECT_FALSE(summary->Equals(TJehlaLocator::CreateWithId(TJehlaComponentKind::Summary, QStringLiteral("x")).get()));
    EXPECT_FALSE(summary->Equals(TJehlaLocator::Create(TJehlaComponentKind::Ensurance).get()));
    EXPECT_TRUE(Employment(FormA)->Equals(Employment(FormA).get()));
    // Ids are compared as plain text, so the same hex digits in lower case make a different
    // locator.
    EXPECT_FALSE(Employment(FormA)->Equals(Employment(FormA.toLower()).get()));
    EXPECT_FALSE(summary->Equals(nullptr));
    // An object of another type compares unequal instead of failing the cast.
    EXPECT_FALSE(summary->Equals(PureNew<TJehlaSeason>(3, 2025).get()));
}

TEST(JehlaLocatorTest, ListsFindTheFirstEqualLocatorAfterAnyChange)
{
    const QString formB = QStringLiteral("0A1B2C3D-0000-1111-2222-333344445555");
    const PureRef<YJehlaComponentReport> first =
        Report(Employment(FormA), Errors({}), TJehlaComponentResult::Rejected, QStringLiteral("1"));
    const PureRef<YJehlaComponentReport> second =
        Report(Employment(FormA), Errors({}), TJehlaComponentResult::Rejected, QStringLiteral("2"));
    const PureRef<YJehlaComponentReport> other =
        Report(Employment(formB), Errors({}), TJehlaComponentResult::Rejected, QStringLiteral("3"));
    const PureRef<YJehlaComponentReportList> list = Reports({first, second});
    EXPECT_EQ(list->FindByLocator(Employment(FormA).get()).get(), first.get());
    EXPECT_FALSE(list->FindByLocator(Employment(FormA.toLower()).get()));
    EXPECT_FALSE(list->FindByLocator(nullptr));

    // The order goes from first, second to other, first, second after the insert, then other,
    // second, first after the exchange, and first, second, other after the reverse. Deleting index
    // 0 leaves second, other. The lookup has to follow each step, so a position remembered from an
    // earlier search would give the wrong report.
    list->Insert(0, other.get());
    list->Exchange(1, 2);
    EXPECT_EQ(list->FindByLocator(Employment(FormA).get()).get(), second.get());
    list->Reverse();
    EXPECT_EQ(list->FindByLocator(Employment(FormA).get()).get(), first.get());
    list->Delete(0);
    EXPECT_EQ(list->FindByLocator(Employment(FormA).get()).get(), second.get());
    list->Clear();
    EXPECT_FALSE(list->FindByLocator(Employment(FormA).get()));
    list->Add(other.get());
    EXPECT_EQ(list->FindByLocator(Employment(formB).get()).get(), other.get());
}

} // namespace
