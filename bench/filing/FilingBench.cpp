// The filing framework's hot paths beside what they cannot beat: the data
// sentence of a large document beside a bare libxml2 copy of the same DOM,
// and recognising a document among all 75 kinds beside parsing it once.

#include "filing/document/TDocument.h"
#include "filing/kinds/TKindFactory.h"
#include "filing/kinds/TKindList.h"
#include "foundation/xml/MsXml.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <vector>

namespace {

// A control statement of the tax office: the header and rows of invoices,
// each row named by its "meta_guid" and some locked, as the form engine
// leaves them.
QByteArray ControlStatement(int rows)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!--Source AppVendor=\"Orbo\" AppName=\"Dokalis\" AppVersion=\"6.10.200\"-->\n"
                      "<Pisemnost nazevSW=\"Dokalis\" verzeSW=\"6.10.200\" meta_KindId=\"MFDS_KOHLA_2016\" "
                      "meta_Edited=\"yes\" meta_guid=\"{6A1F0C3E-8B5D-4B7A-9E21-3C4D5E6F7A8B}\">\n"
                      " <KOHLA verzePis=\"03.01\">\n"
                      "  <VetaD k_uladis=\"DPH\" dokument=\"KH1\" rok=\"2016\" mesic=\"3\" khdph_forma=\"B\" "
                      "d_poddp=\"25.04.2016\"/>\n"
                      "  <VetaP c_pracufo=\"2001\" c_ufo=\"451\" dic=\"12345678\" typ_ds=\"P\" "
                      "zkrobchjm=\"Stavby Jihlava s.r.o.\" ulice=\"Hlavní\" c_pop=\"12\" naz_obce=\"Jihlava\" "
                      "psc=\"58601\" stat=\"ČESKÁ REPUBLIKA\"/>\n";
    for (int i = 0; i < rows; ++i)
        text += QStringLiteral("  <VetaA4 c_radku=\"%1\" dic_odb=\"%2\" c_evid_dd=\"FV2016-%3\" dppd=\"%4.03.2016\" "
                               "zakl_dane1=\"%5.00\" dan1=\"%6.50\" kod_rezim_pl=\"0\" zdph_44=\"N\" "
                               "meta_guid=\"{%7-1111-4222-8333-444455556666}\"%8/>\n")
                    .arg(i + 1)
                    .arg(10000000 + i * 7)
                    .arg(i, 6, 10, QLatin1Char('0'))
                    .arg(i % 28 + 1)
                    .arg(10000 + i % 9000)
                    .arg(2100 + i % 1900)
                    .arg(i, 8, 16, QLatin1Char('0'))
                    .arg(i % 5 == 0 ? QStringLiteral(" meta_locked_dan1=\"1\"") : QString())
                    .toUtf8();
    text += " </KOHLA>\n</Pisemnost>\n";
    return text;
}

class TBenchDocument : public TDocument
{
    PURE_CLASS(TBenchDocument, TDocument)
public:
    using TDocument::TDocument;
    void CollectLocations(TLocationListMode, YLocation*, YLocationList*) override {}
    QString GetSubjectName() override { return QString(); }
    QString GetSubjectId() override { return QString(); }
    QString GetSubjectIdLabel() override { return QString(); }
    QString GetSubtitle() override { return QString(); }
    QString GetOfficeName() override { return QString(); }
    void PrepareOfficeMessage(YGovTalkRequest*, YRequest*) override {}
    void GetSubjectKey(QString&, QString&) override {}
    TXmlDocument GetDataBoxContent() override { return GetSentence(); }
};

// A row for each kind of the table that tests a document as the real kinds
// do: a tax kind looks for its form below "Pisemnost" and reads the year of
// its "VetaD", a social-security kind compares the root's namespace.
std::vector<TKindRow> BenchRows()
{
    std::vector<TKindRow> rows;
    for (const TKindTableRow& entry : KindTable()) {
        TKindRow row;
        row.Id = QString::fromLatin1(entry.Id);
        row.Family = entry.Family;
        row.Offered = entry.NewFormPosition != 0;
        const QStringList parts = row.Id.split(u'_');
        const QString form = parts[1];
        const int year = parts.value(2).left(4).toInt();
        if (parts[0] == u"MFDS") {
            row.Authority = TKindAuthority::Tax;
            row.Recognition = TTaxRecognition{form, year, year, TKindRecognition::ThisFormOtherPeriod,
                                              TKindRecognition::ThisFormOtherPeriod};
        } else {
            row.Authority = TKindAuthority::Social;
            row.Recognition =
                TSocialRecognition{.Root = form.toLower(),
                                   .Attribute = QStringLiteral("xmlns"),
                                   .Value = u"http://schemas.cssz.cz/" + form + u'/' + parts.value(2).left(4)};
        }
        row.DocumentMaker = [](TKindFactory* kind) { return PureRef<YDocument>(PureNew<TBenchDocument>(kind)); };
        rows.push_back(row);
    }
    return rows;
}

// Every row of the table registered; the list built once.
const PureRef<TKindList>& BenchKindList()
{
    static const bool registered = [] {
        RegisterKindFamily(BenchRows());
        return true;
    }();
    (void)registered;
    return MasterKindList();
}

constexpr int LargeDocumentRows = 47000;

const QByteArray& LargeDocument()
{
    static const QByteArray text = ControlStatement(LargeDocumentRows);
    return text;
}

void BM_GetSentence(benchmark::State& state)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    xml.LoadBytes(LargeDocument());
    const PureRef<TBenchDocument> document = PureNew<TBenchDocument>(BenchKindList()->GetItem(74)->AsObject<TKindFactory>());
    document->LoadXml(xml);
    for (auto _ : state)
        benchmark::DoNotOptimize(document->GetSentence());
    state.SetBytesProcessed(state.iterations() * LargeDocument().size());
    state.counters["MB"] = static_cast<double>(LargeDocument().size()) / 1e6;
}
BENCHMARK(BM_GetSentence)->Unit(benchmark::kMillisecond);

// A copy of the same DOM with libxml2 alone: the floor of any sentence.
void BM_BareLibxml2Copy(benchmark::State& state)
{
    xmlDocPtr parsed = xmlReadMemory(LargeDocument().constData(), static_cast<int>(LargeDocument().size()), nullptr,
                                     nullptr, XML_PARSE_NONET);
    for (auto _ : state) {
        xmlDocPtr copy = xmlCopyDoc(parsed, 1);
        benchmark::DoNotOptimize(copy);
        xmlFreeDoc(copy);
    }
    xmlFreeDoc(parsed);
    state.SetBytesProcessed(state.iterations() * LargeDocument().size());
}
BENCHMARK(BM_BareLibxml2Copy)->Unit(benchmark::kMillisecond);

// The document of the last kind of the list: every kind is asked.
void BM_DetectKinds(benchmark::State& state)
{
    const PureRef<TKindList>& list = BenchKindList();
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    xml.LoadBytes(ControlStatement(static_cast<int>(state.range(0))));
    // The document of the last kind, without the mark that would settle it.
    xml.DocumentElement().RemoveAttribute(QStringLiteral("meta_KindId"));
    if (list->DetectKinds(xml).size() != 1 || list->GetCount() != 75)
        state.SkipWithError("the kinds do not recognise the document");
    for (auto _ : state)
        benchmark::DoNotOptimize(list->DetectKinds(xml));
}
BENCHMARK(BM_DetectKinds)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ParseDocument(benchmark::State& state)
{
    const QByteArray text = ControlStatement(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        benchmark::DoNotOptimize(xml.LoadBytes(text));
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseDocument)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
