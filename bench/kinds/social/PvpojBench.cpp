// The premium report of 2025: the document's recompute over 1,500 employee
// lines beside summing the same 1,500 texts as decimals in a bare loop and
// beside a bare walk of the lines through the DOM wrapper; and
// the main page built and checked without widgets beside reading the same
// fields through the XML helpers.

#include "filing/document/TDocumentReportList.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/numbers/TDecimal.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/pvpoj/PvpojKinds.h"
#include "kinds/social/pvpoj/TPvpojBlank2025.h"
#include "kinds/social/pvpoj/TPvpojDocument2025.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int ManyEmployees = 1500;

QString Base(int line)
{
    return QStringLiteral("%1.%2").arg(15000 + line * 7).arg(line % 100, 2, 10, QLatin1Char('0'));
}

// Builds the whole report as text and loads it the way a file would be. With no employees the
// slevaZamestnanci element is still there, only empty. The kind is static because the document is
// given a raw pointer to it.
PureRef<TPvpojDocument2025> Loaded(int employees)
{
    static const PureRef<TKindFactory> kind = PureNew<TPvpojKind>(PvpojKindRow(QStringLiteral("CSSZ_PVPOJ_2025")));
    QString lines;
    // Only the amount differs between the lines; names, dates and the other values are the same in
    // each. Every line has six child elements, which sets how much the walk through the DOM has to
    // visit.
    for (int i = 0; i < employees; ++i)
        lines += QStringLiteral("<zamestnanec><jmeno>Eva</jmeno><prijmeni>Nováková</prijmeni>"
                                "<datumNarozeni>1985-01-02</datumNarozeni><vymerovaciZaklad>%1</vymerovaciZaklad>"
                                "<duvodSlevy>A</duvodSlevy><kratsiPracovniDoba>20.00</kratsiPracovniDoba>"
                                "</zamestnanec>")
                     .arg(Base(i));
    // The premium amounts agree with each other: 2480 for the employer and 710 for the employees
    // make the total of 3190. Change one of them and the total must follow.
    const QString text =
        QStringLiteral("<pvpoj><prehled typPrehledu=\"N\" verze=\"2025.0\"><okres><kodOSSZ>220</kodOSSZ></okres>"
                       "<obdobi><mesic>3</mesic><rok>2025</rok></obdobi><zamestnavatel><vs>1234567890</vs>"
                       "<nazev>Modrá louka s.r.o.</nazev><adresa><obec>Benešov</obec><PSC>25601</PSC>"
                       "<stat>CZ</stat></adresa></zamestnavatel><pojistne>"
                       "<zakladZamestnavateleA>10000</zakladZamestnavateleA>"
                       "<pojistneZamestnavateleA>2480</pojistneZamestnavateleA>"
                       "<pojistneZamestnavateleCelkem>2480</pojistneZamestnavateleCelkem>"
                       "<pojistneZamestnance>710</pojistneZamestnance><pojistneCelkem>3190</pojistneCelkem>"
                       "</pojistne><datumVyplneni>2025-04-10</datumVyplneni><slevaZamestnanci>%1"
                       "</slevaZamestnanci></prehled></pvpoj>")
            .arg(lines);
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    // Stopping here keeps a mistyped template from being measured as an empty report.
    if (!xml.LoadXml(text))
        throw EPureError(QStringLiteral("The benchmark's report is no XML."));
    PureRef<TPvpojDocument2025> document = PureNew<TPvpojDocument2025>(kind.get());
    document->LoadXml(xml);
    return document;
}

void BM_PvpojRecompute1500Lines(benchmark::State& state)
{
    // The document is loaded once and recomputed in every pass, so from the second pass on the
    // recompute starts from what the previous one left in it.
    const PureRef<TPvpojDocument2025> document = Loaded(ManyEmployees);
    for (auto _ : state)
        document->Recompute();
}
BENCHMARK(BM_PvpojRecompute1500Lines)->Unit(benchmark::kMicrosecond);

