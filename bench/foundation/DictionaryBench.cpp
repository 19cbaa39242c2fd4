// Lookups in integer-keyed dictionaries of 10, 1,000 and 100,000 entries, with
// the default 16 buckets, with the bucket count a caller picks for about ten
// keys a bucket (a tenth of the count plus ten) and with one bucket a key,
// each beside std::unordered_map with the same keys (left to grow by itself,
// and reserved for the count).

#include "foundation/collections/TPureDictionaryByInteger.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

enum TSizing { szDefault, szTenPerBucket, szOnePerBucket };

int BucketsFor(int count, TSizing sizing)
{
    return sizing == szTenPerBucket ? count / 10 + 10 : count;
}

const char* SizingName(TSizing sizing)
{
    switch (sizing) {
    case szTenPerBucket:
        return "/buckets=n/10+10";
    case szOnePerBucket:
        return "/buckets=n";
    case szDefault:
        break;
    }
    return "/buckets=16";
}

// Building a 100,000-entry dictionary in 16 buckets takes seconds, so each
// dictionary is built once and kept for every run of its benchmark.
const PureRef<TPureIntegersByInteger>& Dictionary(int count, TSizing sizing)
{
    static std::map<std::pair<int, int>, PureRef<TPureIntegersByInteger>> built;
    PureRef<TPureIntegersByInteger>& dictionary = built[{count, sizing}];
    if (!dictionary) {
        dictionary = PureNew<TPureIntegersByInteger>();
        if (sizing != szDefault)
            dictionary->SetCapacity(BucketsFor(count, sizing));
        for (int key = 0; key < count; ++key)
            dictionary->SetValue(key, key + 1);
    }
    return dictionary;
}

// Visits the keys in an order that jumps between buckets.
int KeyAt(std::int64_t step, int count)
{
    return static_cast<int>((step * 7919) % count);
}

void PureDictionaryLookup(benchmark::State& state, int count, TSizing sizing)
{
    const PureRef<TPureIntegersByInteger>& dictionary = Dictionary(count, sizing);
    std::int64_t step = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(dictionary->GetValue(KeyAt(step++, count)));
}

void StdUnorderedMapLookup(benchmark::State& state, int count, TSizing sizing)
{
    std::unordered_map<int, int> map;
    if (sizing != szDefault)
        map.reserve(static_cast<std::size_t>(count));
    for (int key = 0; key < count; ++key)
        map.emplace(key, key + 1);
    std::int64_t step = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(map.find(KeyAt(step++, count))->second);
}

// Each case of ours directly followed by the std:: one, so that the two can be
// read side by side.
const bool Registered = [] {
    for (const int count : {10, 1000, 100000}) {
        for (const TSizing sizing : {szDefault, szTenPerBucket, szOnePerBucket}) {
            const std::string suffix = std::to_string(count) + SizingName(sizing);
            benchmark::RegisterBenchmark(("DictionaryLookup/TPureIntegersByInteger/" + suffix).c_str(),
                                         PureDictionaryLookup, count, sizing);
            benchmark::RegisterBenchmark(("DictionaryLookup/std::unordered_map/" + suffix).c_str(),
                                         StdUnorderedMapLookup, count, sizing);
        }
    }
    return true;
}();

} // namespace
