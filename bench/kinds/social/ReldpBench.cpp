// The pension-insurance record: a page of 100 rows of periods taking a new
// row at the top, beside moving the same items bare by as much; and the
// whole-document check of 1,500 records (every form's page shown and
// checked), beside a bare libxml2 parse that reads every value of every form.
// The page is the headless model, as the check uses it.

#include "bench/kinds/social/LargeFilingBench.h"
#include "filing/document/TDocument.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/FormPages.h"
#include "filing/kinds/TKindFactory.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/TBlankContainer.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/reldp/ReldpKinds.h"
#include "kinds/social/reldp/TReldpBlank2009.h"
#include "kinds/social/reldp/TReldpDocument2009.h"
#include "kinds/social/reldp/TReldpRow2009.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

// The pages are registered before the kind is made, and both happen once. The kind is the first
// row of the table, so a change in the order of the rows changes what is measured.
const PureRef<TKindFactory>& Kind()
{
    static const PureRef<TKindFactory> kind = [] {
        RegisterReldpPages();
        RegisterFormPages();
        return MakeReldpKind(ReldpKindRows()[0]);
    }();
    return kind;
}

// The values agree within a record, so a changed period needs its totals changed too: 120000 and
// 95000 make the sinc of 215000, coun is the two t1 rows, and the days are 181 for January to June
// and 92 for July to September 2010. The comp element is the same in every record, so a comparison
// of the employers finds no difference.
QByteArray Record(int index)
{
    static const char* const Surnames[] = {"Novák", "Svoboda", "Dvořák", "Černý", "Procházka", "Kučera", "Veselý"};
    return "<eldp09 yer=\"2010\" typ=\"01\" dre=\"\" dep=\"220\"><client bno=\"7504281235\"><name sur=\"" +
           QByteArray(Surnames[(index * 3) % 7]) + "\" fir=\"Jan" + QByteArray::number(index) +
           "\" tit=\"\"/><birth dat=\"1975-04-28\" nam=\"Dvořák\" cit=\"Benešov\"/><adr str=\"Dlouhá\" num=\"12\" "
           "pos=\"\" pnu=\"25601\" cit=\"Benešov\" cnt=\"CZ\"/></client><items sdex=\"\" sinc=\"215000\" sdar=\"\" "
           "coun=\"2\"><t1 row=\"1\" cod=\"1++\" sre=\"N\" fro=\"2010-01-01\" to=\"2010-06-30\" din=\"181\" "
           "dex=\"\" inc=\"120000\" dar=\"\"/><t1 row=\"2\" cod=\"A++\" sre=\"N\" fro=\"2010-07-01\" "
           "to=\"2010-09-30\" din=\"92\" dex=\"\" inc=\"95000\" dar=\"\"/></items><comp nam=\"Stavby s.r.o.\" "
           "id=\"25596641\" vs=\"1234567890\" fro=\"\" cre=\"2011-01-10\"/></eldp09>";
}

// All benchmarks of the large filing share this one text, joined on the first call.
const QByteArray& LargeFiling()
{
    static const QByteArray file = []() -> QByteArray {
        QByteArray forms;
        for (int i = 0; i < 1500; ++i)
            forms += Record(i);
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><RELDP version=\"2009.1\">" + forms + "</RELDP>";
    }();
    return file;
}

// The text is a parameter because the rows' page needs a filing of one record and the checks need
// the large one.
PureRef<TReldpDocument2009> Loaded(const QByteArray& file)
{
    return LoadLargeFiling<TReldpDocument2009>(Kind(), file);
}

// One record's page with 100 rows.
struct TRowsPage
{
    // The location shown is the first in the contents list, the only record of this filing. It
    // brings two periods, and SetRowCount then takes the page to 100 rows.
    TRowsPage() : Document(Loaded("<RELDP version=\"2009.1\">" + Record(0) + "</RELDP>"))
    {
        Page = PureNew<TReldpBlank2009>();
        Page->ShowLocation(Document->GetLocationList(lmContents, nullptr)->GetItem(0).get());
        Page->SetRowCount(100);
    }
    // The order of the two members matters: the document is made before the page and released
    // after it, so the page does not outlive the report it shows.
    PureRef<TReldpDocument2009> Document;
    PureRef<TReldpBlank2009> Page;
};

