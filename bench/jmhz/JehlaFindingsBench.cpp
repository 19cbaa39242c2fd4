// A validation answer of 1,500 employment forms with 3 errors each, as its
// reader hands them over one by one, grouped into component reports through
// FindByLocator and Merge; and the authority's identifications of 1,500
// employments found for every employment. Each beside a bare
// std::unordered_map doing the same grouping or lookup in the same run.

#include "jmhz/JehlaComponents.h"
#include "jmhz/JehlaProcessingErrors.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <unordered_map>
#include <vector>

namespace {

// One pass over the answer handles 1,500 × 3 = 4,500 errors. Both sides of each pair take their
// size from these constants, so a change here keeps them comparable.
constexpr int ComponentCount = 1500;
constexpr int ErrorsPerComponent = 3;

QString FormId(int component)
{
    // The component number becomes eight hexadecimal digits padded with zeros, so each component
    // gets its own id: 1499 is 0x5db and gives "000005DB-8B86-…". toUpper is needed because arg
    // writes the digits a to f in lower case.
    return QStringLiteral("%1-8B86-D011-B42D-00C04FC964FF").arg(component, 8, 16, QLatin1Char('0')).toUpper();
}

struct TAnswerError
{
    QString FormId;
    int Code;
    QString Text;
};

// The errors in the order an answer lists them: by check, so that the errors
// of one form are spread over the whole answer.
const std::vector<TAnswerError>& Answer()
{
    // Built once, at the first call, and then shared, so both grouping benchmarks read the same
    // errors in the same order.
    static const std::vector<TAnswerError> answer = [] {
        std::vector<TAnswerError> errors;
        // The check is the outer loop, so the errors of form 0 stand at positions 0, 1500 and 3000
        // with codes 20001, 20002 and 20003. Swapping the loops would put them side by side and
        // make the grouping easier.
        for (int check = 0; check < ErrorsPerComponent; ++check)
            for (int component = 0; component < ComponentCount; ++component)
                errors.push_back({FormId(component), 20001 + check, QStringLiteral("Chyba v údaji %1").arg(check)});
        return errors;
    }();
    return answer;
}

void GroupThroughReportList(benchmark::State& state)
{
    const QString rejected = QStringLiteral("Formulář byl úřadem <b>zamítnut</b> pro chyby v údajích");
    for (auto _ : state) {
        // A new list for each iteration, otherwise later iterations would find the reports of the
        // earlier ones.
        const PureRef<TJehlaComponentReportList> reports = PureNew<TJehlaComponentReportList>();
        for (const TAnswerError& error : Answer()) {
            const PureRef<YJehlaLocator> locator =
                TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, error.FormId);
            // Each error travels in a list of its own: it is either merged into the report found
            // or becomes the error list of a new report.
            const PureRef<TJehlaProcessingErrorList> errors = PureNew<TJehlaProcessingErrorList>();
            errors->Add(PureNew<TJehlaProcessingError>(error.Text, error.Code, TJehlaErrorKind::Unknown).get());
            if (const PureRef<YJehlaComponentReport> existing = reports->FindByLocator(locator.get()))
                existing->GetErrors()->Merge(errors.get(), 0);
            else
                reports->Add(
                    PureNew<TJehlaComponentReport>(locator, errors, TJehlaComponentResult::Rejected, rejected).get());
        }
        benchmark::DoNotOptimize(reports->GetCount());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Answer().size()));
}

// Holds no form id, since the map's key already carries it.
struct TBareError
{
    QString Text;
    int Code;
};

void GroupThroughBareMap(benchmark::State& state)
{
    for (auto _ : state) {
        std::unordered_map<QString, std::vector<TBareError>> reports;
        for (const TAnswerError& error : Answer()) {
            // The key is put together for each error, so its cost is part of the measurement.
            // operator[] adds an empty vector when a form is first met, which happens for the
            // first 1,500 errors; the other 3,000 find theirs.
            std::vector<TBareError>& errors = reports[QStringLiteral("Employment+") + error.FormId];
            bool known = false;
            // A code already present is not added again and its first text stays. The codes of one
            // form differ here, so each vector ends with three errors after at most two
            // comparisons per error.
            for (const TBareError& present : errors)
                known = known || present.Code == error.Code;
            if (!known)
                errors.push_back({error.Text, error.Code});
        }
        benchmark::DoNotOptimize(reports.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Answer().size()));
}

const PureRef<TJehlaEmploymentIdentificationList>& Identifications()
{
    static const PureRef<TJehlaEmploymentIdentificationList> list = [] {
        const PureRef<TJehlaEmploymentIdentificationList> built = PureNew<TJehlaEmploymentIdentificationList>();
        for (int component = 0; component < ComponentCount; ++component)
            built->Add(PureNew<TJehlaEmploymentIdentification>(
                           TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, FormId(component)),
                           QStringLiteral("IK%1").arg(component), QStringLiteral("PPV%1").arg(component))
                           .get());
        return built;
    }();
    return list;
}

const std::vector<PureRef<YJehlaEmployment>>& Employments()
{
    static const std::vector<PureRef<YJehlaEmployment>> employments = [] {
        std::vector<PureRef<YJehlaEmployment>> built;
        // Runs downwards, so the employments come in the opposite order to the identifications:
        // the first one asked for, 1499, was the last one added there.
        for (int component = ComponentCount - 1; component >= 0; --component) {
            TJehlaEmploymentFields fields;
            fields.FormId = FormId(component);
            built.push_back(PureNew<TJehlaEmployment>(fields));
        }
        return built;
    }();
    return employments;
}

void FindIdentificationsThroughList(benchmark::State& state)
{
    // Fetched before the timed loop, so that building the list is not counted as lookup time.
    const PureRef<TJehlaEmploymentIdentificationList>& identifications = Identifications();
    for (auto _ : state)
        for (const PureRef<YJehlaEmployment>& employment : Employments())
            benchmark::DoNotOptimize(identifications->FindByLocator(employment->GetLocator().get()));
    state.SetItemsProcessed(state.iterations() * ComponentCount);
}

void FindIdentificationsThroughBareMap(benchmark::State& state)
{
    std::unordered_map<QString, std::pair<QString, QString>> identifications;
    // Filled before the timed loop with the same ids and texts as the list, leaving only the key's
    // concatenation and the lookup to be measured.
    for (int component = 0; component < ComponentCount; ++component)
        identifications.emplace(
            QStringLiteral("Employment+") + FormId(component),
            std::pair{QStringLiteral("IK%1").arg(component), QStringLiteral("PPV%1").arg(component)});
    for (auto _ : state)
        for (const PureRef<YJehlaEmployment>& employment : Employments())
            benchmark::DoNotOptimize(identifications.find(QStringLiteral("Employment+") + employment->GetFormId()));
    state.SetItemsProcessed(state.iterations() * ComponentCount);
}

// No iteration count is fixed, so the library chooses one for each benchmark; the items per second
// set in each function stay comparable within a pair even when the counts differ.
BENCHMARK(GroupThroughReportList)->Unit(benchmark::kMillisecond);
BENCHMARK(GroupThroughBareMap)->Unit(benchmark::kMillisecond);
BENCHMARK(FindIdentificationsThroughList)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindIdentificationsThroughBareMap)->Unit(benchmark::kMicrosecond);

} // namespace
