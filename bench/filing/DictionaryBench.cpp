// The carried code-list dictionaries beside what they cannot beat: loading
// both beside a bare libxml2 parse of the same bytes, and looking keys up in
// the largest group beside a QHash of the same keys.

#include "filing/dictionaries/TXmlDictionary.h"
#include "foundation/system/VexCommon.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

const QString LargestGroup = QStringLiteral("nace2009");
constexpr int Lookups = 10000;

// Reads from the Qt resource folder that corresponds to the "FILE" type passed to
// LoadFromResource.
QByteArray ResourceBytes(const char* name)
{
    QFile file(QStringLiteral(":/FILE/") + QLatin1String(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Every key of the group and some that it lacks, repeated to the count.
QStringList LookupKeys(const TXmlDictionary& dictionary)
{
    QStringList keys;
    // The group must not be empty, because the count is the divisor below.
    const int count = dictionary.GetCount(LargestGroup);
    // Indexes 0 to 8 take entries 0 to 8, index 9 gives the key "X9", and index 10 takes entry 10.
    // The 10,000 keys therefore hold 1,000 made-up ones, and the remainder starts the group again
    // when its end is reached.
    for (int index = 0; keys.size() < Lookups; ++index)
        keys.append(index % 10 == 9 ? QStringLiteral("X%1").arg(index) : dictionary.GetEntryAt(LargestGroup, index % count).Key);
    return keys;
}

void LoadBothDictionaries(benchmark::State& state)
{
    // New dictionaries in each iteration, so every load starts from empty and their destruction is
    // timed too.
    for (auto _ : state) {
        TXmlDictionary tax, social;
        tax.LoadFromResource(QStringLiteral("MfdsDictionaryXml"), QStringLiteral("FILE"));
        social.LoadFromResource(QStringLiteral("CsszDictionaryXml"), QStringLiteral("FILE"));
        benchmark::DoNotOptimize(tax.GetCount(LargestGroup));
    }
}
BENCHMARK(LoadBothDictionaries)->Unit(benchmark::kMillisecond);

void BareLibxml2ParseOfBoth(benchmark::State& state)
{
    // Read before the loop, so only parsing and freeing are timed.
    const QByteArray tax = ResourceBytes("MfdsDictionaryXml");
    const QByteArray social = ResourceBytes("CsszDictionaryXml");
    for (auto _ : state)
        for (const QByteArray& bytes : {tax, social}) {
            // The caller owns the parsed tree, which would pile up with each iteration if it were
            // not freed.
            xmlDocPtr document = xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, "UTF-8", 0);
            benchmark::DoNotOptimize(document);
            xmlFreeDoc(document);
        }
}
BENCHMARK(BareLibxml2ParseOfBoth)->Unit(benchmark::kMillisecond);

void LookupInTheLargestGroup(benchmark::State& state)
{
    TXmlDictionary dictionary;
    dictionary.LoadFromResource(QStringLiteral("MfdsDictionaryXml"), QStringLiteral("FILE"));
    const QStringList keys = LookupKeys(dictionary);
    for (auto _ : state)
        for (const QString& key : keys)
            benchmark::DoNotOptimize(dictionary.IndexOfKey(LargestGroup, key));
    // One iteration looks up the whole list, so the rate is given per key.
    state.SetItemsProcessed(state.iterations() * keys.size());
}
BENCHMARK(LookupInTheLargestGroup);

void BareQHashLookup(benchmark::State& state)
{
    TXmlDictionary dictionary;
    dictionary.LoadFromResource(QStringLiteral("MfdsDictionaryXml"), QStringLiteral("FILE"));
    const QStringList keys = LookupKeys(dictionary);
    QHash<QString, int> hash;
    // Inserting a key again replaces its value, so going backwards leaves the lowest index for a
    // repeated key: with entries 3 and 7 alike, 7 is stored first and then replaced by 3.
    for (int index = dictionary.GetCount(LargestGroup) - 1; index >= 0; --index)
        hash.insert(dictionary.GetEntryAt(LargestGroup, index).Key, index);
    // The made-up keys are not in the hash and give -1, so misses are timed along with hits.
    for (auto _ : state)
        for (const QString& key : keys)
            benchmark::DoNotOptimize(hash.value(key, -1));
    state.SetItemsProcessed(state.iterations() * keys.size());
}
BENCHMARK(BareQHashLookup);

} // namespace
