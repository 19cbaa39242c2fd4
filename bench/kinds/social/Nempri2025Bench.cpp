// The notice of benefit claims of 2025 from a large employer: 1,500 forms of
// the six benefits loaded (every form's benefit and table limits checked,
// the forms sorted by caption in the Czech collation) beside a bare libxml2
// parse with the same reads and sort; and the same-on-all-forms check beside
// reading its four values of every form through the XML helpers.

#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "filing/kinds/FormPages.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/nempri/NempriKinds.h"
#include "kinds/social/nempri/NempriPeriods.h"
#include "kinds/social/nempri/TNempriDocument2025.h"

#include <QCollator>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <vector>

namespace {

// Times the loading of a large generated filing and one check across all its forms, each beside a
// plainer way of doing similar work. LargeFiling() joins the texts of Form() into one file, kept
// for the whole run, and Loaded() parses it and loads it into a document made with Kind(). The
// bare counterpart walks the same bytes with libxml2, using Child and Text. The two cross-form
// benchmarks load their document before the timed loop and only read from it afterwards.
PureRef<TNempriKind2017> Kind()
{
    static const PureRef<TNempriKind2017> kind = [] {
        RegisterNempriKinds();
        return CreateNempriKind(NempriKindRow(NempriKind2025Id));
    }();
    return kind;
}

QByteArray Form(int index)
{
    static const char* const Surnames[] = {"Novák", "Svoboda", "Dvořák", "Černý",   "Procházka", "Kučera",  "Veselý",
                                           "Horák", "Němec",   "Marek",  "Pokorný", "Čermák",    "Šťastný", "Růžička"};
    static const char* const Benefits[] = {"NEM", "PPM", "OPP", "VPM", "OSE", "DLO"};
    // The six benefits take turns: index 0 is NEM, 5 is DLO and 6 is NEM again. The lower-case
    // name becomes the element under davka, which the bare parse looks for.
    const QByteArray benefit = Benefits[index % 6];
    QByteArray months;
    for (int month = 1; month <= 12; ++month)
        months += "<obdobi><kalendarniMesic>" + QByteArray::number(month) +
                  "</kalendarniMesic><kalendarniRok>2024</kalendarniRok><zapocitatelnyPrijem>25000"
                  "</zapocitatelnyPrijem><vylouceneDny>0</vylouceneDny></obdobi>";
    QByteArray days;
    // Ten one-day ranges, with the day padded to two digits: 1 becomes 01. There is no white space
    // between the elements, so a table's child nodes are exactly its rows.
    for (int day = 1; day <= 10; ++day)
        days += "<obdobi><od>2025-01-" + QByteArray::number(day).rightJustified(2, '0') + "</od><do>2025-01-" +
                QByteArray::number(day).rightJustified(2, '0') + "</do></obdobi>";
    const QByteArray element = benefit.toLower();
    return "<datovaVeta><dokument><kodOSSZ>220</kodOSSZ><druhDavky>" + benefit +
           "</druhDavky><zahranicni>false</zahranicni></dokument><pojistenec><jmeno>Jan" +
           QByteArray::number(index % 97) + "</jmeno><prijmeni>" + QByteArray(Surnames[(index * 7) % 14]) +
           "</prijmeni><rodneCislo>8001011238</rodneCislo></pojistenec><zamestnani><VSZamestnavatel>1234567890"
           "</VSZamestnavatel><ICZamestnavatel>25596641</ICZamestnavatel><nazevZamestnavatel>Stavby Brno s.r.o."
           "</nazevZamestnavatel></zamestnani><rozhodneObdobi><rozhodneObdobiOd>2024-01-01</rozhodneObdobiOd>"
           "<rozhodneObdobiDo>2024-12-31</rozhodneObdobiDo><seznamObdobi>" +
           months + "</seznamObdobi></rozhodneObdobi><davka><" + element +
           "><zadostODavku><pecovalVeDnech>" + days + "</pecovalVeDnech></zadostODavku></" + element +
           "></davka></datovaVeta>";
}

const QByteArray& LargeFiling()
{
    // Kept in a static so that every load and the bare parse get identical bytes. The form count
    // follows MaxFormCount, so the file grows or shrinks with that limit.
    static const QByteArray file = []() -> QByteArray {
        QByteArray forms;
        for (int i = 0; i < TCsszMultiDocument::MaxFormCount; ++i)
            forms += Form(i);
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NEMPRI xmlns=\"http://schemas.cssz.cz/nem/NEMPRI25\" "
               "version=\"1.0\">" +
               forms + "</NEMPRI>\n";
    }();
    return file;
}

// Parses anew at each call, so every document has its own XML tree and no benchmark sees what
// another has changed.
PureRef<TNempriDocument2025> Loaded()
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.LoadBytes(LargeFiling()))
        throw EPureError(QStringLiteral("The benchmark's filing is no XML."));
    PureRef<TNempriDocument2025> document = PureNew<TNempriDocument2025>(Kind().get());
    document->LoadXml(xml);
    return document;
}

