#pragma once

// A filing of many generated forms loaded into its document, and its whole
// check as the editor runs it after a change: shared by the benchmarks of
// the multi-form kinds.

#include "filing/document/TDocument.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/kinds/KindDocument.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/object/Exception.h"
#include "foundation/xml/MsXml.h"

#include <benchmark/benchmark.h>

template <class Doc>
PureRef<Doc> LoadLargeFiling(const PureRef<TKindFactory>& kind, const QByteArray& file)
{
    TXmlDocument xml = GlobalMsXml().CreateDocument();
    if (!xml.LoadBytes(file))
        throw EPureError(QStringLiteral("The benchmark's filing is no XML."));
    PureRef<Doc> document = CreateKindDocument<Doc>(*kind);
    document->LoadXml(xml);
    return document;
}

inline void RunWholeCheck(benchmark::State& state, TDocument& document)
{
    for (auto _ : state) {
        TDocumentReportList reports;
        document.Changed(ChangeKeepsEdited);
        document.Verify(nullptr, reports, nullptr);
        benchmark::DoNotOptimize(reports.GetCount());
    }
}
