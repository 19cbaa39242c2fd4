/*
 * Holds the errors and component verdicts read from an answer, and merges the lists of several
 * answers into one. Error lists are keyed by code and report lists by locator, and in both the
 * entry already present wins. Merging report lists hands the errors of a known component down to
 * the merge of error lists, in the same mode. The mode decides whether the two sides share objects
 * or hold copies.
 */
#include "jmhz/JehlaProcessingErrors.h"

#include "foundation/text/PureFormat.h"
#include "jmhz/JehlaComponents.h"

namespace {

// The merge modes.
constexpr std::uint8_t MergeSame = 0;
constexpr std::uint8_t MergeCopies = 1;

// The object itself, its copy or nothing, by merge mode.
PureRef<YPureObject> MergedItem(YPureObject* item, std::uint8_t mode)
{
    if (mode == MergeSame)
        return PureRef<YPureObject>(item);
    // An item merged by copy must implement YPureCopyable.
    if (mode == MergeCopies)
        return item->As<YPureCopyable>()->Copy();
    // Nil tells both Merge methods to add nothing.
    return {};
}

// The check number 62 stands for no catalogued check.
constexpr int UncataloguedCheck = 62;

} // namespace

// Takes off the base of the code's range: 40007 gives 7 and 20115 gives 115, while a code below
// 20000 has no check. The higher range must be tested first, since its codes pass the lower test
// too. Both 20062 and 40062 give 62 and so count as having none.
int TJehlaProcessingError::GetCheckNumber()
{
    int number = NullInteger;
    if (FCode >= 40000)
        number = FCode - 40000;
    else if (FCode >= 20000)
        number = FCode - 20000;
    return number == UncataloguedCheck ? NullInteger : number;
}

PureRef<YPureCopyable> TJehlaProcessingError::Copy()
{
    return PureNew<TJehlaProcessingError>(FText, FCode, FKind);
}

QString TJehlaProcessingError::ToString()
{
    const QString code = FCode == NullInteger ? QStringLiteral("null") : QString::number(FCode);
    return PureFormat(QStringLiteral("<%s %s \"%s\">"), code, JehlaName(FKind), FText);
}

PureRef<YJehlaProcessingError> TJehlaProcessingErrorList::GetError(int index)
{
    return JehlaItemAs<YJehlaProcessingError>(GetItem(index));
}

bool TJehlaProcessingErrorList::ContainsCode(int code)
{
    return static_cast<bool>(FindByCode(code));
}

PureRef<YJehlaProcessingError> TJehlaProcessingErrorList::FindByCode(int code)
{
    for (int index = 0; index < GetCount(); ++index)
        if (const PureRef<YJehlaProcessingError> error = GetError(index); error && error->GetCode() == code)
            return error;
    return {};
}

// The bound is inclusive: 40000 meets a bound of 40000, 39999 doesn't. NullInteger is an ordinary
// int, so it is ruled out before the comparison.
bool TJehlaProcessingErrorList::HasCodeFrom(int bound)
{
    for (int index = 0; index < GetCount(); ++index)
        if (const PureRef<YJehlaProcessingError> error = GetError(index);
            error && error->GetCode() != NullInteger && error->GetCode() >= bound)
            return true;
    return false;
}

// The code is looked up in this list as it grows, so repeats within other are dropped as well:
// merging 20115, 40007, 40007 into a list with 20115 adds a single 40007.
void TJehlaProcessingErrorList::Merge(YJehlaProcessingErrorList* other, std::uint8_t mode)
{
    for (int index = 0; index < other->GetCount(); ++index) {
        const PureRef<YJehlaProcessingError> error = other->GetError(index);
        if (!error || ContainsCode(error->GetCode()))
            continue;
        if (const PureRef<YPureObject> item = MergedItem(error.get(), mode))
            Add(item.get());
    }
}

PureRef<YPureCopyable> TJehlaProcessingErrorList::Copy()
{
    return TPureList::Copy();
}

// Gives a list of this class rather than a plain TPureList, so the typed methods remain available
// on it.
PureRef<TPureList> TJehlaProcessingErrorList::CreateSized(int capacity)
{
    return PureNew<TJehlaProcessingErrorList>(capacity);
}

// Locator and error list are copied too, so errors added to the copy don't show up in the
// original. Copy returns the general interface, hence the casts back.
PureRef<YPureCopyable> TJehlaComponentReport::Copy()
{
    return PureNew<TJehlaComponentReport>(FLocator->As<YPureCopyable>()->Copy()->As<YJehlaLocator>(),
                                          FErrors->As<YPureCopyable>()->Copy()->As<YJehlaProcessingErrorList>(),
                                          FResult, FText);
}

QString TJehlaComponentReport::ToString()
{
    return PureFormat(QStringLiteral("<%o %s %o>"), FLocator.get(), JehlaName(FResult), FErrors.get());
}

PureRef<YJehlaComponentReport> TJehlaComponentReportList::GetReport(int index)
{
    return JehlaItemAs<YJehlaComponentReport>(GetItem(index));
}

// A negative index means that no report has the locator.
PureRef<YJehlaComponentReport> TJehlaComponentReportList::FindByLocator(YJehlaLocator* locator)
{
    const int index = IndexOfLocator(locator);
    return index < 0 ? PureRef<YJehlaComponentReport>() : GetReport(index);
}

// In mode 0 an appended report is shared with other, error list included. A later report for the
// same locator, even from the same other, then adds its errors to that shared list, and both sides
// see them.
void TJehlaComponentReportList::Merge(YJehlaComponentReportList* other, std::uint8_t mode)
{
    for (int index = 0; index < other->GetCount(); ++index) {
        const PureRef<YJehlaComponentReport> report = other->GetReport(index);
        if (!report)
            continue;
        if (const PureRef<YJehlaComponentReport> existing = FindByLocator(report->GetLocator().get()))
            existing->GetErrors()->Merge(report->GetErrors().get(), mode);
        else if (const PureRef<YPureObject> item = MergedItem(report.get(), mode))
            Add(item.get());
    }
}

PureRef<YPureCopyable> TJehlaComponentReportList::Copy()
{
    return TPureList::Copy();
}

PureRef<TPureList> TJehlaComponentReportList::CreateSized(int capacity)
{
    return PureNew<TJehlaComponentReportList>(capacity);
}

// An item that is no component report yields a nil locator instead of an error.
PureRef<YJehlaLocator> TJehlaComponentReportList::LocatorOf(YPureObject* item)
{
    const PureRef<YJehlaComponentReport> report = item->TryAs<YJehlaComponentReport>();
    return report ? report->GetLocator() : PureRef<YJehlaLocator>();
}