// Finds the first direct child element with the name, skipping text nodes. libxml2 keeps the
// namespace apart from the name, so the file's default namespace does not matter. A null node
// gives null, which lets calls be nested without checks between them.
xmlNodePtr Child(xmlNodePtr node, const char* name)
{
    for (xmlNodePtr child = node ? node->children : nullptr; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && xmlStrEqual(child->name, reinterpret_cast<const xmlChar*>(name)))
            return child;
    return nullptr;
}

QString Text(xmlNodePtr node)
{
    if (!node)
        return {};
    // xmlNodeGetContent returns a newly allocated string that the caller must release with
    // xmlFree, so it is copied into the QString first.
    xmlChar* content = xmlNodeGetContent(node);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return text;
}

void BM_Nempri2025Load(benchmark::State& state)
{
    // The temporary document is released at the end of the statement, so freeing it counts in the
    // round, as xmlFreeDoc does in the bare parse.
    for (auto _ : state)
        benchmark::DoNotOptimize(Loaded());
}
BENCHMARK(BM_Nempri2025Load)->Unit(benchmark::kMillisecond);

// The same reads by hand: every form's benefit, its first benefit element's
// table rows and its caption, then the sort.
void BM_Nempri2025BareParse(benchmark::State& state)
{
    for (auto _ : state) {
        // XML_PARSE_HUGE lifts the parser's built-in size limits, which a large filing could
        // otherwise run into.
        xmlDocPtr document = xmlReadMemory(LargeFiling().constData(), static_cast<int>(LargeFiling().size()), nullptr,
                                           nullptr, XML_PARSE_HUGE);
        // Czech order differs from plain code-point order, for instance in placing Č after C. A
        // sort key is computed once per form, so the sort compares ready keys instead of collating
        // the strings at each comparison.
        QCollator collator{QLocale(QLocale::Czech)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::vector<std::pair<QCollatorSortKey, xmlNodePtr>> keys;
        int rows = 0;
        for (xmlNodePtr form = xmlDocGetRootElement(document)->children; form; form = form->next) {
            if (form->type != XML_ELEMENT_NODE)
                continue;
            benchmark::DoNotOptimize(Text(Child(Child(form, "dokument"), "druhDavky")));
            // Tries nem first and the other names only while nothing has been found, so a form's
            // first match in this order is used.
            xmlNodePtr benefit = Child(Child(form, "davka"), "nem");
            for (const char* name : {"ppm", "opp", "vpm", "ose", "dlo"})
                if (!benefit)
                    benefit = Child(Child(form, "davka"), name);
            // The outer loop serves as a test for null, since its step sets row to null after one
            // pass. The inner one counts the table's children, ten for each generated form.
            for (xmlNodePtr row = Child(Child(benefit, "zadostODavku"), "pecovalVeDnech"); row; row = nullptr)
                for (xmlNodePtr item = row->children; item; item = item->next)
                    ++rows;
            xmlNodePtr person = Child(form, "pojistenec");
            // The key is the surname, a space and the first name, such as "Novák Jan0". The node
            // pointer goes with it, so the sort orders the forms themselves.
            keys.emplace_back(collator.sortKey(Text(Child(person, "prijmeni")) + u' ' + Text(Child(person, "jmeno"))),
                              form);
        }
        // Stable, so forms with equal captions stay in file order. Such forms exist: 0 and 194 are
        // both "Novák Jan0".
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
        benchmark::DoNotOptimize(rows);
        // The keys still hold pointers into this tree, so nothing may follow them after this call.
        xmlFreeDoc(document);
    }
}
BENCHMARK(BM_Nempri2025BareParse)->Unit(benchmark::kMillisecond);

void BM_Nempri2025SameOnAllForms(benchmark::State& state)
{
    const PureRef<TNempriDocument2025> document = Loaded();
    for (auto _ : state) {
        TDocumentReportList reports;
        // The function that turns a path into a caption returns the path itself, so no time goes
        // into looking up captions.
        document->VerifySameOnAllForms(
            TNempriDocument2025::SameOnAllForms(), [](const QString& path) { return path; }, reports);
        benchmark::DoNotOptimize(reports.GetCount());
    }
}
BENCHMARK(BM_Nempri2025SameOnAllForms)->Unit(benchmark::kMillisecond);

void BM_Nempri2025ReadFourValues(benchmark::State& state)
{
    const PureRef<TNempriDocument2025> document = Loaded();
    const QList<TXmlNode> forms = document->Xml().DocumentElement().SelectNodes(QStringLiteral("datovaVeta"));
    // Form() writes the same four values into every form, so differing stays 0 and every
    // comparison has to read both texts to the end.
    const QStringList paths{QStringLiteral("zamestnani/nazevZamestnavatel"), QStringLiteral("zamestnani/ICZamestnavatel"),
                            QStringLiteral("zamestnani/VSZamestnavatel"), QStringLiteral("dokument/kodOSSZ")};
    for (auto _ : state) {
        int differing = 0;
        // The first form's value is read again for each comparison, so a form costs eight reads:
        // four paths, two reads each.
        for (const TXmlNode& form : forms)
            for (const QString& path : paths)
                differing += XmlGetText(form, path) != XmlGetText(forms.front(), path) ? 1 : 0;
        benchmark::DoNotOptimize(differing);
    }
}
BENCHMARK(BM_Nempri2025ReadFourValues)->Unit(benchmark::kMillisecond);

} // namespace
