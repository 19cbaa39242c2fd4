#include "filing/document/PageLocation.h"
#include "filing/editor/TBlankBar.h"
#include "filing/editor/TContentFrame.h"
#include "formengine/BlankPageClasses.h"
#include "formengine/widgets/TBlankWidget.h"
#include "tests/filing/FilingTestKinds.h"
#include "tests/support/formengine/TestBlank.h"
#include "tests/support/formengine/TestPage.h"

#include <QStandardItemModel>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <vector>

// Moving the page host to a location of another page class (the old page
// saved, the new one built from its layout and loaded) beside building the
// same page alone: the host's own share is the difference (aim: within 1.3x).
// Rebuilding the contents of a document of 1,500 locations after a change
// beside filling a bare item model with the same rows (aim: within 2x and
// under 100 ms), and beside reading the document's own lists that the
// rebuild reads (the root's and the 50 expanded sections'), which the bare
// model does not pay for: the frame's own share is the rebuild minus them.

namespace {

class TTestBlankCopy : public TTestBlank
{
    PURE_CLASS(TTestBlankCopy, TTestBlank)
};

PureRef<TTestFilingDocument> NewDocument(const TXmlDocument& xml)
{
    PureRef<TTestFilingDocument> document(
        PureRef<YDocument>(SupportKind(QStringLiteral("MFDS_DPH_2025"))->CreateDocument())->AsObject<TTestFilingDocument>());
    document->LoadXml(xml);
    return document;
}

PureRef<YLocation> PageAt(TDocument* document, const TPureObjectClass* pageClass)
{
    return PageLocation(document, nullptr,
                        {.Node = document->Xml().DocumentElement(),
                         .PageClass = pageClass,
                         .DocumentPath = QStringLiteral("Root")});
}

void BM_PageHostMovesToAnotherPageClass(benchmark::State& state)
{
    RegisterBlankClass<TTestBlank>();
    RegisterBlankClass<TTestBlankCopy>();
    const PureRef<TTestFilingDocument> document = NewDocument(TestPageDocument());
    const PureRef<YLocation> first = PageAt(document.get(), PureClassOf<TTestBlank>());
    const PureRef<YLocation> second = PageAt(document.get(), PureClassOf<TTestBlankCopy>());
    TBlankBar bar;
    bar.resize(900, 700);
    bar.Attach(document.get());
    bool toSecond = true;
    for (auto _ : state) {
        bar.ShowLocation(toSecond ? second.get() : first.get());
        toSecond = !toSecond;
    }
    bar.Detach();
}
BENCHMARK(BM_PageHostMovesToAnotherPageClass)->Unit(benchmark::kMillisecond);

void BM_PageBuiltAlone(benchmark::State& state)
{
    RegisterBlankClass<TTestBlank>();
    const PureRef<TTestFilingDocument> document = NewDocument(TestPageDocument());
    const PureRef<YLocation> location = PageAt(document.get(), PureClassOf<TTestBlank>());
    QWidget host;
    host.resize(900, 700);
    for (auto _ : state) {
        const PureRef<TBlank> page = CreateBlank(PureClassOf<TTestBlank>());
        page->ShowLocation(location.get());
        TBlankWidget frame(*page, &host);
        frame.show();
        benchmark::DoNotOptimize(frame.IsFocused());
    }
}
BENCHMARK(BM_PageBuiltAlone)->Unit(benchmark::kMillisecond);

// 50 sections of 29 rows each: 1,500 locations.
TXmlDocument ContentsDocument()
{
    QString text = QStringLiteral("<F>");
    for (int section = 0; section < 50; ++section) {
        text += QStringLiteral("<S%1 page=\"PS\" caption=\"Oddíl %1\">").arg(section);
        for (int row = 0; row < 29; ++row)
            text += QStringLiteral("<R%1 page=\"PR\" caption=\"Řádek %1\"/>").arg(row);
        text += QStringLiteral("</S%1>").arg(section);
    }
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    xml.LoadXml(text + QStringLiteral("</F>"));
    return xml;
}

void BM_ContentsRebuiltAfterAChange(benchmark::State& state)
{
    const PureRef<TTestFilingDocument> document = NewDocument(ContentsDocument());
    TContentFrame frame;
    frame.resize(200, 600);
    frame.SetDocument(document.get());
    frame.Tree().expandAll();
    frame.Tree().setCurrentIndex(frame.Tree().model()->index(10, 0, frame.Tree().model()->index(30, 0)));
    for (auto _ : state)
        document->Changed(0);
    frame.SetDocument(nullptr);
}
BENCHMARK(BM_ContentsRebuiltAfterAChange)->Unit(benchmark::kMillisecond);

void BM_ContentsListsReadAlone(benchmark::State& state)
{
    const PureRef<TTestFilingDocument> document = NewDocument(ContentsDocument());
    for (auto _ : state) {
        // The document hands out one list object for every request: copy the sections first.
        const PureRef<YLocationList> root = document->GetLocationList(lmContents, nullptr);
        std::vector<PureRef<YLocation>> sections;
        for (int i = 0; i < root->GetCount(); ++i)
            sections.push_back(root->GetItem(i)->CopyLocation());
        for (const PureRef<YLocation>& section : sections)
            benchmark::DoNotOptimize(document->GetLocationList(lmContents, section.get())->GetCount());
    }
}
BENCHMARK(BM_ContentsListsReadAlone)->Unit(benchmark::kMillisecond);

void BM_BareItemModelFilled(benchmark::State& state)
{
    QStandardItemModel model;
    QTreeView view;
    view.resize(200, 600);
    view.setModel(&model);
    for (auto _ : state) {
        model.clear();
        for (int section = 0; section < 50; ++section) {
            auto* parent = new QStandardItem(QStringLiteral("Oddíl %1").arg(section));
            for (int row = 0; row < 29; ++row)
                parent->appendRow(new QStandardItem(QStringLiteral("Řádek %1").arg(row)));
            model.appendRow(parent);
        }
        view.expandAll();
        view.setCurrentIndex(model.index(10, 0, model.index(30, 0)));
    }
}
BENCHMARK(BM_BareItemModelFilled)->Unit(benchmark::kMillisecond);

} // namespace