void BM_ReldpInsertRowAtTop(benchmark::State& state)
{
    TRowsPage rows;
    for (auto _ : state) {
        // The new row is taken out again with the clock stopped, so each pass starts from 100
        // rows. Without that the page would grow by a row in every pass and the time would depend
        // on the number of passes.
        rows.Page->InsertRow(0);
        state.PauseTiming();
        rows.Page->DeleteRow(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReldpInsertRowAtTop)->Unit(benchmark::kMicrosecond);

// The items the insertion moves (every row and all below the rows' top),
// moved down by one row and back, bare.
void BM_BareMoveRowItems(benchmark::State& state)
{
    TRowsPage rows;
    auto* page = rows.Page->Box().findChild<TBlankContainer*>(QStringLiteral("Page"));
    // The items are gathered before the loop, so finding them is not timed. An item exactly at
    // RowsTop is included, as the first row has to move too.
    QList<TBlankItem*> moved;
    for (TBlankItem* child : page->ChildItems())
        if (child->Top() >= TReldpBlank2009::RowsTop)
            moved << child;
    for (auto _ : state) {
        // Only the move down is timed. The move back restores the positions, which would otherwise
        // drift by PlainHeight in each pass. The clock is paused and resumed once a pass, as in
        // the insertion, so that cost weighs on both alike.
        for (TBlankItem* item : std::as_const(moved))
            item->SetTop(item->Top() + TReldpRow2009::PlainHeight);
        state.PauseTiming();
        for (TBlankItem* item : std::as_const(moved))
            item->SetTop(item->Top() - TReldpRow2009::PlainHeight);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareMoveRowItems)->Unit(benchmark::kMicrosecond);

void BM_ReldpWholeCheck(benchmark::State& state)
{
    // The document is a temporary that lasts until the call returns, and loading it is done before
    // the check is run.
    RunWholeCheck(state, *Loaded(LargeFiling()));
}
BENCHMARK(BM_ReldpWholeCheck)->Unit(benchmark::kMillisecond);

// The document's own check: no form, too many, and the employer alike on
// every form; beside a bare parse reading the same three items of each form.
void BM_ReldpDocumentCheck(benchmark::State& state)
{
    const PureRef<TReldpDocument2009> document = Loaded(LargeFiling());
    for (auto _ : state) {
        TDocumentReportList reports;
        // The list of pages stays empty: this check is given the document alone, with no page
        // built for it.
        TFormPageList pages;
        document->VerifyDocument(EmptyLocation().get(), pages, reports);
        benchmark::DoNotOptimize(reports.GetCount());
    }
}
BENCHMARK(BM_ReldpDocumentCheck)->Unit(benchmark::kMillisecond);

void BM_BareParseAndReadTheEmployer(benchmark::State& state)
{
    for (auto _ : state) {
        const QByteArray& file = LargeFiling();
        xmlDocPtr document = xmlReadMemory(file.constData(), static_cast<int>(file.size()), nullptr, nullptr, 0);
        int differences = 0;
        // The first form's three values are kept here and the other forms are compared with them,
        // so one pass over the filing is enough.
        QString first[3];
        bool firstForm = true;
        // The filing has no white space between its records, so every child of the root is a
        // record. A text node here would have no comp, and its three empty values would be
        // compared like a form's.
        for (xmlNodePtr form = xmlDocGetRootElement(document)->children; form; form = form->next) {
            xmlNodePtr comp = form->children;
            while (comp && xmlStrcmp(comp->name, reinterpret_cast<const xmlChar*>("comp")) != 0)
                comp = comp->next;
            const char* const names[] = {"nam", "id", "vs"};
            for (int i = 0; i < 3; ++i) {
                // xmlGetProp returns an allocated copy, or null when the attribute is absent. Null
                // needs no case of its own: fromUtf8 makes an empty string of it and xmlFree
                // accepts it.
                xmlChar* value = comp ? xmlGetProp(comp, reinterpret_cast<const xmlChar*>(names[i])) : nullptr;
                // Case and spacing do not count as a difference: a name with a doubled space or in
                // small letters still equals the first form's.
                const QString text = QString::fromUtf8(reinterpret_cast<const char*>(value)).simplified().toUpper();
                xmlFree(value);
                if (firstForm)
                    first[i] = text;
                else
                    differences += text != first[i];
            }
            firstForm = false;
        }
        benchmark::DoNotOptimize(differences);
        xmlFreeDoc(document);
    }
}
BENCHMARK(BM_BareParseAndReadTheEmployer)->Unit(benchmark::kMillisecond);

// Goes down through the elements and returns the length of all attribute values in characters,
// those of the starting element included, so a call on the root also counts the filing's version.
int ReadAttributes(xmlNodePtr element)
{
    int read = 0;
    for (xmlAttrPtr attribute = element->properties; attribute; attribute = attribute->next) {
        // The text is an allocated copy to be freed here. An empty value, such as dre in each
        // record, may come back as null and adds 0.
        xmlChar* value = xmlNodeListGetString(element->doc, attribute->children, 1);
        read += QString::fromUtf8(reinterpret_cast<const char*>(value)).size();
        xmlFree(value);
    }
    // Only elements carry attributes, so other kinds of node are passed over before their fields
    // are touched.
    for (xmlNodePtr child = element->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            read += ReadAttributes(child);
    return read;
}

void BM_BareParseAndReadEveryValue(benchmark::State& state)
{
    for (auto _ : state) {
        const QByteArray& file = LargeFiling();
        xmlDocPtr document = xmlReadMemory(file.constData(), static_cast<int>(file.size()), nullptr, nullptr, 0);
        // The total length is used as the result so that no read can be left out. Parsing and
        // freeing the tree belong to the time.
        benchmark::DoNotOptimize(ReadAttributes(xmlDocGetRootElement(document)));
        xmlFreeDoc(document);
    }
}
BENCHMARK(BM_BareParseAndReadEveryValue)->Unit(benchmark::kMillisecond);

} // namespace