void BM_PvpojBareDecimalSum1500Texts(benchmark::State& state)
{
    // The texts are made before the loop, so only trimming, parsing and adding are timed.
    QStringList texts;
    for (int i = 0; i < ManyEmployees; ++i)
        texts << Base(i);
    for (auto _ : state) {
        // A text that does not parse counts as zero and does not stop the sum. The walk through
        // the lines trims and parses in the same way, so the difference between the two times is
        // the cost of reaching the texts.
        TDecimal sum;
        for (const QString& text : texts)
            sum += TDecimal::Parse(text.trimmed(), u".").value_or(TDecimal());
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PvpojBareDecimalSum1500Texts)->Unit(benchmark::kMicrosecond);

// Where the recompute's time goes: the same texts read from the report's
// lines through the DOM wrapper, then summed.
void BM_PvpojDomWalkSum1500Lines(benchmark::State& state)
{
    const PureRef<TPvpojDocument2025> document = Loaded(ManyEmployees);
    // The path starts below the root element. The list is found once, outside the loop, so the
    // search for it is not timed.
    const TXmlNode list = document->Xml().DocumentElement().SelectSingleNode(QStringLiteral("prehled/slevaZamestnanci"));
    for (auto _ : state) {
        TDecimal sum;
        // The inner loop does not stop at the amount but goes on through the line's remaining
        // children: 1,500 lines of six elements make 9,000 names compared for 1,500 amounts.
        for (TXmlNode line = list.FirstChild(); line; line = line.NextSibling())
            for (TXmlNode value = line.FirstChild(); value; value = value.NextSibling())
                if (value.NodeName() == u"vymerovaciZaklad")
                    sum += TDecimal::Parse(value.Text().trimmed(), u".").value_or(TDecimal());
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PvpojDomWalkSum1500Lines)->Unit(benchmark::kMicrosecond);

void BM_PvpojMainPageBuiltAndChecked(benchmark::State& state)
{
    RegisterPvpojPages();
    // No employee lines are loaded, so their number cannot weigh on the time of the main page.
    const PureRef<TPvpojDocument2025> document = Loaded(0);
    const PureRef<YLocation> location = document->CreateMainPageLocation();
    for (auto _ : state) {
        // The page is new in each pass, so its construction is timed together with the filling and
        // the check. ShowLocation comes first, as the check is of the page with this report on it.
        const PureRef<TPvpojBlank2025> page = PureNew<TPvpojBlank2025>();
        page->ShowLocation(location.get());
        TDocumentReportList reports;
        page->VerifyPage(reports, QString());
        benchmark::DoNotOptimize(reports.GetCount());
    }
}
BENCHMARK(BM_PvpojMainPageBuiltAndChecked)->Unit(benchmark::kMicrosecond);

void BM_PvpojMainPageFieldsReadByXmlHelpers(benchmark::State& state)
{
    // The paths are relative to the prehled element, and those with an @ name its attributes. Of
    // the 38 entries, @typPrehledu stands three times and is read three times in a pass. The
    // template with no employees has a value for 17 of them, counting the repeats, so the other 21
    // lookups are for nodes it does not contain.
    static const QStringList paths{
        "okres/kodOSSZ", "obdobi/mesic", "obdobi/rok", "@typPrehledu", "@typPrehledu", "@typPrehledu",
        "@corrIDStorna", "poznamka", "zamestnavatel/nazev", "zamestnavatel/vs", "zamestnavatel/IC",
        "zamestnavatel/adresa/ulice", "zamestnavatel/adresa/cisloDomu", "zamestnavatel/adresa/obec",
        "zamestnavatel/adresa/PSC", "zamestnavatel/adresa/stat", "pojistne/zakladZamestnavateleA",
        "pojistne/pojistneZamestnavateleA", "pojistne/zakladZamestnavateleB", "pojistne/pojistneZamestnavateleB",
        "pojistne/zakladZamestnavateleC", "pojistne/pojistneZamestnavateleC", "pojistne/pojistneZamestnavateleCelkem",
        "pojistne/pojistneZamestnance", "pojistne/pojistneCelkem", "slevaZamestnavatele/pocetZamestnancu",
        "slevaZamestnavatele/uhrnVymerovacichZakladu", "slevaZamestnavatele/pojistneSleva",
        "slevyZamestnancu/pocetZamestnancu", "slevyZamestnancu/uhrnVymerovacichZakladu",
        "slevyZamestnancu/pojistneSleva", "pojistneUhrada", "platebniUdaje/bankaCisloUctu", "pracovnik/prijmeni",
        "pracovnik/jmeno", "pracovnik/telefon", "pracovnik/email", "datumVyplneni"};
    const PureRef<TPvpojDocument2025> document = Loaded(0);
    const TXmlNode report = document->Xml().DocumentElement().SelectSingleNode(QStringLiteral("prehled"));
    for (auto _ : state) {
        // The count makes every text needed, so the compiler cannot drop the reads. Trimming means
        // that a field of blanks alone does not count as filled.
        int filled = 0;
        for (const QString& path : paths)
            if (!XmlGetText(report, path).trimmed().isEmpty())
                ++filled;
        benchmark::DoNotOptimize(filled);
    }
}
BENCHMARK(BM_PvpojMainPageFieldsReadByXmlHelpers)->Unit(benchmark::kMicrosecond);

} // namespace
