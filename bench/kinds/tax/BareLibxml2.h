#pragma once

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QByteArray>

// The floor a form's load and save is measured against: libxml2 alone
// parsing the same bytes and writing them back.
inline void BareLibxml2ParseAndSerialise(const QByteArray& text)
{
    xmlDocPtr document = xmlReadMemory(text.constData(), static_cast<int>(text.size()), nullptr, nullptr, 0);
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(document, &bytes, &size, "UTF-8");
    benchmark::DoNotOptimize(bytes);
    xmlFree(bytes);
    xmlFreeDoc(document);
}
