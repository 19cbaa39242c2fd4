// The income report for agreements: the whole-document check of a filing of
// 1,500 forms (every form's page built without widgets, loaded and checked,
// then the forms compared), beside the same reads through the XML helpers:
// every value a page binds, of every form.

#include "bench/kinds/social/LargeFilingBench.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/kinds/TKindFactory.h"
#include "formengine/BlankPageClasses.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/vpdpp/TVpdppBlank2024.h"
#include "kinds/social/vpdpp/TVpdppDocument2024.h"
#include "kinds/social/vpdpp/VpdppKinds.h"

#include <benchmark/benchmark.h>

namespace {

// The pages are registered before the kind is made, and the static's initialiser runs just once,
// so every later call returns the same kind without registering again.
const PureRef<TKindFactory>& Kind()
{
    static const PureRef<TKindFactory> kind = [] {
        RegisterVpdppPages();
        RegisterFormPages();
        return MakeVpdppKind(VpdppKindRows()[0]);
    }();
    return kind;
}

// Builds one form whose surname, first name and income depend on the index, while the other values
// are constant. Since 3 and 7 share no factor, the surname index runs through 0, 3, 6, 2, 5, 1, 4
// before repeating. Form 1 thus gets Černý, Jan1 and an income of 1001, and form 8 has the same
// surname but Jan8 and 1008.
QByteArray Form(int index)
{
    // These bytes go into the XML unconverted, and LargeFiling declares UTF-8, so this source has
    // to be compiled with UTF-8 literals.
    static const char* const Surnames[] = {"Novák", "Svoboda", "Dvořák", "Černý", "Procházka", "Kučera", "Veselý"};
    return "<formularVpdpp><hlavicka><obdobiMesic>03</obdobiMesic><obdobiRok>2026</obdobiRok><kodOssz>220</kodOssz>"
           "</hlavicka><zamestnavatel><nazev>Stavby s.r.o.</nazev><ico>25596641</ico><vs>1234567890</vs>"
           "</zamestnavatel><zamestnanec><prijmeni>" +
           QByteArray(Surnames[(index * 3) % 7]) + "</prijmeni><jmeno>Jan" + QByteArray::number(index) +
           "</jmeno><rodneCislo>9004011236</rodneCislo><kodZdravotniPojistovny>111</kodZdravotniPojistovny>"
           "<statniObcanstvi>CZ</statniObcanstvi></zamestnanec><vykazPrijmu><akce>1</akce>"
           "<zamestnaniOd>2026-01-05</zamestnaniOd><kodDpp>T</kodDpp><zmr>false</zmr><prijmyZuctovane>" +
           QByteArray::number(1000 + index) + "</prijmyZuctovane><prijemPoSkonceni>false</prijemPoSkonceni>"
           "</vykazPrijmu></formularVpdpp>";
}

const QByteArray& LargeFiling()
{
    // The explicit return type forces a real QByteArray. Where Qt's string builder is switched on,
    // a deduced type would be an expression still referring to the local forms.
    static const QByteArray file = []() -> QByteArray {
        QByteArray forms;
        for (int i = 0; i < 1500; ++i)
            forms += Form(i);
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><podaniVpdpp>" + forms + "</podaniVpdpp>";
    }();
    return file;
}

// Loads a new document on each call from the shared kind and the cached bytes, so one benchmark
// cannot change the document another one reads.
PureRef<TVpdppDocument2024> Loaded()
{
    return LoadLargeFiling<TVpdppDocument2024>(Kind(), LargeFiling());
}

void BM_VpdppWholeCheck(benchmark::State& state)
{
    // The temporary reference lives until the end of this full expression, so the document stays
    // alive for the whole run, and loading it is finished before RunWholeCheck starts.
    RunWholeCheck(state, *Loaded());
}
BENCHMARK(BM_VpdppWholeCheck)->Unit(benchmark::kMillisecond);

// Every value a form's page binds, read through the XML helpers.
void BM_VpdppHelperReadsOfEveryValue(benchmark::State& state)
{
    // Of these 22 paths, five name elements that Form does not write: datumNarozeni, pohlavi,
    // rodnePrijmeni, mistoNarozeni and zamestnaniDo. The measurement therefore includes lookups
    // that find nothing. If a page binds another value, its path belongs here too, or the two
    // benchmarks no longer compare the same reads.
    static const QStringList paths{
        QStringLiteral("hlavicka/obdobiMesic"),           QStringLiteral("hlavicka/obdobiRok"),
        QStringLiteral("hlavicka/kodOssz"),               QStringLiteral("zamestnavatel/nazev"),
        QStringLiteral("zamestnavatel/ico"),              QStringLiteral("zamestnavatel/vs"),
        QStringLiteral("zamestnanec/prijmeni"),           QStringLiteral("zamestnanec/jmeno"),
        QStringLiteral("zamestnanec/datumNarozeni"),      QStringLiteral("zamestnanec/rodneCislo"),
        QStringLiteral("zamestnanec/pohlavi"),            QStringLiteral("zamestnanec/rodnePrijmeni"),
        QStringLiteral("zamestnanec/kodZdravotniPojistovny"), QStringLiteral("zamestnanec/statniObcanstvi"),
        QStringLiteral("zamestnanec/mistoNarozeni"),      QStringLiteral("vykazPrijmu/akce"),
        QStringLiteral("vykazPrijmu/zamestnaniOd"),       QStringLiteral("vykazPrijmu/zamestnaniDo"),
        QStringLiteral("vykazPrijmu/kodDpp"),             QStringLiteral("vykazPrijmu/zmr"),
        QStringLiteral("vykazPrijmu/prijmyZuctovane"),    QStringLiteral("vykazPrijmu/prijemPoSkonceni"),
    };
    const PureRef<TVpdppDocument2024> document = Loaded();
    for (auto _ : state) {
        // The lengths are summed only to give the reads a result that the compiler must keep. With
        // 1,500 forms, a round makes 33,000 lookups.
        qsizetype read = 0;
        for (const TXmlNode& form : document->Forms())
            for (const QString& path : paths)
                read += XmlGetText(form, path).size();
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_VpdppHelperReadsOfEveryValue)->Unit(benchmark::kMillisecond);

} // namespace
